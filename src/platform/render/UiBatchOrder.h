#pragma once
#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// One graphic's share of the UI pass's vertices, and what decides whether it can share a draw call.
struct UiDrawItem {
  unsigned texture = 0;
  bool world = false;
  int first = 0, count = 0;  // vertices
  // Where it lands on the screen (any consistent 2D space): min x, min y, max x, max y.
  Vec4 bounds{0.f};
  int index = 0;  // its place in drawing order (set by OrderForBatching)
  int depth = 0;  // scratch of OrderForBatching
};

// Reorders a run of items drawn with the same state so that items sharing a texture follow one
// another, without changing the picture: an item only moves past items it does not overlap (the
// order of overlapping items of different textures is kept; items of one texture keep their
// order among themselves). Each item's depth is one more than that of the deepest earlier item it
// overlaps with another texture (the same as for one with the same texture); items are then drawn
// by depth, and inside one depth by texture. O(n²) overlap tests; no allocation.
void OrderForBatching(std::span<UiDrawItem> items);

}  // namespace platform
