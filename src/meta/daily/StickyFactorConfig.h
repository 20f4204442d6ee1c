#pragma once
#include <cstdint>

#include "foundation/config/ObjectConfig.h"
#include "meta/shop/MultiplyShopItem.h"
#include "platform/data/AssetRef.h"

namespace meta::daily {

// The daily reward calendar (content/Configs/StickyFactorConfig.json): how long a period lasts
// and the shop item whose products are the days, one per period.
class StickyFactorConfig : public foundation::ObjectConfig {
  PT_REFLECT(meta, StickyFactorConfig)

 public:
  std::uint32_t DelayBetweenNextRewardInSeconds = 86400;
  platform::AssetRef<shop::MultiplyShopItem> Rewards;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("DelayBetweenNextRewardInSeconds", DelayBetweenNextRewardInSeconds);
    v.Field("Rewards", Rewards);
  }
};

}  // namespace meta::daily
