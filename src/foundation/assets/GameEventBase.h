#pragma once
#include <algorithm>
#include <vector>

#include "platform/scene/Object.h"

namespace foundation {

template <class T>
class IGameEventListener {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventInvoked(T item) = 0;
};

// An event that is a data asset of its own: components hold the asset and register with it
// while they are enabled. A listener is held at most once.
template <class T>
class GameEventBase : public platform::Object {
 public:
  void RegisterListener(IGameEventListener<T>* listener) {
    if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
      _listeners.push_back(listener);
  }
  void UnregisterListener(IGameEventListener<T>* listener) { std::erase(_listeners, listener); }

  // Calls every listener once. A response may register or unregister listeners: the raise walks
  // a snapshot and skips listeners unregistered meanwhile, so it never calls one that has gone.
  void Invoke(T item) {
    if (_listeners.empty()) return;
    std::vector<IGameEventListener<T>*> snapshot = _listeners;
    for (IGameEventListener<T>* l : snapshot) {
      if (std::find(_listeners.begin(), _listeners.end(), l) != _listeners.end()) l->OnEventInvoked(item);
    }
  }

  std::size_t ListenerCount() const { return _listeners.size(); }

 private:
  std::vector<IGameEventListener<T>*> _listeners;
};

}  // namespace foundation
