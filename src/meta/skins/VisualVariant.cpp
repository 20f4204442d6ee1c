/*
 * Switches its object on or off with the selection, listening from Awake() to OnDestroy() rather
 * than while enabled, so that an object switched off can be switched on again.
 */
#include "meta/skins/VisualVariant.h"

#include "meta/skins/VisualManager.h"
#include "platform/scene/GameObject.h"

namespace meta {

void VisualVariant::Awake() {
  VisualManager::OnChangeVisual().Add({this, &VisualVariant::OnChangeVisual});
  OnChangeVisual(VisualManager::SelectedVisual());
}

void VisualVariant::OnDestroy() { VisualManager::OnChangeVisual().Remove({this, &VisualVariant::OnChangeVisual}); }

void VisualVariant::OnChangeVisual(VisualData* selected) { gameObject()->SetActive(_visual.get() == selected); }

}  // namespace meta
