// Boosters and the bot's controls.
#include "ui/puzzle/game_bottom_bar.h"

#include "session/game_session.h"
#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/look_size.h"
#include "ui/puzzle/booster_button.h"
#include "ui/puzzle/watch_bot_button.h"
#include "ui/theme/candy_button.h"
#include "ui/theme/palette.h"

#include <QHBoxLayout>

using kit::lookSize;

namespace puzzle {
namespace {

// Builds the booster row and the bot row once, puts both into one layout and lets refresh() show
// one of them, depending on whether the session's bot is playing. The speed, stop and watch
// buttons only tell the session or the bot settings what was clicked; the change signals of those
// two lead back to refresh(), which sets visibility and colours. Both rows have to exist before
// the first refresh(), since it reaches into their buttons.
kit::TextStyle barStyle()
{
    return kit::roundedStyle(lookSize(15), kit::Weight::bold);
}

} // namespace

GameBottomBar::GameBottomBar(GameSession& session, Progress& progress, BotSettings& bot, QWidget* parent)
    : QWidget(parent), m_session(&session), m_bot(bot)
{
    auto* stack = new QHBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addStretch();
    m_boosterRow = buildBoosterRow(progress);
    m_botBar = buildBotBar();
    stack->addWidget(m_boosterRow);
    stack->addWidget(m_botBar);
    stack->addStretch();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Two sources feed the same refresh(): the session decides which row shows, the bot settings
    // which speed is green.
    connect(&session, &GameSession::changed, this, &GameBottomBar::refresh);
    connect(&bot, &BotSettings::speedChanged, this, &GameBottomBar::refresh);
    refresh();
}

QWidget* GameBottomBar::buildBoosterRow(Progress& progress)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The buttons keep room around their faces for badges; 14 points between faces.
    layout->setSpacing(14 - 2 * 12 + 8);
    for (Booster b : boosters::ALL) {
        // The enum value is the index, so the values in ALL have to stay within the three slots of
        // m_boosters.
        m_boosters[std::size_t(b)] = new BoosterButton(b, *m_session, progress, row);
        layout->addWidget(m_boosters[std::size_t(b)]);
    }
    m_watch = new WatchBotButton(row);
    // The session is held by a QPointer, which turns null when the session is destroyed; a click
    // after that does nothing.
    connect(m_watch, &QAbstractButton::clicked, this, [this] {
        if (m_session)
            m_session->startBot();
    });
    layout->addWidget(m_watch);
    return row;
}

QWidget* GameBottomBar::buildBotBar()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (BotSettings::Speed speed : BotSettings::ALL_SPEEDS) {
        auto* b = new theme::CandyButton(row);
        // Named, so the keyboard finds it again on the next level's screen.
        const std::string_view raw = BotSettings::rawValue(speed);
        // The length is passed along because a string_view need not end in a null character. The
        // same raw value is the translation key of the title below, so renaming it changes both.
        b->setObjectName(QStringLiteral("botSpeed_") + QLatin1String(raw.data(), qsizetype(raw.size())));
        b->setTitle(l10n::qtr(BotSettings::rawValue(speed)), barStyle());
        b->setPadding(16, 9);
        // Only the setting changes here; the new colour arrives through speedChanged and
        // refresh().
        connect(b, &QAbstractButton::clicked, this, [this, speed] { m_bot.setSpeed(speed); });
        layout->addWidget(b);
        m_speeds[std::size_t(speed)] = b;
    }
    m_stop = new theme::CandyButton(row);
    m_stop->setObjectName(QStringLiteral("botStop"));
    m_stop->setTitle(l10n::qtr("stop"), barStyle());
    m_stop->setSymbol("stop.fill", lookSize(15));
    m_stop->setPadding(16, 9);
    m_stop->setCandy({theme::color::accentPink(), 16, false});
    connect(m_stop, &QAbstractButton::clicked, this, [this] {
        if (m_session)
            m_session->stopBot();
    });
    layout->addWidget(m_stop);
    return row;
}

bool GameBottomBar::showsBotBar() const
{
    // A session that is gone counts as no bot playing.
    return m_session && m_session->botPlaying();
}

void GameBottomBar::refresh()
{
    if (!m_session)
        return;
    const bool bot = showsBotBar();
    m_boosterRow->setVisible(!bot);
    m_botBar->setVisible(bot);
    m_watch->setEnabled(m_session->phase().isPlaying());
    for (BotSettings::Speed speed : BotSettings::ALL_SPEEDS) {
        // Every speed button is coloured again on each pass, so the one chosen before loses its
        // green.
        const QColor c = speed == m_bot.speed() ? theme::color::accentGreen() : QColor(30, 58, 140);
        m_speeds[std::size_t(speed)]->setCandy({c, 16, false});
    }
    // The booster row keeps its height while the bot bar shows, so the board does not jump.
    setFixedHeight(m_boosterRow->sizeHint().height());
}

} // namespace puzzle
