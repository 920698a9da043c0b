/*
 * Suspending a task only writes its wait condition into its TaskRecord. The promise's record
 * pointer must therefore be set before the coroutine reaches its first suspending co_await.
 */
#include "engine/core/Task.h"

#include "engine/core/Engine.h"

namespace eng {

void NextFrameAwaiter::await_suspend(Task::Handle h) const {
  TaskRecord* r = h.promise().record;
  const Time& t = Engine::current().time();
  r->wait = TaskRecord::Wait::NextFrame;
  r->resumeFrame = t.frameCount + 1;
}

void WaitSecondsAwaiter::await_suspend(Task::Handle h) const {
  TaskRecord* r = h.promise().record;
  const Time& t = Engine::current().time();
  r->wait = TaskRecord::Wait::Seconds;
  // Both limits are stored, so even waitSeconds(0) awaited in frame 10 has 11 as its resume frame.
  r->resumeFrame = t.frameCount + 1;
  r->resumeTime = t.time + static_cast<double>(seconds);
}

// When the task is no longer running, the waiting coroutine carries on at once without suspending.
bool WaitTaskAwaiter::await_ready() const noexcept { return !Engine::current().taskRunning(task); }

void WaitTaskAwaiter::await_suspend(Task::Handle h) const {
  TaskRecord* r = h.promise().record;
  r->wait = TaskRecord::Wait::Task;
  r->waitTask = task.id;
}

}  // namespace eng
