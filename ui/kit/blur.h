// Gaussian-like blur of images: three box passes each way, linear in the
// number of pixels whatever the radius. Radii are blur radii in the painter's
// units, as the screens give them; the Gaussian's deviation is half of that.
#pragma once

#include <QImage>
#include <array>

namespace kit {

// Blurs every channel of a premultiplied ARGB image in place (a whole layer).
// `radius` is in pixels of the image.
void blurImage(QImage& image, qreal radius);

// Blurs the alpha channel only, for masks whose colour is applied afterwards.
void blurAlpha(QImage& image, qreal radius);

// A blurred copy of `source` with a margin of blurMargin(radius) transparent
// pixels on every side so the blur can spread beyond the source's edges.
QImage blurredLayer(const QImage& source, qreal radius);

// The transparent margin a blur of this radius needs on every side.
int blurMargin(qreal radius);

// The half-widths of the three box passes a blur of this radius (in pixels) takes, each along the rows and
// then along the columns; a pass of half-width 0 leaves the pixels as they are.
std::array<int, 3> blurBoxes(qreal radius);

} // namespace kit
