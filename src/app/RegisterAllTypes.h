#pragma once

namespace app {

// Registers the types of every folder, lowest layer first (the order of README.md's Layout):
// platform, utilities, foundation, audio, meta, ui, spawning, loot, player, world. Start-up hooks
// run in this order too. Call once per process, before any content loads.
void RegisterAllTypes();

}  // namespace app
