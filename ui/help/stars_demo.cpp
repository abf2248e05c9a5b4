// The move counter and the three stars.
#include "ui/help/stars_demo.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/shadow.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/theme/candy.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace help {

namespace {

// Turns a loop time into a small frame state and draws it: the state holds the move count and the
// number of lit stars, and the painting stacks the counter above the row of stars. The layout's
// lengths are multiples of the cell, so the drawing grows and shrinks with it. The counter hands
// back the rectangle it filled, and the stars are placed from its bottom edge. The widget adds
// only its cell size and passes its painting on.
QRectF paintCounter(QPainter& p, qreal cell, int moves, qreal top)
{
    const QString text = l10n::qtr("movesOf", {moves, STARS_DEMO_LIMIT});
    const kit::TextStyle style = kit::roundedStyle(0.5 * cell, kit::Weight::heavy).withMonoDigits();
    const QSizeF line = kit::lineSize(text, style);
    const QSizeF size(line.width() + 0.8 * cell, line.height() + 0.24 * cell);
    const QRectF r((starsDemoSize(cell).width() - size.width()) / 2, top, size.width(), size.height());
    const theme::Candy candy{QColor(30, 58, 140), 0.3 * cell, false};
    candy.paint(p, r, [&](QPainter& q) { kit::drawLine(q, r, text, style); });
    return r;
}

void paintStar(QPainter& p, QPointF centre, qreal points, const QColor& color, qreal scale)
{
    const QPainterPath glyph = kit::symbolOutline("star.fill", QPointF(0, 0), points);
    const QRectF box = glyph.boundingRect();
    const QPainterPath local = glyph.translated(-box.topLeft());
    p.save();
    // Moving to the centre before scaling keeps the star's centre in place whatever its scale.
    p.translate(centre);
    p.scale(scale, scale);
    kit::paintShadow(p, box, {kit::withAlpha(Qt::black, 0.4), 2, QPointF(0, 1)},
                     QStringLiteral("starsDemo|%1").arg(points),
                     [local](QPainter& q) { q.fillPath(local, Qt::black); });
    p.fillPath(glyph, color);
    p.restore();
}

} // namespace

StarsFrame starsFrame(double t)
{
    StarsFrame f;
    // Two moves a second, then held: t = 1.3 gives floor(2.6) = 2, and from t = 3 on the count
    // stays at 6.
    f.moves = std::min(int(std::floor(2 * t)), 6);
    // The + 1 lights the first star at t = 3 itself: 2.9 gives 0.71 and so 0 stars, 3.5 gives 2.43
    // and so 2. The clamp keeps early times at 0 and late ones at 3.
    f.lit = int(std::floor(std::clamp((t - 3) / 0.35 + 1, 0.0, 3.0)));
    return f;
}

QSizeF starsDemoSize(qreal cell)
{
    return QSizeF(5 * cell, 3.5 * cell);
}

void paintStarsDemo(QPainter& painter, qreal cell, double t)
{
    const StarsFrame f = starsFrame(t);
    const QSizeF frame = starsDemoSize(cell);
    const qreal star = 0.8 * cell, spacing = 0.25 * cell, gap = 0.12 * cell;
    // The counter and the row of stars form one stack centred in the frame.
    const kit::TextStyle probe = kit::roundedStyle(0.5 * cell, kit::Weight::heavy);
    // Has to use the same font size, weight and padding as paintCounter, which runs only after the
    // top is known; otherwise the stack sits off centre.
    const qreal counterHeight = kit::lineSize(QStringLiteral("0"), probe).height() + 0.24 * cell;
    const qreal top = (frame.height() - (counterHeight + spacing + star)) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF counter = paintCounter(painter, cell, f.moves, top);
    const qreal rowY = counter.bottom() + spacing + star / 2;
    // For a cell of 40 the stars are 32 wide and 4.8 apart, so the row takes 105.6 of the 200 and
    // starts at 47.2.
    const qreal rowLeft = (frame.width() - (3 * star + 2 * gap)) / 2;
    for (int i = 0; i < 3; ++i) {
        const QColor color = i < f.lit ? QColor(255, 200, 58) : kit::withAlpha(Qt::white, 0.18);
        const QPointF centre(rowLeft + star / 2 + i * (star + gap), rowY);
        // Only the star lit last is enlarged; with none lit the index compared is -1 and no star
        // matches.
        paintStar(painter, centre, star, color, i == f.lit - 1 ? 1.18 : 1.0);
    }
    painter.restore();
}

StarsDemo::StarsDemo(qreal cell, QWidget* parent)
    : LoopingDemo(STARS_DEMO_LOOP, STARS_DEMO_REST, FRAME_INTERVAL, parent), m_cell(cell)
{
}

void StarsDemo::paintAt(QPainter& painter, double t) const
{
    paintStarsDemo(painter, m_cell, t);
}

QSize StarsDemo::sizeHint() const
{
    const QSizeF s = starsDemoSize(m_cell);
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

} // namespace help
