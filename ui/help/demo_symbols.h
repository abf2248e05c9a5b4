// The symbols of the help scenes. Most come from the kit's icon font; the
// four-pointed sparkles, the starburst and a diagonal hammer have no glyph
// there, so they are drawn here as paths of the same visible size.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <string_view>

namespace help {

// The outline of the named symbol at a font size of `points`, centred on
// `centre`; empty for a name nobody draws.
QPainterPath demoSymbolOutline(std::string_view name, QPointF centre, qreal points);

} // namespace help
