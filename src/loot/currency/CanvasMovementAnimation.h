#pragma once
#include <functional>
#include <memory>

#include "loot/currency/MovementAnimationParameters.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace loot {

class CanvasAnimator;

// One flight of a scene object to the counter, run as a routine on the source component.
class CanvasMovementAnimation {
 public:
  CanvasMovementAnimation(const MovementAnimationParameters& parameters, CanvasAnimator* positionProvider,
                          platform::Behaviour* source, std::function<void()> onComplete);

  // Starts the routine on the source; its first step runs at once.
  static void Start(const std::shared_ptr<CanvasMovementAnimation>& animation);
  // Stops the routine and every other routine of the source, and lets go of everything.
  void Dispose();
  bool IsDisposed() const { return _disposed; }

 private:
  static platform::Routine Fly(std::shared_ptr<CanvasMovementAnimation> self);

  MovementAnimationParameters _parameters;
  platform::Ref<CanvasAnimator> _positionProvider;
  platform::RoutineHandle _routine;
  platform::Ref<platform::Transform> _mover;
  platform::Ref<platform::Behaviour> _source;
  std::function<void()> _onComplete;
  bool _disposed = false;
};

}  // namespace loot
