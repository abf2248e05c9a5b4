// The layers of a scene frame, back to front.
#include "ui/help/demo_renderer.h"

#include "session/look.h"
#include "ui/help/demo_symbols.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/layer.h"
#include "ui/kit/shadow.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/theme/block_art.h"
#include "ui/theme/candy.h"
#include "ui/theme/palette.h"

#include <QCache>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace help {

namespace {

using kit::withAlpha;

// What every layer of one frame needs.
struct Frame {
    // Held by reference: a Frame lives only for one paintDemoScene call, and the scene must
    // outlast it.
    const DemoScene& scene;
    qreal c; // points per cell
    qreal m; // inset of the grid
    double t;
    double fade;
    bool symbols;

    // Turns grid coordinates into points from the card's corner. With 40-point cells the inset is
    // 22, so at(2, 1) is (102, 62).
    QPointF at(double x, double y) const { return {m + x * c, m + y * c}; }
    QRectF card() const { return QRectF(QPointF(0, 0), demoCardSize(scene, c)); }
};

// Casts one shadow for the face and the slab below it by uniting both outlines. The box is taller
// than the card by the slab's drop, or the silhouette would overrun it.
void paintCardShadow(QPainter& p, const Frame& f)
{
    const QRectF card = f.card();
    const qreal radius = 0.5 * f.c, drop = 0.06 * f.c;
    const QRectF box(0, 0, card.width(), card.height() + drop);
    // The radius, the drop and the blur all come from the cell size, so card size and cell size
    // together pin down the silhouette.
    const QString key = QStringLiteral("demoCard|%1x%2|%3").arg(card.width()).arg(card.height()).arg(f.c);
    const kit::Shadow shadow{withAlpha(Qt::black, 0.35), 0.15 * f.c, QPointF(0, 0.1 * f.c)};
    kit::paintShadow(p, box, shadow, key, [card, radius, drop](QPainter& q) {
        q.setRenderHint(QPainter::Antialiasing);
        q.fillPath(kit::continuousRoundedRect(card, radius)
                       .united(kit::continuousRoundedRect(card.translated(0, drop), radius)),
                   Qt::black);
    });
}

// The slab goes first, 0.06 cell lower, so that only its bottom edge shows under the face and
// reads as thickness.
void paintBoard(QPainter& p, const Frame& f)
{
    const QRectF card = f.card();
    const qreal radius = 0.5 * f.c;
    p.fillPath(kit::continuousRoundedRect(card.translated(0, 0.06 * f.c), radius), theme::boardBaseColor());
    const auto colors = theme::boardGradientColors();
    p.fillPath(kit::continuousRoundedRect(card, radius),
               kit::verticalGradient(card, {colors[0], colors[1], colors[2]}));
    const QColor rim = withAlpha(theme::color::frameGold(), 0.85);
    // The rim scales with the cells but stops thinning at 1.2 points, which is reached at 30-point
    // cells.
    kit::strokeInside(p, card, radius, kit::outlinePen(rim, std::max(0.04 * f.c, 1.2)));
}

void paintFloor(QPainter& p, const Frame& f)
{
    const qreal c = f.c;
    // The dark well reaches 0.05 cell past the grid on each side, hence 0.1 cell more in width and
    // height.
    const QRectF well(f.m - 0.05 * c, f.m - 0.05 * c, f.scene.w * c + 0.1 * c, f.scene.h * c + 0.1 * c);
    p.fillPath(kit::continuousRoundedRect(well, 0.16 * c), withAlpha(Qt::black, 0.55));
    const QColor tile = theme::fromRgb(looks::boardTile(currentLook()));
    const QColor alt = theme::color::mix(Qt::white, tile, 0.05);
    for (int y = 0; y < f.scene.h; ++y) {
        for (int x = 0; x < f.scene.w; ++x) {
            // Half a point off each side leaves a one-point gap between neighbouring tiles,
            // through which the well shows as a grid line.
            const QRectF r(f.m + x * c + 0.5, f.m + y * c + 0.5, c - 1, c - 1);
            p.fillPath(kit::continuousRoundedRect(r, 0.08 * c), (x + y) % 2 == 0 ? tile : alt);
        }
    }
}

// A door fills the middle 0.8 of the inset band outside its wall and stops 0.06 cell short at each
// end. With 40-point cells on a board 4 wide, a right door with start 1 and length 1 begins at x
// 22 + 160 + 2.2 = 184.2, y 22 + 40 + 2.4 = 64.4, and measures 17.6 by 35.2.
QRectF doorRect(const DemoGate& g, const Frame& f)
{
    const qreal c = f.c, m = f.m;
    const qreal along = g.start * c + 0.06 * c, span = g.length * c - 0.12 * c;
    switch (g.side) {
    case Side::left:
        return QRectF(0.1 * m, m + along, 0.8 * m, span);
    case Side::right:
        return QRectF(m + f.scene.w * c + 0.1 * m, m + along, 0.8 * m, span);
    case Side::top:
        return QRectF(m + along, 0.1 * m, span, 0.8 * m);
    case Side::bottom:
        return QRectF(m + along, m + f.scene.h * c + 0.1 * m, span, 0.8 * m);
    }
    return {};
}

// The arrow points outwards, the way a block leaves through that side.
const char* doorChevron(Side side)
{
    switch (side) {
    case Side::left:
        return "chevron.left";
    case Side::right:
        return "chevron.right";
    case Side::top:
        return "chevron.up";
    case Side::bottom:
        return "chevron.down";
    }
    return "chevron.right";
}

void paintDoor(QPainter& p, const Frame& f, const DemoGate& g)
{
    // Without this test colors[0] would read past the end of an empty list.
    if (g.colors.empty())
        return;
    const QRectF r = doorRect(g, f);
    const qreal radius = 0.12 * f.c;
    const QColor c1 = theme::blockColor(g.colors[0]);
    const QColor c2 = g.colors.size() > 1 ? theme::blockColor(g.colors[1]) : c1;
    const QRectF local(QPointF(0, 0), r.size());
    const QString key = QStringLiteral("demoDoor|%1x%2|%3").arg(r.width()).arg(r.height()).arg(radius);
    kit::paintShadow(p, r, {withAlpha(c1, 0.5), 0.1 * f.c, {}}, key, [local, radius](QPainter& q) {
        q.setRenderHint(QPainter::Antialiasing);
        q.fillPath(kit::continuousRoundedRect(local, radius), Qt::black);
    });
    // A shared door shows its two colours as halves along its length.
    const bool across = g.side == Side::top || g.side == Side::bottom;
    // The gradient runs along the door: rightwards on the top and bottom walls, downwards on the
    // left and right ones.
    const QPointF end = across ? r.topRight() : r.bottomLeft();
    // Two stops at the same place, 0.5, make a hard edge instead of a blend. A door with one
    // colour has c1 equal to c2 and so looks plain.
    p.fillPath(kit::continuousRoundedRect(r, radius),
               kit::stopsGradient(r.topLeft(), end, {{0, c1}, {0.5, c1}, {0.5, c2}, {1, c2}}));
    kit::strokeInside(p, r, radius, kit::outlinePen(withAlpha(Qt::black, 0.5), std::max(0.04 * f.c, 1.0)));
    kit::drawSymbol(p, doorChevron(g.side), r.center(), 0.3 * f.c, withAlpha(Qt::white, 0.95));
}

// Draws the dashed outline of the fountain's cell and its remaining count. Neither takes the
// scene's fade, so a fountain stays fully visible when the loop restarts.
void paintFountain(QPainter& p, const Frame& f, const DemoGen& g)
{
    const qreal c = f.c, side = 0.92 * c;
    const QPointF centre = f.at(g.x + 0.5, g.y + 0.5);
    const QRectF square(centre - QPointF(side / 2, side / 2), QSizeF(side, side));
    // White dashes vanish on the children's near-white floor; there they take the board's dark gold.
    const QColor ink =
        currentLook() == Look::children ? theme::color::darkGold() : withAlpha(Qt::white, 0.75);
    QPen dash = kit::dashedPen(ink, std::max(0.06 * c, 1.5), 0.14 * c, 0.12 * c);
    dash.setJoinStyle(Qt::MiterJoin);
    kit::strokeInside(p, square, 0.14 * c, dash);

    // The number jumps at each step rather than easing: steps {0, 2}, {2.7, 1} show 2 until 2.7 s
    // and 1 from then on.
    const QString count = QString::number(stepValue(g.count, f.t));
    const kit::TextStyle style = kit::roundedStyle(0.34 * c, kit::Weight::heavy);
    const QSizeF text = kit::lineSize(count, style);
    const QSizeF pill(text.width() + 0.16 * c, text.height());
    // The pill is measured back from a corner 0.12 cell outside the square, so a longer number
    // grows to the left and never further out.
    const QPointF corner = square.bottomRight() + QPointF(0.12 * c, 0.12 * c);
    const QRectF badge(corner - QPointF(pill.width(), pill.height()), pill);
    p.fillPath(kit::capsule(badge), withAlpha(Qt::black, 0.6));
    kit::drawLine(p, badge, count, style);
}

// Bars stand upright: their length counts rows. Opacity is the scene's fade alone, as the track's
// own opacity, scale and turn are not read.
void paintBar(QPainter& p, const Frame& f, const DemoBar& bar)
{
    const KF k = KF::sample(bar.keys, f.t);
    const qreal c = f.c;
    const QSizeF size(0.7 * c, bar.length * c - 0.1 * c);
    // The track gives the bar's top cell. A bar of length 2 at y 1 covers rows 1 and 2, so its
    // centre lies at y 2.
    const QPointF centre = f.at(k.x + 0.5, k.y + bar.length / 2.0);
    const QRectF r(centre - QPointF(size.width() / 2, size.height() / 2), size);
    const qreal radius = 0.14 * c;
    p.save();
    p.setOpacity(f.fade);
    p.fillPath(kit::continuousRoundedRect(r, radius),
               kit::linearGradient(r.topLeft(), r.topRight(), {QColor(217, 176, 106), QColor(138, 100, 48)}));
    kit::strokeInside(p, r, radius, kit::outlinePen(withAlpha(Qt::black, 0.4), 1));
    p.restore();
}

// Combines the pose from the track with the ice and fuse states, which depend on the time alone
// and not on where the block is.
void paintBlock(QPainter& p, const Frame& f, const DemoBlock& b)
{
    const KF k = KF::sample(b.keys, f.t);
    // The two factors are multiplied here because setOpacity replaces the painter's opacity
    // instead of adding to it.
    const double opacity = f.fade * k.a;
    if (opacity <= 0 || b.cells.empty())
        return;
    theme::BlockArt art;
    art.cells = b.cells;
    art.color = b.color;
    art.cell = f.c;
    art.lock = b.lock;
    art.frozen = frozenAt(b, f.t);
    art.fuseLeft = fuseAt(b, f.t);
    art.twin = b.twin;
    art.symbols = f.symbols;
    art.ghost = b.ghost;
    const QSizeF size = art.canvasSize();
    p.save();
    // The origin moves to the middle of the block's canvas before turning and scaling, and the art
    // is then drawn from minus half its size. Painting from the corner instead would make a
    // growing block drift off its cell.
    p.translate(f.at(k.x, k.y) + QPointF(size.width() / 2, size.height() / 2));
    p.rotate(k.r);
    p.scale(k.s, k.s);
    p.setOpacity(opacity);
    art.paint(p, QPointF(-size.width() / 2, -size.height() / 2));
    p.restore();
}

void paintIcon(QPainter& p, const Frame& f, const DemoIcon& icon)
{
    const KF k = KF::sample(icon.keys, f.t);
    const double opacity = f.fade * k.a;
    if (opacity <= 0)
        return;
    const qreal points = icon.size * f.c;
    // Outlined around the origin, so that the translation, turn and scale below act about the
    // point the track gives.
    const QPainterPath glyph = demoSymbolOutline(icon.symbol, QPointF(0, 0), points);
    const QRectF box = glyph.boundingRect();
    p.save();
    p.translate(f.at(k.x, k.y));
    p.rotate(k.r);
    p.scale(k.s, k.s);
    p.setOpacity(opacity);
    const QString key = QStringLiteral("demoIcon|%1|%2").arg(QString::fromStdString(icon.symbol)).arg(points);
    // The shadow's silhouette is drawn from the top-left of its box, while the glyph lies around
    // the origin; this shift brings the two together.
    const QPainterPath local = glyph.translated(-box.topLeft());
    kit::paintShadow(p, box, {withAlpha(Qt::black, 0.5), 2, QPointF(0, 1)}, key,
                     [local](QPainter& q) { q.fillPath(local, Qt::black); });
    p.fillPath(glyph, icon.color);
    p.restore();
}

// Fingers ignore the scene's fade and show only the opacity of their track, so a track has to
// begin and end at 0 for the finger to come and go.
void paintFinger(QPainter& p, const Frame& f, const DemoFinger& finger)
{
    const KF k = KF::sample(finger.keys, f.t);
    if (k.a <= 0)
        return;
    const qreal d = 0.85 * f.c;
    const QRectF disc(-d / 2, -d / 2, d, d);
    p.save();
    p.translate(f.at(k.x, k.y));
    p.scale(k.s, k.s);
    p.setOpacity(k.a);
    if (currentLook() == Look::children) {
        // A white finger is lost on the children's near-white floor; a soft shadow lifts it off.
        const QString key = QStringLiteral("demoFinger|%1").arg(d);
        const QRectF local(0, 0, d, d);
        // Only around the disc: under its translucent fill the shadow would grey it.
        QPainterPath around;
        // A square reaching one diameter past the disc on every side leaves ample room for a blur
        // of 0.1 cell and a drop of 0.04.
        around.addRect(disc.adjusted(-d, -d, d, d));
        // The inner save keeps the clip to the shadow alone. Without its restore the disc, which
        // the clip cuts out, would not be painted below.
        p.save();
        p.setClipPath(around.subtracted(kit::ellipse(disc)), Qt::IntersectClip);
        kit::paintShadow(p, disc, {withAlpha(Qt::black, 0.45), 0.1 * f.c, QPointF(0, 0.04 * f.c)}, key,
                         [local](QPainter& q) {
                             q.setRenderHint(QPainter::Antialiasing);
                             q.fillPath(kit::ellipse(local), Qt::black);
                         });
        p.restore();
    }
    p.fillPath(kit::ellipse(disc), withAlpha(Qt::white, 0.38));
    kit::strokeInsideCapsule(p, disc, kit::outlinePen(withAlpha(Qt::white, 0.95), 0.06 * f.c));
    p.restore();
}

// A badge is either there or not: it appears and goes at once at the ends of its time span,
// without fading. Its size follows the text, with padding in cells, and its position is the
// centre.
void paintBadge(QPainter& p, const Frame& f, const DemoBadge& badge)
{
    if (!badgeShown(badge, f.t))
        return;
    const qreal c = f.c;
    const kit::TextStyle style = kit::roundedStyle(0.42 * c, kit::Weight::heavy);
    const QSizeF text = kit::lineSize(badge.text, style);
    const QSizeF size(text.width() + 0.56 * c, text.height() + 0.16 * c);
    const QRectF r(f.at(badge.x, badge.y) - QPointF(size.width() / 2, size.height() / 2), size);
    const theme::Candy candy{badge.color, 0.25 * c, false};
    candy.paint(p, r, [&](QPainter& q) { kit::drawLine(q, r, badge.text, style); });
}

// The card's still layers (shadow, slab, face, rim, floor and doors) change
// only with the look, the size and the doors, so they are drawn once into an
// image and blitted on every frame.
QString boardKey(const Frame& f, qreal scale)
{
    // Everything the still layers read has to be part of this key, or a stale board would be shown
    // after a change. The scale belongs to it because the image is kept in device pixels.
    QString key = QStringLiteral("%1|%2x%3|%4|%5")
                      .arg(int(currentLook()))
                      .arg(f.scene.w)
                      .arg(f.scene.h)
                      .arg(f.c)
                      .arg(scale);
    // Separators keep the lists apart: colours 1 and 2 give ",1,2", where a single colour 12 gives
    // ",12".
    for (const DemoGate& g : f.scene.gates) {
        key += QStringLiteral("|%1:%2+%3").arg(int(g.side)).arg(g.start).arg(g.length);
        for (int colour : g.colors)
            key += QStringLiteral(",%1").arg(colour);
    }
    return key;
}

// Room around the card for the shadows of the card and its doors.
qreal boardMargin(qreal cell)
{
    // Rounded up to whole points: a cell of 45 gives 23. The image is drawn with this margin and
    // placed with it too, so both uses must stay the same.
    return std::ceil(0.5 * cell);
}

// Counts cache misses. Like the cache in boardImage it is shared by every scene and has no lock,
// so frames must be painted from one thread.
int boardsDrawn = 0;

QImage boardImage(const Frame& f, qreal scale)
{
    // Each image is inserted at the default cost of 1, so at most 48 boards are kept and the least
    // recently used go first.
    static QCache<QString, QImage> cache(48);
    const QString key = boardKey(f, scale);
    // The cache owns the pointer and may delete it at a later insert. Returning a QImage by value
    // shares the pixels and keeps them alive.
    if (const QImage* hit = cache.object(key))
        return *hit;
    const qreal margin = boardMargin(f.c);
    const QSizeF size = f.card().size() + QSizeF(2 * margin, 2 * margin);
    // A scene of 4 by 3 with 40-point cells has a card of 204 by 164 points; margins of 20 make
    // 244 by 204, which at scale 2 is 488 by 408 pixels.
    QImage image(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that the layers can go on drawing in points at any scale.
    image.setDevicePixelRatio(scale);
    // A new QImage holds undefined pixels, which would show around the card.
    image.fill(Qt::transparent);
    QPainter q(&image);
    q.setRenderHint(QPainter::Antialiasing);
    // Puts the card's corner at the origin, where the layer functions expect it.
    q.translate(margin, margin);
    paintCardShadow(q, f);
    paintBoard(q, f);
    paintFloor(q, f);
    for (const DemoGate& g : f.scene.gates)
        paintDoor(q, f, g);
    q.end();
    ++boardsDrawn;
    // The cache takes ownership of this heap object, which shares its pixels with the returned
    // image.
    cache.insert(key, new QImage(image));
    return image;
}

} // namespace

// Grows only when a board is really drawn. Repainting a scene with the same look, size, doors and
// scale leaves it unchanged as long as the board is still cached.
int demoBoardsDrawn()
{
    return boardsDrawn;
}

// The 1.1 is twice the 0.55 of demoInset; the two must change together or the grid would sit off
// centre.
QSizeF demoCardSize(const DemoScene& scene, qreal cell)
{
    return QSizeF((scene.w + 1.1) * cell, (scene.h + 1.1) * cell);
}

// Places the kept board first, then the moving parts in list order by kind, so fingers and badges
// end up over blocks and symbols. Within one kind a later entry covers an earlier one.
void paintDemoScene(QPainter& painter, const DemoScene& scene, qreal cell, double t, bool symbols)
{
    // The fade is worked out once and shared by blocks, bars and icons. A time outside 0 to
    // duration gives a fade of 0, which hides them, so callers should pass a time already wrapped
    // by loopTime.
    const Frame f{scene, cell, demoInset(cell), t, sceneFade(t, scene.duration), symbols};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Asking for the target's own scale gives an image whose pixels match the device, so the board
    // stays sharp.
    const QImage board = boardImage(f, kit::deviceScale(painter));
    const qreal margin = boardMargin(cell);
    // Shifted back by the margin, the card's corner lands on the painter's origin. The size comes
    // from the image, because rounding up to whole pixels can make it slightly larger than the
    // card and margins.
    painter.drawImage(QRectF(QPointF(-margin, -margin), board.deviceIndependentSize()), board);
    for (const DemoGen& g : scene.gens)
        paintFountain(painter, f, g);
    for (const DemoBar& b : scene.bars)
        paintBar(painter, f, b);
    for (const DemoBlock& b : scene.blocks)
        paintBlock(painter, f, b);
    for (const DemoIcon& i : scene.icons)
        paintIcon(painter, f, i);
    for (const DemoFinger& finger : scene.fingers)
        paintFinger(painter, f, finger);
    for (const DemoBadge& b : scene.badges)
        paintBadge(painter, f, b);
    painter.restore();
}

} // namespace help
