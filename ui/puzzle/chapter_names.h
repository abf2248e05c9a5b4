// The localization key of a chapter's name, by the level's chapter (0-based).
// Chapter 1 is named by "ch7": the names were reordered after the keys were
// given. The home screen and the game screen both name chapters here.
#pragma once

#include <string>

namespace puzzle {

// Chapters outside 0..9 take the name of the nearest chapter.
std::string chapterKey(long long chapter);
// The backdrop picture of a chapter: "ch1" .. "ch10" by chapter + 1, limited to 1..10.
std::string chapterPicture(long long chapter);

} // namespace puzzle
