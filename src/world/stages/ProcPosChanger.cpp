/*
 * Runs position tweens on one object, one at a time. A request starts at once, joins the queue, or
 * empties the queue and takes over. A finished tween passes through OnMoveCompleted, which runs
 * the callback and then starts the oldest waiting move. isMove is set from StartMove until that
 * completion or a Stop, and decides whether a polite request has to wait.
 */
#include "world/stages/ProcPosChanger.h"

#include <utility>

#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace world {

void ProcPosChanger::ReplaceSmoothlyTo(platform::Vec3 targetPos, std::function<void()> onComplete, float customDuration,
                                       bool isIgnorePrevMove) {
  Move move{targetPos, std::move(onComplete), customDuration == 0.f ? replaceDuration : customDuration};
  if (isMove && !isIgnorePrevMove) {
    // The duration is already resolved here, so a later change of replaceDuration does not reach
    // waiting moves.
    _queued.push_back(std::move(move));
    return;
  }
  if (isIgnorePrevMove) _queued.clear();
  StartMove(std::move(move));
}

void ProcPosChanger::Stop() {
  platform::Tween::KillAll(gameObject());
  _queued.clear();
  isMove = false;
}

void ProcPosChanger::StartMove(Move move) {
  isMove = true;
  platform::Tween::KillAll(gameObject());
  const platform::Ref<ProcPosChanger> self(this);
  platform::Tween::Move(transform(), move.target, move.duration)
      .OnComplete([self, onComplete = std::move(move.onComplete)] {
        if (ProcPosChanger* changer = self.Get()) changer->OnMoveCompleted(onComplete);
      });
}

// The move is over before the callback runs, so a callback may request the next move itself.
void ProcPosChanger::OnMoveCompleted(const std::function<void()>& onComplete) {
  platform::Tween::KillAll(gameObject());
  isMove = false;
  const platform::Ref<ProcPosChanger> self(this);
  if (onComplete) platform::Guarded("ProcPosChanger move completed", onComplete);
  ProcPosChanger* changer = self.Get();
  // A callback that requested a move has set isMove again. Starting a queued move as well would
  // kill that new tween in StartMove.
  if (!changer || changer->isMove || changer->_queued.empty()) return;
  Move next = std::move(changer->_queued.front());
  changer->_queued.pop_front();
  changer->StartMove(std::move(next));
}

void ProcPosChanger::Fields(platform::FieldVisitor& v) {
  v.Field("replaceDuration", replaceDuration);
  v.Field("isMove", isMove);
}

}  // namespace world
