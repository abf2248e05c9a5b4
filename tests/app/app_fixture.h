// The application's objects over an in-memory store, for interface tests: the
// settings, progress, bot switch, a level bank of small levels, a silent sound
// engine and a day that tests may move on; plus screenshots saved for review (checked whole), helpers that
// let a waiting rebuild or screen switch happen, and a home screen that records its starts.
#pragma once

#include "app/app_context.h"
#include "app/screen_factory.h"
#include "engine/level_bank.h"
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/recording_audio_backend.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"
#include "tests/engine/level_fixtures.h"
#include "tests/ui/layout_checks.h"
#include "tests/ui/support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QThreadPool>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace apptest {

inline constexpr std::int64_t TODAY = 120;

// A look's stored name, for naming pictures.
using uitest::lookName;

// A one-block level whose block leaves through the right door in one move.
inline Level corridorLevel(std::int64_t id)
{
    Level level = fixtures::levelFromPicture({"A..."}, {fixtures::door(Side::right, 0, 1, {0})});
    level.id = id;
    level.par = 1;
    return level;
}

// n numbered levels and one daily; every tenth level is hard, as in the shipped pack.
inline LevelBank smallBank(int n)
{
    std::vector<Level> levels;
    for (int i = 1; i <= n; ++i) {
        levels.push_back(corridorLevel(i));
        levels.back().hard = i % 10 == 0;
    }
    return LevelBank(levels, {corridorLevel(9000)});
}

struct AppFixture {
    explicit AppFixture(LevelBank levelBank = smallBank(40), QString language = QStringLiteral("en"))
        : bank(std::move(levelBank))
    {
        store.setRaw(QStringLiteral("language"), language);
        settings =
            std::make_unique<AppSettings>(store, &progress, [] { return QStringList{QStringLiteral("en")}; });
        sound = std::make_unique<SoundEngine>(*settings, scheduler, audio, std::vector<QString>{});
        context =
            std::make_unique<AppContext>(AppContext{store, *settings, bot, progress, bank, *sound, scheduler,
                                                    pool, [this] { return day; }, [] { return RUN_SEED; }});
    }

    void markLookChosen() { store.setBool(QStringLiteral("lookChosen"), true); }
    void winLevels(int first, int last, int stars = 3)
    {
        progress.update([&](ProgressData& d) {
            for (int n = first; n <= last; ++n)
                d.stars[n] = stars;
        });
    }

    // Every random Endless run of a test deals the same pieces, so its pictures and checks repeat.
    static constexpr std::uint64_t RUN_SEED = 20261216;
    std::int64_t day = TODAY; // today's day index for the progress and the screens
    MemoryKeyValueStore store;
    Progress progress{store, [this] { return day; }};
    std::unique_ptr<AppSettings> settings;
    BotSettings bot{store};
    VirtualScheduler scheduler;
    RecordingAudioBackend audio;
    std::unique_ptr<SoundEngine> sound;
    QThreadPool pool;
    LevelBank bank;
    std::unique_ptr<AppContext> context;
};

// Lets queued calls (rebuilds, screen switches, deferred deletes) run.
inline void settle()
{
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline void saveScreen(QWidget& widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(CORVANDELLE_SCREENS_DIR));
    widget.grab().save(QStringLiteral(CORVANDELLE_SCREENS_DIR "/") + name + QStringLiteral(".png"));
}

// Saves a screen's picture and checks that it shows whole: nothing outside the window, no text cut or
// running into another.
inline void saveWhole(QWidget& widget, const QString& name)
{
    saveScreen(widget, name);
    const QStringList faults = uitest::layoutFaults(widget);
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":" << uitest::listed(faults);
}

// A level the home asked to start.
struct Start {
    std::int64_t id = 0;
    std::int64_t number = 0;
    bool daily = false;
};

// A home screen on a fixture's context, shown at a window size, that records what its cards ask to open.
struct HomeHarness {
    explicit HomeHarness(AppFixture& f, const ScreenFactory& screens = {}, QSize size = {760, 900})
    {
        HomeView::Links links{[this](bool d) { endless.push_back(d); },
                              [this](int n) { adventure.push_back(n); },
                              [this](const Level& level, std::int64_t number, bool daily) {
                                  starts.push_back({level.id, number, daily});
                              }};
        home.reset(screens.home(*f.context, std::move(links)));
        home->resize(size);
        home->show();
        update();
    }
    // Lets the home rebuild for what changed.
    void update()
    {
        settle();
        home->flush();
    }
    QAbstractButton* button(const QString& name) { return home->findChild<QAbstractButton*>(name); }
    QWidget* widget(const QString& name) { return home->findChild<QWidget*>(name); }
    // A real click in the middle of a control.
    void tap(const QString& name)
    {
        QAbstractButton* b = button(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        update();
    }

    std::vector<Start> starts;
    std::vector<bool> endless;
    std::vector<int> adventure;
    std::unique_ptr<HomeView> home;
};

template <typename T> T* find(QWidget& root, const QString& name)
{
    return root.findChild<T*>(name);
}

} // namespace apptest
