// Faces and layouts of the home screen's cards and header controls.
#include "app/home_cards.h"

#include "app/face_button.h"
#include "session/bot_settings.h"
#include "session/localization.h"
#include "session/look.h"
#include "session/progress.h"
#include "ui/kit/gradient.h"
#include "ui/kit/images.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/puzzle/chapter_names.h"
#include "ui/puzzle/speed_picker.h"
#include "ui/theme/candy.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"
#include "ui/theme/pictures.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace home {
namespace {

using kit::Weight;

// Rounds a fractional size up to whole pixels, so a widget is never smaller than what is painted
// in it: 41.2 gives 42.
int ceilInt(qreal v)
{
    return int(std::ceil(v));
}

// Paints a Candy face inside the widget's rectangle, leaving room for its shadow.
QRectF candyBody(const Sizes& sizes, const QRectF& rect)
{
    return rect.marginsRemoved(candyShadowRoom(sizes));
}

// A text pill on Candy: the daily card's "play" and the bot card's "start".
void paintPill(QPainter& p, const Sizes& sizes, const QRectF& box, const QString& text, const QColor& color)
{
    theme::Candy{color, 16, false}.paint(p, box, [&](QPainter& q) {
        kit::drawLine(q, box, text, roundedStyle(sizes.font(15), Weight::heavy));
    });
}

// Measures with the same size 15 heavy style that paintPill draws with, so the two have to change
// together. The extra 32 and 16 leave 16 at each side of the text and 8 above and below it.
QSizeF pillSize(const Sizes& sizes, const QString& text)
{
    const kit::TextStyle style = roundedStyle(sizes.font(15), Weight::heavy);
    return {kit::textAdvance(style.font, text) + sizes.px(32), lineHeight(style) + sizes.px(16)};
}

// The three text styles of the continue card, kept together because the card needs them twice:
// first to work out its height, then to paint.
struct ContinueTexts {
    kit::TextStyle caption, title, chapter;
};

ContinueTexts continueTexts(const Sizes& s)
{
    return {plainStyle(s.font(13), Weight::semibold, kit::withAlpha(Qt::white, 0.9)),
            withShadow(roundedStyle(s.font(32), Weight::heavy), 0.3, 1, 2),
            plainStyle(s.font(13), Weight::regular, kit::withAlpha(Qt::white, 0.9))};
}

} // namespace

// The height is worked out here, once, from the text styles, while the painting happens later in
// the lambda. The lambda captures by value, including a copy of the sizes, so nothing in it refers
// to this call after it has returned.
FaceButton* continueCard(const Sizes& s, int level, bool anyWon, QWidget* parent)
{
    const ContinueTexts t = continueTexts(s);
    // The 8 is the two gaps of 4 between the three lines; the paint loop below steps by the same
    // 4.
    const qreal textH = lineHeight(t.caption) + lineHeight(t.title) + lineHeight(t.chapter) + s.px(8);
    // The taller of the text block and the symbol (1.1 times its size) decides, plus 18 of padding
    // above and below, which makes the 36.
    const qreal bodyH = std::max(textH, s.font(60) * 1.1) + s.px(36);
    const QMarginsF room = candyShadowRoom(s);
    const QString caption = l10n::qtr(anyWon ? "continue" : "startPlaying");
    const QString title = l10n::qtr("levelN", {level});
    const QString chapter = l10n::qtr(puzzle::chapterKey(chapterOf(level)));
    auto* card = new FaceButton(QSize(400, ceilInt(bodyH + room.top() + room.bottom())),
                                [=](QPainter& p, const QRectF& rect) {
        const QRectF body = candyBody(s, rect);
        theme::Candy{theme::color::accentGreen(), 26, false}.paint(p, body, [&](QPainter& q) {
            const QRectF inner = body.adjusted(s.px(18), s.px(18), -s.px(18), -s.px(18));
            const qreal sym = s.font(60);
            // The text column ends 14 short of the symbol, and is centred on the body, so it stays
            // in the middle when the symbol is the taller of the two.
            const QRectF texts(inner.left(), body.center().y() - textH / 2, inner.width() - sym - s.px(14), textH);
            qreal y = texts.top();
            for (const auto& [text, style] : {std::pair{caption, t.caption}, {title, t.title}, {chapter, t.chapter}}) {
                // Only the copy may shrink. The row height and the step to the next row use the
                // full style, so a long chapter name that is scaled down does not move the other
                // lines.
                kit::TextStyle fit = style;
                fit.minScale = 0.6;
                kit::drawLine(q, QRectF(texts.left(), y, texts.width(), lineHeight(style)), text, fit,
                              Qt::AlignLeft | Qt::AlignVCenter);
                y += lineHeight(style) + s.px(4);
            }
            const QPointF centre(inner.right() - sym / 2, body.center().y());
            // The shadow's box is twice the symbol's size, which leaves room for the blur around
            // it. The silhouette is drawn in the box's own coordinates, so its centre is (sym,
            // sym): for a symbol of 60, the point (60, 60) in a box of 120.
            kit::paintShadow(q, QRectF(centre.x() - sym, centre.y() - sym, 2 * sym, 2 * sym),
                             {QColor(0, 0, 0, 77), 2, QPointF(0, 3)}, QStringLiteral("play.circle|%1").arg(sym),
                             [=](QPainter& r) { kit::drawSymbol(r, "play.circle.fill", {sym, sym}, sym, Qt::black); });
            kit::drawSymbol(q, "play.circle.fill", centre, sym, Qt::white);
        });
    }, parent);
    card->setStretchWidth(true);
    card->setObjectName(QStringLiteral("continueCard"));
    // The texts exist only as painting, so a screen reader gets them from this name.
    card->setAccessibleName(caption + QStringLiteral(", ") + title + QStringLiteral(", ") + chapter);
    return card;
}

// The face is laid out from the outside in: the symbol takes a slot at the left, then the pill and
// the streak take theirs from the right, and the title and subtitle share what remains. The pill
// shows only when the day is both undone and playable; a finished day that is playable still
// leaves the card enabled.
FaceButton* dailyCard(const Sizes& s, bool done, std::int64_t streak, bool playable, QWidget* parent)
{
    const kit::TextStyle title = roundedStyle(s.font(18), Weight::bold);
    const kit::TextStyle sub = plainStyle(s.font(12), Weight::regular, kit::withAlpha(Qt::white, 0.75));
    const kit::TextStyle badge = roundedStyle(s.font(17), Weight::bold);
    const QString titleText = l10n::qtr("daily");
    const QString subText = l10n::qtr(done ? "dailyDone" : "dailyNew");
    const QString playText = l10n::qtr("play");
    const QMarginsF room = candyShadowRoom(s);
    // Two lines with a gap of 2, or 1.2 times the symbol if that is taller, plus 16 of padding
    // above and below.
    const qreal bodyH = std::max(lineHeight(title) + lineHeight(sub) + s.px(2), s.font(28) * 1.2) + s.px(32);
    auto* card = new FaceButton(QSize(400, ceilInt(bodyH + room.top() + room.bottom())),
                                [=](QPainter& p, const QRectF& rect) {
        const QRectF body = candyBody(s, rect);
        theme::Candy{QColor(47, 79, 184), 22, false}.paint(p, body, [&](QPainter& q) {
            const QRectF inner = body.adjusted(s.px(16), s.px(16), -s.px(16), -s.px(16));
            const qreal sym = s.font(28);
            // The centre lies 0.6 of the symbol's size from the edge, the middle of the slot of
            // 1.2 that the texts skip below. For a size of 28 the slot is 33.6 wide and its centre
            // is at 16.8.
            kit::drawSymbol(q, done ? "checkmark.seal.fill" : "calendar", {inner.left() + sym * 0.6, body.center().y()},
                            sym, done ? QColor(111, 208, 139) : theme::color::gold());
            // The right edge of the free space. Each element drawn from the right moves it left by
            // its own width and a gap of 12, so without a pill the streak moves to the edge, and
            // without both the texts reach it.
            qreal right = inner.right();
            if (!done && playable) {
                const QSizeF pill = pillSize(s, playText);
                paintPill(q, s, QRectF(right - pill.width(), body.center().y() - pill.height() / 2, pill.width(),
                                       pill.height()), playText, theme::color::accentGreen());
                right -= pill.width() + s.px(12);
            }
            // A streak of zero shows neither number nor flame, and is left out of the accessible
            // name below as well.
            if (streak >= 1) {
                const QString n = QString::number(streak);
                const qreal w = kit::textAdvance(badge.font, n);
                kit::drawLine(q, QRectF(right - w, inner.top(), w, inner.height()), n, badge);
                // The flame has a slot of 18 to the left of the number, after a gap of 4; its
                // centre is therefore 9 further in. The step of the right edge below counts the
                // same 4 and 18.
                kit::drawSymbol(q, "flame.fill", {right - w - s.px(4) - s.font(9), body.center().y()}, s.font(17),
                                QColor(255, 154, 74));
                right -= w + s.px(4) + s.font(18) + s.px(12);
            }
            const qreal left = inner.left() + sym * 1.2 + s.px(12);
            const qreal textH = lineHeight(title) + lineHeight(sub) + s.px(2);
            const qreal top = body.center().y() - textH / 2;
            // Both lines may shrink to 60 %, since the pill and a long streak can leave them
            // little width.
            kit::TextStyle fitTitle = title, fitSub = sub;
            fitTitle.minScale = fitSub.minScale = 0.6;
            kit::drawLine(q, QRectF(left, top, right - left, lineHeight(title)), titleText, fitTitle,
                          Qt::AlignLeft | Qt::AlignVCenter);
            kit::drawLine(q, QRectF(left, top + lineHeight(title) + s.px(2), right - left, lineHeight(sub)), subText,
                          fitSub, Qt::AlignLeft | Qt::AlignVCenter);
        });
    }, parent);
    card->setStretchWidth(true);
    card->setObjectName(QStringLiteral("dailyCard"));
    card->setEnabled(playable);
    QString label = titleText + QStringLiteral(", ") + subText;
    if (streak >= 1)
        label += QStringLiteral(", ") + l10n::qtr("streakN", {streak});
    card->setAccessibleName(label);
    return card;
}

// Painted in layers: shadow, base colour, picture, darkening gradient, texts and capsules, and the
// outline last. The text block has one line fewer at the last stage, and its height is worked out
// first so that it stays centred in either case.
FaceButton* gardenCard(const Sizes& s, const GardenProgress& g, QWidget* parent)
{
    const kit::TextStyle title = withShadow(roundedStyle(s.font(20), Weight::heavy), 0.5, 2, 1.5);
    const kit::TextStyle badge = roundedStyle(s.font(12), Weight::heavy, QColor(58, 40, 16));
    const kit::TextStyle next = withShadow(plainStyle(s.font(12), Weight::semibold, kit::withAlpha(Qt::white, 0.92)),
                                           0.5, 1.5, 0);
    const QString titleText = l10n::qtr("gardenTitle");
    const QString stageText = l10n::qtr("gardenStage", {g.stage, Progress::GARDEN_STAGES});
    const QString nextText = l10n::qtr("gardenNext", {g.toNext});
    // This face is no Candy, so it sets its own margins for the shadow. The bottom one is the
    // largest because the shadow is shifted 3 downwards.
    const QMarginsF room(s.px(2), s.px(1), s.px(2), s.px(8));
    auto* card = new FaceButton(QSize(400, ceilInt(s.px(124) + room.top() + room.bottom())),
                                [=](QPainter& p, const QRectF& rect) {
        const QRectF body = rect.marginsRemoved(room);
        const QPainterPath shape = kit::continuousRoundedRect(body, s.px(24));
        // Drawn before the clip is set, as the clip would cut off the part of the shadow outside
        // the card. The shape is moved to the origin because the silhouette is drawn in the box's
        // own coordinates.
        kit::paintShadow(p, body, {QColor(0, 0, 0, 89), 4, QPointF(0, 3)},
                         QStringLiteral("garden|%1x%2").arg(body.width()).arg(body.height()),
                         [&](QPainter& q) { q.fillPath(shape.translated(-body.topLeft()), Qt::black); });
        p.save();
        p.setClipPath(shape);
        // The base colour comes first, so the white texts still have a dark ground when the look
        // for seniors leaves the picture out or no picture is found.
        p.fillPath(shape, QColor(20, 26, 85));
        if (currentLook() != Look::seniors) {
            if (auto picture = theme::backgroundImage(QStringLiteral("home")))
                kit::drawAspectFill(p, *picture, body);
        }
        // Darkens the left side, where the texts are, to about 85 % and fades to about 25 % at the
        // right, where the picture stays visible.
        p.fillRect(body, kit::linearGradient(body.topLeft(), body.topRight(),
                                             {QColor(20, 26, 85, 217), QColor(20, 26, 85, 64)}));
        const qreal left = body.left() + s.px(16);
        const qreal chevron = s.font(28);
        // The texts stop here: 14 of margin, the chevron and a gap of 8 are kept free at the
        // right.
        const qreal textRight = body.right() - s.px(14) - chevron - s.px(8);
        // The title, a gap of 6 and the capsules of height 10. The line about the next stage adds
        // its own gap and height only before the last stage; the condition must match the one that
        // draws it further down.
        qreal rows = lineHeight(title) + s.px(6) + s.px(10);
        if (g.stage < Progress::GARDEN_STAGES)
            rows += s.px(6) + lineHeight(next);
        qreal y = body.center().y() - rows / 2;
        // Title row: title and stage badge.
        const QFontMetricsF badgeMetrics(badge.font);
        const QSizeF badgeSize(kit::textAdvance(badge.font, stageText) + s.px(18), lineHeight(badge) + s.px(6));
        kit::TextStyle fitTitle = title;
        fitTitle.minScale = 0.6;
        // On a narrow card the badge and gaps can take more than the whole width; the floor of
        // zero keeps the title's rectangle from getting a negative one.
        const qreal titleRoom = std::max<qreal>(0, textRight - left - badgeSize.width() - s.px(8));
        const QRectF titleRect = kit::drawLine(p, QRectF(left, y, titleRoom, lineHeight(title)), titleText, fitTitle,
                                               Qt::AlignLeft | Qt::AlignVCenter);
        // The badge follows the right edge of the rectangle returned for the title, not the end of
        // the title's room, so it stays beside a short title. It is centred on the title's line.
        const QRectF badgeRect(titleRect.right() + s.px(8), y + (lineHeight(title) - badgeSize.height()) / 2,
                               badgeSize.width(), badgeSize.height());
        p.fillPath(kit::capsule(badgeRect), QColor(255, 211, 90));
        kit::drawLine(p, badgeRect, stageText, badge);
        y += lineHeight(title) + s.px(6);
        // Ten capsules counting toward the next stage.
        for (int i = 0; i < 10; ++i) {
            // A step of 27 is a capsule of 22 and a gap of 5, so the row of ten is 9 * 27 + 22 =
            // 265 units wide. It does not shrink with the card.
            const QRectF cap(left + i * s.px(27), y, s.px(22), s.px(10));
            // The first g.rem capsules are lit: a value of 3 lights numbers 0, 1 and 2, and 0
            // lights none.
            if (i < g.rem) {
                // The shadow's box is one pixel larger on each side, which is why the silhouette
                // starts at (1, 1). All lit capsules have the same size, so they share one string.
                kit::paintShadow(p, cap.adjusted(-1, -1, 1, 1), {QColor(255, 184, 74, 230), 5, QPointF()},
                                 QStringLiteral("gardencap|%1").arg(s.zoom),
                                 [&](QPainter& q) { q.fillPath(kit::capsule(QRectF(1, 1, cap.width(), cap.height())), Qt::black); });
                p.fillPath(kit::capsule(cap), kit::verticalGradient(cap, {QColor(255, 233, 160), QColor(255, 159, 46)}));
            } else {
                p.fillPath(kit::capsule(cap), QColor(255, 255, 255, 56));
            }
        }
        y += s.px(10) + s.px(6);
        if (g.stage < Progress::GARDEN_STAGES) {
            kit::TextStyle fitNext = next;
            fitNext.minScale = 0.6;
            kit::drawLine(p, QRectF(left, y, textRight - left, lineHeight(next)), nextText, fitNext,
                          Qt::AlignLeft | Qt::AlignVCenter);
        }
        kit::drawSymbol(p, "chevron.right.circle.fill", {body.right() - s.px(14) - chevron / 2, body.center().y()},
                        chevron, kit::withAlpha(Qt::white, 0.9));
        // Ends the rounded clip, so the outline is drawn at its full width with smooth edges.
        p.restore();
        kit::strokeInside(p, body, s.px(24), kit::outlinePen(QColor(255, 217, 138), 3));
    }, parent);
    card->setStretchWidth(true);
    card->setObjectName(QStringLiteral("gardenCard"));
    card->setAccessibleName(titleText + QStringLiteral(", ") + stageText);
    return card;
}

// Builds the card from separate widgets and chooses between two arrangements: everything in one
// row, or the speed picker on a row of its own. The choice is made once, from the width passed in,
// and nothing in the card repeats it, so another width needs a new card.
QWidget* botCard(const Sizes& s, qreal width, BotSettings& bot, std::function<void()> onStart, QWidget* parent)
{
    auto* card = new PaintedBox(QSize(), [](QPainter& p, const QRectF& rect) {
        const QRectF box = rect.adjusted(0.75, 0.75, -0.75, -0.75);
        p.fillPath(kit::continuousRoundedRect(box, 22), theme::botCardColor());
        kit::strokeInside(p, box, 22, kit::outlinePen(QColor(255, 255, 255, 46), 1.5));
    }, parent);
    card->setObjectName(QStringLiteral("botCard"));
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    kit::TextStyle watch = roundedStyle(s.font(16), Weight::bold);
    kit::TextStyle blurb = plainStyle(s.font(12), Weight::regular, theme::subtitleColor(0.75));
    const QString watchText = l10n::qtr("botWatch");
    const QString blurbText = l10n::qtr("botBlurb");
    // The two lines stand one above the other, so the longer one sets the width of the column.
    const qreal textW = std::max(kit::textAdvance(watch.font, watchText), kit::textAdvance(blurb.font, blurbText));
    const qreal textH = lineHeight(watch) + lineHeight(blurb);
    auto* icon = new PaintedBox(QSize(ceilInt(s.font(22)), ceilInt(s.font(22))), [s](QPainter& p, const QRectF& r) {
        kit::drawSymbol(p, "play.fill", r.center(), s.font(18), theme::color::gold());
    }, card);
    auto* picker = new puzzle::SpeedPicker(bot, 1, card);
    picker->setObjectName(QStringLiteral("botSpeed"));
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* start = new theme::CandyButton(card);
    start->setObjectName(QStringLiteral("botStart"));
    start->setCandy({theme::color::accentGreen(), 16, false});
    start->setTitle(l10n::qtr("start"), roundedStyle(s.font(15), Weight::heavy));
    start->setPadding(s.px(16), s.px(8));
    start->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With the card as context the connection ends when the card is destroyed. onStart must hold a
    // function, as it is called without a check.
    QObject::connect(start, &QAbstractButton::clicked, card, [onStart] { onStart(); });

    const qreal pad = s.px(14);
    // Everything the single row needs: the four widgets, four gaps of 10, 4 to spare and the
    // padding of 14 at both sides. At a scale of 1 the fixed part is 40 + 4 + 28 = 72. A card
    // exactly as wide as the need still gets the single row.
    const qreal wideNeed = icon->sizeHint().width() + textW + picker->sizeHint().width() +
                           start->sizeHint().width() + 4 * s.px(10) + s.px(4) + 2 * pad;
    const bool wide = wideNeed <= width;
    // The narrow arrangement lets its texts shrink (down to 60 %) so the start
    // button keeps its place inside the card on narrow windows.
    if (!wide)
        watch.minScale = blurb.minScale = 0.6;
    // The lambda copies both styles at this point, so the smaller scale for the narrow arrangement
    // has to be set before it; a later change would not reach the painting.
    auto* texts = new PaintedBox(QSize(ceilInt(textW) + 2, ceilInt(textH)), [=](QPainter& p, const QRectF& r) {
        kit::drawLine(p, QRectF(r.left(), r.top(), r.width(), lineHeight(watch)), watchText, watch,
                      Qt::AlignLeft | Qt::AlignVCenter);
        kit::drawLine(p, QRectF(r.left(), r.top() + lineHeight(watch), r.width(), lineHeight(blurb)), blurbText,
                      blurb, Qt::AlignLeft | Qt::AlignVCenter);
    }, card);
    texts->setObjectName(QStringLiteral("botTexts"));
    texts->setAccessibleName(watchText + QStringLiteral(", ") + blurbText);
    if (!wide) {
        texts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The same 60 % as the texts' smallest scale, so the layout cannot squeeze the box below
        // what the shrunken texts need: a text width of 200 gives a minimum of 122.
        texts->setMinimumWidth(ceilInt(textW * 0.6) + 2);
    }

    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(int(pad), int(pad), int(pad), int(pad));
    outer->setSpacing(int(s.px(10)));
    auto* row = new QHBoxLayout;
    row->setSpacing(int(s.px(10)));
    row->addWidget(icon);
    row->addWidget(texts);
    // The stretch takes the spare width, so whatever is added after it stands at the right edge.
    row->addStretch(1);
    outer->addLayout(row);
    if (wide) {
        row->addWidget(picker);
        row->addWidget(start);
    } else {
        row->addWidget(start);
        outer->addWidget(picker, 0, Qt::AlignHCenter);
    }
    return card;
}

// The pill is measured first and painted later with the same numbers, so the width sum and the
// positions in the lambda have to be changed together.
QWidget* coinPill(const Sizes& s, std::int64_t coins, QWidget* parent)
{
    const kit::TextStyle style = [&] {
        kit::TextStyle st = roundedStyle(s.font(17), Weight::heavy);
        st.monoDigits = true;
        return st;
    }();
    const QString text = QString::number(coins);
    const qreal coin = s.font(20);
    const qreal h = std::max(lineHeight(style), coin) + s.px(12);
    // From left to right: 8 of margin, the coin, a gap of 6, the digits and 14 of margin. The
    // digits are measured with true to go with the style's monoDigits.
    const qreal w = s.px(8) + coin + s.px(6) + kit::textAdvance(style.font, text, true) + s.px(14);
    auto* pill = new PaintedBox(QSize(ceilInt(w), ceilInt(h)), [=](QPainter& p, const QRectF& r) {
        p.fillPath(kit::capsule(r), QColor(0, 0, 0, 90));
        kit::strokeInsideCapsule(p, r, kit::outlinePen(kit::withAlpha(theme::color::gold(), 0.6), 1.2));
        const QRectF disc(r.left() + s.px(8), r.center().y() - coin / 2, coin, coin);
        // The disc is filled without a pen and the ring is drawn without a brush; otherwise the
        // ring would paint over the gradient.
        p.setPen(Qt::NoPen);
        p.setBrush(kit::verticalGradient(disc, {QColor(255, 224, 120), QColor(231, 160, 40)}));
        p.drawEllipse(disc);
        p.setBrush(Qt::NoBrush);
        // The ring is 8 % of the coin but at least 1 wide: a coin of 20 gives 1.6, and below 12.5
        // the minimum applies.
        p.setPen(QPen(QColor(176, 110, 20), std::max<qreal>(1, coin * 0.08)));
        p.drawEllipse(disc.adjusted(coin * 0.2, coin * 0.2, -coin * 0.2, -coin * 0.2));
        kit::drawLine(p, QRectF(disc.right() + s.px(6), r.top(), r.right() - disc.right() - s.px(6), r.height()), text,
                      style, Qt::AlignLeft | Qt::AlignVCenter);
    }, parent);
    pill->setObjectName(QStringLiteral("coinPill"));
    pill->setAccessibleName(text);
    return pill;
}

theme::CandyButton* roundButton(const Sizes& s, const std::string& symbol, const QString& label,
                                const QColor& tint, QWidget* parent)
{
    auto* button = new theme::CandyButton(parent);
    button->setCandy({tint, 0, true});
    // The look in force sets the size and the zoom scales it. The symbol follows at 48 % of the
    // side, so a side of 50 gets a symbol of 24.
    const qreal side = looks::buttonSize(currentLook()) * s.zoom;
    button->setFaceSide(side);
    button->setSymbol(symbol, side * 0.48);
    // The face shows a symbol and no words, so the label serves both as the spoken name and as the
    // tooltip.
    button->setAccessibleName(label);
    button->setToolTip(label);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace home
