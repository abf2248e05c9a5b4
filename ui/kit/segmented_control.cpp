// Painting, layout and picking of the segmented control.
#include "ui/kit/segmented_control.h"

#include "ui/kit/button.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr qreal PAD_X = 12;
constexpr qreal PAD_Y = 7;
constexpr qreal INSET = 2;
constexpr qreal TITLE_MARGIN = 6;
constexpr qreal MIN_TITLE_SCALE = 0.6;

const QColor SELECTED_INK(45, 30, 10);

// One segment: its title, on the control's tint while it is the checked one.
class Segment : public kit::Button {
  public:
    Segment(const QString& title, SegmentedControl* control)
        : kit::Button(control), m_title(title), m_control(control)
    {
        setCheckable(true);
        // Qt groups auto-exclusive buttons by parent, so the segments of one control exclude each
        // other and no other control's.
        setAutoExclusive(true);
        setPressedScale(1.0);
        // The title is painted by paintFace() and never set as the button's text, so a screen
        // reader has to be given it here.
        setAccessibleName(title);
    }

  protected:
    void paintFace(QPainter& painter, const QRectF& rect) override
    {
        if (isChecked())
            painter.fillPath(kit::continuousRoundedRect(rect, focusRingRadius()), m_control->tint());
        kit::TextStyle style;
        style.font = m_control->titleFont();
        style.brush = isChecked() ? SELECTED_INK : QColor(Qt::white);
        kit::drawLine(painter, rect.adjusted(TITLE_MARGIN, 0, -TITLE_MARGIN, 0), m_title, style);
    }
    // A segment lies INSET inside the track, so its corners are that much tighter: at a height of
    // 52 the track's radius is 20 and the segment's 18. Below a height of 5.2 the difference would
    // be negative, hence the floor of 0.
    qreal focusRingRadius() const override { return std::max<qreal>(0, m_control->cornerRadius() - INSET); }

  private:
    QString m_title;
    SegmentedControl* m_control;
};

} // namespace

SegmentedControl::SegmentedControl(QStringList titles, qreal fontPoints, QWidget* parent)
    : QWidget(parent), m_titles(std::move(titles)), m_points(fontPoints)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (int i = 0; i < count(); ++i) {
        auto* segment = new Segment(m_titles[i], this);
        segment->setObjectName(QStringLiteral("segment%1").arg(i));
        // Every way a segment becomes checked — click, key, screen reader — arrives here.
        connect(segment, &QAbstractButton::toggled, this, [this, i](bool on) {
            // Moving from segment 0 to 2 toggles both, but only the one switched on reports, so
            // picked(2) is emitted once. Changes made by setSelected() are kept silent, or an
            // owner calling it in answer to picked() would set off another signal.
            if (on && !m_applying)
                Q_EMIT picked(i);
        });
        m_segments.append(segment);
    }
}

QFont SegmentedControl::font() const
{
    // The unscaled font, for measuring. titleScale() must use this one, since titleFont() itself
    // calls titleScale().
    return kit::roundedFont(m_points, kit::Weight::bold);
}

QFont SegmentedControl::titleFont() const
{
    return kit::scaledFont(font(), titleScale());
}

void SegmentedControl::setSelected(int index)
{
    m_applying = true;
    for (int i = 0; i < count(); ++i) {
        // An exclusive segment cannot be unchecked directly; showing no choice needs the group loosened.
        m_segments[i]->setAutoExclusive(index >= 0);
        // With 0 checked and index 2, unchecking segment 0 is refused while it is the group's
        // checked one; checking segment 2 then unchecks it. An index of -1 clears the choice.
        m_segments[i]->setChecked(i == index);
    }
    m_applying = false;
    update();
}

int SegmentedControl::selected() const
{
    for (int i = 0; i < count(); ++i) {
        if (m_segments[i]->isChecked())
            return i;
    }
    return -1;
}

QAbstractButton* SegmentedControl::segment(int index) const
{
    // An index out of range gives null.
    return m_segments.value(index);
}

bool SegmentedControl::showsFocusRing() const
{
    for (QAbstractButton* b : m_segments) {
        // The cast holds because the constructor puts nothing but Segments in the list.
        if (static_cast<kit::Button*>(b)->showsFocusRing())
            return true;
    }
    return false;
}

void SegmentedControl::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
    // The segments are widgets of their own and read the tint as they paint, so they need
    // repainting as well as the outline.
    for (QAbstractButton* b : m_segments)
        b->update();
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
    // Three titles, the widest 60, ask for (60 + 24) * 3 + 4 = 256 across. Each title then has 72
    // to be drawn in, as TITLE_MARGIN is half of PAD_X.
    return QSize(int(std::ceil((widest + 2 * PAD_X) * count() + 2 * INSET)), int(std::ceil(h + 2 * INSET)));
}

QSize SegmentedControl::minimumSizeHint() const
{
    QSize s = sizeHint();
    // The 256 above becomes 179, which leaves about 46 for a title of 60; titleScale() is there
    // for such widths.
    s.setWidth(s.width() * 7 / 10);
    return s;
}

QRectF SegmentedControl::segmentRect(int index) const
{
    const QRectF inner = QRectF(rect()).adjusted(INSET, INSET, -INSET, -INSET);
    // titleScale() asks for segment 0 even when there are no titles, so the divisor is at least 1.
    const qreal w = inner.width() / std::max(1, count());
    return QRectF(inner.left() + w * index, inner.top(), w, inner.height());
}

QPoint SegmentedControl::segmentCentre(int index) const
{
    return segmentRect(index).center().toPoint();
}

void SegmentedControl::resizeEvent(QResizeEvent*)
{
    // Rounding outwards can make neighbours share a column: at a width of 204 with three segments,
    // the first ends at 68.67, rounded to 69, and the second starts at 68. The intersection keeps
    // them inside the control.
    for (int i = 0; i < count(); ++i)
        m_segments[i]->setGeometry(segmentRect(i).toAlignedRect().intersected(rect()));
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(kit::continuousRoundedRect(outer, cornerRadius()), m_fill);
    kit::strokeInside(painter, outer, cornerRadius(), kit::outlinePen(kit::withAlpha(m_tint, 0.5), 1));
}

// One scale for every title, so a long one does not stand out smaller than its neighbours.
qreal SegmentedControl::titleScale() const
{
    // Segments are equally wide, so the first one's room holds for each title.
    const qreal room = segmentRect(0).width() - 2 * TITLE_MARGIN;
    qreal scale = 1;
    for (const QString& title : m_titles)
        scale = std::min(scale, kit::fitScale(font(), title, room, MIN_TITLE_SCALE));
    return scale;
}
