// Builds the screens of the readability checks and records the texts they draw.
#include "readable_screens.h"

#include "app/screen_factory.h"
#include "engine/adventure_level.h"
#include "engine/endless_game.h"
#include "session/game_session.h"
#include "ui/help/help_entry.h"
#include "ui/home/home_view.h"
#include "ui/puzzle/game_view.h"
#include "ui/settings/settings_view.h"

namespace readable {
namespace {

using apptest::AppFixture;

void buildHome(BuiltScreen& b)
{
    b.fixture->markLookChosen();
    b.fixture->winLevels(1, 13, 2);
    b.fixture->progress.update([](ProgressData& d) {
        d.streak = 3;
        d.lastDailyDay = apptest::TODAY - 1;
    });
    b.widget.reset(ScreenFactory::standard().home(*b.fixture->context, {}));
}

// A first run: home with the look and skill picker over it.
void buildPicker(BuiltScreen& b)
{
    b.fixture->store.setBool(QStringLiteral("lookChosen"), false); // choosing the look for the test set it
    b.widget.reset(ScreenFactory::standard().home(*b.fixture->context, {}));
}

void buildSettings(BuiltScreen& b)
{
    AppFixture& f = *b.fixture;
    b.widget = std::make_unique<SettingsView>(*f.settings, f.bot, f.progress, [] {});
}

// The game screen in play: the level's title pill with its chapter line, the moves over the par line and
// the boosters with their captions.
void buildGamePlaying(BuiltScreen& b)
{
    AppFixture& f = *b.fixture;
    b.session =
        std::make_unique<GameSession>(apptest::corridorLevel(125), 125, false, f.context->sessionServices());
    auto* view = static_cast<puzzle::GameView*>(ScreenFactory::standard().game(
        *f.context, *b.session, [] {}, [] {}, nullptr));
    b.widget.reset(view);
}

// The game screen with the bot's banner up and the pause card laid over it.
void buildGame(BuiltScreen& b)
{
    b.fixture->bot.setOn(true);
    buildGamePlaying(b);
}

void pauseGame(BuiltScreen& b)
{
    static_cast<puzzle::GameView*>(b.widget.get())->togglePause();
    apptest::settle();
}

// The level won in one move: the won card with its stars, coins and the moves against par.
void winGame(BuiltScreen& b)
{
    b.session->beginDrag(0, false);
    b.session->dragMoved(3, 0);
    if (b.session->phase().isPlaying())
        b.session->drop(3, 0, true);
    apptest::settle();
}

// The Blocks side of home, on its Endless or Adventure section, for a player with saved runs and bests.
void buildBlocksHome(BuiltScreen& b, const char* blocksMode)
{
    AppFixture& f = *b.fixture;
    f.markLookChosen();
    f.store.setString(QString::fromLatin1(AppSettings::Keys::homeMode), QString::fromLatin1(blocksMode));
    f.store.setString(QString::fromLatin1(AppSettings::Keys::homeBlocksMode),
                      QString::fromLatin1(blocksMode));
    f.progress.recordEndless(2350, 5, std::nullopt);
    f.progress.recordAdventure(1, 3);
    f.progress.recordAdventure(2, 2);
    b.widget.reset(ScreenFactory::standard().home(*f.context, {}));
}

// The program's own Endless screen over a session kept beside it, as the root view keeps one.
void buildEndlessScreen(BuiltScreen& b, EndlessSession::Flavour flavour)
{
    AppContext& context = *b.fixture->context;
    std::function<void()> next;
    if (flavour.level)
        next = [] {};
    b.endless = std::make_unique<EndlessSession>(
        flavour, context.endlessServices(), [] {}, next);
    b.widget.reset(ScreenFactory::standard().endless(context, *b.endless, next, nullptr));
}

// A classic Endless run under way: a few pieces placed, so the board, tray and strips all show.
void buildEndless(BuiltScreen& b)
{
    AppFixture& f = *b.fixture;
    f.progress.markTutorialSeen("help.endless");
    f.progress.recordEndless(2350, 5, std::nullopt);
    buildEndlessScreen(b, {});
}

// A classic run on a streak of clears: the combo line shows under the best.
void buildEndlessCombo(BuiltScreen& b)
{
    AppFixture& f = *b.fixture;
    f.progress.markTutorialSeen("help.endless");
    f.progress.recordEndless(2350, 5, std::nullopt);
    EndlessGame game = EndlessGame::newGame(AppFixture::RUN_SEED);
    game.score = 1240;
    game.combo = 3;
    game.dry = 0;
    f.progress.saveEndlessGame(game);
    buildEndlessScreen(b, {});
}

// An Adventure level with its last few moves left: the goal strip warns.
void buildAdventureFewMoves(BuiltScreen& b)
{
    AppFixture& f = *b.fixture;
    f.progress.markTutorialSeen("help.adventure");
    constexpr int LEVEL = 3;
    EndlessGame game = EndlessGame::newAdventure(AdventureLevel::generate(LEVEL));
    game.moves = game.adv->limit - 2;
    f.progress.saveAdventureGame(game);
    buildEndlessScreen(b, {false, LEVEL});
}

void buildAdventureMap(BuiltScreen& b)
{
    AppFixture& f = *b.fixture;
    for (int level = 1; level <= 12; ++level)
        f.progress.recordAdventure(level, 1 + level % 3);
    b.widget.reset(ScreenFactory::standard().adventureMap(
        *f.context, [](int) {}, [] {}, nullptr));
}

void buildHelp(BuiltScreen& b)
{
    b.widget.reset(help::makeHelpView(
        nullptr, [] {}, false));
}

} // namespace

const std::vector<Screen>& screens()
{
    static const std::vector<Screen> all = {
        {"home", buildHome},
        {"settings", buildSettings},
        {"game", buildGame, pauseGame},
        {"game_playing", buildGamePlaying, {}, true},
        {"game_won", buildGamePlaying, winGame, true},
        {"help", buildHelp},
        {"picker", buildPicker},
        {"blocks_endless", [](BuiltScreen& b) { buildBlocksHome(b, "endless"); }},
        {"blocks_adventure", [](BuiltScreen& b) { buildBlocksHome(b, "adventure"); }},
        {"endless", buildEndless},
        {"endless_combo", buildEndlessCombo, {}, true},
        {"adventure_few_moves", buildAdventureFewMoves, {}, true},
        {"adventure_map", buildAdventureMap},
    };
    return all;
}

BuiltScreen show(const Screen& screen, const QString& language, Look look, QSize size)
{
    BuiltScreen b;
    b.fixture = std::make_unique<apptest::AppFixture>(apptest::smallBank(130), language);
    b.fixture->settings->chooseLook(look);
    screen.build(b);
    b.widget->resize(size);
    b.widget->show();
    apptest::settle();
    // Screens that rebuild for their width do it on a queued call: let it run.
    if (auto* home = qobject_cast<HomeView*>(b.widget.get()))
        home->flush();
    if (auto* settings = qobject_cast<SettingsView*>(b.widget.get()))
        settings->flush();
    apptest::settle();
    if (screen.shown)
        screen.shown(b);
    return b;
}

std::vector<HomeCase> homeCases(std::initializer_list<Look> lookList)
{
    std::vector<HomeCase> all;
    for (const char* language : {"en", "de"})
        for (Look look : lookList)
            for (QSize size : {QSize(520, 700), QSize(760, 900), QSize(1400, 900)})
                all.push_back({language, look, size});
    return all;
}

std::string nameOf(const HomeCase& param)
{
    return std::string(param.language) + "_" + std::string(looks::rawValue(param.look)) + "_" +
           std::to_string(param.size.width());
}

} // namespace readable
