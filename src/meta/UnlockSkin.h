#pragma once
#include "meta/IReward.h"
#include "meta/skins/SkinData.h"
#include "platform/data/AssetRef.h"

namespace meta {

// Opens one skin. Locked once the skin is open. A skin the skins configuration does not list
// fails in the lookup ("Skin not found: <name>").
class UnlockSkin : public IUnlockableReward {
  PT_REFLECT(meta, UnlockSkin)

 public:
  platform::AssetRef<meta::SkinData> skinData;

  void TakeReward() override;
  bool IsLocked() const override;
  void Fields(platform::FieldVisitor& v) override { v.Field("SkinData", skinData); }
};

}  // namespace meta
