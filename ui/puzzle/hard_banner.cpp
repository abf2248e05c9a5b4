// The hard-level banner.
#include "ui/puzzle/hard_banner.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"

#include <QPainter>
#include <cmath>

using kit::lookSize;

namespace puzzle {
namespace {

// Both sizeHint() and paintEvent() take the style from here, so the height reserved for the strip
// is measured with the same font that is drawn.
kit::TextStyle bannerStyle()
{
    return kit::roundedStyle(lookSize(28), kit::Weight::heavy)
        .withLetterSpacing(1)
        .withMinScale(0.6)
        .withShadow({kit::withAlpha(Qt::black, 0.4), 2, {0, 2}});
}

} // namespace

HardBanner::HardBanner(QWidget* parent) : QWidget(parent), m_timeline(this)
{
    // The timeline runs only while the strip moves: present() and dismiss() start it, and the tick
    // handler pauses it once the presence has settled.
    m_timeline.setPaused(true);
    connect(&m_timeline, &kit::Timeline::tick, this, [this](double now) {
        if (m_presence.animating(now))
            return;
        m_timeline.setPaused(true);
        // Hiding waits for the end of the exit animation. If present() comes during the exit, it
        // clears the flag and the strip stays.
        if (m_leaving)
            hide();
    });
    // Clicks pass through to the widgets beneath the strip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text());
}

QString HardBanner::text() const
{
    return l10n::qtr("hard").toUpper() + QLatin1Char(' ') + l10n::qtr("levelWord").toUpper();
}

QSize HardBanner::sizeHint() const
{
    return {400, int(std::ceil(kit::lineSize(text(), bannerStyle()).height() + 28))};
}

void HardBanner::present()
{
    m_leaving = false;
    show();
    raise();
    m_presence.animateTo(1, m_timeline.now(), kit::Animation::springy(0.4, 0.8));
    m_timeline.setPaused(false);
}

void HardBanner::dismiss()
{
    m_leaving = true;
    m_presence.animateTo(0, m_timeline.now(), kit::Animation::timing(kit::Ease::easeIn, 0.3));
    m_timeline.setPaused(false);
}

qreal HardBanner::presence() const
{
    return m_presence.value(m_timeline.now());
}

void HardBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal shown = presence();
    // A spring may run past 1, so the opacity is clamped; the shift below uses the raw value. At
    // presence 0.25 and width 400 the strip sits 300 to the left at a quarter opacity.
    p.setOpacity(std::clamp(shown, 0.0, 1.0));
    p.translate(-(1 - shown) * width(), 0);
    const QRectF r(rect());
    p.fillRect(r, kit::verticalGradient(r, {QColor(255, 77, 77), QColor(196, 36, 43)}));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 2), kit::withAlpha(Qt::white, 0.4));
    p.fillRect(QRectF(r.left(), r.bottom() - 3, r.width(), 3), kit::withAlpha(Qt::black, 0.35));
    const kit::TextStyle style = bannerStyle();
    const qreal icon = lookSize(26);
    const QString label = text();
    // The cap leaves at least 15 on either side: with width 400 and icon 26, the text gets at most
    // 334, the total is 370 and left is 15.
    const qreal textWidth = std::min(kit::lineSize(label, style).width(), r.width() - icon - 40);
    const qreal total = icon + 10 + textWidth;
    const qreal left = r.center().x() - total / 2;
    const QPointF iconCentre(left + icon / 2, r.center().y());
    // The dark copy goes first, 2 lower, so the white symbol covers all but its shadow edge.
    kit::drawSymbol(p, "exclamationmark.triangle.fill", iconCentre + QPointF(0, 2), icon,
                    kit::withAlpha(Qt::black, 0.4));
    kit::drawSymbol(p, "exclamationmark.triangle.fill", iconCentre, icon, Qt::white);
    kit::drawLine(p, QRectF(left + icon + 10, r.top(), textWidth, r.height()), label, style,
                  Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace puzzle
