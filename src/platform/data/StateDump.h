#pragma once
#include "platform/data/JsonFwd.h"

namespace platform {

class Engine;

// The game state as JSON: every live object of the loaded scenes with its components' fields,
// and every preference key with its value. Beside its local fields the Transform gives the world
// pose: "worldPosition" [x, y, z] and "worldRotation" in Euler degrees [x, y, z].
//   { "scene": "Game", "frame": 120, "time": 2.0,
//     "objects": [ { "name", "path", "id", "active", "tag", "layer", "components": [...], "children": [...] } ],
//     "prefs": { "LevelIndex": 0, ... } }
Json DumpState(Engine& engine);

}  // namespace platform
