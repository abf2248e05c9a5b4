// Every look-dependent colour of the interface and the named colours several
// screens share: block colours with their light and dark companions, the
// backdrop, board, panel, highlight and text colours, colour blending and the
// darkening that keeps white text readable. The per-look operations read the
// look in force each time they are called and keep nothing.
#pragma once

#include <QColor>
#include <array>

namespace theme {

using Rgb = unsigned; // 0xRRGGBB

QColor fromRgb(Rgb rgb, qreal opacity = 1.0);

// The eight block colours of each look, indexed in enumeration order.
std::array<Rgb, 8> blockPalette();
// The three stops, top to bottom, of the full-window backdrop gradient.
std::array<Rgb, 3> backdropPalette();

QColor blockColor(int index);      // index taken modulo 8; index ≥ 0
QColor lightBlockColor(int index); // 34 % of the way toward white
QColor darkBlockColor(int index);  // 38 % of the way toward black

QColor boardBaseColor();
std::array<QColor, 3> boardGradientColors();
std::array<QColor, 3> panelGradientColors();
QColor highlightColor();
QColor primaryTextColor();
// Notes, descriptions and footers; on the light looks it stays light enough
// for 4.5 : 1 on the text panel below.
QColor secondaryTextColor();
// A line under a title: white at `opacity` on the dark looks, the secondary
// colour on the light one, where see-through white fades into the sky.
QColor subtitleColor(double opacity);
// The dark line laid under the white hint cues (the lit block's ring, the
// dashed path) so they stand out on the white floor as on the dark ones.
QColor cueEdgeColor();
// Gold text actions ("Done") and gold marks beside text, readable on the backdrop.
QColor accentTextColor();
// Gold figures set straight on the backdrop (bests, star totals, moves left): the shared gold, and
// white on the light sky, where no gold keeps 4.5 : 1.
QColor figureGoldColor();
// The fill of the translucent panels that hold text on the backdrop (settings
// sections, help topics): on the light sky a deep blue veil, elsewhere a faint light.
QColor textPanelColor();
// Laid over the backdrop of a screen that puts body text straight on it (help):
// on the light sky a thin deep-blue veil, on the dark looks nothing.
QColor textBackdropVeil();
// The see-through fill of the home's bot card: black at 28 %, on the light sky
// the text panel colour.
QColor botCardColor();
// The faint fill of flat controls on those panels (menu buttons, segmented controls).
QColor controlFillColor();

// The colour darkened just enough for white text on it to reach `minRatio`.
QColor darkenedForContrast(const QColor& color, double minRatio);
// Contrast ratio of white against an opaque colour.
double contrastWithWhite(const QColor& color);
// Contrast ratio of two opaque colours, 1 to 21, whichever is lighter.
double contrastRatio(const QColor& a, const QColor& b);

namespace color {

// Blend of two colours; `t` is the weight of `a` (0 gives b, 1 gives a).
// The result is opaque whatever the inputs' opacity.
QColor mix(const QColor& a, const QColor& b, double t);

// Shared named colours, built once on first use.
const QColor& gold();
const QColor& darkGold();
const QColor& woodDark();
const QColor& woodDeep();
const QColor& woodLight();
const QColor& woodMid();
const QColor& accentGreen();
const QColor& accentOrange();
const QColor& accentBlue();
const QColor& accentPink();
// The warm gold rim of framed cards and panels (garden frame, card panels, board rims).
const QColor& frameGold();
// The fill of the small counts and warnings in white (booster stocks, the last moves): deep enough for
// 4.5 : 1 under white.
const QColor& badgeRed();

} // namespace color

} // namespace theme
