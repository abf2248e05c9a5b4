// The production scheduler: one QTimer per task, parented to the task's owner
// so Qt deletes it, and with it the pending call, when the owner dies.
#pragma once

#include "session/scheduler.h"

class QtScheduler : public Scheduler {
  public:
    TaskHandle callLater(QObject* owner, int ms, std::function<void()> fn) override;
    TaskHandle repeat(QObject* owner, int ms, std::function<void()> fn) override;

  private:
    TaskHandle start(QObject* owner, int ms, bool once, std::function<void()> fn);
};
