// Per-block animated positions and opacities.
#include "ui/puzzle/block_motion.h"

namespace puzzle {

// A tag whose curve kind is none yields an empty optional, which sync takes as the order to set
// positions and opacity outright.
std::optional<kit::Animation> BlockMotion::animationFor(GameSession::Animation tag)
{
    const GameSession::AnimationCurve curve = GameSession::curveOf(tag);
    switch (curve.kind) {
    case GameSession::AnimationCurve::Kind::none:
        return std::nullopt;
    case GameSession::AnimationCurve::Kind::easeOut:
        return kit::Animation::timing(kit::Ease::easeOut, curve.duration);
    case GameSession::AnimationCurve::Kind::spring:
        return kit::Animation::springy(curve.duration, curve.dampingFraction);
    }
    return std::nullopt;
}

// The twin's x moves against the drag: with origins x 2 for the dragged block and 6 for its twin,
// a drag to 3 puts the twin at 6 + 2 - 3 = 5. Its y moves by the same amount as the drag's.
QPointF BlockMotion::targetOf(const GameSession& session, int block, bool* dragged)
{
    const GameState& s = session.state();
    const auto& drag = session.drag();
    bool isDragged = false;
    QPointF at(s.px[std::size_t(block)], s.py[std::size_t(block)]);
    if (drag && drag->block == block) {
        at = QPointF(drag->x, drag->y);
        isDragged = true;
    } else if (drag && drag->twin && *drag->twin == block) {
        // The twin mirrors the drag: opposite across, alike down.
        at = QPointF(double(drag->twinOrigin.x + drag->origin.x) - drag->x,
                     double(drag->twinOrigin.y) + drag->y - double(drag->origin.y));
        isDragged = true;
    }
    if (dragged)
        *dragged = isDragged;
    return at;
}

// Must run before the first sync, and again when the block count changes, since m_count bounds the
// loops in sync and animating and is set only here.
void BlockMotion::reset(const GameSession& session)
{
    m_count = session.rules().blockCount();
    for (int i = 0; i < m_count; ++i) {
        bool dragged = false;
        const QPointF at = targetOf(session, i, &dragged);
        Lane& lane = m_lanes[std::size_t(i)];
        const bool onBoard = session.state().onBoard(i);
        lane.x.set(at.x());
        lane.y.set(at.y());
        lane.alpha.set(onBoard ? 1 : 0);
        m_onBoard[std::size_t(i)] = onBoard;
        m_dragged[std::size_t(i)] = dragged;
    }
}

void BlockMotion::sync(const GameSession& session, GameSession::Animation tag, double now)
{
    const std::optional<kit::Animation> animation = animationFor(tag);
    for (int i = 0; i < m_count; ++i) {
        Lane& lane = m_lanes[std::size_t(i)];
        bool dragged = false;
        const QPointF at = targetOf(session, i, &dragged);
        const bool onBoard = session.state().onBoard(i);
        // Read before the flag is overwritten below; the fade-in and the fountain test both depend
        // on the previous state.
        const bool wasOnBoard = m_onBoard[std::size_t(i)];
        m_onBoard[std::size_t(i)] = onBoard;
        m_dragged[std::size_t(i)] = dragged;
        if (!onBoard) {
            // Gone or queued: hidden at once, left where it was last seen.
            lane.alpha.set(0);
            continue;
        }
        if (!wasOnBoard) {
            if (animation)
                lane.alpha.animateTo(1, now, *animation);
            else
                lane.alpha.set(1);
        }
        // A negative x target means the lane still holds an off-board place, so the block is put
        // straight on its cell and only fades in, rather than sliding across the edge. Must be
        // tested before the lane's targets change.
        const bool fromFountain = !wasOnBoard && lane.x.target() < 0; // never drawn on the board before
        // Setting the lane during a drag also leaves it at the drop point: released at 2.4 over
        // cell 2, the next animated sync glides from 2.4 to 2.
        if (dragged || !animation || fromFountain) {
            lane.x.set(at.x());
            lane.y.set(at.y());
        } else if (lane.x.target() != at.x() || lane.y.target() != at.y()) {
            // The test above compares targets, not current values, so a repeated sync with an
            // unchanged place lets a running glide finish instead of restarting it.
            lane.x.animateTo(at.x(), now, *animation);
            lane.y.animateTo(at.y(), now, *animation);
        }
    }
}

QPointF BlockMotion::position(int block, double now) const
{
    const Lane& lane = m_lanes[std::size_t(block)];
    return {lane.x.value(now), lane.y.value(now)};
}

qreal BlockMotion::opacity(int block, double now) const
{
    return m_lanes[std::size_t(block)].alpha.value(now);
}

bool BlockMotion::animating(double now) const
{
    for (int i = 0; i < m_count; ++i) {
        const Lane& lane = m_lanes[std::size_t(i)];
        if (lane.x.animating(now) || lane.y.animating(now) || lane.alpha.animating(now))
            return true;
    }
    return false;
}

} // namespace puzzle
