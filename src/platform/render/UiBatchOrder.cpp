/*
 * Sorts draw items by overlap depth, then texture, then original place, which brings items of one
 * texture together.
 */
#include "platform/render/UiBatchOrder.h"

#include <algorithm>
#include <tuple>

namespace platform {
namespace {

// Strict comparisons: rectangles that merely share an edge do not overlap.
bool Overlap(const Vec4& a, const Vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

}  // namespace

void OrderForBatching(std::span<UiDrawItem> items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    UiDrawItem& item = items[i];
    item.index = static_cast<int>(i);
    item.depth = 0;
    for (std::size_t j = 0; j < i; ++j) {
      const UiDrawItem& below = items[j];
      if (!Overlap(item.bounds, below.bounds)) continue;
      // For A, a B over it and a separate A, the depths are 0, 1, 0, so both A items come first.
      item.depth = std::max(item.depth, below.depth + (below.texture == item.texture ? 0 : 1));
    }
  }
  std::sort(items.begin(), items.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
    return std::tie(a.depth, a.texture, a.index) < std::tie(b.depth, b.texture, b.index);
  });
}

}  // namespace platform
