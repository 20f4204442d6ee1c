#pragma once
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"

namespace player {

// Keeps the character from flying off after a knock: above maxYValue its body's velocity is
// zeroed every frame (gravity brings it back down). Without attachedBody it uses the body on
// its own object.
class PlayerMovementLimiter : public platform::Behaviour {
  PT_REFLECT(player, PlayerMovementLimiter)

 public:
  platform::Ref<platform::Rigidbody> attachedBody;
  float maxYValue = 4.f;

  void Awake() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("attachedBody", attachedBody);
    v.Field("maxYValue", maxYValue);
  }
};

}  // namespace player
