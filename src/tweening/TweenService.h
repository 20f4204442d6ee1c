#pragma once
#include "tweening/UpdateType.h"

namespace tweening {

class Tween;

// Routes a tween to the driver of its UpdateType.
class TweenService {
 public:
  // False for an UpdateType no driver serves.
  static bool AddTween(Tween& tween);
  static void RemoveTween(Tween& tween);
  static void RemoveTween(Tween& tween, UpdateType type);
};

}  // namespace tweening
