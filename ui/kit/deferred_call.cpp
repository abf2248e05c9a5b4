// Scheduling of deferred calls on the owner's event loop.
#include "ui/kit/deferred_call.h"

#include <QTimer>

namespace kit {

DeferredCall::DeferredCall(QObject* owner, std::function<void()> action)
    : m_owner(owner), m_action(std::move(action))
{
}

void DeferredCall::schedule()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, m_owner, [this] { flush(); });
}

void DeferredCall::flush()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_action();
}

} // namespace kit
