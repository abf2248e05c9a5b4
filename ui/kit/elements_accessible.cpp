// The painted widget's accessible container and its elements.
#include "ui/kit/elements_accessible.h"

#include "ui/kit/scene_accessible.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace kit {
namespace {

// Gives a screen reader one child interface for each key a painted widget reports. The container
// turns its current list of keys into child indexes and makes an element when its key is first
// asked for, remembering the id it was registered under. An element stores just its widget and key
// and looks the container up again through Qt on each query, so names and places follow the
// widget's present state. An element whose key has left the list turns invalid but stays
// registered until the container is destroyed.
class PaintedElement : public QAccessibleInterface {
  public:
    PaintedElement(QWidget* widget, int key) : m_widget(widget), m_key(key) {}

    bool isValid() const override { return m_widget && container() && container()->keys().contains(m_key); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return container(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override
    {
        return container() ? container()->elementRole(m_key) : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !isValid() || !m_widget->isVisible();
        return s;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return container()->elementName(m_key);
        return t == QAccessible::Description ? container()->elementDescription(m_key) : QString();
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRectF local = container()->elementRect(m_key);
        // Corner and size are rounded separately: a local rect at (10.4, 5.6) of 20.5 by 8.2
        // becomes 21 by 8 at (10, 6), before the corner is mapped to the screen.
        return {m_widget->mapToGlobal(local.topLeft().toPoint()), local.size().toSize()};
    }

  private:
    ElementsAccessible* container() const
    {
        // The cast is unchecked, so the interface Qt holds for this widget has to be an
        // ElementsAccessible. Once the widget is gone the result is null.
        return static_cast<ElementsAccessible*>(QAccessible::queryAccessibleInterface(m_widget.data()));
    }

    QPointer<QWidget> m_widget;
    int m_key;
};

} // namespace

ElementsAccessible::ElementsAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

ElementsAccessible::~ElementsAccessible()
{
    // The elements have no QObject whose end would make Qt drop them, so each is deleted here by
    // its id.
    for (QAccessible::Id id : std::as_const(m_ids))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessible::Role ElementsAccessible::elementRole(int) const
{
    return QAccessible::Graphic;
}

QString ElementsAccessible::elementDescription(int) const
{
    return {};
}

int ElementsAccessible::childCount() const
{
    return int(keys().size());
}

QAccessibleInterface* ElementsAccessible::child(int index) const
{
    const QList<int> list = keys();
    if (index < 0 || index >= list.size())
        return nullptr;
    return elementFor(list[index]);
}

QAccessibleInterface* ElementsAccessible::elementFor(int key) const
{
    // A key that left the list and came back finds its earlier element here.
    if (const auto found = m_ids.constFind(key); found != m_ids.cend())
        return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* element = new PaintedElement(widget(), key);
    m_ids.insert(key, QAccessible::registerAccessibleInterface(element));
    return element;
}

int ElementsAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QList<int> list = keys();
    for (int i = 0; i < list.size(); ++i) {
        const auto found = m_ids.constFind(list[i]);
        // The search makes no elements: a key not yet asked for has no id and cannot match.
        if (found != m_ids.cend() && QAccessible::accessibleInterface(*found) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* ElementsAccessible::childAt(int x, int y) const
{
    // Later elements are painted over earlier ones: the last hit is the top one.
    return childAtPoint(this, x, y);
}

} // namespace kit
