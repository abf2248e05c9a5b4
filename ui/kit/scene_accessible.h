// A widget that shows other widgets through a graphics scene, as screen readers
// see it. Qt gives a widget embedded in a scene a hidden window of its own, at
// its unscaled size; here the embedded widgets become the host's children
// instead, each with its descendants, in the host's window, where the scene
// draws them and as large as it draws them. The embedded interfaces are wrapped,
// not replaced: names, roles, states and actions (a button's press) are theirs.
// Wrappers are made on demand and kept while what they wrap lives, so a reader
// that holds one sees the same element again.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace kit {

class SceneAccessible : public QAccessibleWidget {
  public:
    explicit SceneAccessible(QWidget* host, QAccessible::Role role = QAccessible::Pane);
    ~SceneAccessible() override;

    // The embedded widgets the scene shows now, in reading order.
    virtual QList<QWidget*> shownWidgets() const = 0;
    // How much larger than their own size the scene draws them.
    virtual qreal sceneScale() const = 0;

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The element standing for `inner` (an embedded widget's interface or one
    // of its descendants) under `parent`.
    QAccessibleInterface* wrap(QAccessibleInterface* inner, QAccessibleInterface* parent) const;
    // Where `inner` stands on screen: Qt places an embedded widget's corner
    // right but keeps its unscaled size.
    QRect screenRect(const QAccessibleInterface* inner) const;

  private:
    void forgetGone() const;

    mutable QHash<QAccessible::Id, QAccessible::Id> m_wrappers; // embedded interface → its element
};

// The first of `parent`'s children whose rectangle holds (x, y), the last drawn first.
QAccessibleInterface* childAtPoint(const QAccessibleInterface* parent, int x, int y);

} // namespace kit
