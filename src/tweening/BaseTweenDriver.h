#pragma once
#include <algorithm>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "tweening/ITweenable.h"
#include "tweening/TweenerInitializer.h"

namespace tweening {

// One driver per loop, a component on the "Tween Updater" object, created on its first request.
// Its list is static and lives for the run. A pass walks the list in place and allocates nothing;
// tweens added during a pass wait for the next one, and removals during a pass are compacted
// after it.
template <class T>
class BaseTweenDriver : public platform::Behaviour, public ITweenDriver {
 public:
  static T* Instance() {
    if (!_instance) {
      platform::GameObject* root = TweenerInitializer::Root();
      if (!root) {
        TweenerInitializer::Init();
        root = TweenerInitializer::Root();
      }
      _instance = platform::Ref<T>(root->AddComponent<T>());
    }
    return _instance.Get();
  }

  static std::vector<ITweenable*>& Subscribers() { return _subscribers; }

  void Add(ITweenable* tween) override { _subscribers.push_back(tween); }
  void Remove(ITweenable* tween) override { RemoveSubscriber(tween); }

  // Removes the first occurrence, if any.
  static void RemoveSubscriber(ITweenable* tween) {
    auto it = std::find(_subscribers.begin(), _subscribers.end(), tween);
    if (it == _subscribers.end()) return;
    if (_passing) {
      *it = nullptr;
      _holes = true;
    } else {
      _subscribers.erase(it);
    }
  }

  static void ResetStatics() {
    _instance.Reset();
    _subscribers.clear();
    _passing = false;
    _holes = false;
  }

 protected:
  void RunPass() {
    _passing = true;
    const std::size_t count = _subscribers.size();
    for (std::size_t i = 0; i < count; ++i)
      if (ITweenable* t = _subscribers[i]) t->Update();
    _passing = false;
    if (_holes) {
      std::erase(_subscribers, nullptr);
      _holes = false;
    }
  }

 private:
  static inline platform::Ref<T> _instance;
  static inline std::vector<ITweenable*> _subscribers;
  static inline bool _passing = false;
  static inline bool _holes = false;
};

}  // namespace tweening
