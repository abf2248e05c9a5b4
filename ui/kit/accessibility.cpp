// The kit's interface factories: roles asked for by property, and a root that leaves out the hidden
// windows of widgets embedded in a graphics scene.
#include "ui/kit/accessibility.h"

#include <QAccessibleApplication>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QWidget>

namespace kit {
namespace {

constexpr const char* ROLE_PROPERTY = "kitAccessibleRole";

class WindowsRoot : public QAccessibleApplication {
  public:
    int childCount() const override { return int(windows().size()); }
    QAccessibleInterface* child(int index) const override { return windows().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(windows().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

  private:
    QList<QAccessibleInterface*> windows() const
    {
        QList<QAccessibleInterface*> list;
        for (int i = 0; i < QAccessibleApplication::childCount(); ++i) {
            QAccessibleInterface* window = QAccessibleApplication::child(i);
            const auto* widget = qobject_cast<const QWidget*>(window ? window->object() : nullptr);
            if (window && !(widget && widget->graphicsProxyWidget()))
                list << window;
        }
        return list;
    }
};

QAccessibleInterface* kitFactory(const QString&, QObject* object)
{
    if (object && object == qApp)
        return new WindowsRoot;
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(ROLE_PROPERTY);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(kitFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    installAccessibility();
    widget->setProperty(ROLE_PROPERTY, int(role));
    // A name set earlier (a label's text) already made the interface of the class's role; the next
    // question makes it again with this one.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace kit
