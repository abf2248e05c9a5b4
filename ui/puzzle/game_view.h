// The puzzle game screen of one GameSession: the look's backdrop, the main
// column (top bar, HUD, board, status banner, bottom bar), the hard-level
// banner, and the cards laid over it by phase (walkthrough, pause, result,
// loss) and the help sheets. It reads the session's published fields and
// turns clicks and keys (Ctrl+Z undo, H hint, P pause) into its operations
// while no card or sheet is up; it changes no game state itself. It reports
// only through onClose and onNext.
//
// game_view.cpp builds and refreshes the screen; game_view_cards.cpp runs its
// life over time: appearing, the walkthrough, the banners, cards and sheets.
#pragma once

#include "session/game_session.h"
#include "session/timed_banner.h"
#include "ui/puzzle/help_hooks.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AppSettings;
class BotSettings;
class Progress;
class QGraphicsBlurEffect;
class Scheduler;
class SoundEngine;

namespace kit {
class Overlay;
}

namespace puzzle {

class BoardView;
class GameBottomBar;
class GameHud;
class GameTopBar;
class HardBanner;
class StatusBanner;

class GameView : public QWidget {
    Q_OBJECT

  public:
    struct Services : PlayServices {
        SoundEngine& sound;
        Scheduler& scheduler;
        HelpHooks help = {};
    };

    enum class Card { none, walkthrough, paused, won, lost };

    static constexpr int MIN_WIDTH = 520;
    static constexpr int MIN_HEIGHT = 700;
    static constexpr int MAX_COLUMN_WIDTH = 1100;

    GameView(GameSession& session, std::function<void()> onClose, std::function<void()> onNext,
             Services services, QWidget* parent = nullptr);
    ~GameView() override;

    GameSession& session() const { return *m_session; }
    BoardView* board() const { return m_board; }
    GameTopBar* topBar() const { return m_topBar; }
    GameHud* hud() const { return m_hud; }
    StatusBanner* statusBanner() const { return m_banner; }
    GameBottomBar* bottomBar() const { return m_bottom; }
    QWidget* column() const { return m_column; }

    // View state.
    bool walkthrough() const { return m_walkthrough; }
    bool hardBanner() const { return m_hardBanner.value().has_value(); }
    bool showHelp() const { return m_showHelp; }
    bool showLevelHelp() const { return m_showLevelHelp; }
    bool tutorialDismissed() const { return m_tutorialDismissed; }
    Card card() const { return m_card; }
    // The panel of the card on screen, if any.
    QWidget* cardPanel() const;
    QWidget* helpSheetPanel() const;
    bool columnBlurred() const;
    // A card or sheet is up (not on its way out): it holds the keyboard.
    bool overlayUp() const;
    // Whether a layer in front keeps the screen's shortcuts from acting.
    bool keyboardHeld() const;

    // The banner's text now.
    QString bannerText() const;
    // Today's date as the daily puzzle's subtitle.
    static QString dateSubtitle();

    void dismissWalkthrough();
    void closeHelp();
    void togglePause();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // game_view.cpp
    void buildColumn();
    void wireControls();
    void installShortcuts();
    void layoutLayers();
    void refresh();
    void refreshTitle();
    void refreshHud();
    void refreshBanner();
    void refreshBlur();
    bool clockOn() const;
    bool tipApplies() const;
    // Every text the status banner may show on `level`, so its strip keeps one height.
    static QStringList possibleBannerTexts(const Level& level);
    QSize boardSizeFor(const Level& level, std::int64_t number) const;
    int topBarHeight(int titleHeight) const;

    // game_view_cards.cpp
    void appear();
    void setWalkthrough(bool on);
    void showHardBanner();
    void showHardBannerState();
    void onPhase();
    void presentCard(QWidget* panel, Card card);
    void dropCard();
    QWidget* buildCard(Card card);
    void openHelp(bool levelOnly);
    void closeTutorialTip();
    void focusTopLayer();
    void later(int ms, std::function<void()> fn);
    void hintIfUntouched(bool alsoWithoutWalkthrough);

    QPointer<GameSession> m_session;
    std::function<void()> m_onClose;
    std::function<void()> m_onNext;
    Services m_services;

    QWidget* m_backdrop = nullptr;
    QWidget* m_column = nullptr;
    GameTopBar* m_topBar = nullptr;
    GameHud* m_hud = nullptr;
    BoardView* m_board = nullptr;
    StatusBanner* m_banner = nullptr;
    GameBottomBar* m_bottom = nullptr;
    HardBanner* m_hardBannerView = nullptr;
    QGraphicsBlurEffect* m_blur = nullptr;

    QPointer<kit::Overlay> m_cardOverlay;
    QPointer<kit::Overlay> m_walkOverlay;
    QPointer<kit::Overlay> m_helpOverlay;

    bool m_appeared = false;
    bool m_walkthrough = false;
    TimedBanner<bool> m_hardBanner;
    bool m_showHelp = false;
    bool m_showLevelHelp = false;
    bool m_tutorialDismissed = false;
    Card m_card = Card::none;
};

} // namespace puzzle
