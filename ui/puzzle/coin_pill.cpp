// The coin pill.
#include "ui/puzzle/coin_pill.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/puzzle/look_size.h"
#include "ui/theme/candy.h"

#include <QPainter>
#include <cmath>

namespace puzzle {
namespace {

// Shows a coin count beside a coin symbol on a glossy pill. A new count goes through setCoins,
// which asks for both a new layout and a repaint, and the painted face is kept under the count's
// text. The size hint and the painting measure and draw with one number style and the same
// paddings, so a change to either side has to be made in both.
constexpr int ROOM = 6;

kit::TextStyle numberStyle()
{
    kit::TextStyle s;
    s.font = kit::roundedFont(lookSize(17), kit::Weight::heavy);
    s.monoDigits = true;
    return s;
}

} // namespace

CoinPill::CoinPill(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCoins(0);
}

void CoinPill::setCoins(long long coins)
{
    m_coins = coins;
    setAccessibleName(l10n::qtr("coins") + QLatin1Char(' ') + QString::number(coins));
    // The size policy is fixed, so the layout has to hear that the hint changed or a longer number
    // would be squeezed into the old width.
    updateGeometry();
    update();
}

QSize CoinPill::sizeHint() const
{
    const qreal size = lookSize(17);
    const QSizeF text = kit::lineSize(QString::number(m_coins), numberStyle());
    // With a symbol size of 17 and a number 30 wide: 13 + 18.7 + 6 + 30 + 13 = 80.7, rounded up to
    // 81, plus 12 of room makes 93.
    return {int(std::ceil(13 + size * 1.1 + 6 + text.width() + 13)) + 2 * ROOM,
            int(std::ceil(8 + std::max(text.height(), size * 1.1) + 8)) + 2 * ROOM};
}

void CoinPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_face.paint(painter, QRectF(rect()), QString::number(m_coins), [this](QPainter& p) { paintPill(p); });
}

void CoinPill::paintPill(QPainter& p) const
{
    // The body sits 2 points above the middle, leaving 4 points over it and 8 under it; its height
    // is still the widget's less twice ROOM.
    const QRectF body = QRectF(rect()).adjusted(ROOM, ROOM - 2, -ROOM, -ROOM - 2);
    const qreal size = lookSize(17);
    theme::Candy{QColor(30, 58, 140), 18, false}.paint(p, body, [&](QPainter& q) {
        const QPointF symbolCentre(body.left() + 13 + size * 0.55, body.center().y());
        kit::drawSymbol(q, "circle.hexagongrid.fill", symbolCentre + QPointF(0, 1), size,
                        kit::withAlpha(Qt::black, 0.3));
        kit::drawSymbol(q, "circle.hexagongrid.fill", symbolCentre, size, QColor(255, 226, 122));
        // Taking off the paddings, symbol slot and gap that sizeHint added leaves just the
        // number's measured width, plus what rounding up gave.
        const QRectF text(body.left() + 13 + size * 1.1 + 6, body.top(),
                          body.width() - 13 * 2 - size * 1.1 - 6, body.height());
        kit::drawLine(q, text, QString::number(m_coins), numberStyle(), Qt::AlignLeft | Qt::AlignVCenter);
    });
}

} // namespace puzzle
