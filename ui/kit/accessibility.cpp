// The kit's interface factories: roles asked for by property, screens that hide what their cards
// cover, and a root that leaves out the hidden windows of widgets embedded in a graphics scene.
#include "ui/kit/accessibility.h"

#include "ui/kit/text_label.h"

#include <QAccessibleApplication>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QWidget>

namespace kit {
namespace {

constexpr const char* ROLE_PROPERTY = "kitAccessibleRole";
constexpr const char* LAYER_HOST_PROPERTY = "kitLayerHost";
constexpr const char* COVERING_PROPERTY = "kitCovering";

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

// A screen with layers: while a layer covers it, its children from the front-most covering one on.
class LayerHostAccessible : public QAccessibleWidget {
  public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        return QAccessible::queryAccessibleInterface(shown().value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* w = qobject_cast<const QWidget*>(child ? child->object() : nullptr);
        return int(shown().indexOf(const_cast<QWidget*>(w)));
    }

  private:
    QList<QWidget*> shown() const
    {
        QList<QWidget*> children;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow())
                children << w;
        }
        for (qsizetype i = children.size() - 1; i > 0; --i) {
            if (children[i]->isVisible() && children[i]->property(COVERING_PROPERTY).toBool())
                return children.mid(i);
        }
        return children;
    }
};

QAccessibleInterface* kitFactory(const QString&, QObject* object)
{
    if (object && object == qApp)
        return new WindowsRoot;
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(ROLE_PROPERTY);
    auto* widget = static_cast<QWidget*>(object);
    if (object->property(LAYER_HOST_PROPERTY).toBool())
        return new LayerHostAccessible(widget, role.isValid() ? QAccessible::Role(role.toInt())
                                                              : QAccessible::Client);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}

// Drops the interface made for `widget` so the next question makes it again through the factories.
void remake(QWidget* widget)
{
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (made)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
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
        remake(widget);
}

void nameAsDialog(QWidget* panel)
{
    setAccessibleRole(panel, QAccessible::Dialog);
    const QWidget* title = panel->findChild<QWidget*>(QStringLiteral("title"));
    if (!title)
        title = panel->findChild<TextLabel*>();
    if (panel->accessibleName().isEmpty() && title)
        panel->setAccessibleName(title->accessibleName());
}

void setLayerHost(QWidget* host)
{
    if (host->property(LAYER_HOST_PROPERTY).toBool())
        return;
    installAccessibility();
    host->setProperty(LAYER_HOST_PROPERTY, true);
    if (!dynamic_cast<LayerHostAccessible*>(QAccessible::queryAccessibleInterface(host)))
        remake(host);
}

void setCovering(QWidget* layer, bool covering)
{
    if (layer->property(COVERING_PROPERTY).toBool() == covering)
        return;
    layer->setProperty(COVERING_PROPERTY, covering);
    // Screen readers read the host's children again.
    if (QWidget* host = layer->parentWidget()) {
        QAccessibleEvent event(host, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace kit
