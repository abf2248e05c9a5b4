// Bringing the block-placing screen in line with its session: the HUD, the board, the tray and the
// floating piece, the bottom bar, what is blurred and what takes the pointer, and the cards.
#include "ui/blocks/endless_view.h"

#include "session/app_settings.h"
#include "session/endless_session.h"
#include "session/localization.h"
#include "session/progress.h"
#include "ui/blocks/endless_board_view.h"
#include "ui/blocks/endless_booster_bar.h"
#include "ui/blocks/endless_bot_banner.h"
#include "ui/blocks/endless_cards.h"
#include "ui/blocks/endless_float_layer.h"
#include "ui/blocks/endless_goal_strip.h"
#include "ui/blocks/endless_header.h"
#include "ui/blocks/endless_help_card.h"
#include "ui/blocks/endless_overlay.h"
#include "ui/blocks/endless_panel.h"
#include "ui/blocks/endless_revive_button.h"
#include "ui/blocks/endless_score_strip.h"
#include "ui/blocks/endless_tray_slot.h"

#include <QGraphicsBlurEffect>

namespace blocks {
namespace {

// Copies the session's present state into the child widgets, always pulling it afresh instead of
// being told what changed, so a step can be run again at no harm. A full refresh goes through the
// game step first, then the drag, the bottom bar and the effects, and ends with the help card.
// Drag and preview both turn the dragged slot into a piece through one lookup, which yields null
// for a bad index or an empty slot. Cell sizes come from the last layout, and only a bottom bar of
// a new size asks for another.
const EndlessPiece* trayPiece(const EndlessGame& game, int slot)
{
    if (slot < 0 || slot >= int(game.tray.size()) || !game.tray[std::size_t(slot)])
        return nullptr;
    return &*game.tray[std::size_t(slot)];
}

} // namespace

void EndlessView::refreshAll()
{
    // Every step reads the session itself, so none needs a result from an earlier one. The help
    // card step only raises or drops the card; the blur and the resting input that go with it are
    // set by refreshInert, inside refreshGame.
    refreshGame();
    refreshDrag();
    refreshBottomBar();
    refreshBurst();
    refreshPopup();
    m_board->setShake(m_session->shake());
    refreshHelpCard();
}

void EndlessView::refreshGame()
{
    const EndlessGame& game = m_session->game();
    refreshHud();
    refreshTray();
    // Only an Adventure level carries gems; the other runs hand the board an empty list.
    const std::vector<int> gems = game.adv ? game.adv->gems : std::vector<int>{};
    m_board->setBoard(game.grid, gems, m_services.settings.symbols(), m_services.settings.calm());
    refreshPreview();
    refreshInert();
    refreshEndCard();
    refreshBotEnd();
}

void EndlessView::refreshHud()
{
    const EndlessSession& s = *m_session;
    const EndlessGame& game = s.game();
    const auto& flavour = s.flavour();
    QString title = l10n::qtr("modeEndless");
    // A level number wins over the daily flag, and the endless title stays when neither is set.
    if (flavour.level)
        title = l10n::qtr("levelN", {*flavour.level});
    else if (flavour.daily)
        title = l10n::qtr("endlessDaily");
    m_header->setTitle(title);
    m_header->setBotOn(s.botOn());
    m_header->setCoins(m_services.progress.data().coins);
    // Either strip may be null, so each is tested before use. The goal strip also needs the
    // Adventure state that its figures are worked out from.
    if (m_scoreStrip)
        m_scoreStrip->setState(game.score, s.measuredBest(), game.combo, game.dry);
    if (m_goalStrip && game.adv)
        m_goalStrip->setState(game.adv->kind, GoalFigures::of(*game.adv, game.lines, game.score, game.moves));
}

void EndlessView::refreshTray()
{
    const EndlessGame& game = m_session->game();
    const bool symbols = m_services.settings.symbols();
    std::vector<EndlessPiece> waiting;
    for (int i = 0; i < 3; ++i) {
        const EndlessPiece* piece = trayPiece(game, i);
        // An empty slot is passed on as null, which clears the piece shown there before. Slots
        // draw at the smaller tray scale of the metrics, trayCell.
        m_slots[std::size_t(i)]->setPiece(piece, m_metrics.trayCell, symbols);
        if (piece)
            waiting.push_back(*piece);
    }
    // The float layer gets copies of the waiting pieces, measured with the board's cell and not
    // the tray's, the same cell refreshDrag passes for the floating piece.
    m_float->prepareLift(std::move(waiting), m_metrics.cell, symbols);
}

void EndlessView::refreshDrag()
{
    const EndlessSession& s = *m_session;
    const auto& drag = s.drag();
    const bool springBack = s.lastDragMotion() == EndlessSession::DragMotion::springBack;
    // All three slots are told, not just the dragged one, so a slot whose drag has ended is
    // released here, with the flag saying whether its piece springs back.
    for (int i = 0; i < 3; ++i)
        m_slots[std::size_t(i)]->setDragged(drag && drag->slot == i, springBack);
    const EndlessPiece* piece = drag ? trayPiece(s.game(), drag->slot) : nullptr;
    const bool travel = s.lastDragMotion() == EndlessSession::DragMotion::botTravel;
    // Without a drag this passes a null piece and a default point. The duration is nonzero only
    // for a bot's travel; a piece under the player's pointer gets 0 and so has no travel time.
    m_float->setDrag(piece, drag ? drag->pointer : QPointF(), m_metrics.cell, m_services.settings.symbols(),
                     travel ? s.lastDragSeconds() : 0);
    refreshPreview();
}

void EndlessView::refreshPreview()
{
    const EndlessSession& s = *m_session;
    const auto& drag = s.drag();
    const EndlessPiece* piece = drag ? trayPiece(s.game(), drag->slot) : nullptr;
    const auto target = piece ? s.snapTarget(*piece, drag->pointer, m_metrics.cell) : std::nullopt;
    // One test covers three cases: no drag, a dragged slot without a piece, and a pointer with no
    // snap target. Each clears the old preview, which would otherwise stay on the board.
    if (!target) {
        m_board->setPreview(std::nullopt);
        return;
    }
    // The full lines are worked out as if the piece already lay at the target, so the board can
    // highlight what a drop would complete while the game itself stays unchanged.
    const FullLines lines = s.game().fullLinesAfterPlacing(*piece, target->first, target->second);
    BoardPreview preview;
    preview.cells.assign(piece->cells().begin(), piece->cells().end());
    preview.color = int(piece->color);
    preview.x = target->first;
    preview.y = target->second;
    preview.rows = lines.rows();
    preview.cols = lines.cols();
    m_board->setPreview(std::move(preview));
}

void EndlessView::refreshBottomBar()
{
    const EndlessSession& s = *m_session;
    const Progress& progress = m_services.progress;
    m_boosters->setState(s.armed(), progress.count(Booster::hammer), progress.count(Booster::rocket),
                         progress.data().coins);
    // The booster bar and the bot's banner share the bottom place, and these two opposite
    // conditions show exactly one of them.
    m_boosters->setVisible(!s.botOn());
    m_botBanner->setVisible(s.botOn());
    // Checked after the new state and visibility are set. A change that leaves the bar's size
    // alone, such as a new count of the same width, costs no layout.
    if (partSizes().bottomBar != m_arrangement.bottomBar.size())
        relayout();
}

void EndlessView::refreshBurst()
{
    m_board->setBurst(m_session->burst());
}

void EndlessView::refreshPopup()
{
    m_float->setPopup(m_session->popup());
}

bool EndlessView::playAreaBlurred() const
{
    // Index 0 is the core's blur. The three queries read back what refreshInert set on the
    // widgets, so they answer for the last refresh and not for a session change since then.
    return m_blurs[0]->isEnabled();
}

bool EndlessView::boardLive() const
{
    return !m_core->testAttribute(Qt::WA_TransparentForMouseEvents);
}

bool EndlessView::barsLive() const
{
    return !m_header->testAttribute(Qt::WA_TransparentForMouseEvents);
}

// The board and tray rest while the run is over or the help card is up. The header and the bottom bar
// rest with them, except while the bot plays: then Stop, Home and the bot button stay sharp and live,
// also in the pause after a bot run has ended.
void EndlessView::refreshInert()
{
    const EndlessSession& s = *m_session;
    const bool over = s.game().over;
    const bool help = s.showHelp();
    const bool coreResting = over || help;
    // Example: a bot run that is over, with no help card, gives coreResting true and barsResting
    // false. With the bot off, both are true; with the help card up, both are true whoever plays.
    const bool barsResting = help || (over && !s.botOn());
    m_blurs[0]->setEnabled(coreResting);
    m_core->setAttribute(Qt::WA_TransparentForMouseEvents, coreResting);
    // Starts at 1 because index 0, the core, follows its own condition above.
    for (std::size_t i = 1; i < m_blurs.size(); ++i)
        m_blurs[i]->setEnabled(barsResting);
    // Both bottom widgets get the flag, including the hidden one, so whichever is shown next
    // already has the right state.
    for (QWidget* bar : {static_cast<QWidget*>(m_header), static_cast<QWidget*>(m_boosters),
                         static_cast<QWidget*>(m_botBanner)})
        bar->setAttribute(Qt::WA_TransparentForMouseEvents, barsResting);
    // Taps on cells count only for an armed booster, and only while the player is in charge of a
    // live board.
    m_board->setTapLayer(s.armed().has_value() && !coreResting && !s.botOn());
}

void EndlessView::refreshHelpCard()
{
    const EndlessSession& s = *m_session;
    // The overlay itself is the record of whether the card is up, so repeated refreshes neither
    // rebuild an open card nor dismiss an absent one.
    const bool shown = m_overlay->panel(EndlessOverlay::Layer::help) != nullptr;
    if (s.showHelp() && !shown) {
        EndlessSession* session = m_session;
        m_overlay->present(
            EndlessOverlay::Layer::help,
            EndlessHelpCard::build(s.flavour().level.has_value(), [session] { session->closeHelp(); }));
    } else if (!s.showHelp() && shown) {
        m_overlay->dismiss(EndlessOverlay::Layer::help);
    }
}

QWidget* EndlessView::buildEndCard()
{
    // The card offers the next level only after a win below the last level.
    return EndlessCards::forSession(*m_session, m_onNext);
}

void EndlessView::refreshEndCard()
{
    const EndlessSession& s = *m_session;
    const EndlessGame& game = s.game();
    const bool wanted = game.over && s.overShown() && !s.botOn();
    if (!wanted) {
        if (m_overlay->panel(EndlessOverlay::Layer::end))
            m_overlay->dismiss(EndlessOverlay::Layer::end);
        // Forgetting the key makes the next end card count as new even if its figures match the
        // last one's.
        m_endCardKey.clear();
        return;
    }
    // Only what the card says rebuilds it; whether the revive can be paid is updated in place.
    const auto won = s.won();
    // The key joins every figure that calls for a new card. A run without a win, at score 1200, 35
    // moves and a best of 1500, starts "1200|35|1500|" and ends "|-1|-1", where -1 stands for no
    // stars and no coins to report.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(game.score)
                            .arg(game.moves)
                            .arg(s.measuredBest())
                            .arg(s.reviveOffered())
                            .arg(won ? won->stars : -1)
                            .arg(won ? won->coins : -1);
    // The panel is tested as well as the key, since equal figures are no use if the card is not on
    // the overlay.
    if (key != m_endCardKey || !m_overlay->panel(EndlessOverlay::Layer::end)) {
        m_endCardKey = key;
        m_overlay->present(EndlessOverlay::Layer::end, buildEndCard());
    }
    // The end panel is present by now, either kept or just put up. A card without a revive button
    // gives null here and is left alone.
    if (auto* revive = m_overlay->panel(EndlessOverlay::Layer::end)->findChild<EndlessReviveButton*>())
        revive->setAffordable(s.reviveAffordable());
}

void EndlessView::refreshBotEnd()
{
    const EndlessSession& s = *m_session;
    const EndlessGame& game = s.game();
    if (!s.botOn() || !game.over) {
        // Two empty values take the banner's content away, both when the player plays and while a
        // bot run is still going.
        m_botEnd->setContent(std::nullopt, std::nullopt);
        return;
    }
    std::optional<QString> score;
    QString title = l10n::qtr("noRoom");
    if (game.adv) {
        // The win is tested before the move limit, so a level won on its last move, say 20 of 20,
        // reads as cleared and not as out of moves.
        if (game.adv->won)
            title = l10n::qtr("levelClear");
        else if (game.moves >= game.adv->limit)
            title = l10n::qtr("outOfMoves");
    } else {
        score = l10n::qtr("scoreN", {game.score});
    }
    m_botEnd->setContent(title, score);
    // The new text can change the banner's size, so it is placed again after the content is set.
    placeBotEnd();
}

} // namespace blocks
