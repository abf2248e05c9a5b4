// EndlessSession set-up, publishing and the life of a run on screen: the game a screen starts with,
// appearing and leaving, committing a finished run once, the end of a run with Adventure stars, the
// timed bursts and popups, starting and stopping the bot, replay and revive.
#include "session/endless_session.h"

#include "engine/endless_score.h"
#include "session/bot_settings.h"
#include "session/progress.h"
#include "session/publish.h"
#include "session/sound_engine.h"

#include <algorithm>

namespace {

constexpr int BURST_MS = 750;
constexpr int BIG_BURST_MS = 1000;
constexpr int END_CARD_MS = 700;
constexpr const char* HELP_ENDLESS = "help.endless";
constexpr const char* HELP_ADVENTURE = "help.adventure";

// A stored run can say "not over" while no tray piece fits anywhere (an older build, a damaged save);
// shown as it is, it would leave a dead board with no card.
EndlessGame overWhenStuck(EndlessGame game)
{
    if (!game.over && !anyTrayPieceFits(game.tray, game.grid))
        game.over = true;
    return game;
}

} // namespace

EndlessSession::EndlessSession(Flavour flavour, Services services, std::function<void()> onClose,
                               std::function<void()> onNext, QObject* parent)
    : QObject(parent), m_flavour(flavour), m_services(std::move(services)), m_onClose(std::move(onClose)),
      m_burst(m_services.scheduler, *this, announcer(*this, &EndlessSession::burstChanged)),
      m_popup(m_services.scheduler, *this, announcer(*this, &EndlessSession::popupChanged)),
      m_boosters(*this, m_services.progress, m_services.sound,
                 announcer(*this, &EndlessSession::armedChanged)),
      m_bot(*this, m_services.scheduler, m_services.bot, std::move(onNext), [this] { publishFlags(); })
{
    recordStaleDaily();
    m_game = startingGame();
}

EndlessSession::~EndlessSession()
{
    // Every other timer is owned by this object and dies with it.
    m_bot.cancel();
}

// --- publishing ---

void EndlessSession::setGame(EndlessGame game)
{
    m_endCard.end(); // an end card pending for the game replaced here never shows
    publish(*this, m_game, std::move(game), &EndlessSession::gameChanged);
}

void EndlessSession::setDrag(std::optional<DragState> drag, DragMotion motion, double seconds)
{
    m_dragMotion = motion;
    m_dragSeconds = seconds;
    publish(*this, m_drag, drag, &EndlessSession::dragStateChanged);
}

void EndlessSession::setShowHelp(bool show)
{
    publish(*this, m_showHelp, show, &EndlessSession::showHelpChanged);
}

void EndlessSession::setOverShown(bool shown)
{
    publish(*this, m_overShown, shown, &EndlessSession::overShownChanged);
}

void EndlessSession::setWon(std::optional<Won> won)
{
    publish(*this, m_won, won, &EndlessSession::wonChanged);
}

void EndlessSession::setBotOn(bool on)
{
    publish(*this, m_botOn, on, &EndlessSession::botOnChanged);
}

void EndlessSession::bumpShake()
{
    publish(*this, m_shake, m_shake + 1, &EndlessSession::shakeChanged);
}

void EndlessSession::play(SoundEffect effect)
{
    m_services.sound.play(effect);
}

// --- the game a screen starts with ---

EndlessGame EndlessSession::startingGame() const
{
    Progress& progress = m_services.progress;
    if (m_flavour.level) {
        if (auto saved = progress.loadAdventureGame(*m_flavour.level))
            return overWhenStuck(std::move(*saved));
        return newLevelGame();
    }
    if (auto saved = progress.loadEndlessGame(m_flavour.daily))
        return overWhenStuck(std::move(*saved));
    return newEndlessGame(m_services.today());
}

EndlessGame EndlessSession::newLevelGame() const
{
    return EndlessGame::newAdventure(AdventureLevel::generate(*m_flavour.level));
}

// Days before the first daily (a clock set before 2026) use the same seed formula, wrapping modulo 2^64:
// every day still has one run shared by all players.
EndlessGame EndlessSession::newEndlessGame(std::int64_t day) const
{
    if (m_flavour.daily)
        return EndlessGame::newGame(EndlessGame::dailySeed(day), day);
    return EndlessGame::newGame(m_services.randomSeed());
}

// A daily run finished shortly before midnight and left without closing the screen would otherwise never
// count: the daily screen of a later day does not load it, and today's run is saved over it.
void EndlessSession::recordStaleDaily()
{
    if (m_flavour.level || !m_flavour.daily)
        return;
    const auto stale = m_services.progress.loadDailyGameAnyDay();
    if (!stale || !stale->over || !stale->daily || *stale->daily == m_services.today())
        return;
    m_services.progress.recordEndless(*stale);
    m_services.progress.endlessSlots().remove(EndlessSlots::Slot::daily);
}

// --- lifecycle ---

std::int64_t EndlessSession::measuredBest() const
{
    if (m_flavour.daily) {
        // The bot's scratch run has no day; the screen still measures against the player's day.
        const auto day = !m_botOn && m_game.daily ? *m_game.daily : m_services.today();
        return m_services.progress.endlessDailyBest(day);
    }
    return m_services.progress.data().endlessBest.value_or(0);
}

void EndlessSession::appear()
{
    if (m_game.over)
        setOverShown(true);
    m_beatBest = measuredBest() < m_game.score;
    publishFlags();
    if (m_services.bot.isOn()) {
        startBot();
        return;
    }
    const std::string key = m_flavour.level ? HELP_ADVENTURE : HELP_ENDLESS;
    const auto& seen = m_services.progress.data().tutorialSeen;
    if (std::find(seen.begin(), seen.end(), key) != seen.end() || m_game.over)
        return;
    m_services.progress.markTutorialSeen(key);
    setShowHelp(true);
}

void EndlessSession::disappear()
{
    // Only the loop goes: botOn keeps its value, the screen is going away.
    m_bot.cancel();
    if (m_game.over && !m_game.adv && !m_botOn)
        commitRun();
}

void EndlessSession::commitRun()
{
    if (m_committed)
        return;
    m_committed = true;
    publishFlags();
    m_services.progress.recordEndless(m_game);
    removeFlavourSlot();
}

void EndlessSession::removeFlavourSlot()
{
    using Slot = EndlessSlots::Slot;
    const Slot slot = m_flavour.level ? Slot::adventure : m_flavour.daily ? Slot::daily : Slot::classic;
    m_services.progress.endlessSlots().remove(slot);
}

void EndlessSession::close()
{
    const bool botWasOn = m_botOn;
    stopBot();
    if (botWasOn && !levelAboveUnlocked())
        restorePlayerGame();
    if (m_game.over && !m_game.adv)
        commitRun();
    m_onClose(); // may end this object: nothing after it
}

void EndlessSession::openHelp()
{
    setShowHelp(true);
    play(SoundEffect::tap);
}

void EndlessSession::closeHelp()
{
    setShowHelp(false);
}

void EndlessSession::toggleBot()
{
    if (m_botOn)
        stopBotAndRestore();
    else
        startBot();
    play(SoundEffect::tap);
}

bool EndlessSession::levelAboveUnlocked() const
{
    return m_flavour.level && *m_flavour.level > m_services.progress.adventureUnlocked();
}

void EndlessSession::stopBotAndRestore()
{
    stopBot();
    // The bot may have moved on to a level the player has not opened; that level is not the player's to
    // take over, so the screen leaves for the map instead.
    if (levelAboveUnlocked()) {
        m_onClose();
        return;
    }
    restorePlayerGame();
}

void EndlessSession::restorePlayerGame()
{
    recordStaleDaily();
    setGame(startingGame());
    clearRunView(m_game.over);
}

void EndlessSession::clearRunView(bool overShown)
{
    setOverShown(overShown);
    setWon(std::nullopt);
    m_burst.clear();
    m_popup.clear();
}

// --- timed view state ---

void EndlessSession::showBurst(Burst burst)
{
    const int ms = burst.big ? BIG_BURST_MS : BURST_MS;
    m_burst.show(std::move(burst), ms);
}

void EndlessSession::showPopup(std::optional<QString> praise, std::int64_t points, std::int64_t combo, int ms)
{
    m_popup.show(Popup{nextId(), std::move(praise), points, combo}, ms);
}

// --- the bot ---

void EndlessSession::startBot()
{
    if (m_botOn && m_bot.waiting())
        return;
    setBotOn(true);
    m_services.bot.setOn(true);
    setShowHelp(false);
    m_boosters.disarm();
    setDrag(std::nullopt, DragMotion::none);
    m_bot.start();
}

void EndlessSession::stopBot()
{
    m_bot.cancel();
    m_endCard.end(); // the bot run's pending end banner never shows
    setBotOn(false);
    m_services.bot.setOn(false);
    setDrag(std::nullopt, DragMotion::none);
}

void EndlessSession::dealBotGame()
{
    if (m_flavour.level)
        setGame(newLevelGame());
    else
        setGame(EndlessGame::newGame(m_services.randomSeed()));
    clearRunView(false);
}

void EndlessSession::carryPiece(int slot, QPointF from, QPointF to, double seconds)
{
    play(SoundEffect::pickup);
    setDrag(DragState{slot, from}, DragMotion::none);
    setDrag(DragState{slot, to}, DragMotion::botTravel, seconds);
}

// --- end of a run ---

void EndlessSession::runEnded()
{
    const bool goalWon = m_game.adv && m_game.adv->won;
    if (m_botOn) {
        play(goalWon ? SoundEffect::win : SoundEffect::lose);
    } else if (goalWon && !m_won) {
        const int stars = adventureWinStars(m_game.moves, m_game.adv->limit);
        const auto coins = m_services.progress.recordAdventure(int(m_game.adv->level), stars);
        setWon(Won{stars, coins});
        m_services.progress.endlessSlots().remove(EndlessSlots::Slot::adventure);
        play(SoundEffect::win);
    } else if (!goalWon) {
        play(SoundEffect::lose);
    }
    m_endCard.later(m_services.scheduler, this, m_endCard.start(), END_CARD_MS,
                    [this] { setOverShown(true); });
}

void EndlessSession::replay()
{
    if (m_botOn)
        return; // the end card is not offered while the bot plays; its runs are never recorded
    if (m_flavour.level) {
        m_services.progress.endlessSlots().remove(EndlessSlots::Slot::adventure);
        setGame(newLevelGame());
        setWon(std::nullopt);
    } else {
        commitRun();
        m_committed = false;
        m_beatBest = false;
        publishFlags();
        setGame(newEndlessGame(m_services.today()));
        m_services.progress.saveEndlessGame(m_game);
    }
    setOverShown(false);
    m_burst.clear();
    m_popup.clear();
    m_boosters.disarm();
}

bool EndlessSession::reviveOffered() const
{
    return !m_botOn && m_game.over && !m_game.revived && m_game.hasMovesLeft();
}

bool EndlessSession::reviveAffordable() const
{
    return m_services.progress.data().coins >= REVIVE_PRICE;
}

void EndlessSession::revive()
{
    // Checked before paying: coins are never taken for a revive the game would refuse.
    if (!reviveOffered() || !m_services.progress.spend(REVIVE_PRICE))
        return;
    EndlessGame game = m_game;
    game.revive();
    setGame(std::move(game));
    setOverShown(false);
    play(SoundEffect::booster);
    m_services.progress.saveEndlessGame(m_game);
    // A refilled tray that still fits nowhere ends the run again, this time without a revive on offer.
    if (m_game.over)
        runEnded();
}

void EndlessSession::saveUnlessBot()
{
    if (!m_botOn)
        m_services.progress.saveEndlessGame(m_game);
}
