#pragma once
#include "foundation/config/ApplicationConfig.h"
#include "foundation/config/EmojyConfig.h"
#include "foundation/config/FakeShadowConfig.h"
#include "foundation/config/GameConfig.h"
#include "foundation/config/VisualConfig.h"
#include "foundation/levels/LevelsConfig.h"

namespace foundation {

// Shortcuts to the foundation's configurations. Each is one cached lookup. A configuration of a
// higher folder has its own accessor there (PlayerConfig::Get, ItemsConfig::Get, ...).
class ConfigHandler {
 public:
  static ApplicationConfig* App() { return ObjectConfig::GetConfig<ApplicationConfig>(); }
  static GameConfig* Game() { return ObjectConfig::GetConfig<GameConfig>(); }
  static FakeShadowConfig* FakeShadow() { return ObjectConfig::GetConfig<FakeShadowConfig>(); }
  static EmojyConfig* Emojy() { return ObjectConfig::GetConfig<EmojyConfig>(); }
  static LevelsConfig* Levels() { return ObjectConfig::GetConfig<LevelsConfig>(); }
  static VisualConfig* Visual() { return ObjectConfig::GetConfig<VisualConfig>(); }
};

}  // namespace foundation
