// The card panel's layers and its widget.
#include "ui/theme/card_panel.h"

#include "session/look.h"
#include "ui/kit/gradient.h"
#include "ui/kit/shadow.h"
#include "ui/kit/shapes.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/palette.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace theme {

void paintCardPanelShadow(QPainter& painter, const QRectF& panel)
{
    kit::paintRoundedRectShadow(painter, panel, 28, {kit::withAlpha(Qt::black, 0.55), 26, {0, 12}});
}

void paintCardPanel(QPainter& painter, const QRectF& panel)
{
    const QPainterPath shape = kit::continuousRoundedRect(panel, 28);
    paintCardPanelShadow(painter, panel);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const auto stops = panelGradientColors();
    painter.fillPath(shape, kit::verticalGradient(panel, {stops[0], stops[1], stops[2]}));
    if (currentLook() == Look::seniors)
        paintWoodOver(painter, shape, QStringLiteral("walnut"), 0.75);
    const QRectF gloss = panel.adjusted(4, 4, -4, -4);
    painter.fillPath(kit::continuousRoundedRect(gloss, 26),
                     kit::linearGradient(gloss.topLeft(), QPointF(gloss.left(), gloss.center().y()),
                                         {kit::withAlpha(Qt::white, 0.28), kit::withAlpha(Qt::white, 0)}));
    kit::strokeInside(painter, panel, 28, kit::outlinePen(theme::color::frameGold(), 3));
    painter.restore();
}

namespace {

QRectF panelRect(const QRect& widget)
{
    const qreal m = CardPanel::OUTER;
    return QRectF(widget).adjusted(m, m, -m, -m);
}

// Every card of a size looks the same, so a card built again shows the last one's body at once.
QString faceKey()
{
    return QStringLiteral("card");
}

// The panel with its shadow room, through the kept picture where that shows the same pixels.
void paintKeptPanel(QPainter& painter, kit::FaceCache& face, const QRect& widget)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (!kit::FaceCache::fitsPixels(painter)) {
        paintCardPanel(painter, panelRect(widget));
        return;
    }
    face.paint(
        painter, QRectF(widget), faceKey(), [&](QPainter& p) { paintCardPanel(p, panelRect(widget)); },
        faceKey());
}

// The panel painted again just under it, as an opaque widget of its place masked to the part of the panel
// no edge's smoothing reaches: there its pixels do not depend on what lies under them. A sibling, not a
// child, so the panel's content has nothing of its own beneath it.
class PanelInside : public QWidget {
  public:
    explicit PanelInside(kit::FaceCache& face) : m_face(face)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintKeptPanel(painter, m_face, rect());
    }
    void resizeEvent(QResizeEvent*) override
    {
        // Three pixels in from the panel's edge, past the edge's smoothing.
        const QPainterPath inside = kit::continuousRoundedRect(panelRect(rect()).adjusted(3, 3, -3, -3), 25);
        setMask(QRegion(inside.toFillPolygon().toPolygon(), Qt::WindingFill));
    }

  private:
    kit::FaceCache& m_face;
};

} // namespace

void CardPanel::drawShadowAhead(const QSize& size, qreal ratio)
{
    // A pixel of a device of that ratio, far from where the shadow lies: its picture is made and kept, and
    // laying it costs nothing.
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    device.setDevicePixelRatio(ratio);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardPanelShadow(painter, panelRect(QRect(QPoint(), size)).translated(-2 * size.width(), 0));
}

void CardPanel::drawAhead(const QSize& size, qreal ratio)
{
    const QRect widget(QPoint(), size);
    kit::FaceCache::drawShared(ratio, QRectF(widget), faceKey(),
                               [widget](QPainter& p) { paintCardPanel(p, panelRect(widget)); });
}

CardPanel::CardPanel(QWidget* parent)
    : QWidget(parent), m_column(new QVBoxLayout(this)), m_inside(new PanelInside(m_face))
{
    const int m = OUTER + PADDING;
    m_column->setContentsMargins(m, m, m, m);
    m_column->setSpacing(SPACING);
    setMaximumWidth(MAX_CONTENT_WIDTH + 2 * m);
}

int CardPanel::heightForWidth(int width) const
{
    return m_column->hasHeightForWidth() ? m_column->totalHeightForWidth(width)
                                         : m_column->totalSizeHint().height();
}

CardPanel::~CardPanel()
{
    delete m_inside;
}

void CardPanel::setSolid(bool solid)
{
    m_solid = solid;
    placeInside();
}

bool CardPanel::solid() const
{
    return m_inside && !m_inside->isHidden();
}

bool CardPanel::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        placeInside();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CardPanel::placeInside()
{
    if (!m_inside)
        return;
    if (m_inside->parentWidget() != parentWidget())
        m_inside->setParent(parentWidget());
    m_inside->setGeometry(geometry());
    m_inside->stackUnder(this);
    m_inside->setVisible(m_solid && parentWidget() && !isHidden());
}

void CardPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintKeptPanel(painter, m_face, rect());
}

} // namespace theme
