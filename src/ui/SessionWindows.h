#pragma once
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "ui/WindowObject.h"

namespace ui {

// The older pre-placed win window: its display elements come from the scene; both controls play
// "Click" and hide the window, and the doubled reward is an advert that only writes its log line.
class WInWindow : public WindowObject {
  PT_REFLECT(ui, WInWindow)

 public:
  platform::Ref<platform::GameObject> doubleRew, Star1, Star2, Star3, Star1P, Star2P, Star3P, grayStar, collectedStar,
      levelNumber, CointsCount;

  void DoubleReward();
  void RestartLevel();
  void NextLevel();

  void Fields(platform::FieldVisitor& v) override;
};

// The older pre-placed fail window: shows the level number, restarts (hides the window) or offers
// an advert that only writes its log line.
class FailWindow : public WindowObject {
  PT_REFLECT(ui, FailWindow)

 public:
  void Initialize();
  void RestartLevel();
  void WatchADAndContinue();

  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::Text> _stage;
  platform::Ref<platform::GameObject> _cont;
  platform::Ref<platform::GameObject> _lose;
};

}  // namespace ui
