// Sizes and text styles of the home, its sheets and the settings.
#include "ui/theme/sizes.h"

#include "session/look.h"

#include <QScrollArea>
#include <QString>

// Turns a zoom and the look in force into lengths, and supplies the shadow, line height and scroll
// area styling built around them. Sizes is a plain snapshot: after a change of look or zoom,
// current has to be called again.
Sizes Sizes::current(qreal zoom)
{
    return Sizes{zoom, looks::scale(currentLook())};
}

QMarginsF candyShadowRoom(const Sizes& sizes)
{
    const qreal z = sizes.zoom;
    // Left, top, right, bottom: the extra room below leaves space for a shadow that falls
    // downward. At zoom 2 the margins are 10, 6, 10 and 18.
    return QMarginsF(5 * z, 3 * z, 5 * z, 9 * z);
}

kit::TextStyle withShadow(kit::TextStyle style, qreal opacity, qreal radius, qreal dy)
{
    // The alpha is cut to a whole number, so an opacity of 0.5 gives 127; opacity has to stay
    // within 0 to 1.
    return std::move(style).withShadow({QColor(0, 0, 0, int(255 * opacity)), radius, QPointF(0, dy)});
}

qreal lineHeight(const kit::TextStyle& style)
{
    return kit::lineSize(QStringLiteral("Ag"), style).height();
}

void styleScrollArea(QScrollArea* area)
{
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 6px 2px 6px 0; }"
        "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 70); border-radius: 4px; min-height: "
        "40px; }"
        "QScrollBar::handle:vertical:hover { background: rgba(255, 255, 255, 120); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
}
