// Drawing band by band gives the very pixels of drawing at once: stretched pictures, antialiased rings
// and gradients, at fractional places and under a swell.
#include "ui/kit/gradient.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/shapes.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Drawing {
    const char* name;
    // The area the drawing covers, in its own coordinates before any transform; it is what the
    // banded run is given to divide.
    QRectF bounds;
    std::function<void(QPainter&)> draw;
};

QImage picture()
{
    QImage image(57, 143, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the rim outside the rounded rectangle is not
    // painted, so it must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kit::linearGradient({0, 0}, {0, 143}, {QColor(250, 90, 60), QColor(40, 60, 200)}));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2.5, 3.5, 52, 137), 12, 12);
    return image;
}

const std::vector<Drawing>& drawings()
{
    // Static, so the lambdas below can use it without capturing it, and declared before the list
    // that draws it.
    static const QImage tall = picture();
    static const std::vector<Drawing> all = {
        {"stretched picture", QRectF(10.3, 20.6, 60.4, 150.2),
         [](QPainter& p) {
             // Smooth scaling from 57x143 to 60.4x150.2 blends neighbouring source pixels, so a
             // band edge must not change which ones are sampled.
             p.setRenderHint(QPainter::SmoothPixmapTransform);
             p.drawImage(QRectF(10.3, 20.6, 60.4, 150.2), tall);
         }},
        {"faded picture", QRectF(30.4, 10.2, 57, 143),
         [](QPainter& p) {
             // Opacity shows double painting: a row covered by two bands would come out stronger
             // than in one run.
             p.setOpacity(0.55);
             p.drawImage(QRectF(30.4, 10.2, 57, 143), tall);
         }},
        {"antialiased ring", QRectF(20, 20, 140, 140),
         [](QPainter& p) {
             // The pen reaches 3.15 beyond the radius of 64.4, so the ring spans about 22.7 to
             // 157.8 across and 23.2 to 158.3 down, inside its bounds of 20 to 160.
             p.setPen(QPen(QColor(255, 176, 32, 200), 6.3));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(90.2, 90.7), 64.4, 64.4);
         }},
        {"gradient capsule", QRectF(40, 5, 30, 180),
         [](QPainter& p) {
             // The gradient runs along the whole trail, not along a band, so a row has the same
             // colour whichever band paints it.
             const QRectF trail(41.7, 6.2, 25.9, 171.3);
             p.fillPath(kit::capsule(trail),
                        kit::linearGradient(trail.bottomLeft(), trail.topLeft(),
                                            {QColor(255, 255, 255, 0), QColor(255, 255, 255, 140)}));
         }},
    };
    return all;
}

QImage painted(const Drawing& drawing, const QTransform& place, bool banded)
{
    QImage image(240, 260, QImage::Format_ARGB32_Premultiplied);
    // An opaque ground makes the half-transparent edges and fades count in the comparison.
    image.fill(QColor(30, 40, 90));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(place);
    // Both ways share the painter's hints and transform, so a difference can come only from the
    // bands.
    if (banded)
        kit::paintShapeInBands(p, drawing.bounds, [&] { drawing.draw(p); });
    else
        drawing.draw(p);
    return image;
}

TEST(PaintInBands, GivesThePixelsOfOneRun)
{
    const QTransform shifted = QTransform::fromTranslate(7.37, 11.61);
    // The scale applies to the drawing before the shift, so a point x lands at 3.21 + 1.05 x.
    // Fractional shifts keep edges off the pixel grid, where antialiasing would hide nothing.
    const QTransform swollen = QTransform::fromTranslate(3.21, 4.85).scale(1.05, 1.05);
    for (const Drawing& drawing : drawings()) {
        // The images are compared exactly, without tolerance: a single differing pixel at a band
        // edge fails.
        for (const QTransform& place : {shifted, swollen})
            EXPECT_EQ(painted(drawing, place, true), painted(drawing, place, false))
                << drawing.name << " at scale " << place.m11();
    }
}

} // namespace
