// The three glossy control styles.
#include "ui/theme/candy.h"

#include "session/look.h"
#include "ui/kit/gradient.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <algorithm>
#include <optional>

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

// How a face is toned down for its captions: `calm` flattens its light top
// and its dark foot towards the plain fill (0 none, 1 flat) and keeps the
// gloss to the share `glossTop` of the face above its highest caption; a
// `contrast` above 0 deepens the fill until white reaches that ratio on it.
struct Tone {
    qreal calm = 0;
    double contrast = 0;
    qreal glossTop = 1;
};

QColor tonedFill(const Candy& candy, const Tone& tone)
{
    const QColor f = candy.fillColor();
    return tone.contrast > 0 ? darkenedForContrast(f, tone.contrast) : f;
}

// The body's stops from top to bottom (young: top-left to bottom-right).
std::vector<QColor> bodyStops(const Candy& candy, const Tone& tone)
{
    const QColor f = tonedFill(candy, tone);
    const qreal keep = 1 - tone.calm;
    switch (currentLook()) {
    case Look::children:
        return {mix(Qt::white, f, 0.35 * keep), f, mix(Qt::black, f, 0.25 * keep)};
    case Look::young:
        return {mix(Qt::white, f, 0.16 * keep), mix(Qt::black, f, 0.12 * keep)};
    case Look::seniors:
        break;
    }
    return {mix(Qt::white, f, 0.14 * keep), f, mix(Qt::black, f, 0.22 * keep)};
}

// The children's gloss: how white it starts and how far down it fades out. A
// calmed face keeps its shine above its captions only.
struct Gloss {
    qreal alpha;
    QRectF area; // fades from its top to its bottom
};

Gloss glossOf(const QRectF& rect, const Tone& tone)
{
    const QRectF g = inset(rect, 3);
    qreal reach = g.height() / 2;
    if (tone.calm > 0)
        reach = std::clamp(rect.height() * tone.glossTop - 3, 0.0, reach);
    return {0.45, QRectF(g.topLeft(), QSizeF(g.width(), reach))};
}

void fillBody(QPainter& p, const Candy& candy, const Tone& tone, const QPainterPath& body, const QRectF& rect)
{
    const std::vector<QColor> stops = bodyStops(candy, tone);
    p.setPen(Qt::NoPen);
    p.setBrush(currentLook() == Look::young ? kit::linearGradient(rect.topLeft(), rect.bottomRight(), stops)
                                            : kit::verticalGradient(rect, stops));
    p.drawPath(body);
    if (currentLook() != Look::seniors)
        return;
    paintWoodOver(p, body, QStringLiteral("walnut"), 0.5);
}

void drawOverlay(QPainter& p, const Candy& candy, const Tone& tone, const QPainterPath& body,
                 const QRectF& rect)
{
    const qreal r = candy.cornerRadius();
    p.setBrush(Qt::NoBrush);
    switch (currentLook()) {
    case Look::children: {
        p.setPen(kit::outlinePen(withAlpha(Qt::white, 0.95), 3));
        p.drawPath(body);
        const QRectF g = inset(rect, 3);
        const Gloss gloss = glossOf(rect, tone);
        if (gloss.area.height() < 1)
            break;
        p.setPen(Qt::NoPen);
        p.setBrush(kit::linearGradient(gloss.area.topLeft(), gloss.area.bottomLeft(),
                                       {withAlpha(Qt::white, gloss.alpha), withAlpha(Qt::white, 0)}));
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
QColor along(const std::vector<QColor>& c, qreal at)
{
    const qreal x = std::clamp(at, 0.0, 1.0) * qreal(c.size() - 1);
    const std::size_t i = std::min(std::size_t(x), c.size() - 2);
    return mix(c[i + 1], c[i], x - qreal(i));
}

// The face's own colour at a point of `rect`, gloss included: what a text
// there is read against. The walnut grain only darkens it further.
QColor faceColourAt(const Candy& candy, const Tone& tone, const QRectF& rect, QPointF at)
{
    const std::vector<QColor> stops = bodyStops(candy, tone);
    const qreal down = (at.y() - rect.top()) / std::max(1.0, rect.height());
    switch (currentLook()) {
    case Look::children: {
        if (!inset(rect, 3).contains(at))
            return over(Qt::white, 0.95, tonedFill(candy, tone)); // the white rim
        const Gloss gloss = glossOf(rect, tone);
        const qreal glossDown = (at.y() - gloss.area.top()) / std::max(1.0, gloss.area.height());
        return over(Qt::white, gloss.alpha * std::clamp(1 - glossDown, 0.0, 1.0), along(stops, down));
    }
    case Look::young: {
        const QPointF d = rect.bottomRight() - rect.topLeft();
        const QPointF p = at - rect.topLeft();
        const qreal t = (p.x() * d.x() + p.y() * d.y()) / std::max(1.0, QPointF::dotProduct(d, d));
        return along(stops, t);
    }
    case Look::seniors:
        break;
    }
    return along(stops, down);
}

// The ratio that all but a tenth of the box reaches with `ink` over the face.
double ratioOver(const Candy& candy, const Tone& tone, const QRectF& rect, const QRectF& box,
                 const QColor& ink)
{
    constexpr int STEPS = 6;
    std::vector<double> ratios;
    for (int i = 0; i < STEPS; ++i)
        for (int j = 0; j < STEPS; ++j) {
            const QPointF at(box.left() + box.width() * (j + 0.5) / STEPS,
                             box.top() + box.height() * (i + 0.5) / STEPS);
            const QColor back = faceColourAt(candy, tone, rect, at);
            ratios.push_back(contrastRatio(mix(ink, back, ink.alphaF()), back));
        }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 10];
}

// One text on the face, in device coordinates: the face as the text's
// painter sees it, the text's box, the ink it asks for and the ratio it needs.
struct Caption {
    QRectF face;
    QRectF box;
    QBrush ink;
    double need;
};

// A little above the readable minimum: antialiased edges and the grain blur the figure.
double needOf(const QFont& font)
{
    return (kit::isLargeText(font) ? 3.0 : 4.5) + 0.4;
}

Caption captionAt(const QPainter& p, const QRectF& rect, const QRectF& box, const QBrush& ink,
                  const QFont& font)
{
    const QTransform toDevice = p.worldTransform();
    return {toDevice.mapRect(rect), toDevice.mapRect(box), ink, needOf(font)};
}

bool readable(const Candy& candy, const Tone& tone, const Caption& c, const QBrush& ink)
{
    if (const QGradient* g = ink.gradient()) {
        for (const auto& [at, colour] : g->stops())
            if (ratioOver(candy, tone, c.face, c.box, colour) < c.need)
                return false;
        return true;
    }
    return ratioOver(candy, tone, c.face, c.box, ink.color()) >= c.need;
}

// The face's ink at the opacity the caption asks for.
QBrush faceInk(const Candy& candy, const QBrush& asked)
{
    QColor ink = candy.ink();
    ink.setAlphaF(asked.gradient() ? 1.0 : asked.color().alphaF());
    return ink;
}

// The face's ink when the toned face under the caption lets it be read; none otherwise.
std::optional<QBrush> inkFor(const Candy& candy, const Tone& tone, const Caption& c)
{
    const QBrush ink = faceInk(candy, c.ink);
    if (readable(candy, tone, c, ink))
        return ink;
    return std::nullopt;
}

// The lightest toning that lets every caption find an ink: first the face
// calms down (its light top and dark foot fade towards the plain fill and its
// shine draws back above the captions, so a text's ground is even), then its fill deepens under white
// captions. A face no toning helps is left as it is.
Tone toneFor(const Candy& candy, const std::vector<Caption>& captions)
{
    static const Tone TONES[] = {{0, 0},   {0.25, 0},  {0.5, 0}, {0.75, 0},  {1, 0},   {0.5, 4.0},
                                 {1, 4.0}, {0.5, 4.9}, {1, 4.9}, {0.5, 5.6}, {1, 5.6}, {1, 6.5}};
    qreal top = 1;
    for (const Caption& c : captions)
        top = std::min(top, std::max(0.0, (c.box.top() - c.face.top()) / std::max(1.0, c.face.height())));
    for (Tone tone : TONES) {
        tone.glossTop = top;
        const bool all = std::all_of(captions.begin(), captions.end(),
                                     [&](const Caption& c) { return inkFor(candy, tone, c).has_value(); });
        if (all)
            return tone;
    }
    return {};
}

// The texts `content` will draw on the face, found by running it on a
// scratch painter with the same transform, its texts placed but not drawn.
std::vector<Caption> captionsOf(const QPainter& painter, const QRectF& rect,
                                const std::function<void(QPainter&)>& content)
{
    std::vector<Caption> found;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    QPainter probe(&scratch);
    probe.setWorldTransform(painter.worldTransform());
    const kit::PlacingScope placing;
    const kit::SurfaceScope onFace(
        [&found, rect](QPainter& p, const QRectF& box, const QBrush& ink, const QFont& font) {
            found.push_back(captionAt(p, rect, box, ink, font));
            return ink;
        });
    content(probe);
    return found;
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

// The ink of one text on the toned face; a white text no toning made
// readable gets a patch of the darkened fill under it.
QBrush inkOn(const Candy& candy, const Tone& tone, const QRectF& rect, QPainter& p, const QRectF& box,
             const QBrush& ink, const QFont& font)
{
    if (const auto chosen = inkFor(candy, tone, captionAt(p, rect, box, ink, font)))
        return *chosen;
    if (candy.ink() == QColor(Qt::white))
        return candy.inkOverPicture(p, box, font);
    return faceInk(candy, ink);
}

} // namespace

QBrush Candy::inkOverPicture(QPainter& painter, const QRectF& box, const QFont& font) const
{
    paintShade(painter, box, groundForWhite(font));
    return QColor(Qt::white);
}

QColor Candy::groundForWhite(const QFont& font) const
{
    return darkenedForContrast(fillColor(), needOf(font) + 0.5);
}

QColor Candy::ink() const
{
    // The children's and the seniors' faces deepen their fill under white captions as far as they need;
    // the young look keeps its colours, so a light one (white below 3 : 1 on it) takes a dark ink instead.
    constexpr double BODY_TEXT = 4.5;
    constexpr double LIGHT_FILL = 3.0;
    const QColor fill = fillColor();
    if (looks::minContrast(currentLook()) > 0 || contrastRatio(Qt::white, fill) >= LIGHT_FILL)
        return Qt::white;
    // Dark enough to keep its ratio over the face's shading too.
    const QColor deep = mix(Qt::black, fill, 0.86);
    return contrastRatio(deep, fill) >= BODY_TEXT + 0.9 ? deep : QColor(Qt::black);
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
    const Tone tone = content ? toneFor(*this, captionsOf(painter, rect, content)) : Tone{};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fillBody(painter, *this, tone, body, rect);
    drawOverlay(painter, *this, tone, body, rect);
    painter.restore();
    if (content) {
        const kit::SurfaceScope onFace(
            [this, tone, rect](QPainter& p, const QRectF& box, const QBrush& ink, const QFont& font) {
                return inkOn(*this, tone, rect, p, box, ink, font);
            },
            ink());
        painter.save();
        content(painter);
        painter.restore();
    }
}

} // namespace theme
