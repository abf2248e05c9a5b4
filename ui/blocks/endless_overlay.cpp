// The card layer: a graphics view whose scene holds each card as a scaled widget.
#include "ui/blocks/endless_overlay.h"

#include "ui/blocks/endless_panel.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/scene_accessible.h"
#include "ui/kit/tab_navigation.h"
#include "ui/kit/text_observed.h"

#include <QAccessible>

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace blocks {
namespace {

constexpr int DIM_ALPHA = 128;

// A card's stage: the full-window backdrop, which swallows clicks, with the panel centred on it.
class CardStage : public QWidget {
  public:
    explicit CardStage(QWidget* panel)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
        panel->setParent(this);
        m_panel = panel;
    }
    QWidget* panel() const { return m_panel; }

  protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int w = std::min(width(), int(EndlessPanel::WIDTH));
        const int h = std::min(height(), m_panel->hasHeightForWidth() ? m_panel->heightForWidth(w)
                                                                      : m_panel->sizeHint().height());
        m_panel->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, DIM_ALPHA)); }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

  private:
    QWidget* m_panel;
};

// The layer as screen readers see it: the cards standing on it, front card first, each where it is
// drawn; nothing while no card stands.
class OverlayAccessible : public kit::SceneAccessible {
  public:
    explicit OverlayAccessible(EndlessOverlay* overlay) : kit::SceneAccessible(overlay) {}

    QList<QWidget*> shownWidgets() const override
    {
        QList<QWidget*> list;
        for (const auto layer : {EndlessOverlay::Layer::end, EndlessOverlay::Layer::help}) {
            if (QWidget* panel = overlay()->panel(layer))
                list << panel;
        }
        return list;
    }
    qreal sceneScale() const override { return overlay()->scale(); }

  private:
    EndlessOverlay* overlay() const { return static_cast<EndlessOverlay*>(widget()); }
};

// The picture the last card faded through, for the next: a fresh one of a card's size on a dense screen
// faults in more pages than a frame has time for.
QImage& spareCardPicture()
{
    static QImage spare;
    return spare;
}

// A card on the scene. While it fades, it shows a picture of its panel kept from when the panel last asked
// for a repaint, at the opacity of the moment, over the dim: the live panel under the scaled painter drew its
// whole body and every child again on each frame of the fade. At rest it draws the live card.
class CardProxy : public QGraphicsProxyWidget {
  public:
    explicit CardProxy(CardStage* stage)
    {
        setWidget(stage);
        // Anything inside asking for a repaint asks the stage to bring it up to date; the fade does not.
        stage->installEventFilter(&m_watch);
    }
    ~CardProxy() override { letGo(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        auto* stage = static_cast<CardStage*>(this->widget());
        if (!stage || painter->opacity() >= 1.0 || kit::textsObserved() ||
            painter->deviceTransform().type() > QTransform::TxScale) {
            letGo();
            QGraphicsProxyWidget::paint(painter, option, widget);
            return;
        }
        // In bands: a translucent fill or picture laid at once would be shared out among the raster
        // engine's workers, and waiting for them costs more than the drawing.
        const QRectF whole(stage->rect());
        kit::paintShapeInBands(*painter, whole,
                               [painter, whole] { painter->fillRect(whole, QColor(0, 0, 0, DIM_ALPHA)); });
        QWidget* panel = stage->panel();
        const QTransform device = painter->deviceTransform();
        const qreal ratio = painter->device()->devicePixelRatio();
        const qreal scale = device.m11() / ratio;
        // Drawn at the fraction of a device pixel where the panel lies and laid on whole device pixels, the
        // picture is copied as it is rather than resampled, and shows the panel's body as it stands at rest.
        const QPointF corner = device.map(QPointF(panel->pos()));
        const QPointF onPixels(std::floor(corner.x()), std::floor(corner.y()));
        const QPointF fraction = corner - onPixels;
        if (m_watch.changed || m_kept.isNull() || m_keptScale != scale || m_keptRatio != ratio ||
            m_keptSize != panel->size() || m_keptFraction != fraction)
            keep(*panel, scale, ratio, fraction);
        const QPointF at = onPixels / ratio;
        painter->save();
        painter->resetTransform();
        kit::paintShapeInBands(*painter, QRectF(at, m_kept.deviceIndependentSize()),
                               [painter, at, this] { painter->drawImage(at, m_kept); });
        painter->restore();
    }

  private:
    struct Watch : QObject {
        bool changed = true;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::UpdateRequest)
                changed = true;
            return false;
        }
    };

    void letGo()
    {
        m_body = QImage();
        if (!m_kept.isNull())
            spareCardPicture() = std::exchange(m_kept, QImage());
    }

    // The panel's own body (its wood, gloss, rim and shadow) drawn once for a fade, the widgets on it drawn
    // over a copy of it whenever one of them asks: under the card's scale the body is drawn in full each
    // time, and it costs several times what all the widgets on it do.
    void keep(QWidget& panel, qreal scale, qreal ratio, QPointF fraction)
    {
        const QSize pixels = (QSizeF(panel.size()) * scale * ratio).toSize() + QSize(2, 2);
        if (m_kept.size() != pixels) {
            m_kept = std::exchange(spareCardPicture(), QImage());
            if (m_kept.size() != pixels)
                m_kept = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            m_kept.setDevicePixelRatio(ratio);
        }
        if (m_body.isNull() || m_keptScale != scale || m_keptRatio != ratio || m_keptSize != panel.size() ||
            m_keptFraction != fraction)
            keepBody(panel, scale, ratio, fraction, pixels);
        QPainter p(&m_kept);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPointF(), m_body);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        scaledPainter(p, scale, fraction / ratio);
        for (QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isHidden() && !child->isWindow())
                child->render(&p, child->pos(), QRegion(), QWidget::DrawChildren);
        }
        m_watch.changed = false;
    }

    void keepBody(QWidget& panel, qreal scale, qreal ratio, QPointF fraction, QSize pixels)
    {
        m_body = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_body.setDevicePixelRatio(ratio);
        m_body.fill(Qt::transparent);
        QPainter p(&m_body);
        scaledPainter(p, scale, fraction / ratio);
        panel.render(&p, QPoint(), QRegion(), {});
        m_keptScale = scale;
        m_keptRatio = ratio;
        m_keptSize = panel.size();
        m_keptFraction = fraction;
    }

    static void scaledPainter(QPainter& p, qreal scale, QPointF offset)
    {
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
        p.translate(offset);
        p.scale(scale, scale);
    }

    Watch m_watch;
    QImage m_body;
    QImage m_kept;
    qreal m_keptScale = 0;
    qreal m_keptRatio = 0;
    QSize m_keptSize;
    QPointF m_keptFraction;
};

const kit::Animation FADE = kit::Animation::timing(kit::Ease::easeInOut, EndlessOverlay::FADE_SECONDS);

} // namespace

EndlessOverlay::EndlessOverlay(QWidget* parent) : QWidget(parent), m_timeline(this)
{
    kit::installInterface<EndlessOverlay, OverlayAccessible>();
    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setStyleSheet(QStringLiteral("QGraphicsView { background: transparent; border: none; }"));
    m_view->viewport()->setAutoFillBackground(false);
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    m_view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_timeline.setPaused(true);
    connect(&m_timeline, &kit::Timeline::tick, this, &EndlessOverlay::tick);
    refreshPointer();
}

EndlessOverlay::~EndlessOverlay() = default;

void EndlessOverlay::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    for (Card& c : m_cards)
        fit(c);
    for (Card& c : m_leavingCards)
        fit(c);
}

void EndlessOverlay::resizeEvent(QResizeEvent*)
{
    m_view->setGeometry(rect());
    m_scene->setSceneRect(QRectF(rect()));
    for (Card& c : m_cards)
        fit(c);
    for (Card& c : m_leavingCards)
        fit(c);
}

void EndlessOverlay::fit(Card& c)
{
    if (!c.proxy || !c.stage)
        return;
    c.stage->resize(int(std::ceil(width() / m_scale)), int(std::ceil(height() / m_scale)));
    c.proxy->setScale(m_scale);
    c.proxy->setPos(0, 0);
}

void EndlessOverlay::present(Layer layer, QWidget* panel)
{
    Card& c = card(layer);
    if (c.proxy)
        dismiss(layer);
    if (!takesPointer())
        m_keyboardReturn.remember(this);
    Card fresh;
    fresh.layer = layer;
    kit::nameAsDialog(panel);
    auto* stage = new CardStage(panel);
    fresh.stage = stage;
    fresh.proxy = new CardProxy(stage);
    m_scene->addItem(fresh.proxy);
    fresh.proxy->setZValue(layer == Layer::end ? 2 : 1);
    fresh.presence.animateTo(1, m_timeline.now(), FADE);
    if (kit::reduceMotion())
        fresh.presence.set(1);
    fresh.proxy->setOpacity(fresh.presence.value(m_timeline.now()));
    c = std::move(fresh);
    fit(c);
    m_timeline.setPaused(false);
    refreshPointer();
    takeKeyboard();
}

void EndlessOverlay::dismiss(Layer layer)
{
    Card& c = card(layer);
    if (!c.proxy)
        return;
    c.leaving = true;
    c.proxy->setAcceptedMouseButtons(Qt::NoButton);
    // Nothing inside may act from now on: no press, no key.
    c.stage->setAttribute(Qt::WA_TransparentForMouseEvents);
    c.stage->setEnabled(false);
    c.presence.animateTo(0, m_timeline.now(), FADE);
    if (kit::reduceMotion())
        c.presence.set(0);
    m_leavingCards.push_back(std::move(c));
    c = Card{};
    m_timeline.setPaused(false);
    tick(m_timeline.now());
    refreshPointer();
    if (!takeKeyboard())
        m_keyboardReturn.giveBack(this);
}

bool EndlessOverlay::takeKeyboard()
{
    for (const auto layer : {Layer::end, Layer::help}) {
        if (QWidget* front = panel(layer)) {
            if (QWidget* first = kit::firstControl(front))
                kit::focusControl(first, m_keyboardReturn.ringShown() ? Qt::OtherFocusReason
                                                                      : Qt::ActiveWindowFocusReason);
            return true;
        }
    }
    return false;
}

void EndlessOverlay::drop(Card& c)
{
    // Later, as a card may go from inside its own button's click; the scene still owns it meanwhile, so
    // a card outlives neither the scene nor the screen.
    if (c.proxy) {
        c.proxy->hide();
        c.proxy->deleteLater();
    }
    c = Card{};
}

void EndlessOverlay::tick(double now)
{
    bool moving = false;
    for (Card& c : m_cards) {
        if (c.proxy)
            c.proxy->setOpacity(std::clamp(c.presence.value(now), 0.0, 1.0));
        moving = moving || c.presence.animating(now);
    }
    for (Card& c : m_leavingCards) {
        c.proxy->setOpacity(std::clamp(c.presence.value(now), 0.0, 1.0));
        if (!c.presence.animating(now))
            drop(c);
        else
            moving = true;
    }
    std::erase_if(m_leavingCards, [](const Card& c) { return !c.proxy; });
    if (!moving)
        m_timeline.setPaused(true);
}

QWidget* EndlessOverlay::panel(Layer layer) const
{
    const Card& c = card(layer);
    return c.stage ? static_cast<CardStage*>(c.stage.data())->panel() : nullptr;
}

bool EndlessOverlay::leaving(Layer layer) const
{
    const double now = m_timeline.now();
    return std::any_of(m_leavingCards.begin(), m_leavingCards.end(), [layer, now](const Card& c) {
        return c.proxy != nullptr && c.layer == layer && c.presence.animating(now);
    });
}

bool EndlessOverlay::takesPointer() const
{
    return std::any_of(m_cards.begin(), m_cards.end(), [](const Card& c) { return c.proxy != nullptr; });
}

void EndlessOverlay::refreshPointer()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !takesPointer());
    kit::setCovering(this, takesPointer());
    // A card came or went: screen readers read the layer's children again.
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

QWidget* EndlessOverlay::pointerSurface() const
{
    return m_view->viewport();
}

QPointF EndlessOverlay::mapFromCard(const QWidget* widget, QPointF point) const
{
    for (const Card& c : m_cards) {
        if (c.proxy && c.stage && (widget == c.stage || c.stage->isAncestorOf(widget)))
            return c.proxy->mapToScene(widget->mapTo(c.stage.data(), point.toPoint()));
    }
    return point;
}

} // namespace blocks
