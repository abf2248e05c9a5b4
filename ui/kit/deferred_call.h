// A call that runs once at the next turn of the event loop, however often it is asked for before then.
// Screens rebuild through it so that no control is destroyed inside its own click or change handler.
#pragma once

#include <QObject>

#include <functional>

namespace kit {

class DeferredCall {
  public:
    // The call dies with `owner`; keep the DeferredCall as a member of that owner.
    DeferredCall(QObject* owner, std::function<void()> action);

    void schedule();                     // runs the action later, once
    void flush();                        // runs a waiting action now
    void cancel() { m_pending = false; } // the action has run by other means
    bool pending() const { return m_pending; }

  private:
    QObject* m_owner;
    std::function<void()> m_action;
    bool m_pending = false;
};

} // namespace kit
