// Chapter names and pictures.
#include "ui/puzzle/chapter_names.h"

#include <algorithm>
#include <array>

namespace puzzle {

// Turns a 0-based chapter into its name key and its picture, held within the ten there are:
// chapter 12 reads the last key, a negative one the first.
std::string chapterKey(long long chapter)
{
    static constexpr std::array<const char*, 10> KEYS = {"ch1", "ch7", "ch2", "ch3", "ch4",
                                                         "ch5", "ch6", "ch8", "ch9", "ch10"};
    return KEYS[std::size_t(std::clamp<long long>(chapter, 0, 9))];
}

// Pictures follow the chapters' order, not the names': chapter 1 is named by ch7 but shows ch2.
std::string chapterPicture(long long chapter)
{
    return "ch" + std::to_string(std::clamp<long long>(chapter + 1, 1, 10));
}

} // namespace puzzle
