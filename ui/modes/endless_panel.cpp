// The Endless cards' panel and its overlay.
#include "ui/modes/endless_panel.h"

#include "session/look.h"
#include "ui/kit/gradient.h"
#include "ui/kit/overlay.h"
#include "ui/theme/palette.h"

#include <QPointer>
#include <cmath>

namespace modes {
namespace {

double luminance(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

QColor EndlessPanel::noteColor(qreal opacity)
{
    // Measured against the middle of the panel's gradient, where the notes sit.
    const QColor panel = theme::panelGradientColors()[1];
    const QColor seen = theme::color::mix(Qt::white, panel, opacity);
    const double ratio = (luminance(seen) + 0.05) / (luminance(panel) + 0.05);
    return ratio >= looks::minContrast(currentLook()) ? kit::withAlpha(Qt::white, opacity)
                                                      : QColor(Qt::white);
}

EndlessPanel::EndlessPanel(QWidget* parent) : theme::CardPanel(parent)
{
    column()->setSpacing(SPACING);
}

std::function<void()> EndlessPanel::guarded(std::function<void()> action) const
{
    return [self = QPointer<const EndlessPanel>(this), action = std::move(action)] {
        if (self && action && !kit::Overlay::leavingAround(self))
            action();
    };
}

kit::Overlay* EndlessPanel::overlay(QWidget* host, EndlessPanel* panel, std::function<void()> onEscape)
{
    auto* layer = new kit::Overlay(host);
    layer->setDimColor(QColor(0, 0, 0, 128));
    layer->setPanel(panel, WIDTH, 0);
    if (onEscape)
        QObject::connect(layer, &kit::Overlay::dismissRequested, panel, panel->guarded(std::move(onEscape)));
    return layer;
}

} // namespace modes
