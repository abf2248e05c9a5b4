// The session's drags: picking a block up, following the player's pointer under DragPhysics and
// committing the move at a door it reaches, guiding the bot's drag along its path, and dropping.
#include "session/game_session.h"

#include "session/app_settings.h"
#include "session/sound_engine.h"

// Frozen blocks are found too; beginDrag is what refuses them.
std::optional<int> GameSession::blockAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_rules->width() || y >= m_rules->height())
        return std::nullopt;
    // The grid is stored row by row, so in a board 6 wide the cell (2, 3) has index 3 * 6 + 2 =
    // 20. The bounds test above keeps that index inside it.
    const OccupancyGrid grid = m_rules->occupancy(m_state, false);
    const int code = grid[static_cast<std::size_t>(y * m_rules->width() + x)];
    return code >= 0 ? std::optional<int>(code) : std::nullopt;
}

// Refuses silently, so a caller that needs the drag must look at m_drag afterwards. A drag in
// progress is not replaced, whoever holds it.
void GameSession::beginDrag(int block, bool byBot)
{
    if (!m_phase.isPlaying() || m_drag || block < 0 || block >= m_rules->blockCount() || block >= MAX_BLOCKS)
        return;
    if (!m_state.onBoard(block) || m_state.isFrozen(block))
        return;
    DragState drag;
    drag.block = block;
    drag.origin = {m_state.px[static_cast<std::size_t>(block)], m_state.py[static_cast<std::size_t>(block)]};
    drag.x = static_cast<double>(drag.origin.x);
    drag.y = static_cast<double>(drag.origin.y);
    drag.twin = m_rules->activeTwin(block, m_state);
    if (drag.twin)
        drag.twinOrigin = {m_state.px[static_cast<std::size_t>(*drag.twin)],
                           m_state.py[static_cast<std::size_t>(*drag.twin)]};
    drag.byBot = byBot;
    m_physics.snapshot(m_state);
    AnimationScope plain(*this, Animation::none);
    setDrag(drag);
    setHint(std::nullopt);
    play(SoundEffect::pickup);
}

// Pointer moves are ignored while the bot holds the block.
void GameSession::dragMoved(double wx, double wy)
{
    if (!m_drag || m_drag->byBot || !m_phase.isPlaying())
        return;
    const DragPhysics::Walk walk = m_physics.follow(*m_drag, wx, wy, m_services.settings.wideAssist());
    DragState moved = *m_drag;
    moved.x = walk.x;
    moved.y = walk.y;
    AnimationScope plain(*this, Animation::none);
    // Published before the drop, because drop reads the dragged position back from m_drag and
    // hands it to commitMove as the animation's start.
    setDrag(moved);
    if (walk.commit)
        drop(DragPhysics::roundCell(walk.x), DragPhysics::roundCell(walk.y), false);
}

bool GameSession::canPlace(const DragState& drag, double x, double y) const
{
    return m_physics.canPlace(drag, x, y);
}

// Sets the point as given, without asking m_physics and without committing at a door; the move is
// made by a separate drop.
void GameSession::guideDrag(double x, double y)
{
    if (!m_drag || !m_drag->byBot)
        return;
    DragState guided = *m_drag;
    guided.x = x;
    guided.y = y;
    AnimationScope plain(*this, Animation::none);
    setDrag(guided);
}

// Does not ask for the playing phase, so stop and stopBot can clear the drag in any phase.
void GameSession::releaseBotDrag(Animation animation)
{
    if (!m_drag || !m_drag->byBot)
        return;
    AnimationScope shown(*this, animation);
    setDrag(std::nullopt);
}

void GameSession::drop(int x, int y, bool snap)
{
    if (!m_drag)
        return;
    const DragState drag = *m_drag;
    // With snap the target comes from where the block was dragged to, and x and y are ignored.
    const int tx = snap ? DragPhysics::roundCell(drag.x) : x;
    const int ty = snap ? DragPhysics::roundCell(drag.y) : y;
    // Back on its origin cell the block has not moved, so nothing is committed and it goes the
    // same way as a drop on a cell that cannot take it.
    if ((tx != drag.origin.x || ty != drag.origin.y) && canPlace(drag, tx, ty)) {
        commitMove(drag.block, tx, ty, drag.x, drag.y);
        return;
    }
    AnimationScope back(*this, Animation::dropBack);
    setDrag(std::nullopt);
}
