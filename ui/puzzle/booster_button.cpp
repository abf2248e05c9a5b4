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

// Room around the face for the badge (8 points out) and the candy's shadow.
constexpr int ROOM = 12;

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
    refresh();
}

bool BoosterButton::armed() const
{
    return m_session && m_session->armed() == m_booster;
}

void BoosterButton::buyOrArm()
{
    if (!m_session)
        return;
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
    const qreal opacity = playing && affordable ? 1.0 : 0.45;
    const QString shown = faceKey() + QStringLiteral("|%1|%2").arg(playing).arg(opacity);
    if (shown == m_shown)
        return;
    m_shown = shown;
    setEnabled(playing);
    setContentOpacity(opacity);
    setAccessibleName(nameOf(m_booster) + QStringLiteral(", ") + QString::number(owned));
    update();
}

QString BoosterButton::faceKey() const
{
    return QStringLiteral("%1|%2|%3").arg(armed()).arg(m_progress.count(m_booster)).arg(nameOf(m_booster));
}

QSize BoosterButton::sizeHint() const
{
    const int side = int(std::ceil(lookSize(72)));
    return {side + 2 * ROOM, side + 2 * ROOM};
}

void BoosterButton::paintBadge(QPainter& p, const QRectF& face, long long owned)
{
    const QPointF corner = face.topRight() + QPointF(8, -8);
    if (owned >= 1) {
        const kit::TextStyle s = kit::roundedStyle(lookSize(13), kit::Weight::heavy);
        const QString text = QString::number(owned);
        const QSizeF line = kit::lineSize(text, s);
        const qreal d = std::max<qreal>(22, line.width() + 8);
        // The white ring stays clear of the count's line.
        const QRectF disc(corner.x() - d / 2 - 4, corner.y() - d / 2 + 4, d,
                          std::max<qreal>(22, line.height() + 4));
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(theme::color::badgeRed());
        p.drawPath(kit::capsule(disc));
        kit::drawLine(p, disc, text, s);
        return;
    }
    const kit::TextStyle s = kit::roundedStyle(lookSize(11), kit::Weight::heavy, QColor(58, 40, 16));
    const QString text = QString::number(boosters::price(m_booster));
    const QSizeF line = kit::lineSize(text, s);
    const qreal icon = lookSize(9);
    const QSizeF tag(6 + icon * 1.1 + 2 + line.width() + 6, 2 + std::max(line.height(), icon) + 2);
    const QRectF pill(corner.x() - tag.width() + 4, corner.y() - tag.height() / 2 + 4, tag.width(),
                      tag.height());
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(QColor(255, 211, 90));
    p.drawPath(kit::capsule(pill));
    kit::drawSymbol(p, "circle.hexagongrid.fill", QPointF(pill.left() + 6 + icon * 0.55, pill.center().y()),
                    icon, QColor(58, 40, 16));
    kit::drawLine(p, QRectF(pill.left() + 6 + icon * 1.1 + 2, pill.top(), line.width() + 1, pill.height()),
                  text, s);
}

void BoosterButton::paintFace(QPainter& painter, const QRectF& rect)
{
    m_face.paint(painter, rect, faceKey(), [&](QPainter& p) { paintBody(p, rect); });
}

void BoosterButton::paintBody(QPainter& p, const QRectF& rect)
{
    const qreal side = lookSize(72);
    QRectF face(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    const bool on = armed();
    if (on) {
        p.translate(face.center());
        p.scale(1.08, 1.08);
        p.translate(-face.center());
    }
    const QColor body = on ? QColor(255, 197, 58) : theme::boosterTint(m_booster);
    theme::Candy{body, 18, false}.paint(p, face, [&](QPainter& q) {
        const qreal icon = lookSize(28);
        const kit::TextStyle name = kit::roundedStyle(lookSize(11), kit::Weight::bold).withMinScale(0.6);
        const QSizeF nameSize = kit::lineSize(nameOf(m_booster), name);
        const qreal total = icon * 0.9 + 2 + nameSize.height();
        const qreal top = face.center().y() - total / 2;
        const QPointF symbolCentre(face.center().x(), top + icon * 0.45);
        kit::drawSymbol(q, theme::boosterSymbol(m_booster), symbolCentre + QPointF(0, 2), icon,
                        kit::withAlpha(Qt::black, 0.3));
        kit::drawSymbol(q, theme::boosterSymbol(m_booster), symbolCentre, icon, Qt::white);
        kit::drawLine(q, QRectF(face.left() + 4, top + icon * 0.9 + 2, face.width() - 8, nameSize.height()),
                      nameOf(m_booster), name);
    });
    if (on)
        kit::strokeInside(p, face, 18, kit::outlinePen(Qt::white, 3));
    paintBadge(p, face, m_progress.count(m_booster));
}

} // namespace puzzle
