#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "world/progress/LevelStepProgression.h"

namespace world {

// Feeds the level step progression from the town: the value is the number of districts opened
// after the first, plus the share of the current threshold delivered towards the next one (so a
// town of three districts runs from 0 to 2, a step per district). The progression is told only
// when the value changes. Until the world is ready (the end of its second frame) the progression
// shows the best progress stored by the level progress saver.
class TownProgressFeed : public platform::Behaviour {
  PT_REFLECT(world, TownProgressFeed)

 public:
  // The town's value now, or a negative number while the world is not ready.
  static float TownValue();

  void Start() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("_progression", _progression); }

 private:
  platform::Ref<LevelStepProgression> _progression;
  float _lastValue = -1.f;
};

}  // namespace world
