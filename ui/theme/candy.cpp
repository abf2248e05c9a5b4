// The three glossy control styles.
#include "ui/theme/candy.h"

#include "session/look.h"
#include "ui/kit/gradient.h"
#include "ui/kit/images.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text.h"
#include "ui/theme/painted_pictures.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <algorithm>

namespace theme {
namespace {

using color::mix;
using kit::withAlpha;

QPainterPath shapeIn(const QRectF& rect, bool circle, qreal radius)
{
    if (circle) {
        const qreal d = std::min(rect.width(), rect.height());
        return kit::ellipse(QRectF(rect.center() - QPointF(d / 2, d / 2), QSizeF(d, d)));
    }
    return kit::continuousRoundedRect(rect, radius);
}

QRectF inset(const QRectF& r, qreal by)
{
    return r.adjusted(by, by, -by, -by);
}

void fillBody(QPainter& p, const Candy& candy, const QPainterPath& body, const QRectF& rect)
{
    const QColor f = candy.fillColor();
    p.setPen(Qt::NoPen);
    switch (currentLook()) {
    case Look::children:
        p.setBrush(kit::verticalGradient(rect, {mix(Qt::white, f, 0.35), f, mix(Qt::black, f, 0.25)}));
        p.drawPath(body);
        break;
    case Look::young:
        p.setBrush(
            kit::linearGradient(rect.topLeft(), rect.bottomRight(),
                                {mix(Qt::white, candy.color, 0.16), mix(Qt::black, candy.color, 0.12)}));
        p.drawPath(body);
        break;
    case Look::seniors: {
        p.setBrush(kit::verticalGradient(rect, {mix(Qt::white, f, 0.14), f, mix(Qt::black, f, 0.22)}));
        p.drawPath(body);
        if (const auto wood = pictureOrPainted(QStringLiteral("wood_walnut"), QStringLiteral("jpg"))) {
            p.save();
            p.setClipPath(body);
            p.setOpacity(p.opacity() * 0.5);
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            kit::drawAspectFill(p, *wood, rect);
            p.restore();
        }
        break;
    }
    }
}

void drawOverlay(QPainter& p, const Candy& candy, const QPainterPath& body, const QRectF& rect)
{
    const qreal r = candy.cornerRadius();
    p.setBrush(Qt::NoBrush);
    switch (currentLook()) {
    case Look::children: {
        p.setPen(kit::outlinePen(withAlpha(Qt::white, 0.95), 3));
        p.drawPath(body);
        const QRectF g = inset(rect, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::linearGradient(g.topLeft(), QPointF(g.left(), g.center().y()),
                                       {withAlpha(Qt::white, 0.45), withAlpha(Qt::white, 0)}));
        p.drawPath(shapeIn(g, candy.circle, std::max(0.0, r - 3)));
        break;
    }
    case Look::young:
        p.setPen(kit::outlinePen(withAlpha(Qt::white, 0.28), 1));
        p.drawPath(body);
        break;
    case Look::seniors:
        p.setPen(kit::outlinePen(fromRgb(0x1E130B), 2.5));
        p.drawPath(body);
        p.setPen(kit::outlinePen(fromRgb(0xE2B97A, 0.6), 1));
        p.drawPath(shapeIn(inset(rect, 3.5), candy.circle, std::max(0.0, r - 3.5)));
        break;
    }
}

QColor over(const QColor& top, qreal alpha, const QColor& under)
{
    return mix(top, under, alpha);
}

// The colour at `at` along stops spread evenly from 0 to 1.
QColor along(std::initializer_list<QColor> stops, qreal at)
{
    const std::vector<QColor> c(stops);
    const qreal x = std::clamp(at, 0.0, 1.0) * qreal(c.size() - 1);
    const std::size_t i = std::min(std::size_t(x), c.size() - 2);
    return mix(c[i + 1], c[i], x - qreal(i));
}

// The face's own colour at a point of `rect`, gloss included: what a text
// there is read against. The walnut grain only darkens it further.
QColor faceColourAt(const Candy& candy, const QRectF& rect, QPointF at)
{
    const QColor f = candy.fillColor();
    const qreal down = (at.y() - rect.top()) / std::max(1.0, rect.height());
    switch (currentLook()) {
    case Look::children: {
        const QRectF g = inset(rect, 3);
        if (!g.contains(at))
            return over(Qt::white, 0.95, f); // the white rim
        const QColor body = along({mix(Qt::white, f, 0.35), f, mix(Qt::black, f, 0.25)}, down);
        const qreal glossDown = (at.y() - g.top()) / std::max(1.0, g.height() / 2);
        return over(Qt::white, 0.45 * std::clamp(1 - glossDown, 0.0, 1.0), body);
    }
    case Look::young: {
        const QPointF d = rect.bottomRight() - rect.topLeft();
        const QPointF p = at - rect.topLeft();
        const qreal t = (p.x() * d.x() + p.y() * d.y()) / std::max(1.0, QPointF::dotProduct(d, d));
        return along({mix(Qt::white, f, 0.16), mix(Qt::black, f, 0.12)}, t);
    }
    case Look::seniors:
        return along({mix(Qt::white, f, 0.14), f, mix(Qt::black, f, 0.22)}, down);
    }
    return f;
}

// The ratio that all but a tenth of the box reaches with `ink` over the face.
double ratioOver(const Candy& candy, const QRectF& rect, const QRectF& box, const QColor& ink)
{
    constexpr int STEPS = 6;
    std::vector<double> ratios;
    for (int i = 0; i < STEPS; ++i)
        for (int j = 0; j < STEPS; ++j) {
            const QPointF at(box.left() + box.width() * (j + 0.5) / STEPS,
                             box.top() + box.height() * (i + 0.5) / STEPS);
            const QColor back = faceColourAt(candy, rect, at);
            ratios.push_back(contrastRatio(mix(ink, back, ink.alphaF()), back));
        }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 10];
}

bool readable(const Candy& candy, const QRectF& rect, const QRectF& box, const QBrush& ink, double need)
{
    if (const QGradient* g = ink.gradient()) {
        for (const auto& [at, colour] : g->stops())
            if (ratioOver(candy, rect, box, colour) < need)
                return false;
        return true;
    }
    return ratioOver(candy, rect, box, ink.color()) >= need;
}

// A soft-edged patch of `colour` under `box`, solid where the text lies.
void paintShade(QPainter& p, const QRectF& box, const QColor& colour)
{
    const qreal pad = std::clamp(box.height() * 0.3, 3.0, 8.0);
    const QRectF area = box.adjusted(-pad, -pad, pad, pad);
    const qreal round = std::min(area.height() / 2, 12.0);
    const QString key =
        QStringLiteral("shade|%1x%2|%3").arg(area.width(), 0, 'f', 1).arg(area.height(), 0, 'f', 1).arg(pad);
    kit::paintShadow(p, area, {colour, pad * 0.6, {}}, key, [area, round](QPainter& q) {
        q.setRenderHint(QPainter::Antialiasing);
        q.fillPath(kit::continuousRoundedRect(QRectF(QPointF(), area.size()), round), Qt::black);
    });
}

// White when the face is dark enough under the text, else a deep ink of the
// face's own hue; where the face runs from light to dark under the text, the
// face is darkened in that spot and the text stays white.
QBrush inkOn(const Candy& candy, const QRectF& rect, QPainter& p, const QRectF& box, const QBrush& ink,
             const QFont& font)
{
    const QTransform toDevice = p.worldTransform();
    const QRectF face = toDevice.mapRect(rect);
    const QRectF at = toDevice.mapRect(box);
    // A little above the readable minimum: antialiased edges and the grain blur the figure.
    const double need = (kit::isLargeText(font) ? 3.0 : 4.5) + 0.4;
    if (readable(candy, face, at, ink, need))
        return ink;
    const QColor deep = mix(Qt::black, candy.fillColor(), 0.86);
    if (currentLook() != Look::seniors && readable(candy, face, at, deep, need))
        return deep;
    if (readable(candy, face, at, QColor(Qt::white), need))
        return QColor(Qt::white);
    return candy.inkOverPicture(p, box, font);
}

} // namespace

QBrush Candy::inkOverPicture(QPainter& painter, const QRectF& box, const QFont& font) const
{
    const double need = (kit::isLargeText(font) ? 3.0 : 4.5) + 0.4;
    paintShade(painter, box, darkenedForContrast(fillColor(), need + 0.5));
    return QColor(Qt::white);
}

QColor Candy::fillColor() const
{
    const Look look = currentLook();
    switch (look) {
    case Look::children:
        return darkenedForContrast(color, looks::minContrast(look));
    case Look::young:
        return color;
    case Look::seniors:
        return darkenedForContrast(mix(fromRgb(0x4A2E18), color, 0.38), looks::minContrast(look));
    }
    return color;
}

qreal Candy::cornerRadius() const
{
    switch (currentLook()) {
    case Look::children:
        return radius * 1.25;
    case Look::young:
        return radius * 1.1;
    case Look::seniors:
        return radius * 0.85;
    }
    return radius;
}

QPainterPath Candy::bodyShape(const QRectF& rect) const
{
    return shapeIn(rect, circle, cornerRadius());
}

std::vector<kit::Shadow> Candy::shadows() const
{
    switch (currentLook()) {
    case Look::children:
        return {{mix(Qt::black, fillColor(), 0.45), 0, {0, 4}}, {withAlpha(Qt::black, 0.35), 3, {0, 3}}};
    case Look::young:
        return {{withAlpha(color, 0.42), 9, {0, 4}}};
    case Look::seniors:
        return {{withAlpha(Qt::black, 0.45), 3, {0, 3}}};
    }
    return {};
}

void Candy::paint(QPainter& painter, const QRectF& rect, const std::function<void(QPainter&)>& content) const
{
    const QPainterPath body = bodyShape(rect);
    const QString key = QStringLiteral("candy|%1|%2|%3x%4")
                            .arg(circle)
                            .arg(cornerRadius(), 0, 'f', 2)
                            .arg(rect.width(), 0, 'f', 2)
                            .arg(rect.height(), 0, 'f', 2);
    const QPainterPath local = body.translated(-rect.topLeft());
    for (const kit::Shadow& s : shadows())
        kit::paintShadow(painter, rect, s, key, [local](QPainter& p) { p.fillPath(local, Qt::black); });
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fillBody(painter, *this, body, rect);
    drawOverlay(painter, *this, body, rect);
    painter.restore();
    if (content) {
        const kit::SurfaceScope onFace(
            [this, rect](QPainter& p, const QRectF& box, const QBrush& ink, const QFont& font) {
                return inkOn(*this, rect, p, box, ink, font);
            });
        painter.save();
        content(painter);
        painter.restore();
    }
}

} // namespace theme
