// Widgets and buttons as screen readers see them, with their place in view.
#include "ui/kit/widget_accessible.h"

#include <QAbstractButton>
#include <QMenu>

namespace kit {

// Reports widgets and buttons to screen readers, adding to Qt's own answers whether a widget is
// scrolled out of view and which popup menu a button owns. The button's role, states and children
// all ask popup() afresh, so they follow a menu that is added or removed later.
bool scrolledOut(const QWidget* widget)
{
    QRect shown = widget->rect();
    if (shown.isEmpty())
        return false; // a widget of no size is nowhere to scroll away from
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        // Moves the part still showing into the parent's coordinates and clips it there, up to the
        // window. A row 40 high at y = 500 in a parent 300 high leaves nothing, so the walk ends.
        shown = shown.translated(w->pos()).intersected(w->parentWidget()->rect());
        if (shown.isEmpty())
            return true;
    }
    return false;
}

QString withoutMnemonic(QString text)
{
    // The search resumes after the character that followed the removed ampersand, so "&Save"
    // becomes "Save" and "A && B" becomes "A & B". A lone ampersand at the end stays.
    for (qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'&', at + 1))
        text.remove(at, 1);
    return text;
}

WidgetAccessible::WidgetAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
{
}

QAccessible::State WidgetAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (!s.invisible && scrolledOut(widget()))
        s.offscreen = true;
    return s;
}

ButtonAccessible::ButtonAccessible(QAbstractButton* button) : WidgetAccessible(button, QAccessible::Button) {}

QAbstractButton* ButtonAccessible::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QMenu* ButtonAccessible::popup() const
{
    return widget()->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
}

QAccessible::Role ButtonAccessible::role() const
{
    // Tested before checkability, so a checkable button with a menu is still announced as a menu
    // button.
    if (popup())
        return QAccessible::ButtonMenu;
    if (button()->isCheckable())
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    return QAccessible::Button;
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State s = WidgetAccessible::state();
    s.checkable = button()->isCheckable();
    s.checked = button()->isChecked();
    s.pressed = button()->isDown();
    if (QMenu* menu = popup()) {
        s.hasPopup = true;
        s.expandable = true;
        s.expanded = menu->isVisible();
        s.collapsed = !menu->isVisible();
    }
    return s;
}

QString ButtonAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return WidgetAccessible::text(t);
    if (!widget()->accessibleName().isEmpty())
        return widget()->accessibleName();
    return withoutMnemonic(button()->text());
}

int ButtonAccessible::childCount() const
{
    return WidgetAccessible::childCount() + (popup() ? 1 : 0);
}

QAccessibleInterface* ButtonAccessible::child(int index) const
{
    // The menu takes the index just after the base class's children. childCount(), child() and
    // indexOfChild() must keep to this same order.
    const int widgets = WidgetAccessible::childCount();
    if (index == widgets && popup())
        return QAccessible::queryAccessibleInterface(popup());
    return WidgetAccessible::child(index);
}

int ButtonAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (QMenu* menu = popup(); menu && child && child->object() == menu)
        return WidgetAccessible::childCount();
    return WidgetAccessible::indexOfChild(child);
}

QStringList ButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << (button()->isCheckable() ? toggleAction() : pressAction());
    return names + WidgetAccessible::actionNames();
}

void ButtonAccessible::doAction(const QString& actionName)
{
    if (!widget()->isEnabled())
        return;
    // animateClick() leads to clicked(), while toggle() emits toggled() without clicked(), so the
    // owner of a checkable button has to listen to toggled().
    if (actionName == pressAction())
        button()->animateClick();
    else if (actionName == toggleAction())
        button()->toggle();
    else
        WidgetAccessible::doAction(actionName);
}

} // namespace kit
