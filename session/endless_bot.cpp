// The bot's loop on the scheduler: wait the speed's pause, choose a placement with bestMove, show it as
// an animated drag from the tray slot to the board and drop it like the player's; at the end of a run
// wait, then deal a new game or leave the level. Every wait carries the run's ticket.
#include "session/endless_bot.h"

#include "engine/endless_move_chooser.h"
#include "session/bot_settings.h"
#include "session/endless_session.h"

#include <cmath>

namespace {

constexpr double RETRY_SECONDS = 0.2;
constexpr int LAST_LEVEL_TO_LEAVE = ADVENTURE_LEVELS - 1;

// The pointer that lays the piece's top-left cell on (x, y) of a board drawn in `frame`.
QPointF pointerOnBoard(const QRectF& frame, const EndlessPiece& piece, int x, int y)
{
    const double cell = frame.width() / BOARD_SIDE;
    return {frame.left() + (x + double(piece.width()) / 2) * cell,
            frame.top() + (y + double(piece.height()) / 2) * cell + EndlessSession::LIFT_CELLS * cell};
}

} // namespace

EndlessBot::EndlessBot(EndlessSession& session, Scheduler& scheduler, BotSettings& settings,
                       std::function<void()> onNext, std::function<void()> onTries)
    : m_session(session), m_scheduler(scheduler), m_settings(settings), m_onNext(std::move(onNext)),
      m_onTries(std::move(onTries))
{
}

void EndlessBot::start()
{
    const Ticket run = m_run.start();
    m_session.dealBotGame();
    step(run);
}

void EndlessBot::wait(Ticket run, double seconds, std::function<void()> next)
{
    m_run.later(m_scheduler, &m_session, run, toMilliseconds(seconds), std::move(next));
}

void EndlessBot::setTries(int tries)
{
    m_tries = tries;
    m_onTries();
}

void EndlessBot::step(Ticket run)
{
    if (!m_run.isCurrent(run))
        return;
    const BotSettings::Speed speed = m_settings.speed();
    if (m_session.game().over)
        wait(run, BotSettings::advanceDelay(speed), [this, run] { endOfRun(run); });
    else
        wait(run, BotSettings::pauseBeforeMove(speed), [this, run] { move(run); });
}

void EndlessBot::move(Ticket run)
{
    const QRectF board = m_session.boardFrame();
    const double cell = board.width() / BOARD_SIDE;
    if (!(cell > 0)) {
        wait(run, RETRY_SECONDS, [this, run] { step(run); });
        return;
    }
    const EndlessGame& game = m_session.game();
    const auto best = bestMove(game);
    if (!best || !game.tray[std::size_t(best->slot)]) {
        m_session.dealBotGame();
        wait(run, RETRY_SECONDS, [this, run] { step(run); });
        return;
    }
    const EndlessPiece& piece = *game.tray[std::size_t(best->slot)];
    const QRectF& slotFrame = m_session.slotFrames()[std::size_t(best->slot)];
    const QPointF start(slotFrame.center().x(), slotFrame.center().y() + EndlessSession::LIFT_CELLS * cell);
    const QPointF target = pointerOnBoard(board, piece, best->x, best->y);
    const double distance = std::hypot(target.x() - start.x(), target.y() - start.y()) / cell;
    const double seconds = BotSettings::dragSeconds(m_settings.speed(), distance);
    m_session.carryPiece(best->slot, start, target, seconds);
    wait(run, seconds,
         [this, run, slot = best->slot, x = best->x, y = best->y] { release(run, slot, x, y); });
}

void EndlessBot::release(Ticket run, int slot, int x, int y)
{
    // Measured at release: the window may have been resized while the piece travelled.
    const QRectF board = m_session.boardFrame();
    const auto& piece = m_session.game().tray[std::size_t(slot)];
    const QPointF at = piece ? pointerOnBoard(board, *piece, x, y) : QPointF();
    m_session.drop(slot, at, board.width() / BOARD_SIDE);
    step(run);
}

void EndlessBot::endOfRun(Ticket run)
{
    const auto& adv = m_session.game().adv;
    if (adv) {
        const bool won = adv->won;
        const auto level = adv->level;
        setTries(won ? 0 : m_tries + 1);
        if (won || m_tries >= MAX_TRIES) {
            setTries(0);
            if (level <= LAST_LEVEL_TO_LEAVE && m_onNext) {
                // Going on may end the session and this bot with it: nothing here touches either afterwards.
                const auto next = m_onNext;
                next();
            } else {
                m_session.stopBotAndRestore();
            }
            return;
        }
    }
    m_session.dealBotGame();
    step(run);
}
