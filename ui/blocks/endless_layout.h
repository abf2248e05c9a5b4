// Sizing and arrangement of the block-placing screen as functions of the content size and the look's
// scale: the board's cell size (a whole number of points, never below 24, and smaller by the room a
// narrow column keeps for a booster's hint above the buttons), whether the play area
// stands in one column or in two, the scale of the bottom bar and of the overlay cards, and the
// rectangles of every part of the play area. The screen lays its widgets out from these once per resize,
// and the drag and the bot measure against the same rectangles.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>

namespace blocks {

inline constexpr double MIN_CELL = 24;
inline constexpr double BOX_CELLS = 8.7;    // the board with its wooden frame
inline constexpr double FRAME_CELLS = 0.35; // frame width on each side of the grid
inline constexpr double PLAY_PADDING = 6;   // around the play area
inline constexpr double COLUMN_SPACING = 6; // between the parts of the column
inline constexpr double SLOT_SPACING = 8;   // between tray slots
inline constexpr int MIN_WIDTH = 520;
inline constexpr int MIN_HEIGHT = 700;

// Two columns side by side: wider than 700 and than 1.25 × the height, both strict.
bool isWide(QSizeF content);
double cellSize(QSizeF content, double lookScale);
// Cards are laid out for the window and then enlarged by this: min(W / 600, H / 680) within 1 … 2.5.
double overlayScale(QSizeF content);
// The bottom bar's factor: 1 in one column, cell / 55 within 1 … 1.7 in two.
double barScale(double cell, bool wide);
// Cell size of a piece shown in the tray.
double trayCell(double cell, bool wide);
// Size of one tray slot: 2.9 × 2.2 cells in a standing tray (two columns), else 2.7 cells square.
QSizeF slotSize(double cell, bool wide);
// The backdrop picture: "ch2", "ch5" or "ch8" by Adventure chapter, "ch7" for the daily run, else "home".
QString backdropName(bool daily, std::optional<int> level);

// What the screen measures before it arranges: the heights its parts ask for at the metrics' scale.
struct PartSizes {
    double header = 0;
    double strip = 0;
    QSizeF bottomBar;
};

struct Metrics {
    QSizeF content;
    bool wide = false;
    double cell = MIN_CELL;
    double trayCell = 0;
    double barScale = 1;
    double overlayScale = 1;
};
Metrics metricsFor(QSizeF content, double lookScale);

// Every part of the play area, in the screen's own coordinates.
struct Arrangement {
    QRectF header;
    QRectF strip;
    QRectF boardBox; // the board with its frame, 8.7 cells square
    QRectF grid;     // the 8 × 8 cells inside it: the board frame the drag and the bot measure against
    std::array<QRectF, 3> slots;
    QRectF bottomBar;
};
Arrangement arrange(const Metrics& metrics, const PartSizes& parts);

} // namespace blocks
