// The card layer: a graphics view whose scene holds each card as a scaled widget.
#include "ui/blocks/endless_overlay.h"

#include "ui/blocks/endless_panel.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/draw_ahead.h"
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
#include <functional>
#include <optional>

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

// A card on the scene. It shows a picture kept of its panel, at the opacity of the moment, over the dim: the
// live panel under the card's scale draws its whole body and every widget on it again on each repaint, and
// the window repaints a card on every frame while it fades or while the screen under it moves (sliding in
// under the first run's help card). The picture is drawn ahead as the card comes, so its first frames only
// lay it down. While the card fades the widgets are drawn again over the kept body whenever one of them asks
// for a repaint; at rest such a repaint lets the picture go, and the live card is drawn from then on.
class CardProxy : public QGraphicsProxyWidget {
  public:
    explicit CardProxy(CardStage* stage)
    {
        setWidget(stage);
        // Anything inside asking for a repaint asks the stage to bring it up to date; the fade does not.
        stage->installEventFilter(&m_watch);
    }
    ~CardProxy() override { letGo(); }

    // Draws the card's picture ahead for the window it stands on, the panel's body a step before the rest,
    // then calls `drawn`.
    void drawAhead(std::function<void()> drawn)
    {
        kit::DrawAhead& ahead = kit::DrawAhead::shared();
        ahead.add(
            this, [this] { keepAhead(true); }, true);
        ahead.add(
            this,
            [this, drawn = std::move(drawn)] {
                keepAhead(false);
                drawn();
            },
            true);
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        auto* stage = static_cast<CardStage*>(this->widget());
        const QTransform device = painter->deviceTransform();
        if (!stage || kit::textsObserved() || device.type() > QTransform::TxScale) {
            drawLive(painter, option, widget);
            return;
        }
        const Placement at = placement(device, painter->device()->devicePixelRatio());
        const bool current = !m_watch.changed && keptFor(at);
        if (painter->opacity() >= 1.0 && !current) {
            drawLive(painter, option, widget);
            return;
        }
        // In bands: a translucent fill or picture laid at once would be shared out among the raster
        // engine's workers, and waiting for them costs more than the drawing.
        const QRectF whole(stage->rect());
        kit::paintShapeInBands(*painter, whole,
                               [painter, whole] { painter->fillRect(whole, QColor(0, 0, 0, DIM_ALPHA)); });
        if (!current)
            keep(*stage->panel(), at);
        // Laid on whole device pixels, the picture drawn at the fraction of a pixel where the panel lies is
        // copied as it is rather than resampled: straight onto the device's pixels, whatever else the
        // painter's device holds (the window's pixels, of which the layer is a part, or a picture taken of a
        // part of it).
        const QTransform beyondWorld = painter->worldTransform().inverted() * device;
        painter->save();
        painter->setWorldTransform(QTransform::fromTranslate(at.onPixels.x(), at.onPixels.y()) *
                                   beyondWorld.inverted());
        const QRectF pixels(QPointF(), QSizeF(m_kept.size()));
        kit::paintShapeInBands(*painter, pixels,
                               [painter, pixels, this] { painter->drawImage(pixels, m_kept, pixels); });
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

    // Where and how large the panel is drawn on the device's pixels.
    struct Placement {
        qreal scale = 0;
        qreal ratio = 0;
        QPointF onPixels; // the whole device pixel at or above and left of the panel's top left
        QPointF fraction; // and the rest
        QSize size;       // the panel's own

        bool near(const Placement& other) const
        {
            const auto close = [](qreal a, qreal b) { return std::abs(a - b) < 1e-6; };
            return close(scale, other.scale) && close(ratio, other.ratio) && size == other.size &&
                   close(fraction.x(), other.fraction.x()) && close(fraction.y(), other.fraction.y());
        }
        QSize pixels() const { return (QSizeF(size) * scale * ratio).toSize() + QSize(2, 2); }
        QTransform device() const { return {scale * ratio, 0, 0, scale * ratio, fraction.x(), fraction.y()}; }
    };

    Placement placement(const QTransform& device, qreal ratio) const
    {
        const QWidget* panel = static_cast<CardStage*>(widget())->panel();
        const QPointF corner = device.map(QPointF(panel->pos()));
        Placement at;
        at.scale = device.m11() / ratio;
        at.ratio = ratio;
        at.onPixels = QPointF(std::floor(corner.x()), std::floor(corner.y()));
        at.fraction = corner - at.onPixels;
        at.size = panel->size();
        return at;
    }

    // The placement the card's view will paint it at.
    std::optional<Placement> expectedPlacement() const
    {
        if (!widget() || !scene() || scene()->views().isEmpty())
            return std::nullopt;
        const QWidget* viewport = scene()->views().constFirst()->viewport();
        const qreal ratio = viewport->devicePixelRatioF();
        const QPointF offset(viewport->mapTo(viewport->window(), QPoint()));
        return placement(QTransform::fromScale(scale(), scale()) *
                             QTransform::fromTranslate(offset.x(), offset.y()) *
                             QTransform::fromScale(ratio, ratio),
                         ratio);
    }

    bool keptFor(const Placement& at) const { return !m_kept.isNull() && m_keptAt.near(at); }

    void drawLive(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
    {
        letGo();
        QGraphicsProxyWidget::paint(painter, option, widget);
    }

    void keepAhead(bool bodyOnly)
    {
        const std::optional<Placement> at = expectedPlacement();
        if (!at || kit::textsObserved())
            return;
        QWidget& panel = *static_cast<CardStage*>(widget())->panel();
        if (bodyOnly)
            body(panel, *at);
        else if (m_watch.changed || !keptFor(*at))
            keep(panel, *at);
    }

    void letGo()
    {
        m_body = QImage();
        if (!m_kept.isNull())
            spareCardPicture() = std::exchange(m_kept, QImage());
    }

    // The panel's own body (its wood, gloss, rim and shadow), on the device's pixels: under the card's scale
    // it costs several times what all the widgets on it do, so it is drawn once and the widgets over a copy
    // of it. An Endless panel keeps its body itself.
    const QImage& body(QWidget& panel, const Placement& at)
    {
        const QTransform device = at.device();
        if (auto* endless = qobject_cast<EndlessPanel*>(&panel);
            endless && device.type() == QTransform::TxScale)
            return endless->scaledBody(device);
        if (m_body.isNull() || !m_bodyAt.near(at)) {
            m_body = QImage(at.pixels(), QImage::Format_ARGB32_Premultiplied);
            m_body.fill(Qt::transparent);
            QPainter p(&m_body);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                             QPainter::TextAntialiasing);
            p.setTransform(device);
            panel.render(&p, QPoint(), QRegion(), {});
            m_bodyAt = at;
        }
        return m_body;
    }

    // The body copied into the kept picture, the widgets on the panel drawn over it.
    void keep(QWidget& panel, const Placement& at)
    {
        const QSize pixels = at.pixels();
        if (m_kept.size() != pixels) {
            m_kept = std::exchange(spareCardPicture(), QImage());
            if (m_kept.size() != pixels)
                m_kept = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        }
        const QImage& drawn = body(panel, at);
        m_kept.setDevicePixelRatio(1);
        {
            QPainter p(&m_kept);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            if (drawn.size() != pixels)
                p.fillRect(m_kept.rect(), Qt::transparent);
            p.drawImage(QPointF(), drawn);
        }
        m_kept.setDevicePixelRatio(at.ratio);
        QPainter p(&m_kept);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
        p.translate(at.fraction / at.ratio);
        p.scale(at.scale, at.scale);
        for (QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isHidden() && !child->isWindow())
                child->render(&p, child->pos(), QRegion(), QWidget::DrawChildren);
        }
        m_keptAt = at;
        m_watch.changed = false;
    }

    Watch m_watch;
    QImage m_body; // a panel of another kind's body
    Placement m_bodyAt;
    QImage m_kept;
    Placement m_keptAt;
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
    auto* proxy = new CardProxy(stage);
    fresh.proxy = proxy;
    m_scene->addItem(fresh.proxy);
    fresh.proxy->setZValue(layer == Layer::end ? 2 : 1);
    fresh.presence.animateTo(1, m_timeline.now(), FADE);
    if (kit::reduceMotion())
        fresh.presence.set(1);
    // Fading, it shows once its picture is drawn, so that the frames of its fade only lay the picture down.
    fresh.drawn = kit::reduceMotion();
    fresh.proxy->setOpacity(0);
    c = std::move(fresh);
    fit(c);
    proxy->drawAhead([this, proxy] { pictureDrawn(proxy); });
    m_timeline.setPaused(false);
    tick(m_timeline.now());
    refreshPointer();
    takeKeyboard();
}

void EndlessOverlay::pictureDrawn(const QGraphicsProxyWidget* proxy)
{
    for (Card& c : m_cards) {
        if (c.proxy == proxy)
            c.drawn = true;
    }
    tick(m_timeline.now());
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
    const auto opacity = [now](const Card& c) {
        return c.drawn ? std::clamp(c.presence.value(now), 0.0, 1.0) : 0.0;
    };
    for (Card& c : m_cards) {
        if (c.proxy)
            c.proxy->setOpacity(opacity(c));
        moving = moving || c.presence.animating(now);
    }
    for (Card& c : m_leavingCards) {
        c.proxy->setOpacity(opacity(c));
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
