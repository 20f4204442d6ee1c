#pragma once
#include "meta/skins/VisualData.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Behaviour.h"

namespace meta {

// A scene object that belongs to one visual variant: it is active exactly while that variant is
// selected. The object starts active (so it wakes) and follows the selection from its creation.
class VisualVariant : public platform::Behaviour {
  PT_REFLECT(meta, VisualVariant)

 public:
  platform::AssetRef<VisualData> _visual;

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("_visual", _visual); }

 private:
  void OnChangeVisual(VisualData* selected);
};

}  // namespace meta
