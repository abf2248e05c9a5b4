// Card contents.
#include "ui/puzzle/game_cards.h"

#include "session/localization.h"
#include "session/scheduler.h"
#include "ui/controls/card_button.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text_label.h"
#include "ui/puzzle/count_up.h"
#include "ui/puzzle/plain_button.h"
#include "ui/puzzle/star_row.h"
#include "ui/theme/card_panel.h"
#include "ui/theme/mascot_view.h"

#include <QHBoxLayout>
#include <QPainter>

using controls::CardButton;
using kit::lookSize;

namespace puzzle {
namespace {

// Builds each card as a new panel without a parent and fills its column from top to bottom with
// the small helpers for titles, lines, buttons and button pairs. The caller gets the panel and has
// to place it. Callbacks are copied into the buttons' click handlers, so the action structs need
// not outlive the builder call. An empty callback for the next level or for undo leaves that
// button out; any other empty one gives a button whose click does nothing.
kit::TextLabel* title(const QString& text, qreal base)
{
    auto* label = new kit::TextLabel(text, kit::roundedStyle(lookSize(base), kit::Weight::heavy)
                                               .withShadow({kit::withAlpha(Qt::black, 0.35), 1, {0, 2}})
                                               .withMinScale(0.6));
    label->setMaxLines(0);
    return label;
}

kit::TextLabel* line(const QString& text, qreal base, kit::Weight weight, const QColor& color)
{
    auto* label = new kit::TextLabel(text, kit::roundedStyle(lookSize(base), weight, color));
    label->setMaxLines(0);
    return label;
}

CardButton* button(const char* key, bool primary, const std::function<void()>& action)
{
    auto* b = new CardButton(l10n::qtr(key), primary);
    // The action is captured by value because the reference ends with the builder's call. It is
    // tested first, since calling an empty std::function throws. With the button as context, the
    // connection ends when the button does.
    QObject::connect(b, &QAbstractButton::clicked, b, [action] {
        if (action)
            action();
    });
    return b;
}

// The layout is returned without a parent; the caller's addLayout() takes it over.
QHBoxLayout* pair(QWidget* a, QWidget* b)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(a);
    row->addWidget(b);
    return row;
}

// A symbol beside a line of text, centred.
class SymbolLine : public QWidget {
  public:
    SymbolLine(const char* symbol, const QString& text, const kit::TextStyle& style, qreal symbolPoints)
        : m_symbol(symbol), m_text(text), m_style(style), m_points(symbolPoints)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The text is painted rather than held by a label, so a screen reader gets it from this
        // name.
        setAccessibleName(text);
    }
    QSize sizeHint() const override
    {
        const QSizeF t = kit::lineSize(m_text, m_style);
        // The symbol takes 1.2 times its point size, then comes a gap of 8. With 20 points and a
        // text of 100 by 18 the hint is 100 + 24 + 8 = 132 wide and max(18, 22) + 4 = 26 high.
        return {int(t.width() + m_points * 1.2 + 8), int(std::max(t.height(), m_points * 1.1) + 4)};
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The text gets at most what the symbol and the gap leave. With 20 points and a text of
        // 100, a widget 112 wide leaves it 112 - 24 - 8 = 80.
        const qreal textW = std::min(kit::lineSize(m_text, m_style).width(), width() - m_points * 1.2 - 8);
        const qreal total = m_points * 1.2 + 8 + textW;
        // Symbol, gap and text are centred as one block. For a block of 132 in a width of 200,
        // left is 34, the symbol's centre lies at 34 + 12 = 46 and the text starts at 34 + 24 + 8
        // = 66.
        const qreal left = width() / 2.0 - total / 2;
        kit::drawSymbol(p, m_symbol, QPointF(left + m_points * 0.6, height() / 2.0), m_points, m_style.brush);
        kit::drawLine(p, QRectF(left + m_points * 1.2 + 8, 0, textW, height()), m_text, m_style,
                      Qt::AlignLeft | Qt::AlignVCenter);
    }

  private:
    // Only the pointer is kept, so the string has to outlive the widget; the callers here pass
    // literals.
    const char* m_symbol;
    QString m_text;
    kit::TextStyle m_style;
    qreal m_points;
};

} // namespace

std::pair<const char*, const char*> GameCards::loseKeys(GameSession::LoseReason reason)
{
    // There is no default branch, so a compiler that checks enum switches can point out a new
    // reason. A value outside the list gets the texts of a stuck board from the return at the end.
    switch (reason) {
    case GameSession::LoseReason::time:
        return {"timeUp", "timeUpHelp"};
    case GameSession::LoseReason::fuse:
        return {"fuseOut", "fuseHelp"};
    case GameSession::LoseReason::stuck:
        return {"noMoves", "noMovesHelp"};
    case GameSession::LoseReason::moves:
        return {"outOfMoves", "outOfMovesHelp"};
    }
    return {"noMoves", "noMovesHelp"};
}

// "Got it" and "Skip" run the same callback, so whoever handles it cannot tell which was clicked.
// Without a demo the text follows the title directly.
theme::CardPanel* GameCards::walkthrough(QWidget* demo, const WalkthroughActions& actions)
{
    auto* card = new theme::CardPanel;
    auto* column = card->column();
    column->addWidget(new theme::MascotView(Bubble::Pose::happy, 72, true), 0, Qt::AlignHCenter);
    column->addWidget(title(l10n::qtr("walkTitle"), 26));
    if (demo)
        column->addWidget(demo, 0, Qt::AlignHCenter);
    column->addWidget(line(l10n::qtr("tut1"), 16, kit::Weight::medium, Qt::white));
    column->addWidget(button("gotIt", true, actions.dismiss));
    auto* skipButton =
        new PlainButton(l10n::qtr("skip"), kit::roundedStyle(lookSize(14), kit::Weight::semibold,
                                                             kit::withAlpha(Qt::white, 0.8)));
    // The callback is copied out of `actions`, which is gone by the time of the click.
    QObject::connect(skipButton, &QAbstractButton::clicked, skipButton, [d = actions.dismiss] {
        if (d)
            d();
    });
    column->addWidget(skipButton, 0, Qt::AlignHCenter);
    return card;
}

theme::CardPanel* GameCards::paused(const PauseActions& a)
{
    auto* card = new theme::CardPanel;
    auto* column = card->column();
    column->addWidget(title(l10n::qtr("paused"), 28));
    // Resume is the one primary button of this card; the others are secondary.
    column->addWidget(button("resume", true, a.resume));
    column->addWidget(button("restart", false, a.restart));
    column->addLayout(pair(button("settings", false, a.settings), button("help", false, a.help)));
    column->addWidget(button("home", false, a.home));
    return card;
}

theme::CardPanel* GameCards::won(const GameSession::Result& result, long long moves, long long par,
                                 const ResultActions& a)
{
    auto* card = new theme::CardPanel;
    auto* column = card->column();
    column->addWidget(new theme::MascotView(Bubble::Pose::cheer, 92, true), 0, Qt::AlignHCenter);
    column->addWidget(title(l10n::qtr(result.assisted ? "botSolved" : "cleared"), 28));
    const QColor soft = kit::withAlpha(Qt::white, 0.86);
    // The stars and the coin count get the same scheduler, so a caller that passes its own
    // controls the timing of both.
    Scheduler& scheduler = a.scheduler ? *a.scheduler : Scheduler::main();
    // An assisted win shows a note in place of stars, garden, coins, swift bonus and the moves
    // line.
    if (result.assisted) {
        column->addWidget(line(l10n::qtr("botNoStars"), 13, kit::Weight::regular, soft));
    } else {
        column->addWidget(new StarRow(result.stars, a.starSound, scheduler));
        const QColor gold(255, 226, 122);
        // The garden line appears only when the result carries a garden value.
        if (result.garden) {
            column->addWidget(new SymbolLine("sparkles", l10n::qtr("gardenGrew", {*result.garden, 40}),
                                             kit::roundedStyle(lookSize(14), kit::Weight::semibold, gold),
                                             lookSize(14)));
        }
        auto* coins = new QHBoxLayout;
        coins->setSpacing(8);
        // A stretch on each side keeps the coin symbol and its number together in the middle.
        coins->addStretch();
        coins->addWidget(new SymbolLine("circle.hexagongrid.fill", QString(),
                                        kit::roundedStyle(lookSize(24), kit::Weight::regular, gold),
                                        lookSize(24)));
        coins->addWidget(new CountUp(result.coins, scheduler));
        coins->addStretch();
        column->addLayout(coins);
        if (result.swift)
            column->addWidget(line(l10n::qtr("swiftBonus"), 13, kit::Weight::regular, soft));
        column->addWidget(line(l10n::qtr("movesPar", {moves, par}), 13, kit::Weight::regular, soft));
    }
    // Without a next level the card has no primary button, as replay and home are both secondary.
    if (a.next)
        column->addWidget(button("nextLevel", true, a.next));
    column->addLayout(pair(button("replay", false, a.replay), button("home", false, a.home)));
    return card;
}

theme::CardPanel* GameCards::lost(GameSession::LoseReason reason, const LoseActions& a)
{
    auto* card = new theme::CardPanel;
    auto* column = card->column();
    // One lookup gives both keys, so the title and the explanation come from the same reason.
    const auto [titleKey, helpKey] = loseKeys(reason);
    column->addWidget(new theme::MascotView(Bubble::Pose::oops, 92, true), 0, Qt::AlignHCenter);
    column->addWidget(title(l10n::qtr(titleKey), 28));
    column->addWidget(line(l10n::qtr(helpKey), 14, kit::Weight::regular, kit::withAlpha(Qt::white, 0.86)));
    if (a.undo)
        column->addWidget(button("undoMove", false, a.undo));
    // Trying again stays the primary choice even when undo is offered above it.
    column->addWidget(button("tryAgain", true, a.tryAgain));
    column->addWidget(button("home", false, a.home));
    return card;
}

// Unlike the other texts, `tip` is shown as it comes and is not looked up as a key, so the caller
// has to translate it. An empty tip leaves just the introduction.
theme::CardPanel* GameCards::helpFallback(const QString& tip, const std::function<void()>& done)
{
    auto* card = new theme::CardPanel;
    auto* column = card->column();
    column->addWidget(title(l10n::qtr("help"), 28));
    column->addWidget(line(l10n::qtr("helpIntro"), 16, kit::Weight::medium, Qt::white));
    if (!tip.isEmpty())
        column->addWidget(line(tip, 16, kit::Weight::medium, Qt::white));
    column->addWidget(button("done", true, done));
    return card;
}

} // namespace puzzle
