#pragma once
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace tweening {

// Creates the persistent object that carries the tween drivers ("Tween Updater" by default).
class TweenerInitializer {
 public:
  // Start-up hook, run once after the first scene has loaded; also called by the first driver
  // requested before it (or after the object has gone with its engine).
  static void Init();
  static bool Initialized() { return _initialized && _root; }
  static platform::GameObject* Root() { return _root.Get(); }
  static void ResetStatics();

 private:
  static void CreateRoot();
  static inline bool _initialized = false;
  static inline platform::Ref<platform::GameObject> _root;
};

}  // namespace tweening
