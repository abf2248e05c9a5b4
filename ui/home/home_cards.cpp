// Widgets, sizes and texts of the home screen's cards and header controls; their
// faces are painted by ui/home/home_card_art.h.
#include "ui/home/home_cards.h"

#include "engine/garden_growth.h"
#include "session/bot_settings.h"
#include "session/localization.h"
#include "session/look.h"
#include "session/progress.h"
#include "ui/controls/coin_pill.h"
#include "ui/controls/speed_picker.h"
#include "ui/home/home_card_art.h"
#include "ui/home/kept_face_button.h"
#include "ui/home/kept_painted_box.h"
#include "ui/kit/face_button.h"
#include "ui/kit/tab_navigation.h"
#include "ui/puzzle/chapter_names.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace home {
namespace {

using kit::Weight;

// Builds the home column's cards, the coin pill and the round buttons, each for one state. The
// card builders gather styles and translated texts, work out a size and give a kept widget that
// size, a paint function and a key made from the sizes and the values shown. The paint functions
// work on copies taken at build time, so a finished card does not follow later progress and has to
// be built again. Fractional sizes are rounded up, since a size cut to whole pixels could clip a
// text: 41.2 becomes 42.
int ceilInt(qreal v)
{
    return int(std::ceil(v));
}

} // namespace

FaceButton* continueCard(const Sizes& s, int level, bool anyWon, QWidget* parent)
{
    ContinueFace face = continueFace(s);
    face.caption = l10n::qtr(anyWon ? "continue" : "startPlaying");
    face.title = l10n::qtr("levelN", {level});
    face.chapter = l10n::qtr(puzzle::chapterKey(chapterOf(level)));
    // The body is as high as the three lines or 1.1 times font(60), whichever is more, plus
    // px(36). With lines of 58, a font(60) of 60 and a px(36) of 36 that makes 66 + 36 = 102; the
    // shadow's room is added in the widget's size.
    const qreal bodyH = std::max(continueTextHeight(s, face), s.font(60) * 1.1) + s.px(36);
    const QMarginsF room = candyShadowRoom(s);
    auto* card = new KeptFaceButton(
        QSize(400, ceilInt(bodyH + room.top() + room.bottom())),
        [=](QPainter& p, const QRectF& rect) { paintContinueCard(p, rect, s, face); },
        faceKey("continue", s, {QString::number(level), QString::number(anyWon)}), parent);
    card->setStretchWidth(true);
    card->setObjectName(QStringLiteral("continueCard"));
    kit::markPrimary(card); // the keyboard's place on coming home with no card used
    // The texts are painted, not child labels, so a screen reader learns them from this name.
    card->setAccessibleName(face.caption + QStringLiteral(", ") + face.title + QStringLiteral(", ") +
                            face.chapter);
    return card;
}

FaceButton* dailyCard(const Sizes& s, bool done, std::int64_t streak, bool playable, QWidget* parent)
{
    DailyFace face = dailyFace(s);
    face.title = l10n::qtr("daily");
    face.sub = l10n::qtr(done ? "dailyDone" : "dailyNew");
    face.play = l10n::qtr("play");
    face.done = done;
    face.playable = playable;
    face.streak = streak;
    const QMarginsF room = candyShadowRoom(s);
    const qreal textH = lineHeight(face.titleStyle) + lineHeight(face.subStyle) + s.px(2);
    // Lines of 20 and 15 with a gap of 2 make 37, more than 28 * 1.2 = 33.6, so the body is 37 +
    // 32 = 69 at a scale of one. The second term keeps the body from shrinking below it when the
    // lines are small.
    const qreal bodyH = std::max(textH, s.font(28) * 1.2) + s.px(32);
    auto* card = new KeptFaceButton(
        QSize(400, ceilInt(bodyH + room.top() + room.bottom())),
        [=](QPainter& p, const QRectF& rect) { paintDailyCard(p, rect, s, face); },
        faceKey("daily", s, {QString::number(done), QString::number(streak), QString::number(playable)}),
        parent);
    card->setStretchWidth(true);
    card->setObjectName(QStringLiteral("dailyCard"));
    // A disabled button emits no clicked(), so a press on a card without a puzzle starts nothing.
    card->setEnabled(playable);
    QString label = face.title + QStringLiteral(", ") + face.sub;
    // A streak of 0 is left out of the spoken label; from 1 on the count is read after the state.
    if (streak >= 1)
        label += QStringLiteral(", ") + l10n::qtr("streakN", {streak});
    card->setAccessibleName(label);
    return card;
}

FaceButton* gardenCard(const Sizes& s, const GardenProgress& g, QWidget* parent)
{
    GardenFace face = gardenFace(s);
    face.title = l10n::qtr("gardenTitle");
    face.stage = l10n::qtr("gardenStage", {g.stage, GARDEN_STAGES});
    face.next = l10n::qtr("gardenNext", {g.toNext});
    face.stageReached = g.stage;
    face.lanterns = g.rem;
    const QMarginsF room = gardenCardRoom(s);
    // The body has a fixed height of px(124), whatever its texts measure; the room above and below
    // comes on top of it.
    auto* card = new KeptFaceButton(
        QSize(400, ceilInt(s.px(124) + room.top() + room.bottom())),
        [=](QPainter& p, const QRectF& rect) { paintGardenCard(p, rect, s, face); },
        faceKey("garden", s, {QString::number(g.stage), QString::number(g.toNext), QString::number(g.rem)}),
        parent);
    card->setStretchWidth(true);
    card->setObjectName(QStringLiteral("gardenCard"));
    card->setAccessibleName(face.title + QStringLiteral(", ") + face.stage);
    return card;
}

// Measures the parts first and then picks one of two arrangements for the given width. The parts
// are children of the card, so they go with it.
QWidget* botCard(const Sizes& s, qreal width, BotSettings& bot, std::function<void()> onStart,
                 QWidget* parent)
{
    auto* card = new KeptPaintedBox(QSize(), paintBotCardBox, faceKey("botCard", s, {}), parent);
    card->setObjectName(QStringLiteral("botCard"));
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    kit::TextStyle watch = kit::roundedStyle(s.font(16), Weight::bold);
    kit::TextStyle blurb = kit::plainStyle(s.font(12), Weight::regular, theme::subtitleColor(0.75));
    const QString watchText = l10n::qtr("botWatch");
    const QString blurbText = l10n::qtr("botBlurb");
    // The wider of the two lines sets the width, measured before any shrinking.
    const qreal textW =
        std::max(kit::textAdvance(watch.font, watchText), kit::textAdvance(blurb.font, blurbText));
    const qreal textH = lineHeight(watch) + lineHeight(blurb);
    auto* icon = new KeptPaintedBox(
        QSize(ceilInt(s.font(22)), ceilInt(s.font(22))),
        [s](QPainter& p, const QRectF& r) { paintBotIcon(p, r, s); }, faceKey("botIcon", s, {}), card);
    auto* picker = new controls::SpeedPicker(bot, 1, card);
    picker->setObjectName(QStringLiteral("botSpeed"));
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* start = new theme::CandyButton(card);
    start->setObjectName(QStringLiteral("botStart"));
    start->setCandy({theme::color::accentGreen(), 16, false});
    start->setTitle(l10n::qtr("start"), kit::roundedStyle(s.font(15), Weight::heavy));
    start->setPadding(s.px(16), s.px(8));
    start->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The lambda keeps its own copy of onStart, which must hold a function: calling an empty
    // std::function throws.
    QObject::connect(start, &QAbstractButton::clicked, card, [onStart] { onStart(); });

    const qreal pad = s.px(14);
    // Icon, texts, picker, button, four gaps, a small reserve and both paddings. With parts of 22,
    // 180, 120 and 90 at a scale of one this is 412 + 40 + 4 + 28 = 484: a column of 500 takes the
    // single row, one of 480 does not.
    const qreal wideNeed = icon->sizeHint().width() + textW + picker->sizeHint().width() +
                           start->sizeHint().width() + 4 * s.px(10) + s.px(4) + 2 * pad;
    const bool wide = wideNeed <= width;
    // The narrow arrangement lets its texts shrink (down to 60 %) so the start
    // button keeps its place inside the card on narrow windows.
    if (!wide)
        watch.minScale = blurb.minScale = 0.6;
    // The key includes the arrangement because the same two texts are painted with a different
    // smallest scale in each.
    auto* texts = new KeptPaintedBox(
        QSize(ceilInt(textW) + 2, ceilInt(textH)),
        [=](QPainter& p, const QRectF& r) { paintTwoLines(p, r, watchText, watch, blurbText, blurb); },
        faceKey("botTexts", s, {watchText, blurbText, QString::number(wide)}), card);
    texts->setObjectName(QStringLiteral("botTexts"));
    texts->setAccessibleName(watchText + QStringLiteral(", ") + blurbText);
    // The minimum matches the 60 % the texts may shrink to: a text width of 200 allows the box to
    // go down to 122.
    if (!wide) {
        texts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        texts->setMinimumWidth(ceilInt(textW * 0.6) + 2);
    }

    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(int(pad), int(pad), int(pad), int(pad));
    outer->setSpacing(int(s.px(10)));
    auto* row = new QHBoxLayout;
    row->setSpacing(int(s.px(10)));
    row->addWidget(icon);
    row->addWidget(texts);
    row->addStretch(1);
    outer->addLayout(row);
    // The stretch added before this pushes what follows to the right edge. In the narrow
    // arrangement the picker moves to a centred line of its own, so the row has to hold just icon,
    // texts and button.
    if (wide) {
        row->addWidget(picker);
        row->addWidget(start);
    } else {
        row->addWidget(start);
        outer->addWidget(picker, 0, Qt::AlignHCenter);
    }
    return card;
}

QWidget* coinPill(const Sizes& s, std::int64_t coins, QWidget* parent)
{
    const kit::TextStyle style = coinStyle(s);
    const QString text = QString::number(coins);
    const qreal coin = coinDiameter(s);
    const qreal h = std::max(lineHeight(style), coin) + s.px(12);
    // Left padding, coin, gap, digits, right padding: a coin of 20 and digits of 30 give 8 + 20 +
    // 6 + 30 + 14 = 78 at a scale of one.
    const qreal w = s.px(8) + coin + s.px(6) + kit::textAdvance(style.font, text, true) + s.px(14);
    auto* pill = new KeptPaintedBox(
        QSize(ceilInt(w), ceilInt(h)), [=](QPainter& p, const QRectF& r) { paintCoinPill(p, r, s, text); },
        faceKey("coinPill", s, {text}), parent);
    pill->setObjectName(QStringLiteral("coinPill"));
    pill->setAccessibleName(controls::CoinPill::label(coins));
    return pill;
}

theme::CandyButton* roundButton(const Sizes& s, const std::string& symbol, const QString& label,
                                const QColor& tint, QWidget* parent)
{
    auto* button = new theme::CandyButton(parent);
    button->setCandy({tint, 0, true});
    // The side comes from the current look and the zoom, and the symbol follows it: a side of 50
    // gives a symbol of 24.
    const qreal side = looks::buttonSize(currentLook()) * s.zoom;
    button->setFaceSide(side);
    button->setSymbol(symbol, side * 0.48);
    button->setAccessibleName(label);
    button->setToolTip(label);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace home
