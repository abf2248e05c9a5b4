// Named symbols (the icon names the screens use, such as "star.fill" or
// "arrow.uturn.backward") drawn as glyphs of the icon font. One table maps
// every name to its glyph; a name outside it draws nothing.
#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

class QPainter;

namespace kit {

struct SymbolGlyph {
    char32_t codepoint = 0;
    bool inIconFont = true; // false: a character of the rounded font instead
};

std::optional<SymbolGlyph> symbolGlyph(std::string_view name);
std::vector<std::string_view> symbolNames();

// The glyph's outline scaled so the symbol at `points` is centred on `centre`.
// Icon glyphs are designed on a padded square, so the symbol's visible size
// is about 0.83 × points, matching a symbol set in text of that size.
QPainterPath symbolOutline(std::string_view name, QPointF centre, qreal points);

// Fills the symbol with a brush (a colour, or a gradient in painter units).
void drawSymbol(QPainter& painter, std::string_view name, QPointF centre, qreal points, const QBrush& brush);

} // namespace kit
