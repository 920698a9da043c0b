#pragma once
// Stepped tasks as C++20 coroutines. A task function returns Task and suspends
// with `co_await nextFrame()`, `co_await waitSeconds(s)` (scaled game time) or
// `co_await waitFor(handle)` (until another task has ended):
//
//   Task Door::open() {
//     for (int i = 0; i < 10; ++i) { step(); co_await nextFrame(); }
//   }
//   startTask(open());
//
// Every wait lasts at least until the next frame's task phase, except waitFor
// a task that has already ended.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/core/ObjectPool.h"

namespace eng {

struct TaskRecord;

class Task {
 public:
  struct promise_type {
    // A task's frame lives from its start to its end, often for one frame,
    // and the same tasks start again and again (a level's generation):
    // frames come from the object pool's lists instead of the general heap.
    static void* operator new(std::size_t size) { return pool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { pool::release(p, size); }

    TaskRecord* record = nullptr;
    std::exception_ptr error;
    Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Identifies a started task; 0 is "no task".
struct TaskHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TaskHandle&) const = default;
};

struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitSecondsAwaiter {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitTaskAwaiter {
  TaskHandle task;
  bool await_ready() const noexcept;
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

inline NextFrameAwaiter nextFrame() { return {}; }
inline WaitSecondsAwaiter waitSeconds(float s) { return {s}; }
inline WaitTaskAwaiter waitFor(TaskHandle t) { return {t}; }

}  // namespace eng
