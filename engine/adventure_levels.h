// How many levels the Adventure has: the one number every layer counts them by,
// in a header light enough for any file to include.
#pragma once

inline constexpr int ADVENTURE_LEVELS = 30;
