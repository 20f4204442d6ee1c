#pragma once
#include <cstdint>

#include "meta/Currency.h"
#include "platform/data/AssetRef.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "utilities/Timer.h"
#include "world/effects/PuffEffect.h"
#include "world/houses/House.h"

namespace world {

// The zone in front of a locked house where the player buys it. After the player has stood in
// it for startReceiveMoneyTime, it takes a payment of up to moneyForReceiveCount coins every
// receiveMoneyTime seconds, never more than the player has or the house still costs; what it
// has taken is saved at once, so a purchase goes on where it stopped. Paid in full, the house
// rises behind the zone and pops into place. The label shows what is still to pay.
class HouseBuyZoneTrigger : public platform::Behaviour {
  PT_REFLECT(world, HouseBuyZoneTrigger)

 public:
  static constexpr std::string_view kPlayerTag = "Player";
  static constexpr std::string_view kPaymentSound = "House_Payment";
  static constexpr std::string_view kBoughtSound = "House_Bought";

  platform::AssetRef<meta::Currency> playerCurrency;
  platform::Ref<House> houseToUnlock;
  // Run once when the player has paid the whole price (not when a bought house is restored).
  platform::CallbackList<> onBought;
  platform::Ref<platform::Text> moneyLabel;
  platform::Ref<platform::Transform> zoneVisualTrans;
  platform::Ref<platform::Collider> zoneCollider;
  platform::Ref<platform::MeshRenderer> zoneSpriteRenderer;
  std::int64_t unlockCost = 100;
  std::int64_t receivedMoneyCount = 0;
  float receiveMoneyTime = 0.2f;
  std::int64_t moneyForReceiveCount = 10;
  float startReceiveMoneyTime = 1.f;
  utilities::Timer startReceiveMoneyTimer;
  utilities::Timer receiveMoneyTimer;
  bool isPlayerInside = false;
  bool isHouseUnlocked = false;
  platform::Color initColor = platform::Color::White;
  platform::Color activeColor{0.f, 1.f, 0.f, 1.f};
  platform::Ref<PuffEffect> smokeFx;
  float houseAppearStepDuration = 0.13f;
  platform::Vec3 houseAppearStep1Coef{1.2f, 1.45f, 1.2f};
  platform::Vec3 houseAppearStep2Coef{1.3f, 0.9f, 1.3f};

  // One payment: min(moneyForReceiveCount, what is still owed, the balance), taken from the
  // currency and credited to the house.
  void TrySendMoney();
  // The purchase: the house rises and pops into place, and is saved as bought.
  void UnlockConnectedHouse();
  // A house bought in an earlier run: in place at once, nobody pays.
  void UnlockConnectedHouseImmediate();
  std::int64_t RemainingCost() const { return unlockCost - receivedMoneyCount; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static bool IsPlayer(const platform::Collider* other);
  void ShowRemaining();
  void PlaceHouse();
  void Pop();

  platform::Vec3 _modelScale{1.f};
  // The number on the label, so it is written only when it changes.
  std::int64_t _shownRemaining = -1;
};

}  // namespace world
