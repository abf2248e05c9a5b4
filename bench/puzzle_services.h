// What a puzzle game screen in a benchmark talks to: the player's data, settings, sound and scheduler on
// in-memory fakes, a search pool, and a manual animation clock installed as the default while it lives.
#pragma once

#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/game_session.h"
#include "session/memory_key_value_store.h"
#include "session/progress.h"
#include "session/recording_audio_backend.h"
#include "session/sound_engine.h"
#include "session/virtual_scheduler.h"
#include "ui/kit/clock.h"
#include "ui/puzzle/game_view.h"

#include <QThreadPool>

struct PuzzleServices {
    MemoryKeyValueStore store;
    Progress progress{store};
    AppSettings settings{store, &progress, [] { return QStringList{QStringLiteral("en")}; }};
    BotSettings bot{store};
    VirtualScheduler scheduler;
    RecordingAudioBackend audio;
    SoundEngine sound{settings, scheduler, audio, {}};
    QThreadPool pool;
    kit::ManualClock clock{1000};

    explicit PuzzleServices(Look look)
    {
        kit::setDefaultClock(&clock);
        settings.setLook(look);
        setCurrentLook(look);
    }
    ~PuzzleServices() { kit::setDefaultClock(nullptr); }

    GameSession::Services forSession()
    {
        return {settings, bot, progress, sound, scheduler, pool, solveWithSolver};
    }
    puzzle::GameView::Services forView() { return {settings, bot, progress, sound, scheduler}; }
};
