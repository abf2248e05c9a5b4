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
// Whether `control` stands in the layer in front, not behind a card or sheet.
bool inFrontLayer(QWidget* control);

// Where the keyboard is under `root`: the object names from `root` down to the
// control that holds it (empty when none does) and whether that control was
// reached from the keyboard, so a screen that rebuilds its controls can hand
// the keyboard to the new control of the same name with restoreFocus.
struct FocusPlace {
    QStringList path;
    bool fromKeyboard = false;
};
FocusPlace focusPlace(QWidget* root);
// The same once the cards and sheets standing under `root` have left: where the keyboard rests
// beneath them.
FocusPlace restingFocusPlace(QWidget* root);
// Focuses the control at `place` under `root`, with its ring only when the old one showed it;
// false when there is no such control or a card or sheet stands in front of it.
bool restoreFocus(QWidget* root, const FocusPlace& place);
// Whether `w` holds focus that came from the keyboard (a control focused by its window shows no ring).
bool keyboardFocused(const QWidget* w);
// Gives `w` the keyboard for `reason`; a control on a proxied card first has its graphics view take it.
void focusControl(QWidget* w, Qt::FocusReason reason);

// Marks `control` as the one its layer (a card, a sheet, a screen) hands the keyboard first.
void markPrimary(QWidget* control);
// The control `layer` hands the keyboard first: its primary control, else its first in reading order;
// null when it has none.
QWidget* firstControl(QWidget* layer);
// The primary control under `layer`, or null.
QWidget* primaryControl(QWidget* layer);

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
