// Sizes and text styles of the home screen, the sheets it opens and the
// settings screen. A size is a base length times the column's zoom (the home
// column is enlarged as a whole on large windows) and, for fonts and symbols,
// times the look's scale.
#pragma once

#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/text.h"

#include <QColor>
#include <QMarginsF>

struct Sizes {
    qreal zoom = 1;
    qreal look = 1;

    qreal font(qreal base) const { return base * zoom * look; } // per-look text and symbols
    qreal px(qreal base) const { return base * zoom; }          // lengths that do not follow the look

    // From the look in force and a column zoom.
    static Sizes current(qreal zoom = 1);
};

// Room around a Candy face for its drop shadow, inside the face's widget.
QMarginsF candyShadowRoom(const Sizes& sizes);

// The same style with a shadow of black at an opacity, blur radius and downward offset.
kit::TextStyle withShadow(kit::TextStyle style, qreal opacity, qreal radius, qreal dy);
qreal lineHeight(const kit::TextStyle& style);

class QScrollArea;
// A see-through scroll area with a slim, quiet scroll bar over the backdrop.
void styleScrollArea(QScrollArea* area);
