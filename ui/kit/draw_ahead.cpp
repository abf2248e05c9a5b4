// The queue of drawings made ahead.
#include "ui/kit/draw_ahead.h"

#include "ui/kit/text_observed.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>

namespace kit {

DrawAhead& DrawAhead::shared()
{
    // Owned by the application, so it goes with it and a later application gets its own.
    static QPointer<DrawAhead> queue;
    if (!queue) {
        queue = new DrawAhead;
        queue->setParent(QCoreApplication::instance());
    }
    return *queue;
}

DrawAhead::DrawAhead()
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DrawAhead::runNext);
}

void DrawAhead::add(QObject* owner, std::function<void()> step, bool soon)
{
    const auto at = soon ? std::find_if(m_steps.begin(), m_steps.end(), [](const Step& s) { return !s.soon; })
                         : m_steps.end();
    m_steps.insert(at, Step{owner, std::move(step), soon});
    if (!m_timer.isActive())
        m_timer.start(0);
}

void DrawAhead::drop(const QObject* owner)
{
    const bool soon = soonWaiting();
    std::erase_if(m_steps, [owner](const Step& s) { return s.owner.data() == owner; });
    if (soon && !soonWaiting())
        Q_EMIT soonDone();
}

bool DrawAhead::soonWaiting() const
{
    return std::any_of(m_steps.begin(), m_steps.end(), [](const Step& s) { return s.soon && s.owner; });
}

void DrawAhead::runNext()
{
    // Steps of owners gone take no turn.
    while (!m_steps.empty() && !m_steps.front().owner)
        m_steps.pop_front();
    if (m_steps.empty())
        return;
    const std::function<void()> run = std::move(m_steps.front().run);
    const bool soon = m_steps.front().soon;
    m_steps.pop_front();
    run();
    if (!m_steps.empty())
        m_timer.start(gap());
    // A step may add the next one of its drawing: only then is that drawing done.
    if (soon && !soonWaiting())
        Q_EMIT soonDone();
}

void DrawAhead::setHurried(bool hurried)
{
    m_hurried = hurried;
    if (m_timer.isActive())
        m_timer.start(std::min(m_timer.remainingTime(), gap()));
}

void drawWidgetSoon(QWidget* widget)
{
    if (textsObserved())
        return;
    DrawAhead::shared().add(
        widget,
        [widget] {
            // Drawn as it stands now: a screen shown is laid out by the turn this runs in; one never shown
            // is not drawn.
            if (textsObserved() || !widget->isVisible() || widget->size().isEmpty())
                return;
            QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
            scratch.setDevicePixelRatio(widget->devicePixelRatioF());
            widget->render(&scratch, QPoint(), QRegion(), QWidget::DrawChildren);
        },
        true);
}

} // namespace kit
