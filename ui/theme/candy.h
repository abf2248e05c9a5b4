// The look's glossy body for controls: jelly for children, glass for young,
// carved wood for seniors. Almost every button, pill and panel is drawn on it.
// The body, its stroke and its gloss go behind the control's content.
#pragma once

#include "ui/kit/shadow.h"

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <functional>
#include <vector>

class QPainter;

namespace theme {

struct Candy {
    QColor color;
    qreal radius = 16;   // corner radius asked for; each look scales it
    bool circle = false; // a circle inscribed in the rectangle; ignores radius

    friend bool operator==(const Candy&, const Candy&) = default;

    // The fill colour after the look's darkening for contrast.
    QColor fillColor() const;
    // The one colour of every text and symbol on the face, chosen by its fill alone: white, save in a look
    // that keeps its colours (young) on a light fill, where white does not reach 3 : 1; there a deep ink
    // of the fill's own hue, or black where that is not deep enough.
    QColor ink() const;
    qreal cornerRadius() const;
    QPainterPath bodyShape(const QRectF& rect) const;
    std::vector<kit::Shadow> shadows() const;

    // Shadows, body, outer stroke, gloss and inner detail, then `content`
    // (drawn in the same coordinates) on top, its texts and its white symbols
    // in the face's ink. The face first learns where `content` puts its texts
    // and, where its shine or its depth would leave one unreadable in that
    // ink, calms its shine or deepens its fill across the whole face.
    void paint(QPainter& painter, const QRectF& rect,
               const std::function<void(QPainter&)>& content = {}) const;

    // The ink of a text set over a picture painted inside the face, where the
    // face's own colours say nothing of what lies under the text: white on a
    // soft patch of the darkened face, painted under `box` first.
    QBrush inkOverPicture(QPainter& painter, const QRectF& box, const QFont& font) const;
    // The darkened face white text of `font` is readable on, whatever it covers.
    QColor groundForWhite(const QFont& font) const;
};

} // namespace theme
