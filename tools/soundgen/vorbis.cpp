// Vorbis encoding and decoding through libvorbis. The encoder follows the library's
// documented analysis loop: headers first, then blocks of samples, then an empty write
// that marks the end of the stream.
#include "tools/soundgen/vorbis.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <fstream>

namespace soundgen {
namespace {

// Encodes mono samples to an Ogg Vorbis file and decodes such files back to floats. On the way
// out, samples enter the libvorbis analysis state in chunks, drain moves the finished packets into
// the Ogg stream, and completed pages go to the file through OggSink. Headers must be written
// before the first samples, and the end must be marked before the last drain. Decoding leaves the
// paging to vorbisfile and gathers the first channel.
class OggSink {
  public:
    explicit OggSink(const std::string& path) : m_file(path, std::ios::binary) {}
    void page(const ogg_page& p)
    {
        m_file.write(reinterpret_cast<const char*>(p.header), p.header_len);
        m_file.write(reinterpret_cast<const char*>(p.body), p.body_len);
    }
    bool ok() const { return static_cast<bool>(m_file); }

  private:
    std::ofstream m_file;
};

// Feeds packets from the encoder into the stream and writes each finished page.
void drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, OggSink& sink)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // The packet argument is null because the block goes to the bitrate manager, which hands
        // out the packets in the loop below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            // Yields a page only once enough data has gathered; the rest waits in the stream for
            // later packets or the final flush.
            while (ogg_stream_pageout(&stream, &page))
                sink.page(page);
        }
    }
}

void writeHeaders(vorbis_dsp_state& dsp, vorbis_comment& comment, ogg_stream_state& stream, OggSink& sink)
{
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // Flushing, unlike pageout, forces out partly filled pages. The Vorbis format needs this here,
    // as audio must begin on a fresh page after the headers.
    while (ogg_stream_flush(&stream, &page))
        sink.page(page);
}

} // namespace

bool writeOggVorbis(const std::string& path, const Buffer& samples, int rate, float quality,
                    std::uint32_t serial, const std::string& title)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Settings the encoder refuses end the call before the file is opened, so an existing file is
    // left alone and only info needs clearing.
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));
    OggSink sink(path);
    writeHeaders(dsp, comment, stream, sink);

    constexpr std::size_t CHUNK = 4096;
    for (std::size_t at = 0; at < samples.size(); at += CHUNK) {
        const std::size_t n = std::min(CHUNK, samples.size() - at);
        // The library lends room for n samples per channel, and in[0] is the single channel.
        // Nothing counts as submitted until the wrote call reports it: 10000 samples go in as
        // 4096, 4096 and 1808.
        float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        std::copy(samples.begin() + static_cast<long>(at), samples.begin() + static_cast<long>(at + n),
                  in[0]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain(dsp, block, stream, sink);
    }
    // Zero samples marks the end of the stream and releases the blocks the encoder still held
    // back, so one more drain has to follow.
    vorbis_analysis_wrote(&dsp, 0);
    drain(dsp, block, stream, sink);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        sink.page(page);

    // Torn down in reverse order of setup, since the block depends on dsp and dsp on info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return sink.ok();
}

std::optional<Decoded> readOggVorbis(const std::string& path)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return std::nullopt;
    Decoded out;
    const vorbis_info* info = ov_info(&file, -1);
    out.rate = static_cast<int>(info->rate);
    out.channels = info->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        // A negative count is a decoding error. The whole result is dropped, so callers never get
        // a partial decode.
        if (n < 0) {
            ov_clear(&file);
            return std::nullopt;
        }
        if (n == 0)
            break;
        // The pcm arrays belong to the decoder and last only until the next read, so they are
        // copied now. n counts samples per channel.
        out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return out;
}

} // namespace soundgen
