// A kept drawing is drawn once for its key and scale, and laid down it gives the pixels of drawing it
// straight at the nearest whole pixel, also in a widget that sits away from its window's corner.
#include "ui/kit/stamps.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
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

// A widget laying a stamp, placed away from its window's top-left corner.
class StampWidget : public QWidget {
  public:
    explicit StampWidget(QWidget* parent) : QWidget(parent) {}
    int painted = 0;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        static kit::Stamps stamps(256);
        QPainter p(this);
        const QImage picture = stamps.picture(
            QStringLiteral("ring"), devicePixelRatioF(), [] { return QSizeF(52, 52); },
            [](QPainter& q) { ring(q, QPointF(26, 26)); });
        kit::Stamps::layCentred(p, picture, QPointF(40.3, 30.6));
        ++painted;
    }
};

// On screen, the stamp lands where it does in the widget drawn on its own, not shifted by the widget's
// place in the window.
TEST(Stamps, AStampLandsInPlaceInAWidgetAwayFromTheWindowsCorner)
{
    QWidget window;
    window.resize(200, 160);
    auto* widget = new StampWidget(&window);
    widget->setGeometry(30, 50, 120, 90);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->painted > 0; }, 10000));
    const auto* pixels = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    if (!pixels)
        GTEST_SKIP() << "this platform keeps the window's pixels out of reach";
    const qreal ratio = window.devicePixelRatioF();
    const QImage onScreen = pixels->copy(QRect(QPoint(30, 50) * ratio, widget->size() * ratio));
    const QImage alone = widget->grab().toImage();
    EXPECT_EQ(onScreen.convertToFormat(QImage::Format_ARGB32), alone.convertToFormat(QImage::Format_ARGB32));
}

} // namespace
