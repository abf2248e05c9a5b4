// Evenly spaced linear gradients.
#include "ui/kit/gradient.h"

namespace kit {

// Builds QLinearGradients from colour lists or explicit stops. The list and rectangle forms all
// end in this span version, which alone works out the spacing, while stopsGradient() passes its
// positions on as given.
QLinearGradient linearGradient(QPointF from, QPointF to, std::span<const QColor> colors)
{
    QLinearGradient g(from, to);
    const auto n = colors.size();
    // Three colours land at 0, 0.5 and 1. A lone colour goes at 0, because n - 1 would make the
    // division 0 / 0.
    for (std::size_t i = 0; i < n; ++i)
        g.setColorAt(n == 1 ? 0.0 : qreal(i) / qreal(n - 1), colors[i]);
    return g;
}

QLinearGradient linearGradient(QPointF from, QPointF to, std::initializer_list<QColor> colors)
{
    return linearGradient(from, to, std::span<const QColor>(colors.begin(), colors.size()));
}

QLinearGradient verticalGradient(const QRectF& rect, std::span<const QColor> colors)
{
    return linearGradient(rect.topLeft(), rect.bottomLeft(), colors);
}

QLinearGradient verticalGradient(const QRectF& rect, std::initializer_list<QColor> colors)
{
    return linearGradient(rect.topLeft(), rect.bottomLeft(), colors);
}

QLinearGradient stopsGradient(QPointF from, QPointF to, std::initializer_list<std::pair<qreal, QColor>> stops)
{
    QLinearGradient g(from, to);
    for (const auto& [pos, color] : stops)
        g.setColorAt(pos, color);
    return g;
}

QColor withAlpha(QColor color, qreal opacity)
{
    // Replaces the alpha the colour had; the two are not multiplied.
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace kit
