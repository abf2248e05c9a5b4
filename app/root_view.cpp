// Screen state, screen building and the transitions of the root view.
#include "app/root_view.h"

#include "app/app_context.h"
#include "app/home_view.h"
#include "engine/adventure_levels.h"
#include "engine/level_bank.h"
#include "session/bot_settings.h"
#include "session/game_session.h"
#include "session/sound_engine.h"
#include "ui/kit/motion.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QTimer>
#include <QVariantAnimation>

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

QString RootView::identity() const
{
    if (m_session)
        return QStringLiteral("%1-%2")
            .arg(m_session->number())
            .arg(m_session->isDaily() ? QStringLiteral("true") : QStringLiteral("false"));
    if (m_endless)
        return *m_endless ? QStringLiteral("true") : QStringLiteral("false");
    if (!m_adventure)
        return QStringLiteral("home");
    return *m_adventure == 0 ? QStringLiteral("map") : QStringLiteral("adv%1").arg(*m_adventure);
}

void RootView::startLevel(const Level& level, std::int64_t number, bool isDaily)
{
    if (m_session) {
        m_session->stop();
        m_retired.push_back(std::move(m_session));
    }
    m_session = std::make_unique<GameSession>(level, number, isDaily, m_context.sessionServices());
    scheduleShow();
}

void RootView::closeGame()
{
    if (m_session) {
        m_session->stop();
        m_retired.push_back(std::move(m_session));
    }
    m_context.bot.setOn(false);
    scheduleShow();
}

void RootView::nextLevel()
{
    const auto& levels = m_context.bank.levels();
    if (m_session && !m_session->isDaily() && std::int64_t(levels.size()) >= m_session->number() + 1) {
        const std::int64_t number = m_session->number();
        startLevel(levels[std::size_t(number)], number + 1, false);
        return;
    }
    closeGame();
}

void RootView::openEndless(bool daily)
{
    m_endless = daily;
    scheduleShow();
}

void RootView::closeEndless()
{
    m_context.bot.setOn(false);
    m_endless.reset();
    scheduleShow();
}

void RootView::openAdventure(int n)
{
    m_adventure = n;
    scheduleShow();
}

void RootView::resetAdventure(bool toMap)
{
    // Leaving a level ends its game, the bot's with it; the next start asks again.
    m_context.bot.setOn(false);
    if (toMap)
        m_adventure = 0;
    else
        m_adventure.reset();
    scheduleShow();
}

void RootView::nextAdventure(int n)
{
    m_adventure = std::min(n + 1, ADVENTURE_LEVELS);
    scheduleShow();
}

void RootView::scheduleShow()
{
    m_show.schedule();
}

void RootView::flush()
{
    m_show.flush();
    if (m_animation)
        m_animation->setCurrentTime(m_animation->duration());
}

QWidget* RootView::buildScreen()
{
    auto close = [this] { closeGame(); };
    if (m_session && m_screens.game)
        return m_screens.game(
            m_context, *m_session, close, [this] { nextLevel(); }, this);
    if (m_endless && m_screens.endless)
        return m_screens.endless(
            m_context, *m_endless, std::nullopt, [this] { closeEndless(); }, {}, this);
    if (m_adventure && *m_adventure == 0 && m_screens.adventureMap)
        return m_screens.adventureMap(
            m_context,
            [this](int n) {
                m_context.bot.setOn(false); // a level picked on the map is the player's
                openAdventure(n);
            },
            [this] { resetAdventure(false); }, this);
    if (m_adventure && *m_adventure != 0 && m_screens.endless) {
        const int n = *m_adventure;
        return m_screens.endless(
            m_context, false, n, [this] { resetAdventure(true); }, [this, n] { nextAdventure(n); }, this);
    }
    // Home, also in place of a screen this program does not have.
    HomeView::Callbacks callbacks{[this](bool daily) { openEndless(daily); },
                                  [this](int n) { openAdventure(n); },
                                  [this](const Level& level, std::int64_t number, bool isDaily) {
                                      startLevel(level, number, isDaily);
                                  }};
    return new HomeView(m_context, m_screens, std::move(callbacks), this);
}

void RootView::showScreen()
{
    m_show.cancel();
    const QString id = identity();
    if (m_screen && id == m_shownIdentity) {
        m_retired.clear();
        return;
    }
    const bool wasHome = m_shownIdentity == QLatin1String("home");
    finishTransition();
    QWidget* old = m_screen;
    m_shownIdentity = id;
    m_screen = buildScreen();
    m_screen->setGeometry(rect());
    m_screen->show();
    updateGeometry();
    const bool isHome = homeShown();
    if (old && wasHome != isHome && !kit::reduceMotion()) {
        transition(old, m_screen, isHome);
        return;
    }
    delete old;
    m_retired.clear();
}

void RootView::transition(QWidget* from, QWidget* to, bool homeIn)
{
    // Home fades; the other screen moves in from, or out to, the trailing edge.
    // Only the screen in front takes input: a click on the one leaving reaches
    // whatever is under it, never a control that is going away.
    m_leavingScreen = from;
    from->setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget* home = homeIn ? to : from;
    QWidget* mover = homeIn ? from : to;
    auto* fade = new QGraphicsOpacityEffect(home);
    home->setGraphicsEffect(fade);
    mover->raise();
    mover->move(homeIn ? 0 : width(), 0);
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
    m_animation->start();
}

void RootView::finishTransition()
{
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
    m_retired.clear();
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
