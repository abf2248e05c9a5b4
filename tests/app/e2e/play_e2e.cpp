// The real program under Xvfb, played through real input with xdotool: a
// first start picks a look, level 1 opens from the grid, its block is dragged
// out through its door, the next level follows; after quitting and starting
// again the win is still there. On the Blocks side a classic Endless run takes
// a piece, survives a restart and resumes, the Adventure map starts level 1,
// and the switch back to Gates finds the puzzle side as it was. Where to click
// comes from the same screens laid out offscreen in this process with the same
// state and window size; each step waits until the real window shows what the
// player aims at there, or until the saved game holds what a move changed.
#include "app/app_context.h"
#include "app/corvandelle_app.h"
#include "app/localized_root.h"
#include "app/main_window.h"
#include "app/root_view.h"
#include "engine/endless_game.h"
#include "engine/level_json.h"
#include "session/game_session.h"
#include "session/localization.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/progress_data.h"
#include "session/scheduler.h"
#include "session/sqlite_key_value_store.h"
#include "tests/app/app_fixture.h"
#include "ui/blocks/adventure_map.h"
#include "ui/blocks/endless_board_view.h"
#include "ui/blocks/endless_header.h"
#include "ui/blocks/endless_overlay.h"
#include "ui/blocks/endless_tray_slot.h"
#include "ui/blocks/endless_view.h"
#include "ui/controls/round_button.h"
#include "ui/home/home_view.h"
#include "ui/kit/draw_ahead.h"
#include "ui/picker/skill_picker.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/game_view.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int WIDTH = 760;
constexpr int HEIGHT = 1500; // tall enough that the first chapter's grid shows without scrolling

bool haveTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Waits for a step to show, as a player would; far longer than any step takes, even on a machine
// with every core busy. A bound, never a measurement.
constexpr int STEP_MS = 30000;
// A pixel shows what was expected when no channel is further off than this (glyph edges, the pointer).
constexpr int PIXEL_TOLERANCE = 40;
// The share of a control's pixels that must show what was expected.
constexpr double LIKENESS = 0.9;
// How many looks in a row, with this program's event loop turned and a pause between them, a control
// must show the same before it counts as shown (a fade or an entrance is under way before that). Looks,
// not milliseconds: a busy machine makes them further apart, never fewer.
constexpr int STILL_LOOKS = 12;

// An X server of our own on a display number it picks itself, so runs side by side never share
// one; its screen is kept in a file that the test reads.
class VirtualDisplay {
  public:
    VirtualDisplay()
    {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1600x24"), QStringLiteral("-fbdir"),
                        m_frames.path(), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // The server writes its display number once it accepts clients.
        if (QTest::qWaitFor([&] { return m_server.canReadLine(); }, STEP_MS))
            m_name = QStringLiteral(":") + QString::fromLatin1(m_server.readLine()).trimmed();
        m_screen.setFileName(m_frames.filePath(QStringLiteral("Xvfb_screen0")));
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(STEP_MS);
    }
    QString name() const { return m_name; }

    // The screen as it stands, over the server's own memory (an XWD file: a header in big-endian
    // order, a colour table, then the pixels in the server's order).
    QImage screen()
    {
        if (!m_pixels && m_screen.open(QIODevice::ReadOnly))
            m_pixels = m_screen.map(0, m_screen.size());
        if (!m_pixels)
            return {};
        const auto field = [&](int i) { return qFromBigEndian<quint32>(m_pixels + 4 * i); };
        constexpr int HEADER_SIZE = 0, WIDTH_AT = 4, HEIGHT_AT = 5, BITS_AT = 11, LINE_AT = 12,
                      COLOURS_AT = 19;
        constexpr int COLOUR_BYTES = 12;
        if (field(BITS_AT) != 32)
            return {};
        return QImage(m_pixels + field(HEADER_SIZE) + field(COLOURS_AT) * COLOUR_BYTES, int(field(WIDTH_AT)),
                      int(field(HEIGHT_AT)), int(field(LINE_AT)), QImage::Format_RGB32);
    }

  private:
    QTemporaryDir m_frames;
    QFile m_screen;
    uchar* m_pixels = nullptr;
    QString m_name;
    QProcess m_server;
};

// The share of `expected` that `shown` shows, pixel by pixel (every second one).
double likeness(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size() || shown.isNull())
        return 0;
    int same = 0, all = 0;
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            const int off = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
            ++all;
            same += off <= PIXEL_TOLERANCE ? 1 : 0;
        }
    return all ? double(same) / all : 0;
}

// Waits until `picture()` passes `good` and then shows the same on STILL_LOOKS looks in a row; the
// picture it settled on goes to `settled`.
template <typename Picture, typename Good>
bool waitStill(Picture picture, Good good, QImage* settled = nullptr)
{
    QImage held;
    int sameLooks = 0;
    return QTest::qWaitFor(
        [&] {
            const QImage now = picture();
            if (!good(now)) {
                held = {};
                sameLooks = 0;
                return false;
            }
            if (now != held) {
                held = now;
                sameLooks = 0;
            }
            if (settled)
                *settled = held;
            return ++sameLooks >= STILL_LOOKS;
        },
        STEP_MS);
}

// What the player aims at: a part of the window and how it looks in the replica.
struct Target {
    QString what;
    QRect area; // in the window
    QImage look;
    QPoint centre() const { return area.center(); }
};

// The value the running program stored under `key`, read beside it without taking part in its
// writes; nothing while the file or the key is not there yet.
std::optional<QByteArray> storedBytes(const QString& path, const char* key)
{
    sqlite3* db = nullptr;
    std::optional<QByteArray> value;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, 200);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW)
                value = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                                   sqlite3_column_bytes(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

QString xdotool(const QString& display, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(STEP_MS);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The real program with its own data folder (levels next to the binary) and config folder.
class Game {
  public:
    Game(const QString& folder, const QString& config, VirtualDisplay& display)
        : m_display(display.name()), m_screen(display)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("XDG_DATA_HOME"), config + QStringLiteral("/data"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        env.insert(QStringLiteral("CORVANDELLE_SILENT"), QStringLiteral("e2e")); // no sound
        m_process.setProcessEnvironment(env);
        m_process.start(folder + QStringLiteral("/corvandelle"), {});
        m_window =
            xdotool(m_display, {u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s, u"Tumbleward"_s})
                .section(u'\n', 0, 0);
        xdotool(m_display, {u"windowsize"_s, m_window, QString::number(WIDTH), QString::number(HEIGHT)});
        m_found = !m_window.isEmpty() && QTest::qWaitFor([&] { return placeWindow(); }, STEP_MS);
    }
    ~Game()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(STEP_MS);
        }
    }
    bool found() const { return m_found; }

    // Waits until the window shows the target as the replica does, standing still.
    // When it never does, both pictures are saved for a person to compare.
    [[nodiscard]] bool shows(const Target& target)
    {
        const auto shown = [&] { return m_screen.screen().copy(target.area.translated(m_origin)); };
        if (waitStill(shown, [&](const QImage& now) { return likeness(now, target.look) >= LIKENESS; }))
            return true;
        QDir().mkpath(QStringLiteral(CORVANDELLE_SCREENS_DIR));
        const QString name = QStringLiteral(CORVANDELLE_SCREENS_DIR "/e2e_") + target.what;
        target.look.save(name + QStringLiteral("_expected.png"));
        shown().save(name + QStringLiteral("_shown.png"));
        return false;
    }
    [[nodiscard]] bool click(const Target& target)
    {
        if (!shows(target))
            return false;
        moveTo(target.centre());
        xdotool(m_display, {u"click"_s, u"1"_s});
        moveAway();
        return true;
    }
    // A drag between two points once the window shows `ready`.
    [[nodiscard]] bool drag(const Target& ready, QPoint from, QPoint to)
    {
        if (!shows(ready))
            return false;
        moveTo(from);
        xdotool(m_display, {u"mousedown"_s, u"1"_s});
        for (int i = 1; i <= 12; ++i) {
            moveTo(from + (to - from) * i / 12);
            QTest::qWait(40); // the pointer's own pace, as a hand moves it
        }
        xdotool(m_display, {u"mouseup"_s, u"1"_s});
        moveAway();
        return true;
    }
    bool quit()
    {
        xdotool(m_display, {u"windowactivate"_s, u"--sync"_s, m_window});
        // Typed through the server, not aimed at the window: the program quits on the key's
        // press, and a key sequence aimed at a window that is gone stops before the releases,
        // which leaves Ctrl+Q held down for the next program on this display.
        xdotool(m_display, {u"key"_s, u"ctrl+q"_s});
        return m_process.waitForFinished(STEP_MS);
    }

  private:
    // Off the window, so no control shows the pointer over it when the next step looks.
    void moveAway() { xdotool(m_display, {u"mousemove"_s, u"1270"_s, u"1590"_s}); }
    void moveTo(QPoint p)
    {
        xdotool(m_display,
                {u"mousemove"_s, u"--window"_s, m_window, QString::number(p.x()), QString::number(p.y())});
    }
    // True once the window has taken its size; notes where it stands on the screen.
    bool placeWindow()
    {
        const QStringList lines =
            xdotool(m_display, {u"getwindowgeometry"_s, u"--shell"_s, m_window}).split(u'\n');
        const auto value = [&](const QString& name) {
            for (const QString& line : lines)
                if (line.startsWith(name + u'='))
                    return line.section(u'=', 1).toInt();
            return -1;
        };
        m_origin = QPoint(value(u"X"_s), value(u"Y"_s));
        return value(u"WIDTH"_s) == WIDTH && value(u"HEIGHT"_s) == HEIGHT;
    }

    QString m_display;
    VirtualDisplay& m_screen;
    QProcess m_process;
    QString m_window;
    QPoint m_origin;
    bool m_found = false;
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
        // What the screens draw ahead (the tray's pieces among them) shows once drawn, a step per turn.
        EXPECT_TRUE(QTest::qWaitFor([] { return kit::DrawAhead::shared().waiting() == 0; }, STEP_MS));
    }
    QPoint at(QWidget* w) { return centreIn(w, window()); }
    // A part of the window as the replica shows it once it stands still.
    Target target(const QString& what, QRect area)
    {
        Target t{what, area, {}};
        waitStill([&] { return window()->grab(area).toImage().convertToFormat(QImage::Format_RGB32); },
                  [](const QImage&) { return true; }, &t.look);
        return t;
    }
    Target target(QWidget* w)
    {
        return target(w->objectName(), QRect(w->mapTo(window(), QPoint(0, 0)), w->size()));
    }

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
    ASSERT_TRUE(
        game.click(replica.target(picker->findChild<QAbstractButton*>(QStringLiteral("look_young")))));
    picker->choose(Look::young);
    replica.settle();
    ASSERT_TRUE(game.click(replica.target(picker->findChild<QAbstractButton*>(QStringLiteral("letsPlay")))));
    picker->apply();
    replica.settle();
    // The replica got here through calls, not presses, and its offscreen window may leave the keyboard
    // on a control with its ring, which the next card would take over; the real program was played by
    // pointer alone and shows no ring, so the replica lets go of the keyboard too.
    if (QWidget* held = replica.window()->focusWidget())
        held->clearFocus();
}

// Presses a control in the real program where the replica has it, then in the replica.
void press(Game& game, Replica& replica, QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(game.click(replica.target(button))) << button->objectName().toStdString() << " never showed";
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
    auto* view = qobject_cast<blocks::EndlessView*>(replica.root()->screen());
    ASSERT_NE(view, nullptr);
    blocks::EndlessOverlay* overlay = view->overlay();
    QWidget* card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            replica.settle();
            card = overlay->panel(blocks::EndlessOverlay::Layer::help);
            return card != nullptr;
        },
        STEP_MS));
    auto* gotIt = card->findChild<QAbstractButton*>(QStringLiteral("gotIt"));
    ASSERT_NE(gotIt, nullptr);
    // The card grows in: where its button stands is known once the picture stands still.
    const auto place = [&] {
        const QRectF inOverlay(overlay->mapFromCard(gotIt, QPointF(0, 0)),
                               overlay->mapFromCard(gotIt, QPointF(gotIt->width(), gotIt->height())));
        return inOverlay.toAlignedRect().translated(overlay->mapTo(replica.window(), QPoint(0, 0)));
    };
    Target target = replica.target(QStringLiteral("gotIt"), place());
    for (int tries = 0; tries < 10 && target.area != place(); ++tries)
        target = replica.target(QStringLiteral("gotIt"), place());
    ASSERT_TRUE(game.click(target)) << "the help card never showed";
    view->session().closeHelp();
    replica.settle();
}

// The first classic run of the saved game, once it has `moves` moves.
std::optional<EndlessGame> storedRun(const QString& storePath, std::int64_t moves)
{
    const auto bytes = storedBytes(storePath, EndlessSlots::CLASSIC_KEY);
    if (!bytes)
        return std::nullopt;
    MemoryKeyValueStore copy;
    copy.setBytes(QString::fromLatin1(EndlessSlots::CLASSIC_KEY), *bytes);
    auto run = Progress(copy).loadEndlessGame(false);
    return run && run->moves == moves ? run : std::nullopt;
}

// Whether the saved game counts stars on `level`.
bool storedStars(const QString& storePath, std::int64_t level)
{
    const auto bytes = storedBytes(storePath, "progress.v1");
    const auto data = bytes ? decodeProgress(bytes->toStdString()) : std::nullopt;
    return data && data->stars.count(level) == 1;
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
    const QString storePath = config.filePath(QStringLiteral("data/Corvandelle/Tumbleward.sqlite"));
    {
        Game game(folder.path(), config.path(), display);
        ASSERT_TRUE(game.found());
        pickTheYoungLook(game, replica);

        // Level 1 from the grid of the first chapter.
        HomeView* home = replica.root()->home();
        QAbstractButton* cell = home->findChild<QAbstractButton*>(QStringLiteral("level1"));
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(game.click(replica.target(cell)));
        home->playLevel(1);
        replica.settle();
        auto* view = replica.root()->findChild<puzzle::GameView*>();
        ASSERT_NE(view, nullptr);
        if (QAbstractButton* gotIt = buttonNamed(view, l10n::qtr("gotIt"))) {
            ASSERT_TRUE(game.click(replica.target(gotIt)));
            gotIt->click();
            replica.settle();
        }

        // Drag the block out through its door, once the board shows it; the win reaches the saved game.
        puzzle::BoardView* board = view->board();
        const QPointF centre = board->blockCentre(0);
        const QPointF half = (board->cellCentre(1, 1) - board->cellCentre(0, 0)) * 0.4;
        const QRect block = QRectF(centre - half, centre + half)
                                .toRect()
                                .translated(board->mapTo(replica.window(), QPoint(0, 0)));
        const QPoint to = board->mapTo(replica.window(), board->cellCentre(6, 1).toPoint());
        ASSERT_TRUE(game.drag(replica.target(QStringLiteral("block"), block), block.center(), to))
            << "the board never showed";
        EXPECT_TRUE(QTest::qWaitFor([&] { return storedStars(storePath, 1); }, STEP_MS));
        GameSession& session = view->session();
        session.beginDrag(0, false);
        session.dragMoved(4, 1);
        session.drop(4, 1, true);
        ASSERT_EQ(session.phase().kind, GameSession::Phase::Kind::won);
        QAbstractButton* next = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                replica.settle();
                next = buttonNamed(view, l10n::qtr("nextLevel"));
                return next != nullptr;
            },
            STEP_MS));
        ASSERT_TRUE(game.click(replica.target(next))) << "the win card never showed";
        ASSERT_TRUE(game.quit());
    }

    // What the first run stored: the look was chosen and level 1 has its stars.
    SqliteKeyValueStore stored(storePath);
    EXPECT_TRUE(stored.boolValue(QStringLiteral("lookChosen"), false));
    const auto bytes = stored.bytesValue(QStringLiteral("progress.v1"));
    ASSERT_TRUE(bytes.has_value());
    const auto data = decodeProgress(bytes->toStdString());
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->stars.count(1), 1u);

    // A second start comes up and quits cleanly, and what it stored still counts the win in the star total.
    {
        Game again(folder.path(), config.path(), display);
        ASSERT_TRUE(again.found());
        EXPECT_TRUE(again.quit());
    }
    SqliteKeyValueStore reopened(storePath);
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
        Game game(folder.path(), config.path(), display);
        ASSERT_TRUE(game.found());
        pickTheYoungLook(game, replica);

        // Blocks, then classic Endless from its card.
        pressNamed(game, replica, QStringLiteral("blocksSegment"));
        pressNamed(game, replica, QStringLiteral("endlessCard"));
        auto* view = qobject_cast<blocks::EndlessView*>(replica.root()->screen());
        ASSERT_NE(view, nullptr);
        putAwayHelp(game, replica);

        // The first tray piece onto the middle of the empty board, where any piece fits, once the help
        // card has left the board (the pieces dealt differ from the replica's); the run with its move
        // reaches the saved game.
        ASSERT_TRUE(
            game.drag(replica.target(view->board()), replica.at(view->slot(0)), replica.at(view->board())))
            << "the board never showed";
        EXPECT_TRUE(QTest::qWaitFor([&] { return storedRun(storePath, 1).has_value(); }, STEP_MS));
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
    replica.fixture.progress.update([](ProgressData&) {}); // the home rebuilds for what changed
    replica.settle();
    {
        Game game(folder.path(), config.path(), display);
        ASSERT_TRUE(game.found());
        // Straight to the Blocks side; the run resumes where it was.
        pressNamed(game, replica, QStringLiteral("endlessCard"));
        auto* view = qobject_cast<blocks::EndlessView*>(replica.root()->screen());
        ASSERT_NE(view, nullptr);
        press(game, replica, view->header()->homeButton());

        // Adventure: the map, level 1, back to the map and home.
        pressNamed(game, replica, QStringLiteral("adventureSegment"));
        pressNamed(game, replica, QStringLiteral("adventureMapCard"));
        ASSERT_NE(qobject_cast<blocks::AdventureMapView*>(replica.root()->screen()), nullptr);
        pressNamed(game, replica, QStringLiteral("advLevel1"));
        view = qobject_cast<blocks::EndlessView*>(replica.root()->screen());
        ASSERT_NE(view, nullptr);
        putAwayHelp(game, replica);
        press(game, replica, view->header()->homeButton());
        ASSERT_NE(qobject_cast<blocks::AdventureMapView*>(replica.root()->screen()), nullptr);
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
