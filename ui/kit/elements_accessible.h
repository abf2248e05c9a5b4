// A painted widget as screen readers see it: one container whose children are
// the things painted on it (a board's doors and blocks, its filled cells), each
// an element of its own with its spoken name and its place on screen. The
// elements have no objects of their own: each is known by a key and asks the
// widget each time it is read. They are made on demand and kept for as long as
// the widget lives, so a reader that holds one sees the same element again.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace kit {

class ElementsAccessible : public QAccessibleWidget {
  public:
    ElementsAccessible(QWidget* widget, QAccessible::Role role);
    ~ElementsAccessible() override;

    // The keys of the elements shown now, in reading order.
    virtual QList<int> keys() const = 0;
    virtual QString elementName(int key) const = 0;
    // Where the element is painted, in the widget's coordinates.
    virtual QRectF elementRect(int key) const = 0;
    virtual QAccessible::Role elementRole(int key) const;
    virtual QString elementDescription(int key) const;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

  private:
    // The element of a key, registered on first use.
    QAccessibleInterface* elementFor(int key) const;

    mutable QHash<int, QAccessible::Id> m_ids;
};

} // namespace kit
