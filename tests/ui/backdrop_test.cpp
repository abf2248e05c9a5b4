// The look backdrops and the wood texture layer.
#include "support.h"
#include "ui/kit/shadow.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/candy.h"
#include "ui/theme/card_panel.h"
#include "ui/theme/palette.h"
#include "ui/theme/pictures.h"

#include <QCoreApplication>
#include <QPaintEngine>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace theme;
using uitest::LookScope;

namespace {

TEST(Backdrop, EachLookPaintsItsOwnBackdrop)
{
    QColor centres[3];
    for (Look look : looks::ALL) {
        LookScope scope(look);
        QImage img = uitest::canvas(760, 900, Qt::magenta);
        QPainter p(&img);
        paintLookBackdrop(p, QRectF(img.rect()));
        // A card on it, to judge the two together.
        paintCardPanel(p, QRectF(200, 300, 360, 260));
        p.end();
        EXPECT_NE(img.pixelColor(5, 5), QColor(Qt::magenta));
        centres[int(look)] = img.pixelColor(380, 150);
        uitest::saveScreen(img, QStringLiteral("backdrop_") + uitest::lookName(look));
    }
    EXPECT_GT(centres[int(Look::children)].blue(), centres[int(Look::children)].red() + 40); // a blue sky
    EXPECT_LT(centres[int(Look::young)].lightness(), 90);                                    // a dark aurora
    EXPECT_GT(centres[int(Look::seniors)].red(), centres[int(Look::seniors)].blue());        // warm wood
}

// Every card's panel casts the same rounded shadow: on a dense screen it keeps the picture of its corners,
// not one of the whole card, so the first card of a size does not blur a window's worth of pixels.
TEST(CardPanelShadow, IsKeptSmallOnADenseScreen)
{
    QImage image = uitest::canvas(760 * 2, 900 * 2, Qt::white);
    image.setDevicePixelRatio(2);
    QPainter p(&image);
    kit::ShadowCache::shared().clear();
    const QRectF panel(140, 200, 480, 520);
    for (const Look look : looks::ALL) {
        LookScope scope(look);
        paintCardPanel(p, panel);
    }
    const int wholeKilobytes = int(panel.width() * 2 * panel.height() * 2 * 4 / 1024);
    EXPECT_EQ(kit::ShadowCache::shared().misses(), 1);
    EXPECT_LT(kit::ShadowCache::shared().keptKilobytes(), wholeKilobytes / 2);
}

// Also on a high-density screen, where the kept picture has the device's pixels: as sharp as the backdrop
// drawn straight, not a plain screen's picture stretched.
TEST(Backdrop, TheCachedBackdropMatchesTheDirectOne)
{
    for (const Look look : looks::ALL) {
        for (const qreal ratio : {1.0, 2.0}) {
            LookScope scope(look);
            const auto picture = [ratio] {
                QImage image = uitest::canvas(int(300 * ratio), int(200 * ratio));
                image.setDevicePixelRatio(ratio);
                return image;
            };
            QImage direct = picture(), cached = picture();
            {
                QPainter p(&direct);
                paintLookBackdrop(p, QRectF(0, 0, 300, 200));
            }
            {
                QPainter p(&cached);
                paintLookBackdropCached(p, QRectF(0, 0, 300, 200));
            }
            EXPECT_LE(uitest::largestDifference(direct, cached), 2)
                << uitest::lookName(look).toStdString() << " at ratio " << ratio;
        }
    }
}

// The cache is bounded by bytes; a window whose backdrop alone is larger than that room still gets
// the same backdrop, and keeps it.
TEST(Backdrop, AWindowLargerThanTheCachesRoomStillGetsItsCachedBackdrop)
{
    LookScope scope(Look::seniors);
    QImage first = uitest::canvas(2400, 1600), again = uitest::canvas(2400, 1600);
    for (QImage* img : {&first, &again}) {
        QPainter p(img);
        paintLookBackdropCached(p, QRectF(img->rect()));
    }
    EXPECT_EQ(first, again);
    EXPECT_NE(first.pixelColor(1200, 800), QColor(40, 44, 60));
}

TEST(Backdrop, InAWideWindowTheAuroraGlowIsLimitedByTheHeight)
{
    LookScope scope(Look::young);
    // The pink circle sits low in the middle; with a diameter capped at H it
    // cannot reach the far right edge.
    QImage img = uitest::canvas(1600, 300);
    QPainter p(&img);
    paintModernAurora(p, QRectF(img.rect()));
    p.end();
    const QColor base = fromRgb(backdropPalette()[1]);
    EXPECT_NEAR(img.pixelColor(1590, 150).red(), base.red(), 12);
    uitest::saveScreen(img, QStringLiteral("backdrop_young_wide"));
}

// The grain's detail at the scale of single pixels: the mean grey step between neighbours, inside `area`.
double fineGrain(const QImage& image, const QRect& area)
{
    double steps = 0;
    int n = 0;
    for (int y = area.top(); y < area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x) {
            const int g = qGray(image.pixel(x, y));
            steps += std::abs(qGray(image.pixel(x, y + 1)) - g) + std::abs(qGray(image.pixel(x + 1, y)) - g);
            n += 2;
        }
    return steps / std::max(1, n);
}

// The seniors' wood is laid at the size it is shown: its grain is as fine on the wall of a large window
// and on a wide card as on a small button, where a picture stretched to fill them goes soft on the
// large ones.
TEST(WoodGrain, TheGrainIsAsFineOnTheWallAndOnCardsAsOnASmallButton)
{
    LookScope scope(Look::seniors);
    const auto grainOf = [](QSize size, const std::function<void(QPainter&, const QRectF&)>& paint) {
        QImage img = uitest::canvas(size.width(), size.height());
        QPainter p(&img);
        paint(p, QRectF(img.rect()));
        p.end();
        return fineGrain(img, img.rect().adjusted(8, 8, -8, -8));
    };
    const auto wall = [](QPainter& p, const QRectF& r) { paintLookBackdrop(p, r); };
    const auto face = [](QPainter& p, const QRectF& r) { Candy{color::accentBlue(), 16, false}.paint(p, r); };
    const double wallSmall = grainOf({120, 60}, wall);
    const double buttonSmall = grainOf({120, 48}, face);
    for (QSize size : {QSize(520, 700), QSize(1400, 900), QSize(2560, 1400)})
        EXPECT_GT(grainOf(size, wall), 0.8 * wallSmall) << size.width();
    for (QSize size : {QSize(360, 56), QSize(700, 150)})
        EXPECT_GT(grainOf(size, face), 0.8 * buttonSmall) << size.width();
    EXPECT_GT(buttonSmall, 0.4); // the grain shows at all
    QImage wallPicture = uitest::canvas(1400, 900);
    QPainter p(&wallPicture);
    paintLookBackdrop(p, QRectF(wallPicture.rect()));
    Candy{color::accentBlue(), 16, false}.paint(p, QRectF(100, 100, 700, 150));
    Candy{color::accentGreen(), 16, false}.paint(p, QRectF(100, 300, 120, 48));
    p.end();
    uitest::saveScreen(wallPicture, QStringLiteral("wood_seniors_wall"));
}

TEST(WoodGrain, AnUnknownTextureDrawsNothing)
{
    QImage img = uitest::canvas(50, 50, Qt::transparent);
    QPainter p(&img);
    EXPECT_FALSE(paintWoodGrain(p, QRectF(img.rect()), QStringLiteral("oak")));
    EXPECT_TRUE(paintWoodGrain(p, QRectF(0, 0, 10, 10), QStringLiteral("walnut")));
    p.end();
    EXPECT_EQ(img.pixelColor(30, 30).alpha(), 0);
    EXPECT_EQ(img.pixelColor(5, 5).alpha(), 255);
}

TEST(ArtBackdrop, ThePictureLayerIsOffUnlessAScreenTurnsItOn)
{
    LookScope scope(Look::children);
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ArtBackdrop backdrop;
    backdrop.setImage(red);
    backdrop.setBlur(5);
    backdrop.setDim(0.5);
    QImage plain = uitest::canvas(200, 200), shown = uitest::canvas(200, 200);
    {
        QPainter p(&plain);
        backdrop.paintBackdrop(p, QRectF(plain.rect()));
    }
    backdrop.setPictureShown(true);
    {
        QPainter p(&shown);
        backdrop.paintBackdrop(p, QRectF(shown.rect()));
    }
    EXPECT_LT(plain.pixelColor(100, 100).red(), 120);
    EXPECT_GT(shown.pixelColor(100, 100).red(), plain.pixelColor(100, 100).red() + 40);
}

// A paint device that draws nothing and counts what is laid on it: pictures, and filled shapes.
class CountingDevice : public QPaintDevice {
  public:
    CountingDevice(QSize size, qreal ratio) : m_size(size), m_ratio(ratio) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    int pictures() const { return m_engine.pictures; }
    int fills() const { return m_engine.fills; }

  protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return int(m_size.width() * m_ratio);
        case PdmHeight:
            return int(m_size.height() * m_ratio);
        case PdmDevicePixelRatio:
            return int(m_ratio);
        case PdmDevicePixelRatioScaled:
            return int(m_ratio * devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(metric);
        }
    }

  private:
    struct Engine : QPaintEngine {
        int pictures = 0;
        int fills = 0;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++pictures; }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
        {
            ++pictures;
        }
        void drawRects(const QRectF*, int count) override { fills += count; }
        void drawRects(const QRect*, int count) override { fills += count; }
        void drawPath(const QPainterPath&) override { ++fills; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++fills; }
        Type type() const override { return QPaintEngine::User; }
    };
    QSize m_size;
    qreal m_ratio;
    mutable Engine m_engine;
};

// A screen whose texts stand on the backdrop has it veiled; every frame of a card fading over the screen
// repaints the whole backdrop, which then lays one kept picture with the veil in it rather than blending
// the veil over the window again. The pixels are those of the veil blended over the backdrop.
TEST(ArtBackdrop, AVeiledBackdropIsOneKeptPictureWithTheVeilBlendedIn)
{
    LookScope scope(Look::children);
    ASSERT_GT(textBackdropVeil().alpha(), 0);
    ArtBackdrop backdrop;
    backdrop.setTextVeil(true);
    for (const qreal ratio : {1.0, 2.0}) {
        const QRectF box(0, 0, 300, 200);
        for (int frame = 0; frame < 2; ++frame) {
            CountingDevice counting(box.size().toSize(), ratio);
            QPainter p(&counting);
            backdrop.paintBackdrop(p, box);
            p.end();
            EXPECT_EQ(counting.pictures(), 1) << "at ratio " << ratio << ", frame " << frame;
            EXPECT_EQ(counting.fills(), 0) << "at ratio " << ratio << ", frame " << frame;
        }
        const auto picture = [&] {
            QImage image = uitest::canvas(int(box.width() * ratio), int(box.height() * ratio));
            image.setDevicePixelRatio(ratio);
            return image;
        };
        QImage veiled = picture(), blended = picture();
        {
            QPainter p(&veiled);
            backdrop.paintBackdrop(p, box);
        }
        {
            QPainter p(&blended);
            paintLookBackdropCached(p, box);
            p.fillRect(box, textBackdropVeil());
        }
        EXPECT_EQ(veiled, blended) << "at ratio " << ratio;
    }
}

// Every screen stands on a backdrop, so its going is when the art of screens that are gone is given back:
// a picture still held stays, one no screen holds or asked for since the screen before went is dropped.
TEST(ArtBackdrop, ScreenArtIsGivenBackOnceNoScreenUsesIt)
{
    QTemporaryDir dir;
    for (const char* name : {"bg_kept.jpg", "bg_left.jpg"}) {
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(dir.filePath(QString::fromLatin1(name))));
    }
    backgroundLoader().setFolders({dir.path()});
    ArtBackdrop staying;
    staying.setImage(backgroundImage(QStringLiteral("kept")));
    for (int screen = 0; screen < 2; ++screen) {
        {
            ArtBackdrop going;
            going.setImage(backgroundImage(QStringLiteral("left")));
            EXPECT_TRUE(backgroundLoader().cached(QStringLiteral("left")));
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(backgroundLoader().cached(QStringLiteral("left"))) << "asked for since the last release";
    }
    {
        ArtBackdrop another;
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(backgroundLoader().cached(QStringLiteral("left")));
    EXPECT_TRUE(backgroundLoader().cached(QStringLiteral("kept")));
    backgroundLoader().setFolders(resourceFolders());
}

} // namespace
