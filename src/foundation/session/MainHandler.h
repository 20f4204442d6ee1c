#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace foundation {

// The one object kept alive across scene loads; a second copy destroys its own object.
class MainHandler : public platform::Behaviour {
  PT_REFLECT(foundation, MainHandler)

 public:
  static MainHandler* Instance() { return _instance.Get(); }
  void Awake() override;
  static void ResetStatics() { _instance.Reset(); }

 private:
  static platform::Ref<MainHandler> _instance;
};

}  // namespace foundation
