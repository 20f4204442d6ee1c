/*
 * Switches its own object on or off with the skin selection.
 */
#include "meta/skins/SkinVariant.h"

#include "meta/skins/SkinsManager.h"
#include "platform/scene/GameObject.h"

namespace meta {

void SkinVariant::Awake() {
  // Subscribed until OnDestroy rather than while enabled, because the handler deactivates this
  // very object and must still hear the change that reactivates it.
  SkinsManager::SelectedSkinChange().Add({this, &SkinVariant::OnSkinChange});
  OnSkinChange(SkinsManager::SelectedSkin());
}

void SkinVariant::OnDestroy() { SkinsManager::SelectedSkinChange().Remove({this, &SkinVariant::OnSkinChange}); }

void SkinVariant::OnSkinChange(SkinData* selected) { gameObject()->SetActive(_attachedSkin.get() == selected); }

}  // namespace meta
