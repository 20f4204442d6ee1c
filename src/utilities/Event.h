#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Guard.h"

namespace utilities {

// A code-side event: handlers are added and removed by identity (platform::Action). The handler
// list is replaced as a whole on every change and a raise walks the list it started with, so
// handlers may subscribe or unsubscribe while it runs. Copies share the current handlers.
template <class... Args>
class Event {
 public:
  using Handler = platform::Action<Args...>;

  void Add(Handler handler) {
    auto next = _handlers ? std::make_shared<List>(*_handlers) : std::make_shared<List>();
    next->push_back(std::move(handler));
    _handlers = std::move(next);
  }
  // Removes the last handler that is the same operation (the most recent subscription).
  void Remove(const Handler& handler) {
    if (!_handlers) return;
    for (std::size_t i = _handlers->size(); i-- > 0;) {
      if ((*_handlers)[i].SameAs(handler)) {
        auto next = std::make_shared<List>(*_handlers);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        if (next->empty())
          _handlers.reset();
        else
          _handlers = std::move(next);
        return;
      }
    }
  }
  void Clear() { _handlers.reset(); }
  std::size_t Count() const { return _handlers ? _handlers->size() : 0; }

  void Invoke(const Args&... args) const {
    std::shared_ptr<const List> snapshot = _handlers;
    if (!snapshot) return;
    for (const Handler& h : *snapshot) platform::Guarded("event handler", [&] { h(args...); });
  }

 private:
  using List = std::vector<Handler>;
  std::shared_ptr<const List> _handlers;
};

}  // namespace utilities
