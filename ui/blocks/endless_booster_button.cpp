// Booster buttons of the block-placing screen.
#include "ui/blocks/endless_booster_button.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/theme/booster_art.h"
#include "ui/theme/candy.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <cmath>

namespace blocks {
namespace {

using kit::lookSize;

// Room around the face: the badge reaches 6 × scale beyond the corner, the armed face grows by 8 %.
constexpr double ROOM = 14;
const QColor BADGE_INK(58, 40, 16);

// The booster's raw value doubles as the key of its translated name, so a new booster needs a text
// under that same key.
QString nameOf(Booster b)
{
    return l10n::qtr(boosters::rawValue(b));
}

} // namespace

// The button starts disarmed with no stock and no coins. Passing these through setState also gives
// it its opacity and its accessible name before the session first reports anything.
EndlessBoosterButton::EndlessBoosterButton(Booster booster, QWidget* parent)
    : kit::Button(parent), m_booster(booster)
{
    // Layouts take the size hint as it is, neither stretching nor squeezing the button, so its
    // size changes only through the scale.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setState(false, 0, 0);
}

// Takes the whole state at once. The three fields are stored before the opacity is set, because
// affordable() reads the stock and the coins from them.
void EndlessBoosterButton::setState(bool armed, long long stock, long long coins)
{
    m_armed = armed;
    m_stock = stock;
    m_coins = coins;
    setContentOpacity(affordable() ? 1.0 : UNAFFORDABLE_OPACITY);
    setAccessibleName(nameOf(m_booster) + QStringLiteral(", ") + QString::number(stock));
    update();
}

// The size hint depends on the scale, so a real change has to reach the layout as well as the
// picture; an equal scale costs neither.
void EndlessBoosterButton::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    updateGeometry();
    update();
}

// Owning one is enough whatever the coins. With none owned the coins must cover the price,
// equality included: at a price of 50, 50 coins will do and 49 will not.
bool EndlessBoosterButton::affordable() const
{
    return m_stock > 0 || m_coins >= boosters::price(m_booster);
}

QSizeF EndlessBoosterButton::faceSizeAt(double scale)
{
    return {lookSize(116) * scale, lookSize(42) * scale};
}

// Adds the room on all four sides and rounds up, so a fraction of a pixel is never cut off. A face
// of 116 × 42 at scale 1 makes a button of 144 × 70.
QSize EndlessBoosterButton::sizeAt(double scale)
{
    const QSizeF face = faceSizeAt(scale);
    const double room = ROOM * scale;
    return {int(std::ceil(face.width() + 2 * room)), int(std::ceil(face.height() + 2 * room))};
}

// Centres the face in the given rectangle without stretching it, so surplus space becomes margin.
QRectF EndlessBoosterButton::faceRect(const QRectF& rect) const
{
    const QSizeF face = faceSize();
    return {rect.center().x() - face.width() / 2, rect.center().y() - face.height() / 2, face.width(),
            face.height()};
}

// The key names the state that paintBody and paintBadge draw from: anything new they come to
// depend on must join it, or a picture kept under the old key could be shown. The coins enter only
// through affordable(), since the badge shows the price and not the coins.
void EndlessBoosterButton::paintFace(QPainter& painter, const QRectF& rect)
{
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(m_armed)
                            .arg(m_stock)
                            .arg(nameOf(m_booster))
                            .arg(m_scale)
                            .arg(affordable());
    m_face.paint(painter, rect, key, [&](QPainter& p) { paintBody(p, rect); });
}

void EndlessBoosterButton::paintBody(QPainter& p, const QRectF& rect) const
{
    const QRectF face = faceRect(rect);
    const double s = m_scale;
    p.save();
    // Armed, everything below grows about the face's centre, badge included. For a face 116 wide
    // at scale 1 the badge's edge lies 58 + 6 = 64 from the centre, which becomes 69.12, or 11.12
    // beyond the resting face and so within the room of 14.
    if (m_armed) {
        p.translate(face.center());
        p.scale(1.08, 1.08);
        p.translate(-face.center());
    }
    const QColor body = m_armed ? QColor(255, 197, 58) : theme::boosterTint(m_booster);
    theme::Candy{body, 14 * s, false}.paint(p, face, [&](QPainter& q) {
        const double icon = lookSize(20) * s;
        const kit::TextStyle name = kit::roundedStyle(lookSize(14) * s, kit::Weight::bold).withMinScale(0.7);
        const double gap = 6 * s;
        // The name gets what remains after 8 of margin on each side, the icon and the gap: 116 -
        // 16 - 20 - 6 = 74 for a face of 116 and an icon of 20 at scale 1.
        const double nameRoom = face.width() - 2 * 8 * s - icon - gap;
        const double nameW = std::min(kit::lineSize(nameOf(m_booster), name).width(), nameRoom);
        // Icon, gap and name are centred as one group. A name 50 wide makes a group of 76, which
        // starts 20 from the left edge of a face 116 wide.
        const double left = face.center().x() - (icon + gap + nameW) / 2;
        const QPointF symbol(left + icon / 2, face.center().y());
        // A translucent black copy two units lower goes first, so that the white symbol covers all
        // but its shadow.
        kit::drawSymbol(q, theme::boosterSymbol(m_booster), symbol + QPointF(0, 2), icon,
                        kit::withAlpha(Qt::black, 0.3));
        kit::drawSymbol(q, theme::boosterSymbol(m_booster), symbol, icon, Qt::white);
        kit::drawLine(q, QRectF(left + icon + gap, face.top(), nameW, face.height()), nameOf(m_booster), name,
                      Qt::AlignLeft | Qt::AlignVCenter);
    });
    // Drawn after the body so that the ring lies on top of it, and before the transform is undone
    // so that it grows with the face.
    if (m_armed)
        kit::strokeInside(p, face, 14 * s, kit::outlinePen(Qt::white, 3));
    paintBadge(p, face);
    p.restore();
}

void EndlessBoosterButton::paintBadge(QPainter& p, const QRectF& face) const
{
    const double s = m_scale;
    // The badge's top right corner. Both kinds of badge are laid out leftwards from here, so a
    // longer number widens them over the face and not out of the button.
    const QPointF corner = face.topRight() + QPointF(6 * s, -6 * s);
    if (m_stock >= 1) {
        const kit::TextStyle style = kit::roundedStyle(lookSize(13) * s, kit::Weight::heavy);
        const QString text = QString::number(m_stock);
        const QSizeF line = kit::lineSize(text, style);
        // The white ring stays clear of the count's line.
        const double d = std::max(22.0, line.height() + 4);
        // Never narrower than it is high, so a short count sits in a circle. With a height of 22,
        // a count 8 wide gives 22 × 22, and one 24 wide gives a capsule 32 wide.
        const double w = std::max(d, line.width() + 8);
        const QRectF disc(corner.x() - w, corner.y(), w, d);
        p.setPen(Qt::NoPen);
        p.setBrush(theme::color::badgeRed());
        p.drawPath(kit::capsule(disc));
        kit::strokeInsideCapsule(p, disc, kit::outlinePen(Qt::white, 1.5));
        kit::drawLine(p, disc, text, style);
        return;
    }
    // Reached only with no stock: the price takes the count's place, whether or not the coins
    // cover it.
    const kit::TextStyle style = kit::roundedStyle(lookSize(11) * s, kit::Weight::heavy, BADGE_INK);
    const QString text = QString::number(boosters::price(m_booster));
    const QSizeF line = kit::lineSize(text, style);
    const double icon = lookSize(9) * s;
    // Across: margin, icon, gap, price, margin. An icon of 9 and a price measuring 16 × 13 give 39
    // × 17. The positions of the symbol and the text below repeat these numbers and must change
    // with them.
    const QSizeF tag(6 + icon + 2 + line.width() + 6, 2 + std::max(line.height(), icon) + 2);
    const QRectF pill(QPointF(corner.x() - tag.width(), corner.y()), tag);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 211, 90));
    p.drawPath(kit::capsule(pill));
    kit::strokeInsideCapsule(p, pill, kit::outlinePen(Qt::white, 1.2));
    kit::drawSymbol(p, "circle.hexagongrid.fill", QPointF(pill.left() + 6 + icon / 2, pill.center().y()),
                    icon, BADGE_INK);
    kit::drawLine(p, QRectF(pill.left() + 6 + icon + 2, pill.top(), line.width() + 1, pill.height()), text,
                  style);
}

} // namespace blocks
