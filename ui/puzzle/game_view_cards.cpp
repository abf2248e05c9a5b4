// The game screen over time: appearing, the walkthrough that holds the clock,
// the hard-level banner, the delayed tutorial hints, the cards by phase and
// the help sheets.
#include "ui/puzzle/game_view.h"

#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/localization.h"
#include "session/progress.h"
#include "session/scheduler.h"
#include "session/sound_engine.h"
#include "ui/kit/overlay.h"
#include "ui/puzzle/card_warmup.h"
#include "ui/puzzle/game_cards.h"
#include "ui/puzzle/hard_banner.h"
#include "ui/puzzle/help_hooks.h"
#include "ui/theme/card_panel.h"

#include <algorithm>

namespace puzzle {
namespace {

constexpr int HARD_BANNER_MS = 1700;
constexpr int TUTORIAL_HINT_MS = 1600;
constexpr int WALKTHROUGH_HINT_MS = 1200;
constexpr qreal DEMO_CELL = 40;
// The cards are drawn ahead once the screen's own first frames are past.
constexpr int CARD_WARMUP_MS = 1000;
const int CARD_WIDTH =
    theme::CardPanel::MAX_CONTENT_WIDTH + 2 * (theme::CardPanel::OUTER + theme::CardPanel::PADDING);
// The help screen is a page of its own: the sheet takes the window's width
// less a small margin (as on the home screen), which the game screen's least
// width keeps above the help's own least width.
constexpr int HELP_SHEET_WIDTH = 900;
constexpr int HELP_SHEET_MARGIN = 12;

bool seen(const Progress& progress, const std::string& key)
{
    const auto& list = progress.data().tutorialSeen;
    return std::find(list.begin(), list.end(), key) != list.end();
}

kit::Overlay* overlayFor(QWidget* host, QWidget* panel, bool sheet, int width = CARD_WIDTH, int margin = 0)
{
    auto* overlay = new kit::Overlay(host);
    overlay->setDimColor(QColor(0, 0, 0, 128));
    overlay->setSheetStyle(sheet);
    overlay->setPanel(panel, width, margin);
    // Solid once it has faded in: the board moving under it then repaints only around the card.
    if (auto* card = qobject_cast<theme::CardPanel*>(panel))
        QObject::connect(overlay, &kit::Overlay::panelFading, card,
                         [card](bool fading) { card->setSolid(!fading); });
    return overlay;
}

void retire(QPointer<kit::Overlay>& overlay)
{
    if (!overlay)
        return;
    kit::Overlay* old = overlay;
    overlay = nullptr;
    QObject::connect(old, &kit::Overlay::dismissed, old, &QObject::deleteLater);
    old->dismiss();
}

GameSession::LoseReason likelyLoss(const GameSession& s)
{
    const auto& blocks = s.level().blocks;
    if (s.level().timeLimit > 0)
        return GameSession::LoseReason::time;
    if (std::any_of(blocks.begin(), blocks.end(), [](const BlockDef& b) { return b.fuse.has_value(); }))
        return GameSession::LoseReason::fuse;
    return s.moveLimit() ? GameSession::LoseReason::moves : GameSession::LoseReason::stuck;
}

// The cards this level is likely to end in, and the pause card, as the actions' presence shapes them: the
// bot's win is told without stars and never loses, a player's win on the clock is most likely swift, and a
// player's loss most likely comes from the level's clock, a fuse or the move limit.
void drawCardsAhead(QWidget* screen, GameSession* s, bool botOn, bool relax, Scheduler* scheduler)
{
    std::vector<CardWarmup::Builder> cards;
    const auto none = [] {};
    const auto won = [s, botOn, relax, none, scheduler] {
        GameSession::Result result;
        result.assisted = botOn;
        result.stars = 3;
        result.swift = !botOn && !relax && s->level().timeLimit > 0;
        ResultActions actions{{}, none, none, {}, scheduler};
        if (!s->isDaily() && s->number() <= 299)
            actions.next = none;
        return GameCards::won(result, s->level().par, s->level().par, actions);
    };
    const auto paused = [none] { return GameCards::paused({none, none, none, none, none}); };
    cards.emplace_back(won);
    cards.emplace_back(paused);
    if (!botOn)
        cards.emplace_back([reason = likelyLoss(*s), none] {
            // A loss on the clock takes no undo; any other comes after a move or more.
            std::function<void()> undo;
            if (reason != GameSession::LoseReason::time)
                undo = none;
            return GameCards::lost(reason, {undo, none, none});
        });
    CardWarmup::start(screen, std::move(cards), std::min(CARD_WIDTH, screen->width()),
                      screen->devicePixelRatioF());
}

} // namespace

void GameView::later(int ms, std::function<void()> fn)
{
    m_services.scheduler.callLater(this, ms, std::move(fn));
}

void GameView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    layoutLayers();
    if (!m_appeared) {
        m_appeared = true;
        appear();
    }
}

void GameView::appear()
{
    GameSession& s = *m_session;
    s.startClock();
    const bool botOn = m_services.bot.isOn();
    if (s.level().hard && !s.isDaily() && !botOn)
        showHardBanner();
    if (s.number() == 1 && !s.isDaily() && !seen(m_services.progress, "walk") && !botOn)
        setWalkthrough(true);
    s.setClockHeld(m_walkthrough);
    const auto& tip = s.level().tutorial;
    if (tip && !s.isDaily() && !seen(m_services.progress, *tip) && !botOn)
        later(TUTORIAL_HINT_MS, [this] { hintIfUntouched(false); });
    onPhase();
    focusTopLayer();
    later(CARD_WARMUP_MS, [this] {
        drawCardsAhead(this, m_session, m_services.bot.isOn(), m_services.settings.relax(),
                       &m_services.scheduler);
    });
}

void GameView::hintIfUntouched(bool alsoWithoutWalkthrough)
{
    if (!m_session || m_session->state().moves != 0 || !m_session->phase().isPlaying())
        return;
    if (!alsoWithoutWalkthrough && m_walkthrough)
        return;
    m_session->requestHint();
}

void GameView::showHardBanner()
{
    m_hardBanner.show(true, HARD_BANNER_MS);
}

void GameView::showHardBannerState()
{
    if (m_hardBanner.value())
        m_hardBannerView->present();
    else
        m_hardBannerView->dismiss();
}

void GameView::setWalkthrough(bool on)
{
    if (on == m_walkthrough)
        return;
    m_walkthrough = on;
    if (m_appeared || on)
        m_session->setClockHeld(on);
    if (on) {
        const auto demo = [hooks = m_services.help] {
            return hooks.dragDemo ? hooks.dragDemo(DEMO_CELL) : nullptr;
        };
        m_walkOverlay =
            overlayFor(this, GameCards::walkthrough(demo(), {[this] { dismissWalkthrough(); }}), false);
        connect(m_walkOverlay, &kit::Overlay::dismissRequested, this, &GameView::dismissWalkthrough);
        m_walkOverlay->present();
        // The card comes with the screen: its twin is drawn while the screen waits to come in, so the
        // first frame finds the panel's body and shadow, the buttons, texts, mascot and demo's board kept.
        CardWarmup::start(this, {[demo] { return GameCards::walkthrough(demo(), {}); }},
                          std::min(CARD_WIDTH, width()), devicePixelRatioF(), true);
    } else {
        retire(m_walkOverlay);
    }
    refresh();
}

void GameView::dismissWalkthrough()
{
    if (!m_walkthrough)
        return;
    m_services.progress.markTutorialSeen("walk");
    setWalkthrough(false);
    later(WALKTHROUGH_HINT_MS, [this] { hintIfUntouched(true); });
    focusTopLayer();
}

void GameView::closeTutorialTip()
{
    m_tutorialDismissed = true;
    if (const auto& tip = m_session->level().tutorial)
        m_services.progress.markTutorialSeen(*tip);
    refresh();
}

void GameView::onPhase()
{
    if (!m_session)
        return;
    const GameSession::Phase phase = m_session->phase();
    Card wanted = Card::none;
    switch (phase.kind) {
    case GameSession::Phase::Kind::paused:
        wanted = Card::paused;
        break;
    case GameSession::Phase::Kind::won:
        wanted = Card::won;
        break;
    case GameSession::Phase::Kind::lost:
        wanted = Card::lost;
        break;
    case GameSession::Phase::Kind::playing:
        break;
    }
    if (wanted == m_card && m_cardOverlay)
        return;
    dropCard();
    if (wanted != Card::none)
        presentCard(buildCard(wanted), wanted);
    refresh();
    if (m_appeared)
        focusTopLayer();
}

void GameView::dropCard()
{
    retire(m_cardOverlay);
    m_card = Card::none;
}

void GameView::presentCard(QWidget* panel, Card card)
{
    m_card = card;
    m_cardOverlay = overlayFor(this, panel, false);
    // Escape and P close the pause card as its resume button does; a result stays.
    if (card == Card::paused) {
        m_cardOverlay->setDismissKeys({Qt::Key_P});
        connect(m_cardOverlay, &kit::Overlay::dismissRequested, this, &GameView::togglePause);
    }
    m_cardOverlay->present();
    // Help sheets stay in front of the card they were opened from.
    if (m_helpOverlay)
        m_helpOverlay->raise();
}

QWidget* GameView::buildCard(Card card)
{
    GameSession* s = m_session;
    const auto home = [this] {
        if (m_onClose)
            m_onClose();
    };
    const auto restart = [s] { s->restart(); };
    switch (card) {
    case Card::paused:
        return GameCards::paused({[this] { togglePause(); }, restart,
                                  [this] { m_services.settings.setShowSettings(true); },
                                  [this] { openHelp(false); }, home});
    case Card::won: {
        ResultActions actions{
            {}, restart, home, [this] { m_services.sound.play(SoundEffect::tap); }, &m_services.scheduler};
        if (!s->isDaily() && s->number() <= 299)
            actions.next = [this] {
                if (m_onNext)
                    m_onNext();
            };
        return GameCards::won(s->result().value_or(GameSession::Result{}), s->state().moves, s->level().par,
                              actions);
    }
    case Card::lost: {
        LoseActions actions{{}, restart, home};
        if (s->canUndo())
            actions.undo = [s] { s->undo(); };
        return GameCards::lost(s->phase().reason, actions);
    }
    case Card::none:
    case Card::walkthrough:
        break;
    }
    return nullptr;
}

void GameView::openHelp(bool levelOnly)
{
    if (m_helpOverlay)
        return;
    (levelOnly ? m_showLevelHelp : m_showHelp) = true;
    const auto done = [this] { closeHelp(); };
    QWidget* panel = nullptr;
    if (m_services.help.helpView)
        panel = m_services.help.helpView(levelOnly ? &m_session->level() : nullptr, done);
    if (panel) {
        m_helpOverlay = overlayFor(this, panel, true, HELP_SHEET_WIDTH, HELP_SHEET_MARGIN);
    } else {
        const auto& tip = m_session->level().tutorial;
        panel = GameCards::helpFallback(levelOnly && tip ? l10n::qtr(*tip) : QString(), done);
        m_helpOverlay = overlayFor(this, panel, true);
    }
    connect(m_helpOverlay, &kit::Overlay::dismissRequested, this, &GameView::closeHelp);
    m_helpOverlay->present();
}

void GameView::closeHelp()
{
    if (!m_helpOverlay)
        return;
    const bool levelHelp = m_showLevelHelp;
    m_showHelp = m_showLevelHelp = false;
    retire(m_helpOverlay);
    // Closing the level help resumes a game it paused; the full help leaves the pause card.
    if (levelHelp && m_session->phase().kind == GameSession::Phase::Kind::paused)
        m_session->setPhase(GameSession::Phase::playing());
    focusTopLayer();
}

bool GameView::overlayUp() const
{
    return m_cardOverlay || m_walkOverlay || m_helpOverlay;
}

bool GameView::keyboardHeld() const
{
    return m_helpOverlay || m_walkOverlay || (m_cardOverlay && m_card == Card::paused);
}

void GameView::focusTopLayer()
{
    // The keyboard goes to what is in front: a sheet, then the walkthrough, then a card.
    for (kit::Overlay* layer : {m_helpOverlay.data(), m_walkOverlay.data(), m_cardOverlay.data()}) {
        if (layer) {
            layer->takeKeyboard();
            return;
        }
    }
    setFocus();
}

QWidget* GameView::cardPanel() const
{
    if (m_walkOverlay)
        return m_walkOverlay->panel();
    return m_cardOverlay ? m_cardOverlay->panel() : nullptr;
}

QWidget* GameView::helpSheetPanel() const
{
    return m_helpOverlay ? m_helpOverlay->panel() : nullptr;
}

} // namespace puzzle
