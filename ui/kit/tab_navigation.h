// Tab and Shift+Tab for the whole application: the keyboard walks the controls
// of the layer in front (the topmost card or sheet that is up, else the
// window) in reading order — row by row from the top, left to right within a
// row — and wraps around inside that layer, so a card or sheet keeps the
// keyboard while it is up. A row of exclusive buttons is one stop, at its
// choice in force; the arrows move the choice. Dialogs and menus keep their
// own order.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QWidget;

namespace kit {

// The visible, enabled controls that take Tab under `root`, in reading order.
QList<QWidget*> tabChain(QWidget* root);

// The layer Tab walks in for a key sent to `target`.
QWidget* tabScope(QWidget* target);

// Where the keyboard is under `root`: the object names from `root` down to the
// control that holds it (empty when none does) and whether that control was
// reached from the keyboard, so a screen that rebuilds its controls can hand
// the keyboard to the new control of the same name with restoreFocus.
struct FocusPlace {
    QStringList path;
    bool fromKeyboard = false;
};
FocusPlace focusPlace(QWidget* root);
// Focuses the control at `place` under `root`, with its ring only when the old one showed it;
// false when there is no such control.
bool restoreFocus(QWidget* root, const FocusPlace& place);
// Whether `w` holds focus that came from the keyboard (a control focused by its window shows no ring).
bool keyboardFocused(const QWidget* w);

// Installs the application's Tab handling once; later calls do nothing.
void ensureTabNavigation();

class TabNavigation : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kit
