#pragma once
#include "foundation/config/ObjectConfig.h"
#include "player/movement/MotionParameters.h"

namespace player {

// The player's movement numbers and the tables the upgrades read by level.
class PlayerConfig : public foundation::ObjectConfig {
  PT_REFLECT(player, PlayerConfig)

 public:
  MotionParameters Motion;
  // Switched by a debug window; nothing in the game reads it.
  bool GodMode = false;
  // Movement speed per speed-upgrade level.
  FloatLevelData SpeedLevels;
  // Carried items per hand at level 0 and the step per agility level.
  IntIncrementData StackCapacity;
  IntIncrementData StackCount;

  static PlayerConfig* Get() { return GetConfig<PlayerConfig>(); }

  void Fields(platform::FieldVisitor& v) override {
    v.Field("Motion", Motion);
    v.Field("GodMode", GodMode);
    v.Field("SpeedLevels", SpeedLevels);
    v.Field("StackCapacity", StackCapacity);
    v.Field("StackCount", StackCount);
  }
};

}  // namespace player
