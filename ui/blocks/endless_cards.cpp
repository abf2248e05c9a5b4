// The end cards' content: game over for classic and daily runs, the result of
// an Adventure level, and the pieces they share.
#include "ui/blocks/endless_cards.h"

#include "engine/endless_score.h"
#include "session/localization.h"
#include "session/progress.h"
#include "ui/blocks/endless_panel.h"
#include "ui/blocks/endless_revive_button.h"
#include "ui/controls/card_button.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/kit/text_label.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/mascot_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

namespace blocks {
namespace {

using kit::lookSize;

// Builds the end cards as a column of widgets inside a new EndlessPanel. The two public builders
// at the end decide which rows appear and in what order, and the helpers before them make those
// rows and buttons. Values come in through the data structs and are fixed when the card is built,
// so a changed score needs a new card. Clicks go out through the callbacks in EndCardActions,
// except sharing, which the share button handles itself.
const QColor GOLD_TEXT(255, 226, 122);
const QColor STAR_LIT(255, 211, 90);

kit::TextLabel* title(const char* key, qreal base)
{
    auto* label =
        new kit::TextLabel(l10n::qtr(key), kit::roundedStyle(lookSize(base), kit::Weight::heavy)
                                               .withShadow({kit::withAlpha(Qt::black, 0.35), 1, {0, 2}}));
    label->setMaxLines(0);
    label->setObjectName(QStringLiteral("title"));
    return label;
}

kit::TextLabel* note(const char* key)
{
    auto* label = new kit::TextLabel(
        l10n::qtr(key), kit::plainStyle(lookSize(14), kit::Weight::regular, EndlessPanel::noteColor(0.8)));
    label->setMaxLines(0);
    return label;
}

// A symbol before a line of text, the pair centred.
class SymbolLine : public QWidget {
  public:
    // Keeps the symbol name as a bare pointer, so it must outlive the widget; the callers here
    // pass string literals.
    SymbolLine(const char* symbol, const QString& text, const kit::TextStyle& style, qreal spacing = 6)
        : m_symbol(symbol), m_text(text), m_style(style), m_spacing(spacing)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setAccessibleName(text);
    }
    QSize sizeHint() const override
    {
        const QSizeF t = kit::lineSize(m_text, m_style);
        // The casts drop fractions and the added pixels make up for them: text 80.6 wide, a symbol
        // of 20 and spacing 6 give 106, then 110.
        return {int(t.width() + symbolSide() + m_spacing) + 4, int(std::max(t.height(), symbolSide())) + 2};
    }
    // Lets a layout squeeze the line below its natural width, down to three symbol sides;
    // paintEvent then narrows the text's share.
    QSize minimumSizeHint() const override { return {int(symbolSide() * 3), sizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal side = symbolSide();
        // Text gets at most what the symbol and gap leave. At width 100 with side 20 and spacing
        // 6, text of 50 keeps its width and the pair starts at 12; text of 90 is held to 74 and
        // the pair starts at 0.
        const qreal textW = std::min(kit::lineSize(m_text, m_style).width(), width() - side - m_spacing);
        const qreal left = (width() - (side + m_spacing + textW)) / 2;
        kit::drawSymbol(p, m_symbol, QPointF(left + side / 2, height() / 2.0), side, m_style.brush);
        kit::drawLine(p, QRectF(left + side + m_spacing, 0, textW, height()), m_text, m_style,
                      Qt::AlignLeft | Qt::AlignVCenter);
    }

  private:
    // Asks QFontInfo, not QFont, because QFont::pixelSize() is -1 for a font sized in points.
    qreal symbolSide() const { return QFontInfo(m_style.font).pixelSize(); }

    const char* m_symbol;
    QString m_text;
    kit::TextStyle m_style;
    qreal m_spacing;
};

// The gold figures and lines of the cards, with their soft drop shadow.
kit::TextStyle goldStyle(qreal base)
{
    return kit::roundedStyle(lookSize(base), kit::Weight::heavy, GOLD_TEXT)
        .withShadow({kit::withAlpha(Qt::black, 0.35), 1, {0, 1.5}});
}

SymbolLine* coinsLine(std::int64_t coins, qreal base)
{
    auto* line = new SymbolLine("circle.hexagongrid.fill", QStringLiteral("+%1").arg(coins), goldStyle(base));
    line->setObjectName(QStringLiteral("coins"));
    return line;
}

// Three result stars, the middle one larger; lit ones gold, the rest faint outlines.
class ResultStars : public QWidget {
  public:
    explicit ResultStars(int lit) : m_lit(lit)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setObjectName(QStringLiteral("stars"));
    }
    int lit() const { return m_lit; }
    QSize sizeHint() const override
    {
        // If lookSize left the sizes unchanged, the width would be 138 * 0.9 + 16 = 140.2, cut to
        // 140, plus 8 = 148, and the height 60. The SPACING used here must stay the one paintEvent
        // uses, or the row no longer fits its hint.
        return {int(lookSize(42 + 54 + 42) * 0.9 + 2 * SPACING) + 8, int(lookSize(54) + 6)};
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal gap = SPACING;
        const qreal sizes[3] = {lookSize(42), lookSize(54), lookSize(42)};
        // A symbol fills about 0.9 of its size across; the gap is between the visible stars.
        qreal x = (width() - (sizes[0] + sizes[1] + sizes[2]) * 0.9 - 2 * gap) / 2;
        // Here x is the left edge of the visible star. At width 148 with unscaled sizes it starts
        // at 3.9, then moves by 37.8 + 8 to 49.7, which puts the middle star's centre at 74, half
        // the width.
        for (int n = 1; n <= 3; ++n) {
            const qreal s = sizes[n - 1];
            const QPointF centre(x + s * 0.45, height() / 2.0 - 1);
            // The count is not clamped: 0 or less lights no star, and 3 or more lights all three.
            const bool on = n <= m_lit;
            const QPainterPath shape = kit::symbolOutline(on ? "star.fill" : "star", centre, s);
            // The shadow is the same outline moved 2 down, filled first so that the star covers
            // it.
            p.fillPath(shape.translated(0, 2), kit::withAlpha(Qt::black, 0.25));
            p.fillPath(shape, on ? STAR_LIT : kit::withAlpha(Qt::white, 0.4));
            x += s * 0.9 + gap;
        }
    }

  private:
    static constexpr qreal SPACING = 8;
    int m_lit;
};

// Share: this desktop has no share sheet, so the score's text goes to the
// clipboard and the button says it is there.
class ShareButton : public theme::CandyButton {
  public:
    explicit ShareButton(QString text) : m_text(std::move(text))
    {
        setObjectName(QStringLiteral("share"));
        setCandy({QColor(122, 79, 224), 18, false});
        setPadding(12, 11);
        setFullWidth(true);
        setFace(QStringLiteral("square.and.arrow.up"), l10n::qtr("shareBtn"));
        // The copied face stays for the life of the button, as nothing sets the first one back;
        // another click copies the same text again. With the button as context, the connection
        // ends when it is destroyed.
        connect(this, &QAbstractButton::clicked, this, [this] {
            QGuiApplication::clipboard()->setText(m_text);
            setFace(QStringLiteral("checkmark.circle.fill"), l10n::qtr("shareCopied"));
        });
    }

  private:
    // Both faces go through here, so that the symbol, the visible title and the accessible name
    // change together.
    void setFace(const QString& symbol, const QString& title)
    {
        // The share label keeps one size in every look.
        setSymbol(symbol.toStdString(), 17);
        setTitle(title, kit::roundedStyle(17, kit::Weight::heavy)
                            .withShadow({kit::withAlpha(Qt::black, 0.3), 1, {0, 1.5}})
                            .withMinScale(0.6));
        setAccessibleName(title);
    }

    QString m_text;
};

controls::CardButton* button(const EndlessPanel& card, const char* key, bool primary,
                             std::function<void()> action, const char* name)
{
    auto* b = card.button(l10n::qtr(key), primary, std::move(action));
    b->setObjectName(QLatin1String(name));
    return b;
}

// Two widgets side by side: centred at their natural widths, or sharing the width.
QHBoxLayout* pair(QWidget* a, QWidget* b, int spacing, bool centred)
{
    // The row has no parent yet: the caller must add it to a layout, which takes ownership of it
    // and places both widgets on the card.
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    if (centred)
        row->addStretch();
    // Factor 1 on both shares the width evenly, so 310 with spacing 10 gives 150 each if their
    // minimum widths allow. Factor 0 leaves the spare width to the stretches at the ends.
    row->addWidget(a, centred ? 0 : 1);
    row->addWidget(b, centred ? 0 : 1);
    if (centred)
        row->addStretch();
    return row;
}

void addRevive(EndlessPanel* card, bool affordable, const std::function<void()>& revive)
{
    // This button is not made by card.button(), so its action is passed through the panel's
    // guarded() here.
    card->column()->addWidget(new EndlessReviveButton(affordable, card->guarded(revive)));
}

void addMascot(EndlessPanel* card, bool cheer)
{
    // The alignment keeps the mascot at its own width in the middle instead of stretching it
    // across the column.
    card->column()->addWidget(
        new theme::MascotView(cheer ? Bubble::Pose::cheer : Bubble::Pose::oops, 92, true), 0,
        Qt::AlignHCenter);
}

QWidget* scoreLabel(std::int64_t score)
{
    auto* label = new kit::TextLabel(QString::number(score),
                                     kit::roundedStyle(lookSize(54), kit::Weight::heavy, GOLD_TEXT)
                                         .withMonoDigits()
                                         .withMinScale(0.5)
                                         .withShadow({kit::withAlpha(Qt::black, 0.4), 2, {0, 2}}));
    label->setObjectName(QStringLiteral("score"));
    return label;
}

QWidget* bestLine(std::int64_t score, std::int64_t best)
{
    // The best passed in must be the one from before this run: once it includes the score, this
    // test can no longer succeed. A score of 500 against 400 takes this branch, while 400 against
    // 400 shows the plain best line.
    if (EndlessCards::newBest(score, best)) {
        auto* line = new SymbolLine("sparkles", l10n::qtr("newBest"), goldStyle(16));
        line->setObjectName(QStringLiteral("newBest"));
        return line;
    }
    auto* label =
        new kit::TextLabel(l10n::qtr("bestN", {best}), kit::plainStyle(lookSize(14), kit::Weight::semibold,
                                                                       EndlessPanel::noteColor(0.8)));
    label->setObjectName(QStringLiteral("best"));
    return label;
}

} // namespace

std::int64_t EndlessCards::runCoins(std::int64_t score)
{
    // Defers to the engine's rule, so the card holds no second copy of the rate to keep in step.
    return endlessRunCoins(score);
}

int EndlessCards::litStars(const AdventureResultCard& card)
{
    // In the recorded pair, first is the stars and second the coins.
    return card.result ? card.result->first : 1;
}

QString EndlessCards::shareText(std::int64_t score)
{
    return l10n::qtr("shareScore", {score});
}

EndlessPanel* EndlessCards::gameOver(const GameOverCard& data, const EndCardActions& actions)
{
    // Made without a parent, so whoever receives the card has to take ownership of it.
    auto* card = new EndlessPanel;
    auto* column = card->column();
    // Uses the same test as bestLine, so the mascot cheers exactly when the new-best line is
    // shown.
    addMascot(card, newBest(data.score, data.best));
    column->addWidget(title("noRoom", 28));
    column->addWidget(note("noRoomHelp"));
    column->addWidget(scoreLabel(data.score));
    // The best and the coins share a line, and replay and home a row, so the
    // whole card fits the smallest window (and the overlay's 680-point frame).
    column->addLayout(pair(bestLine(data.score, data.best), coinsLine(runCoins(data.score), 20), 18, true));
    if (data.reviveOffered)
        addRevive(card, data.reviveAffordable, actions.revive);
    column->addWidget(new ShareButton(shareText(data.score)));
    // Replay is the primary button only when no revive is offered. An offer that can't be afforded
    // still makes it secondary.
    auto* replay = button(*card, "replay", !data.reviveOffered, actions.replay, "replay");
    auto* home = button(*card, "home", false, actions.close, "home");
    // Side by side, a primary and a secondary button stand equally tall.
    const int tall = std::max(replay->sizeHint().height(), home->sizeHint().height());
    // The taller hint becomes the minimum of both: hints of 52 and 48 give 52 for each. It is
    // measured once, while the card is built.
    replay->setMinimumHeight(tall);
    home->setMinimumHeight(tall);
    column->addLayout(pair(replay, home, 10, false));
    return card;
}

EndlessPanel* EndlessCards::adventureResult(const AdventureResultCard& data, const EndCardActions& actions)
{
    auto* card = new EndlessPanel;
    auto* column = card->column();
    addMascot(card, data.won);
    if (data.won) {
        column->addWidget(title("levelClear", 30));
        column->addWidget(new ResultStars(litStars(data)));
        // A win with no record, or one that paid nothing, gets no coins line rather than a "+0".
        if (data.result && data.result->second > 0)
            column->addWidget(coinsLine(data.result->second, 22));
        // Both conditions are needed: the last level has nothing after it even if a callback is
        // given, and calling an empty std::function would throw.
        if (data.level < LAST_LEVEL && actions.next)
            column->addWidget(button(*card, "nextLevel", true, actions.next, "next"));
        column->addWidget(button(*card, "replay", false, actions.replay, "replay"));
    } else {
        // A loss with moves left means the pieces no longer fitted: 12 of 20 shows "noRoom", 20 of
        // 20 shows "outOfMoves".
        column->addWidget(title(data.moves < data.limit ? "noRoom" : "outOfMoves", 28));
        column->addWidget(note("advRetryHelp"));
        if (data.reviveOffered)
            addRevive(card, data.reviveAffordable, actions.revive);
        column->addWidget(button(*card, "replay", !data.reviveOffered, actions.replay, "replay"));
    }
    // Added after both branches, so a won and a lost card alike end with the way out.
    column->addWidget(button(*card, "modeAdventure", false, actions.close, "close"));
    return card;
}

} // namespace blocks
