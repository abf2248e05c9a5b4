// One chapter of the home screen: its header button (number, name, stars of
// 90, chevron, over the chapter's faint picture) and, while open, the grid of
// its 30 level cells with their lock, stars and hard mark.
#pragma once

#include "app/home_style.h"

#include <functional>

class AppSettings;
class FaceButton;
class Progress;
class QWidget;

namespace home {

FaceButton* chapterHeader(const Sizes& sizes, int chapter, int stars, bool open, QWidget* parent);
FaceButton* levelCellButton(const Sizes& sizes, int level, const Progress& progress, const AppSettings& settings,
                            qreal width, QWidget* parent);

// Columns of the level grid in a row of `width`: as many of at least 58 wide as
// fit with 10 between them, each then at most 84 wide.
struct GridColumns {
    int count = 1;
    qreal width = 58;
};
GridColumns gridColumns(qreal width, qreal zoom);

// The grid of levels first .. first + 29; onPlay gets a level number.
QWidget* levelGrid(const Sizes& sizes, int first, const Progress& progress, const AppSettings& settings,
                   qreal width, std::function<void(int)> onPlay, QWidget* parent);

} // namespace home
