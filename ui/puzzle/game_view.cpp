// Building the game screen and bringing it in line with the session.
#include "ui/puzzle/game_view.h"

#include "session/app_settings.h"
#include "session/bot_settings.h"
#include "session/language.h"
#include "session/localization.h"
#include "session/progress.h"
#include "session/sound_engine.h"
#include "ui/controls/coin_pill.h"
#include "ui/controls/round_button.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/draw_ahead.h"
#include "ui/kit/overlay.h"
#include "ui/kit/still_blur_effect.h"
#include "ui/puzzle/board_view.h"
#include "ui/puzzle/chapter_names.h"
#include "ui/puzzle/clock_pill.h"
#include "ui/puzzle/game_bottom_bar.h"
#include "ui/puzzle/game_hud.h"
#include "ui/puzzle/game_top_bar.h"
#include "ui/puzzle/hard_banner.h"
#include "ui/puzzle/moves_label.h"
#include "ui/puzzle/status_banner.h"
#include "ui/puzzle/title_block.h"
#include "ui/theme/backdrop.h"

#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace puzzle {
namespace {

// The blur of the column under a card.
constexpr qreal BLUR_RADIUS = 3;
// Builds the screen once, as a column of bars and board over a backdrop, and from then on brings
// it in line through refresh(), which reads session, settings and progress afresh. Clicks and
// shortcuts go to the session, and its change signal leads back to refresh(), so the handlers do
// not touch the bars themselves. The column has to be built before the controls are wired and
// before the first refresh. The layers over one another are placed by layoutLayers(), not by a
// layout.
constexpr QGraphicsBlurEffect::BlurHints BLUR_HINTS = QGraphicsBlurEffect::QualityHint;

} // namespace

GameView::GameView(GameSession& session, std::function<void()> onClose, std::function<void()> onNext,
                   Services services, QWidget* parent)
    : QWidget(parent), m_session(&session), m_onClose(std::move(onClose)), m_onNext(std::move(onNext)),
      m_services(services), m_hardBanner(services.scheduler, *this, [this] { showHardBannerState(); })
{
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    setFocusPolicy(Qt::StrongFocus);
    kit::setLayerHost(this);
    // Siblings stack in the order they are created: the backdrop lies lowest, the column over it,
    // the hard banner on top.
    auto* backdrop = new theme::ArtBackdrop(this);
    const std::string picture = session.isDaily() ? "home" : chapterPicture(session.level().chapter);
    backdrop->setImageName(QString::fromStdString(picture));
    backdrop->setBlur(5);
    backdrop->setDim(0.5);
    backdrop->setTextVeil(true); // the moves, the par line and the level's chapter stand straight on it
    m_backdrop = backdrop;
    // This creates the board and the bars, which the focus proxy, the wiring and the first refresh
    // below all use.
    buildColumn();
    // The screen's keyboard rests on the board, which screen readers name.
    setFocusProxy(m_board);
    m_hardBannerView = new HardBanner(this);
    // Without an explicit hide, a child made before its parent is shown would appear along with
    // it.
    m_hardBannerView->hide();
    wireControls();
    installShortcuts();
    // The signals report only later changes, so the first contents have to be filled in here.
    refresh();
}

GameView::~GameView()
{
    // The session comes from outside, so it is stopped here and not deleted.
    if (m_session)
        m_session->stop();
}

void GameView::buildColumn()
{
    // Bars and board share one widget, so that a single effect and a single mouse setting cover
    // them all while the backdrop stays out of it.
    m_column = new QWidget(this);
    auto* layout = new QVBoxLayout(m_column);
    layout->setContentsMargins(4, 10, 4, 10);
    layout->setSpacing(8);
    m_topBar = new GameTopBar(m_column);
    m_hud = new GameHud(m_column);
    m_board = new BoardView(*m_session, m_services.settings, m_column);
    m_banner = new StatusBanner(m_column);
    // Room is reserved for the texts this level can bring up, not just for the one showing now.
    m_banner->setReservedTexts(possibleBannerTexts(m_session->level()),
                               m_session->level().tutorial.has_value());
    m_bottom = new GameBottomBar(*m_session, m_services.progress, m_services.bot, m_column);
    layout->addWidget(m_topBar);
    layout->addWidget(m_hud);
    layout->addWidget(m_board, 1);
    m_board->setNextBoardSize(
        [this](const Level& level, std::int64_t number) { return boardSizeFor(level, number); });
    layout->addWidget(m_banner);
    layout->addWidget(m_bottom);
    // The bars show with the board's first frame: their faces are drawn ahead with the board, and most are
    // found among the faces the last level's screen drew.
    for (QWidget* bar : std::initializer_list<QWidget*>{m_topBar, m_hud, m_banner, m_bottom})
        kit::drawWidgetSoon(bar);
}

void GameView::wireControls()
{
    GameSession* s = m_session;
    SoundEngine* sound = &m_services.sound;
    connect(m_topBar->pauseButton(), &QAbstractButton::clicked, this, [s, sound] {
        s->pause();
        sound->play(SoundEffect::tap);
    });
    connect(m_topBar->helpButton(), &QAbstractButton::clicked, this, [this, s, sound] {
        // Help pauses only the player's own game. While the bot plays, or in a phase other than
        // playing, the session is left as it is.
        if (s->phase().isPlaying() && !s->botPlaying())
            s->pause();
        openHelp(true);
        sound->play(SoundEffect::tap);
    });
    connect(m_hud->undoButton(), &QAbstractButton::clicked, this, [s] { s->undo(); });
    connect(m_hud->hintButton(), &QAbstractButton::clicked, this, [s] { s->requestHint(); });
    connect(m_banner, &StatusBanner::closeClicked, this, &GameView::closeTutorialTip);
    connect(s, &GameSession::changed, this, &GameView::refresh);
    connect(s, &GameSession::phaseChanged, this, &GameView::onPhase);
    // Progress feeds the coin pill and the list of tips already seen; the relax setting below
    // switches the clock.
    connect(&m_services.progress, &Progress::dataChanged, this, &GameView::refresh);
    connect(&m_services.settings, &AppSettings::relaxChanged, this, &GameView::refresh);
    // Leaving the foreground pauses the session. Coming back does nothing here, so the game does
    // not run on by itself.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && m_session)
            m_session->pause();
    });
}

void GameView::installShortcuts()
{
    // A help sheet, the walkthrough or the pause card holds the keyboard; otherwise the session
    // decides (undo stays open on a loss by moves, as the card's own button is).
    const auto add = [this](const QKeySequence& keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        // The keys work only while the focus is on this screen or one of its children. The default
        // context would answer anywhere in the window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, action = std::move(action)] {
            // Asked at each key press, because cards come and go after the shortcuts are made.
            if (!keyboardHeld())
                action();
        });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { m_session->undo(); });
    add(QKeySequence(Qt::Key_H), [this] { m_session->requestHint(); });
    add(QKeySequence(Qt::Key_P), [this] { togglePause(); });
}

void GameView::togglePause()
{
    // Only a paused game is set back to playing; in every other phase pause() is called.
    if (m_session->phase().kind == GameSession::Phase::Kind::paused)
        m_session->setPhase(GameSession::Phase::playing());
    else
        m_session->pause();
}

void GameView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutLayers();
}

void GameView::layoutLayers()
{
    m_backdrop->setGeometry(rect());
    // The column is centred and has a greatest width. If that were 700, a window of 1000 would put
    // it at x = 150; a narrower window is filled from edge to edge.
    const int w = std::min(width(), MAX_COLUMN_WIDTH);
    m_column->setGeometry((width() - w) / 2, 0, w, height());
    const int bannerH = m_hardBannerView->sizeHint().height();
    m_hardBannerView->setGeometry(0, (height() - bannerH) / 2, width(), bannerH);
    // The radius and hints have to match those in refreshBlur(), so that what is prepared fits the
    // blur shown later. Sizes set before the screen is visible are skipped.
    if (isVisible())
        kit::StillBlurEffect::prepare(m_column->size(), m_column->devicePixelRatioF(), BLUR_RADIUS,
                                      BLUR_HINTS);
}

// Nothing is painted here, as the backdrop child covers the whole area.
void GameView::paintEvent(QPaintEvent*) {}

bool GameView::clockOn() const
{
    // Assisted is asked besides bot playing, so the clock stays off in an assisted game even at
    // moments when the bot is not playing.
    return !m_services.settings.relax() && !m_session->botPlaying() && !m_session->assisted();
}

void GameView::refresh()
{
    // Progress and settings can still signal once the session is gone. The four steps below use
    // m_session without a check and rely on this one.
    if (!m_session)
        return;
    refreshTitle();
    refreshHud();
    refreshBanner();
    refreshBlur();
}

QString GameView::dateSubtitle()
{
    return l10n::mediumDate(QDate::currentDate(), currentLanguage());
}

void GameView::refreshTitle()
{
    const Level& level = m_session->level();
    const QString title =
        m_session->isDaily() ? l10n::qtr("daily") : l10n::qtr("levelN", {m_session->number()});
    const QString subtitle = m_session->isDaily() ? dateSubtitle() : l10n::qtr(chapterKey(level.chapter));
    // Refresh runs on every session change, so the title and the coins are set only when they
    // differ from what is shown.
    if (m_topBar->titleBlock()->title() != title || m_topBar->titleBlock()->subtitle() != subtitle)
        m_topBar->titleBlock()->setContent(title, level.hard, subtitle);
    if (m_topBar->coinPill()->coins() != m_services.progress.data().coins)
        m_topBar->coinPill()->setCoins(m_services.progress.data().coins);
}

void GameView::refreshHud()
{
    const GameSession& s = *m_session;
    m_hud->clock()->setClock(clockOn(), s.remaining());
    const auto moves = s.state().moves;
    const auto limit = s.moveLimit();
    m_hud->moves()->setMoves(moves, limit, s.level().par, int(s.level().blocks.size()));
    m_hud->undoButton()->setEnabled(s.canUndo());
    // The hint button is off while a hint is being worked out, so a second request cannot be
    // clicked; the busy look tells the player why.
    m_hud->hintButton()->setEnabled(s.phase().isPlaying() && !s.thinking());
    m_hud->hintButton()->setBusy(s.thinking());
}

bool GameView::tipApplies() const
{
    const Level& level = m_session->level();
    if (!level.tutorial || m_tutorialDismissed || !m_session->phase().isPlaying())
        return false;
    const auto& seen = m_services.progress.data().tutorialSeen;
    const bool wasSeen = std::find(seen.begin(), seen.end(), *level.tutorial) != seen.end();
    // A tip not seen before stays through the moves. One already seen shows only until the first
    // move: at 0 moves it is there, at 1 it is gone.
    return !wasSeen || m_session->state().moves == 0;
}

// The first match wins: the session's own banner, then the armed booster, then the bot, then the
// tutorial tip. With none of them the text is empty.
QString GameView::bannerText() const
{
    const GameSession& s = *m_session;
    // The session hands over a translation key, not a finished text.
    if (s.banner())
        return l10n::qtr(s.banner()->toStdString());
    if (const auto armed = s.armed()) {
        switch (*armed) {
        case Booster::hammer:
            return l10n::qtr("armHammer");
        case Booster::rocket:
            return l10n::qtr("armRocket");
        case Booster::ufo:
            // The UFO has two prompts; the second replaces the first once a pick is set.
            return l10n::qtr(s.ufoPick() ? "armUfo2" : "armUfo1");
        }
    }
    if (s.botPlaying())
        return l10n::qtr(s.thinking() ? "botThinking" : "botPlaying");
    if (tipApplies())
        return l10n::qtr(*s.level().tutorial);
    return {};
}

// These are the keys bannerText() chooses from. A text added there belongs here as well, or the
// banner's reserved room will not count it. The level is a parameter because the next level is
// measured too.
QStringList GameView::possibleBannerTexts(const Level& level)
{
    QStringList texts;
    for (const char* key : {GameSession::DEAD_END_BANNER, "armHammer", "armRocket", "armUfo1", "armUfo2",
                            "botThinking", "botPlaying"})
        texts << l10n::qtr(key);
    if (const auto& tip = level.tutorial)
        texts << l10n::qtr(*tip);
    return texts;
}

// The board's size on this screen for the numbered level `number`: the title over it and the banner under
// it take the room that level's texts need (a hard badge, a chapter name of two lines, a tip), the board
// the rest of the column.
QSize GameView::boardSizeFor(const Level& level, std::int64_t number) const
{
    // This title and the banner below are never shown; they exist only to measure the other
    // level's texts.
    TitleBlock title;
    title.setContent(l10n::qtr("levelN", {number}), level.hard, l10n::qtr(chapterKey(level.chapter)));
    StatusBanner banner;
    banner.setReservedTexts(possibleBannerTexts(level), level.tutorial.has_value());
    // The difference to the present heights, which may be negative. If the top bar went from 56 to
    // 64 and the banner from 60 to 40, it would be 8 - 20 = -12, and a board 500 high would become
    // 512.
    const int taller = topBarHeight(title.sizeHint().height()) - m_topBar->height() +
                       banner.heightForWidth(m_banner->width()) - m_banner->height();
    return m_board->size() - QSize(0, taller);
}

// The top bar is as tall as its tallest piece.
int GameView::topBarHeight(int titleHeight) const
{
    // The title's height is passed in because it may belong to another level; the buttons and the
    // pill are the same on both.
    return std::max({titleHeight, m_topBar->pauseButton()->sizeHint().height(),
                     m_topBar->helpButton()->sizeHint().height(), m_topBar->coinPill()->sizeHint().height()});
}

void GameView::refreshBanner()
{
    const bool tutorial = m_session->level().tutorial.has_value();
    // The close button belongs to the tip, so it goes away while a session banner or an armed
    // booster's prompt takes the tip's place.
    const bool closable = tutorial && !m_session->banner() && !m_session->armed();
    m_banner->setContent(bannerText(), tutorial, closable);
}

void GameView::refreshBlur()
{
    // The walkthrough lies over a game that may be in the playing phase, so it has to be asked for
    // separately.
    const bool blurred = !m_session->phase().isPlaying() || m_walkthrough;
    // The blur is set only while it shows: any effect over the column, even a disabled one, has every
    // repaint inside it (the clock's, a breathing hint's) drawn from the window down.
    if (blurred && !m_blur) {
        m_blur = new kit::StillBlurEffect(m_column);
        m_blur->setBlurRadius(BLUR_RADIUS);
        m_blur->setBlurHints(BLUR_HINTS);
        m_column->setGraphicsEffect(m_blur);
    } else if (!blurred && m_blur) {
        // The column owns its effect, and setting null deletes it. The pointer is cleared right
        // after and must not be deleted by hand.
        m_column->setGraphicsEffect(nullptr);
        m_blur = nullptr;
    }
    // Under a card the bars and the board get no mouse events. Keys are not covered by this; the
    // shortcuts ask keyboardHeld() instead.
    m_column->setAttribute(Qt::WA_TransparentForMouseEvents, blurred);
}

bool GameView::columnBlurred() const
{
    // The effect exists only while the blur shows, so the pointer itself is the answer.
    return m_blur != nullptr;
}

} // namespace puzzle
