// The program's own widgets and buttons as screen readers see them: what Qt
// gives them (role, name, states, a button's press or toggle) and, besides,
// whether they are in view. Qt says a widget is showing whenever it and its
// parents are shown, so a reader walking a long screen would take rows far
// below the window for rows on it; here a widget cut away whole by the edges
// of the widgets holding it (a scroll area's viewport, the window) reports
// itself offscreen. A button that opens a popup menu of its own holds that
// menu as its child and says whether it is open, so a reader finds the
// choices it offers.
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;
class QMenu;

namespace kit {

// Whether the edges of the widgets that hold `widget` cut it away entirely.
bool scrolledOut(const QWidget* widget);
// A control's text as read: a mnemonic's ampersand is not read, a doubled one stands for itself.
QString withoutMnemonic(QString text);

class WidgetAccessible : public QAccessibleWidget {
  public:
    explicit WidgetAccessible(QWidget* widget, QAccessible::Role role = QAccessible::Client);
    QAccessible::State state() const override;
};

class ButtonAccessible : public WidgetAccessible {
  public:
    explicit ButtonAccessible(QAbstractButton* button);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

  private:
    QAbstractButton* button() const;
    // The popup menu the button owns, if any.
    QMenu* popup() const;
};

} // namespace kit
