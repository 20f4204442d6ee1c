#pragma once

namespace app {

// Registers the types of every folder, lowest layer first: platform, foundation, utilities, audio,
// ui, meta, loot, spawning, player, world. Start-up hooks run in this order too. Call once per
// process, before any content loads.
void RegisterAllTypes();

}  // namespace app
