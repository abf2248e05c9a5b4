// The board's one pointer gesture: a press on a block begins the player's
// drag, every move of the pointer asks the session to follow it, the release
// drops the block; with a booster armed a short press taps a cell instead.
// Only the player's own drag is ever followed or dropped — a drag the bot is
// animating is left alone even when the pointer goes down on its block.
#pragma once

#include "ui/puzzle/board_geometry.h"

#include <QPointF>
#include <optional>

class GameSession;

namespace puzzle {

class BoardGesture {
  public:
    // A press that moves less than this many cells counts as a tap.
    static constexpr qreal TAP_SLOP = 0.4;

    explicit BoardGesture(GameSession& session) : m_session(session) {}

    void press(QPointF point, const BoardGeometry& geometry);
    void move(QPointF point, const BoardGeometry& geometry);
    void release(QPointF point, const BoardGeometry& geometry);
    // Ends the gesture without dropping (the widget lost the pointer).
    void cancel();

    bool active() const { return m_active; }
    // Where inside the dragged block the pointer holds it, in cells.
    std::optional<QPointF> grab() const { return m_grab; }

  private:
    bool ownDrag() const;
    void follow(QPointF point, const BoardGeometry& geometry);

    GameSession& m_session;
    bool m_active = false;
    QPointF m_start;
    std::optional<QPointF> m_grab;
};

} // namespace puzzle
