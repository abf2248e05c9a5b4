// EndlessSession: one run of the block-placing game on screen (classic Endless, daily Endless, or
// Adventure level n) and everything that happens to it: which game a screen starts with, drag and drop
// of tray pieces with snapping, bursts/popups/shake as timed view state, the end of a run, Adventure
// stars, replay, revive, and saving/committing to Progress. Timers run on the Scheduler, so tests drive
// it on the virtual clock. It knows nothing of widgets: positions are in the screen's own coordinate
// space ("endless", logical pixels), which the view reports through setBoardFrame/setSlotFrame. Every
// published field emits its change signal and changed() on every set.
//
// Two jobs have their own types, which the session owns and hands on to: EndlessBoosterTaps (arming the
// hammer and the rocket, the board tap, paying) and EndlessBot (bot play on a scratch game, which drives
// the session through its public operations as the player would). The session's own code is split by
// concern: endless_session.cpp (set-up, publishing, lifecycle, end of a run), endless_session_drop.cpp
// and endless_session_boosters.cpp (what a paid booster does to the board).
#pragma once

// moc cannot parse the standard <span> the engine's piece header pulls in; it needs none of it.
#ifndef Q_MOC_RUN
#include "engine/endless_game.h"
#endif
#include "session/booster.h"
#include "session/endless_booster_taps.h"
#include "session/endless_bot.h"
#include "session/play_services.h"
#include "session/run_token.h"
#include "session/scheduler.h"
#include "session/timed_banner.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

class SoundEngine;
enum class SoundEffect;

class EndlessSession : public QObject {
    Q_OBJECT

  public:
    struct Services : PlayServices {
        SoundEngine& sound;
        Scheduler& scheduler;
        std::function<std::int64_t()> today;       // today's day index
        std::function<std::uint64_t()> randomSeed; // a seed in 1 .. 2^64-1 (tests fix it)
    };
    struct Flavour {
        bool daily = false;
        std::optional<int> level; // Adventure level 1..ADVENTURE_LEVELS
    };
    struct DragState {
        int slot = 0;
        QPointF pointer; // in the screen's coordinate space

        friend bool operator==(const DragState&, const DragState&) = default;
    };
    struct Burst {
        std::uint64_t id = 0;     // new for every burst
        std::map<int, int> cells; // cleared cell index (x + 8y) -> colour index it had
        bool big = false;
        std::set<int> gems; // cells whose gems were collected
    };
    struct Popup {
        std::uint64_t id = 0;
        std::optional<QString> praise; // already translated
        std::int64_t points = 0;
        std::int64_t combo = 0;
    };
    struct Won {
        int stars = 0;
        std::int64_t coins = 0;

        friend bool operator==(const Won&, const Won&) = default;
    };
    // How a published change of `drag` is to be shown by the view.
    enum class DragMotion { none, springBack /* response 0.25, damping 0.8 */, botTravel /* ease-in-out */ };

    static constexpr int REVIVE_PRICE = 100;
    static constexpr double LIFT_CELLS = 0.6;   // piece drawn this far above the pointer
    static constexpr double SNAP_RADIUS = 0.85; // cells, strictly less than
    static constexpr int BIG_LINES = 3;         // lines that make a big burst and shake the board

    EndlessSession(Flavour flavour, Services services, std::function<void()> onClose,
                   std::function<void()> onNext /* empty for classic and daily */, QObject* parent = nullptr);
    ~EndlessSession() override; // cancels the bot and every timer

    // The game a screen of this flavour starts with: its saved run, else a new one.
    EndlessGame startingGame() const;
    // Adventure stars from the moves used and the level's move limit.

    // --- published state (each has a change signal; every set also emits changed()) ---
    const Flavour& flavour() const { return m_flavour; }
    const EndlessGame& game() const { return m_game; }
    const std::optional<DragState>& drag() const { return m_drag; }
    DragMotion lastDragMotion() const { return m_dragMotion; } // readable inside dragStateChanged
    double lastDragSeconds() const { return m_dragSeconds; }   // duration of a botTravel
    std::optional<Booster> armed() const { return m_boosters.armed(); }
    const std::optional<Burst>& burst() const { return m_burst.value(); }
    const std::optional<Popup>& popup() const { return m_popup.value(); }
    bool showHelp() const { return m_showHelp; }
    bool committed() const { return m_committed; }
    int shake() const { return m_shake; }          // each increase shakes the board once
    bool overShown() const { return m_overShown; } // the end card (or bot end banner) is up
    const std::optional<Won>& won() const { return m_won; }
    bool botOn() const { return m_botOn; }
    int botTries() const { return m_bot.tries(); }
    bool beatBest() const { return m_beatBest; }
    // The frames are the view's own reports; setting them publishes nothing.
    QRectF boardFrame() const { return m_boardFrame; }
    const std::array<QRectF, 3>& slotFrames() const { return m_slotFrames; }

    // The best score this screen shows and measures against (the day's own best on a daily screen, also
    // while the bot plays there).
    std::int64_t measuredBest() const;
    // Whether the end card may offer a revive, and whether the player can pay for it.
    bool reviveOffered() const;
    bool reviveAffordable() const;

    // --- lifecycle ---
    void appear();
    void disappear();
    void close(); // stops/restores the bot, commits a finished run, calls onClose
    void openHelp();
    void closeHelp();
    void toggleBot();
    void stopBotAndRestore();
    void replay();
    void revive();

    // --- drag and drop ---
    void setBoardFrame(const QRectF& frame);
    void setSlotFrame(int slot, const QRectF& frame);
    void dragChanged(int slot, QPointF pointer);
    void dragEnded(int slot, QPointF pointer, double cell);
    std::optional<std::pair<int, int>> snapTarget(const EndlessPiece& piece, QPointF pointer,
                                                  double cell) const;
    void drop(int slot, QPointF pointer, double cell);

    // --- boosters (hammer and rocket only) ---
    void toggleBooster(Booster booster);
    void boardTapped(QPointF local, int size, double cell); // local: origin at the grid's top-left
    void useBooster(int x, int y);
    // What the armed booster, once paid for, does to the board at (x, y): the hammer smashes the cell,
    // the rocket clears every cell of its colour. It disarms the booster; unarmed, it does nothing.
    void clearWithBooster(Booster booster, int x, int y);

    // --- what the bot drives ---
    // Deals the bot a scratch game of this screen's kind and clears the last run's view.
    void dealBotGame();
    // Shows the bot picking up the piece of a slot at `from` and carrying it to `to` in `seconds`.
    void carryPiece(int slot, QPointF from, QPointF to, double seconds);

  Q_SIGNALS:
    void gameChanged();
    void dragStateChanged();
    void armedChanged();
    void burstChanged();
    void popupChanged();
    void showHelpChanged();
    void shakeChanged();
    void overShownChanged();
    void wonChanged();
    void botOnChanged();
    void changed(); // after every published change

  private:
    // Publishing: each setter stores, emits its own signal, then changed().
    void setGame(EndlessGame game);
    void setDrag(std::optional<DragState> drag, DragMotion motion, double seconds = 0);
    void setShowHelp(bool show);
    void setOverShown(bool shown);
    void setWon(std::optional<Won> won);
    void setBotOn(bool on);
    void bumpShake();

    // Run lifecycle.
    EndlessGame newEndlessGame(std::int64_t day) const;
    EndlessGame newLevelGame() const; // a fresh game of this screen's Adventure level
    // On the daily screen, records a finished daily run of another day still in its slot with its own
    // day and empties the slot.
    void recordStaleDaily();
    void restorePlayerGame();
    // Sets the end card as given and takes down the Adventure win, burst and popup of the run before.
    void clearRunView(bool overShown);
    bool levelAboveUnlocked() const;
    void commitRun();
    void runEnded();
    void removeFlavourSlot();
    void saveUnlessBot();
    void showBurst(Burst burst);
    void showPopup(std::optional<QString> praise, std::int64_t points, std::int64_t combo, int ms);
    void publishFlags() { Q_EMIT changed(); } // committed, beatBest and botTries have no own signal
    std::uint64_t nextId() { return ++m_lastId; }
    void play(SoundEffect effect);

    // Drop.
    void answerPlacement(const EndlessGame::PlaceResult& result, const std::vector<int>& gemsBefore);
    static void markGems(Burst& burst, const std::vector<int>& gems); // gems on the burst's cells
    void checkNewBest();
    void resetDrag();

    // Bot.
    void startBot();
    void stopBot();

    Flavour m_flavour;
    Services m_services;
    std::function<void()> m_onClose;

    EndlessGame m_game;
    std::optional<DragState> m_drag;
    DragMotion m_dragMotion = DragMotion::none;
    double m_dragSeconds = 0;
    TimedBanner<Burst> m_burst;
    TimedBanner<Popup> m_popup;
    bool m_showHelp = false;
    bool m_committed = false;
    int m_shake = 0;
    bool m_overShown = false;
    std::optional<Won> m_won;
    bool m_botOn = false;
    bool m_beatBest = false;
    QRectF m_boardFrame;
    std::array<QRectF, 3> m_slotFrames{};

    std::uint64_t m_lastId = 0;
    // The end card pending for the game on the board; a new game or the bot's stop ends its wait.
    RunToken m_endCard;

    EndlessBoosterTaps m_boosters;
    EndlessBot m_bot;
};
