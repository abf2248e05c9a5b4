// The clock pill.
#include "ui/puzzle/clock_pill.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/puzzle/look_size.h"
#include "ui/theme/candy.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <cmath>

namespace puzzle {
namespace {

constexpr int ROOM = 6;

kit::TextStyle textStyle()
{
    kit::TextStyle s;
    s.font = kit::roundedFont(lookSize(18), kit::Weight::heavy);
    s.monoDigits = true;
    return s;
}

} // namespace

ClockPill::ClockPill(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setClock(false, 0);
}

QString ClockPill::timeText(double remaining)
{
    const long long t = std::max(0LL, static_cast<long long>(std::ceil(remaining - 1e-9)));
    return QStringLiteral("%1:%2").arg(t / 60).arg(t % 60, 2, 10, QLatin1Char('0'));
}

QString ClockPill::text() const
{
    return m_on ? timeText(m_remaining) : l10n::qtr("relaxShort");
}

void ClockPill::setClock(bool on, double remaining)
{
    const bool resize = on != m_on || text() != (on ? timeText(remaining) : l10n::qtr("relaxShort"));
    m_on = on;
    m_remaining = remaining;
    setAccessibleName(l10n::qtr("time") + QLatin1Char(' ') + (on ? timeText(remaining) : QString()));
    if (resize)
        updateGeometry();
    update();
}

QSize ClockPill::sizeHint() const
{
    // Wide enough for "00:00" so the pill does not twitch as the digits change.
    const QString widest = m_on ? QStringLiteral("00:00") : text();
    const QSizeF t = kit::lineSize(widest, textStyle());
    const qreal symbol = lookSize(14) * 1.2;
    return {int(std::ceil(14 + symbol + 6 + t.width() + 14)) + 2 * ROOM,
            int(std::ceil(8 + std::max(t.height(), symbol) + 8)) + 2 * ROOM};
}

void ClockPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_face.paint(painter, QRectF(rect()), text() + (urgent() ? QStringLiteral("!") : QString()),
                 [this](QPainter& p) { paintPill(p); });
}

void ClockPill::paintPill(QPainter& p) const
{
    const QRectF body = QRectF(rect()).adjusted(ROOM, ROOM - 2, -ROOM, -ROOM - 2);
    const QColor color = urgent() ? theme::color::accentPink() : QColor(30, 58, 140);
    theme::Candy{color, 18, false}.paint(p, body, [&](QPainter& q) {
        const qreal symbol = lookSize(14) * 1.2;
        kit::drawSymbol(q, m_on ? "clock.fill" : "infinity",
                        QPointF(body.left() + 14 + symbol / 2, body.center().y()), lookSize(14) * 1.15,
                        Qt::white);
        const QRectF t(body.left() + 14 + symbol + 6, body.top(), body.width() - 28 - symbol - 6,
                       body.height());
        kit::drawLine(q, t, text(), textStyle(), Qt::AlignLeft | Qt::AlignVCenter);
    });
}

} // namespace puzzle
