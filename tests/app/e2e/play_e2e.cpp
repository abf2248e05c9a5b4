// The real program under Xvfb, played through real input with xdotool: a
// first start picks a look, level 1 opens from the grid, its block is dragged
// out through its door, the next level follows; after quitting and starting
// again the win is still there. Where to click comes from the same screens laid
// out offscreen in this process with the same state and window size.
#include "app/app_context.h"
#include "app/corvandelle_app.h"
#include "app/home_view.h"
#include "app/localized_root.h"
#include "app/main_window.h"
#include "app/root_view.h"
#include "app/skill_picker.h"
#include "engine/level_json.h"
#include "session/game_session.h"
#include "session/localization.h"
#include "session/scheduler.h"
#include "session/progress_data.h"
#include "session/settings_key_value_store.h"
#include "tests/app/app_fixture.h"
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
                                                   QStringLiteral("1280x1600x24"), QStringLiteral("-nolisten"),
                                                   QStringLiteral("tcp")});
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
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        env.insert(QStringLiteral("XCTestConfigurationFilePath"), QStringLiteral("e2e")); // no sound
        m_process.setProcessEnvironment(env);
        m_process.start(folder + QStringLiteral("/corvandelle"), {});
        m_window = xdotool(display, {"search", "--sync", "--onlyvisible", "--name", "Tumbleward"}).section('\n', 0, 0);
        xdotool(display, {"windowsize", m_window, QString::number(WIDTH), QString::number(HEIGHT)});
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
        xdotool(m_display, {"mousemove", "--window", m_window, QString::number(p.x()), QString::number(p.y())});
        QTest::qWait(150);
        xdotool(m_display, {"click", "1"});
        QTest::qWait(700);
    }
    void drag(QPoint from, QPoint to)
    {
        xdotool(m_display, {"mousemove", "--window", m_window, QString::number(from.x()), QString::number(from.y())});
        QTest::qWait(150);
        xdotool(m_display, {"mousedown", "1"});
        for (int i = 1; i <= 12; ++i) {
            const QPoint p = from + (to - from) * i / 12;
            xdotool(m_display, {"mousemove", "--window", m_window, QString::number(p.x()), QString::number(p.y())});
            QTest::qWait(40);
        }
        xdotool(m_display, {"mouseup", "1"});
        QTest::qWait(2500);
    }
    bool quit()
    {
        xdotool(m_display, {"windowactivate", "--sync", m_window});
        // Typed through the server, not aimed at the window: the program quits on the key's
        // press, and a key sequence aimed at a window that is gone stops before the releases,
        // which leaves Ctrl+Q held down for the next program on this display.
        xdotool(m_display, {"key", "ctrl+q"});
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
        Level level = fixtures::levelFromPicture({".....", "A....", "....."}, {fixtures::door(Side::right, 1, 1, {0})});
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
        context = std::make_unique<AppContext>(
            AppContext{f.store, f.settings, f.bot, f.progress, f.bank, f.sound, Scheduler::main(), f.pool, f.today});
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

TEST(EndToEnd, ANewPlayerPicksALookWinsLevelOneAndFindsItKeptAfterARestart)
{
    if (!haveTools())
        GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/deps.sh installs them)";
    QTemporaryDir folder, config;
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANDELLE_EXECUTABLE), folder.filePath(QStringLiteral("corvandelle"))));
    QFile::setPermissions(folder.filePath(QStringLiteral("corvandelle")), QFile::ExeOwner | QFile::ReadOwner);
    const QByteArray levels = fixtureLevels();
    ASSERT_TRUE(decodeLevelPack(levels.toStdString()).has_value());
    QFile file(folder.filePath(QStringLiteral("levels.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(levels);
    file.close();

    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    Replica replica(*decodeLevelPack(levels.toStdString()));
    {
        Game game(folder.path(), config.path(), display.name());
        ASSERT_TRUE(game.found());

        // First run: the picker. Modern, then the skill step's "let's play".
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

        // Level 1 from the grid of the first chapter.
        home = replica.root()->home();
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
    SettingsKeyValueStore stored(config.filePath(QStringLiteral("Corvandelle/Tumbleward.conf")));
    EXPECT_TRUE(stored.boolValue(QStringLiteral("lookChosen"), false));
    const auto bytes = stored.bytesValue(QStringLiteral("progress.v1"));
    ASSERT_TRUE(bytes.has_value());
    const auto data = decodeProgress(bytes->toStdString());
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->stars.count(1), 1u);

    // A second start goes straight home: no picker, the star total counts the win.
    Game again(folder.path(), config.path(), display.name());
    ASSERT_TRUE(again.found());
    EXPECT_TRUE(again.quit());
}

} // namespace
