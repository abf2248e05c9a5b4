// Blurred-mask shadows: their spread, their colour and the cache.
#include "support.h"
#include "ui/kit/blur.h"
#include "ui/kit/layer.h"
#include "ui/kit/shadow.h"
#include "ui/kit/shapes.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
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

// The plain three-box blur, a window sum per sample: every sample beyond an edge counts as the edge's own,
// and each mean is rounded to a byte after each pass along the rows and after each along the columns.
QImage plainBoxBlur(QImage image, qreal radius, bool alphaOnly)
{
    const auto channel = [](const QImage& im, int x, int y, int c) {
        x = std::clamp(x, 0, im.width() - 1);
        y = std::clamp(y, 0, im.height() - 1);
        return int((reinterpret_cast<const QRgb*>(im.constScanLine(y))[x] >> (8 * c)) & 0xFF);
    };
    for (const int r : blurBoxes(radius)) {
        for (const bool alongRows : {true, false}) {
            if (r <= 0 || (alongRows ? image.width() : image.height()) <= 1)
                continue;
            const QImage before = image;
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    for (int c = alphaOnly ? 3 : 0; c < 4; ++c) {
                        int sum = 0;
                        for (int k = -r; k <= r; ++k)
                            sum += alongRows ? channel(before, x + k, y, c) : channel(before, x, y + k, c);
                        const QRgb mean = QRgb((sum + r) / (2 * r + 1));
                        line[x] = (line[x] & ~(0xFFu << (8 * c))) | (mean << (8 * c));
                    }
                }
            }
        }
    }
    return image;
}

QImage noise(int w, int h, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int a = int(random.bounded(256));
            image.setPixel(
                x, y,
                qRgba(int(random.bounded(a + 1)), int(random.bounded(a + 1)), int(random.bounded(a + 1)), a));
        }
    }
    return image;
}

// The blur is the same to the byte as the plain window sums, at its edges, where a box is wider than the
// picture, on a picture one pixel wide or high, and for the alpha channel alone (the others untouched).
TEST(Blur, GivesThePlainBoxBlursBytes)
{
    struct Case {
        int w, h;
        qreal radius;
    };
    quint32 seed = 7;
    for (const Case c : {Case{37, 23, 3}, Case{64, 40, 9.5}, Case{5, 3, 12}, Case{1, 9, 4}, Case{9, 1, 4},
                         Case{1, 1, 6}, Case{20, 20, 0.4}, Case{90, 61, 26}}) {
        for (const bool alphaOnly : {false, true}) {
            const QImage source = noise(c.w, c.h, ++seed);
            QImage blurred = source;
            alphaOnly ? blurAlpha(blurred, c.radius) : blurImage(blurred, c.radius);
            EXPECT_TRUE(blurred == plainBoxBlur(source, c.radius, alphaOnly))
                << c.w << "x" << c.h << " radius " << c.radius << (alphaOnly ? " alpha" : " all");
        }
    }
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

// On a denser screen the kept picture already carries its ratio: a draw lays it down as it is, rather than
// copying every pixel of it to tag the copy, and it still lands under the moved shape.
TEST(ShadowCache, AShadowIsKeptAtTheRatioItIsDrawnAt)
{
    for (const qreal ratio : {1.0, 2.0}) {
        ShadowCache::shared().clear();
        QImage img = uitest::canvas(int(120 * ratio), int(120 * ratio), Qt::white);
        img.setDevicePixelRatio(ratio);
        QPainter p(&img);
        paintShadow(p, QRectF(20, 20, 40, 40), {QColor(255, 0, 0), 0, {30, 30}}, QStringLiteral("hard"),
                    drawSquare);
        p.end();
        const QImage kept = ShadowCache::shared().image(QStringLiteral("hard"), QSizeF(40, 40), ratio,
                                                        {QColor(255, 0, 0), 0, {30, 30}}, drawSquare);
        EXPECT_EQ(ShadowCache::shared().misses(), 1) << ratio;
        EXPECT_EQ(kept.devicePixelRatio(), ratio);
        EXPECT_EQ(img.pixelColor(QPoint(70, 70) * ratio), QColor(255, 0, 0)) << ratio;
        EXPECT_EQ(img.pixelColor(QPoint(30, 30) * ratio), QColor(Qt::white)) << ratio;
    }
}

// The largest difference of any channel of any pixel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (int shift = 0; shift < 32; shift += 8)
                largest =
                    std::max(largest, std::abs(int((p[x] >> shift) & 0xFF) - int((q[x] >> shift) & 0xFF)));
        }
    }
    return largest;
}

// The shape's mask drawn and blurred at the device's resolution, under a fill of the shadow's colour
// composed SourceIn.
QImage straightShadow(QSizeF size, qreal scale, const Shadow& shadow, const ShapeDrawer& draw)
{
    const int margin = blurMargin(shadow.radius * scale);
    QImage straight(int(std::ceil(size.width() * scale)) + 2 * margin,
                    int(std::ceil(size.height() * scale)) + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    straight.fill(Qt::transparent);
    {
        QPainter p(&straight);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(margin, margin);
        p.scale(scale, scale);
        draw(p);
    }
    blurAlpha(straight, shadow.radius * scale);
    {
        QPainter p(&straight);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(straight.rect(), shadow.color);
    }
    straight.setDevicePixelRatio(scale);
    return straight;
}

// The kept shadow is the straight one: to the byte where its blur spans fewer than 8 device pixels. A
// wider one, made at half the resolution on a dense screen, strays by up to 3 % of the colour's strength
// and a level of rounding (9 levels in 255 for an opaque glow, 3 for a block's shadow at a third); an
// opaque glow's soft edge there falls by some 25 levels a pixel, so it moves by under half a device pixel.
TEST(ShadowCache, TheKeptShadowIsTheStraightOne)
{
    const auto blob = [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(3.3, 5.1, 50.2, 31.7));
    };
    const auto block = [](QPainter& p) {
        p.fillPath(continuousRoundedRect(QRectF(0.4, 0.4, 57.2, 41.2), 9), Qt::black);
    };
    struct Case {
        qreal scale, radius;
        bool halved;
    };
    for (const Case c : {Case{1, 7.5, false}, Case{1, 26, false}, Case{2, 3.9, false}, Case{2, 4, true},
                         Case{2, 4.1, true}, Case{2, 4.6, true}, Case{2, 5.4, true}, Case{2, 6, true},
                         Case{2, 7.5, true}, Case{2, 13.1, true}, Case{2, 27, true}, Case{3, 9, true}}) {
        for (const QColor& colour : {QColor(0, 0, 0, 89), QColor(255, 255, 255), QColor(230, 80, 40, 140),
                                     QColor(20, 160, 250, 102), QColor(0, 0, 0, 115)}) {
            int shape = 0;
            for (const ShapeDrawer& draw : {ShapeDrawer(blob), ShapeDrawer(block)}) {
                const Shadow shadow{colour, c.radius, {0, 3}};
                ShadowCache::shared().clear();
                const QImage kept =
                    ShadowCache::shared().image(QStringLiteral("shape"), {58, 42}, c.scale, shadow, draw);
                const QImage straight = straightShadow({58, 42}, c.scale, shadow, draw);
                ASSERT_EQ(kept.size(), straight.size());
                EXPECT_EQ(kept.devicePixelRatio(), c.scale);
                const int tolerance = c.halved ? 1 + colour.alpha() * 8 / 255 : 0;
                EXPECT_LE(largestDifference(kept, straight), tolerance)
                    << c.scale << " radius " << c.radius << " shape " << shape << " "
                    << colour.name(QColor::HexArgb).toStdString();
                ++shape;
            }
        }
    }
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

// A rounded box's shadow is kept as its corners and one line of each side, the line stretched over the
// middle as it is laid down: the pixels are those of blurring the whole shape, at any ratio, wherever the
// box falls between device pixels, and whether or not the box is long enough to stretch.
TEST(ShadowCache, ARoundedBoxsStretchedShadowGivesThePixelsOfTheWholeOne)
{
    struct Case {
        qreal ratio;
        QRectF box;
        qreal radius;
        Shadow shadow;
    };
    const Shadow soft{QColor(0, 0, 0, 115), 18, {0, 9}};
    for (const Case& c :
         {Case{1, QRectF(30, 24, 300, 220), 36, soft}, Case{2, QRectF(30.5, 24.25, 300.3, 221.7), 36, soft},
          Case{1.25, QRectF(31.1, 20.6, 297.9, 222.2), 36, soft},
          Case{2, QRectF(40, 40, 250, 60), 14, {QColor(0, 0, 0, 102), 6, {0, 4}}},
          Case{2, QRectF(20.75, 16.5, 310, 260), 20, {QColor(0, 0, 0, 115), 12, {0, 6}}},
          Case{2, QRectF(60, 60, 40, 40), 12, soft},
          Case{2, QRectF(44.5, 20, 270.5, 190.25), 28, {QColor(0, 0, 0, 140), 26, {0, 12}}}}) {
        const QSize px(int(360 * c.ratio), int(300 * c.ratio));
        const auto canvas = [&] {
            QImage image = uitest::canvas(px.width(), px.height(), Qt::white);
            image.setDevicePixelRatio(c.ratio);
            return image;
        };
        QImage whole = canvas();
        QImage stretched = canvas();
        {
            QPainter p(&whole);
            const QPainterPath shape = continuousRoundedRect(QRectF(QPointF(), c.box.size()), c.radius);
            paintShadow(p, c.box, c.shadow, QStringLiteral("whole-rounded"),
                        [shape](QPainter& q) { q.fillPath(shape, Qt::black); });
            QPainter s(&stretched);
            paintRoundedRectShadow(s, c.box, c.radius, c.shadow);
        }
        EXPECT_TRUE(whole == stretched) << c.ratio << " " << c.box.width() << "x" << c.box.height();
    }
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
