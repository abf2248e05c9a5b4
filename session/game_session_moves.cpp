// Moves and the result of a level: committing a move through the rules, undo and restart, the exit
// animations of the blocks that left, the move's sound and combo, the tests after every change of
// position (won, lost by fuse, stuck or moves, else a dead-end check), and winning: recording the
// stars and coins the engine's score gives.
#include "session/game_session.h"

#include "engine/booster_clearing.h"
#include "engine/level_score.h"
#include "session/app_settings.h"
#include "session/progress.h"
#include "session/sound_engine.h"

#include <cmath>
#include <set>

// Each change of position runs the same path: the new state is set together with the drag and the
// leaving blocks inside one animation scope, then hint, banner and bot plan are reset, and
// afterMove() judges the result. A move saves the old state in m_history and undo() takes it back
// from there. Blocks that left the board live on in m_leaving until a timer removes them by id.
// restart() returns to m_initial and tests only for a stuck position instead of calling
// afterMove().
void GameSession::commitMove(int block, int x, int y, double fromX, double fromY)
{
    // A move that arrives after the game has ended is dropped: the drag is cleared without
    // animation, and neither state nor history changes.
    if (!m_phase.isPlaying()) {
        AnimationScope plain(*this, Animation::none);
        setDrag(std::nullopt);
        return;
    }
    // The bot's own move is the next step of its plan; any other move leaves the plan behind.
    const bool botsMove = m_drag && m_drag->byBot;
    m_history.push_back(m_state);
    GameState next = m_state;
    m_rules->apply(next, Move{block, x, y});
    // Compares the old position with the new one, so it has to run before setState() replaces
    // m_state.
    std::vector<Leaving> items = leavingItems(m_state, next, block, x, y, fromX, fromY);
    {
        AnimationScope spring(*this, Animation::move);
        setState(next);
        setDrag(std::nullopt);
        appendLeaving(items);
    }
    setHint(std::nullopt);
    // botsMove was read before setDrag() cleared m_drag; asked here, the drag would no longer tell
    // whose move it was.
    if (!botsMove)
        m_bot.forgetPlan();
    setBanner(std::nullopt);
    scheduleLeavingCleanup(items);
    playMoveSound(static_cast<int>(items.size()));
    afterMove();
}

void GameSession::appendLeaving(const std::vector<Leaving>& items)
{
    // Appends instead of replacing, because blocks of an earlier move may still be on their way
    // out.
    std::vector<Leaving> all = m_leaving;
    all.insert(all.end(), items.begin(), items.end());
    setLeaving(std::move(all));
}

void GameSession::undo()
{
    if (!canUndo())
        return;
    // Copied, not referenced: pop_back() destroys the entry.
    const GameState previous = m_history.back();
    m_history.pop_back();
    {
        AnimationScope ease(*this, Animation::undo);
        setState(previous);
        setDrag(std::nullopt);
        // The blocks are back on the board, so their exits end at once. A cleanup still scheduled
        // for them then finds none of its ids and removes nothing.
        setLeaving({});
    }
    // A check still running was asked about the position that has just been taken back.
    m_searches.invalidateDeadEndCheck();
    // Undo also leads out of a lost game; afterMove() below may declare a loss again if the
    // restored position calls for it.
    if (m_phase.isLost())
        publishPhase(Phase::playing());
    setHint(std::nullopt);
    setBanner(std::nullopt);
    m_bot.forgetPlan();
    m_clearStreak = 0;
    play(SoundEffect::tap);
    afterMove();
}

void GameSession::restart()
{
    {
        AnimationScope ease(*this, Animation::restart);
        setState(m_initial);
        m_history.clear();
        setDrag(std::nullopt);
        setLeaving({});
    }
    // A check of the old game must not put its banner over the fresh one.
    m_searches.invalidateDeadEndCheck();
    setRemaining(static_cast<double>(level().timeLimit));
    setElapsed(0);
    publishPhase(Phase::playing());
    setHint(std::nullopt);
    setBanner(std::nullopt);
    setArmed(std::nullopt);
    setUfoPick(std::nullopt);
    setResult(std::nullopt);
    m_combo.clear();
    m_bot.forgetPlan();
    m_clearStreak = 0;
    // The phase is already playing here, so a start position without a move turns straight into a
    // loss.
    if (!m_rules->canMove(m_state))
        publishPhase(Phase::lost(LoseReason::stuck));
}

std::vector<GameSession::Leaving> GameSession::leavingItems(const GameState& before, const GameState& after,
                                                            int block, int x, int y, double fromX,
                                                            double fromY) const
{
    std::vector<Leaving> items;
    if (block < 0 || block >= MAX_BLOCKS)
        return items;
    // The offset is measured from the cell before the move. With a block going from column 2 to 4,
    // dx is 2, and a twin at column 5 gets a start of 3.
    const int dx = x - before.px[static_cast<std::size_t>(block)];
    const int dy = y - before.py[static_cast<std::size_t>(block)];
    const int twin = m_rules->twin(block);
    for (const int i : blocksThatLeft(*m_rules, before, after)) {
        const auto k = static_cast<std::size_t>(i);
        // A block that left without being moved itself starts from its old cell; the moved block
        // starts from where the drag let go, which may lie between cells.
        double sx = before.px[k];
        double sy = before.py[k];
        if (i == block) {
            sx = fromX;
            sy = fromY;
        } else if (i == twin) {
            sx -= dx; // the twin mirrors the move across the columns
            sy += dy;
        }
        Leaving item{QUuid::createUuid(), i, sx, sy, 0, 0, GATE_NONE};
        // The gate is looked up at the nearest whole cell, so 2.6 counts as column 3. Without a
        // gate the item keeps GATE_NONE and a zero direction.
        if (const auto g = m_rules->exitGate(i, std::lround(sx), std::lround(sy))) {
            const Side side = m_rules->gates()[static_cast<std::size_t>(*g)].side;
            item.gate = *g;
            item.dx = sideDx(side);
            item.dy = sideDy(side);
        }
        items.push_back(item);
    }
    return items;
}

void GameSession::scheduleLeavingCleanup(const std::vector<Leaving>& items)
{
    if (items.empty())
        return;
    std::set<QUuid> ids;
    bool rocket = false;
    for (const Leaving& item : items) {
        ids.insert(item.id);
        // One block leaving through GATE_ROCKET gives the whole batch the rocket's delay.
        rocket = rocket || item.gate == GATE_ROCKET;
    }
    m_services.scheduler.callLater(this, rocket ? ROCKET_LEAVING_MS : LEAVING_MS, [this, ids] {
        // Filters the list as it is when the timer fires, so blocks added by later moves stay.
        std::vector<Leaving> kept;
        for (const Leaving& item : m_leaving) {
            if (!ids.count(item.id))
                kept.push_back(item);
        }
        AnimationScope plain(*this, Animation::none);
        setLeaving(std::move(kept));
    });
}

void GameSession::playMoveSound(int left)
{
    // The streak counts successive moves that cleared something, and v adds one for each block
    // beyond the first. A first clear of three blocks gives 1 + 2 = 3; a single block right after
    // another clear gives 2. A move that clears nothing gives 0.
    m_clearStreak = left > 0 ? m_clearStreak + 1 : 0;
    const int v = m_clearStreak + (left > 0 ? left - 1 : 0);
    if (v < 2) {
        play(left > 0 ? SoundEffect::clear : SoundEffect::drop);
    } else {
        m_combo.show(Combo{QUuid::createUuid(), v}, COMBO_MS);
        m_services.sound.playChain(v);
    }
    if (left > 2 || v > 3)
        setBigClear(m_bigClear + 1);
}

void GameSession::afterMove()
{
    // The order decides when several tests hold: a solving move that also uses up the move limit
    // wins, and a blown fuse is named before a stuck board.
    if (m_rules->isSolved(m_state)) {
        win();
        return;
    }
    if (m_rules->blownFuse(m_state)) {
        lose(LoseReason::fuse);
        return;
    }
    if (!m_rules->canMove(m_state)) {
        lose(LoseReason::stuck);
        return;
    }
    const auto limit = moveLimit();
    if (limit && m_state.moves >= *limit) {
        lose(LoseReason::moves);
        return;
    }
    if (!m_rules->hasBars())
        m_searches.checkDeadEnd(m_state, [this] {
            // The answer can arrive after the game has ended, so the phase is tested again.
            if (m_phase.isPlaying())
                setBanner(QString::fromLatin1(DEAD_END_BANNER));
        });
}

// Records the win in the player's progress and pays the coins; the result without the garden.
GameSession::Result GameSession::recordWin(int stars, bool swift)
{
    Progress& progress = m_services.progress;
    bool newBest = false;
    if (m_isDaily) {
        // Asked before recordDaily() stores this win, so that newBest speaks of the time before
        // it.
        newBest = !progress.dailyDone(m_number);
        progress.recordDaily(m_number, stars);
    } else {
        newBest =
            progress.recordWin(static_cast<int>(m_number), stars, static_cast<int>(m_state.moves), m_elapsed);
    }
    const int coins = puzzleWinCoins({stars, m_isDaily, swift, newBest});
    progress.update([coins](ProgressData& d) { d.coins = progress_limits::addCounts(d.coins, coins); });
    Result result;
    result.stars = stars;
    result.coins = coins;
    result.swift = swift;
    result.newBest = newBest;
    return result;
}

void GameSession::win()
{
    const int stars = puzzleWinStars(level().par, m_state.moves);
    const bool swift = !m_services.settings.relax() && isSwiftFinish(level().timeLimit, m_remaining);
    Result result;
    // An assisted win skips recordWin(), so it pays no coins and its result keeps the default
    // values apart from the assisted flag.
    if (!m_assisted)
        result = recordWin(stars, swift);
    Progress& progress = m_services.progress;
    if (level().tutorial)
        progress.markTutorialSeen(*level().tutorial);
    // Read after recordWin() and cleared in every case, so growth left here cannot show up in a
    // later result.
    const auto garden = progress.lastGardenGrowth();
    progress.clearLastGardenGrowth();
    result.assisted = m_assisted;
    if (!m_assisted)
        result.garden = garden;
    // Set before the phase changes, so whatever reacts to the won phase finds the result in place.
    setResult(result);
    publishPhase(Phase::won());
    play(SoundEffect::win);
    if (m_botPlaying)
        m_bot.advanceLater();
}
