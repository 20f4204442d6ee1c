#pragma once
#include "audio/SoundConfig.h"
#include "foundation/config/ApplicationConfig.h"
#include "foundation/config/EmojyConfig.h"
#include "foundation/config/FakeShadowConfig.h"
#include "foundation/config/GameConfig.h"
#include "foundation/levels/LevelsConfig.h"
#include "loot/ItemsConfig.h"
#include "player/movement/PlayerConfig.h"
#include "ui/PopupsConfig.h"

namespace foundation {

// Shortcuts to the configurations the game reads everywhere. Each is one cached lookup.
// (Visual and Player join as their configuration classes arrive.)
class ConfigHandler {
 public:
  static ApplicationConfig* App() { return ObjectConfig::GetConfig<ApplicationConfig>(); }
  static GameConfig* Game() { return ObjectConfig::GetConfig<GameConfig>(); }
  static FakeShadowConfig* FakeShadow() { return ObjectConfig::GetConfig<FakeShadowConfig>(); }
  static EmojyConfig* Emojy() { return ObjectConfig::GetConfig<EmojyConfig>(); }
  static LevelsConfig* Levels() { return ObjectConfig::GetConfig<LevelsConfig>(); }
  static audio::SoundConfig* Sounds() { return ObjectConfig::GetConfig<audio::SoundConfig>(); }
  static ui::PopupsConfig* Popups() { return ObjectConfig::GetConfig<ui::PopupsConfig>(); }
  static player::PlayerConfig* Player() { return ObjectConfig::GetConfig<player::PlayerConfig>(); }
  static loot::ItemsConfig* Items() { return ObjectConfig::GetConfig<loot::ItemsConfig>(); }
};

}  // namespace foundation
