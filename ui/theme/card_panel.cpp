// The card panel's layers and its widget.
#include "ui/theme/card_panel.h"

#include "session/look.h"
#include "ui/kit/gradient.h"
#include "ui/kit/shadow.h"
#include "ui/kit/shapes.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/palette.h"

#include <QPainter>

namespace theme {

void paintCardPanel(QPainter& painter, const QRectF& panel)
{
    const QPainterPath shape = kit::continuousRoundedRect(panel, 28);
    const QPainterPath local = shape.translated(-panel.topLeft());
    const QString key = QStringLiteral("card|%1x%2").arg(panel.width()).arg(panel.height());
    kit::paintShadow(painter, panel, {kit::withAlpha(Qt::black, 0.55), 26, {0, 12}}, key,
                     [local](QPainter& p) { p.fillPath(local, Qt::black); });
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

CardPanel::CardPanel(QWidget* parent) : QWidget(parent), m_column(new QVBoxLayout(this))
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

void CardPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardPanel(painter, QRectF(rect()).adjusted(OUTER, OUTER, -OUTER, -OUTER));
}

} // namespace theme
