// Booster buttons.
#include "ui/puzzle/booster_button.h"

#include "session/game_session.h"
#include "session/localization.h"
#include "session/progress.h"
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

using kit::lookSize;

namespace puzzle {
namespace {

// Room around the face for the badge and the candy's shadow. The badge's corner stands OUT points past the
// face's, so that it stays inside the room while the armed face grows by 8 %.
constexpr int ROOM = 12;
// With a 72-point face the badge's corner is 36 + 6 = 42 points from the centre, 45.4 once grown
// by ARMED_SCALE and about 46.2 with the outer half of its ring; the face and ROOM together give
// 48. Raising this, the scale or a ring means checking that sum again.
constexpr qreal OUT = 6;
constexpr qreal ARMED_SCALE = 1.08;
// The white rings round the stock's badge and the price tag.
constexpr qreal COUNT_RING = 1.5;
constexpr qreal PRICE_RING = 1.2;

kit::TextStyle countStyle()
{
    return kit::roundedStyle(lookSize(13), kit::Weight::heavy);
}

kit::TextStyle priceStyle()
{
    return kit::roundedStyle(lookSize(11), kit::Weight::heavy, QColor(58, 40, 16));
}

// The booster's raw value doubles as the key of its translated name, so a changed raw value needs
// a changed localization entry.
QString nameOf(Booster b)
{
    return l10n::qtr(boosters::rawValue(b));
}

} // namespace

BoosterButton::BoosterButton(Booster booster, GameSession& session, Progress& progress, QWidget* parent)
    : kit::Button(parent), m_booster(booster), m_session(&session), m_progress(progress)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setPressedScale(0.95);
    setDisabledOpacity(1.0); // the content opacity already says it
    connect(this, &QAbstractButton::clicked, this, &BoosterButton::buyOrArm);
    connect(&session, &GameSession::changed, this, &BoosterButton::refresh);
    connect(&progress, &Progress::dataChanged, this, &BoosterButton::refresh);
    // The shown key is still empty here and no real key is, so this first call sets the enabled
    // state, opacity and accessible name without waiting for a signal.
    refresh();
}

// False once the session is gone, as the QPointer then reads null; the face can still be painted
// in that state.
bool BoosterButton::armed() const
{
    return m_session && m_session->armed() == m_booster;
}

void BoosterButton::buyOrArm()
{
    if (!m_session)
        return;
    // The purchase is tried only when the stock is empty, so a press with one in stock, or one
    // that disarms, spends no coins.
    if (m_progress.count(m_booster) <= 0 && !m_progress.buy(m_booster))
        return; // too few coins: nothing happens
    m_session->toggleBooster(m_booster);
}

// The session reports every tick of its clock: only a change of what the button shows repaints it.
void BoosterButton::refresh()
{
    const bool playing = m_session && m_session->phase().isPlaying();
    const long long owned = m_progress.count(m_booster);
    const bool affordable = owned > 0 || m_progress.data().coins >= boosters::price(m_booster);
    // Either reason dims the button: no play going on, or neither stock nor coins enough for one.
    const qreal opacity = playing && affordable ? 1.0 : 0.45;
    // A booster that can't be afforded has opacity 0.45 whether or not play is on, so opacity
    // alone would miss that change and leave the button wrongly enabled or disabled; hence the
    // playing flag in the key.
    const QString shown = faceKey() + QStringLiteral("|%1|%2").arg(playing).arg(opacity);
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Only the playing phase disables the button. One that is merely too dear stays enabled though
    // dimmed, and its press ends in buyOrArm when the purchase is refused.
    setEnabled(playing);
    setContentOpacity(opacity);
    setAccessibleName(nameOf(m_booster) + QStringLiteral(", ") + QString::number(owned));
    update();
}

// The booster itself is not part of this key, though it decides colour, symbol and price. That is
// enough within one button; paintFace puts the booster in front when it names the picture that
// buttons share.
QString BoosterButton::faceKey() const
{
    return QStringLiteral("%1|%2|%3").arg(armed()).arg(m_progress.count(m_booster)).arg(nameOf(m_booster));
}

QSize BoosterButton::sizeHint() const
{
    // Rounded up so that the unrounded face of faceRect always fits: a 72-point face asks for 72 +
    // 2 * 12 = 96 points each way.
    const int side = int(std::ceil(lookSize(72)));
    return {side + 2 * ROOM, side + 2 * ROOM};
}

QRectF BoosterButton::faceRect(const QRectF& rect) const
{
    const qreal side = lookSize(72);
    return {rect.center().x() - side / 2, rect.center().y() - side / 2, side, side};
}

QRectF BoosterButton::badgeBeside(const QRectF& face, long long owned) const
{
    // The badge hangs by its top right corner from this point, so a longer number grows to the
    // left, over the face, and never out of the button's room.
    const QPointF corner = face.topRight() + QPointF(OUT, -OUT);
    if (owned >= 1) {
        const QSizeF line = kit::lineSize(QString::number(owned), countStyle());
        // The white ring stays clear of the count's line.
        const qreal h = std::max<qreal>(22, line.height() + 4);
        // At least as wide as high, so a single digit sits in a circle and longer counts stretch
        // it into a capsule.
        const qreal w = std::max<qreal>(h, line.width() + 8);
        return {corner.x() - w, corner.y(), w, h};
    }
    const QSizeF line = kit::lineSize(QString::number(boosters::price(m_booster)), priceStyle());
    const qreal icon = lookSize(9);
    // From left to right: 6 of padding, the coin's slot of 1.1 icons, a gap of 2, the price and 6
    // of padding. With an icon of 9 and a price 20 wide that is 43.9. paintBadge places coin and
    // price by the same numbers, so change both together.
    const QSizeF tag(6 + icon * 1.1 + 2 + line.width() + 6, 2 + std::max(line.height(), icon) + 2);
    return {QPointF(corner.x() - tag.width(), corner.y()), tag};
}

QRectF BoosterButton::badgeRect() const
{
    const QRectF face = faceRect(QRectF(rect()));
    const long long owned = m_progress.count(m_booster);
    // The pen runs centred on the badge's edge, so half of the ring's width lies outside the
    // rectangle.
    const qreal ring = (owned >= 1 ? COUNT_RING : PRICE_RING) / 2;
    const QRectF badge = badgeBeside(face, owned).adjusted(-ring, -ring, ring, ring);
    if (!armed())
        return badge;
    // Repeats on the rectangle what paintBody does to the painter, growth about the face's centre:
    // a corner 42 points from the centre moves to 45.36. The two must stay in step or the reported
    // place drifts from the painted one.
    const QPointF c = face.center();
    return {c + (badge.topLeft() - c) * ARMED_SCALE, badge.size() * ARMED_SCALE};
}

// Takes the face at its natural size even when armed, because paintBody has already scaled the
// painter; scaling here as well would grow the badge twice.
void BoosterButton::paintBadge(QPainter& p, const QRectF& face, long long owned)
{
    const QRectF badge = badgeBeside(face, owned);
    if (owned >= 1) {
        p.setPen(QPen(Qt::white, COUNT_RING));
        p.setBrush(theme::color::badgeRed());
        p.drawPath(kit::capsule(badge));
        kit::drawLine(p, badge, QString::number(owned), countStyle());
        return;
    }
    const kit::TextStyle s = priceStyle();
    const QString text = QString::number(boosters::price(m_booster));
    const QSizeF line = kit::lineSize(text, s);
    const qreal icon = lookSize(9);
    p.setPen(QPen(Qt::white, PRICE_RING));
    p.setBrush(QColor(255, 211, 90));
    p.drawPath(kit::capsule(badge));
    // Half of the coin's 1.1 icon slot after the padding, which centres the coin in the slot that
    // badgeBeside reserved.
    kit::drawSymbol(p, "circle.hexagongrid.fill", QPointF(badge.left() + 6 + icon * 0.55, badge.center().y()),
                    icon, QColor(58, 40, 16));
    kit::drawLine(p, QRectF(badge.left() + 6 + icon * 1.1 + 2, badge.top(), line.width() + 1, badge.height()),
                  text, s);
}

void BoosterButton::paintFace(QPainter& painter, const QRectF& rect)
{
    // Shared: each level's screen is built anew with the same boosters, and lays down the faces drawn for the
    // last one.
    m_face.paint(
        painter, rect, faceKey(), [&](QPainter& p) { paintBody(p, rect); },
        QStringLiteral("booster|%1|").arg(int(m_booster)) + faceKey());
}

void BoosterButton::paintBody(QPainter& p, const QRectF& rect)
{
    const QRectF face = faceRect(rect);
    const bool on = armed();
    if (on) {
        // Moving the centre to the origin, scaling and moving back keeps the centre in place. The
        // transform holds for the rest of the method, so the outline and the badge grow with the
        // face.
        p.translate(face.center());
        p.scale(ARMED_SCALE, ARMED_SCALE);
        p.translate(-face.center());
    }
    const QColor body = on ? QColor(255, 197, 58) : theme::boosterTint(m_booster);
    theme::Candy{body, 18, false}.paint(p, face, [&](QPainter& q) {
        const qreal icon = lookSize(28);
        const kit::TextStyle name = kit::roundedStyle(lookSize(11), kit::Weight::bold).withMinScale(0.6);
        const QSizeF nameSize = kit::lineSize(nameOf(m_booster), name);
        // Symbol slot, gap and name are centred as one column: with an icon of 28 and a name line
        // of 14 the total is 25.2 + 2 + 14 = 41.2, so the column starts 20.6 above the centre.
        const qreal total = icon * 0.9 + 2 + nameSize.height();
        const qreal top = face.center().y() - total / 2;
        const QPointF symbolCentre(face.center().x(), top + icon * 0.45);
        // The dark copy, 2 points lower, has to come first so that the white symbol covers all but
        // its lower rim.
        kit::drawSymbol(q, theme::boosterSymbol(m_booster), symbolCentre + QPointF(0, 2), icon,
                        kit::withAlpha(Qt::black, 0.3));
        kit::drawSymbol(q, theme::boosterSymbol(m_booster), symbolCentre, icon, Qt::white);
        kit::drawLine(q, QRectF(face.left() + 4, top + icon * 0.9 + 2, face.width() - 8, nameSize.height()),
                      nameOf(m_booster), name);
    });
    if (on)
        kit::strokeInside(p, face, 18, kit::outlinePen(Qt::white, 3));
    // Painted last, since the badge overlaps the corner of both the face and the armed outline.
    paintBadge(p, face, m_progress.count(m_booster));
}

} // namespace puzzle
