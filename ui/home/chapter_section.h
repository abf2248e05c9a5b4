// One chapter of the home screen: its header button (number, name, stars of
// 90, chevron, over the chapter's faint picture) and, while open, the grid of
// its 30 level cells with their lock, stars and hard mark. Opening a chapter
// unrolls its grid from nothing to its full height, closing rolls it up
// again, ease-in-out over 0.2 s on the kit's clock (at once with reduce
// motion); the cells keep their places and are clipped meanwhile.
#pragma once

#include "ui/kit/motion.h"
#include "ui/kit/timeline.h"
#include "ui/theme/sizes.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class AppSettings;
class FaceButton;
class LevelBank;
class Progress;

namespace home {

FaceButton* chapterHeader(const Sizes& sizes, int chapter, int stars, bool open, QWidget* parent);
FaceButton* levelCellButton(const Sizes& sizes, int level, const Progress& progress,
                            const AppSettings& settings, const LevelBank& bank, qreal width, QWidget* parent);

// Columns of the level grid in a row of `width`: as many of at least 58 wide as
// fit with 10 between them, each then at most 84 wide.
struct GridColumns {
    int count = 1;
    qreal width = 58;
};
GridColumns gridColumns(qreal width, qreal zoom);

// The grid of levels first .. first + 29; onPlay gets a level number. With
// `unroll` the grid unrolls as it appears.
QWidget* levelGrid(const Sizes& sizes, int first, const Progress& progress, const AppSettings& settings,
                   const LevelBank& bank, qreal width, bool unroll, std::function<void(int)> onPlay,
                   QWidget* parent);

// Opens or closes the grid of levels first .. first + 29 on `home`, whose
// `change` flips the chapter and rebuilds: a closing grid rolls up before the
// change; for an opening one `change` is told whether the grid, once built,
// unrolls (the home screen builds its page away from the screen, so it
// carries that to levelGrid).
void toggleGrid(QWidget* home, int first, bool open, std::function<void(bool unroll)> change);

// One grid's unrolling or rolling up: its maximum height follows the
// animation at every frame, and `done` runs once it has rolled up.
class GridReveal : public QObject {
    Q_OBJECT
  public:
    static constexpr double SECONDS = 0.2;

    GridReveal(QWidget* grid, bool opening, std::function<void()> done = {});
    ~GridReveal() override;
    // The grid's running reveal, if any.
    static GridReveal* of(const QWidget* grid);

    bool opening() const { return m_opening; }
    // 0 rolled up .. 1 at full height, at the clock's now.
    qreal fraction() const;
    // Brings the grid's height in line with the clock (each frame does).
    void step();

  private:
    QPointer<QWidget> m_grid;
    bool m_opening;
    std::function<void()> m_done;
    bool m_finished = false;
    int m_fullHeight;
    kit::AnimatedValue m_value;
    kit::Timeline m_timeline;
};

} // namespace home
