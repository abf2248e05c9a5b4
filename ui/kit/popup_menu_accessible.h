// A button's own popup menu as screen readers see it. Qt puts a popup menu
// under the application, which does not list popups, so a reader walking the
// window never meets it; here it stands under the button that opens it
// (ButtonAccessible lists it as its child). Its items are its actions, each
// named by its text, checkable and checked as the action is, focused while
// highlighted, and pressed by a reader's action as a click presses it.
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>

class QAction;
class QMenu;

namespace kit {

// The popup menu a button owns that `action` belongs to, if any.
QMenu* buttonMenuOf(const QAction* action);

class PopupMenuAccessible : public QAccessibleWidget {
  public:
    explicit PopupMenuAccessible(QMenu* menu);

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

  private:
    QMenu* menu() const;
};

class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    MenuItemAccessible(QAction* action, QMenu* menu);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<QAction> m_action;
    QPointer<QMenu> m_menu;
};

} // namespace kit
