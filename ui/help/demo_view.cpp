// The scene widget: size and painting.
#include "ui/help/demo_view.h"

#include "ui/help/demo_renderer.h"

#include <QPainter>
#include <cmath>

namespace help {

// Plays a scene in a widget that keeps a margin around the card; the margin, the card's place, the
// size hint and the painter's shift all derive from the cell size. The base class is initialised
// first, so it reads the scene's times before the scene is moved from.
DemoView::DemoView(DemoScene scene, qreal cell, QWidget* parent)
    : LoopingDemo(scene.duration, scene.restT, FRAME_INTERVAL, parent), m_scene(std::move(scene)),
      m_cell(cell)
{
}

void DemoView::setSymbols(bool on)
{
    if (on == m_symbols)
        return;
    m_symbols = on;
    update();
}

int DemoView::bleed() const
{
    // Rounded up to whole pixels: a cell of 28 gives 8.4, so 9.
    return int(std::ceil(0.3 * m_cell));
}

QRectF DemoView::cardRect() const
{
    return QRectF(QPointF(bleed(), bleed()), demoCardSize(m_scene, m_cell));
}

void DemoView::paintAt(QPainter& painter, double t) const
{
    painter.save();
    painter.translate(cardRect().topLeft());
    paintDemoScene(painter, m_scene, m_cell, t, m_symbols);
    painter.restore();
}

QSize DemoView::sizeHint() const
{
    const QSizeF card = demoCardSize(m_scene, m_cell);
    return QSize(int(std::ceil(card.width())) + 2 * bleed(), int(std::ceil(card.height())) + 2 * bleed());
}

} // namespace help
