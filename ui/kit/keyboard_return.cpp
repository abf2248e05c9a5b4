// Where the keyboard goes when a layer leaves.
#include "ui/kit/keyboard_return.h"

#include "ui/kit/button.h"
#include "ui/kit/tab_navigation.h"

namespace kit {

// Carries keyboard focus across the life of a layer. remember() must run before the layer takes
// the focus; if nothing holds it, or the holder is the layer or inside it, the earlier note stays.
// giveBack() then tries the noted control, a primary control and the layer's parent, in that
// order.
void KeyboardReturn::remember(QWidget* layer)
{
    QWidget* held = layer->window()->focusWidget();
    if (!held || held == layer || layer->isAncestorOf(held))
        return;
    m_control = held;
    m_keyboardFocused = keyboardFocused(held);
    const auto* button = qobject_cast<const Button*>(held);
    m_ringShown = button && button->showsFocusRing();
}

void KeyboardReturn::giveBack(QWidget* layer)
{
    QWidget* held = layer->window()->focusWidget();
    if (held && held != layer && !layer->isAncestorOf(held))
        return; // something else has taken the keyboard already
    const Qt::FocusReason reason = m_keyboardFocused ? Qt::OtherFocusReason : Qt::ActiveWindowFocusReason;
    // The QPointer turns null when the control is destroyed, so a rebuilt screen falls through to
    // the choices below.
    if (m_control && m_control->isVisible() && m_control->isEnabled()) {
        focusControl(m_control, reason);
        return;
    }
    QWidget* scope = tabScope(layer);
    if (QWidget* primary = scope ? primaryControl(scope) : nullptr)
        focusControl(primary, m_ringShown ? Qt::OtherFocusReason : Qt::ActiveWindowFocusReason);
    else if (layer->parentWidget())
        layer->parentWidget()->setFocus(Qt::OtherFocusReason);
}

} // namespace kit
