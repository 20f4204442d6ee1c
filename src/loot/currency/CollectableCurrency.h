#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "loot/EntityPhysics.h"
#include "loot/ITakeable.h"
#include "loot/currency/ISaleable.h"
#include "meta/Currency.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"
#include "utilities/RootProvider.h"

namespace loot {

// A currency pickup lying in the world. Taking it switches its physics off and raises _onTook,
// which in data starts the flight to the counter (StartTakeAnimation); on arrival the take
// completes, and the collector's completion sells it: Cost goes to the currency (the count stops at
// its limit), the "Currency_Added" event, sound and a haptic pulse follow, and the pickup hides and
// goes away. A pickup is sold once: while it hides it can be neither taken nor sold again.
// It stops where it lands: a "Ground" collider entering its trigger volume switches its physics off.
class CollectableCurrency : public platform::Behaviour, public ITakeable, public ISaleable {
  PT_REFLECT(loot, CollectableCurrency)

 public:
  static constexpr std::string_view kAddedKey = "Currency_Added";
  static constexpr std::string_view kGroundTag = "Ground";

  platform::Poly<utilities::RootProvider> Root;

  std::int64_t Cost() const override { return _cost; }
  void SetCost(std::int64_t cost) override { _cost = cost; }
  bool CanTook() const override { return _canTook; }
  bool IsSold() const { return _sold; }
  meta::Currency* currency() const { return _currency.get(); }
  void SetCurrency(meta::Currency* currency) { _currency = platform::AssetRef<meta::Currency>(currency); }
  platform::CallbackList<>& onTook() { return _onTook; }

  // No longer takeable, physics off, the completion kept for the arrival, then _onTook. The
  // completion replaces any earlier one; it is kept before _onTook runs, so a flight that
  // arrives at once still completes. Nothing happens once the pickup is sold.
  void Take(std::function<void(ITakeable*)> onComplete) override;
  // Flies the pickup to the counter; on arrival the completion kept at that moment runs. With
  // no counter animator in the scene the take completes at once.
  void StartTakeAnimation();
  // Pays Cost once; later calls do nothing.
  void Sale() override;

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(platform::Collider* other) override;
  void Fields(platform::FieldVisitor& v) override;
  // Not sold, no take under way.
  void OnReturnedToPool() override;

 private:
  void CompleteTake();

  std::int64_t _cost = 1;
  platform::AssetRef<meta::Currency> _currency;
  platform::Ref<EntityPhysics> _physics;
  platform::CallbackList<> _onTook;
  bool _canTook = true;
  bool _sold = false;
  std::function<void(ITakeable*)> _takeAnimationCompleted;
};

}  // namespace loot
