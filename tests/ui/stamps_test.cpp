// A kept drawing is drawn once for its key and scale, and laid down it gives the pixels of drawing it
// straight at the nearest whole pixel.
#include "ui/kit/stamps.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

void ring(QPainter& p, QPointF centre)
{
    p.setPen(QPen(QColor(255, 176, 32), 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 20, 20);
}

QImage clear(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

TEST(Stamps, ADrawingIsKeptForItsKeyAndScaleAndLaidOnWholePixels)
{
    kit::Stamps stamps(256);
    for (qreal ratio : {1.0, 2.0}) {
        const auto draw = [](QPainter& p) { ring(p, QPointF(26, 26)); };
        const auto box = [] { return QSizeF(52, 52); };
        const QImage picture = stamps.picture(QStringLiteral("ring"), ratio, box, draw);
        const int renders = stamps.renders();
        stamps.picture(QStringLiteral("ring"), ratio, box, draw);
        EXPECT_EQ(stamps.renders(), renders);

        QImage laid = clear(QSize(120, 90), ratio);
        QPainter p(&laid);
        p.translate(10, 5);
        kit::Stamps::layCentred(p, picture, QPointF(40.3, 30.6));
        p.end();
        // The picture's middle lands on the whole device pixel nearest the centre asked for.
        QImage straight = clear(QSize(120, 90), ratio);
        QPainter q(&straight);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(1 / ratio, 1 / ratio);
        const QPointF corner(std::round((50.3 * ratio) - picture.width() / 2.0),
                             std::round((35.6 * ratio) - picture.height() / 2.0));
        q.translate(corner);
        q.scale(ratio, ratio);
        ring(q, QPointF(26, 26));
        q.end();
        EXPECT_EQ(laid, straight) << ratio;
    }
}

} // namespace
