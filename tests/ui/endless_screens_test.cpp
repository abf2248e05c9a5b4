// The block-placing screen whole in every look at the window's default size and at the smallest, the
// flavours, a booster armed, the bot, every card, German and Japanese: nothing outside the window, no
// text cut or running into another, and the card each state brings up; the pictures are kept for review.
#include "endless_view_fixture.h"

#include "ui/blocks/endless_board_view.h"
#include "ui/blocks/endless_revive_button.h"

namespace {

using namespace endless_test;
using Layer = blocks::EndlessOverlay::Layer;

class EndlessScreens : public EndlessViewTest {};

EndlessGame busyBoard()
{
    return classic(
        fixture::board(
            {"........", "..1.....", ".22.....", "3333333.", "44..5...", "4...5...", ".6666...", "......00"}),
        {pieceOf({{0, 0}}, 2), pieceOf({{0, 0}, {1, 0}, {0, 1}}, 5), pieceOf({{0, 0}, {1, 0}, {2, 0}}, 1)});
}

TEST_F(EndlessScreens, EveryLookAtBothSizes)
{
    for (Look look : looks::ALL) {
        for (QSize size : {QSize(760, 900), QSize(520, 700)}) {
            settings.chooseLook(look);
            open({}, busyBoard(), size);
            session->closeHelp();
            settle();
            EXPECT_EQ(card(Layer::help), nullptr);
            saveWhole(QStringLiteral("classic_%1_%2x%3")
                          .arg(uitest::lookName(look))
                          .arg(size.width())
                          .arg(size.height()));
        }
    }
}

TEST_F(EndlessScreens, LargeWindowWithItsCard)
{
    progress.markTutorialSeen("help.endless");
    open({}, busyBoard(), {2560, 1400});
    EXPECT_EQ(card(Layer::end), nullptr);
    saveWhole(QStringLiteral("classic_young_2560x1400"));
    EndlessGame over = busyBoard();
    over.over = true;
    over.score = 760;
    open({}, over, {2560, 1400});
    EXPECT_NE(card(Layer::end), nullptr);
    saveWhole(QStringLiteral("card_game_over_2560x1400"));
}

} // namespace

namespace {

using namespace endless_test;
using Layer = blocks::EndlessOverlay::Layer;

class EndlessViewCardScreens : public EndlessViewTest {
  protected:
    void SetUp() override { progress.markTutorialSeen("help.endless"); }

    // Whether the end card stands with a revive button on it.
    bool hasRevive() const
    {
        QWidget* end = card(Layer::end);
        return end && end->findChild<blocks::EndlessReviveButton*>() != nullptr;
    }
};

// An Adventure level as it stands after some play: gems left on filled cells, a few moves made.
EndlessGame adventure(int level, std::int64_t moves)
{
    EndlessGame game = EndlessGame::newAdventure(AdventureLevel::generate(level));
    game.moves = moves;
    return game;
}

TEST_F(EndlessViewCardScreens, GameOverWithAndWithoutRevive)
{
    progress.update([](ProgressData& d) {
        d.coins = 240;
        d.endlessBest = 900;
    });
    EndlessGame game = classic(fixture::board({"11111.11", "2.222222", "33.33333", "444.4444", "5555.555",
                                               "66666.66", "000000.0", "1111111."}),
                               {pieceOf({{0, 0}, {1, 0}, {2, 0}}, 2), std::nullopt, std::nullopt});
    game.over = true;
    game.score = 1240;
    // The end card offers the revive only to a run that has not had it.
    open({}, game);
    EXPECT_TRUE(hasRevive());
    saveWhole(QStringLiteral("card_game_over_revive"));
    game.revived = true;
    game.score = 480;
    open({}, game);
    EXPECT_FALSE(hasRevive());
    saveWhole(QStringLiteral("card_game_over_revived"));
    game.revived = false;
    game.daily = DAY;
    open({true, {}}, game);
    EXPECT_NE(card(Layer::end), nullptr);
    saveWhole(QStringLiteral("card_daily_over"));
    // The tallest card in the largest look on the smallest window.
    settings.chooseLook(Look::seniors);
    progress.markTutorialSeen("help.endless");
    game.daily.reset();
    open({}, game, {520, 700});
    EXPECT_TRUE(hasRevive());
    saveWhole(QStringLiteral("card_game_over_revive_seniors_520x700"));
}

TEST_F(EndlessViewCardScreens, AdventureWonAndLost)
{
    progress.markTutorialSeen("help.adventure");
    EndlessGame lost = adventure(4, 0);
    lost.moves = lost.adv->limit;
    lost.over = true;
    open({false, 4}, lost);
    EXPECT_NE(card(Layer::end), nullptr);
    saveWhole(QStringLiteral("card_adventure_lost"));
    // Win a gems level by smashing the cell that holds its last gem.
    EndlessGame game = adventure(1, 6);
    ASSERT_EQ(game.adv->kind, AdventureGoal::gems);
    const int gem = game.adv->gems.front();
    game.adv->gems = {gem};
    game.grid[std::size_t(gem)] = 3;
    open({false, 1}, game);
    EXPECT_EQ(card(Layer::end), nullptr);
    saveWhole(QStringLiteral("adventure_goal_strip"));
    session->toggleBooster(Booster::hammer);
    session->useBooster(gem % 8, gem / 8);
    wait(1000);
    ASSERT_TRUE(session->won().has_value());
    EXPECT_NE(card(Layer::end), nullptr);
    saveWhole(QStringLiteral("card_adventure_won"));
}

TEST_F(EndlessViewCardScreens, HelpCardsInEveryLookAndLanguage)
{
    progress.update([](ProgressData& d) { d.tutorialSeen.clear(); });
    for (const char* language : {"en", "de", "ja"}) {
        setCurrentLanguage(language);
        for (Look look : looks::ALL) {
            setCurrentLook(look);
            for (const bool adventureLevel : {false, true}) {
                progress.update([](ProgressData& d) { d.tutorialSeen.clear(); });
                const QSize size = look == Look::young ? QSize(760, 900) : QSize(520, 700);
                open(adventureLevel ? EndlessSession::Flavour{false, 12} : EndlessSession::Flavour{},
                     std::nullopt, size);
                EXPECT_NE(card(Layer::help), nullptr);
                saveWhole(QStringLiteral("help_%1_%2_%3")
                              .arg(QLatin1String(adventureLevel ? "adventure" : "endless"),
                                   uitest::lookName(look), QString::fromLatin1(language)));
            }
        }
    }
}

TEST_F(EndlessViewCardScreens, LongAndWideLanguagesOnThePlayArea)
{
    for (const char* language : {"de", "ja"}) {
        setCurrentLanguage(language);
        for (QSize size : {QSize(520, 700), QSize(1400, 800)}) {
            bot.setOn(false); // the last screen's bot switch would start this screen's bot
            open({true, {}}, std::nullopt, size);
            session->toggleBooster(Booster::rocket);
            settle();
            saveWhole(QStringLiteral("daily_armed_%1_%2x%3")
                          .arg(QString::fromLatin1(language))
                          .arg(size.width())
                          .arg(size.height()));
            session->toggleBot();
            wait(2000);
            saveWhole(QStringLiteral("bot_%1_%2x%3")
                          .arg(QString::fromLatin1(language))
                          .arg(size.width())
                          .arg(size.height()));
        }
        EndlessGame over = adventure(17, 3);
        over.over = true;
        bot.setOn(false);
        open({false, 17}, over);
        EXPECT_NE(card(Layer::end), nullptr);
        saveWhole(QStringLiteral("card_adventure_stuck_%1").arg(QString::fromLatin1(language)));
    }
}

} // namespace
