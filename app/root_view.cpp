// Screen state, screen building and the transitions of the root view.
#include "app/root_view.h"

#include "app/app_context.h"
#include "engine/adventure_levels.h"
#include "engine/level_bank.h"
#include "session/bot_settings.h"
#include "session/endless_session.h"
#include "session/game_session.h"
#include "session/sound_engine.h"
#include "ui/home/home_view.h"
#include "ui/kit/draw_ahead.h"
#include "ui/kit/motion.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/text_observed.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <utility>

namespace {

// A screen drawn once into memory the root view keeps from one change to the next (a window's pixels,
// 11 MB at 760 × 900 on a screen of ratio 2): a fresh picture of that size is faulted in page by page on
// the very frame that draws it. It is rendered as an effect's own source renders its widget.
class KeptPicture {
  public:
    KeptPicture(QWidget& screen, QPixmap& memory) : m_screen(screen), m_memory(memory) {}

    const QPixmap& at(qreal ratio)
    {
        if (m_drawn && m_memory.devicePixelRatio() == ratio)
            return m_memory;
        const QSize pixels = m_screen.size() * ratio;
        if (m_memory.size() != pixels) {
            m_memory = QPixmap();
            m_memory = QPixmap(pixels);
        }
        m_memory.setDevicePixelRatio(ratio);
        m_memory.fill(Qt::transparent);
        m_screen.render(&m_memory, QPoint(), QRegion(), QWidget::DrawChildren);
        m_drawn = true;
        return m_memory;
    }

  private:
    QWidget& m_screen;
    QPixmap& m_memory;
    bool m_drawn = false;
};

// Whether a picture drawn for `painter` shows what the screen drawn straight would: not while a check of
// the screen's texts sees each text as it is drawn, nor on a scaled painter.
bool picturesServe(const QPainter& painter)
{
    return !kit::textsObserved() && painter.worldTransform().type() <= QTransform::TxTranslate;
}

// Home fading in or out under the screen that slides over it. Qt's opacity effect renders home, every
// card of it, on each frame of the change, since the screen moving over it repaints all it covers; this
// one renders home once, on the first frame that shows it, and fades that picture. Home takes no part in
// the change's motion, so the picture is what it shows; at the change's end the live home takes over.
class HomeFade : public QGraphicsOpacityEffect {
  public:
    HomeFade(QWidget& home, QPixmap& memory) : QGraphicsOpacityEffect(&home), m_picture(home, memory) {}

    // The picture drawn before the change's first frame, for a window of pixel ratio `ratio`.
    void drawAhead(qreal ratio) { m_picture.at(ratio); }

  protected:
    void draw(QPainter* painter) override
    {
        // At either end the plain effect draws nothing or the live home.
        if (!picturesServe(*painter) || opacity() >= 1.0 || opacity() <= 0.0) {
            QGraphicsOpacityEffect::draw(painter);
            return;
        }
        const QPixmap& picture = m_picture.at(painter->device()->devicePixelRatio());
        painter->save();
        painter->setOpacity(opacity());
        kit::drawPixmapInBands(*painter, QPointF(), picture);
        painter->restore();
    }

  private:
    KeptPicture m_picture;
};

// A screen that shows nothing moving by itself (the Adventure map) sliding in or out: drawn once, on the
// first frame that shows it, its picture slides in its place; at the change's end the live screen takes
// over.
class StillSlide : public QGraphicsEffect {
  public:
    StillSlide(QWidget& screen, QPixmap& memory) : QGraphicsEffect(&screen), m_picture(screen, memory) {}

  protected:
    void draw(QPainter* painter) override
    {
        if (!picturesServe(*painter)) {
            drawSource(painter);
            return;
        }
        kit::drawPixmapInBands(*painter, QPointF(), m_picture.at(painter->device()->devicePixelRatio()));
    }

  private:
    KeptPicture m_picture;
};

} // namespace

RootView::RootView(AppContext& context, const ScreenFactory& screens, QWidget* parent)
    : QWidget(parent), m_context(context), m_screens(screens)
{
    setObjectName(QStringLiteral("root"));
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &RootView::applicationStateChanged);
    showScreen();
}

RootView::~RootView()
{
    // Screens hold references to the session: they go first.
    delete m_screen;
    delete m_leavingScreen.data();
}

HomeView* RootView::home() const
{
    return qobject_cast<HomeView*>(m_screen);
}

void RootView::startLevel(const Level& level, std::int64_t number, bool isDaily)
{
    if (!leaveFor(screens::Puzzle{number, isDaily}))
        return;
    m_puzzle = std::make_unique<GameSession>(level, number, isDaily, m_context.sessionServices());
    m_puzzle->setOnBotAdvance([this] { nextLevel(); });
}

void RootView::closeGame()
{
    m_context.bot.setOn(false);
    open(screens::Home{});
}

void RootView::nextLevel()
{
    const auto& levels = m_context.bank.levels();
    if (m_puzzle && !m_puzzle->isDaily() && std::int64_t(levels.size()) >= m_puzzle->number() + 1) {
        const std::int64_t number = m_puzzle->number();
        startLevel(levels[std::size_t(number)], number + 1, false);
        return;
    }
    closeGame();
}

void RootView::openEndless(bool daily)
{
    open(screens::Endless{daily});
}

void RootView::closeEndless()
{
    m_context.bot.setOn(false);
    open(screens::Home{});
}

void RootView::openAdventure(int n)
{
    open(n == 0 ? ScreenId(screens::AdventureMap{}) : ScreenId(screens::AdventureLevel{n}));
}

void RootView::resetAdventure(bool toMap)
{
    // Leaving a level ends its game, the bot's with it; the next start asks again.
    m_context.bot.setOn(false);
    open(toMap ? ScreenId(screens::AdventureMap{}) : ScreenId(screens::Home{}));
}

void RootView::nextAdventure(int n)
{
    open(screens::AdventureLevel{std::min(n + 1, ADVENTURE_LEVELS)});
}

// Moves to `next` and retires the sessions of the screen left; false when
// `next` is the screen asked for already, which keeps it and its session.
bool RootView::leaveFor(const ScreenId& next)
{
    if (next == m_current)
        return false;
    retireSessions();
    m_current = next;
    m_show.schedule();
    return true;
}

// Any screen but a puzzle level: an Endless run or Adventure level gets its session here.
void RootView::open(const ScreenId& next)
{
    if (!leaveFor(next))
        return;
    EndlessSession::Flavour flavour;
    if (const auto* run = std::get_if<screens::Endless>(&next))
        flavour.daily = run->daily;
    else if (const auto* adventure = std::get_if<screens::AdventureLevel>(&next))
        flavour.level = adventure->level;
    else
        return;
    // An Adventure level leaves for the map; a run leaves for home.
    auto onClose = flavour.level ? std::function<void()>([this] { resetAdventure(true); })
                                 : std::function<void()>([this] { closeEndless(); });
    m_endless = std::make_unique<EndlessSession>(flavour, m_context.endlessServices(), std::move(onClose),
                                                 nextAdventureOf(next));
}

std::function<void()> RootView::nextAdventureOf(const ScreenId& screen)
{
    if (const auto* adventure = std::get_if<screens::AdventureLevel>(&screen))
        return [this, n = adventure->level] { nextAdventure(n); };
    return {};
}

void RootView::retireSessions()
{
    // A stopped session stays until no screen on display or leaving refers to it.
    if (m_puzzle) {
        m_puzzle->stop();
        m_retired.push_back(std::move(m_puzzle));
    }
    if (m_endless)
        m_retired.push_back(std::move(m_endless));
}

QObject* RootView::liveSession() const
{
    if (m_puzzle)
        return m_puzzle.get();
    return m_endless.get();
}

void RootView::flush()
{
    m_show.flush();
    if (m_animation) {
        release(m_animation);
        m_animation->setCurrentTime(m_animation->duration());
    } else if (m_leavingScreen) {
        finishTransition();
    }
}

QWidget* RootView::buildScreen()
{
    QWidget* built = nullptr;
    if (m_puzzle && m_screens.game)
        built = m_screens.game(
            m_context, *m_puzzle, [this] { closeGame(); }, [this] { nextLevel(); }, this);
    else if (m_endless && m_screens.endless)
        built = m_screens.endless(m_context, *m_endless, nextAdventureOf(m_current), this);
    else if (std::holds_alternative<screens::AdventureMap>(m_current) && m_screens.adventureMap)
        built = m_screens.adventureMap(
            m_context,
            [this](int n) {
                m_context.bot.setOn(false); // a level picked on the map is the player's
                openAdventure(n);
            },
            [this] { resetAdventure(false); }, this);
    // Home, also in place of a screen this program does not have.
    return built ? built : buildHome();
}

QWidget* RootView::buildHome()
{
    HomeView::Links links{[this](bool daily) { openEndless(daily); }, [this](int n) { openAdventure(n); },
                          [this](const Level& level, std::int64_t number, bool isDaily) {
                              startLevel(level, number, isDaily);
                          }};
    return m_screens.home(m_context, std::move(links), this);
}

void RootView::showScreen()
{
    m_show.cancel();
    // The same screen over the same session stays; one over a session retired since is built anew.
    if (m_screen && m_shown == m_current && m_shownSession == liveSession()) {
        m_retired.clear();
        return;
    }
    const bool wasHome = std::holds_alternative<screens::Home>(m_shown);
    const bool isHome = std::holds_alternative<screens::Home>(m_current);
    // The screen on display leaves next, maybe over a session retired for this change: the retired
    // sessions go once it has gone.
    endTransition();
    QWidget* old = m_screen;
    const kit::FocusPlace kept = keyboardPlaceFrom(old, wasHome, isHome);
    // The map shows nothing that moves by itself: its picture can slide in its place.
    const bool mapMoves = std::holds_alternative<screens::AdventureMap>(m_shown) ||
                          std::holds_alternative<screens::AdventureMap>(m_current);
    m_shown = m_current;
    m_shownSession = liveSession();
    m_screen = buildScreen();
    m_screen->setGeometry(rect());
    m_screen->show();
    updateGeometry();
    // The screen leaving takes no input, from the pointer or the keyboard.
    if (old)
        old->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeKeyboard(kept);
    if (old && wasHome != isHome && !kit::reduceMotion()) {
        transition(old, m_screen, isHome, mapMoves);
        return;
    }
    if (old && kit::DrawAhead::shared().soonWaiting())
        return replaceWhenDrawn(old);
    delete old;
    m_retired.clear();
}

// A screen taking the place of another (the next level) shows once what it draws ahead for its first
// frame is drawn, so that frame lays pictures down instead of drawing them; till then it waits out of
// sight, and the screen it replaces stays in front, taking no input. A drawing that takes longer than
// HOLD_MS goes on after the change.
void RootView::replaceWhenDrawn(QWidget* old)
{
    m_leavingScreen = old;
    m_screen->move(width(), 0);
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    ahead.setHurried(true);
    connect(&ahead, &kit::DrawAhead::soonDone, old, [this, old] { replaced(old); });
    QTimer::singleShot(HOLD_MS, old, [this, old] { replaced(old); });
}

void RootView::replaced(const QWidget* old)
{
    // Deleting the screen inside its own signal's handler waits for the next turn.
    if (old == m_leavingScreen && !m_animation)
        QTimer::singleShot(0, this, [this] {
            if (!m_animation)
                finishTransition();
        });
}

// Where the keyboard goes on the screen replacing `old`: the same control on the next puzzle level, the
// card that left home on coming back to it.
kit::FocusPlace RootView::keyboardPlaceFrom(QWidget* old, bool wasHome, bool isHome)
{
    if (!old)
        return {};
    if (wasHome && !isHome)
        m_homeFocus = kit::focusPlace(old);
    if (isHome)
        return std::exchange(m_homeFocus, {});
    const bool puzzleToPuzzle = std::holds_alternative<screens::Puzzle>(m_shown) &&
                                std::holds_alternative<screens::Puzzle>(m_current);
    return puzzleToPuzzle ? kit::restingFocusPlace(old) : kit::FocusPlace{};
}

// The screen leaving may still hold the keyboard while it moves out: the new one takes it at once.
void RootView::placeKeyboard(const kit::FocusPlace& place)
{
    HomeView* homeView = home();
    if (homeView)
        homeView->flush(); // its chapter grids are laid out
    if (kit::restoreFocus(m_screen, place) || !homeView)
        return;
    if (QWidget* primary = kit::primaryControl(homeView); primary && kit::inFrontLayer(primary))
        kit::focusControl(primary, Qt::ActiveWindowFocusReason);
}

void RootView::transition(QWidget* from, QWidget* to, bool homeIn, bool stillMover)
{
    // Home fades; the other screen moves in from, or out to, the trailing edge.
    // Only the screen in front takes input (showScreen made the one leaving inert): a click on it reaches
    // whatever is under it, never a control that is going away.
    m_leavingScreen = from;
    QWidget* home = homeIn ? to : from;
    if (auto* leavingHome = homeIn ? nullptr : qobject_cast<HomeView*>(home))
        leavingHome->stopDrawingAhead();
    QWidget* mover = homeIn ? from : to;
    auto* fade = new HomeFade(*home, m_homePicture);
    home->setGraphicsEffect(fade);
    if (stillMover)
        mover->setGraphicsEffect(new StillSlide(*mover, m_moverPicture));
    mover->raise();
    mover->move(homeIn ? 0 : width(), 0);
    fade->setOpacity(homeIn ? 0 : 1);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(TRANSITION_MS);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this, mover, fade, homeIn](const QVariant& v) {
                const double t = v.toDouble();
                fade->setOpacity(homeIn ? t : 1 - t);
                mover->move(homeIn ? int(width() * t) : int(width() * (1 - t)), 0);
            });
    connect(m_animation, &QVariantAnimation::finished, this, &RootView::finishTransition);
    if (homeIn)
        m_animation->start();
    else
        startWhenDrawn(fade, [this, fade] { fade->drawAhead(devicePixelRatioF()); });
}

// A screen coming in over home slides once what it draws ahead for its first frames (kit::DrawAhead's
// soon steps) is drawn, so that the frames showing it lay pictures down instead of drawing them; till
// then home shows as it is, and its fading picture is drawn in the wait too. A drawing that takes longer
// than HOLD_MS goes on between the slide's frames.
void RootView::startWhenDrawn(QObject* homeFade, const std::function<void()>& drawHome)
{
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    if (!ahead.soonWaiting())
        return m_animation->start();
    const QVariantAnimation* animation = m_animation;
    ahead.add(homeFade, drawHome, true);
    ahead.setHurried(true);
    connect(&ahead, &kit::DrawAhead::soonDone, m_animation, [this, animation] { release(animation); });
    QTimer::singleShot(HOLD_MS, m_animation, [this, animation] { release(animation); });
}

void RootView::release(const QVariantAnimation* animation)
{
    if (animation != m_animation || m_animation->state() != QAbstractAnimation::Stopped)
        return;
    kit::DrawAhead::shared().setHurried(false);
    m_animation->start();
}

void RootView::finishTransition()
{
    endTransition();
    // A screen waiting to be replaced may still be built over a retired session.
    if (!m_show.pending())
        m_retired.clear();
}

void RootView::endTransition()
{
    kit::DrawAhead::shared().setHurried(false);
    if (m_animation) {
        QVariantAnimation* animation = m_animation;
        m_animation = nullptr;
        animation->stop();
        animation->deleteLater();
    }
    // Not inside any handler of the leaving screen: it can go at once, and its session after it.
    delete m_leavingScreen.data();
    m_leavingScreen = nullptr;
    if (m_screen) {
        m_screen->setGraphicsEffect(nullptr);
        m_screen->move(0, 0);
    }
}

void RootView::resizeEvent(QResizeEvent*)
{
    if (m_screen && !m_animation)
        m_screen->setGeometry(rect());
    else if (m_screen)
        m_screen->resize(size());
}

QSize RootView::minimumSizeHint() const
{
    return m_screen ? m_screen->minimumSize().expandedTo(m_screen->minimumSizeHint()) : QSize();
}

void RootView::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        m_context.sound.updateMusic();
}
