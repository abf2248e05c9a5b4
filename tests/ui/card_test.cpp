// Text labels in layouts, and the game's won card in every look (saved for
// review).
#include "session/virtual_scheduler.h"
#include "support.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/overlay.h"
#include "ui/kit/spinner.h"
#include "ui/kit/text_label.h"
#include "ui/puzzle/count_up.h"
#include "ui/puzzle/game_cards.h"
#include "ui/puzzle/star_row.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/card_panel.h"
#include "ui/theme/palette.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace theme;
using uitest::LookScope;

namespace {

kit::TextStyle titleStyle(qreal size)
{
    kit::TextStyle s;
    s.font = kit::roundedFont(size, kit::Weight::heavy);
    s.shadows = {{kit::withAlpha(Qt::black, 0.35), 1, {0, 2}}};
    return s;
}

TEST(TextLabel, ASingleLineShrinksToItsWidthAndWrappedTextGrowsTaller)
{
    kit::TextStyle style = titleStyle(28);
    style.shadows.clear();
    style.minScale = 0.6;
    kit::TextLabel line(QStringLiteral("A rather long title"), style);
    const int natural = line.sizeHint().width();
    EXPECT_NEAR(line.minimumSizeHint().width(), natural * 0.6, 2);

    kit::TextStyle body;
    body.font = kit::roundedFont(16, kit::Weight::medium);
    kit::TextLabel wrapped(
        QStringLiteral("Slide the blocks to the doors of their colour to clear the board."), body);
    // Zero lifts the line limit, so the text wraps to as many lines as the width needs and 120
    // gives more of them than 400.
    wrapped.setMaxLines(0);
    EXPECT_TRUE(wrapped.hasHeightForWidth());
    EXPECT_GT(wrapped.heightForWidth(120), wrapped.heightForWidth(400));
    wrapped.setMaxLines(2);
    // At 60 wide the sentence needs more than two lines, so it is the limit that holds the height
    // to two line spacings, rounded up, with a pixel to spare.
    EXPECT_LE(wrapped.heightForWidth(60), int(std::ceil(QFontMetricsF(body.font).lineSpacing() * 2)) + 1);
}

// The game's own won card over the backdrop: it presents fully, nothing on it is squeezed below its
// height, and its stars and coins finish counting on the clock it is given.
TEST(CardComposition, TheWonCardInEveryLook)
{
    uitest::LanguageScope language("en");
    // Outlives the loop, so animation time runs on from look to look (1000, 1003, 1006), while
    // each look gets a scheduler of its own.
    kit::ManualClock animation(1000);
    uitest::ClockScope animationScope(animation);
    for (Look look : looks::ALL) {
        LookScope scope(look);
        uitest::ReduceMotionScope still(true);
        // Declared before the screen so that it outlives the card, which is handed its address.
        VirtualScheduler clock;
        QWidget screen;
        screen.resize(560, 720);
        auto* backdrop = new ArtBackdrop(&screen);
        backdrop->setGeometry(screen.rect());
        kit::Overlay overlay(&screen);
        GameSession::Result result;
        result.stars = 2;
        result.coins = 120;
        result.swift = true;
        const auto nothing = [] {};
        CardPanel* card =
            puzzle::GameCards::won(result, 12, 10, {nothing, nothing, nothing, nothing, &clock});
        // The panel's width counts the outer margin and the padding on both sides, which leaves
        // the content its full maximum.
        overlay.setPanel(card, CardPanel::MAX_CONTENT_WIDTH + 2 * (CardPanel::OUTER + CardPanel::PADDING), 0);
        screen.show();
        overlay.present();
        // Milliseconds here, seconds on the animation clock below. The scheduler goes first
        // because it brings the stars in; their springs can settle only after that.
        clock.advance(3000);
        animation.advance(3); // the stars' springs settle
        QCoreApplication::processEvents();
        uitest::saveScreen(screen.grab().toImage(), QStringLiteral("card_") + uitest::lookName(look));
        EXPECT_EQ(overlay.presence(), 1.0);
        for (const kit::TextLabel* label : card->findChildren<kit::TextLabel*>()) {
            if (label->hasHeightForWidth()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->width();
            }
        }
        for (const QAbstractButton* b : card->findChildren<QAbstractButton*>())
            EXPECT_GE(b->height(), b->minimumSizeHint().height());
        EXPECT_EQ(card->findChildren<QAbstractButton*>().size(), 3); // next, replay, home
        const auto* stars = card->findChild<puzzle::StarRow*>();
        const auto* coins = card->findChild<puzzle::CountUp*>();
        ASSERT_TRUE(stars && coins);
        // Three for a result of two stars: the row's count is not the number of stars won.
        EXPECT_EQ(stars->shown(), 3);
        EXPECT_EQ(coins->shown(), 120);
    }
}

TEST(Spinner, TheLeadingSpokeMovesWithTime)
{
    QImage a = uitest::canvas(40, 40, Qt::black), b = a;
    {
        QPainter p(&a);
        kit::paintSpinner(p, {20, 20}, 30, 0.0);
    }
    {
        QPainter p(&b);
        kit::paintSpinner(p, {20, 20}, 30, 0.5);
    }
    // The spoke straight up leads at t = 0 and trails half a turn later.
    EXPECT_GT(a.pixelColor(20, 8).red(), b.pixelColor(20, 8).red() + 60);
}

TEST(Spinner, ATimeBeforeTheClocksOriginTurnsLikeAnyOther)
{
    // A clock read just before an animation's start gives a negative time.
    const auto paintAt = [](double t) {
        QImage image = uitest::canvas(40, 40, Qt::black);
        QPainter p(&image);
        kit::paintSpinner(p, {20, 20}, 30, t, QColor(255, 255, 255, 128));
        return image;
    };
    // A turn takes one second: -0.25 + 1 is 0.75 and -1.5 + 2 is 0.5. A remainder that kept the
    // minus sign would fail here. These fractions are exact in binary, so the images can be
    // compared pixel for pixel.
    EXPECT_EQ(paintAt(-0.25), paintAt(0.75));
    EXPECT_EQ(paintAt(-1.5), paintAt(0.5));
}

} // namespace
