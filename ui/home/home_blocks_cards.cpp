// Measuring and painting of the Blocks cards. Every face lays its texts out
// the same way twice — once to measure, once to paint — through one helper
// per card, so the measured height is the painted one.
#include "ui/home/home_blocks_cards.h"

#include "engine/adventure_levels.h"
#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/shapes.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/theme/candy.h"
#include "ui/theme/palette.h"
#include "ui/theme/sizes.h"

#include <QPainter>

#include <vector>

namespace home {
namespace {

using kit::Weight;

const QColor CARD_BLUE(63, 95, 208);
const QColor SCORE_YELLOW(255, 226, 122);

// One text of a stacked column: a single line that shrinks to fit, or wrapped
// over at most maxLines lines (0: as many as it needs).
struct TextBlock {
    QString text;
    kit::TextStyle style;
    int maxLines = 1;     // 1: one line
    qreal minScale = 0.6; // shrink down to this on one line before overflowing or wrapping
    bool spoken = true;   // part of the card's accessible name
    QString bullet = {};  // drawn before the text, which wraps indented after it

    qreal indent() const { return bullet.isEmpty() ? 0 : kit::textAdvance(style.font, bullet); }
    // A title that shrinks to minScale on one line and only then takes a second line.
    bool wraps(qreal width) const
    {
        if (maxLines == 1)
            return false;
        if (maxLines == 0)
            return true;
        return kit::textAdvance(style.font, text) * minScale > width;
    }
    qreal height(qreal width) const
    {
        const qreal w = width - indent();
        return wraps(w) ? kit::wrappedHeight(text, style, w, maxLines) : lineHeight(style);
    }
    void paint(QPainter& p, const QRectF& full) const
    {
        if (!bullet.isEmpty())
            kit::drawLine(p, QRectF(full.left(), full.top(), indent(), lineHeight(style)), bullet, style,
                          Qt::AlignLeft | Qt::AlignVCenter);
        const QRectF box = full.adjusted(indent(), 0, 0, 0);
        if (wraps(box.width())) {
            kit::drawWrapped(p, box, text, style, Qt::AlignLeft | Qt::AlignTop, maxLines);
            return;
        }
        kit::TextStyle fit = style;
        fit.minScale = minScale;
        kit::drawLine(p, box, text, fit, Qt::AlignLeft | Qt::AlignVCenter);
    }
};

struct TextColumn {
    std::vector<TextBlock> blocks;
    qreal spacing = 0;

    qreal height(qreal width) const
    {
        qreal h = 0;
        for (const TextBlock& b : blocks)
            h += b.height(width);
        return h + spacing * qreal(std::max<std::size_t>(blocks.size(), 1) - 1);
    }
    void paint(QPainter& p, qreal left, qreal top, qreal width) const
    {
        qreal y = top;
        for (const TextBlock& b : blocks) {
            const qreal h = b.height(width);
            b.paint(p, QRectF(left, y, width, h));
            y += h + spacing;
        }
    }
    // What a screen reader hears: the spoken texts in order, a comma between them unless a text already
    // ends its sentence.
    QString joined() const
    {
        QString spoken;
        for (const TextBlock& b : blocks) {
            if (!b.spoken)
                continue;
            if (!spoken.isEmpty())
                spoken += endsSentence(spoken) ? QStringLiteral(" ") : QStringLiteral(", ");
            spoken += b.text;
        }
        return spoken;
    }
    static bool endsSentence(const QString& text)
    {
        return QStringLiteral(".!?:。！？：").contains(text.back());
    }
};

// A glossy row card: a symbol on the left (optional), the text column, and a
// symbol on the right, padded on all sides, with room for its shadow.
struct RowCard {
    Sizes scale;
    QColor color;
    qreal radius = 22;
    qreal padding = 16;
    qreal spacing = 12;
    TextColumn texts;
    const char* leading = nullptr;
    qreal leadingSize = 0;
    const char* trailing = nullptr;
    qreal trailingSize = 0;
    QColor trailingColor = Qt::white;
    bool trailingShadow = false;

    qreal textWidth(qreal width) const
    {
        const QMarginsF room = candyShadowRoom(scale);
        qreal w =
            width - room.left() - room.right() - 2 * scale.px(padding) - trailingSize - scale.px(spacing);
        if (leading)
            w -= leadingSize + scale.px(spacing);
        return std::max<qreal>(40, w);
    }
    qreal height(qreal width) const
    {
        const QMarginsF room = candyShadowRoom(scale);
        const qreal content = std::max({texts.height(textWidth(width)), leadingSize, trailingSize * 1.05});
        return std::ceil(content + 2 * scale.px(padding) + room.top() + room.bottom());
    }
    void paint(QPainter& p, const QRectF& rect) const
    {
        const QRectF body = rect.marginsRemoved(candyShadowRoom(scale));
        theme::Candy{color, radius, false}.paint(p, body, [&](QPainter& q) {
            const QRectF inner =
                body.adjusted(scale.px(padding), scale.px(padding), -scale.px(padding), -scale.px(padding));
            qreal left = inner.left();
            const qreal cy = body.center().y();
            if (leading) {
                kit::drawSymbol(q, leading, {left + leadingSize / 2, cy}, leadingSize, Qt::white);
                left += leadingSize + scale.px(spacing);
            }
            const qreal tw = textWidth(rect.width());
            texts.paint(q, left, cy - texts.height(tw) / 2, tw);
            const QPointF at(inner.right() - trailingSize / 2, cy);
            if (trailingShadow)
                kit::drawSymbol(q, trailing, at + QPointF(0, scale.px(3)), trailingSize, QColor(0, 0, 0, 76));
            kit::drawSymbol(q, trailing, at, trailingSize, trailingColor);
        });
    }
    CardFace face() const
    {
        const RowCard card = *this;
        return {[card](qreal w) { return card.height(w); },
                [card](QPainter& p, const QRectF& r) { card.paint(p, r); }, texts.joined()};
    }
};

// The big green card: texts on the left, the play symbol on the right.
RowCard playCard(const Sizes& s, TextColumn texts)
{
    RowCard card{s, theme::color::accentGreen(), 26, 18, 14, std::move(texts)};
    card.trailing = "play.circle.fill";
    card.trailingSize = s.font(60);
    card.trailingShadow = true;
    return card;
}

// The blue card: a symbol, texts, and a chevron.
RowCard chevronCard(const Sizes& s, const char* symbol, qreal symbolSize, TextColumn texts)
{
    RowCard card{s, CARD_BLUE, 22, 16, 12, std::move(texts)};
    card.leading = symbol;
    card.leadingSize = s.font(symbolSize);
    card.trailing = "chevron.right.circle.fill";
    card.trailingSize = s.font(28);
    card.trailingColor = kit::withAlpha(Qt::white, 0.9);
    return card;
}

// A flat panel of one fill with a text column, for the lines and help cards.
CardFace panel(const Sizes& s, TextColumn texts, const QColor& fill, QMarginsF padding, bool centred)
{
    auto inner = [s, padding](qreal w) { return w - s.px(padding.left() + padding.right()); };
    auto height = [=](qreal w) {
        return std::ceil(texts.height(inner(w)) + s.px(padding.top() + padding.bottom()));
    };
    auto paint = [=](QPainter& p, const QRectF& r) {
        p.fillPath(kit::continuousRoundedRect(r, s.px(16)), fill);
        if (!centred) {
            texts.paint(p, r.left() + s.px(padding.left()), r.top() + s.px(padding.top()), inner(r.width()));
            return;
        }
        for (const TextBlock& b : texts.blocks) {
            const QRectF box(r.left() + s.px(padding.left()), r.top() + s.px(padding.top()), inner(r.width()),
                             b.height(inner(r.width())));
            kit::drawWrapped(p, box, b.text, b.style, Qt::AlignHCenter | Qt::AlignTop);
        }
    };
    return {height, paint, texts.joined()};
}

} // namespace

CardFace endlessCard(const Sizes& s, bool saved, std::optional<std::int64_t> runScore)
{
    TextColumn texts{{}, s.px(4)};
    texts.blocks.push_back({l10n::qtr("endlessBlurb"),
                            kit::plainStyle(s.font(13), Weight::semibold, kit::withAlpha(Qt::white, 0.92)), 0,
                            0.6, false});
    texts.blocks.push_back({l10n::qtr(saved ? "endlessContinue" : "endlessPlay"),
                            withShadow(kit::roundedStyle(s.font(26), Weight::heavy), 0.3, 1, 2), 2, 0.7});
    if (runScore)
        texts.blocks.push_back(
            {l10n::qtr("scoreN", {*runScore}), kit::roundedStyle(s.font(14), Weight::bold, SCORE_YELLOW)});
    return playCard(s, std::move(texts)).face();
}

CardFace endlessDailyCard(const Sizes& s, std::int64_t bestToday, std::optional<std::int64_t> runScore)
{
    TextColumn texts{{}, s.px(2)};
    texts.blocks.push_back({l10n::qtr("endlessDaily"), kit::roundedStyle(s.font(20), Weight::heavy), 1, 0.6});
    const QString sub =
        bestToday > 0 ? l10n::qtr("endlessBestToday", {bestToday}) : l10n::qtr("endlessDailyBlurb");
    texts.blocks.push_back(
        {sub, kit::plainStyle(s.font(13), Weight::regular, kit::withAlpha(Qt::white, 0.9)), 0});
    if (runScore)
        texts.blocks.push_back(
            {l10n::qtr("scoreN", {*runScore}), kit::roundedStyle(s.font(13), Weight::bold, SCORE_YELLOW)});
    return chevronCard(s, "calendar", 30, std::move(texts)).face();
}

CardFace endlessStatsLine(const Sizes& s, std::int64_t best, std::int64_t played, std::int64_t bestCombo)
{
    TextColumn texts;
    texts.blocks.push_back({l10n::qtr("endlessStats", {best, played, bestCombo}),
                            kit::roundedStyle(s.font(14), Weight::bold), 0});
    return panel(s, std::move(texts), QColor(0, 0, 0, 76), QMarginsF(10, 12, 10, 12), true);
}

CardFace blocksHelpCard(const Sizes& s, const char* titleKey, const char* bulletPrefix, int bullets)
{
    TextColumn texts{{}, s.px(8)};
    texts.blocks.push_back({l10n::qtr(titleKey),
                            kit::roundedStyle(s.font(15), Weight::heavy, theme::accentTextColor()), 1, 0.6});
    for (int i = 1; i <= bullets; ++i) {
        const std::string key = std::string(bulletPrefix) + std::to_string(i);
        texts.blocks.push_back({l10n::qtr(key),
                                kit::plainStyle(s.font(13), Weight::regular, kit::withAlpha(Qt::white, 0.9)),
                                0, 0.6, true, QStringLiteral("•  ")});
    }
    // The bot card's fill beside it: on the light sky a plain dark veil leaves the text too faint.
    return panel(s, std::move(texts), theme::botCardColor(), QMarginsF(14, 14, 14, 14), false);
}

CardFace adventureCard(const Sizes& s, bool anyStars, int goal)
{
    TextColumn texts{{}, s.px(4)};
    const auto caption = kit::plainStyle(s.font(13), Weight::semibold, kit::withAlpha(Qt::white, 0.9));
    texts.blocks.push_back({l10n::qtr(anyStars ? "continue" : "startPlaying"), caption, 1, 0.6});
    texts.blocks.push_back({l10n::qtr("levelN", {goal}),
                            withShadow(kit::roundedStyle(s.font(32), Weight::heavy), 0.3, 1, 2), 1, 0.6});
    texts.blocks.push_back({l10n::qtr("chapterN", {(goal - 1) / ADVENTURE_CHAPTER_SIZE + 1}),
                            kit::plainStyle(s.font(13), Weight::regular, kit::withAlpha(Qt::white, 0.9)), 1,
                            0.6});
    return playCard(s, std::move(texts)).face();
}

CardFace adventureMapCard(const Sizes& s, std::int64_t stars, std::int64_t maxStars)
{
    TextColumn texts;
    texts.blocks.push_back({l10n::qtr("adventureStats", {stars, maxStars}),
                            kit::roundedStyle(s.font(18), Weight::heavy), 1, 0.6});
    CardFace face = chevronCard(s, "map.fill", 28, std::move(texts)).face();
    // The picture of a map says where the card leads; a screen reader hears it said.
    face.accessibleName = l10n::qtr("readerOpenMap") + QStringLiteral(", ") + face.accessibleName;
    return face;
}

} // namespace home
