// What the application's screens work with: the key-value store, the settings,
// the bot switch, the player's progress, the level bank, the sound engine and
// what the two play sessions need besides. The program hands every screen the
// process-wide instances; tests build one over an in-memory store.
#pragma once

#include "session/endless_session.h"
#include "session/game_session.h"
#include "ui/home/home_view.h"

#include <cstdint>
#include <functional>

class AppSettings;
class BotSettings;
class KeyValueStore;
class LevelBank;
class Progress;
class QThreadPool;
class Scheduler;
class SoundEngine;

struct AppContext {
    KeyValueStore& store;
    AppSettings& settings;
    BotSettings& bot;
    Progress& progress;
    const LevelBank& bank;
    SoundEngine& sound;
    Scheduler& scheduler;
    QThreadPool& pool;
    // Today's day index; the program reads the local date, tests fix a day.
    std::function<std::int64_t()> today;
    // The seed of a new random Endless run; the program draws it from the system, tests fix it.
    std::function<std::uint64_t()> runSeed;

    GameSession::Services sessionServices() const;
    EndlessSession::Services endlessServices() const;
    HomeView::Services homeServices() const;

    // The process-wide instances, created on first use.
    static AppContext& shared();
};
