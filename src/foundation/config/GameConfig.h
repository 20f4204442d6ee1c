/*
 * Groups scene names, end-of-level delays and input control into one configuration asset.
 * GameConfig::Fields visits each group by name, and the group's own Fields lists its members, so a
 * new setting must be added there as well.
 */
#pragma once
#include <string>

#include "foundation/config/ObjectConfig.h"
#include "platform/data/FieldCodecs.h"

namespace foundation {

struct SceneNames {
  std::string Loader;
  std::string Game;
  void Fields(platform::FieldVisitor& v) {
    v.Field("Loader", Loader);
    v.Field("Game", Game);
  }
};

// Waits between the end of a level and its popup, in seconds.
struct GameLoopDelaysPreferences {
  float AfterWin = 3.f;
  float AfterLose = 3.f;
  void Fields(platform::FieldVisitor& v) {
    v.Field("AfterWin", AfterWin);
    v.Field("AfterLose", AfterLose);
  }
};

// Numbers are explicit, so reordering the members does not change their values.
enum class ControlType { Taps = 0, LeftRigthSwipe = 1, UpDownSwipe = 2, SwipeTorsion = 3 };

struct ControlParameters {
  float sensetivity = 1.f;
  ControlType type = ControlType::Taps;
  void Fields(platform::FieldVisitor& v) {
    v.Field("sensetivity", sensetivity);
    v.Field("type", type);
  }
};

class GameConfig : public ObjectConfig {
  PT_REFLECT(foundation, GameConfig)

 public:
  // The type is qualified because the member takes the same name; inside the class, SceneNames
  // then means the member.
  foundation::SceneNames SceneNames;
  GameLoopDelaysPreferences Delays;
  ControlParameters Control;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("SceneNames", SceneNames);
    v.Field("Delays", Delays);
    v.Field("Control", Control);
  }
};

}  // namespace foundation
