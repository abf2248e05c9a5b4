// Painting and picking of the segmented control.
#include "ui/kit/segmented_control.h"

#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr qreal PAD_X = 12;
constexpr qreal PAD_Y = 7;
constexpr qreal INSET = 2;
constexpr qreal TITLE_MARGIN = 6;
constexpr qreal MIN_TITLE_SCALE = 0.6;

const QColor SELECTED_INK(45, 30, 10);
const QColor FOCUS_DOTS(255, 255, 255, 150);

} // namespace

SegmentedControl::SegmentedControl(QStringList titles, qreal fontPoints, QWidget* parent)
    : QWidget(parent), m_titles(std::move(titles)), m_points(fontPoints)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus); // a click should not leave a focus ring behind
    setCursor(Qt::PointingHandCursor);
}

QFont SegmentedControl::font() const
{
    return kit::roundedFont(m_points, kit::Weight::bold);
}

void SegmentedControl::setSelected(int index)
{
    m_selected = index;
    update();
}

void SegmentedControl::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

void SegmentedControl::setFill(const QColor& fill)
{
    m_fill = fill;
    update();
}

QSize SegmentedControl::sizeHint() const
{
    qreal widest = 0;
    for (const QString& t : m_titles)
        widest = std::max(widest, kit::textAdvance(font(), t));
    const qreal h =
        kit::lineSize(QStringLiteral("Ag"), kit::TextStyle{font(), Qt::white, false, 1.0, 0, {}}).height() +
        2 * PAD_Y;
    return QSize(int(std::ceil((widest + 2 * PAD_X) * count() + 2 * INSET)), int(std::ceil(h + 2 * INSET)));
}

QSize SegmentedControl::minimumSizeHint() const
{
    QSize s = sizeHint();
    s.setWidth(s.width() * 7 / 10);
    return s;
}

QRectF SegmentedControl::segmentRect(int index) const
{
    const QRectF inner = QRectF(rect()).adjusted(INSET, INSET, -INSET, -INSET);
    const qreal w = inner.width() / std::max(1, count());
    return QRectF(inner.left() + w * index, inner.top(), w, inner.height());
}

QPoint SegmentedControl::segmentCentre(int index) const
{
    return segmentRect(index).center().toPoint();
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = outer.height() / 2.6;
    painter.fillPath(kit::continuousRoundedRect(outer, radius), m_fill);
    kit::strokeInside(painter, outer, radius, kit::outlinePen(kit::withAlpha(m_tint, 0.5), 1));
    const QFont titles = kit::scaledFont(font(), titleScale());
    for (int i = 0; i < count(); ++i) {
        const QRectF seg = segmentRect(i);
        const bool on = i == m_selected;
        if (on)
            painter.fillPath(kit::continuousRoundedRect(seg, radius - INSET), m_tint);
        kit::TextStyle style;
        style.font = titles;
        style.brush = on ? SELECTED_INK : QColor(Qt::white);
        kit::drawLine(painter, seg.adjusted(TITLE_MARGIN, 0, -TITLE_MARGIN, 0), m_titles[i], style);
    }
    if (showsFocusRing() && m_selected >= 0) {
        painter.setPen(QPen(FOCUS_DOTS, 1.5, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(
            kit::continuousRoundedRect(segmentRect(m_selected).adjusted(1, 1, -1, -1), radius - 3));
    }
}

// One scale for every title, so a long one does not stand out smaller than its neighbours.
qreal SegmentedControl::titleScale() const
{
    const qreal room = segmentRect(0).width() - 2 * TITLE_MARGIN;
    qreal scale = 1;
    for (const QString& title : m_titles)
        scale = std::min(scale, kit::fitScale(font(), title, room, MIN_TITLE_SCALE));
    return scale;
}

void SegmentedControl::focusInEvent(QFocusEvent* event)
{
    // The ring shows only for focus reached from the keyboard; focus handed
    // back when a sheet or window closes draws none.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QWidget::focusInEvent(event);
}

void SegmentedControl::focusOutEvent(QFocusEvent* event)
{
    m_keyboardFocus = false;
    QWidget::focusOutEvent(event);
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < count(); ++i) {
        if (segmentRect(i).contains(event->position())) {
            Q_EMIT picked(i);
            return;
        }
    }
}

void SegmentedControl::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0 || count() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int next = std::clamp(std::max(0, m_selected) + step, 0, count() - 1);
    if (next != m_selected)
        Q_EMIT picked(next);
}
