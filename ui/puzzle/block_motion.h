// Where each block is drawn and how visible it is, moment by moment. A block
// follows the session's drag directly; every other change of its place glides
// with the curve of the animation the session tagged the change with. A block
// that leaves the board vanishes at once where it stood — its exit is the
// leaving effect's to draw, flying out through its own door — and a block that
// comes back (undo, restart) or enters from a fountain fades in.
#pragma once

#include "session/game_session.h"
#include "ui/kit/motion.h"

#include <QPointF>
#include <array>

namespace puzzle {

class BlockMotion {
  public:
    // The kit animation for one of the session's animation tags (none: a jump).
    static std::optional<kit::Animation> animationFor(GameSession::Animation tag);

    // Takes the positions of `session` as they are, without animating.
    void reset(const GameSession& session);
    // Brings every block's target in line with the session; changes glide by `tag`.
    void sync(const GameSession& session, GameSession::Animation tag, double now);

    QPointF position(int block, double now) const;
    qreal opacity(int block, double now) const;
    bool dragged(int block) const { return m_dragged[std::size_t(block)]; }
    bool animating(double now) const;

    // The position the session's data says block i is drawn at: its drag
    // position while dragged (or mirrored as the dragged block's twin), else its cell.
    static QPointF targetOf(const GameSession& session, int block, bool* dragged = nullptr);

  private:
    struct Lane {
        kit::AnimatedValue x;
        kit::AnimatedValue y;
        kit::AnimatedValue alpha;
    };
    std::array<Lane, MAX_BLOCKS> m_lanes;
    std::array<bool, MAX_BLOCKS> m_dragged{};
    std::array<bool, MAX_BLOCKS> m_onBoard{};
    int m_count = 0;
};

} // namespace puzzle
