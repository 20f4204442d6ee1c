#pragma once
#include "foundation/config/ConfigHandler.h"
#include "foundation/config/GameConfig.h"
#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "ui/GameLogic.h"

namespace player {

// Whether a game is running now (the session's state handler says so); false without a session.
inline bool IsGameStarted() {
  ui::GameLogic* logic = ui::GameLogic::Instance();
  return logic && logic->States && logic->States->IsStarted;
}

// Base of the value providers: a value (T is float or Vec2) read from the primary pointer
// every frame while a game is running.
template <class T>
class InputProviderBase : public platform::Behaviour {
 public:
  T Value{};
  bool IsPointerDown = false;

  static foundation::GameConfig* Config() { return foundation::ConfigHandler::Game(); }
  // The control sensitivity of the game configuration (1 when there is none).
  static float Sensetivity() {
    foundation::GameConfig* config = Config();
    return config ? config->Control.sensetivity : 1.f;
  }
  virtual bool IsActive() const { return IsGameStarted(); }

  virtual void OnPonterDown() { IsPointerDown = true; }
  virtual void UpdateValue() = 0;
  virtual void ClearInput() {
    Value = T{};
    IsPointerDown = false;
  }

 protected:
  void BaseFields(platform::FieldVisitor& v) {
    v.Field("Value", Value);
    v.Field("IsPointerDown", IsPointerDown);
  }
};

}  // namespace player
