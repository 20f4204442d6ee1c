#pragma once
#include "meta/skins/SkinData.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Behaviour.h"

namespace meta {

// A part of the character's look that belongs to one skin: active exactly while its skin is the
// selected skin of the selected visual variant. The object starts active (so it wakes) and
// follows the selection from its creation.
class SkinVariant : public platform::Behaviour {
  PT_REFLECT(meta, SkinVariant)

 public:
  platform::AssetRef<SkinData> _attachedSkin;

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("_attachedSkin", _attachedSkin); }

 private:
  void OnSkinChange(SkinData* selected);
};

}  // namespace meta
