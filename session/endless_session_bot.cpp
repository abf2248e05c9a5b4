// The bot of the Endless screen: a loop of timed steps on the Scheduler that plays a scratch game with
// bestMove, shows each placement as an animated drag and drops it like the player's. Every step carries
// the run number it was made for, so a step of a stopped loop never acts on a restarted one.
#include "session/endless_session.h"

#include "engine/endless_move_chooser.h"
#include "session/bot_settings.h"
#include "session/sound_engine.h"

#include <cmath>

namespace {

constexpr double RETRY_SECONDS = 0.2;

// The pointer that lays the piece's top-left cell on (x, y) of a board drawn in `frame`.
QPointF pointerOnBoard(const QRectF& frame, const EndlessPiece& piece, int x, int y)
{
    const double cell = frame.width() / BOARD_SIDE;
    return {frame.left() + (x + double(piece.width()) / 2) * cell,
            frame.top() + (y + double(piece.height()) / 2) * cell + EndlessSession::LIFT_CELLS * cell};
}

} // namespace

void EndlessSession::startBot()
{
    if (m_botOn && m_botTask.isActive())
        return;
    setBotOn(true);
    m_services.bot.setOn(true);
    setShowHelp(false);
    setArmed(std::nullopt);
    setDrag(std::nullopt, DragMotion::none);
    freshBotGame();
    botStep(++m_botRun);
}

void EndlessSession::stopBot()
{
    m_botTask.cancel();
    m_botTask = {};
    ++m_botRun;
    ++m_endToken; // the bot run's pending end banner never shows
    setBotOn(false);
    m_services.bot.setOn(false);
    setDrag(std::nullopt, DragMotion::none);
}

void EndlessSession::freshBotGame()
{
    if (m_flavour.level)
        setGame(newLevelGame());
    else
        setGame(EndlessGame::newGame(m_services.randomSeed()));
    clearRunView(false);
}

void EndlessSession::botWait(std::uint64_t run, double seconds, std::function<void()> next)
{
    m_botTask =
        m_services.scheduler.callLater(this, toMilliseconds(seconds), [this, run, next = std::move(next)] {
            if (botRunning(run))
                next();
        });
}

void EndlessSession::botStep(std::uint64_t run)
{
    if (!botRunning(run))
        return;
    const BotSettings::Speed speed = m_services.bot.speed();
    if (m_game.over)
        botWait(run, BotSettings::advanceDelay(speed), [this, run] { botEndOfRun(run); });
    else
        botWait(run, BotSettings::pauseBeforeMove(speed), [this, run] { botMove(run); });
}

void EndlessSession::botMove(std::uint64_t run)
{
    const double cell = m_boardFrame.width() / BOARD_SIDE;
    if (!(cell > 0)) {
        botWait(run, RETRY_SECONDS, [this, run] { botStep(run); });
        return;
    }
    const auto move = bestMove(m_game);
    if (!move || !m_game.tray[std::size_t(move->slot)]) {
        freshBotGame();
        botWait(run, RETRY_SECONDS, [this, run] { botStep(run); });
        return;
    }
    const EndlessPiece& piece = *m_game.tray[std::size_t(move->slot)];
    const QRectF& slotFrame = m_slotFrames[std::size_t(move->slot)];
    const QPointF start(slotFrame.center().x(), slotFrame.center().y() + LIFT_CELLS * cell);
    const QPointF target = pointerOnBoard(m_boardFrame, piece, move->x, move->y);
    const double distance = std::hypot(target.x() - start.x(), target.y() - start.y()) / cell;
    const double seconds = BotSettings::dragSeconds(m_services.bot.speed(), distance);
    play(SoundEffect::pickup);
    setDrag(DragState{move->slot, start}, DragMotion::none);
    setDrag(DragState{move->slot, target}, DragMotion::botTravel, seconds);
    const int slot = move->slot;
    const int x = move->x;
    const int y = move->y;
    botWait(run, seconds, [this, run, slot, x, y] {
        // Measured at release: the window may have been resized while the piece travelled.
        const auto& piece = m_game.tray[std::size_t(slot)];
        const QPointF at = piece ? pointerOnBoard(m_boardFrame, *piece, x, y) : QPointF();
        drop(slot, at, m_boardFrame.width() / BOARD_SIDE);
        botStep(run);
    });
}

void EndlessSession::botEndOfRun(std::uint64_t run)
{
    if (m_game.adv) {
        const bool won = m_game.adv->won;
        m_botTries = won ? 0 : m_botTries + 1;
        publishFlags();
        if (won || m_botTries >= BOT_MAX_TRIES) {
            m_botTries = 0;
            publishFlags();
            m_botTask = {};
            if (m_game.adv->level <= BOT_LAST_LEVEL_TO_LEAVE && m_onNext)
                m_onNext(); // may end this object: nothing after it
            else
                stopBotAndRestore();
            return;
        }
    }
    freshBotGame();
    botStep(run);
}
