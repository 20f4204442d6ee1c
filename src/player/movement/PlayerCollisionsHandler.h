#pragma once
#include "loot/LootDropper.h"
#include "loot/LootStorage.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "utilities/Timer.h"

namespace player {

// Throws part of the carried stack off when the character runs into something tagged
// "DropBoxTrigger": the nearest whole number (halves to even) of _dropAmount × the stack, from
// the top, each pushed up and sideways; the character gets an upward push per thrown item.
// Hits within collisionDelayTime of the last one (or of creation) are ignored.
class PlayerCollisionsHandler : public platform::Behaviour {
  PT_REFLECT(player, PlayerCollisionsHandler)

 public:
  static constexpr std::string_view kDropBoxTag = "DropBoxTrigger";

  platform::Ref<platform::Rigidbody> attachedBody;
  utilities::Timer collisionDelayTimer;
  float collisionDelayTime = 0.4f;
  float boxDropStartForce = 700.f;
  float collisionWithCarForce = 6000.f;

  // round-half-even(fraction × count)
  static int DropCount(float fraction, int count);
  void Bind(loot::LootStorage* storage, loot::LootDropper* dropper) {
    _storage = platform::Ref<loot::LootStorage>(storage);
    _lootDropper = platform::Ref<loot::LootDropper>(dropper);
  }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider* other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void Throw(const std::vector<loot::Loot*>& drops);

  platform::Ref<loot::LootStorage> _storage;
  platform::Ref<loot::LootDropper> _lootDropper;
  float _dropAmount = 0.3f;
};

}  // namespace player
