// The home screen: backdrop, the scaled scrolling column with the header
// (title, stars, coins, help and settings), the mode switch, and the section
// of the chosen mode — for the puzzle the continue, garden, daily and bot
// cards and the ten chapters, for Blocks the Endless or the Adventure cards —
// plus the three sheets it opens itself (the first-run picker, the garden,
// help). Every start of a game leaves through one of its links, and the help
// sheet shows the help screen its links build; the settings sheet is asked for
// through the settings.
//
// The column is rebuilt from state whenever something it shows changes, and
// when the day has turned since it was built (the daily cards belong to a
// day). The rebuild waits for the end of the current event, so a control is
// never destroyed inside its own handler.
#pragma once

#include "session/app_settings.h"
#include "session/play_services.h"
#include "ui/kit/deferred_call.h"
#include "ui/theme/sizes.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <set>

class LevelBank;
class QScrollArea;
class QVBoxLayout;
class Scheduler;
class SoundEngine;
struct Level;
namespace kit {
class Overlay;
}
namespace home {
class ColumnAhead;
class SwitchAhead;
} // namespace home
namespace theme {
class ArtBackdrop;
}

class HomeView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int MIN_WIDTH = 520;
    static constexpr int MIN_HEIGHT = 700;
    static constexpr int DAY_CHECK_MS = 30'000;
    static constexpr int SWITCH_FADE_MS = 200;

    // What the home reads and changes besides the player's settings and progress.
    struct Services : PlayServices {
        const LevelBank& bank;
        SoundEngine& sound;
        Scheduler& scheduler;
        std::function<std::int64_t()> today; // today's day index
    };
    // Where the home leads, for the program to build: the three ways into a
    // game, and the help screen (no help button without one).
    struct Links {
        std::function<void(bool daily)> onEndless;
        std::function<void(int adventure)> onAdventure;
        std::function<void(const Level&, std::int64_t number, bool isDaily)> onPlay;
        std::function<QWidget*(std::function<void()> onClose)> help = {};
    };

    HomeView(Services services, Links links, QWidget* parent = nullptr);
    ~HomeView() override;

    // State, for the root view and tests.
    const std::set<int>& expanded() const { return m_expanded; }
    bool pickingSkill() const { return m_pickSkill; }
    bool showingGarden() const { return m_showGarden; }
    qreal zoom() const { return m_sizes.zoom; }
    QWidget* column() const { return m_column; }
    QWidget* pickerSheet() const;
    QWidget* gardenSheet() const;

    // Actions of the controls.
    void toggleChapter(int chapter);
    void openSettings();
    void openHelp();
    void closeHelp();
    void openGarden();
    void closeGarden();
    void tapGates();
    void tapBlocks();
    void tapBlocksMode(AppSettings::BlocksMode mode);
    void playLevel(int level);
    void playContinue();
    void playDaily();
    void watchBotPlay();
    void skillPickerDone();

    // Runs a rebuild that is waiting, at once (tests and screenshots).
    void flush();
    // Drops what home still meant to draw ahead: it is leaving, and another screen's frames come first.
    void stopDrawingAhead();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void scheduleRebuild();
    void viewportResized();
    void rebuild();
    QWidget* buildColumn(qreal width);
    QWidget* header(qreal width, QWidget* parent);
    // The switch as it shows `side` and, on the Blocks side, `mode`.
    QWidget* modeSwitch(QWidget* parent, AppSettings::HomeSide side, AppSettings::BlocksMode mode);
    void addPuzzleSection(QVBoxLayout* layout, qreal width, QWidget* parent);
    void addChapter(QVBoxLayout* layout, int chapter, qreal width, QWidget* parent);
    void switchTapped(const std::function<void()>& action);
    void fadeOutColumn();
    void checkDay();
    void expandCurrentChapter();
    int currentChapter() const;
    kit::Overlay* makeSheet(QWidget* panel, int maxWidth, int margin);
    void closeSheet(kit::Overlay*& sheet);

    Services m_services;
    Links m_links;
    Sizes m_sizes;
    std::set<int> m_expanded;
    // The chapter just opened whose grid unrolls when next built.
    static constexpr int NO_CHAPTER = -1;
    int m_unrolling = NO_CHAPTER;
    bool m_pickSkill = false;
    bool m_showGarden = false;
    bool m_showHelp = false;
    kit::DeferredCall m_rebuild{this, [this] { rebuild(); }};
    bool m_appeared = false;
    qreal m_builtWidth = -1;
    // The width built before a scrollbar came or went; a rebuild that would
    // widen back to it again is a flip that never ends, and is not made.
    int m_flipWidth = -1;
    bool m_rebuildForViewport = false;
    std::int64_t m_builtDay = 0;
    QPointer<QWidget> m_switchFade;
    home::SwitchAhead* m_switchAhead = nullptr;
    home::ColumnAhead* m_columnAhead = nullptr;

    theme::ArtBackdrop* m_backdrop = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_column = nullptr;
    kit::Overlay* m_picker = nullptr;
    kit::Overlay* m_garden = nullptr;
    kit::Overlay* m_help = nullptr;
};
