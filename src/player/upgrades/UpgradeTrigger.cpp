/*
 * Brings the character to the upgrade spot and announces when upgrading starts and ends. Starting
 * raises its event first, then runs a move and a turn side by side. Both tween handles are kept so
 * that leaving or starting again can end them.
 */
#include "player/upgrades/UpgradeTrigger.h"

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "player/movement/PlayerLogic.h"

namespace player {

void UpgradeTrigger::StartUpgrading() {
  foundation::EventManager::Invoke(foundation::MetaEvents::UpgradeStarted);
  const PlayerLogic* logic = PlayerLogic::Instance();
  const player::Player* character = logic ? logic->Player.Get() : nullptr;
  const platform::Transform* point = _stayPoint.Get();
  // The start event has already gone out, so listeners hear it even when there is nobody or
  // nowhere to glide.
  if (!character || !point) return;
  platform::Transform* body = character->transform();
  const float duration = _tweenParameters.Duration;
  // Ends an earlier glide first, since assigning the handles below would lose track of it.
  StopGlide();
  _move = platform::Tween::Move(body, point->position(), duration);
  _turn = platform::Tween::LocalRotate(body, point->eulerAngles(), duration);
  _tweenParameters.ApplyTo(_move);
  _tweenParameters.ApplyTo(_turn);
}

// A glide still running when the character walks out would pull it back in.
void UpgradeTrigger::StopUpgrading() {
  StopGlide();
  foundation::EventManager::Invoke(foundation::MetaEvents::UpgradeEnded);
}

void UpgradeTrigger::StopGlide() {
  _move.Kill();
  _turn.Kill();
}

void UpgradeTrigger::Fields(platform::FieldVisitor& v) {
  v.Field("_stayPoint", _stayPoint);
  v.Field("_tweenParameters", _tweenParameters);
}

}  // namespace player
