// The main window's screen switcher. From three pieces of state — a running
// puzzle session, an open block-game run (daily or classic) and an Adventure
// position (0 the map, n a level) — it shows exactly one screen: the game, the
// home screen, an Endless run, the Adventure map or an Adventure level. It
// owns the puzzle session, stopping the old one before a new level starts,
// animates the switch to and from home, and keeps the music in step when the
// application becomes active again. Closing a game of any kind turns the bot
// off, so a bot asked for once never carries over to the player's next game.
//
// Screens call back into it from their own button handlers, so the switch to
// the new screen happens once the current event is over.
#pragma once

#include "app/screen_factory.h"
#include "ui/kit/deferred_call.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct AppContext;
struct Level;
class GameSession;
class HomeView;
class QVariantAnimation;

class RootView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int TRANSITION_MS = 280;

    RootView(AppContext& context, const ScreenFactory& screens, QWidget* parent = nullptr);
    ~RootView() override;

    GameSession* session() const { return m_session.get(); }
    std::optional<bool> endless() const { return m_endless; }
    std::optional<int> adventure() const { return m_adventure; }
    bool homeShown() const { return !m_session && !m_endless && !m_adventure; }
    // The screen on display (after flush()), and the home screen when it is that.
    QWidget* screen() const { return m_screen; }
    HomeView* home() const;
    // Which screen is up: "12-false" for a game, "true" for the daily run, "adv7", "home", "map".
    QString identity() const;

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
    void scheduleShow();
    void showScreen();
    QWidget* buildScreen();
    void transition(QWidget* from, QWidget* to, bool homeIn);
    void finishTransition();
    void applicationStateChanged(Qt::ApplicationState state);

    AppContext& m_context;
    const ScreenFactory& m_screens;
    std::unique_ptr<GameSession> m_session;
    std::optional<bool> m_endless;
    std::optional<int> m_adventure;

    QWidget* m_screen = nullptr;
    QString m_shownIdentity;
    kit::DeferredCall m_show{this, [this] { showScreen(); }};
    QPointer<QWidget> m_leavingScreen;
    // Sessions of screens still on their way out; released with those screens.
    std::vector<std::unique_ptr<GameSession>> m_retired;
    QVariantAnimation* m_animation = nullptr;
};
