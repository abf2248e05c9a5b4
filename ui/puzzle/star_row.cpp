// The star row of the result card.
#include "ui/puzzle/star_row.h"

#include "session/scheduler.h"

#include "ui/kit/blur.h"
#include "ui/kit/gradient.h"
#include "ui/kit/shadow.h"
#include "ui/kit/symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <map>
#include <tuple>

namespace puzzle {

// Reveals three stars in turn and draws them. Showing the widget schedules a reveal for each star;
// reveal starts that star's spring and unpauses the timeline, whose time paintEvent reads to turn,
// scale and fade the star. A star in motion is drawn from a picture in a map shared by all rows,
// and one at rest by paintStar directly, which also fills those pictures.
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
    // revealDelay gives 0.25, 0.53 and 0.81 seconds, so the waits are 250, 530 and 810 ms.
    for (int i = 0; i < 3; ++i)
        m_scheduler.callLater(this, int(std::lround(revealDelay(i) * 1000)), [this, i] { reveal(i); });
}

void StarRow::reveal(int star)
{
    // Taking the larger value keeps the count from falling if a lower star is revealed later.
    m_shown = std::max(m_shown, star + 1);
    m_reveal[std::size_t(star)].animateTo(1, m_timeline.now(), kit::Animation::springy(0.4, 0.5));
    // Calling an empty std::function would throw, so the callback is tested first.
    if (star < m_stars && m_onEarnedReveal)
        m_onEarnedReveal();
    m_timeline.setPaused(false);
    m_scheduler.callLater(this, 1200, [this] {
        m_timeline.setPaused(true);
        update();
    });
    update();
}

namespace {

constexpr qreal SIZES[3] = {56, 74, 56};
constexpr qreal SHIFTS[3] = {4, -8, 4};
constexpr qreal GAP = 6;
const kit::Shadow DROP{kit::withAlpha(Qt::black, 0.35), 2, {0, 3}};
const kit::Shadow GLOW{kit::withAlpha(QColor(255, 184, 28), 0.8), 10, {}};

// The star's outline around its centre.
QPainterPath starOutline(qreal size)
{
    return kit::symbolOutline("star.fill", QPointF(0, 0), size);
}

// What a star and its shadows cover around its centre, on a device of `ratio`.
QRectF starBounds(qreal size, qreal ratio)
{
    // The blur margin is worked out in device pixels and brought back to logical units; the drop's
    // offset and 2 more leave room around it.
    const qreal reach = kit::blurMargin(GLOW.radius * ratio) / ratio + DROP.offset.y() + 2;
    return starOutline(size).boundingRect().adjusted(-reach, -reach, reach, reach);
}

} // namespace

// Star `star` at rest, its centre at the painter's origin.
void StarRow::paintStar(QPainter& p, int star, bool earned)
{
    const qreal s = SIZES[star];
    const QPainterPath outline = starOutline(s);
    const QRectF box = outline.boundingRect().adjusted(-1, -1, 1, 1);
    const QPainterPath local = outline.translated(-box.topLeft());
    // The outline depends only on the size, so the two outer stars, both 56, share this key.
    const QString key = QStringLiteral("star|%1").arg(s);
    const auto fill = [local](QPainter& q) { q.fillPath(local, Qt::black); };
    kit::paintShadow(p, box, DROP, key, fill);
    if (earned) {
        kit::paintShadow(p, box, GLOW, key, fill);
        p.fillPath(outline, kit::verticalGradient(
                                box, {QColor(255, 240, 160), QColor(255, 184, 28), QColor(232, 138, 0)}));
    } else {
        p.fillPath(outline, kit::withAlpha(Qt::black, 0.28));
    }
}

namespace {

struct Sprites {
    std::map<std::tuple<int, bool, qreal>, QImage> kept;
    int drawn = 0;
};

// The star pictures every row shares: six at most for a ratio, about a megabyte at a ratio of two.
Sprites& sprites()
{
    static Sprites shared;
    return shared;
}

} // namespace

const QImage& StarRow::sprite(int star, qreal ratio) const
{
    const bool earned = star < m_stars;
    // operator[] adds a null image on first use, and map references stay valid when other entries
    // are added, so the returned reference keeps holding.
    QImage& kept = sprites().kept[{star, earned, ratio}];
    if (!kept.isNull())
        return kept;
    const QRectF bounds = starBounds(SIZES[star], ratio);
    // toSize rounds, so one more pixel each way covers a fraction rounded down.
    kept = QImage((bounds.size() * ratio).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    kept.setDevicePixelRatio(ratio);
    kept.fill(Qt::transparent);
    QPainter p(&kept);
    p.setRenderHint(QPainter::Antialiasing);
    // This puts the star's centre where paintEvent expects it, since that draws the picture at the
    // top left of the same bounds.
    p.translate(-bounds.topLeft());
    paintStar(p, star, earned);
    ++sprites().drawn;
    return kept;
}

void StarRow::drawAhead(qreal ratio)
{
    // The ratio must equal the one paintEvent reads from its device, or these pictures go unused.
    for (int i = 0; i < 3; ++i)
        sprite(i, ratio);
}

int StarRow::spritesDrawn()
{
    return sprites().drawn;
}

void StarRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double now = m_timeline.now();
    const qreal ratio = p.device()->devicePixelRatioF();
    // Symbols fill about 0.83 of their size; the row's spacing is between the visible stars.
    qreal total = 2 * GAP;
    for (qreal s : SIZES)
        total += s * 0.83;
    // The total is 12 + 186 * 0.83 = 166.38, so in a widget 210 wide the row starts at 21.81.
    qreal x = width() / 2.0 - total / 2;
    for (int i = 0; i < 3; ++i) {
        const qreal s = SIZES[i];
        const QPointF c(x + s * 0.83 / 2, height() / 2.0 + SHIFTS[i] + 4);
        x += s * 0.83 + GAP;
        const kit::AnimatedValue& reveal = m_reveal[std::size_t(i)];
        const double r = reveal.value(now);
        if (r <= 0.001)
            continue;
        p.save();
        p.translate(c);
        // The clamp keeps an overshooting spring within the range of opacity, while the turn and
        // scale below follow the overshoot.
        p.setOpacity(std::clamp(r, 0.0, 1.0));
        if (reveal.animating(now)) {
            // At r = 0.5 the star is turned by -20 degrees and scaled to 0.6.
            p.rotate(-40 * (1 - r));
            p.scale(0.2 + 0.8 * r, 0.2 + 0.8 * r);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(starBounds(s, ratio).topLeft(), sprite(i, ratio));
        } else {
            paintStar(p, i, i < m_stars);
        }
        p.restore();
    }
}

} // namespace puzzle
