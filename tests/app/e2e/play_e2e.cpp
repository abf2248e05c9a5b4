// The real program under Xvfb, played through real input with xdotool: a
// first start picks a look, level 1 opens from the grid, its block is dragged
// out through its door, the next level follows; after quitting and starting
// again the win is still there. On the Blocks side a classic Endless run takes
// a piece, survives a restart and resumes, the Adventure map starts level 1,
// and the switch back to Gates finds the puzzle side as it was. Where to click
// comes from the same screens laid out offscreen in this process with the same
// state and window size.
#include "app/app_context.h"
#include "app/corvandelle_app.h"
#include "app/home_view.h"
#include "app/localized_root.h"
#include "app/main_window.h"
#include "app/root_view.h"
#include "app/skill_picker.h"
#include "engine/endless_game.h"
#include "engine/level_json.h"
#include "session/game_session.h"
#include "session/localization.h"
#include "session/progress.h"
#include "session/progress_data.h"
#include "session/scheduler.h"
#include "session/sqlite_key_value_store.h"
#include "tests/app/app_fixture.h"
#include "ui/controls/round_button.h"
#include "ui/modes/adventure_map.h"
#include "ui/modes/endless_board_view.h"
#include "ui/modes/endless_header.h"
#include "ui/modes/endless_overlay.h"
#include "ui/modes/endless_tray_slot.h"
#include "ui/modes/endless_view.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/game_view.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int WIDTH = 760;
constexpr int HEIGHT = 1500; // tall enough that the first chapter's grid shows without scrolling

bool haveTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// An X server of our own on the first free display number.
class VirtualDisplay {
  public:
    VirtualDisplay()
    {
        for (int n = 140; n < 240; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            m_name = QStringLiteral(":%1").arg(n);
            m_server.start(QStringLiteral("Xvfb"), {m_name, QStringLiteral("-screen"), QStringLiteral("0"),
                                                    QStringLiteral("1280x1600x24"),
                                                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            for (int i = 0; i < 50 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); ++i)
                QTest::qWait(100);
            return;
        }
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(3000);
    }
    QString name() const { return m_name; }

  private:
    QString m_name;
    QProcess m_server;
};

QString xdotool(const QString& display, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(15000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The real program with its own data folder (levels next to the binary) and config folder.
class Game {
  public:
    Game(const QString& folder, const QString& config, const QString& display) : m_display(display)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("XDG_DATA_HOME"), config + QStringLiteral("/data"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        env.insert(QStringLiteral("CORVANDELLE_SILENT"), QStringLiteral("e2e")); // no sound
        m_process.setProcessEnvironment(env);
        m_process.start(folder + QStringLiteral("/corvandelle"), {});
        m_window =
            xdotool(display, {u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s, u"Tumbleward"_s})
                .section(u'\n', 0, 0);
        xdotool(display, {u"windowsize"_s, m_window, QString::number(WIDTH), QString::number(HEIGHT)});
        QTest::qWait(1200);
    }
    ~Game()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    bool found() const { return !m_window.isEmpty(); }
    void click(QPoint p)
    {
        xdotool(m_display,
                {u"mousemove"_s, u"--window"_s, m_window, QString::number(p.x()), QString::number(p.y())});
        QTest::qWait(150);
        xdotool(m_display, {u"click"_s, u"1"_s});
        QTest::qWait(700);
    }
    void drag(QPoint from, QPoint to)
    {
        xdotool(m_display, {u"mousemove"_s, u"--window"_s, m_window, QString::number(from.x()),
                            QString::number(from.y())});
        QTest::qWait(150);
        xdotool(m_display, {u"mousedown"_s, u"1"_s});
        for (int i = 1; i <= 12; ++i) {
            const QPoint p = from + (to - from) * i / 12;
            xdotool(m_display, {u"mousemove"_s, u"--window"_s, m_window, QString::number(p.x()),
                                QString::number(p.y())});
            QTest::qWait(40);
        }
        xdotool(m_display, {u"mouseup"_s, u"1"_s});
        QTest::qWait(2500);
    }
    bool quit()
    {
        xdotool(m_display, {u"windowactivate"_s, u"--sync"_s, m_window});
        // Typed through the server, not aimed at the window: the program quits on the key's
        // press, and a key sequence aimed at a window that is gone stops before the releases,
        // which leaves Ctrl+Q held down for the next program on this display.
        xdotool(m_display, {u"key"_s, u"ctrl+q"_s});
        return m_process.waitForFinished(10000);
    }

  private:
    QString m_display;
    QProcess m_process;
    QString m_window;
};

QByteArray fixtureLevels()
{
    LevelPack pack;
    pack.version = 1;
    for (int id = 1; id <= 2; ++id) {
        Level level =
            fixtures::levelFromPicture({".....", "A....", "....."}, {fixtures::door(Side::right, 1, 1, {0})});
        level.id = id;
        level.chapter = 1;
        level.par = 1;
        level.solution = {{0, 4, 1}};
        pack.levels.push_back(level);
    }
    Level daily = pack.levels.front();
    daily.id = 9000;
    pack.dailies.push_back(daily);
    return QByteArray::fromStdString(encodeLevelPack(pack));
}

QPoint centreIn(QWidget* widget, QWidget* window)
{
    return widget->mapTo(window, widget->rect().center());
}

QAbstractButton* buttonNamed(QWidget* root, const QString& accessible)
{
    for (auto* b : root->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->accessibleName() == accessible)
            return b;
    }
    return nullptr;
}

// The offscreen replica: the same program state, laid out at the same size.
struct Replica {
    explicit Replica(const LevelPack& pack) : fixture(LevelBank(pack.levels, pack.dailies))
    {
        // Real timers, as in the program: the game screen shows its cards after delays.
        AppContext& f = *fixture.context;
        context =
            std::make_unique<AppContext>(AppContext{f.store, f.settings, f.bot, f.progress, f.bank, f.sound,
                                                    Scheduler::main(), f.pool, f.today, f.runSeed});
        app = std::make_unique<CorvandelleApp>(*context, ScreenFactory::standard());
        window()->resize(WIDTH, HEIGHT);
        window()->show();
        settle();
    }
    MainWindow* window() const { return app->mainWindow(); }
    RootView* root() const { return qobject_cast<RootView*>(window()->root()->content()); }
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            apptest::settle();
            window()->root()->flush();
            if (RootView* r = root())
                r->flush();
            if (RootView* r = root(); r && r->home())
                r->home()->flush();
        }
        QTest::qWait(100);
    }
    QPoint at(QWidget* w) { return centreIn(w, window()); }

    apptest::AppFixture fixture;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<CorvandelleApp> app;
};

// The program copied into a folder of its own with the fixture levels next to it.
bool installProgram(const QTemporaryDir& folder)
{
    const QString exe = folder.filePath(QStringLiteral("corvandelle"));
    if (!QFile::copy(QStringLiteral(CORVANDELLE_EXECUTABLE), exe))
        return false;
    QFile::setPermissions(exe, QFile::ExeOwner | QFile::ReadOwner);
    QFile file(folder.filePath(QStringLiteral("levels.json")));
    return file.open(QIODevice::WriteOnly) && file.write(fixtureLevels()) > 0;
}

LevelPack fixturePack()
{
    return *decodeLevelPack(fixtureLevels().toStdString());
}

// First run: the picker. Modern, then the skill step's "let's play".
void pickTheYoungLook(Game& game, Replica& replica)
{
    HomeView* home = replica.root()->home();
    ASSERT_NE(home, nullptr);
    auto* picker = qobject_cast<SkillPicker*>(home->pickerSheet());
    ASSERT_NE(picker, nullptr);
    game.click(replica.at(picker->findChild<QAbstractButton*>(QStringLiteral("look_young"))));
    picker->choose(Look::young);
    replica.settle();
    game.click(replica.at(picker->findChild<QAbstractButton*>(QStringLiteral("letsPlay"))));
    picker->apply();
    replica.settle();
}

// Presses a control in the real program where the replica has it, then in the replica.
void press(Game& game, Replica& replica, QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    game.click(replica.at(button));
    button->click();
    replica.settle();
}

void pressNamed(Game& game, Replica& replica, const QString& name)
{
    press(game, replica, replica.root()->screen()->findChild<QAbstractButton*>(name));
}

// An Endless screen's help card comes up on its first appearance; it is put away.
void putAwayHelp(Game& game, Replica& replica)
{
    QTest::qWait(800);
    replica.settle();
    auto* view = qobject_cast<modes::EndlessView*>(replica.root()->screen());
    ASSERT_NE(view, nullptr);
    modes::EndlessOverlay* overlay = view->overlay();
    QWidget* card = overlay->panel(modes::EndlessOverlay::Layer::help);
    ASSERT_NE(card, nullptr);
    auto* gotIt = card->findChild<QAbstractButton*>(QStringLiteral("gotIt"));
    ASSERT_NE(gotIt, nullptr);
    const QPointF inOverlay = overlay->mapFromCard(gotIt, QRectF(gotIt->rect()).center());
    game.click(overlay->mapTo(replica.window(), inOverlay.toPoint()));
    view->session().closeHelp();
    QTest::qWait(600);
    replica.settle();
}

TEST(EndToEnd, ANewPlayerPicksALookWinsLevelOneAndFindsItKeptAfterARestart)
{
    if (!haveTools())
        GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/deps.sh installs them)";
    QTemporaryDir folder, config;
    ASSERT_TRUE(installProgram(folder));

    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    Replica replica(fixturePack());
    {
        Game game(folder.path(), config.path(), display.name());
        ASSERT_TRUE(game.found());
        pickTheYoungLook(game, replica);

        // Level 1 from the grid of the first chapter.
        HomeView* home = replica.root()->home();
        QAbstractButton* cell = home->findChild<QAbstractButton*>(QStringLiteral("level1"));
        ASSERT_NE(cell, nullptr);
        game.click(replica.at(cell));
        home->playLevel(1);
        replica.settle();
        auto* view = replica.root()->findChild<puzzle::GameView*>();
        ASSERT_NE(view, nullptr);
        QTest::qWait(600);
        replica.settle();
        if (QAbstractButton* gotIt = buttonNamed(view, l10n::qtr("gotIt"))) {
            game.click(replica.at(gotIt));
            gotIt->click();
            replica.settle();
        }

        // Drag the block out through its door.
        puzzle::BoardView* board = view->board();
        const QPoint from = board->mapTo(replica.window(), board->blockCentre(0).toPoint());
        const QPoint to = board->mapTo(replica.window(), board->cellCentre(6, 1).toPoint());
        game.drag(from, to);
        GameSession& session = view->session();
        session.beginDrag(0, false);
        session.dragMoved(4, 1);
        session.drop(4, 1, true);
        ASSERT_EQ(session.phase().kind, GameSession::Phase::Kind::won);
        QTest::qWait(2500);
        replica.settle();
        QAbstractButton* next = buttonNamed(view, l10n::qtr("nextLevel"));
        ASSERT_NE(next, nullptr);
        game.click(replica.at(next));
        ASSERT_TRUE(game.quit());
    }

    // What the first run stored: the look was chosen and level 1 has its stars.
    SqliteKeyValueStore stored(config.filePath(QStringLiteral("data/Corvandelle/Tumbleward.sqlite")));
    EXPECT_TRUE(stored.boolValue(QStringLiteral("lookChosen"), false));
    const auto bytes = stored.bytesValue(QStringLiteral("progress.v1"));
    ASSERT_TRUE(bytes.has_value());
    const auto data = decodeProgress(bytes->toStdString());
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->stars.count(1), 1u);

    // A second start comes up and quits cleanly, and what it stored still counts the win in the star total.
    {
        Game again(folder.path(), config.path(), display.name());
        ASSERT_TRUE(again.found());
        EXPECT_TRUE(again.quit());
    }
    SqliteKeyValueStore reopened(config.filePath(QStringLiteral("data/Corvandelle/Tumbleward.sqlite")));
    EXPECT_TRUE(reopened.boolValue(QStringLiteral("lookChosen"), false));
    EXPECT_GE(Progress(reopened).totalStars(), 1);
}

TEST(EndToEnd, AnEndlessRunResumesAfterARestartAndTheAdventureMapStartsLevelOne)
{
    if (!haveTools())
        GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/deps.sh installs them)";
    QTemporaryDir folder, config;
    ASSERT_TRUE(installProgram(folder));
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    Replica replica(fixturePack());
    const QString storePath = config.filePath(QStringLiteral("data/Corvandelle/Tumbleward.sqlite"));
    {
        Game game(folder.path(), config.path(), display.name());
        ASSERT_TRUE(game.found());
        pickTheYoungLook(game, replica);

        // Blocks, then classic Endless from its card.
        pressNamed(game, replica, QStringLiteral("blocksSegment"));
        pressNamed(game, replica, QStringLiteral("endlessCard"));
        auto* view = qobject_cast<modes::EndlessView*>(replica.root()->screen());
        ASSERT_NE(view, nullptr);
        putAwayHelp(game, replica);

        // The first tray piece onto the middle of the empty board, where any piece fits.
        const QPoint from = replica.at(view->slot(0));
        const QPoint to = replica.at(view->board());
        game.drag(from, to);
        press(game, replica, view->header()->homeButton());
        ASSERT_TRUE(game.quit());
    }
    SqliteKeyValueStore first(storePath);
    EXPECT_EQ(first.stringValue(QStringLiteral("homeMode")), QStringLiteral("endless"));
    const auto run = Progress(first).loadEndlessGame(false);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->moves, 1);
    EXPECT_GT(run->score, 0);

    // The replica takes the stored run, so its home shows the same cards.
    replica.fixture.progress.saveEndlessGame(*run);
    replica.settle();
    {
        Game game(folder.path(), config.path(), display.name());
        ASSERT_TRUE(game.found());
        // Straight to the Blocks side; the run resumes where it was.
        pressNamed(game, replica, QStringLiteral("endlessCard"));
        auto* view = qobject_cast<modes::EndlessView*>(replica.root()->screen());
        ASSERT_NE(view, nullptr);
        QTest::qWait(800);
        press(game, replica, view->header()->homeButton());

        // Adventure: the map, level 1, back to the map and home.
        pressNamed(game, replica, QStringLiteral("adventureSegment"));
        pressNamed(game, replica, QStringLiteral("adventureMapCard"));
        ASSERT_NE(qobject_cast<modes::AdventureMapView*>(replica.root()->screen()), nullptr);
        pressNamed(game, replica, QStringLiteral("advLevel1"));
        view = qobject_cast<modes::EndlessView*>(replica.root()->screen());
        ASSERT_NE(view, nullptr);
        putAwayHelp(game, replica);
        press(game, replica, view->header()->homeButton());
        ASSERT_NE(qobject_cast<modes::AdventureMapView*>(replica.root()->screen()), nullptr);
        pressNamed(game, replica, QStringLiteral("mapClose"));

        // Gates: the puzzle side as it was, its continue card at level 1.
        pressNamed(game, replica, QStringLiteral("gatesSegment"));
        ASSERT_NE(replica.root()->home()->findChild<QAbstractButton*>(QStringLiteral("continueCard")),
                  nullptr);
        ASSERT_TRUE(game.quit());
    }
    SqliteKeyValueStore second(storePath);
    EXPECT_EQ(second.stringValue(QStringLiteral("homeMode")), QStringLiteral("puzzle"));
    EXPECT_EQ(second.stringValue(QStringLiteral("homeBlocksMode")), QStringLiteral("adventure"));
    const Progress stored(second);
    const auto resumed = stored.loadEndlessGame(false);
    ASSERT_TRUE(resumed.has_value());
    EXPECT_EQ(resumed->score, run->score); // the same run, not a new one
    EXPECT_EQ(resumed->grid, run->grid);
    const std::vector<std::string>& seen = stored.data().tutorialSeen;
    EXPECT_NE(std::find(seen.begin(), seen.end(), "help.endless"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "help.adventure"), seen.end()); // level 1 was played
}

} // namespace
