// A button's popup menu and its items in the accessibility tree.
#include "ui/kit/popup_menu_accessible.h"

#include "ui/kit/widget_accessible.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QWindow>

namespace kit {

// Answers accessibility queries about a button's popup menu and its actions. The menu's object
// places itself under the menu's parent widget and finds its children in the live action list,
// through QAccessible's interface lookup. An item reads its name, place and state from the action
// and menu at each query, so there is no copy to keep in step. Both are held by guarded pointers
// that turn null when their object is destroyed, so they are tested before use.
QMenu* buttonMenuOf(const QAction* action)
{
    for (QObject* holder : action->associatedObjects()) {
        // One action can sit in several widgets; the first menu whose parent is a button is taken.
        auto* menu = qobject_cast<QMenu*>(holder);
        if (menu && qobject_cast<QAbstractButton*>(menu->parentWidget()))
            return menu;
    }
    return nullptr;
}

PopupMenuAccessible::PopupMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

QMenu* PopupMenuAccessible::menu() const
{
    return static_cast<QMenu*>(widget());
}

QAccessibleInterface* PopupMenuAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(menu()->parentWidget());
}

int PopupMenuAccessible::childCount() const
{
    // Separators and hidden actions count too, so that the count, child() and indexOfChild() share
    // one numbering.
    return int(menu()->actions().size());
}

QAccessibleInterface* PopupMenuAccessible::child(int index) const
{
    // value() gives null for an index out of range, where at() would assert.
    QAction* action = menu()->actions().value(index);
    return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
}

int PopupMenuAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child ? int(menu()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
}

QAccessibleInterface* PopupMenuAccessible::childAt(int x, int y) const
{
    // Readers ask in screen coordinates, while actionAt() expects the menu's own.
    QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
}

MenuItemAccessible::MenuItemAccessible(QAction* action, QMenu* menu) : m_action(action), m_menu(menu) {}

bool MenuItemAccessible::isValid() const
{
    return m_action && m_menu;
}

QObject* MenuItemAccessible::object() const
{
    return m_action;
}

QWindow* MenuItemAccessible::window() const
{
    return m_menu ? m_menu->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const
{
    return m_menu ? QAccessible::queryAccessibleInterface(m_menu.data()) : nullptr;
}

QString MenuItemAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    return withoutMnemonic(m_action->text());
}

QRect MenuItemAccessible::rect() const
{
    if (!isValid())
        return {};
    // With the menu at (100, 200) on screen, an item at (0, 24) in it is reported at (100, 224).
    return m_menu->actionGeometry(m_action).translated(m_menu->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invisible = true;
        return s;
    }
    s.invisible = !m_menu->isVisible() || !m_action->isVisible();
    s.disabled = !m_action->isEnabled();
    s.focusable = true;
    s.focused = m_menu->activeAction() == m_action;
    s.checkable = m_action->isCheckable();
    s.checked = m_action->isChecked();
    return s;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast moves the pointer to the second base's part of the object; a bare this returned as
    // void* would point at the first.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    return isValid() && m_action->isEnabled() ? QStringList{pressAction()} : QStringList{};
}

void MenuItemAccessible::doAction(const QString& actionName)
{
    // Checked again here, since the action may have been disabled or destroyed after the reader
    // fetched the names.
    if (actionName == pressAction() && isValid() && m_action->isEnabled())
        m_action->trigger();
}

} // namespace kit
