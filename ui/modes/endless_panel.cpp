// The Endless cards' panel and its overlay.
#include "ui/modes/endless_panel.h"

#include "session/look.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/overlay.h"
#include "ui/puzzle/card_button.h"
#include "ui/puzzle/look_size.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace modes {

// Builds the Endless cards' panel, its buttons and the overlay that holds it, with lengths
// multiplied by one card scale. scaleFor() derives such a scale from a window, and the
// constructor, button() and paintEvent() use the stored one. Button actions and Escape both pass
// through guarded(), which tests the panel when the action fires.
QColor EndlessPanel::noteColor(qreal opacity)
{
    // Measured against the middle of the panel's gradient, where the notes sit.
    const QColor panel = theme::panelGradientColors()[1];
    // Contrast is measured on the colour that results from laying the faded white over the panel.
    const QColor seen = theme::color::mix(Qt::white, panel, opacity);
    return theme::contrastRatio(seen, panel) >= looks::minContrast(currentLook())
               ? kit::withAlpha(Qt::white, opacity)
               : QColor(Qt::white);
}

qreal EndlessPanel::scaleFor(QSizeF window)
{
    // The tighter side decides: 900 × 1020 gives 1.5, but 1200 × 680 gives 1. Smaller windows stay
    // at 1 and huge ones stop at 2.5.
    return std::clamp(std::min(window.width() / 600, window.height() / 680), 1.0, 2.5);
}

EndlessPanel::EndlessPanel(qreal scale, QWidget* parent) : theme::CardPanel(parent), m_scale(scale)
{
    const int m = int(std::lround((OUTER + PADDING) * scale));
    column()->setContentsMargins(m, m, m, m);
    column()->setSpacing(int(std::lround(SPACING * scale)));
    setMaximumWidth(int(std::lround(WIDTH * scale)));
}

qreal EndlessPanel::size(qreal base) const
{
    return puzzle::lookSize(base) * m_scale;
}

puzzle::CardButton* EndlessPanel::cardButton(const QString& title, bool primary, qreal scale)
{
    // Created without a parent, so the caller has to put it into a layout or give it one.
    auto* b = new puzzle::CardButton(title, primary);
    if (scale != 1) {
        // The card button's own sizes, times the card scale.
        kit::TextStyle style;
        style.font = kit::roundedFont((primary ? 20 : 17) * scale, kit::Weight::heavy);
        style.shadows = {{kit::withAlpha(Qt::black, 0.3), scale, {0, 1.5 * scale}}};
        style.minScale = 0.6;
        b->setTitle(title, style);
        b->setPadding(12 * scale, (primary ? 14 : 11) * scale);
        b->setCandy({b->candy().color, 18 * scale, false});
    }
    return b;
}

puzzle::CardButton* EndlessPanel::button(const QString& title, bool primary,
                                         std::function<void()> action) const
{
    auto* b = cardButton(title, primary, m_scale);
    QObject::connect(b, &QAbstractButton::clicked, b, guarded(std::move(action)));
    return b;
}

void EndlessPanel::paintEvent(QPaintEvent*)
{
    // The theme's panel drawn at the card scale, corners, border and shadow included.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_scale, m_scale);
    // The painter is already scaled, so the size is divided first: 600 pixels at scale 1.5 are 400
    // units. OUTER then grows with the scale, as it does in the constructor's margins.
    const QRectF unscaled(0, 0, width() / m_scale, height() / m_scale);
    theme::paintCardPanel(painter, unscaled.adjusted(OUTER, OUTER, -OUTER, -OUTER));
}

std::function<void()> EndlessPanel::guarded(std::function<void()> action) const
{
    // The closure may outlive the panel, so it holds a QPointer and checks it at each call. An
    // empty action does nothing.
    return [self = QPointer<const EndlessPanel>(this), action = std::move(action)] {
        if (self && action && !kit::Overlay::leavingAround(self))
            action();
    };
}

kit::Overlay* EndlessPanel::overlay(QWidget* host, EndlessPanel* panel, std::function<void()> onEscape)
{
    auto* layer = new kit::Overlay(host);
    layer->setDimColor(QColor(0, 0, 0, 128));
    layer->setPanel(panel, int(std::lround(WIDTH * panel->scale())), 0);
    if (onEscape)
        QObject::connect(layer, &kit::Overlay::dismissRequested, panel, panel->guarded(std::move(onEscape)));
    return layer;
}

} // namespace modes
