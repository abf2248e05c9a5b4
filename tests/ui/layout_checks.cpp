// The layout checks of shown screens: what is drawn where, and what reaches past its room.
#include "layout_checks.h"

#include "ui/blocks/endless_overlay.h"
#include "ui/kit/face_cache.h"
#include "ui/kit/overlay.h"
#include "ui/kit/text.h"

#include <QAbstractScrollArea>

namespace uitest {
namespace {

// The part of `root` in which `widget` can show, in root coordinates. Inside a
// scroll area's viewport the content may run on vertically without limit.
QRectF visibleArea(const QWidget* widget, const QWidget* root)
{
    constexpr qreal FAR = 1e7;
    QRectF area(-FAR, -FAR, 2 * FAR, 2 * FAR);
    bool vertical = true;
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        QRectF r(QPointF(w->mapTo(root, QPoint(0, 0))), QSizeF(w->size()));
        const auto* scroll = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        if (scroll && scroll->viewport() == w)
            vertical = false;
        if (!vertical)
            r = QRectF(r.left(), -FAR, r.width(), 2 * FAR);
        area &= r;
        if (w == root)
            break;
    }
    return area;
}

QString placed(const QRectF& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The layer a text stands on: a card's layer over the screen, or the window.
const QWidget* layerOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const kit::Overlay*>(w) || qobject_cast<const blocks::EndlessOverlay*>(w))
            return w;
    }
    return widget ? widget->window() : nullptr;
}

bool runInto(const PlacedText& a, const PlacedText& b)
{
    constexpr qreal SLACK = 2;
    if (a.text.trimmed().isEmpty() || b.text.trimmed().isEmpty() || layerOf(a.source) != layerOf(b.source))
        return false;
    const QRectF common =
        a.box.adjusted(SLACK, SLACK, -SLACK, -SLACK) & b.box.adjusted(SLACK, SLACK, -SLACK, -SLACK);
    return !common.isEmpty();
}

// Where a box of a widget's own stands on the screen: through its parents, or through the card
// layer that shows it (the Endless cards are painted through a scene of their own).
QRectF onScreen(const QWidget* widget, const QWidget& screen, const QRectF& box)
{
    if (!widget || widget == &screen)
        return box;
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w == &screen)
            return box.translated(widget->mapTo(&screen, QPoint(0, 0)));
    }
    using Layer = blocks::EndlessOverlay::Layer;
    for (const auto* layer : screen.findChildren<blocks::EndlessOverlay*>()) {
        for (Layer at : {Layer::help, Layer::end}) {
            const QWidget* card = layer->panel(at);
            if (card && (card == widget || card->isAncestorOf(widget))) {
                const QPointF origin = QPointF(layer->mapTo(&screen, QPoint(0, 0)));
                return QRectF(layer->mapFromCard(widget, box.topLeft()),
                              layer->mapFromCard(widget, box.bottomRight()))
                    .translated(origin);
            }
        }
    }
    return box;
}

} // namespace

QString describe(const QWidget* widget)
{
    const auto name = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    };
    QString text = name(widget);
    if (widget->parentWidget())
        text += QStringLiteral(" in ") + name(widget->parentWidget());
    return text;
}

QImage paint(QWidget& screen, bool withTexts, std::vector<PlacedText>* texts)
{
    kit::setTextObserver([&](const kit::DrawnText& drawn) {
        if (texts) {
            // A widget painting itself: its painter is in its own coordinates.
            const auto* widget = dynamic_cast<const QWidget*>(drawn.device);
            const QRectF box = onScreen(widget, screen, drawn.transform.mapRect(drawn.box));
            texts->push_back({drawn.text, widget ? describe(widget) : QStringLiteral("image"), widget, box,
                              drawn.font, drawn.brush, drawn.cut, drawn.onSurface});
        }
        return withTexts;
    });
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    screen.render(&image);
    kit::setTextObserver({});
    return image;
}

QStringList widgetsOutside(const QWidget& root)
{
    constexpr qreal SLACK = 1;
    QStringList faults;
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&root) || w->size().isEmpty())
            continue;
        const QRectF r(QPointF(w->mapTo(&root, QPoint(0, 0))), QSizeF(w->size()));
        const QRectF area = visibleArea(w, &root).adjusted(-SLACK, -SLACK, SLACK, SLACK);
        if (!area.contains(r))
            faults << QStringLiteral("%1 at %2 outside %3").arg(describe(w), placed(r), placed(area));
    }
    return faults;
}

QStringList cutTexts(QWidget& root, bool faceCaptions)
{
    std::vector<PlacedText> texts;
    paint(root, true, &texts);
    QStringList faults;
    for (const auto& t : texts) {
        if (t.cut && !t.text.trimmed().isEmpty() && (faceCaptions || t.source))
            faults << QStringLiteral("text \"%1\" of %2 does not fit its box").arg(t.text, t.widget);
    }
    return faults;
}

QStringList overlappingTexts(QWidget& root)
{
    std::vector<PlacedText> texts;
    kit::FaceCache::setCaching(false); // captions on cached faces are texts of the screen too
    paint(root, true, &texts);
    kit::FaceCache::setCaching(true);
    QStringList faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const auto& a = texts[i];
            const auto& b = texts[j];
            if (runInto(a, b))
                faults << QStringLiteral("text \"%1\" of %2 runs into \"%3\" of %4")
                              .arg(a.text, a.widget, b.text, b.widget);
        }
    }
    return faults;
}

QStringList layoutFaults(QWidget& root, bool faceCaptions)
{
    QStringList faults = widgetsOutside(root) + cutTexts(root, faceCaptions) + overlappingTexts(root);
    faults.removeDuplicates();
    return faults;
}

std::string listed(const QStringList& faults)
{
    return QStringLiteral("\n  ").append(faults.join(QStringLiteral("\n  "))).toStdString();
}

} // namespace uitest
