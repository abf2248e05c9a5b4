// The combo badge's text and motion.
#include "ui/puzzle/combo_badge.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/motion.h"
#include "ui/kit/text.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <algorithm>

namespace puzzle {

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

void ComboBadge::paint(QPainter& p, QPointF centre, const GameSession::Combo& combo, double elapsed)
{
    const Frame f = frameAt(elapsed);
    if (f.opacity <= 0.001)
        return;
    kit::TextStyle style = kit::roundedStyle(30, kit::Weight::heavy)
                               .withShadow({theme::color::darkGold(), 0, {0, 2}})
                               .withShadow({kit::withAlpha(Qt::black, 0.5), 6, {0, 3}});
    const QString text = l10n::qtr("chainN", {combo.n});
    const QSizeF size = kit::lineSize(text, style);
    style.brush =
        kit::linearGradient({0, 0}, {0, size.height()}, {QColor(255, 241, 194), theme::color::gold()});
    p.save();
    p.setOpacity(p.opacity() * f.opacity);
    p.translate(centre + QPointF(0, f.rise));
    p.scale(f.scale, f.scale);
    kit::drawLine(p, QRectF(QPointF(-size.width() / 2 - 10, -size.height() / 2), size + QSizeF(20, 0)), text,
                  style);
    p.restore();
}

} // namespace puzzle
