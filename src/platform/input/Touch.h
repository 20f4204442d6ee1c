#pragma once
#include "platform/math/Math.h"

namespace platform {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger (or the mouse, id 0) as seen in the current frame. Positions are screen pixels,
// origin bottom-left.
struct Touch {
  int fingerId = 0;
  Vec2 position{0.f};
  // Movement since the previous frame.
  Vec2 deltaPosition{0.f};
  // Where the finger went down.
  Vec2 pressPosition{0.f};
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;

  bool released() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// A raw pointer event as a backend (window, touch script, bot) reports it.
enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Move;
  // Finger id; the mouse and the first finger are 0.
  int id = 0;
  Vec2 position{0.f};
};

}  // namespace platform
