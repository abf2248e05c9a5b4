// The main window's screen switcher. The screen on display is one value
// (ScreenId): the home screen, a puzzle level or the daily puzzle, an Endless
// run, the Adventure map or an Adventure level. The root view owns the play
// session of that screen, whichever game it is: it makes the session when the
// screen changes, gives it its exits (leaving, and the bot's way on to the next
// level), and stops it when the screen leaves. Every way out of a screen, the
// player's or the bot's, comes back here through those exits. Asking for the
// screen already on display keeps it and its session. It also animates the
// switch to and from home, and keeps the music in step when the application
// becomes active again. Closing a game of any kind turns the bot off, so a bot
// asked for once never carries over to the player's next game.
//
// The keyboard follows the player across screens: the control that had it
// keeps it on the next puzzle level's screen (the bot's Stop, level after
// level), and coming home gives it back to the card that left home.
//
// Screens call back into it from their own button handlers, so the switch to
// the new screen happens once the current event is over.
#pragma once

#include "app/screen_factory.h"
#include "app/screen_id.h"
#include "ui/kit/deferred_call.h"
#include "ui/kit/tab_navigation.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct AppContext;
struct Level;
class EndlessSession;
class GameSession;
class HomeView;
class QVariantAnimation;

class RootView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int TRANSITION_MS = 280;
    // The longest a screen coming in waits for what it draws ahead: before it slides in over home, or
    // before it takes the place of the screen it replaces.
    static constexpr int HOLD_MS = 250;

    RootView(AppContext& context, const ScreenFactory& screens, QWidget* parent = nullptr);
    ~RootView() override;

    // The screen asked for; it is on display after flush().
    const ScreenId& current() const { return m_current; }
    // The play session of that screen, if it is a game of that kind.
    GameSession* session() const { return m_puzzle.get(); }
    EndlessSession* endlessSession() const { return m_endless.get(); }
    // The screen on display (after flush()), and the home screen when it is that.
    QWidget* screen() const { return m_screen; }
    HomeView* home() const;

    void startLevel(const Level& level, std::int64_t number, bool isDaily);
    void closeGame();
    void nextLevel();
    void openEndless(bool daily);
    void closeEndless();
    void openAdventure(int n);
    void resetAdventure(bool toMap);
    void nextAdventure(int n);

    void flush(); // shows a waiting screen at once and ends a running transition

    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool leaveFor(const ScreenId& next);
    void open(const ScreenId& next);
    void retireSessions();
    QObject* liveSession() const;
    std::function<void()> nextAdventureOf(const ScreenId& screen);
    void showScreen();
    QWidget* buildScreen();
    QWidget* buildHome();
    kit::FocusPlace keyboardPlaceFrom(QWidget* old, bool wasHome, bool isHome);
    void placeKeyboard(const kit::FocusPlace& place);
    void transition(QWidget* from, QWidget* to, bool homeIn, bool stillMover);
    void startWhenDrawn(QObject* homeFade, const std::function<void()>& drawHome);
    void release(const QVariantAnimation* animation);
    void replaceWhenDrawn(QWidget* old);
    void replaced(const QWidget* old);
    void finishTransition();
    void endTransition();
    void applicationStateChanged(Qt::ApplicationState state);

    AppContext& m_context;
    const ScreenFactory& m_screens;
    ScreenId m_current;
    std::unique_ptr<GameSession> m_puzzle;
    std::unique_ptr<EndlessSession> m_endless;

    QWidget* m_screen = nullptr;
    ScreenId m_shown;
    QObject* m_shownSession = nullptr; // the session the screen on display was built over
    kit::DeferredCall m_show{this, [this] { showScreen(); }};
    QPointer<QWidget> m_leavingScreen;
    // Sessions of screens still on display or on their way out; released with those screens.
    std::vector<std::unique_ptr<QObject>> m_retired;
    QVariantAnimation* m_animation = nullptr;
    kit::FocusPlace m_homeFocus; // where the keyboard was on the home screen when it was left
    QPixmap m_homePicture;       // home as it fades, kept from one change to the next
    QPixmap m_moverPicture;      // the map as it slides, likewise
};
