// The scene host's interface and the element that wraps each embedded interface.
#include "ui/kit/scene_accessible.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace kit {
namespace {

// One embedded interface seen from the host's window: its tree place and rectangle are the host's,
// everything else is asked of the embedded interface each time.
class SceneElement : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // Takes ids instead of interface pointers: each call looks them up again, so an interface Qt
    // has since deleted comes back as null rather than as a dangling pointer.
    SceneElement(QWidget* host, QAccessible::Id inner, QAccessible::Id parent)
        : m_host(host), m_inner(inner), m_parent(parent)
    {
    }

    // The other queries test this first. Once the host or the embedded interface is gone, they
    // answer with empty values: no children, no text, NoRole.
    bool isValid() const override { return m_host && inner() && inner()->isValid(); }
    // The embedded widget's object already leads to the inner interface, so the element names no
    // object of its own.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_host ? m_host->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(m_parent); }
    int childCount() const override { return isValid() ? inner()->childCount() : 0; }
    QAccessibleInterface* child(int index) const override
    {
        QAccessibleInterface* c = isValid() ? inner()->child(index) : nullptr;
        // Descendants are wrapped one level at a time, as they are asked for, with this element as
        // their parent. host() may be used here because a non-null child implies isValid(), which
        // has checked m_host.
        return c ? host()->wrap(c, const_cast<SceneElement*>(this)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        // Comparing pointers works because wrap() gives the same element for the same inner
        // interface. The argument must be such an element; an embedded interface passed directly
        // yields -1.
        for (int i = 0; i < childCount(); ++i) {
            if (child(i) == c)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override { return childAtPoint(this, x, y); }
    QString text(QAccessible::Text t) const override { return isValid() ? inner()->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (isValid())
            inner()->setText(t, text);
    }
    QRect rect() const override { return isValid() ? host()->screenRect(inner()) : QRect(); }
    QAccessible::Role role() const override { return isValid() ? inner()->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        if (isValid())
            return inner()->state();
        // A reader may still hold this element after its widget has gone. Reporting it invisible
        // also makes childAtPoint() pass over it.
        QAccessible::State gone;
        gone.invisible = true;
        return gone;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Actions are offered only while the inner interface has them; a request for any other
        // interface type gets null. The cast must come before the conversion to void*, since the
        // action base lies at a different address from the element itself.
        if (type == QAccessible::ActionInterface && actions())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return actions() ? actions()->actionNames() : QStringList(); }
    void doAction(const QString& name) override
    {
        if (actions())
            actions()->doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return actions() ? actions()->keyBindingsForAction(name) : QStringList();
    }

  private:
    QAccessibleInterface* inner() const { return QAccessible::accessibleInterface(m_inner); }
    QAccessibleActionInterface* actions() const { return isValid() ? inner()->actionInterface() : nullptr; }
    const SceneAccessible* host() const
    {
        // The cast is unchecked, so the interface Qt supplies for m_host has to be a
        // SceneAccessible.
        return static_cast<const SceneAccessible*>(QAccessible::queryAccessibleInterface(m_host.data()));
    }

    QPointer<QWidget> m_host;
    QAccessible::Id m_inner;
    QAccessible::Id m_parent;
};

} // namespace

QAccessibleInterface* childAtPoint(const QAccessibleInterface* parent, int x, int y)
{
    // Going from the highest index down lets the later of two overlapping children answer. Only
    // direct children are tried; to go deeper, the caller asks the result for its own childAt().
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* c = parent->child(i);
        if (c && !c->state().invisible && c->rect().contains(x, y))
            return c;
    }
    return nullptr;
}

SceneAccessible::SceneAccessible(QWidget* host, QAccessible::Role role) : QAccessibleWidget(host, role) {}

SceneAccessible::~SceneAccessible()
{
    // The elements live in Qt's registry and report no object whose destruction could remove them,
    // so they are deleted by id along with the host's interface.
    for (QAccessible::Id id : std::as_const(m_wrappers))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessible::State SceneAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = s.invisible || shownWidgets().isEmpty();
    return s;
}

int SceneAccessible::childCount() const
{
    // Counting is when stale elements are swept out, which is why m_wrappers is mutable.
    forgetGone();
    return int(shownWidgets().size());
}

QAccessibleInterface* SceneAccessible::child(int index) const
{
    // The list is fetched once, so the range check and the access see the same widgets.
    const QList<QWidget*> shown = shownWidgets();
    if (index < 0 || index >= shown.size())
        return nullptr;
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(shown[index]);
    return inner ? wrap(inner, const_cast<SceneAccessible*>(this)) : nullptr;
}

int SceneAccessible::indexOfChild(const QAccessibleInterface* c) const
{
    for (int i = 0; i < childCount(); ++i) {
        if (child(i) == c)
            return i;
    }
    return -1;
}

QAccessibleInterface* SceneAccessible::childAt(int x, int y) const
{
    return childAtPoint(this, x, y);
}

QAccessibleInterface* SceneAccessible::wrap(QAccessibleInterface* inner, QAccessibleInterface* parent) const
{
    const QAccessible::Id innerId = QAccessible::uniqueId(inner);
    // For a known interface the stored element is returned and `parent` is ignored: an element
    // keeps the parent it was first made with.
    if (const auto found = m_wrappers.constFind(innerId); found != m_wrappers.cend())
        return QAccessible::accessibleInterface(*found);
    auto* element = new SceneElement(widget(), innerId, QAccessible::uniqueId(parent));
    // Registering hands the element to Qt, which gives back the id that later lookups and the
    // deletion use.
    m_wrappers.insert(innerId, QAccessible::registerAccessibleInterface(element));
    return element;
}

QRect SceneAccessible::screenRect(const QAccessibleInterface* inner) const
{
    const QRect r = inner->rect();
    const qreal s = sceneScale();
    // At a scale of 1.5, a 100 by 31 widget becomes 150 by 47 (46.5 rounded), with its corner
    // unmoved.
    return {r.topLeft(), QSize(qRound(r.width() * s), qRound(r.height() * s))};
}

void SceneAccessible::forgetGone() const
{
    // An embedded widget that is gone takes its interface along; its element goes too.
    for (auto it = m_wrappers.begin(); it != m_wrappers.end();) {
        if (QAccessible::accessibleInterface(it.key())) {
            ++it;
            continue;
        }
        // The element's id is read from the entry, so it is deleted before the entry is erased.
        // erase() returns the next entry, so only the branch that keeps one advances.
        QAccessible::deleteAccessibleInterface(it.value());
        it = m_wrappers.erase(it);
    }
}

} // namespace kit
