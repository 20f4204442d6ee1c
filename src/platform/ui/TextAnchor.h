#pragma once

namespace platform {

// Where content sits in a rectangle: a text block in its rect, children in a layout group's free
// space. The numbers are the ones data stores.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

}  // namespace platform
