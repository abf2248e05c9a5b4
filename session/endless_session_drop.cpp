// Drag and drop of tray pieces: following the pointer, snapping a release to the nearest legal anchor,
// and answering a placement with sounds, burst, shake, praise, the save and the new-best check.
#include "session/endless_session.h"

#include "session/app_settings.h"
#include "session/localization.h"
#include "session/progress.h"
#include "session/sound_engine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int PRAISE_MS = 1200;
constexpr int NEW_BEST_MS = 1600;
constexpr int CHAIN_FROM = 3;     // lines + combo from which the chain sound plays
constexpr int PERFECT_PRAISE = 5; // praise5, "Perfect clear!"
constexpr int MAX_LINE_PRAISE = 4;

// The list is returned by value, so it outlives the replacement of m_game during a drop. Outside
// Adventure it is empty.
std::vector<int> remainingGems(const EndlessGame& game)
{
    return game.adv ? game.adv->gems : std::vector<int>{};
}

} // namespace

void EndlessSession::setBoardFrame(const QRectF& frame)
{
    m_boardFrame = frame;
}

void EndlessSession::setSlotFrame(int slot, const QRectF& frame)
{
    if (slot >= 0 && slot < TRAY_SLOTS)
        m_slotFrames[std::size_t(slot)] = frame;
}

void EndlessSession::dragChanged(int slot, QPointF pointer)
{
    // A slot with no piece, an armed booster or a running bot makes the report a no-op: no drag
    // starts, and one already shown keeps its last pointer.
    if (slot < 0 || slot >= TRAY_SLOTS || !m_game.tray[std::size_t(slot)] || m_boosters.armed() || m_botOn)
        return;
    // Only the first report of a drag finds m_drag empty, so the sound plays once per pickup, not
    // on every move.
    if (!m_drag)
        play(SoundEffect::pickup);
    setDrag(DragState{slot, pointer}, DragMotion::none);
}

void EndlessSession::dragEnded(int slot, QPointF pointer, double cell)
{
    // The player's release is ignored during bot play; the bot releases its own pieces by calling
    // drop() directly.
    if (!m_botOn)
        drop(slot, pointer, cell);
}

std::optional<std::pair<int, int>> EndlessSession::snapTarget(const EndlessPiece& piece, QPointF pointer,
                                                              double cell) const
{
    // Written as a negation so that NaN is refused along with zero and negative sizes, before the
    // divisions below.
    if (!(cell > 0))
        return std::nullopt;
    const double w = double(piece.width());
    const double h = double(piece.height());
    // The piece hangs centred on the pointer and is lifted above it, so half its size and the lift
    // are taken off to find its top-left cell as a fraction. With cell 40, board left 0, width 2
    // and pointer x 130, fx is (130 - 40) / 40 = 2.25.
    const double fx = (pointer.x() - m_boardFrame.left() - w * cell / 2) / cell;
    const double fy = (pointer.y() - LIFT_CELLS * cell - m_boardFrame.top() - h * cell / 2) / cell;
    // Far off the board (or not a number) no candidate can be legal; this also keeps the casts defined.
    if (!(std::abs(fx) < 2 * BOARD_SIDE && std::abs(fy) < 2 * BOARD_SIDE))
        return std::nullopt;
    std::optional<std::pair<int, int>> best;
    // Starting from the radius makes one strict comparison enforce both the limit and the nearest
    // choice. At fx 2.25, fy 2, column 2 is 0.25 away and column 3 is 0.75; if column 2 is not
    // legal, column 3 still wins, being under 0.85.
    double bestDistance = SNAP_RADIUS;
    // Column is the outer choice, row the inner one; of equal distances the earlier candidate stays.
    for (const double cx : {std::floor(fx), std::ceil(fx)}) {
        for (const double cy : {std::floor(fy), std::ceil(fy)}) {
            const int x = int(cx);
            const int y = int(cy);
            const double d = std::hypot(cx - fx, cy - fy);
            if (d < bestDistance && m_game.covers(piece, x, y)) {
                best = std::make_pair(x, y);
                bestDistance = d;
            }
        }
    }
    return best;
}

void EndlessSession::resetDrag()
{
    setDrag(std::nullopt, DragMotion::springBack);
}

void EndlessSession::drop(int slot, QPointF pointer, double cell)
{
    if (slot < 0 || slot >= TRAY_SLOTS || !m_game.tray[std::size_t(slot)]) {
        resetDrag();
        return;
    }
    const std::vector<int> gemsBefore = remainingGems(m_game);
    const auto target = snapTarget(*m_game.tray[std::size_t(slot)], pointer, cell);
    // The move is tried on a copy, so a refused one leaves m_game untouched and publishes no game
    // change.
    EndlessGame game = m_game;
    const auto result = target ? game.place(slot, target->first, target->second) : std::nullopt;
    if (!result) {
        resetDrag();
        return;
    }
    // The new game must be in place first: the save, the best-score check and the test for the end
    // of the run all read m_game.
    setGame(std::move(game));
    play(SoundEffect::drop);
    answerPlacement(*result, gemsBefore);
    saveUnlessBot();
    checkNewBest();
    if (m_game.over)
        runEnded();
    resetDrag();
}

void EndlessSession::answerPlacement(const EndlessGame::PlaceResult& result,
                                     const std::vector<int>& gemsBefore)
{
    const int lines = result.lines.count();
    if (lines > 0) {
        // One line with combo 1 gives 2 and the plain clear sound; two lines with combo 1 give 3
        // and chain step 2. The cap is applied in 64 bits, before the cast to int.
        const std::int64_t n = lines + result.combo;
        if (n < CHAIN_FROM)
            play(SoundEffect::clear);
        else
            m_services.sound.playChain(int(std::min<std::int64_t>(n - 1, SoundEngine::MAX_CHAIN)));
        Burst burst{nextId(), {}, lines >= BIG_LINES || result.perfect, {}};
        for (int i = 0; i < BOARD_CELLS; ++i) {
            if (result.cleared[std::size_t(i)] != EMPTY_CELL)
                burst.cells.emplace(i, result.cleared[std::size_t(i)]);
        }
        markGems(burst, gemsBefore);
        showBurst(std::move(burst));
        // A perfect clear of fewer lines gets a big burst but no shake, and the calm setting
        // suppresses the shake altogether.
        if (lines >= BIG_LINES && !m_services.settings.calm())
            bumpShake();
    }
    if (lines > 0 || result.perfect) {
        // A perfect clear outranks the line count, and five or more lines share the praise for
        // four.
        const int k = result.perfect ? PERFECT_PRAISE : std::min(lines, MAX_LINE_PRAISE);
        const auto key = EndlessGame::praiseKey(k);
        showPopup(key ? std::optional<QString>(l10n::qtr(*key)) : std::nullopt, result.points, result.combo,
                  PRAISE_MS);
    }
}

void EndlessSession::markGems(Burst& burst, const std::vector<int>& gems)
{
    for (int gem : gems) {
        if (burst.cells.count(gem))
            burst.gems.insert(gem);
    }
}

void EndlessSession::checkNewBest()
{
    // m_beatBest latches, so later drops that raise the score further stay silent.
    if (m_beatBest || m_botOn || m_game.adv)
        return;
    const std::int64_t best = measuredBest();
    // With no earlier best there is nothing to beat, and a tie does not count: against 500, a
    // score of 501 is the first to be announced.
    if (best <= 0 || m_game.score <= best)
        return;
    m_beatBest = true;
    publishFlags();
    play(SoundEffect::win);
    showPopup(l10n::qtr("newBest"), 0, 0, NEW_BEST_MS);
}
