// Blurred-mask shadows: their spread, their colour and the cache.
#include "support.h"
#include "ui/kit/blur.h"
#include "ui/kit/layer.h"
#include "ui/kit/shadow.h"
#include "ui/kit/shapes.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

void drawSquare(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 40, 40), Qt::black);
}

TEST(Blur, SpreadsAlphaBeyondTheShapeAndKeepsItsTotal)
{
    QImage img(80, 80, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter(&img).fillRect(QRect(30, 30, 20, 20), Qt::black);
    auto total = [](const QImage& im) {
        long long sum = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                sum += qAlpha(im.pixel(x, y));
        return sum;
    };
    const long long before = total(img);
    blurAlpha(img, 8);
    EXPECT_GT(qAlpha(img.pixel(27, 40)), 0);   // spread outside
    EXPECT_LT(qAlpha(img.pixel(40, 40)), 255); // softened inside
    EXPECT_NEAR(double(total(img)), double(before), before * 0.03);
}

TEST(ShadowCache, TheSecondPaintOfTheSameShapeIsACacheHit)
{
    ShadowCache& cache = ShadowCache::shared();
    cache.clear();
    QImage img = uitest::canvas(100, 100, Qt::white);
    QPainter p(&img);
    const Shadow s{QColor(0, 0, 0, 100), 6, {0, 4}};
    paintShadow(p, QRectF(20, 20, 40, 40), s, QStringLiteral("test-square"), drawSquare);
    EXPECT_EQ(cache.misses(), 1);
    paintShadow(p, QRectF(40, 40, 40, 40), s, QStringLiteral("test-square"), drawSquare);
    EXPECT_EQ(cache.hits(), 1);
    EXPECT_EQ(cache.misses(), 1);
    // Another colour or radius is another entry.
    paintShadow(p, QRectF(20, 20, 40, 40), {QColor(255, 0, 0, 100), 6, {}}, QStringLiteral("test-square"),
                drawSquare);
    EXPECT_EQ(cache.misses(), 2);
}

// A denser screen's shadow is kept tagged with its ratio: a kept picture tagged afresh on every paint would
// be copied whole each time, which at ratio 2 made a board's first frame take a second.
TEST(ShadowCache, AShadowOnADenserScreenIsKeptAtThatRatioAndLandsWhereItsShapeIs)
{
    ShadowCache& cache = ShadowCache::shared();
    cache.clear();
    QImage img = uitest::canvas(120, 120, Qt::white);
    img.setDevicePixelRatio(2);
    const Shadow hard{QColor(255, 0, 0), 0, {0, 0}};
    QPainter p(&img);
    paintShadow(p, QRectF(10, 10, 40, 40), hard, QStringLiteral("dense"), drawSquare);
    p.end();
    EXPECT_EQ(cache.image(QStringLiteral("dense"), QSizeF(40, 40), 2, hard, drawSquare).devicePixelRatio(),
              2);
    EXPECT_EQ(cache.misses(), 1);
    EXPECT_EQ(img.pixelColor(60, 60), QColor(255, 0, 0)); // (30, 30) in points
    EXPECT_EQ(img.pixelColor(110, 110), QColor(Qt::white));
}

TEST(ShadowCache, TheShadowIsOffsetAndTintedWithItsColour)
{
    QImage img = uitest::canvas(120, 120, Qt::white);
    QPainter p(&img);
    paintShadow(p, QRectF(20, 20, 40, 40), {QColor(255, 0, 0), 0, {30, 30}}, QStringLiteral("hard"),
                drawSquare);
    p.end();
    EXPECT_EQ(img.pixelColor(70, 70), QColor(255, 0, 0)); // under the moved shape
    EXPECT_EQ(img.pixelColor(30, 30), QColor(Qt::white)); // the shape itself is not drawn
}

TEST(ShadowCache, AGlowSurroundsTheShapeOnEverySide)
{
    QImage img = uitest::canvas(120, 120, Qt::black);
    QPainter p(&img);
    paintWithShadows(p, QRectF(40, 40, 40, 40), {{QColor(255, 255, 255, 200), 16, {}}},
                     QStringLiteral("glow"),
                     [](QPainter& q) { q.fillRect(QRectF(0, 0, 40, 40), QColor(30, 30, 200)); });
    p.end();
    for (QPoint probe : {QPoint(34, 60), QPoint(86, 60), QPoint(60, 34), QPoint(60, 86)})
        EXPECT_GT(img.pixelColor(probe).red(), 20) << probe.x() << "," << probe.y();
    EXPECT_EQ(img.pixelColor(60, 60), QColor(30, 30, 200));
    uitest::saveScreen(img, QStringLiteral("kit_glow"));
}

// Cached layers are drawn at the scale the pixels end up at: a high-density picture's ratio is already
// part of its painter's transform and must not be counted twice, or every cached face costs four times
// the pixels it shows. A swell of a few per cent (a board's pop, a lifted piece) keeps the pictures it
// has, or each swell draws every cached layer again twice.
TEST(DeviceScale, CountsAPicturesPixelRatioOnce)
{
    struct Case {
        qreal ratio, zoom, expected;
    };
    for (const Case c :
         {Case{1, 1, 1}, Case{2, 1, 2}, Case{1.25, 1, 1.25}, Case{2, 1.5, 3}, Case{1, 0.5, 0.5},
          Case{1, 1.035, 1}, Case{1, 1.04, 1}, Case{2, 1.04, 2}, Case{1, 1.1, 1.25}}) {
        QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(c.ratio);
        QPainter p(&image);
        p.scale(c.zoom, c.zoom);
        EXPECT_DOUBLE_EQ(deviceScale(p), c.expected) << c.ratio << " x " << c.zoom;
    }
}

} // namespace
