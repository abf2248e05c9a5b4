// The exit slide of a leaving block.
#include "ui/puzzle/leaving_effect.h"

#include "engine/level.h"
#include "ui/kit/motion.h"
#include "ui/puzzle/block_painter.h"
#include "ui/theme/block_art.h"

#include <QPainter>
#include <algorithm>

namespace puzzle {

// Animates a block leaving the board purely from the elapsed seconds, with no stored state.
// frameAt turns the time, less the delay, into one eased progress value that drives position,
// scale and opacity together, and paint draws the block's art with the result.
double LeavingEffect::delay(const GameSession::Leaving& item)
{
    return item.gate == GameSession::GATE_ROCKET ? 0.4 : 0;
}

LeavingEffect::Frame LeavingEffect::frameAt(const BoardGeometry& g, const GameSession::Leaving& item,
                                            const BlockDef& def, double elapsed)
{
    const double bw = double(def.width()), bh = double(def.height());
    // A door exit covers the block's extent along its travel plus 1.4 cells: width 2 and cell 50
    // give 170.
    const double dist = ((item.dx != 0 ? bw : bh) + 1.4) * g.cell;
    const bool inPlace = item.dx == 0 && item.dy == 0;
    const double endScale = inPlace ? 1.4 : 0.9;
    // The clamp holds progress at 0 during the delay, so the block stays whole until then.
    const double u = kit::ease(kit::Ease::easeIn, std::clamp((elapsed - delay(item)) / DURATION, 0.0, 1.0));
    Frame f;
    f.centre = g.toBoard(QPointF(item.x + bw / 2, item.y + bh / 2)) +
               QPointF(item.dx * dist * u, item.dy * dist * u);
    f.scale = 1 + (endScale - 1) * u;
    f.opacity = 1 - u;
    return f;
}

void LeavingEffect::paint(QPainter& p, const BoardGeometry& g, const GameSession::Leaving& item,
                          const BlockDef& def, bool symbols, double elapsed)
{
    const Frame f = frameAt(g, item, def, elapsed);
    if (f.opacity <= 0.001)
        return;
    const theme::BlockArt art = plainArt(def, g.cell, symbols);
    const QSizeF size = art.canvasSize();
    p.save();
    p.setOpacity(p.opacity() * f.opacity);
    p.translate(f.centre);
    p.scale(f.scale, f.scale);
    // Centring the art makes the scale act around the block's middle.
    art.paint(p, QPointF(-size.width() / 2, -size.height() / 2));
    p.restore();
}

} // namespace puzzle
