// The status bubble: its size from its text, its strip from the tallest text
// it may show, and the fade and cross-fade between texts.
#include "ui/puzzle/status_banner.h"

#include "session/localization.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/shapes.h"
#include "ui/puzzle/plain_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

using kit::lookSize;

namespace puzzle {
namespace {

// Draws a centred text bubble and animates from one text to the next. setContent keeps two
// bubbles, the leaving m_previous and the current one, and runs m_change from 0 to 1; each
// timeline tick repaints and moves the close button, and the tick that finds the change finished
// pauses the timeline. bubbleRect, opacity and paintEvent all read that one progress value. Sizes
// come from bubbleSize, and heightForWidth also reserves room for the tallest of the texts set in
// advance, so the strip keeps its height as they alternate.
constexpr qreal PAD = 14;
// Right padding in the tip layout; it has room for the close button, which is 18 + 2 * 5 = 28
// wide.
constexpr qreal PAD_TIP = 30;
constexpr qreal PAD_Y = 8;
constexpr qreal RADIUS = 14;
constexpr qreal FILL_ALPHA = 0.32;
constexpr qreal MIN_TEXT_WIDTH = 40;

QRectF lerp(const QRectF& a, const QRectF& b, qreal t)
{
    const auto mix = [t](qreal u, qreal v) { return u + (v - u) * t; };
    return {mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height())};
}

} // namespace

StatusBanner::StatusBanner(QWidget* parent) : QWidget(parent), m_timeline(this)
{
    m_style = kit::roundedStyle(lookSize(14), kit::Weight::medium);
    // Readers speak a notification as it shows, never a status line's change of name while the
    // keyboard is elsewhere.
    kit::setAccessibleRole(this, QAccessible::Notification);
    m_close = new PlainButton("xmark.circle.fill", 18, kit::withAlpha(Qt::white, 0.78), 5, l10n::qtr("close"),
                              this);
    m_close->hide();
    connect(m_close, &QAbstractButton::clicked, this, &StatusBanner::closeClicked);
    connect(&m_timeline, &kit::Timeline::tick, this, &StatusBanner::onTick);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height follows from how the text wraps, so a layout has to ask heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatusBanner::setContent(const QString& text, bool tipLayout, bool closable)
{
    m_closable = closable;
    // The same text in the same layout needs no animation; only the close button can have changed.
    if (text == m_current.text && tipLayout == m_current.tipLayout) {
        placeClose();
        return;
    }
    // The bubble leaving starts from wherever it stands now, so a quick second
    // change does not jump.
    const double now = m_timeline.now();
    // From halfway on, the incoming bubble dominates and becomes the leaving one. Earlier, the old
    // one stays: at 0.3 on the way from A to B, setting C drops B and fades from A to C. With no
    // old bubble, the current one moves over at any progress.
    if (m_change.value(now) >= 0.5 || m_previous.text.isEmpty()) {
        m_previous = m_current;
        // The faces trade places with their bubbles, so the picture made for the coming text still
        // serves it while it leaves.
        std::swap(m_leavingText, m_comingText);
    }
    m_current = {text, tipLayout};
    setAccessibleName(text);
    announce();
    // A banner not shown yet (its screen is being built) shows its text at rest from its first frame.
    if (kit::reduceMotion() || !isVisible()) {
        m_change.set(1);
    } else {
        m_change.set(0);
        m_change.animateTo(1, now, kit::Animation::timing(kit::Ease::easeInOut, CHANGE_SECONDS));
        m_timeline.setPaused(false);
    }
    updateGeometry();
    placeClose();
    update();
}

void StatusBanner::announce()
{
    if (m_current.text.isEmpty() || !isVisible())
        return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void StatusBanner::setReservedTexts(const QStringList& texts, bool tipLayout)
{
    m_reserved = texts;
    m_reservedTip = tipLayout;
    // The kept height was measured from the old texts.
    m_reservedHeight.reset();
    updateGeometry();
}

QSizeF StatusBanner::bubbleSize(const Bubble& bubble, qreal width) const
{
    if (bubble.text.isEmpty())
        return {};
    const qreal trailing = bubble.tipLayout ? PAD_TIP : PAD;
    // The tip layout at width 300 leaves 300 - 14 - 30 = 256 for text; in a very narrow widget the
    // minimum of 40 keeps the wrap width positive.
    const qreal room = std::max(MIN_TEXT_WIDTH, width - PAD - trailing);
    const QFontMetricsF metrics(m_style.font);
    const QRectF text =
        metrics.boundingRect(QRectF(0, 0, room, 1e6), int(Qt::TextWordWrap | Qt::AlignHCenter), bubble.text);
    return {std::min(width, std::ceil(text.width()) + PAD + trailing), std::ceil(text.height()) + 2 * PAD_Y};
}

int StatusBanner::heightForWidth(int width) const
{
    // Reserved texts are measured again only for a new width or after setReservedTexts; the
    // current text is measured on every call.
    if (!m_reservedHeight || m_reservedHeight->first != width) {
        qreal reserved = 0;
        for (const QString& text : m_reserved)
            reserved = std::max(reserved, bubbleSize({text, m_reservedTip}, width).height());
        m_reservedHeight = std::pair(width, reserved);
    }
    return int(std::ceil(std::max(bubbleSize(m_current, width).height(), m_reservedHeight->second)));
}

QSize StatusBanner::sizeHint() const
{
    return {400, heightForWidth(400)};
}

QRectF StatusBanner::restingRect(const Bubble& bubble) const
{
    const QSizeF size = bubbleSize(bubble, width());
    return {(width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height()};
}

qreal StatusBanner::opacity() const
{
    if (m_current.text.isEmpty())
        return 0;
    // Only a bubble appearing from nothing fades in; when one text replaces another the body keeps
    // its full strength.
    return m_previous.text.isEmpty() ? std::clamp(m_change.value(m_timeline.now()), 0.0, 1.0) : 1.0;
}

QRectF StatusBanner::bubbleRect() const
{
    const qreal t = std::clamp(m_change.value(m_timeline.now()), 0.0, 1.0);
    const bool before = !m_previous.text.isEmpty();
    const bool after = !m_current.text.isEmpty();
    if (before && after)
        return lerp(restingRect(m_previous), restingRect(m_current), t);
    if (after)
        return restingRect(m_current);
    // A bubble going away keeps its size while it fades, and the empty rectangle afterwards makes
    // paintEvent stop early.
    return before && t < 1 ? restingRect(m_previous) : QRectF();
}

void StatusBanner::placeClose()
{
    const bool show = m_closable && !m_current.text.isEmpty();
    m_close->setVisible(show);
    if (!show)
        return;
    const QSize c = m_close->sizeHint();
    const QRectF bubble = bubbleRect();
    // The button sits in the bubble's top right corner, so it has to be placed again whenever the
    // bubble moves or resizes.
    m_close->setGeometry(int(std::round(bubble.right())) - c.width(), int(std::round(bubble.top())),
                         c.width(), c.height());
}

void StatusBanner::onTick(double now)
{
    placeClose();
    update();
    // Tested after the repaint request, so the final state is still drawn.
    if (!m_change.animating(now))
        m_timeline.setPaused(true);
}

void StatusBanner::resizeEvent(QResizeEvent*)
{
    placeClose();
}

void StatusBanner::paintBubble(QPainter& p, const QRectF& box, const Bubble& bubble, qreal fill,
                               qreal ink) const
{
    // fill and ink are separate so that a call can draw the body alone or the text alone; half
    // fill gives an alpha of 0.16.
    if (fill > 0)
        p.fillPath(kit::continuousRoundedRect(box, RADIUS), kit::withAlpha(Qt::black, FILL_ALPHA * fill));
    if (ink <= 0 || bubble.text.isEmpty())
        return;
    const qreal trailing = bubble.tipLayout ? PAD_TIP : PAD;
    const QRectF textBox = box.adjusted(PAD, PAD_Y, -trailing, -PAD_Y);
    p.save();
    p.setOpacity(p.opacity() * ink);
    kit::drawWrapped(p, textBox, bubble.text, m_style, Qt::AlignCenter);
    p.restore();
}

void StatusBanner::paintText(QPainter& p, kit::FaceCache& face, const QRectF& box, const Bubble& bubble,
                             qreal ink)
{
    if (ink <= 0 || bubble.text.isEmpty())
        return;
    p.save();
    // The face is kept at full ink and faded when copied, so a change of ink needs no new picture.
    p.setOpacity(ink);
    face.paint(p, QRectF(rect()), textKey(box, bubble),
               [&](QPainter& q) { paintBubble(q, box, bubble, 0, 1); });
    p.restore();
}

QString StatusBanner::textKey(const QRectF& box, const Bubble& bubble) const
{
    // The lines stand centred on the bubble's centre, which stays put while the bubble changes size:
    // the picture changes only where the lines break anew, or where a word wider than the bubble is cut
    // at its sides.
    const qreal room = box.width() - PAD - (bubble.tipLayout ? PAD_TIP : PAD);
    const QStringList lines = kit::wrappedLines(bubble.text, m_style, room);
    // Measures are rounded up to whole points.
    const bool cut = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return kit::lineSize(line, m_style).width() > room + 1;
    });
    // The width enters the key only when a line is cut; otherwise -1 keeps the key steady while
    // the bubble resizes.
    return QStringLiteral("bannerText|%1|%2|%3|%4")
        .arg(bubble.text)
        .arg(bubble.tipLayout)
        .arg(lines.join(QLatin1Char('\n')))
        .arg(cut ? room : -1);
}

QString StatusBanner::restingKey(const QRectF& box) const
{
    // The picture covers the whole widget, so the bubble's place in it belongs to the key as well
    // as its size.
    return QStringLiteral("banner|%1|%2|%3,%4,%5,%6")
        .arg(m_current.text)
        .arg(m_current.tipLayout)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

void StatusBanner::paintEvent(QPaintEvent*)
{
    const QRectF box = bubbleRect();
    if (box.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = std::clamp(m_change.value(m_timeline.now()), 0.0, 1.0);
    const bool before = !m_previous.text.isEmpty();
    const bool after = !m_current.text.isEmpty();
    if (t >= 1 && after) {
        // A bubble at rest is kept as a picture: a card fading in over it repaints it on every frame.
        const QString key = restingKey(box);
        m_face.paint(
            p, QRectF(rect()), key, [&](QPainter& q) { paintBubble(q, box, m_current, 1, 1); }, key);
    } else if (before && after) {
        // The body is drawn once at full strength and only the texts cross-fade; two translucent
        // bodies would darken where they overlap.
        paintBubble(p, box, m_previous, 1, 0);
        paintText(p, m_leavingText, box, m_previous, 1 - t);
        paintText(p, m_comingText, box, m_current, t);
    } else if (after) {
        paintBubble(p, box, m_current, t, 0);
        paintText(p, m_comingText, box, m_current, t);
    } else {
        // Reached only while t is below 1, since bubbleRect is empty once a removed bubble has
        // faded.
        paintBubble(p, box, m_previous, 1 - t, 0);
        paintText(p, m_leavingText, box, m_previous, 1 - t);
    }
}

} // namespace puzzle
