// The process-wide context over the shared settings, progress, bank and sound.
#include "app/app_context.h"

#include "engine/day_index.h"
#include "engine/level_bank.h"
#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/progress.h"
#include "session/scheduler.h"
#include "session/sound_engine.h"
#include "session/sqlite_key_value_store.h"

#include <QRandomGenerator>
#include <QThreadPool>

#include <chrono>

namespace {

// A seed for a random run, uniform over 1 .. 2^64 - 1: a zero draw is drawn again.
std::uint64_t randomRunSeed()
{
    std::uint64_t seed = 0;
    // A draw of zero is very unlikely but possible, so this loops instead of mapping zero to a
    // fixed seed, which would make that seed twice as likely as the others.
    while (seed == 0)
        seed = QRandomGenerator::system()->generate64();
    return seed;
}

} // namespace

GameSession::Services AppContext::sessionServices() const
{
    // The values are matched by position, so their order must follow GameSession::Services; the
    // pool and solveWithSolver go to this session alone.
    return GameSession::Services{settings, bot, progress, sound, scheduler, pool, solveWithSolver};
}

EndlessSession::Services AppContext::endlessServices() const
{
    return EndlessSession::Services{settings, bot, progress, sound, scheduler, today, runSeed};
}

HomeView::Services AppContext::homeServices() const
{
    // The inner braces build one nested group from the settings, the bot switch and the progress.
    return HomeView::Services{{settings, bot, progress}, bank, sound, scheduler, today};
}

AppContext& AppContext::shared()
{
    // A function-local static is built once, on the first call, even when several threads arrive
    // together. The day lambda reads the clock at every call, so a program left running past
    // midnight gets the new day.
    static AppContext context{SqliteKeyValueStore::shared(),
                              AppSettings::shared(),
                              BotSettings::shared(),
                              Progress::shared(),
                              LevelBank::shared(),
                              SoundEngine::shared(),
                              Scheduler::main(),
                              *QThreadPool::globalInstance(),
                              [] { return dayIndex(std::chrono::system_clock::now()); },
                              randomRunSeed};
    return context;
}
