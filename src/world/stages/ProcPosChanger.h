#pragma once
#include <deque>
#include <functional>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

namespace world {

// Moves its object smoothly to a world position. A request made while a move runs either cuts
// that move off (isIgnorePrevMove) or waits and runs once the running moves are done, so every
// requested move is made and its callback called.
class ProcPosChanger : public platform::Behaviour {
  PT_REFLECT(world, ProcPosChanger)

 public:
  // Seconds used when a caller passes a duration of 0.
  float replaceDuration = 0.8f;
  bool isMove = false;

  void ReplaceSmoothlyTo(platform::Vec3 targetPos, std::function<void()> onComplete = nullptr,
                         float customDuration = 0.f, bool isIgnorePrevMove = false);
  int QueuedMoves() const { return static_cast<int>(_queued.size()); }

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
