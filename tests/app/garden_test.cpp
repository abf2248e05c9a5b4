// The garden picture's stages and lanterns, and its sheet through its growth.
#include "app_fixture.h"
#include "engine/garden_growth.h"
#include "ui/garden/garden_view.h"
#include "ui/home/garden_sheet.h"
#include "ui/home/home_cards.h"
#include "ui/kit/face_button.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The garden card drawn over a red home: its veil's light right end lets the red through.
TEST(Garden, TheSeniorsGardenCardLetsTheHomeShowThroughItsVeil)
{
    uitest::LookScope look(Look::seniors);
    const Sizes sizes = Sizes::current();
    std::unique_ptr<FaceButton> card(home::gardenCard(sizes, home::GardenProgress{12, 1, 2, 8}, nullptr));
    card->resize(480, card->sizeHint().height());
    QImage picture(card->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    card->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor right = picture.pixelColor(card->width() - 70, 14);
    EXPECT_GT(right.red(), 2 * right.blue()) << right.name().toStdString();
}

// The element in progress starts faint after each stage and is clearest one level before the next.
TEST(Garden, TheGrowingElementFadesInLevelByLevel)
{
    for (const auto& [lit, fade] : {std::pair{0, 0.16}, std::pair{9, 0.61}, std::pair{10, 0.16},
                                    std::pair{299, 0.61}, std::pair{300, 0.16}}) {
        EXPECT_NEAR(garden::growingFade(gardenGrowth(lit).growth), fade, 1e-9) << lit;
    }
}

QImage render(int lit)
{
    QImage image(380, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    garden::paintGarden(p, lit, image.width(), image.height());
    return image;
}

TEST(Garden, AFullGardenLightsEveryLanternEvenPastThreeHundred)
{
    const QImage full = render(300);
    EXPECT_EQ(full, render(305));
    // The last lantern of the foot row: lit paper at 300, a faint mark at 299.
    const QPoint lantern(int((4.5 * 0.045 + 0.5) * 380), int(0.955 * 400));
    EXPECT_GT(qRed(full.pixel(lantern)), 200);
    EXPECT_LT(qRed(render(299).pixel(lantern)), 200);
}

TEST(Garden, TheGoldenGateCoversTheRedTopBeamButNotTheTieBeam)
{
    const QImage grown = render(300);
    const QImage before = render(290);
    const QPoint topBeam(int(0.36 * 380), int(0.235 * 400));
    const QPoint tieBeam(int(0.5 * 380), int(0.35 * 400));
    EXPECT_NE(grown.pixel(topBeam), before.pixel(topBeam));
    EXPECT_GT(qRed(grown.pixel(tieBeam)), qGreen(grown.pixel(tieBeam)) + 50); // still red
}

TEST(Garden, TheSheetKeepsItsRowsFourteenApartAtEverySize)
{
    for (QSize size : {QSize(560, 720), QSize(520, 640), QSize(760, 900), QSize(1000, 700)}) {
        apptest::AppFixture f;
        GardenSheet sheet(45, [] {});
        sheet.resize(size);
        sheet.show();
        apptest::settle();
        const QWidget* picture = sheet.findChild<QWidget*>(QStringLiteral("gardenPicture"));
        const QWidget* stage = sheet.findChild<QWidget*>(QStringLiteral("gardenStageLine"));
        const QWidget* close = sheet.findChild<QWidget*>(QStringLiteral("gardenClose"));
        const QRect p(picture->mapTo(&sheet, QPoint(0, 0)), picture->size());
        const QRect s(stage->mapTo(&sheet, QPoint(0, 0)), stage->size());
        const QRect c(close->mapTo(&sheet, QPoint(0, 0)), close->size());
        EXPECT_NEAR(s.top() - p.bottom() - 1, 14, 1) << size.width() << "x" << size.height();
        EXPECT_LE(c.bottom() + 1 + 14, p.top() + 1) << size.width() << "x" << size.height();
        EXPECT_NEAR(double(p.width()) / p.height(), 0.95, 0.01);
        EXPECT_TRUE(sheet.rect().contains(p.united(s))) << size.width() << "x" << size.height();
    }
}

// The sheet through the garden's growth: each step shows whole and its picture changes with it (the
// pictures are kept for review).
TEST(GardenScreens, ItsGrowth)
{
    QImage previous;
    for (int lit : {0, 9, 45, 120, 210, 299, 300}) {
        apptest::AppFixture f;
        GardenSheet sheet(lit, [] {});
        sheet.resize(560, 720);
        sheet.show();
        apptest::settle();
        auto* picture = sheet.findChild<QWidget*>(QStringLiteral("gardenPicture"));
        ASSERT_NE(picture, nullptr);
        const QImage grown = picture->grab().toImage();
        EXPECT_NE(grown, previous) << lit;
        previous = grown;
        apptest::saveWhole(sheet, QStringLiteral("app_garden_%1").arg(lit, 3, 10, QLatin1Char('0')));
    }
}

} // namespace
