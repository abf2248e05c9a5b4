// The combo badge's text and motion.
#include "ui/puzzle/combo_badge.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/layer.h"
#include "ui/kit/motion.h"
#include "ui/kit/stamps.h"
#include "ui/kit/style_source.h"
#include "ui/kit/text.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace puzzle {

// Computes and paints the chain count's short motion from the elapsed time alone, with no state
// kept between frames but the finished pictures. The scale springs from 0.4 towards 1 from the
// start; after 0.2 seconds the badge also moves from 6 points below its centre to 26 above while
// it fades. It is fully faded at 1.1 seconds, just before alive turns false at 1.2. Painting takes
// a picture for the rounded scale and applies rise and opacity as it lays it down, so those two
// need no pictures of their own.
ComboBadge::Frame ComboBadge::frameAt(double elapsed)
{
    const kit::Spring pop(0.25, 0.55);
    const double go = kit::ease(kit::Ease::easeOut, std::clamp((elapsed - 0.2) / 0.9, 0.0, 1.0));
    Frame f;
    f.scale = 0.4 + 0.6 * pop.value(elapsed);
    f.rise = 6 + (-26 - 6) * go;
    f.opacity = 1 - go;
    return f;
}

namespace {

// Room around the text for its shadows.
constexpr qreal ROOM = 16;
// The pop's scale in steps this fine: the badge is drawn once for each step and then copied.
constexpr qreal SCALE_STEPS = 32;

// One store for all badges, since painting is static and has no object to keep pictures in.
kit::Stamps& badges()
{
    static kit::Stamps kept(1024);
    return kept;
}

kit::TextStyle badgeStyle()
{
    return kit::roundedStyle(30, kit::Weight::heavy)
        .withShadow({theme::color::darkGold(), 0, {0, 2}})
        .withShadow({kit::withAlpha(Qt::black, 0.5), 6, {0, 3}});
}

} // namespace

void ComboBadge::paint(QPainter& p, QPointF centre, const GameSession::Combo& combo, double elapsed)
{
    const Frame f = frameAt(elapsed);
    if (f.opacity <= 0.001)
        return;
    const QString text = l10n::qtr("chainN", {combo.n});
    // A scale of 0.87 gives 27.84 steps, rounded to 28, so it is drawn at 0.875. Without the
    // rounding nearly every frame of the spring would ask for a picture of its own.
    const qreal step = std::round(f.scale * SCALE_STEPS) / SCALE_STEPS;
    const auto textSize = [&text] { return kit::lineSize(text, badgeStyle()); };
    const QImage picture = badges().picture(
        QStringLiteral("%1|%2|%3").arg(text).arg(kit::styleSource().key()).arg(step),
        kit::deviceScale(p) * step, [&] { return textSize() + QSizeF(20 + 2 * ROOM, 2 * ROOM); },
        [&](QPainter& q) {
            kit::TextStyle style = badgeStyle();
            const QSizeF size = textSize();
            style.brush = kit::linearGradient({0, 0}, {0, size.height()},
                                              {QColor(255, 241, 194), theme::color::gold()});
            kit::drawLine(q, QRectF(QPointF(ROOM, ROOM), size + QSizeF(20, 0)), text, style);
        });
    p.save();
    // Multiplied into the painter's own opacity, so a caller that fades the whole scene fades the
    // badge too.
    p.setOpacity(p.opacity() * f.opacity);
    kit::Stamps::layCentred(p, picture, centre + QPointF(0, f.rise));
    p.restore();
}

} // namespace puzzle
