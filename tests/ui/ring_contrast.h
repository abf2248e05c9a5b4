// How far a focus ring stands out: two pictures of the same place, with and without the ring, compared
// pixel by pixel along a line that walks in from a control's edge. The pictures may be of a high-density
// screen; the walk is given and answered in the window's pixels, and counts every device pixel on its way.
#pragma once

#include "ui/theme/palette.h"

#include <QImage>
#include <QPoint>

namespace uitest {

// How many of the first `span` window pixels walking in from `from` (the edge's outermost pixel, in the
// window's coordinates) by `step` differ at 3:1 or more between the two pictures.
inline int standingOut(const QImage& focused, const QImage& plain, QPoint from, QPoint step, int span)
{
    const qreal ratio = focused.devicePixelRatio();
    // The device pixel at the edge: the first of the window pixel's on the near side, its last on the far.
    const auto edge = [ratio](int at, int towards) {
        return towards < 0 ? int((at + 1) * ratio) - 1 : int(at * ratio);
    };
    const QPoint start(edge(from.x(), step.x()), edge(from.y(), step.y()));
    int count = 0;
    for (int k = 0; k < int(span * ratio); ++k) {
        const QPoint p = start + step * k;
        if (theme::contrastRatio(focused.pixelColor(p), plain.pixelColor(p)) >= 3.0)
            ++count;
    }
    return int(count / ratio);
}

} // namespace uitest
