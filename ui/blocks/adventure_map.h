// The Adventure map: the 30 Adventure levels in three chapter cards of ten,
// each marked locked, open (the next one in green) or done with its stars,
// under a header with the way home, the title and the coins, and the line of
// stars won so far. It only reads the player's progress and redraws when that
// changes; a tap on an open level asks the owner to play it.
#pragma once

#include "engine/adventure_levels.h"
#include "ui/kit/button.h"
#include "ui/kit/face_cache.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>

class Progress;
class QScrollArea;
class SoundEngine;
namespace kit {
class TextLabel;
}
namespace controls {
class CoinPill;
}

namespace blocks {

// One level as the map shows it. Levels open strictly one after another: a
// level opens once the one before it has a star.
struct AdventureLevelState {
    bool open = false;
    int stars = 0;
    bool next = false; // open and not yet won: the level waiting to be played
};
AdventureLevelState adventureLevelState(const Progress& progress, int level);
QColor adventureLevelTint(const AdventureLevelState& state);
// "Level 4, 2/3" for an open level, "Level 4" for a locked one.
QString adventureLevelLabel(int level, const AdventureLevelState& state);

// A level's button keeps the picture of its face, shared with the same level's button on the next map
// built: the map slides in and out as a picture of it and is built anew on each visit, and its thirty
// glossy faces, drawn afresh, cost those frames tens of milliseconds on a high-density screen.
class AdventureLevelButton : public kit::Button {
    Q_OBJECT
  public:
    AdventureLevelButton(int level, QWidget* parent = nullptr);
    void setState(const AdventureLevelState& state);
    const AdventureLevelState& state() const { return m_state; }
    // Drawings of the face so far.
    int faceRenders() const { return m_face.renders(); }

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override;

  private:
    void drawFace(QPainter& painter, const QRectF& rect) const;

    int m_level;
    AdventureLevelState m_state;
    kit::FaceCache m_face;
};

class AdventureMapView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int MIN_WIDTH = 520;
    static constexpr int MIN_HEIGHT = 700;
    static constexpr qreal LIST_MAX_WIDTH = 560;
    static constexpr int COLUMNS = 5;

    // `scrolls`: the chapter cards sit in a vertical scroll area under the
    // fixed header and stars line.
    AdventureMapView(Progress& progress, SoundEngine& sound, std::function<void(int)> onPlay,
                     std::function<void()> onClose, bool scrolls = true, QWidget* parent = nullptr);

    // Plays level n when it is open; a locked level does nothing.
    void playLevel(int level);

    AdventureLevelButton* levelButton(int level) const;
    QAbstractButton* closeButton() const { return m_close; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QString starsLine() const;
    // The chapter card of index 0..2, for geometry checks.
    QWidget* chapterCard(int chapter) const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* buildHeader();
    QWidget* buildList();
    void refresh();

    Progress& m_progress;
    SoundEngine& m_sound;
    std::function<void(int)> m_onPlay;
    std::function<void()> m_onClose;

    QWidget* m_backdrop = nullptr;
    QAbstractButton* m_close = nullptr;
    controls::CoinPill* m_coins = nullptr;
    kit::TextLabel* m_stars = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    std::array<QWidget*, 3> m_cards{};
    std::array<AdventureLevelButton*, ADVENTURE_LEVELS> m_buttons{};
};

} // namespace blocks
