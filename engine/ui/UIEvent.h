#pragma once
// A list of listeners called in the order they were added (a button's click, a scroll's change).
// Listeners may add or remove listeners while it is invoked: the call works on a copy.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <typename... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  ListenerId AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    const std::vector<Entry> copy = listeners_;
    for (const Entry& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine::ui
