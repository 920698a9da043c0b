#pragma once
// A designer-wired event: an ordered list of listeners called in order.
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds a listener at the end; returns an id for removeListener.
  int addListener(Listener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void removeListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Calls every listener in order. Listeners added while it runs are called
  // from the next invoke on.
  // The listeners are copied first, so that one may add or remove listeners,
  // or end the event's owner, while they run.
  void invoke(Args... args) const {
    if (listeners_.size() == 1) {
      // The usual case, without a list to allocate.
      Listener fn = listeners_.front().fn;
      fn(args...);
      return;
    }
    auto copy = listeners_;
    for (auto& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace eng
