#include "platform/render/UiBatchOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// An item of texture `texture` covering the unit square whose lower-left corner is at (x, 0).
UiDrawItem At(unsigned texture, float x) {
  UiDrawItem item;
  item.texture = texture;
  item.bounds = Vec4(x, 0.f, x + 1.f, 1.f);
  return item;
}

// The drawing order as the items' original positions ("0 2 1").
std::string Order(std::vector<UiDrawItem> items) {
  for (std::size_t i = 0; i < items.size(); ++i) items[i].first = static_cast<int>(i);
  OrderForBatching(items);
  std::string out;
  for (const UiDrawItem& item : items) out += (out.empty() ? "" : " ") + std::to_string(item.first);
  return out;
}

struct OrderCase {
  const char* name;
  std::vector<UiDrawItem> items;
  const char* expected;
};

class BatchOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BatchOrder, MovesItemsOnlyPastThoseTheyDoNotOverlap) { EXPECT_EQ(Order(GetParam().items), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchOrder,
    ::testing::Values(
        // Markers apart from one another: every icon joins the first icon's batch.
        OrderCase{"ApartMarkersGroupByTexture", {At(1, 0), At(2, 0), At(1, 5), At(2, 5), At(1, 9)}, "0 2 4 1 3"},
        // The third item lies on the second: it must stay above it.
        OrderCase{"OverlapKeepsOrder", {At(1, 0), At(2, 5), At(1, 5.5f)}, "0 1 2"},
        // One texture over itself keeps its own order, whatever else moves.
        OrderCase{"SameTextureStaysInOrder", {At(1, 0), At(1, 0.5f), At(2, 9), At(1, 0.7f)}, "0 1 3 2"},
        // A chain of overlaps holds each step in place.
        OrderCase{"ChainOfOverlaps", {At(1, 0), At(2, 0.5f), At(3, 1.2f), At(1, 1.8f)}, "0 1 2 3"},
        // Touching edges do not overlap.
        OrderCase{"TouchingIsNotOverlapping", {At(1, 0), At(2, 1), At(1, 2)}, "0 2 1"},
        // Unbounded (behind the eye) covers everything.
        OrderCase{
            "UnboundedItemPinsTheOrder",
            {At(1, 0), UiDrawItem{.texture = 2, .bounds = Vec4(-Infinity, -Infinity, Infinity, Infinity)}, At(1, 7)},
            "0 1 2"},
        OrderCase{"Empty", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
