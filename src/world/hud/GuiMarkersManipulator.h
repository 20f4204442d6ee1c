#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "world/hud/GuiMarker.h"

namespace world {

class NpcUnit;

// Keeps one screen-edge marker per townsperson (objects tagged "ReceiverUnit"), made from the
// marker template under the HUD's safe area. Generating again keeps the markers that still have
// their townsperson, drops those whose townsperson is gone and adds the missing ones, so a level
// built twice never doubles them; a townsperson switched on later gets its marker through Attach.
class GuiMarkersManipulator : public platform::Behaviour {
  PT_REFLECT(world, GuiMarkersManipulator)

 public:
  static constexpr std::string_view kReceiverUnitTag = "ReceiverUnit";

  std::vector<platform::Ref<GuiMarker>> activeMarkers;
  platform::Ref<platform::Transform> markersHolder;
  bool isMarkersEnabled = false;

  void GenerateMarkersForReceiversUnits();
  // Gives `unit` a marker when it has none and markers have been generated for this level.
  void Attach(NpcUnit* unit);
  bool HasGenerated() const { return _generated; }

  void Fields(platform::FieldVisitor& v) override;

 private:
  void CreateMarkerFor(NpcUnit* unit);

  bool _generated = false;
};

}  // namespace world
