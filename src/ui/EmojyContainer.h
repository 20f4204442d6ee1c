#pragma once
#include <deque>

#include "platform/ui/Sprite.h"

namespace ui {

enum class EmojyType { Popups = 0, Step3 = 1, Step4 = 2, ReturnPillow = 3 };

// Picks pictures of one EmojyConfig list, avoiding its last EmojyConfig.stackSize picks while the
// list has other pictures. The recent picks (oldest first) are kept for the run.
class EmojyContainer {
 public:
  explicit EmojyContainer(EmojyType type) : type(type) {}

  EmojyType type;
  std::deque<platform::Sprite*> emojyInJob;

  // A new pick (null when the list is empty).
  platform::Sprite* GetSprite();
};

// The pickers of the game, kept for the run.
class EmojyLogic {
 public:
  static EmojyContainer& PopupEmojy();
  static void ResetStatics();
};

}  // namespace ui
