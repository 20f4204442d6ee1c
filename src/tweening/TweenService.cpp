/*
 * Maps an update type to one of four driver classes and adds or removes the tween there. Adding
 * goes through the driver's instance, removing through a static call on the class.
 */
#include "tweening/TweenService.h"

#include "tweening/TweenDrivers.h"

namespace tweening {

bool TweenService::AddTween(Tween& tween) {
  switch (tween.UpdateType) {
    case UpdateType::Normal:
      NormalScaledTweenDriver::Instance()->Add(&tween);
      return true;
    case UpdateType::NormalUnscaled:
      NormalUnscaledTweenDriver::Instance()->Add(&tween);
      return true;
    case UpdateType::Late:
      LateTweenDriver::Instance()->Add(&tween);
      return true;
    case UpdateType::Fixed:
      FixedTweenDriver::Instance()->Add(&tween);
      return true;
  }
  // Reached by a number outside the enum, such as 7 read from data; the tween then stays
  // unsubscribed.
  return false;
}

// Goes by the current UpdateType, so it fits a tween whose type has not changed since it was
// added.
void TweenService::RemoveTween(Tween& tween) { RemoveTween(tween, tween.UpdateType); }

void TweenService::RemoveTween(Tween& tween, UpdateType type) {
  // Lists only: no driver is created to remove a tween from it.
  switch (type) {
    case UpdateType::Normal:
      NormalScaledTweenDriver::RemoveSubscriber(&tween);
      break;
    case UpdateType::NormalUnscaled:
      NormalUnscaledTweenDriver::RemoveSubscriber(&tween);
      break;
    case UpdateType::Late:
      LateTweenDriver::RemoveSubscriber(&tween);
      break;
    case UpdateType::Fixed:
      FixedTweenDriver::RemoveSubscriber(&tween);
      break;
  }
}

}  // namespace tweening
