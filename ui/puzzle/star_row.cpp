// The star row of the result card.
#include "ui/puzzle/star_row.h"

#include "session/scheduler.h"

#include "ui/kit/gradient.h"
#include "ui/kit/shadow.h"
#include "ui/kit/symbols.h"

#include <QPainter>
#include <cmath>

namespace puzzle {

StarRow::StarRow(int stars, std::function<void()> onEarnedReveal, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), m_stars(stars), m_onEarnedReveal(std::move(onEarnedReveal)), m_scheduler(scheduler),
      m_timeline(this)
{
    setAccessibleName(QString::number(stars) + QStringLiteral(" / 3"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_timeline.setPaused(true);
}

void StarRow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    for (int i = 0; i < 3; ++i)
        m_scheduler.callLater(this, int(std::lround(revealDelay(i) * 1000)), [this, i] { reveal(i); });
}

void StarRow::reveal(int star)
{
    m_shown = std::max(m_shown, star + 1);
    m_reveal[std::size_t(star)].animateTo(1, m_timeline.now(), kit::Animation::springy(0.4, 0.5));
    if (star < m_stars && m_onEarnedReveal)
        m_onEarnedReveal();
    m_timeline.setPaused(false);
    m_scheduler.callLater(this, 1200, [this] {
        m_timeline.setPaused(true);
        update();
    });
    update();
}

void StarRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double now = m_timeline.now();
    const qreal sizes[3] = {56, 74, 56};
    const qreal shifts[3] = {4, -8, 4};
    const qreal gap = 6;
    // Symbols fill about 0.83 of their size; the row's spacing is between the visible stars.
    qreal total = 2 * gap;
    for (qreal s : sizes)
        total += s * 0.83;
    qreal x = width() / 2.0 - total / 2;
    for (int i = 0; i < 3; ++i) {
        const qreal s = sizes[i];
        const QPointF c(x + s * 0.83 / 2, height() / 2.0 + shifts[i] + 4);
        x += s * 0.83 + gap;
        const double r = m_reveal[std::size_t(i)].value(now);
        if (r <= 0.001)
            continue;
        p.save();
        p.setOpacity(std::clamp(r, 0.0, 1.0));
        p.translate(c);
        p.rotate(-40 * (1 - r));
        p.scale(0.2 + 0.8 * r, 0.2 + 0.8 * r);
        const QPainterPath star = kit::symbolOutline("star.fill", QPointF(0, 0), s);
        const QRectF box = star.boundingRect().adjusted(-1, -1, 1, 1);
        const QPainterPath local = star.translated(-box.topLeft());
        const QString key = QStringLiteral("star|%1").arg(s);
        const auto fill = [local](QPainter& q) { q.fillPath(local, Qt::black); };
        kit::paintShadow(p, box, {kit::withAlpha(Qt::black, 0.35), 2, {0, 3}}, key, fill);
        if (i < m_stars) {
            kit::paintShadow(p, box, {kit::withAlpha(QColor(255, 184, 28), 0.8), 10, {}}, key, fill);
            p.fillPath(star, kit::verticalGradient(
                                 box, {QColor(255, 240, 160), QColor(255, 184, 28), QColor(232, 138, 0)}));
        } else {
            p.fillPath(star, kit::withAlpha(Qt::black, 0.28));
        }
        p.restore();
    }
}

} // namespace puzzle
