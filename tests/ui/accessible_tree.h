// Reading a window as a screen reader does: from the window's interface down
// through children, finding elements by role and name, with their rectangles
// on screen, the element that holds the keyboard and the dialog it stands in.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>
#include <functional>
#include <vector>

namespace uitest {

// Every interface under `root` (itself included), depth first in reading order.
inline std::vector<QAccessibleInterface*> treeOf(QAccessibleInterface* root)
{
    std::vector<QAccessibleInterface*> all;
    const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
        if (!node || depth > 40)
            return;
        all.push_back(node);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    walk(root, 0);
    return all;
}

inline QAccessibleInterface* windowInterface(const QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget->window());
}

// The elements of a role under the window of `widget` (any role for NoRole) whose name passes `named`.
inline std::vector<QAccessibleInterface*> findAll(const QWidget* widget, QAccessible::Role role,
                                                  const std::function<bool(const QString&)>& named)
{
    std::vector<QAccessibleInterface*> found;
    for (QAccessibleInterface* node : treeOf(windowInterface(widget))) {
        if ((role == QAccessible::NoRole || node->role() == role) && named(node->text(QAccessible::Name)))
            found.push_back(node);
    }
    return found;
}

// The one element of a role with exactly this name, or null.
inline QAccessibleInterface* findNamed(const QWidget* widget, QAccessible::Role role, const QString& name)
{
    const auto found = findAll(widget, role, [&name](const QString& n) { return n == name; });
    return found.size() == 1 ? found.front() : nullptr;
}

// The first element of a role with this name under `root`.
inline QAccessibleInterface* findIn(QAccessibleInterface* root, QAccessible::Role role, const QString& name)
{
    for (QAccessibleInterface* node : treeOf(root)) {
        if (node->role() == role && node->text(QAccessible::Name) == name)
            return node;
    }
    return nullptr;
}

// The element a reader finds holding the keyboard in the window of `widget`: the deepest one whose state
// says focused (a screen whose keyboard rests on a part of it reads as focused too), or null.
inline QAccessibleInterface* focusedElement(const QWidget* widget)
{
    QAccessibleInterface* focused = nullptr;
    for (QAccessibleInterface* node : treeOf(windowInterface(widget))) {
        if (node->state().focused)
            focused = node;
    }
    return focused;
}

// The name of the dialog `element` stands in, as a reader says it before the element; empty when none.
inline QString dialogOf(QAccessibleInterface* element)
{
    for (QAccessibleInterface* up = element ? element->parent() : nullptr; up; up = up->parent()) {
        if (up->role() == QAccessible::Dialog)
            return up->text(QAccessible::Name);
    }
    return {};
}

// The rectangle of a widget's area on screen.
inline QRect screenRect(const QWidget* widget, const QRectF& local)
{
    return QRectF(QPointF(widget->mapToGlobal(local.topLeft().toPoint())), local.size()).toRect();
}

} // namespace uitest
