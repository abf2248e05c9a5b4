// Reading-order Tab walk, trapped in the layer in front.
#include "ui/kit/tab_navigation.h"

#include "ui/kit/button.h"
#include "ui/kit/overlay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace kit {
namespace {

constexpr const char* PRIMARY_PROPERTY = "kitPrimary";

// A control the mouse cannot press (a title drawn as a button, a card on its way out) is not a stop.
bool inert(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
            return true;
    }
    return false;
}

bool inGroup(const QAbstractButton* b)
{
    return b->autoExclusive() && b->isCheckable();
}

// A row of exclusive buttons (one choice, a radio group) is one stop, as radio buttons are everywhere:
// Tab lands on the choice in force (on the first while none is) and the arrows move the choice.
bool groupStop(const QAbstractButton* b)
{
    if (b->isChecked() || b->hasFocus())
        return true;
    const QAbstractButton* first = nullptr;
    for (const QAbstractButton* other :
         b->parentWidget()->findChildren<const QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (!inGroup(other) || !other->isVisible() || !other->isEnabled())
            continue;
        if (other->isChecked())
            return false;
        first = first ? first : other;
    }
    return first == b;
}

bool takesTab(const QWidget* w)
{
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button || !w->isVisible() || !w->isEnabled() || inert(w))
        return false;
    // Qt takes Tab from a group's other buttons only once one of them has been focused; the walk
    // decides the group's stop itself, the same from the first key on.
    return inGroup(button) ? groupStop(button) : bool(w->focusPolicy() & Qt::TabFocus);
}

// The ancestors of `w` from the top window down to `w` itself.
QList<QWidget*> lineage(QWidget* w)
{
    QList<QWidget*> line;
    for (; w; w = w->parentWidget())
        line.prepend(w);
    return line;
}

// Whether `a` is drawn in front of `b` within one window.
bool inFront(QWidget* a, QWidget* b)
{
    const QList<QWidget*> la = lineage(a);
    const QList<QWidget*> lb = lineage(b);
    qsizetype i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i])
        ++i;
    if (i == lb.size())
        return true; // b holds a
    if (i == la.size() || i == 0)
        return false;
    const QObjectList& siblings = la[i - 1]->children();
    return siblings.indexOf(la[i]) > siblings.indexOf(lb[i]);
}

// Brings `w` into view in every scroll area that holds it.
void reveal(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w, 8, 8);
    }
}

// The topmost card a graphics view of the window shows through a proxy, if any.
QWidget* frontCard(QWidget* window)
{
    for (QGraphicsView* view : window->findChildren<QGraphicsView*>()) {
        if (!view->isVisible() || !view->scene() || inert(view))
            continue;
        for (QGraphicsItem* item : view->scene()->items(Qt::DescendingOrder)) {
            auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item);
            if (proxy && proxy->isVisible() && proxy->widget() && proxy->widget()->isEnabled())
                return proxy->widget();
        }
    }
    return nullptr;
}

// The control that holds the keyboard: inside a graphics view, the one of the card it shows.
QWidget* holder(QWidget* window)
{
    QWidget* w = window->focusWidget();
    if (auto* view = qobject_cast<QGraphicsView*>(w); view && view->scene()) {
        if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(view->scene()->focusItem());
            proxy && proxy->widget())
            return proxy->widget()->focusWidget();
    }
    return w;
}

// Where `w` sits under `root` with every scroll area scrolled to its start, so the order
// does not change as the walk scrolls the screen along.
QPoint unscrolledPlace(QWidget* w, QWidget* root)
{
    QPoint at = w->mapTo(root, QPoint());
    for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
            at += QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    }
    return at;
}

// The overlay `w` stands on, if any.
Overlay* enclosingOverlay(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (auto* layer = qobject_cast<Overlay*>(w))
            return layer;
    }
    return nullptr;
}

// The object names from `root` down to `held`.
FocusPlace placeOf(QWidget* root, QWidget* held, bool fromKeyboard)
{
    if (!held || !root->isAncestorOf(held))
        return {};
    FocusPlace place{{}, fromKeyboard};
    for (QWidget* w = held; w != root; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            place.path.prepend(w->objectName());
    }
    return place;
}

bool movesFocus(const QKeyEvent* key)
{
    const auto held = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & held);
}

} // namespace

QList<QWidget*> tabChain(QWidget* root)
{
    struct Place {
        QWidget* widget;
        QRect rect;
    };
    QList<Place> places;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (takesTab(w))
            places.append({w, QRect(unscrolledPlace(w, root), w->size())});
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.rect.top() < b.rect.top(); });
    // A control whose middle lies within the first control of a row joins that row.
    QList<QWidget*> chain;
    for (qsizetype start = 0; start < places.size();) {
        const QRect first = places[start].rect;
        qsizetype end = start + 1;
        while (end < places.size() && places[end].rect.center().y() <= first.bottom())
            ++end;
        std::stable_sort(places.begin() + start, places.begin() + end,
                         [](const Place& a, const Place& b) { return a.rect.left() < b.rect.left(); });
        for (qsizetype k = start; k < end; ++k)
            chain.append(places[k].widget);
        start = end;
    }
    return chain;
}

QWidget* tabScope(QWidget* target)
{
    QWidget* window = target->window();
    if (qobject_cast<QDialog*>(window) || window->windowType() == Qt::Popup)
        return nullptr;
    QWidget* front = window;
    for (Overlay* layer : window->findChildren<Overlay*>()) {
        // A layer on a screen that takes no input (one on its way out) is not in front.
        if (layer->isVisible() && !layer->isLeaving() && !inert(layer) &&
            (front == window || inFront(layer, front)))
            front = layer;
    }
    if (front != window)
        return front;
    QWidget* card = frontCard(window);
    return card ? card : window;
}

bool inFrontLayer(QWidget* control)
{
    QWidget* scope = tabScope(control);
    return !scope || scope->isAncestorOf(control);
}

bool keyboardFocused(const QWidget* w)
{
    const auto* button = qobject_cast<const Button*>(w);
    return w && (!button || button->showsFocusRing());
}

void focusControl(QWidget* w, Qt::FocusReason reason)
{
    if (QGraphicsProxyWidget* proxy = w->window()->graphicsProxyWidget()) {
        if (proxy->scene() && !proxy->scene()->views().isEmpty())
            proxy->scene()->views().first()->setFocus(reason);
    }
    w->setFocus(reason);
    if (reason != Qt::ActiveWindowFocusReason)
        reveal(w);
}

void markPrimary(QWidget* control)
{
    control->setProperty(PRIMARY_PROPERTY, true);
}

QWidget* primaryControl(QWidget* layer)
{
    const QList<QWidget*> chain = tabChain(layer);
    const auto primary = std::find_if(
        chain.begin(), chain.end(), [](const QWidget* w) { return w->property(PRIMARY_PROPERTY).toBool(); });
    return primary != chain.end() ? *primary : nullptr;
}

QWidget* firstControl(QWidget* layer)
{
    if (QWidget* primary = primaryControl(layer))
        return primary;
    const QList<QWidget*> chain = tabChain(layer);
    return chain.isEmpty() ? nullptr : chain.first();
}

FocusPlace focusPlace(QWidget* root)
{
    QWidget* held = holder(root->window());
    return placeOf(root, held, keyboardFocused(held));
}

FocusPlace restingFocusPlace(QWidget* root)
{
    QWidget* held = holder(root->window());
    bool fromKeyboard = keyboardFocused(held);
    for (Overlay* layer = enclosingOverlay(held); layer; layer = enclosingOverlay(held)) {
        held = layer->keyboardReturn().control();
        fromKeyboard = layer->keyboardReturn().fromKeyboard();
    }
    return placeOf(root, held, fromKeyboard);
}

bool restoreFocus(QWidget* root, const FocusPlace& place)
{
    QWidget* w = place.path.isEmpty() ? nullptr : root;
    for (const QString& name : place.path) {
        w = w->findChild<QWidget*>(name);
        if (!w)
            return false;
    }
    if (!w || !takesTab(w) || !inFrontLayer(w))
        return false;
    // Without the ring nothing scrolls either.
    focusControl(w, place.fromKeyboard ? Qt::OtherFocusReason : Qt::ActiveWindowFocusReason);
    return true;
}

void ensureTabNavigation()
{
    static QPointer<TabNavigation> installed;
    if (installed || !qApp)
        return;
    installed = new TabNavigation(qApp);
    qApp->installEventFilter(installed);
}

bool TabNavigation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !movesFocus(static_cast<QKeyEvent*>(event)))
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    QWidget* first = target ? target->window()->focusWidget() : nullptr;
    // Only the first receiver acts; the same key travelling on to a parent is left alone.
    if (!target || (first ? target != first : !target->isWindow()))
        return false;
    QWidget* focused = holder(target->window());
    QWidget* scope = tabScope(target);
    if (!scope)
        return false;
    const QList<QWidget*> chain = tabChain(scope);
    if (chain.isEmpty())
        return true;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    const qsizetype n = chain.size();
    // Focus a window handed out by itself as it came forward is not yet a place on the walk.
    const qsizetype at = keyboardFocused(focused) ? chain.indexOf(focused) : -1;
    const qsizetype next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    if (chain[next] == focused)
        focused->clearFocus(); // taken again, now from the keyboard, so its ring shows
    focusControl(chain[next], forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace kit
