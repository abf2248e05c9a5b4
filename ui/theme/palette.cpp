// Palettes, per-look colours, blending and contrast darkening.
#include "ui/theme/palette.h"

#include "session/look.h"

#include <algorithm>
#include <cmath>

namespace theme {
namespace {

// Supplies the interface's colours and the arithmetic for blending them and measuring contrast.
// The look-dependent functions ask currentLook() at every call, then either pick a table row by
// its enum value or branch on it, so the rows here and in BACKDROPS must stand in Look's order.
// Blending and contrast first pass their inputs through toSrgb() and ignore opacity; contrast then
// goes on through linearised() and luminanceOf().
constexpr std::array<std::array<Rgb, 8>, 3> BLOCKS = {{
    {0xE5483F, 0xF2A900, 0x2DAE55, 0x3B82F6, 0x9B5DE5, 0x0FA3B1, 0xF0589B, 0xF27A1A},
    {0xFF4D6A, 0xFFB93D, 0x2BE39A, 0x4D8DFF, 0xA66BFF, 0x28D6E6, 0xFF74D4, 0xFF8A4A},
    {0xF0483A, 0xF5B424, 0x3CBF60, 0x4A8CEB, 0xA86BE0, 0x2FBCC4, 0xF277AA, 0xF58A2A},
}};

constexpr std::array<std::array<Rgb, 3>, 3> BACKDROPS = {{
    {0x14589E, 0x1B6BC0, 0x1D78C8},
    {0x0A0D1A, 0x0E1226, 0x0A0D1A},
    {0x2C1D12, 0x22160D, 0x170F09},
}};

std::size_t lookIndex()
{
    return static_cast<std::size_t>(currentLook());
}

// sRGB components of a colour; a colour without an sRGB form counts as black.
QColor toSrgb(const QColor& c)
{
    if (!c.isValid())
        return QColor(0, 0, 0);
    return c.toRgb();
}

// Undoes the sRGB encoding of one component in 0 … 1, with a straight line near black and a power
// curve above it: 0.5 becomes about 0.214. Luminance has to be summed from these linear values.
double linearised(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminanceOf(double r, double g, double b)
{
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * linearised(r) + 0.7152 * linearised(g) + 0.0722 * linearised(b);
}

double contrastOf(double r, double g, double b)
{
    // The numerator is white's luminance plus the same 0.05 offset, so the result runs from 1 for
    // white to 21 for black.
    return 1.05 / (luminanceOf(r, g, b) + 0.05);
}

} // namespace

QColor fromRgb(Rgb rgb, qreal opacity)
{
    // Takes the bytes from the top down: 0xD6B168 gives 214, 177, 104.
    QColor c(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    c.setAlphaF(float(opacity));
    return c;
}

std::array<Rgb, 8> blockPalette()
{
    return BLOCKS[lookIndex()];
}
std::array<Rgb, 3> backdropPalette()
{
    return BACKDROPS[lookIndex()];
}

QColor blockColor(int index)
{
    // The remainder of a negative number is negative in C++, so 8 is added and the remainder taken
    // again: −1 gives 7, 8 gives 0.
    return fromRgb(blockPalette()[std::size_t(((index % 8) + 8) % 8)]);
}
QColor lightBlockColor(int index)
{
    // The weight belongs to the first colour, here white: a component of 0 rises to 0.34, about 87
    // of 255.
    return color::mix(Qt::white, blockColor(index), 0.34);
}
QColor darkBlockColor(int index)
{
    // With black at 0.38, a component keeps 62 % of its value: 255 falls to about 158.
    return color::mix(Qt::black, blockColor(index), 0.38);
}

QColor boardBaseColor()
{
    switch (currentLook()) {
    case Look::children:
        return fromRgb(0x24609F);
    case Look::young:
        return fromRgb(0x000000, 0.6);
    case Look::seniors:
        return color::woodDeep();
    }
    // Reached only if the look is none of the enumerators above; a new look needs its own case
    // here and in the similar switches below.
    return Qt::black;
}

std::array<QColor, 3> boardGradientColors()
{
    switch (currentLook()) {
    case Look::children:
        return {fromRgb(0xA6DFFF), fromRgb(0x5BB4F6), fromRgb(0x3A8EDF)};
    case Look::young:
        return {fromRgb(0x1E2548), fromRgb(0x151A38), fromRgb(0x0F1330)};
    case Look::seniors:
        return {color::woodLight(), color::woodMid(), color::woodDark()};
    }
    return {};
}

std::array<QColor, 3> panelGradientColors()
{
    switch (currentLook()) {
    case Look::children:
        // Deep enough at the top for the white card titles on it.
        return {fromRgb(0x2670C6), fromRgb(0x1F66BA), fromRgb(0x1A5AA8)};
    case Look::young:
        return {fromRgb(0x1D2347), fromRgb(0x141936), fromRgb(0x0E1226)};
    case Look::seniors:
        return {fromRgb(0x7A5230), fromRgb(0x56371D), fromRgb(0x3A2412)};
    }
    return {};
}

QColor highlightColor()
{
    switch (currentLook()) {
    case Look::children:
        return Qt::white;
    case Look::young:
        return fromRgb(0xFFFFFF, 0.2);
    case Look::seniors: {
        // gold() returns a reference to the shared constant, so a copy is taken before its opacity
        // is changed.
        QColor c = color::gold();
        c.setAlphaF(0.7f);
        return c;
    }
    }
    return Qt::white;
}

QColor primaryTextColor()
{
    switch (currentLook()) {
    case Look::children:
        return Qt::white;
    case Look::young:
        return fromRgb(0xF2F5FF);
    case Look::seniors:
        return fromRgb(0xFBF1DC);
    }
    return Qt::white;
}

QColor secondaryTextColor()
{
    switch (currentLook()) {
    case Look::children:
        return fromRgb(0xEEF6FF); // the sky's light tint, on the deep-blue text panels
    case Look::young:
        return fromRgb(0xB9B3A2);
    case Look::seniors:
        return fromRgb(0xE0D2B6);
    }
    return fromRgb(0xB9B3A2);
}

QColor subtitleColor(double opacity)
{
    // The children look ignores `opacity` and gets an opaque colour.
    return currentLook() == Look::children ? secondaryTextColor() : fromRgb(0xFFFFFF, opacity);
}

QColor cueEdgeColor()
{
    switch (currentLook()) {
    case Look::children:
        return fromRgb(0x0B3A75, 0.9);
    case Look::young:
        return fromRgb(0x000000, 0.45);
    case Look::seniors:
        return fromRgb(0x000000, 0.5);
    }
    return fromRgb(0x000000, 0.5);
}

QColor accentTextColor()
{
    return currentLook() == Look::children ? fromRgb(0xFFF0C2) : color::gold();
}

QColor figureGoldColor()
{
    return currentLook() == Look::children ? QColor(Qt::white) : fromRgb(0xFFE27A);
}

QColor textBackdropVeil()
{
    return currentLook() == Look::children ? fromRgb(0x0A2F66, 0.16) : QColor(Qt::transparent);
}

QColor botCardColor()
{
    // Follows textPanelColor() in the children look, so changing that panel colour changes this
    // card too.
    return currentLook() == Look::children ? textPanelColor() : fromRgb(0x000000, 0.28);
}

QColor controlFillColor()
{
    return fromRgb(0xFFFFFF, currentLook() == Look::children ? 0.08 : 0.15);
}

QColor textPanelColor()
{
    return currentLook() == Look::children ? fromRgb(0x0A2F66, 0.55) : fromRgb(0xFFFFFF, 0.07);
}

double contrastWithWhite(const QColor& c)
{
    const QColor s = toSrgb(c);
    return contrastOf(s.redF(), s.greenF(), s.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const QColor sa = toSrgb(a), sb = toSrgb(b);
    const double la = luminanceOf(sa.redF(), sa.greenF(), sa.blueF());
    const double lb = luminanceOf(sb.redF(), sb.greenF(), sb.blueF());
    // Putting the lighter luminance on top makes the order of the arguments irrelevant; equal
    // colours give 1, and the 0.05 keeps black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Multiplies the three components by one shrinking factor, which keeps their proportions, until
// white on the result reaches `minRatio`. White at 4.5 fails at 0.48 (about 4.27) and stops at
// 0.46 (about 4.59). The result is opaque.
QColor darkenedForContrast(const QColor& c, double minRatio)
{
    const QColor s = toSrgb(c);
    const double r = s.redF(), g = s.greenF(), b = s.blueF();
    // The factor steps down by repeated subtraction (not recomputed from a
    // count), so its last values carry the same rounding as the reference.
    double f = 1.0;
    while (true) {
        // Tested before the first step, so a colour that already passes keeps its components.
        if (contrastOf(r * f, g * f, b * f) >= minRatio)
            break;
        f -= 0.02;
        // Ends the loop when the ratio cannot be reached, such as one above 21; the colour then
        // comes back at a factor of about 0.04.
        if (!(f > 0.05))
            break;
    }
    return QColor::fromRgbF(float(r * f), float(g * f), float(b * f), 1.0f);
}

namespace color {

QColor mix(const QColor& a, const QColor& b, double t)
{
    const QColor x = toSrgb(a), y = toSrgb(b);
    // Works on the encoded sRGB components, not on linear light.
    const auto blend = [t](float av, float bv) { return float(bv + (av - bv) * t); };
    return QColor::fromRgbF(blend(x.redF(), y.redF()), blend(x.greenF(), y.greenF()),
                            blend(x.blueF(), y.blueF()), 1.0f);
}

// Defines a function that builds its colour on the first call and returns a reference to that same
// object from then on, so callers may keep the reference.
#define THEME_SHARED_COLOR(name, rgb)                                                                        \
    const QColor& name()                                                                                     \
    {                                                                                                        \
        static const QColor value = fromRgb(rgb);                                                            \
        return value;                                                                                        \
    }

THEME_SHARED_COLOR(gold, 0xD6B168)
THEME_SHARED_COLOR(darkGold, 0x9C7A36)
THEME_SHARED_COLOR(woodDark, 0x3A2B24)
THEME_SHARED_COLOR(woodDeep, 0x241914)
THEME_SHARED_COLOR(woodLight, 0x8A5A32)
THEME_SHARED_COLOR(woodMid, 0x5E3A1F)
THEME_SHARED_COLOR(accentGreen, 0x35C35A)
THEME_SHARED_COLOR(accentOrange, 0xFF8A1F)
THEME_SHARED_COLOR(accentBlue, 0x3FA7F5)
THEME_SHARED_COLOR(accentPink, 0xF0506E)
THEME_SHARED_COLOR(frameGold, 0xFFD98A)
THEME_SHARED_COLOR(badgeRed, 0xC41E26)

#undef THEME_SHARED_COLOR

} // namespace color
} // namespace theme
