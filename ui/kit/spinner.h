// The small activity indicator shown on a busy button: twelve spokes whose
// brightness runs round once a second.
#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

namespace kit {

// Paints the indicator of `diameter` at `centre` for time t (seconds).
void paintSpinner(QPainter& painter, QPointF centre, qreal diameter, double t,
                  const QColor& color = Qt::white);

} // namespace kit
