#pragma once
#include "foundation/config/ObjectConfig.h"
#include "platform/data/FieldCodecs.h"

namespace world {

// Settings of the route editing tools; nothing in the running game reads them.
struct WaypointEditorPreferences {
  void Fields(platform::FieldVisitor&) {}
};

class TrafficConfig : public foundation::ObjectConfig {
  PT_REFLECT(world, TrafficConfig)

 public:
  WaypointEditorPreferences WaypointEditor;

  void Fields(platform::FieldVisitor& v) override { v.Field("WaypointEditor", WaypointEditor); }
};

}  // namespace world
