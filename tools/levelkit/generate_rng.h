// The level generator's random numbers: SplitMix64, written out here so that the same seed gives the
// same levels with every compiler and standard library (std distributions differ between them).
#pragma once

#include <cstdint>
#include <vector>

namespace levelkit {

class GenRng {
  public:
    explicit GenRng(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number in lo..hi, both included (lo when hi is not above lo). The modulo bias is far below
    // anything a level could show, and keeping it simple keeps the sequence easy to reproduce.
    int range(int lo, int hi)
    {
        if (hi <= lo)
            return lo;
        const auto span = static_cast<std::uint64_t>(hi - lo + 1);
        return lo + static_cast<int>(next() % span);
    }

    bool chance(int percent) { return range(0, 99) < percent; }

    template <class T> const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(range(0, static_cast<int>(items.size()) - 1))];
    }

    template <class T> void shuffle(std::vector<T>& items)
    {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(range(0, i))]);
    }

  private:
    std::uint64_t m_state;
};

// Mixes several values into one seed, so each level slot and attempt gets its own stream.
inline std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b)
{
    GenRng r(a ^ (b * 0xD1B54A32D192ED03ull));
    r.next();
    return r.next();
}

} // namespace levelkit
