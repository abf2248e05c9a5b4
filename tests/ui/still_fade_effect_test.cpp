// A panel fading in or out keeps its picture while only its opacity moves, and whatever changes inside it
// (a colour, a press) shows on the next frame just as Qt's own opacity effect would show it. The next fade
// renders into the memory of the last one's picture.
#include "support.h"
#include "ui/kit/image_buffers.h"
#include "ui/kit/still_fade_effect.h"
#include "ui/kit/text.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

class Swatch : public QWidget {
  public:
    using QWidget::QWidget;
    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }

  private:
    QColor m_color{Qt::red};
};

// A shown window with a panel (a swatch and a button) faded through `effect`.
struct FadedPanel {
    explicit FadedPanel(QGraphicsOpacityEffect* fade) : effect(fade)
    {
        window.resize(300, 200);
        auto* panel = new QWidget(&window);
        panel->setGeometry(20, 20, 260, 160);
        swatch = new Swatch(panel);
        swatch->setGeometry(10, 10, 60, 60);
        button = new theme::CandyButton(panel);
        button->setTitle(QStringLiteral("Go"), kit::roundedStyle(17, kit::Weight::heavy));
        button->setCandy({theme::color::accentGreen(), 16, false});
        button->setGeometry(90, 60, 140, button->sizeHint().height());
        effect->setOpacity(0.4);
        panel->setGraphicsEffect(effect);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QImage picture() { return window.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    QWidget window;
    QGraphicsOpacityEffect* effect;
    Swatch* swatch = nullptr;
    theme::CandyButton* button = nullptr;
};

class StillFadeEffectTest : public ::testing::Test {
  protected:
    kit::StillFadeEffect* still = new kit::StillFadeEffect;
    FadedPanel kept{still};
    FadedPanel plain{new QGraphicsOpacityEffect};
};

TEST_F(StillFadeEffectTest, TheFadeAloneShowsTheKeptPictureAtEachOpacity)
{
    EXPECT_EQ(kept.picture(), plain.picture());
    const int renders = still->renders();
    for (qreal opacity : {0.5, 0.7, 0.95}) {
        kept.effect->setOpacity(opacity);
        plain.effect->setOpacity(opacity);
        QCoreApplication::processEvents();
        EXPECT_EQ(kept.picture(), plain.picture()) << opacity;
    }
    EXPECT_EQ(still->renders(), renders);
}

TEST_F(StillFadeEffectTest, AChangeInsideThePanelShowsOnTheNextFrame)
{
    kept.picture();
    const int renders = still->renders();
    kept.swatch->setColor(Qt::blue);
    plain.swatch->setColor(Qt::blue);
    EXPECT_EQ(kept.picture(), plain.picture());
    EXPECT_GT(still->renders(), renders);
}

// Pressed, a button of the fading panel shows pressed, then released.
TEST_F(StillFadeEffectTest, APressInsideThePanelShows)
{
    struct Pictures {
        QImage pressed, released;
    };
    const auto pressAndRelease = [](FadedPanel& panel) {
        panel.picture();
        Pictures shown;
        QTest::mousePress(panel.button, Qt::LeftButton, {}, panel.button->rect().center());
        EXPECT_TRUE(panel.button->isDown());
        shown.pressed = panel.picture();
        QTest::mouseRelease(panel.button, Qt::LeftButton, {}, panel.button->rect().center());
        EXPECT_FALSE(panel.button->isDown());
        shown.released = panel.picture();
        return shown;
    };
    const Pictures a = pressAndRelease(kept), b = pressAndRelease(plain);
    EXPECT_NE(a.pressed, a.released);
    EXPECT_EQ(a.pressed, b.pressed);
    EXPECT_EQ(a.released, b.released);
}

// Pages of memory this thread has touched for the first time so far.
long firstTouches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Between two cards the game draws other pictures of many megabytes, which take whatever memory was given
// back; the next card's first fade frame still finds the last fade's pixels to render into, rather than
// touching a card's worth of memory for the first time.
TEST(StillFadeEffectMemory, TheNextFadeRendersIntoTheLastFadesPixels)
{
    QWidget window;
    window.resize(520, 700);
    auto* panel = new Swatch(&window);
    panel->setGeometry(20, 20, 480, 660);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto fadeFrame = [&] {
        auto* effect = new kit::StillFadeEffect;
        effect->setOpacity(0.5);
        panel->setGraphicsEffect(effect);
        window.repaint();
        return effect->renders();
    };
    // The game keeps buffers of a card's size on the heap for its screen's pixel ratio.
    kit::keepLargeBuffersApart(window.devicePixelRatio());
    ASSERT_EQ(fadeFrame(), 1);
    panel->setGraphicsEffect(nullptr);
    const QSize pixels = panel->size() * window.devicePixelRatio();
    QImage between(pixels, QImage::Format_ARGB32_Premultiplied);
    between.fill(Qt::red);
    const long before = firstTouches();
    ASSERT_EQ(fadeFrame(), 1);
    const long pages = long(pixels.width()) * pixels.height() * 4 / 4096;
    EXPECT_LT(firstTouches() - before, pages / 4) << pages << " pages in a picture";
    kit::keepLargeBuffersApart();
}

} // namespace
