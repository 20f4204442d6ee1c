#pragma once
#include <deque>
#include <functional>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

namespace world {

// Moves its object smoothly to a world position. A request made while a move runs either waits
// and runs once the moves before it are done, or cuts in (isIgnorePrevMove): the running move and
// every waiting one are dropped without their callbacks, so none of them undoes the cut-in later.
class ProcPosChanger : public platform::Behaviour {
  PT_REFLECT(world, ProcPosChanger)

 public:
  // Seconds used when a caller passes a duration of 0.
  float replaceDuration = 0.8f;
  bool isMove = false;

  void ReplaceSmoothlyTo(platform::Vec3 targetPos, std::function<void()> onComplete = nullptr,
                         float customDuration = 0.f, bool isIgnorePrevMove = false);
  int QueuedMoves() const { return static_cast<int>(_queued.size()); }
  // Ends the running move where it is and drops the waiting ones; no callback runs.
  void Stop();

  void Fields(platform::FieldVisitor& v) override;

 private:
  struct Move {
    platform::Vec3 target;
    std::function<void()> onComplete;
    float duration;
  };
  void StartMove(Move move);
  void OnMoveCompleted(const std::function<void()>& onComplete);

  std::deque<Move> _queued;
};

}  // namespace world
