// The symbol table and symbol drawing.
#include "ui/kit/symbols.h"

#include "ui/kit/fonts.h"
#include "ui/kit/text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <array>

namespace kit {
namespace {

struct Entry {
    std::string_view name;
    SymbolGlyph glyph;
};

// Glyph codepoints of the Material Design Icons font as shipped by Debian
// (its CSS names in the comments). The infinity sign has no icon there and
// comes from the rounded font.
constexpr std::array<Entry, 45> TABLE = {{
    {"sparkles", {0xF068, true}},                         // auto-fix
    {"sparkle", {0xF4CE, true}},                          // star
    {"gamecontroller.fill", {0xF297, true}},              // gamepad-variant
    {"eyeglasses", {0xF2AA, true}},                       // glasses
    {"circle.hexagongrid.fill", {0xF178, true}},          // coin
    {"star.fill", {0xF4CE, true}},                        // star
    {"star", {0xF4D2, true}},                             // star-outline
    {"play.fill", {0xF40A, true}},                        // play
    {"play.circle.fill", {0xF40C, true}},                 // play-circle
    {"pause.fill", {0xF3E4, true}},                       // pause
    {"stop.fill", {0xF4DB, true}},                        // stop
    {"questionmark", {0xF2D6, true}},                     // help
    {"lightbulb.fill", {0xF335, true}},                   // lightbulb
    {"arrow.uturn.backward", {0xF54C, true}},             // undo
    {"arrow.uturn.backward.circle.fill", {0xF54C, true}}, // undo
    {"hammer.fill", {0xF29B, true}},                      // gavel
    {"paperplane.fill", {0xF48A, true}},                  // send
    {"infinity", {0x221E, false}},                        // ∞ of the rounded font
    {"clock.fill", {0xF150, true}},                       // clock
    {"exclamationmark.triangle.fill", {0xF026, true}},    // alert
    {"xmark", {0xF156, true}},                            // close
    {"xmark.circle.fill", {0xF159, true}},                // close-circle
    {"chevron.left", {0xF141, true}},                     // chevron-left
    {"chevron.right", {0xF142, true}},                    // chevron-right
    {"chevron.up", {0xF143, true}},                       // chevron-up
    {"chevron.down", {0xF140, true}},                     // chevron-down
    {"chevron.right.circle.fill", {0xF056, true}},        // arrow-right-bold-circle
    {"chevron.up.chevron.down", {0xF54F, true}},          // unfold-more
    {"arrow.up.arrow.down", {0xF4E2, true}},              // swap-vertical
    {"arrow.left.arrow.right", {0xF4E1, true}},           // swap-horizontal
    {"arrow.right", {0xF054, true}},                      // arrow-right
    {"arrow.up.circle.fill", {0xF05F, true}},             // arrow-up-bold-circle
    {"lock.fill", {0xF33E, true}},                        // lock
    {"calendar", {0xF0ED, true}},                         // calendar
    {"checkmark.seal.fill", {0xF5E0, true}},              // check-circle
    {"checkmark.circle.fill", {0xF5E0, true}},            // check-circle
    {"flame.fill", {0xF238, true}},                       // fire
    {"gearshape.fill", {0xF493, true}},                   // settings
    {"square.grid.2x2.fill", {0xF570, true}},             // view-grid
    {"square.grid.3x3.fill", {0xF03B, true}},             // apps
    {"map.fill", {0xF34D, true}},                         // map
    {"square.and.arrow.up", {0xF207, true}},              // export
    {"line.3.horizontal", {0xF35C, true}},                // menu
    {"diamond.fill", {0xF1C8, true}},                     // diamond
    {"burst.fill", {0xF599, true}},                       // weather-sunny
}};

QString glyphText(const SymbolGlyph& g)
{
    const char32_t cp[1] = {g.codepoint};
    return QString::fromUcs4(cp, 1);
}

} // namespace

std::optional<SymbolGlyph> symbolGlyph(std::string_view name)
{
    for (const Entry& e : TABLE) {
        if (e.name == name)
            return e.glyph;
    }
    return std::nullopt;
}

std::vector<std::string_view> symbolNames()
{
    std::vector<std::string_view> names;
    for (const Entry& e : TABLE)
        names.push_back(e.name);
    return names;
}

QPainterPath symbolOutline(std::string_view name, QPointF centre, qreal points)
{
    const auto glyph = symbolGlyph(name);
    if (!glyph)
        return {};
    // Icon glyphs fill their em square; scale the em so the visible symbol
    // matches a text symbol of that size.
    const QFont font = glyph->inIconFont ? symbolFont(points * 1.2) : roundedFont(points * 1.3, Weight::bold);
    QPainterPath path;
    path.addText(0, 0, font, glyphText(*glyph));
    const QRectF bounds = path.boundingRect();
    QPointF anchor = bounds.center();
    if (glyph->inIconFont) {
        // Centre on the em box, not the ink, so symbols of one row line up.
        const QFontMetricsF fm(font);
        anchor = QPointF(fm.horizontalAdvance(glyphText(*glyph)) / 2, -(fm.ascent() - fm.descent()) / 2);
    }
    return path.translated(centre - anchor);
}

void drawSymbol(QPainter& painter, std::string_view name, QPointF centre, qreal points, const QBrush& brush)
{
    const QPainterPath path = symbolOutline(name, centre, points);
    if (path.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, symbolInk(brush));
    painter.restore();
}

} // namespace kit
