// The Endless cards' panel and its overlay.
#include "ui/modes/endless_panel.h"

#include "ui/kit/overlay.h"

#include <QPointer>

namespace modes {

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

kit::Overlay* EndlessPanel::overlay(QWidget* host, EndlessPanel* panel)
{
    auto* layer = new kit::Overlay(host);
    layer->setDimColor(QColor(0, 0, 0, 128));
    layer->setPanel(panel, WIDTH, 0);
    return layer;
}

} // namespace modes
