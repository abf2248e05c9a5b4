// The scripted scene of every help topic, as data. A key frame reads
// {t, x, y, a, s, r}; fields left out keep a 1, s 1, r 0. Every track is
// complete: an element rests at its first pose before its track starts and
// at its last pose after it ends.
#include "session/localization.h"
#include "ui/help/help_topic.h"
#include "ui/theme/palette.h"

namespace help {

namespace {

using theme::color::accentGreen;
using theme::color::accentOrange;
using theme::color::accentPink;

DemoGate gate(Side side, int start, int length, std::vector<int> colors)
{
    return DemoGate{side, start, length, std::move(colors)};
}

// The track moves the block's own cell (0, 0); further cells are offsets from it, as x, y.
DemoBlock block(int color, Track keys, std::vector<Cell> cells = {{0, 0}})
{
    DemoBlock b;
    b.cells = std::move(cells);
    b.color = color;
    b.keys = std::move(keys);
    return b;
}

DemoIcon icon(const char* symbol, QColor color, double size, Track keys)
{
    return DemoIcon{symbol, color, size, std::move(keys)};
}

// Leaves the board at its default 4 by 3, which no scene here changes. Column 3 is therefore the
// last one, and an x of 4.3 or a y of 3.3 or -1.3 lies outside the walls.
DemoScene frame(double duration, double restT, std::vector<DemoGate> gates = {})
{
    DemoScene s;
    s.duration = duration;
    s.restT = restT;
    s.gates = std::move(gates);
    return s;
}

// A drag along a row from x0 to x1: appear at 0.4 s, press, slide, release.
DemoFinger straightDrag(double x0, double x1, double y, double pressAt, double endAt, double releaseAt)
{
    // Opacity 0 at both ends hides the finger before and after the drag, and scale 0.85 shows it
    // pressed. pressAt must not be earlier than 0.8, since sampling relies on ascending times.
    return {{{0.4, x0, y, 0},
             {0.8, x0, y},
             {pressAt, x0, y, 1, 0.85},
             {endAt, x1, y, 1, 0.85},
             {releaseAt, x1, y, 0}}};
}

// The finger's positions are centres and the block's are cell corners, so 0.5 to 3.5 for the one
// matches 0 to 3 for the other. Both arrive at 2.0 s; the block then shrinks and fades through the
// door. The still frame at 1.4 s catches the block about 1.3 cells along.
DemoScene dragScene()
{
    DemoScene s = frame(4.6, 1.4, {gate(Side::right, 1, 1, {0})});
    s.blocks = {block(0, {{0.9, 0, 1}, {2.0, 3, 1}, {2.6, 4.3, 1, 0, 0.8}})};
    s.fingers = {straightDrag(0.5, 3.5, 1.5, 1.0, 2.0, 2.3)};
    return s;
}

// The block is two cells tall, so the finger drags at y 1, the middle of the pair, and the door
// has length 2 to match. The tick begins to appear at 2.0 s, just as the block reaches the last
// column.
DemoScene doorsScene()
{
    DemoScene s = frame(4.8, 1.6, {gate(Side::right, 0, 2, {3})});
    s.blocks = {block(3, {{0.9, 0, 0}, {2.0, 3, 0}, {2.7, 4.3, 0, 0, 0.8}}, {{0, 0}, {0, 1}})};
    s.fingers = {straightDrag(0.5, 3.5, 1, 1.0, 2.0, 2.3)};
    s.icons = {icon("checkmark.circle.fill", accentGreen(), 0.9,
                    {{2.0, 2, 2.45, 0, 0.4}, {2.4, 2, 2.45, 1, 1.1}, {4.2, 2, 2.45}})};
    return s;
}

// The blocks and finger of a chain: the red block drops out of the bottom
// door, which frees the row for the blue one to leave on the right.
void addChain(DemoScene& s)
{
    // The red block is gone at 2.3 s and the blue one sets off at 2.5, so the two never meet in
    // row 1. The finger's single drag belongs to the red block; the blue one moves without it.
    s.blocks = {block(0, {{0.9, 2, 1}, {1.8, 2, 2}, {2.3, 2, 3.3, 0, 0.8}}),
                block(1, {{2.5, 0, 1}, {3.3, 3, 1}, {3.9, 4.3, 1, 0, 0.8}})};
    s.fingers = {{{{0.4, 2.5, 1.5, 0},
                   {0.8, 2.5, 1.5},
                   {1.0, 2.5, 1.5, 1, 0.85},
                   {1.8, 2.5, 2.5, 1, 0.85},
                   {2.1, 2.5, 2.5, 0}}}};
}

// The badge comes at 3.2 s, just before the blue block reaches the last column at 3.3. The still
// frame at 3.4 lies inside its span, so the badge is visible there too.
DemoScene chainScene()
{
    DemoScene s = frame(5.2, 3.4, {gate(Side::bottom, 2, 1, {0}), gate(Side::right, 1, 1, {1})});
    addChain(s);
    s.badges = {DemoBadge{3.2, 4.6, l10n::qtr("chainN", {2}), 2, 0.55, accentOrange()}};
    return s;
}

// Shows a refused move, then an allowed one. The finger pulls up a whole cell while the block
// yields only 0.15 and springs back; the finger then hides until 2.6 s and drags two cells to the
// right. The lock itself only changes the drawing, so the refusal exists in the key frames alone.
DemoScene lockScene()
{
    DemoScene s = frame(5.4, 1.2, {gate(Side::right, 1, 1, {2})});
    DemoBlock b =
        block(2, {{0.9, 0, 1}, {1.3, 0, 0.85}, {1.7, 0, 1}, {2.6, 0, 1}, {3.5, 2, 1}, {4.1, 3.3, 1, 0, 0.8}},
              {{0, 0}, {1, 0}});
    b.lock = Axis::horizontal;
    s.blocks = {b};
    s.fingers = {{{{0.4, 1, 1.5, 0},
                   {0.8, 1, 1.5},
                   {0.9, 1, 1.5, 1, 0.85},
                   {1.3, 1, 0.5, 1, 0.85},
                   {1.7, 1, 1.5, 1, 0.85},
                   {1.9, 1, 1.5, 0},
                   {2.6, 1, 1.5, 0},
                   {2.8, 1, 1.5, 1, 0.85},
                   {3.5, 3, 1.5, 1, 0.85},
                   {3.8, 3, 1.5, 0}}}};
    s.icons = {icon("xmark.circle.fill", accentPink(), 0.9,
                    {{1.0, 2.5, 0.45, 0}, {1.3, 2.5, 0.45, 1, 1.1}, {2.2, 2.5, 0.45}, {2.4, 2.5, 0.45, 0}})};
    return s;
}

// The order of times carries the story: the first block is out at 2.1 s, the ice ends at 2.3 and
// the frozen block leaves from 2.5. The sparkle, from 2.2 to 3.0, covers the sudden change of the
// ice. Moving one of these times means moving the others.
DemoScene iceScene()
{
    DemoScene s = frame(5.6, 1.0, {gate(Side::top, 3, 1, {1}), gate(Side::left, 0, 1, {3})});
    DemoBlock frozen = block(3, {{2.5, 2, 0}, {3.3, 0, 0}, {3.8, -1.3, 0, 0, 0.8}});
    frozen.frozenUntil = 2.3;
    s.blocks = {block(1, {{0.9, 3, 1}, {1.6, 3, 0}, {2.1, 3, -1.3, 0, 0.8}}), frozen};
    s.fingers = {{{{0.4, 3.5, 1.5, 0},
                   {0.8, 3.5, 1.5},
                   {0.95, 3.5, 1.5, 1, 0.85},
                   {1.6, 3.5, 0.5, 1, 0.85},
                   {1.9, 3.5, 0.5, 0}}}};
    s.icons = {icon("sparkles", QColor(191, 233, 255), 0.9,
                    {{2.2, 2.5, 0.5, 0, 0.4}, {2.5, 2.5, 0.5, 1, 1.2}, {3.0, 2.5, 0.5, 0, 1.4}})};
    return s;
}

// The door lists both colours, so each block may use it in turn. The first is gone at 2.2 s and
// the second starts at 2.4; only the first is led by the finger.
DemoScene sharedScene()
{
    DemoScene s = frame(5.2, 1.2, {gate(Side::right, 1, 1, {0, 3})});
    s.blocks = {block(0, {{0.9, 2, 1}, {1.7, 3, 1}, {2.2, 4.3, 1, 0, 0.8}}),
                block(3, {{2.4, 0, 1}, {3.2, 3, 1}, {3.8, 4.3, 1, 0, 0.8}})};
    s.fingers = {straightDrag(2.5, 3.5, 1.5, 0.95, 1.7, 2.0)};
    return s;
}

// Two drags share one track. Opacity is 0 at both 1.6 and 3.4 s, so the finger passes unseen from
// the end of the first drag to the start of the second. In between the bar slides from 2.2 to 3.
// With length 2 at y 1 it fills rows 1 and 2, leaving row 0 to the block that exits.
DemoScene barScene()
{
    DemoScene s = frame(6.0, 1.0, {gate(Side::right, 0, 1, {2})});
    s.blocks = {block(2, {{3.4, 0, 0}, {4.2, 3, 0}, {4.7, 4.3, 0, 0, 0.8}}),
                block(1, {{1.0, 0, 1}, {1.4, 1, 1}})};
    s.bars = {DemoBar{2, {{1.4, 2.2, 1}, {1.9, 2.2, 1}, {2.3, 3, 1}, {2.9, 3, 1}}}};
    s.fingers = {{{{0.5, 0.5, 1.5, 0},
                   {0.8, 0.5, 1.5},
                   {1.0, 0.5, 1.5, 1, 0.85},
                   {1.4, 1.5, 1.5, 1, 0.85},
                   {1.6, 1.5, 1.5, 0},
                   {3.4, 0.5, 0.5, 0},
                   {3.5, 0.5, 0.5, 1, 0.85},
                   {4.2, 3.5, 0.5, 1, 0.85},
                   {4.5, 3.5, 0.5, 0}}}};
    s.icons = {icon("arrow.right", QColor(255, 226, 160), 0.6,
                    {{1.7, 2.1, 0.5, 0}, {1.9, 2.1, 0.5}, {2.4, 2.1, 0.5, 0}})};
    return s;
}

// The second block starts on the fountain's cell with opacity 0, so it stays invisible until its
// track begins at 2.7 s. The count drops from 2 to 1 at that same moment, after the first block
// has gone at 2.6; the two times must be kept equal.
DemoScene genScene()
{
    DemoScene s = frame(5.6, 0.9, {gate(Side::right, 0, 1, {5})});
    s.blocks = {block(5, {{0.9, 0, 0}, {1.0, 0, 0}, {2.0, 3, 0}, {2.6, 4.3, 0, 0, 0.8}}),
                block(5, {{2.7, 0, 0, 0, 0.4}, {3.1, 0, 0}})};
    s.gens = {DemoGen{0, 0, {{0, 2}, {2.7, 1}}}};
    s.fingers = {straightDrag(0.5, 3.5, 0.5, 1.0, 2.0, 2.3)};
    s.icons = {icon("sparkle", QColor(255, 226, 122), 0.8,
                    {{2.7, 0.5, 0.5, 0, 0.4}, {3.0, 0.5, 0.5, 1, 1.3}, {3.6, 0.5, 0.5, 0, 1.6}})};
    return s;
}

// The counter falls once per drag, not per leg of the track: at 1.7 s when the first drag ends,
// and at 3.2 when the second ends, although that one goes left and then up. The fused block starts
// at 4.0, after the other has left at 3.6, still showing 1.
DemoScene fuseScene()
{
    DemoScene s = frame(6.4, 0.6, {gate(Side::top, 0, 1, {1}), gate(Side::right, 2, 1, {6})});
    DemoBlock fused = block(6, {{4.0, 1, 2}, {4.8, 3, 2}, {5.3, 4.3, 2, 0, 0.8}});
    fused.fuse = {{0, 3}, {1.7, 2}, {3.2, 1}};
    s.blocks = {fused, block(1, {{0.9, 3, 1},
                                 {1.7, 2, 1},
                                 {2.0, 2, 1},
                                 {2.6, 0, 1},
                                 {2.9, 0, 1},
                                 {3.2, 0, 0},
                                 {3.6, 0, -1.3, 0, 0.8}})};
    s.fingers = {{{{0.4, 3.5, 1.5, 0},
                   {0.8, 3.5, 1.5},
                   {0.95, 3.5, 1.5, 1, 0.85},
                   {1.7, 2.5, 1.5, 1, 0.85},
                   {1.9, 2.5, 1.5, 0},
                   {2.1, 2.5, 1.5, 0},
                   {2.3, 2.5, 1.5, 1, 0.85},
                   {3.2, 0.5, 0.5, 1, 0.85},
                   {3.5, 0.5, 0.5, 0},
                   {4.0, 1.5, 2.5, 0},
                   {4.2, 1.5, 2.5, 1, 0.85},
                   {4.8, 3.5, 2.5, 1, 0.85},
                   {5.1, 3.5, 2.5, 0}}}};
    return s;
}

// Both tracks use the same key times, and the columns mirror each other: 0 to 1 against 3 to 2.
// They then rise together. The finger touches only the left block, so any change to one track has
// to be repeated in the other.
DemoScene twinScene()
{
    DemoScene s = frame(6.0, 2.2);
    DemoBlock left = block(4, {{0.9, 0, 1}, {1.7, 1, 1}, {2.3, 1, 1}, {3.1, 1, 0}});
    DemoBlock right = block(4, {{0.9, 3, 1}, {1.7, 2, 1}, {2.3, 2, 1}, {3.1, 2, 0}});
    left.twin = right.twin = true;
    s.blocks = {left, right};
    s.fingers = {{{{0.4, 0.5, 1.5, 0},
                   {0.8, 0.5, 1.5},
                   {0.95, 0.5, 1.5, 1, 0.85},
                   {1.7, 1.5, 1.5, 1, 0.85},
                   {2.0, 1.5, 1.5, 1, 0.85},
                   {3.1, 1.5, 0.5, 1, 0.85},
                   {3.5, 1.5, 0.5, 0}}}};
    s.icons = {icon("arrow.left.arrow.right", QColor(255, 226, 160), 0.7,
                    {{1.0, 2, 2.45, 0}, {1.4, 2, 2.45}, {2.1, 2, 2.45, 0}})};
    return s;
}

// The real block has a single key and never moves. The ghost starts on top of it, being later in
// the list, glides to the door at opacity 0.55 and fades there, showing the move without making
// it.
DemoScene hintScene()
{
    DemoScene s = frame(4.4, 1.5, {gate(Side::right, 1, 1, {0})});
    DemoBlock ghost = block(0, {{0.8, 0, 1, 0.55}, {2.2, 3, 1, 0.55}, {2.5, 3, 1, 0}});
    ghost.ghost = true;
    s.blocks = {block(0, {{0, 0, 1}}), ghost};
    s.icons = {icon("lightbulb.fill", QColor(255, 210, 58), 0.9,
                    {{0.2, 3.35, 0.55, 1, 0.9}, {0.6, 3.35, 0.55, 1, 1.25}, {1.0, 3.35, 0.55}})};
    return s;
}

// The way back is written as further keys: the block rests at column 2 from 1.6 to 2.6 s and
// returns by 3.4. The finger is already hidden at 1.9, so the return reads as the work of the
// arrow and not as a second drag.
DemoScene undoScene()
{
    DemoScene s = frame(5.0, 1.8, {gate(Side::right, 1, 1, {0})});
    s.blocks = {block(0, {{0.9, 0, 1}, {1.6, 2, 1}, {2.6, 2, 1}, {3.4, 0, 1}}), block(3, {{0, 3, 0}})};
    s.fingers = {straightDrag(0.5, 2, 1.5, 0.95, 1.6, 1.9)};
    s.icons = {icon("arrow.uturn.backward.circle.fill", accentOrange(), 1.0,
                    {{2.4, 2, 2.4, 0, 0.5}, {2.8, 2, 2.4, 1, 1.2}, {3.6, 2, 2.4, 0}})};
    return s;
}

// The turn is the sixth field, so opacity and scale have to be written out before it. The hammer
// swings from 30 to -35 degrees, anticlockwise, by 1.7 s; the block then swells to 1.5 while
// fading, from 1.9 to 2.2, with the burst at its height in between at 2.0.
DemoScene hammerScene()
{
    DemoScene s = frame(4.4, 1.2);
    s.blocks = {block(3, {{0.5, 1, 1}, {1.9, 1, 1}, {2.2, 1, 1, 0, 1.5}}), block(2, {{0, 2, 1}})};
    s.icons = {icon("hammer.fill", QColor(255, 200, 58), 1.0,
                    {{0.8, 1.9, 0.5, 0, 1, 30},
                     {1.1, 1.9, 0.6, 1, 1, 30},
                     {1.7, 1.6, 1, 1, 1, -35},
                     {2.0, 1.6, 1, 1, 1, -35},
                     {2.3, 1.6, 1, 0, 1, -35}}),
               icon("burst.fill", QColor(255, 226, 122), 1.2,
                    {{1.8, 1.5, 1.5, 0, 0.4}, {2.0, 1.5, 1.5, 1, 1.2}, {2.6, 1.5, 1.5, 0, 1.7}})};
    return s;
}

// The flight and the hits are tied by time: the paper plane is at (0.5, 0.5), the centre of the
// first block, at 1.5 s, and at (2.5, 1.5), the centre of the second, at 2.2. Each block starts to
// swell and fade at that moment. Both have colour 0; the other two stay.
DemoScene rocketScene()
{
    DemoScene s = frame(5.0, 1.0);
    s.blocks = {block(0, {{0, 0, 0}, {1.5, 0, 0}, {1.8, 0, 0, 0, 1.5}}),
                block(0, {{0, 2, 1}, {2.2, 2, 1}, {2.5, 2, 1, 0, 1.5}}), block(3, {{0, 1, 2}}),
                block(2, {{0, 3, 0}})};
    s.icons = {icon("paperplane.fill", QColor(255, 200, 58), 0.9,
                    {{0.7, 1.5, 3.1, 0, 1, -90},
                     {1.0, 1.5, 3, 1, 1, -90},
                     {1.5, 0.5, 0.5, 1, 1, -135},
                     {2.2, 2.5, 1.5, 1, 1, -45},
                     {2.6, 2.5, 1.5, 0, 1, -45}})};
    return s;
}

// A raised block sits 0.25 cell higher and at scale 1.18. The key at y 1.75 is thus row 2 less the
// lift, and the last leg sets the block down in its cell at normal size.
DemoScene liftScene()
{
    DemoScene s = frame(5.2, 1.8);
    s.blocks = {block(1, {{0.7, 0, 0}, {1.2, 0, -0.25, 1, 1.18}, {2.6, 3, 1.75, 1, 1.18}, {3.2, 3, 2}}),
                block(4, {{0, 1, 1}}), block(2, {{0, 2, 0}})};
    s.icons = {icon("arrow.up.circle.fill", QColor(191, 233, 255), 0.8,
                    {{0.8, 1, 0.45, 0, 0.5}, {1.2, 1, 0.45, 1, 1.1}, {2.2, 1, 0.45, 0}})};
    return s;
}

DemoScene botScene()
{
    DemoScene s = frame(5.6, 1.8, {gate(Side::bottom, 2, 1, {0}), gate(Side::right, 1, 1, {1})});
    addChain(s);
    s.icons = {icon("play.circle.fill", accentGreen(), 1.0,
                    {{0.2, 0.55, 0.55, 1, 0.9},
                     {0.8, 0.55, 0.55, 1, 1.15},
                     {1.4, 0.55, 0.55, 1, 0.9},
                     {2.0, 0.55, 0.55, 1, 1.15},
                     {2.6, 0.55, 0.55, 1, 0.9}})};
    return s;
}

} // namespace

// Builds a fresh scene on each call, so the badge text is looked up again every time. Callers must
// be ready for an empty result.
std::optional<DemoScene> scene(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::drag:
        return dragScene();
    case HelpTopic::doors:
        return doorsScene();
    case HelpTopic::chain:
        return chainScene();
    case HelpTopic::lock:
        return lockScene();
    case HelpTopic::ice:
        return iceScene();
    case HelpTopic::shared:
        return sharedScene();
    case HelpTopic::bar:
        return barScene();
    case HelpTopic::gen:
        return genScene();
    case HelpTopic::fuse:
        return fuseScene();
    case HelpTopic::twin:
        return twinScene();
    case HelpTopic::limit:
        // This topic has no demo, which the empty result tells the caller.
        return std::nullopt;
    case HelpTopic::hint:
        return hintScene();
    case HelpTopic::undo:
        return undoScene();
    case HelpTopic::hammer:
        return hammerScene();
    case HelpTopic::rocket:
        return rocketScene();
    case HelpTopic::lift:
        return liftScene();
    case HelpTopic::bot:
        return botScene();
    }
    return std::nullopt;
}

} // namespace help
