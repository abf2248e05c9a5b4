// The mascot widget and its bob.
#include "ui/theme/mascot_view.h"

#include "session/look.h"
#include "ui/kit/images.h"
#include "ui/theme/painted_pictures.h"

#include <QPainter>
#include <cmath>

namespace theme {
namespace {

// Shows the mascot's picture in the children look and collapses to nothing otherwise.
// refreshLook() settles visibility, size and whether the timeline runs, and keeps the result in
// m_shown, so it must be called again after the look changes. On each paint the timeline's time
// goes through mascotBob() to a value from −1 to 1, which mascotFrame() turns into the rectangle
// that paintAt() fills with the picture.
constexpr double FRAME_INTERVAL = 0.05;

std::optional<QImage> poseImage(Bubble::Pose pose)
{
    return pictureOrPainted(
        QStringLiteral("bubble_") +
            QString::fromLatin1(Bubble::rawValue(pose).data(), qsizetype(Bubble::rawValue(pose).size())),
        QStringLiteral("png"));
}

} // namespace

double mascotBob(double t, bool bob)
{
    return bob ? std::sin(2.2 * t) : 0.0;
}

QRectF mascotFrame(QSizeF picture, const QRectF& square, double d)
{
    const QRectF fitted = kit::aspectFitRect(picture, square);
    // For a fitted 100 × 100 picture, d = 1 gives 102 × 97 and d = −1 gives 98 × 103.
    const qreal w = fitted.width() * (1 + 0.02 * d), h = fitted.height() * (1 - 0.03 * d);
    // The absolute value lifts the picture at both ends of the swing, so it never sinks below the
    // square's bottom.
    const QPointF bottom(fitted.center().x(), fitted.bottom() - 2 * std::abs(d));
    return QRectF(bottom.x() - w / 2, bottom.y() - h, w, h);
}

MascotView::MascotView(Bubble::Pose pose, qreal size, bool bob, QWidget* parent)
    : QWidget(parent), m_pose(pose), m_size(size), m_bob(bob), m_timeline(this, FRAME_INTERVAL)
{
    // Clicks pass through to whatever lies beneath the mascot.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    refreshLook();
}

void MascotView::refreshLook()
{
    m_shown = currentLook() == Look::children && poseImage(m_pose).has_value();
    m_timeline.setPaused(!m_shown || !m_bob);
    // Built before it has a parent, shown it would open as a window of its own for a moment (taking the
    // focus from the game's window): it then shows with the parent it is given.
    if (!m_shown)
        hide();
    else if (!isWindow())
        show();
    if (m_shown)
        setFixedSize(int(std::ceil(m_size)), int(std::ceil(m_size)));
    else
        setFixedSize(0, 0);
    updateGeometry();
}

QSize MascotView::sizeHint() const
{
    return m_shown ? QSize(int(std::ceil(m_size)), int(std::ceil(m_size))) : QSize(0, 0);
}

void MascotView::paintAt(QPainter& painter, const QRectF& square, double t) const
{
    if (!m_shown)
        return;
    const auto image = poseImage(m_pose);
    if (!image)
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(mascotFrame(image->size(), square, mascotBob(t, m_bob)), *image);
    painter.restore();
}

void MascotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The widget's sides are rounded up to whole points, so the exact square is centred in them:
    // size 40.5 in a widget of 41 starts at 0.25.
    const QRectF square((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size);
    paintAt(painter, square, m_timeline.now());
}

} // namespace theme
