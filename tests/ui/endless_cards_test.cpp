// The Endless screen's cards, pressed as a player presses them: every button
// found by its place on the card and clicked through the window, the revive
// offer dimmed and inert below 100 coins and dead while its card fades out, share
// copying the score's text, and which buttons each kind of end shows. Cards
// stand on the screen's own card layer.
#include "endless_view_fixture.h"
#include "session/language.h"
#include "session/localization.h"
#include "session/look.h"
#include "support.h"
#include "ui/blocks/endless_cards.h"
#include "ui/blocks/endless_help_card.h"
#include "ui/blocks/endless_overlay.h"
#include "ui/blocks/endless_panel.h"
#include "ui/blocks/endless_revive_button.h"
#include "ui/controls/card_button.h"
#include "ui/kit/clock.h"
#include "ui/kit/text_label.h"
#include "ui/theme/palette.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

using namespace blocks;
using Layer = EndlessOverlay::Layer;

namespace {

class EndlessCardsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        setCurrentLanguage("en");
        host.resize(760, 900);
    }

    // Presents a card on a fresh card layer over the host.
    EndlessPanel* show(EndlessPanel* card, Layer layer = Layer::end)
    {
        overlay = new EndlessOverlay(&host);
        overlay->setGeometry(host.rect());
        host.show();
        overlay->show();
        overlay->present(layer, card);
        m_layer = layer;
        QCoreApplication::processEvents();
        return card;
    }
    QWidget* panel() const { return overlay->panel(m_layer); }

    // Clicks the middle of a widget on the card where the player sees it, so the
    // press goes to whatever is on top there.
    void press(QWidget* target)
    {
        ASSERT_TRUE(target);
        click(overlay->mapFromCard(target, QPointF(target->rect().center())));
    }
    void click(QPointF at) { endless_test::clickOnCard(*overlay, at); }
    QAbstractButton* find(const char* name) const
    {
        return panel()->findChild<QAbstractButton*>(QLatin1String(name));
    }
    // Names of the card's buttons in reading order, a primary one marked with *.
    std::vector<std::string> buttons() const
    {
        auto list = panel()->findChildren<QAbstractButton*>();
        std::sort(list.begin(), list.end(), [this](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(panel(), QPoint()), pb = b->mapTo(panel(), QPoint());
            return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        std::vector<std::string> names;
        for (QAbstractButton* b : list) {
            auto* card = qobject_cast<controls::CardButton*>(b);
            names.push_back(b->objectName().toStdString() + (card && card->primary() ? "*" : ""));
        }
        return names;
    }

    std::map<std::string, int> calls;
    EndCardActions counting(bool withNext = true)
    {
        EndCardActions a{
            [this] { ++calls["replay"]; }, [this] { ++calls["revive"]; }, [this] { ++calls["close"]; }, {}};
        if (withNext)
            a.next = [this] { ++calls["next"]; };
        return a;
    }

    kit::ManualClock clock{1000};
    uitest::ClockScope clockScope{clock};
    QWidget host;
    EndlessOverlay* overlay = nullptr;
    Layer m_layer = Layer::end;
    uitest::ReduceMotionScope still{true}; // cards stand at once
};

TEST_F(EndlessCardsTest, GameOverButtonsCallTheirActions)
{
    show(EndlessCards::gameOver({1234, 5000, true, true}, counting()));
    for (const char* name : {"revive", "replay", "home"})
        press(find(name));
    EXPECT_EQ(calls, (std::map<std::string, int>{{"revive", 1}, {"replay", 1}, {"close", 1}}));
}

TEST_F(EndlessCardsTest, AdventureButtonsCallTheirActions)
{
    show(EndlessCards::adventureResult({4, true, std::pair{3, 70LL}, 9, 20, false, false}, counting()));
    for (const char* name : {"next", "replay", "close"})
        press(find(name));
    EXPECT_EQ(calls, (std::map<std::string, int>{{"next", 1}, {"replay", 1}, {"close", 1}}));
}

TEST_F(EndlessCardsTest, ReviveBelowItsPriceStaysReachableButDoesNothing)
{
    show(EndlessCards::gameOver({800, 5000, true, false}, counting()));
    auto* revive = qobject_cast<controls::CardButton*>(find("revive"));
    ASSERT_TRUE(revive);
    EXPECT_TRUE(revive->isEnabled()); // still reached and announced
    EXPECT_DOUBLE_EQ(revive->contentOpacity(), EndlessReviveButton::UNAFFORDABLE_OPACITY);
    press(revive);
    EXPECT_EQ(calls["revive"], 0);
}

TEST_F(EndlessCardsTest, ALeavingCardTakesNoPress)
{
    show(EndlessCards::gameOver({800, 5000, true, true}, counting()));
    QAbstractButton* revive = find("revive");
    QAbstractButton* replay = find("replay");
    press(revive);
    kit::setReduceMotion(false);  // the card fades out, on a clock that stands still
    overlay->dismiss(Layer::end); // the screen hides the card once the revive took
    ASSERT_TRUE(overlay->leaving(Layer::end));
    press(revive);
    press(replay);
    EXPECT_EQ(calls, (std::map<std::string, int>{{"revive", 1}}));
    // A button reached directly, as by the keyboard, is just as dead.
    revive->click();
    EXPECT_EQ(calls["revive"], 1);
}

TEST_F(EndlessCardsTest, ShareCopiesTheScoreAndSaysSo)
{
    QGuiApplication::clipboard()->clear();
    show(EndlessCards::gameOver({4321, 100, false, false}, counting()));
    QAbstractButton* share = find("share");
    const QString before = share->accessibleName();
    press(share);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), l10n::qtr("shareScore", {4321}));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("4321")));
    EXPECT_EQ(share->accessibleName(), l10n::qtr("shareCopied"));
    EXPECT_NE(share->accessibleName(), before);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EndlessCardsTest, GameOverOffersReviveFirstUntilUsed)
{
    show(EndlessCards::gameOver({300, 1000, true, true}, counting()));
    EXPECT_EQ(buttons(), (std::vector<std::string>{"revive*", "share", "replay", "home"}));
    delete overlay;
    show(EndlessCards::gameOver({300, 1000, false, false}, counting()));
    EXPECT_EQ(buttons(), (std::vector<std::string>{"share", "replay*", "home"}));
}

TEST_F(EndlessCardsTest, AdventureCardsShowTheRightButtons)
{
    struct Case {
        const char* what;
        AdventureResultCard card;
        bool withNext;
        std::vector<std::string> expected;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"won, next level",
         {4, true, std::pair{2, 0LL}, 12, 20, false, false},
         true,
         {"next*", "replay", "close"},
         "levelClear"},
        {"won, no next callback",
         {4, true, std::nullopt, 12, 20, false, false},
         false,
         {"replay", "close"},
         "levelClear"},
        {"won the last level",
         {30, true, std::pair{3, 70LL}, 5, 20, false, false},
         true,
         {"replay", "close"},
         "levelClear"},
        {"stuck with moves left",
         {7, false, std::nullopt, 8, 20, true, true},
         true,
         {"revive*", "replay", "close"},
         "noRoom"},
        {"stuck after a revive",
         {7, false, std::nullopt, 8, 20, false, false},
         true,
         {"replay*", "close"},
         "noRoom"},
        {"out of moves",
         {7, false, std::nullopt, 20, 20, false, false},
         true,
         {"replay*", "close"},
         "outOfMoves"},
    };
    for (const Case& c : cases) {
        show(EndlessCards::adventureResult(c.card, counting(c.withNext)));
        EXPECT_EQ(buttons(), c.expected) << c.what;
        auto* title = panel()->findChild<kit::TextLabel*>(QStringLiteral("title"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), l10n::qtr(c.title)) << c.what;
        delete overlay;
    }
}

TEST(EndlessCardRules, BestCoinsAndStars)
{
    struct BestCase {
        std::int64_t score, best;
        bool expected;
    };
    for (const BestCase& c : {BestCase{0, 0, false}, BestCase{1, 0, true}, BestCase{500, 500, false},
                              BestCase{501, 500, true}, BestCase{499, 500, false}})
        EXPECT_EQ(EndlessCards::newBest(c.score, c.best), c.expected) << c.score << " vs " << c.best;
    for (auto [score, coins] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {0, 0}, {99, 0}, {100, 1}, {7999, 79}, {8000, 80}, {123456, 80}})
        EXPECT_EQ(EndlessCards::runCoins(score), coins) << score;
    AdventureResultCard card;
    EXPECT_EQ(EndlessCards::litStars(card), 1);
    card.result = std::pair{3, 70LL};
    EXPECT_EQ(EndlessCards::litStars(card), 3);
}

TEST_F(EndlessCardsTest, HelpCardsNumberTheirStepsAndCloseOnlyWithGotIt)
{
    for (bool adventure : {false, true}) {
        int closed = 0;
        show(EndlessHelpCard::build(adventure, [&closed] { ++closed; }), Layer::help);
        const int steps = EndlessHelpCard::steps(adventure);
        EXPECT_EQ(steps, adventure ? 3 : 5);
        for (int i = 1; i <= steps + 1; ++i) {
            auto* badge = panel()->findChild<QWidget*>(QStringLiteral("badge%1").arg(i));
            auto* text = panel()->findChild<QWidget*>(QStringLiteral("step%1").arg(i));
            EXPECT_EQ(badge != nullptr, i <= steps) << i;
            if (!badge || !text)
                continue;
            // Each badge sits beside its own step's first line.
            EXPECT_NEAR(badge->mapTo(panel(), QPoint()).y(), text->mapTo(panel(), QPoint()).y(), 4);
        }
        press(panel());       // a click on the card itself does nothing
        click(QPointF(5, 5)); // nor on the backdrop
        EXPECT_EQ(closed, 0);
        press(find("gotIt"));
        EXPECT_EQ(closed, 1);
        delete overlay;
    }
}

} // namespace

namespace {

TEST(EndlessCardNotes, KeepTheLooksLeastContrastOnThePanel)
{
    // A faded white is kept only where it still reaches the look's least contrast on the panel; on the dark
    // panels, which have contrast to spare, the notes stay faded.
    for (Look look : looks::ALL) {
        uitest::LookScope scope(look);
        const QColor panel = theme::panelGradientColors()[1];
        for (qreal opacity : {0.7, 0.8}) {
            const QColor note = EndlessPanel::noteColor(opacity);
            const QColor seen = theme::color::mix(Qt::white, panel, note.alphaF());
            const std::string name = uitest::lookName(look).toStdString();
            if (note.alphaF() < 1.0) {
                EXPECT_GE(theme::contrastRatio(seen, panel), looks::minContrast(look)) << name;
            }
            if (look != Look::children) {
                EXPECT_LT(note.alphaF(), 1.0) << name;
            }
        }
    }
}

} // namespace
