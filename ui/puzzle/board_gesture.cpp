// The drag-or-tap gesture over the board.
#include "ui/puzzle/board_gesture.h"

#include "session/game_session.h"

#include <QLineF>

namespace puzzle {

bool BoardGesture::ownDrag() const
{
    const auto& drag = m_session.drag();
    return drag && !drag->byBot;
}

void BoardGesture::press(QPointF point, const BoardGeometry& geometry)
{
    cancel();
    m_active = true;
    m_start = point;
    const Cell c = geometry.cellAt(point);
    const std::optional<int> block = m_session.blockAt(int(c.x), int(c.y));
    if (!block)
        return;
    // The gesture stays active without a grab, which is what lets release() treat it as a tap.
    if (m_session.armed())
        return;
    m_session.beginDrag(*block, false);
    // A refused press (frozen block, the bot's drag under way) grabs nothing.
    const auto& drag = m_session.drag();
    if (!drag || drag->byBot || drag->block != *block)
        return;
    const QPointF at = geometry.toCells(point);
    // A block at (2, 1) pressed at (2.3, 1.6) is held at (0.3, 0.6); moving the pointer to (3.3,
    // 1.6) then asks for (3, 1), so the block doesn't jump under the pointer.
    m_grab = QPointF(at.x() - drag->x, at.y() - drag->y);
    follow(point, geometry);
}

void BoardGesture::follow(QPointF point, const BoardGeometry& geometry)
{
    // Checked on every move, since the session's drag can end or pass to the bot while the pointer
    // is still down.
    if (!m_grab || !ownDrag())
        return;
    const QPointF at = geometry.toCells(point);
    m_session.dragMoved(at.x() - m_grab->x(), at.y() - m_grab->y());
}

void BoardGesture::move(QPointF point, const BoardGeometry& geometry)
{
    if (m_active)
        follow(point, geometry);
}

void BoardGesture::release(QPointF point, const BoardGeometry& geometry)
{
    if (!m_active)
        return;
    if (!m_grab || !ownDrag()) {
        const qreal travelled = QLineF(m_start, point).length();
        // The slop scales with the cell: at 40 points a cell, the pointer must end less than 16
        // points from where it went down.
        if (m_session.armed() && travelled < TAP_SLOP * geometry.cell) {
            // The tap goes to the cell that was pressed, even if the pointer slid into a
            // neighbour.
            const Cell c = geometry.cellAt(m_start);
            m_session.tapCell(int(c.x), int(c.y));
        }
    } else {
        follow(point, geometry);
        // Asked again because follow() has just called into the session, and only a drag still the
        // player's may be dropped.
        if (ownDrag())
            m_session.drop(0, 0, true);
    }
    cancel();
}

void BoardGesture::cancel()
{
    m_active = false;
    m_grab.reset();
}

} // namespace puzzle
