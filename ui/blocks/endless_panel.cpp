// The Endless cards' panel.
#include "ui/blocks/endless_panel.h"

#include "session/look.h"
#include "ui/controls/card_button.h"
#include "ui/kit/gradient.h"
#include "ui/theme/palette.h"

#include <QPointer>

namespace blocks {

QColor EndlessPanel::noteColor(qreal opacity)
{
    // Measured against the middle of the panel's gradient, where the notes sit.
    const QColor panel = theme::panelGradientColors()[1];
    const QColor seen = theme::color::mix(Qt::white, panel, opacity);
    return theme::contrastRatio(seen, panel) >= looks::minContrast(currentLook())
               ? kit::withAlpha(Qt::white, opacity)
               : QColor(Qt::white);
}

EndlessPanel::EndlessPanel(QWidget* parent) : theme::CardPanel(parent)
{
    const int m = OUTER + PADDING;
    column()->setContentsMargins(m, m, m, m);
    column()->setSpacing(SPACING);
    setMaximumWidth(WIDTH);
}

controls::CardButton* EndlessPanel::button(const QString& title, bool primary,
                                           std::function<void()> action) const
{
    auto* b = new controls::CardButton(title, primary);
    QObject::connect(b, &QAbstractButton::clicked, b, guarded(std::move(action)));
    return b;
}

std::function<void()> EndlessPanel::guarded(std::function<void()> action) const
{
    return [self = QPointer<const EndlessPanel>(this), action = std::move(action)] {
        if (self && action)
            action();
    };
}

} // namespace blocks
