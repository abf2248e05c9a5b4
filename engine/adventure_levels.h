// How many levels the Adventure has: the one number every layer counts them by,
// in a header light enough for any file to include.
#pragma once

inline constexpr int ADVENTURE_LEVELS = 30;
// The map shows them in chapters of this many; each level is worth up to three stars.
inline constexpr int ADVENTURE_CHAPTER_SIZE = 10;
inline constexpr int ADVENTURE_MAX_STARS = ADVENTURE_LEVELS * 3;
