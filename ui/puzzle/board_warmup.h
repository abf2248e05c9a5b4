// Draws ahead, between frames, what a board caches on its first paint: the frame
// with its shadow, the still layers, the fixtures and every block's art of a
// level at the cell size its board will have. The board runs it for the next
// level while the card over a won level shows, and for its own level as it is
// shown before its first frame (its screen sliding in), so that first frame
// copies pictures instead of drawing them; a guess that misses costs nothing but
// the drawing. It can also have the memory of a further picture the board will
// need made on the worker thread.
#pragma once

#include "engine/game_state.h"
#include "ui/kit/picture_aside.h"
#include "ui/puzzle/board_geometry.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class Rules;
struct Level;

namespace puzzle {

class BoardWarmup : public QObject {
  public:
    explicit BoardWarmup(QObject* parent = nullptr);
    ~BoardWarmup() override;

    // Starts drawing `level` ahead for a board of `geometry` at pixel ratio `scale`, after `delay`
    // milliseconds; a warm-up under way is dropped.
    void start(const Level& level, const BoardGeometry& geometry, qreal scale, bool symbols, int delay);
    // Starts drawing `level` ahead among the drawings due within a frame or two (kit::DrawAhead's soon
    // steps), for as long as `wanted` holds.
    void startSoon(const Level& level, const BoardGeometry& geometry, qreal scale, bool symbols,
                   std::function<bool()> wanted);
    // With the warm-up just started, a cleared picture of `pixels` at `scale` is also made on the worker and
    // handed to `keep` as the warm-up's last step.
    void keepSpare(QSize pixels, qreal scale, std::function<void(QImage)> keep);
    void stop();
    bool running() const { return m_rules != nullptr; }

  private:
    void begin(const Level& level, const BoardGeometry& geometry, qreal scale, bool symbols);
    void schedule(int delay);
    // Steps short enough not to hold up a frame: one piece of the base, the fixtures, one block, or
    // taking the spare picture.
    void step();
    void askSpare();
    // Whether the spare picture is taken (or none was asked for).
    bool takeSpare();

    std::unique_ptr<Rules> m_rules;
    GameState m_state;
    BoardGeometry m_geometry;
    QImage m_scratch; // what the steps draw into: they are after the caches they fill
    bool m_symbols = false;
    bool m_soon = false;
    std::function<bool()> m_wanted;
    int m_next = 0;
    QTimer m_timer;
    QSize m_sparePixels;
    qreal m_spareScale = 1;
    std::function<void(QImage)> m_keepSpare;
    kit::PictureAside m_spare;
};

} // namespace puzzle
