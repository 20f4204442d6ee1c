/*
 * Steps through skin sets and keeps each set's lock flag in Prefs. Start only finds the index of
 * the stored skin; the objects change once NextSkin, PreviousSkin or UpdateSelected calls Show.
 */
#include "meta/skins/PlayerSkins.h"

#include "foundation/prefs/GlobalParameters.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"

namespace meta {

platform::Ref<PlayerSkins> PlayerSkins::_instance;

namespace {
std::string LockedKey(int id) { return "SKIN_LOCKED_" + std::to_string(id); }
}  // namespace

bool SkinContainer::IsLocked() const {
  // isStartLocked counts only until SetLocked has stored a value for this ID.
  return platform::Prefs::GetString(LockedKey(ID), isStartLocked ? "True" : "False") == "True";
}

void SkinContainer::SetLocked(bool locked) const {
  platform::Prefs::SetString(LockedKey(ID), locked ? "True" : "False");
}

void PlayerSkins::Fields(platform::FieldVisitor& v) {
  v.Field("containers", containers);
  v.Field("allDeactivateObjects", allDeactivateObjects);
  v.Field("selectedIndex", selectedIndex);
}

void PlayerSkins::Start() {
  if (containers.empty()) return;
  const int stored = foundation::GlobalParameters::SkinID();
  int found = -1;
  for (std::size_t i = 0; i < containers.size(); ++i)
    if (containers[i].ID == stored) found = static_cast<int>(i);
  if (found < 0) {
    foundation::GlobalParameters::SetSkinID(containers.front().ID);
    found = 0;
  }
  selectedIndex = found;
}

void PlayerSkins::NextSkin() {
  if (containers.empty()) return;
  // Wraps at the end: with 3 sets, index 2 goes to 0.
  selectedIndex = (selectedIndex + 1) % static_cast<int>(containers.size());
  Show();
}

void PlayerSkins::PreviousSkin() {
  if (containers.empty()) return;
  const int n = static_cast<int>(containers.size());
  // Adding n keeps the left side of % from going negative: from 0 with 3 sets, (0 - 1 + 3) % 3 is
  // 2.
  selectedIndex = (selectedIndex - 1 + n) % n;
  Show();
}

void PlayerSkins::UpdateSelected() { Show(); }

const SkinContainer* PlayerSkins::GetSkinData(int& index) const {
  index = selectedIndex;
  // selectedIndex is public and also read from data, so it can be out of range.
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(containers.size())) return nullptr;
  return &containers[static_cast<std::size_t>(selectedIndex)];
}

void PlayerSkins::Show() {
  // Hiding comes first, since the list may also hold parts of the selected set.
  for (auto& object : allDeactivateObjects)
    if (object) object->SetActive(false);
  int index = 0;
  const SkinContainer* selected = GetSkinData(index);
  if (!selected) return;
  // Both an open and a locked set are shown; only an open one becomes the player's skin.
  for (const SkinPartContainer& part : selected->skinPack) {
    if (part.go) part.go->SetActive(true);
    if (part.renderer) part.renderer->color = part.material;
  }
  if (!selected->IsLocked()) foundation::GlobalParameters::SetSkinID(selected->ID);
}

}  // namespace meta
