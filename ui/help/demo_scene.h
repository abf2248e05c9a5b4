// The scripted miniature scenes of the help: a small board whose doors,
// blocks, bars, fountains, pointer fingers, symbols and badges are fixed data.
// Nothing is simulated; every moving part follows a key-frame track, and the
// helpers here answer what a part looks like at a given moment of the loop.
#pragma once

#include "engine/cell.h"
#include "engine/level.h"

#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace help {

// One key frame. Positions are in cells (fractions and places off the board
// allowed): a block's own cell (0, 0), the centre of anything else.
struct KF {
    double t = 0; // seconds from the start of the loop
    double x = 0;
    double y = 0;
    double a = 1; // opacity
    double s = 1; // scale about the centre
    double r = 0; // degrees, clockwise on screen, about the centre

    // The value of `track` (ascending t) at time t: the first pose before it
    // starts, the last after it ends, smoothstep between neighbours.
    static KF sample(const std::vector<KF>& track, double t);
};

using Track = std::vector<KF>;
// From each time on, the value shown (a fuse counter, a fountain's queue).
using Steps = std::vector<std::pair<double, int>>;

struct DemoGate {
    Side side = Side::right;
    int start = 0;
    int length = 1;
    std::vector<int> colors; // at least one; the first two are drawn
};

struct DemoBlock {
    std::vector<Cell> cells{{0, 0}};
    int color = 0;
    Track keys;
    std::optional<Axis> lock;
    bool twin = false;
    bool ghost = false;
    std::optional<double> frozenUntil;
    Steps fuse; // empty: no counter
};

struct DemoBar {
    int length = 1;
    Track keys; // only x and y are used
};

struct DemoGen {
    int x = 0;
    int y = 0;
    Steps count; // never empty
};

struct DemoFinger {
    Track keys;
};

struct DemoIcon {
    std::string symbol; // a symbol name of the kit's table
    QColor color;
    double size = 1; // font size in cells
    Track keys;
};

struct DemoBadge {
    double from = 0;
    double to = 0;
    QString text; // localized when the scene is built
    double x = 0;
    double y = 0;
    QColor color;
};

struct DemoScene {
    int w = 4;
    int h = 3;
    double duration = 1;
    double restT = 0; // the still frame shown when motion is reduced
    std::vector<DemoGate> gates;
    std::vector<DemoBlock> blocks;
    std::vector<DemoBar> bars;
    std::vector<DemoGen> gens;
    std::vector<DemoFinger> fingers;
    std::vector<DemoIcon> icons;
    std::vector<DemoBadge> badges;
};

// The moment of a loop of `duration` seconds at clock time `now`; every
// demo of a scene on screen shows the same moment.
double loopTime(double now, double duration);

// The opacity factor of blocks, icons and bars: rises over the first 0.35 s
// of the loop and falls over the last 0.35 s.
double sceneFade(double t, double duration);

// The value of the last step whose time is ≤ t; before the first, the first value.
int stepValue(const Steps& steps, double t);

// The fuse counter a block shows at t; none when it has no counter or before its first step.
std::optional<int> fuseAt(const DemoBlock& block, double t);
bool frozenAt(const DemoBlock& block, double t);
bool badgeShown(const DemoBadge& badge, double t);

} // namespace help
