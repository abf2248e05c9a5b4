// The kit's interface factories: roles asked for by property, widgets and buttons that know when they
// are scrolled out of view, a button's popup menu under the button, screens that hide what their cards
// cover, and a root that leaves out the hidden windows of widgets embedded in a graphics scene.
#include "ui/kit/accessibility.h"

#include "ui/kit/popup_menu_accessible.h"
#include "ui/kit/text_label.h"
#include "ui/kit/widget_accessible.h"

#include <QAbstractButton>
#include <QAccessibleApplication>
#include <QAction>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QMenu>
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
class LayerHostAccessible : public WidgetAccessible {
  public:
    using WidgetAccessible::WidgetAccessible;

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

QAccessibleInterface* kitFactory(const QString& className, QObject* object)
{
    if (object && object == qApp)
        return new WindowsRoot;
    if (auto* action = qobject_cast<QAction*>(object)) {
        QMenu* menu = buttonMenuOf(action);
        return menu ? new MenuItemAccessible(action, menu) : nullptr;
    }
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* menu = qobject_cast<QMenu*>(widget);
        menu && qobject_cast<QAbstractButton*>(menu->parentWidget()))
        return new PopupMenuAccessible(menu);
    const QVariant role = object->property(ROLE_PROPERTY);
    if (object->property(LAYER_HOST_PROPERTY).toBool())
        return new LayerHostAccessible(widget, role.isValid() ? QAccessible::Role(role.toInt())
                                                              : QAccessible::Client);
    if (role.isValid())
        return new WidgetAccessible(widget, QAccessible::Role(role.toInt()));
    // A class Qt reads only as a plain widget or button gets the same reading with its place in view
    // added. A widget halfway through its destruction is a plain QWidget by then: it is left to Qt,
    // which declines it.
    const QMetaObject* own = object->metaObject();
    if (className == QLatin1String("QAbstractButton") && own != &QAbstractButton::staticMetaObject)
        return new ButtonAccessible(static_cast<QAbstractButton*>(widget));
    if (className == QLatin1String("QWidget") && own != &QWidget::staticMetaObject)
        return new WidgetAccessible(widget);
    return nullptr;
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

namespace {

// The label a reader would take for the panel's title: one marked as a heading, or else the first that
// says something, in reading order. A label with no name (a figure told apart) or a paragraph found
// nearer the top of the tree is no title.
const QWidget* titleLabel(const QWidget* panel)
{
    if (const auto* title = panel->findChild<QWidget*>(QStringLiteral("title")))
        return title;
    const QList<TextLabel*> labels = panel->findChildren<TextLabel*>();
    for (const TextLabel* label : labels)
        if (label->property(ROLE_PROPERTY).toInt() == int(QAccessible::Heading))
            return label;
    for (const TextLabel* label : labels)
        if (!label->accessibleName().isEmpty())
            return label;
    return nullptr;
}

} // namespace

void nameAsDialog(QWidget* panel)
{
    setAccessibleRole(panel, QAccessible::Dialog);
    const QWidget* title = titleLabel(panel);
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
