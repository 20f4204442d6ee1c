#pragma once
#include "meta/skins/SkinData.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Object.h"

namespace meta::shop {

// What a shop item selects once it is owned (a skin), held as a typed value in its data.
class ISelected : public platform::Reflected {
 public:
  virtual void Select() = 0;
  virtual void Deselect() = 0;
  virtual bool IsSelected() const = 0;
};

// Selects one skin. A skin the skins configuration does not list fails in the lookup
// ("Skin not found: <name>").
class SkinSelect : public ISelected {
  PT_REFLECT(meta, SkinSelect)

 public:
  platform::AssetRef<SkinData> Skin;

  void Select() override;
  void Deselect() override {}
  bool IsSelected() const override;
  void Fields(platform::FieldVisitor& v) override { v.Field("Skin", Skin); }
};

}  // namespace meta::shop
