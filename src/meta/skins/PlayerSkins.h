#pragma once
#include <string>
#include <vector>

#include "platform/data/FieldCodecs.h"
#include "platform/math/Math.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"

namespace meta {

// One part of a skin set: its object and the colour its renderer takes when the set is shown.
struct SkinPartContainer {
  platform::Ref<platform::GameObject> go;
  platform::Ref<platform::MeshRenderer> renderer;
  platform::Color material = platform::Color::White;

  void Fields(platform::FieldVisitor& v) {
    v.Field("go", go);
    v.Field("renderer", renderer);
    v.Field("material", material);
  }
};

// A skin set of the character, locked or not as stored under "SKIN_LOCKED_<ID>" ("True"/"False",
// default from isStartLocked).
struct SkinContainer {
  int ID = 0;
  std::vector<SkinPartContainer> skinPack;
  bool isStartLocked = false;
  int price = 0;
  std::string Name;

  bool IsLocked() const;
  void SetLocked(bool locked) const;
  void Fields(platform::FieldVisitor& v) {
    v.Field("ID", ID);
    v.Field("skinPack", skinPack);
    v.Field("isStartLocked", isStartLocked);
    v.Field("price", price);
    v.Field("Name", Name);
  }
};

// Skin sets switched through in place (a preview carousel): the selected set's parts are shown
// and every object of allDeactivateObjects hidden. An open set is also stored as the player's
// skin (GlobalParameters::SkinID, "SkinIDG"); a locked one is only shown.
class PlayerSkins : public platform::Behaviour {
  PT_REFLECT(meta, PlayerSkins)

 public:
  static PlayerSkins* Instance() { return _instance.Get(); }

  std::vector<SkinContainer> containers;
  std::vector<platform::Ref<platform::GameObject>> allDeactivateObjects;
  int selectedIndex = 0;

  void NextSkin();
  void PreviousSkin();
  void UpdateSelected();
  // The selected set and its index; null without sets.
  const SkinContainer* GetSkinData(int& index) const;

  void Awake() override { _instance = platform::Ref<PlayerSkins>(this); }
  void Start() override;
  void Fields(platform::FieldVisitor& v) override;
  static void ResetStatics() { _instance.Reset(); }

 private:
  void Show();
  static platform::Ref<PlayerSkins> _instance;
};

}  // namespace meta
