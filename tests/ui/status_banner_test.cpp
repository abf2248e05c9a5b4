// The status bubble over the animation clock: it fades in and out, a change of
// text moves it to its new size, it hugs its text with the close mark on its
// own corner, the board above it never changes size while bubbles come
// and go, and screen readers are told of each new text.
#include "accessible_tree.h"
#include "puzzle_test_fixture.h"
#include "session/localization.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/text.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/booster_button.h"
#include "ui/puzzle/game_bottom_bar.h"
#include "ui/puzzle/game_top_bar.h"
#include "ui/puzzle/plain_button.h"
#include "ui/puzzle/status_banner.h"
#include "ui/puzzle/watch_bot_button.h"

#include <QImage>
#include <algorithm>
#include <map>

using namespace puzzle;
using namespace puzzle_test;

namespace {

// The largest difference of any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

class StatusBannerTest : public PuzzleTest {
  protected:
    StatusBannerTest() { kit::setReduceMotion(false); }

    void placeBanner(int width = 500)
    {
        banner.setReservedTexts({QStringLiteral("A reserved line")}, true);
        banner.resize(width, banner.heightForWidth(width));
        banner.show();
    }

    void step(double seconds)
    {
        animationClock.advance(seconds);
        QCoreApplication::processEvents();
    }

    StatusBanner banner;
};

TEST_F(StatusBannerTest, FadesInAndOutOverATwoTenthsEaseInOut)
{
    placeBanner();
    banner.setContent(QStringLiteral("Drag a block"), false, false);
    EXPECT_DOUBLE_EQ(banner.opacity(), 0);
    step(0.1);
    EXPECT_NEAR(banner.opacity(), 0.5, 1e-6); // ease-in-out is half way at half time
    step(0.1);
    EXPECT_DOUBLE_EQ(banner.opacity(), 1);

    const QRectF shown = banner.bubbleRect();
    banner.setContent({}, false, false);
    step(0.1);
    EXPECT_EQ(banner.bubbleRect(), shown); // the leaving bubble keeps its place while it fades
    step(0.11);
    EXPECT_TRUE(banner.bubbleRect().isEmpty());
}

// A text given before the banner shows (its screen being built) is at rest from the first frame; one given
// while it shows fades in.
TEST_F(StatusBannerTest, ATextGivenBeforeTheBannerShowsIsAtRestFromTheStart)
{
    for (const bool shownFirst : {false, true}) {
        StatusBanner fresh;
        fresh.resize(500, 60);
        if (shownFirst)
            fresh.show();
        fresh.setContent(QStringLiteral("Drag a block"), false, false);
        fresh.show();
        EXPECT_DOUBLE_EQ(fresh.opacity(), shownFirst ? 0 : 1) << shownFirst;
        EXPECT_FALSE(fresh.bubbleRect().isEmpty()) << shownFirst;
    }
}

TEST_F(StatusBannerTest, AChangeOfTextMovesTheBubbleToItsNewSize)
{
    placeBanner();
    banner.setContent(QStringLiteral("Short"), false, false);
    step(0.3);
    const QRectF small = banner.bubbleRect();
    banner.setContent(QStringLiteral("A much longer line of text than before"), false, false);
    step(0.1);
    const QRectF middle = banner.bubbleRect();
    step(0.2);
    const QRectF large = banner.bubbleRect();
    EXPECT_LT(small.width(), middle.width());
    EXPECT_LT(middle.width(), large.width());
    EXPECT_DOUBLE_EQ(banner.opacity(), 1);
}

TEST_F(StatusBannerTest, TheBubbleHugsItsTextWithTheCloseMarkOnItsCorner)
{
    placeBanner(600);
    banner.setContent(QStringLiteral("Tip"), true, true);
    step(0.3);
    const QRectF bubble = banner.bubbleRect();
    EXPECT_LT(bubble.width(), 200);
    EXPECT_NEAR(bubble.center().x(), banner.width() / 2.0, 1);
    const QRect close = banner.closeButton()->geometry();
    ASSERT_TRUE(banner.closeButton()->isVisible());
    EXPECT_NEAR(close.right() + 1, bubble.right(), 1);
    EXPECT_NEAR(close.top(), bubble.top(), 1);
    // A text too long for one line wraps inside the strip, never wider than it.
    banner.setContent(QString(QStringLiteral("many words ")).repeated(30), true, false);
    step(0.3);
    EXPECT_LE(banner.bubbleRect().width(), banner.width());
    EXPECT_FALSE(banner.closeButton()->isVisible());
}

// The bot's state and the tips change the bubble's text often, and every frame of a change repaints it:
// each text is drawn once for each way its lines break, not again on every frame.
TEST_F(StatusBannerTest, AFadeDrawsEachTextOnceNotOnEveryFrame)
{
    const QString drag = QStringLiteral("Drag a block");
    const QString tap = QStringLiteral("Tap a block");
    struct Case {
        const char* name;
        QString from;
        QString to;
        int mostDrawsEach; // a text in a bubble narrower than its own wraps once on its way
    };
    const Case cases[] = {
        {"fade in", {}, drag, 1},
        {"cross-fade", drag, tap, 2},
        {"fade out", tap, {}, 1},
    };
    placeBanner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        banner.setContent(c.from, false, false);
        step(0.3);
        std::map<QString, int> draws;
        kit::setTextObserver([&draws](const kit::DrawnText& t) {
            ++draws[t.text];
            return true;
        });
        banner.setContent(c.to, false, false);
        // Eleven frames at 60 a second: all but the last of the change.
        for (int frame = 0; frame < 11; ++frame) {
            banner.repaint();
            step(1.0 / 60);
        }
        kit::setTextObserver({});
        for (const QString& text : {c.from, c.to})
            if (!text.isEmpty())
                EXPECT_LE(draws[text], c.mostDrawsEach) << text.toStdString();
    }
}

// A frame in the middle of a fade shows the pixels the texts drawn straight at their opacities would.
TEST_F(StatusBannerTest, AFrameMidFadeShowsTheTextsAsDrawnStraight)
{
    placeBanner();
    const auto frame = [&](qreal ratio, bool kept) {
        kit::FaceCache::setCaching(kept);
        QImage image(banner.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(40, 90, 160));
        banner.render(&image);
        kit::FaceCache::setCaching(true);
        return image;
    };
    const QString texts[] = {QStringLiteral("Drag a block"), QStringLiteral("Tap a block to break it")};
    for (const qreal ratio : {1.0, 2.0}) {
        banner.setContent({}, false, false);
        step(0.3);
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString() + " at " + std::to_string(ratio));
            banner.setContent(text, false, false);
            for (int i = 0; i < 3; ++i) {
                step(0.05);
                frame(ratio, true); // the pictures are drawn before the frame compared
                EXPECT_LE(largestDifference(frame(ratio, true), frame(ratio, false)), 1);
            }
            step(0.3);
        }
    }
}

// A level with a tutorial tip on screen, with coins and hammers to arm.
class BannerOnScreen : public PuzzleTest {
  protected:
    GameView& tipLevel(QSize size)
    {
        progress.update([](ProgressData& d) {
            d.coins = 1000;
            d.boosters = {{"hammer", 2}};
        });
        Level level = garden();
        level.tutorial = "tutLock";
        return makeView(makeSession(level, 12), size);
    }
};

using BoardSizeTest = BannerOnScreen;

TEST_F(BoardSizeTest, TheBoardKeepsItsSizeWhileTheBannerComesAndGoes)
{
    kit::setReduceMotion(false);
    GameView& view = tipLevel({520, 700});
    GameSession& s = view.session();
    ASSERT_EQ(view.bannerText(), l10n::qtr("tutLock"));
    const QRectF board = view.board()->boardGeometry().boardRect();

    const std::pair<const char*, std::function<void()>> steps[] = {
        {"pause", [&] { s.pause(); }},
        {"resume", [&] { s.setPhase(GameSession::Phase::playing()); }},
        {"close the tip", [&] { QTest::mouseClick(view.statusBanner()->closeButton(), Qt::LeftButton); }},
        {"arm the hammer", [&] { s.toggleBooster(Booster::hammer); }},
        {"disarm it", [&] { s.toggleBooster(Booster::hammer); }},
    };
    for (const auto& [name, act] : steps) {
        SCOPED_TRACE(name);
        act();
        // Every moment of the fade, not just its end.
        for (int frame = 0; frame < 4; ++frame) {
            QCoreApplication::processEvents();
            EXPECT_EQ(view.board()->boardGeometry().boardRect(), board);
            animationClock.advance(0.07);
        }
    }
    EXPECT_TRUE(view.bannerText().isEmpty());
}

// Readers speak a notification as it shows, and never a name that changes on an element without the
// keyboard: the bubble reads as a notification named by each new text the player needs (shown anew with
// each), while the keyboard stays where it was.
using BannerReaderTest = BannerOnScreen;

TEST_F(BannerReaderTest, EachNewTextReachesReadersAsANotificationWithoutTakingTheKeyboard)
{
    GameView& view = tipLevel({760, 900});
    GameSession& s = view.session();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QWidget* keyboard = view.focusWidget();
    const auto heard = [&] {
        const auto found =
            uitest::findAll(&view, QAccessible::Notification, [](const QString&) { return true; });
        return found.size() == 1 ? found.front()->text(QAccessible::Name)
                                 : QStringLiteral("<no notification>");
    };
    const auto clickOn = [&](QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        settle(0.3);
    };
    EXPECT_EQ(heard(), l10n::qtr("tutLock"));
    clickOn(view.bottomBar()->booster(Booster::hammer));
    ASSERT_EQ(s.armed(), Booster::hammer);
    EXPECT_EQ(heard(), l10n::qtr("armHammer"));
    EXPECT_EQ(view.focusWidget(), keyboard);
    clickOn(view.bottomBar()->booster(Booster::hammer)); // disarmed: the tip again
    clickOn(view.bottomBar()->watchBot());
    ASSERT_TRUE(s.botPlaying());
    EXPECT_TRUE(heard() == l10n::qtr("botThinking") || heard() == l10n::qtr("botPlaying"))
        << heard().toStdString();
    EXPECT_EQ(view.focusWidget(), keyboard);
}

// The tip's bubble over the game screen in three languages, looks and sizes: the screen shows the
// tip, whole and clear of the other texts (the pictures are kept for review).
class BubbleScreens : public PuzzleTest {};

TEST_F(BubbleScreens, InThreeLanguagesLooksAndSizes)
{
    Level level = garden();
    level.tutorial = "tutLock";
    for (const char* language : {"en", "de", "ja"}) {
        setCurrentLanguage(language);
        for (Look look : {Look::children, Look::young, Look::seniors}) {
            uitest::LookScope scope(look);
            for (QSize size : {QSize(520, 700), QSize(760, 900)}) {
                GameSession& s = makeSession(level, 12);
                GameView& view = makeView(s, size);
                EXPECT_EQ(view.bannerText(), l10n::qtr("tutLock"));
                saveWhole(&view, QStringLiteral("game_bubble_%1_%2_%3x%4")
                                     .arg(QLatin1String(language), uitest::lookName(look))
                                     .arg(size.width())
                                     .arg(size.height()));
                views.clear();
            }
        }
    }
}

} // namespace
