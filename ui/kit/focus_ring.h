// The ring a control draws while it holds the keyboard: two bands, white
// outside and near-black inside, so that one of them stands out at better than
// 3:1 on whatever colour the control or the screen behind it has. It shows only
// for focus that did not come from a mouse press.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace kit {

inline constexpr qreal FOCUS_BAND = 2.5; // the width of each band
inline const QColor FOCUS_LIGHT{255, 255, 255};
inline const QColor FOCUS_DARK{16, 20, 34};

// Draws the ring just inside `rect`, following its rounded corners.
void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius);

// Whether focus given for `reason` draws a ring.
bool ringShownFor(Qt::FocusReason reason);

} // namespace kit
