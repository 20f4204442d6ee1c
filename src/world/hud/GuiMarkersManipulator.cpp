/*
 * Creates markers for tagged units and tracks them in activeMarkers. A generation pass prunes that
 * list, then sends each tagged unit through Attach, which filters out units that already have a
 * live marker and leaves the rest to CreateMarkerFor. The link runs both ways: the marker knows
 * its owner, and the unit its marker.
 */
#include "world/hud/GuiMarkersManipulator.h"

#include <algorithm>
#include <vector>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "utilities/PrefabsCreator.h"
#include "world/hud/Gui.h"
#include "world/npc/NpcUnit.h"

namespace world {

void GuiMarkersManipulator::GenerateMarkersForReceiversUnits() {
  if (!isMarkersEnabled) return;
  // Must be set before the loop below, because Attach returns at once while it is false.
  _generated = true;
  // Markers of townspeople that are gone go with them.
  for (const platform::Ref<GuiMarker>& ref : activeMarkers) {
    GuiMarker* marker = ref.Get();
    if (marker && marker->HasLostOwner()) marker->DestroyMarker();
  }
  // A marker destroyed just above still exists for a short delay, so its flag is tested as well as
  // the null reference.
  std::erase_if(activeMarkers, [](const platform::Ref<GuiMarker>& ref) { return !ref || ref->isDestroyed; });
  thread_local std::vector<platform::GameObject*> tagged;  // kept between searches
  platform::Engine::Current().FindGameObjectsWithTag(kReceiverUnitTag, tagged);
  for (platform::GameObject* object : tagged) {
    if (object->isDestroying()) continue;
    NpcUnit* unit = object->GetComponent<NpcUnit>();
    if (!unit) {
      platform::Log::Error(object->Path() + ": tagged \"ReceiverUnit\" without an NpcUnit");
      continue;
    }
    Attach(unit);
  }
}

void GuiMarkersManipulator::Attach(NpcUnit* unit) {
  if (!_generated || !isMarkersEnabled || !unit) return;
  // A marker already flagged as destroyed counts as none, so the unit gets a new one without
  // waiting for the old object to go.
  if (const GuiMarker* own = unit->ConnectedGuiMarker(); own && !own->isDestroyed) return;
  CreateMarkerFor(unit);
}

void GuiMarkersManipulator::CreateMarkerFor(NpcUnit* unit) {
  const Gui* gui = Gui::Instance();
  const utilities::PrefabsCreator* prefabs = utilities::PrefabsCreator::Instance();
  if (!gui || !prefabs) {
    platform::Log::Error("GuiMarkersManipulator: no HUD or no PrefabsCreator in the scene for the markers");
    return;
  }
  platform::GameObject* copy =
      utilities::PrefabsCreator::CreatePrefab(prefabs->guiMarkerPrefab, gui->safeAreaTransform.Get());
  GuiMarker* marker = copy ? copy->GetComponent<GuiMarker>() : nullptr;
  if (!marker) {
    platform::Log::Error("GuiMarkersManipulator: the marker template \"" + prefabs->guiMarkerPrefab +
                         "\" has no GuiMarker");
    // The copy was already placed under the safe area, so a template without the component must
    // not leave it there.
    if (copy) platform::Engine::Current().Destroy(copy);
    return;
  }
  marker->SetAnchorTransform(unit->markerAnchorPosTrans.Get());
  marker->SetOwner(unit);
  // Hidden until the marker's own LateUpdate has worked out a position, so the icon does not
  // appear first where the template put it.
  marker->Hide();
  activeMarkers.emplace_back(marker);
  unit->SetConnectedGuiMarker(marker);
}

void GuiMarkersManipulator::Fields(platform::FieldVisitor& v) {
  v.Field("activeMarkers", activeMarkers);
  v.Field("markersHolder", markersHolder);
  v.Field("isMarkersEnabled", isMarkersEnabled);
}

}  // namespace world
