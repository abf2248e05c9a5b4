// Painting of the home cards' faces.
#include "ui/home/home_card_art.h"

#include "engine/garden_growth.h"
#include "session/look.h"
#include "session/progress.h"
#include "ui/kit/gradient.h"
#include "ui/kit/images.h"
#include "ui/kit/shadow.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/theme/candy.h"
#include "ui/theme/palette.h"
#include "ui/theme/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace home {
namespace {

using kit::Weight;

// The cards' colours, named by what they paint.
const QColor CARD_SHADOW(0, 0, 0, 77);
const QColor GARDEN_SHADOW(0, 0, 0, 89);
const QColor DAILY_BLUE(47, 79, 184);
const QColor DAILY_DONE(111, 208, 139);
const QColor FLAME(255, 154, 74);
// The veil runs from about 85 % opaque at the left, behind the texts, to 25 % at the right, where
// the picture shows through.
const QColor NIGHT_VEIL_LEFT(20, 26, 85, 217);
const QColor NIGHT_VEIL_RIGHT(20, 26, 85, 64);
const QColor BADGE_GOLD(255, 211, 90);
const QColor BADGE_TEXT(58, 40, 16);
const QColor LANTERN_GLOW(255, 184, 74, 230);
const QColor LANTERN_LIGHT(255, 233, 160);
const QColor LANTERN_DEEP(255, 159, 46);
const QColor LANTERN_UNLIT(255, 255, 255, 56);
const QColor BOT_CARD_EDGE(255, 255, 255, 46);
const QColor COIN_PILL(0, 0, 0, 90);
const QColor COIN_LIGHT(255, 224, 120);
const QColor COIN_DEEP(231, 160, 40);
const QColor COIN_RIM(176, 110, 20);

// A Candy face inside the widget's rectangle, leaving room for its shadow.
QRectF candyBody(const Sizes& sizes, const QRectF& rect)
{
    return rect.marginsRemoved(candyShadowRoom(sizes));
}

// Used both to measure the pill and to draw its text, so the two cannot drift apart.
kit::TextStyle pillStyle(const Sizes& sizes)
{
    return kit::roundedStyle(sizes.font(15), Weight::heavy);
}

// A text pill on Candy: the daily card's "play".
void paintPill(QPainter& p, const Sizes& sizes, const QRectF& box, const QString& text, const QColor& color)
{
    // The box is the Candy body itself, with no shadow room taken off, so the shadow falls outside
    // it onto the card.
    theme::Candy{color, 16, false}.paint(p, box,
                                         [&](QPainter& q) { kit::drawLine(q, box, text, pillStyle(sizes)); });
}

QSizeF pillSize(const Sizes& sizes, const QString& text)
{
    const kit::TextStyle style = pillStyle(sizes);
    // Padding of 16 at each side and 8 above and below: at scale 1 a text 40 wide and 18 high
    // gives a pill of 72 by 34.
    return {kit::textAdvance(style.font, text) + sizes.px(32), lineHeight(style) + sizes.px(16)};
}

// A line that may shrink to 60 % to fit, left-aligned and centred vertically.
void drawFittedLine(QPainter& p, const QRectF& rect, const QString& text, kit::TextStyle style)
{
    // The style came by value, so the caller's copy, which is also used for measuring, keeps its
    // own scale.
    style.minScale = 0.6;
    kit::drawLine(p, rect, text, style, Qt::AlignLeft | Qt::AlignVCenter);
}

void paintPlaySymbol(QPainter& q, QPointF centre, qreal sym)
{
    // The shadow's box is twice the symbol's size and the symbol sits in its middle, so it is not
    // clipped: at size 60 the box is 120 wide and the centre lies at 60, 60. The painter handed to
    // the callback starts at the box's corner, hence the local coordinates, and the size is in the
    // key because the shape depends on it.
    kit::paintShadow(q, QRectF(centre.x() - sym, centre.y() - sym, 2 * sym, 2 * sym),
                     {CARD_SHADOW, 2, QPointF(0, 3)}, QStringLiteral("play.circle|%1").arg(sym),
                     [=](QPainter& r) {
                         kit::drawSymbol(r, "play.circle.fill", {sym, sym}, sym, Qt::black);
                     });
    kit::drawSymbol(q, "play.circle.fill", centre, sym, Qt::white);
}

} // namespace

// Fills in the styles; the caption, title and chapter texts are left to the caller.
ContinueFace continueFace(const Sizes& s)
{
    ContinueFace face;
    face.captionStyle = kit::plainStyle(s.font(13), Weight::semibold, kit::withAlpha(Qt::white, 0.9));
    face.titleStyle = withShadow(kit::roundedStyle(s.font(32), Weight::heavy), 0.3, 1, 2);
    face.chapterStyle = kit::plainStyle(s.font(13), Weight::regular, kit::withAlpha(Qt::white, 0.9));
    return face;
}

// Three lines and the two gaps of 4 between them. The padding of 18 and the shadow room that
// paintContinueCard takes off are not included, so a caller sizing the card has to add them. A
// change to the gap there must be made here too, or the texts sit off centre.
qreal continueTextHeight(const Sizes& s, const ContinueFace& face)
{
    return lineHeight(face.captionStyle) + lineHeight(face.titleStyle) + lineHeight(face.chapterStyle) +
           s.px(8);
}

void paintContinueCard(QPainter& p, const QRectF& rect, const Sizes& s, const ContinueFace& face)
{
    const QRectF body = candyBody(s, rect);
    const qreal textH = continueTextHeight(s, face);
    theme::Candy{theme::color::accentGreen(), 26, false}.paint(p, body, [&](QPainter& q) {
        const QRectF inner = body.adjusted(s.px(18), s.px(18), -s.px(18), -s.px(18));
        const qreal sym = s.font(60);
        // The texts get what the play symbol and a gap of 14 leave: of 300 inside the padding, a
        // symbol of 60 leaves 226. Longer lines shrink instead of running under the symbol.
        const QRectF texts(inner.left(), body.center().y() - textH / 2, inner.width() - sym - s.px(14),
                           textH);
        qreal y = texts.top();
        for (const auto& [text, style] : {std::pair{face.caption, face.captionStyle},
                                          {face.title, face.titleStyle},
                                          {face.chapter, face.chapterStyle}}) {
            drawFittedLine(q, QRectF(texts.left(), y, texts.width(), lineHeight(style)), text, style);
            y += lineHeight(style) + s.px(4);
        }
        paintPlaySymbol(q, QPointF(inner.right() - sym / 2, body.center().y()), sym);
    });
}

DailyFace dailyFace(const Sizes& s)
{
    DailyFace face;
    face.titleStyle = kit::roundedStyle(s.font(18), Weight::bold);
    face.subStyle = kit::plainStyle(s.font(12), Weight::regular, kit::withAlpha(Qt::white, 0.75));
    face.badgeStyle = kit::roundedStyle(s.font(17), Weight::bold);
    return face;
}

// Space is handed out from the right: the pill first, then the streak, and the title and subtitle
// get the rest. At scale 1, with 340 inside the padding, a pill of 72 takes 84 with its gap, a
// streak number 10 wide takes 44 with its flame and gaps, the symbol at the left takes 45.6, and
// 166.4 remain for the texts.
void paintDailyCard(QPainter& p, const QRectF& rect, const Sizes& s, const DailyFace& f)
{
    const QRectF body = candyBody(s, rect);
    theme::Candy{DAILY_BLUE, 22, false}.paint(p, body, [&](QPainter& q) {
        const QRectF inner = body.adjusted(s.px(16), s.px(16), -s.px(16), -s.px(16));
        const qreal sym = s.font(28);
        // The symbol is centred in a slot 1.2 times its size, the same slot that the texts' left
        // edge skips below.
        kit::drawSymbol(q, f.done ? "checkmark.seal.fill" : "calendar",
                        {inner.left() + sym * 0.6, body.center().y()}, sym,
                        f.done ? DAILY_DONE : theme::color::gold());
        qreal right = inner.right();
        // A finished day shows the seal instead, and a day that cannot be played gets no pill; in
        // both cases the streak moves to the right edge.
        if (!f.done && f.playable) {
            const QSizeF pill = pillSize(s, f.play);
            paintPill(q, s,
                      QRectF(right - pill.width(), body.center().y() - pill.height() / 2, pill.width(),
                             pill.height()),
                      f.play, theme::color::accentGreen());
            right -= pill.width() + s.px(12);
        }
        // A streak of 0 draws nothing and takes no room.
        if (f.streak >= 1) {
            const QString n = QString::number(f.streak);
            const qreal w = kit::textAdvance(f.badgeStyle.font, n);
            kit::drawLine(q, QRectF(right - w, inner.top(), w, inner.height()), n, f.badgeStyle);
            // The flame's slot is font(18) wide, so its centre lies font(9) from the slot's edge.
            // The sum taken off `right` below counts the same slot.
            kit::drawSymbol(q, "flame.fill", {right - w - s.px(4) - s.font(9), body.center().y()}, s.font(17),
                            FLAME);
            right -= w + s.px(4) + s.font(18) + s.px(12);
        }
        const qreal left = inner.left() + sym * 1.2 + s.px(12);
        const qreal titleH = lineHeight(f.titleStyle);
        // Both lines and the gap of 2 between them are centred as one block.
        const qreal top = body.center().y() - (titleH + lineHeight(f.subStyle) + s.px(2)) / 2;
        drawFittedLine(q, QRectF(left, top, right - left, titleH), f.title, f.titleStyle);
        drawFittedLine(q, QRectF(left, top + titleH + s.px(2), right - left, lineHeight(f.subStyle)), f.sub,
                       f.subStyle);
    });
}

// Sets the styles alone; the texts, lantern count and stage come from the caller.
GardenFace gardenFace(const Sizes& s)
{
    GardenFace face;
    face.titleStyle = withShadow(kit::roundedStyle(s.font(20), Weight::heavy), 0.5, 2, 1.5);
    face.badgeStyle = kit::roundedStyle(s.font(12), Weight::heavy, BADGE_TEXT);
    face.nextStyle = withShadow(
        kit::plainStyle(s.font(12), Weight::semibold, kit::withAlpha(Qt::white, 0.92)), 0.5, 1.5, 0);
    return face;
}

// Uneven because the shadow is painted 3 lower than the card: 8 below against 1 above. Whoever
// sizes the card has to count this room in, since paintGardenCard takes it off the rectangle it is
// given.
QMarginsF gardenCardRoom(const Sizes& s)
{
    return QMarginsF(s.px(2), s.px(1), s.px(2), s.px(8));
}

namespace {

// The night backdrop of the garden card: the home picture under a veil. Seniors
// see the home itself through the veil, so nothing opaque goes under it.
void paintGardenBackdrop(QPainter& p, const QRectF& body)
{
    if (currentLook() != Look::seniors) {
        // If the picture is missing, the veil alone is painted.
        if (auto picture = theme::backgroundImage(QStringLiteral("home")))
            kit::drawAspectFill(p, *picture, body);
    }
    // Fills a plain rectangle; the rounded corners come from the clip that paintGardenCard sets
    // before calling.
    p.fillRect(body,
               kit::linearGradient(body.topLeft(), body.topRight(), {NIGHT_VEIL_LEFT, NIGHT_VEIL_RIGHT}));
}

// Ten capsules counting toward the next stage.
void paintGardenLanterns(QPainter& p, const Sizes& s, qreal left, qreal y, int lit)
{
    // A step of 27 is a capsule of 22 and a gap of 5, so the row is 9 * 27 + 22 = 265 wide at
    // scale 1. A count of 0 or less lights none, and 10 or more lights all of them.
    for (int i = 0; i < 10; ++i) {
        const QRectF cap(left + i * s.px(27), y, s.px(22), s.px(10));
        if (i < lit) {
            // The glow's box is one unit larger on every side, which is why the capsule is drawn
            // at 1, 1 inside it. The key leaves out the position, as the capsules differ in
            // nothing else.
            kit::paintShadow(p, cap.adjusted(-1, -1, 1, 1), {LANTERN_GLOW, 5, QPointF()},
                             QStringLiteral("gardencap|%1").arg(s.zoom), [&](QPainter& q) {
                                 q.fillPath(kit::capsule(QRectF(1, 1, cap.width(), cap.height())), Qt::black);
                             });
            p.fillPath(kit::capsule(cap), kit::verticalGradient(cap, {LANTERN_LIGHT, LANTERN_DEEP}));
        } else {
            p.fillPath(kit::capsule(cap), LANTERN_UNLIT);
        }
    }
}

// The title and, beside it, the stage badge; returns nothing, draws at row top `y`.
void paintGardenTitleRow(QPainter& p, const Sizes& s, const GardenFace& f, qreal left, qreal right, qreal y)
{
    const QSizeF badgeSize(kit::textAdvance(f.badgeStyle.font, f.stage) + s.px(18),
                           lineHeight(f.badgeStyle) + s.px(6));
    kit::TextStyle fitTitle = f.titleStyle;
    fitTitle.minScale = 0.6;
    const qreal titleH = lineHeight(f.titleStyle);
    // The badge's width and gap are set aside before the title is fitted, so a long title shrinks
    // instead of pushing the badge out. The room stops at 0 on a very narrow card.
    const qreal titleRoom = std::max<qreal>(0, right - left - badgeSize.width() - s.px(8));
    const QRectF titleRect = kit::drawLine(p, QRectF(left, y, titleRoom, titleH), f.title, fitTitle,
                                           Qt::AlignLeft | Qt::AlignVCenter);
    // The badge follows the title as drawn, not the room it had. With 200 for the row and a badge
    // of 60, the title has 132: a title 90 wide puts the badge at 98, and one that fills its room
    // puts it at 140, ending exactly at 200.
    const QRectF badgeRect(titleRect.right() + s.px(8), y + (titleH - badgeSize.height()) / 2,
                           badgeSize.width(), badgeSize.height());
    p.fillPath(kit::capsule(badgeRect), BADGE_GOLD);
    kit::drawLine(p, badgeRect, f.stage, f.badgeStyle);
}

} // namespace

// The order of painting matters: shadow, then backdrop and contents clipped to the rounded shape,
// then the gold frame once the clip is gone.
void paintGardenCard(QPainter& p, const QRectF& rect, const Sizes& s, const GardenFace& f)
{
    const QRectF body = rect.marginsRemoved(gardenCardRoom(s));
    const QPainterPath shape = kit::continuousRoundedRect(body, s.px(24));
    // Painted before the clip is set, which would cut the shadow off. The shape is moved to the
    // origin because the callback draws in the shadow box's own coordinates, and the key carries
    // the size the shape depends on.
    kit::paintShadow(p, body, {GARDEN_SHADOW, 4, QPointF(0, 3)},
                     QStringLiteral("garden|%1x%2").arg(body.width()).arg(body.height()),
                     [&](QPainter& q) { q.fillPath(shape.translated(-body.topLeft()), Qt::black); });
    p.save();
    p.setClipPath(shape);
    paintGardenBackdrop(p, body);
    const qreal left = body.left() + s.px(16);
    const qreal chevron = s.font(28);
    // Texts end 8 before the chevron: on a body 360 wide at scale 1 they run from 16 to 310, which
    // holds the 265 of the lantern row.
    const qreal textRight = body.right() - s.px(14) - chevron - s.px(8);
    const bool growing = f.stageReached < GARDEN_STAGES;
    // The heights added here must match the steps of `y` below, or the block is no longer centred.
    // With a title line of 24 and a next line of 15, a growing garden has 24 + 6 + 10 + 6 + 15 =
    // 61; at the last stage the next line is dropped and the remaining 40 are centred.
    qreal rows = lineHeight(f.titleStyle) + s.px(6) + s.px(10);
    if (growing)
        rows += s.px(6) + lineHeight(f.nextStyle);
    qreal y = body.center().y() - rows / 2;
    paintGardenTitleRow(p, s, f, left, textRight, y);
    y += lineHeight(f.titleStyle) + s.px(6);
    paintGardenLanterns(p, s, left, y, f.lanterns);
    y += s.px(10) + s.px(6);
    if (growing)
        drawFittedLine(p, QRectF(left, y, textRight - left, lineHeight(f.nextStyle)), f.next, f.nextStyle);
    kit::drawSymbol(p, "chevron.right.circle.fill",
                    {body.right() - s.px(14) - chevron / 2, body.center().y()}, chevron,
                    kit::withAlpha(Qt::white, 0.9));
    p.restore();
    kit::strokeInside(p, body, s.px(24), kit::outlinePen(theme::color::frameGold(), 3));
}

// Takes no sizes, so the inset, the radius of 22 and the edge of 1.5 stay the same at every zoom.
void paintBotCardBox(QPainter& p, const QRectF& rect)
{
    const QRectF box = rect.adjusted(0.75, 0.75, -0.75, -0.75);
    p.fillPath(kit::continuousRoundedRect(box, 22), theme::botCardColor());
    kit::strokeInside(p, box, 22, kit::outlinePen(BOT_CARD_EDGE, 1.5));
}

void paintBotIcon(QPainter& p, const QRectF& rect, const Sizes& s)
{
    kit::drawSymbol(p, "play.fill", rect.center(), s.font(18), theme::color::gold());
}

// The lines are stacked from the top with no gap. The rectangle's height is not looked at, so the
// caller has to provide the sum of both line heights.
void paintTwoLines(QPainter& p, const QRectF& r, const QString& first, const kit::TextStyle& firstStyle,
                   const QString& second, const kit::TextStyle& secondStyle)
{
    kit::drawLine(p, QRectF(r.left(), r.top(), r.width(), lineHeight(firstStyle)), first, firstStyle,
                  Qt::AlignLeft | Qt::AlignVCenter);
    kit::drawLine(p, QRectF(r.left(), r.top() + lineHeight(firstStyle), r.width(), lineHeight(secondStyle)),
                  second, secondStyle, Qt::AlignLeft | Qt::AlignVCenter);
}

kit::TextStyle coinStyle(const Sizes& s)
{
    // Digits of equal width keep the text from shifting as the amount changes.
    return kit::roundedStyle(s.font(17), Weight::heavy).withMonoDigits();
}

// Follows the font size, so the coin grows along with the number beside it.
qreal coinDiameter(const Sizes& s)
{
    return s.font(20);
}

// From the left: 8 of padding, the coin, a gap of 6, and the text up to the pill's right edge. No
// padding is kept at the right, so the caller's width has to include it.
void paintCoinPill(QPainter& p, const QRectF& r, const Sizes& s, const QString& text)
{
    const qreal coin = coinDiameter(s);
    p.fillPath(kit::capsule(r), COIN_PILL);
    kit::strokeInsideCapsule(p, r, kit::outlinePen(kit::withAlpha(theme::color::gold(), 0.6), 1.2));
    const QRectF disc(r.left() + s.px(8), r.center().y() - coin / 2, coin, coin);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::verticalGradient(disc, {COIN_LIGHT, COIN_DEEP}));
    p.drawEllipse(disc);
    // The brush is emptied so that the inner ring does not paint over the coin's gradient.
    p.setBrush(Qt::NoBrush);
    // The ring is 8 % of the coin thick but at least 1: a coin of 20 gets 1.6, while one of 10
    // gets 1 instead of 0.8. Inset by a fifth on each side, it is 12 across on a coin of 20.
    p.setPen(QPen(COIN_RIM, std::max<qreal>(1, coin * 0.08)));
    p.drawEllipse(disc.adjusted(coin * 0.2, coin * 0.2, -coin * 0.2, -coin * 0.2));
    kit::drawLine(p, QRectF(disc.right() + s.px(6), r.top(), r.right() - disc.right() - s.px(6), r.height()),
                  text, coinStyle(s), Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace home
