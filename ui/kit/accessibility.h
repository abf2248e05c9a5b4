// What the kit adds to Qt's accessibility tree. A widget may ask for a role in
// place of the one its class would get (a status line, a heading, a group).
// The program's widgets and buttons say when they are scrolled out of view
// (WidgetAccessible). A card or sheet reads as a dialog named by its title. A
// screen that lays cards over itself lists, while one stands, only that card
// and what lies in front of it: what the card covers is out of the reader's
// reach as it is out of the player's.
// The application's root lists only real windows: a widget shown through a
// graphics scene is, to Qt, a hidden window of its own, yet the player sees it
// inside the view that draws it, and that view's interface is where a screen
// reader finds it (SceneAccessible).
#pragma once

#include <QAccessible>

class QWidget;

namespace kit {

// Installs the kit's interface factories; call once before the first window is shown (later calls do
// nothing). The application root is made on first use, so a root made before this stays as it was.
void installAccessibility();

// The role `widget` takes in the tree instead of its class's; set it in the constructor, before
// screen readers have seen the widget.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// Makes `panel` a dialog named by its title: the child named "title", else its first text label
// (a name set before stays).
void nameAsDialog(QWidget* panel);

// Makes `host` a screen whose children a covering layer hides from screen readers; call it in the
// constructor, before screen readers have seen the widget.
void setLayerHost(QWidget* host);
// Whether `layer`, a child of a layer host, covers the children laid before it (a card standing on it).
void setCovering(QWidget* layer, bool covering);

// Gives every widget of class `Widget` (not of its subclasses) the interface `Interface`, made from
// the widget. Installed once, however often it is called.
template <typename Widget, typename Interface> void installInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (!object || className != QLatin1String(Widget::staticMetaObject.className()))
                return nullptr;
            return new Interface(static_cast<Widget*>(object));
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace kit
