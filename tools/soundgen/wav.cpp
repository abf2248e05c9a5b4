// The WAV writer and reader. The header is written field by field in little-endian
// order so the bytes do not depend on the host's struct layout.
#include "tools/soundgen/wav.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace soundgen {
namespace {

// Converts float samples to 16-bit PCM and stores them as a mono WAV file, and reads WAV files
// back by walking their chunks. The put helpers append the low byte first and the get helpers
// reverse that, so both directions work alike on any host. The writer builds the whole file in
// memory before opening it, and the reader loads the whole file before parsing.
void put32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string& s, std::uint16_t v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

std::uint32_t get32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    // Starts from the highest byte, so 10 27 00 00 in hex becomes 10000. The unsigned cast stops
    // bytes from 0x80 up from being sign-extended. The caller must make sure four bytes are there.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint16_t get16(const std::string& s, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                      (static_cast<unsigned char>(s[at + 1]) << 8));
}

} // namespace

std::vector<std::int16_t> toPcm16(const Buffer& samples)
{
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float x) {
        // Clamping first keeps loud samples from overflowing: 1.5 becomes 32767 and -1.0 becomes
        // -32767, so -32768 is never produced.
        return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

bool writeWav(const std::string& path, const Buffer& samples, int rate)
{
    const auto pcm = toPcm16(samples);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. A hundred samples give 236.
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1); // integer PCM
    put16(bytes, 1); // mono
    put32(bytes, static_cast<std::uint32_t>(rate));
    put32(bytes, static_cast<std::uint32_t>(rate) * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, dataBytes);
    for (std::int16_t s : pcm)
        put16(bytes, static_cast<std::uint16_t>(s));
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::optional<Pcm> readWav(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty string and is turned away here too.
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    Pcm pcm;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= s.size();) {
        const std::string id = s.substr(at, 4);
        const std::size_t size = get32(s, at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than the file holds rejects the file, which also keeps
        // the reads below in bounds.
        if (body + size > s.size())
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            pcm.format = get16(s, body);
            pcm.channels = get16(s, body + 2);
            pcm.rate = static_cast<int>(get32(s, body + 4));
            pcm.bits = get16(s, body + 14);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            // Other formats still return their header fields, but with no samples. Channels stay
            // interleaved, and an odd last byte is ignored.
            if (pcm.format == 1 && pcm.bits == 16)
                for (std::size_t i = 0; i + 1 < size; i += 2)
                    pcm.samples.push_back(static_cast<std::int16_t>(get16(s, body + i)));
            return pcm;
        }
        // RIFF chunks are padded to an even length, so a body of 5 bytes takes up 6. Unknown
        // chunks, and data found before the format, are stepped over here.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace soundgen
