/*
 * Checks how nested canvas groups combine: alpha multiplies on the way up from an object, and a
 * disabled interactable flag on an ancestor blocks it, until a group ignores its parents.
 */
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "platform/ui/Graphic.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

class CanvasGroupTest : public testing_support::SceneTest {};

TEST_F(CanvasGroupTest, AlphaMultipliesDownAndIgnoreParentsStopsIt) {
  GameObject* outer = engine().CreateGameObject("Outer");
  GameObject* inner = engine().CreateGameObject("Inner", outer->transform());
  GameObject* leaf = engine().CreateGameObject("Leaf", inner->transform());
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  innerGroup->alpha = 0.5f;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
  innerGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
  // A disabled group loses both its alpha and its ignoreParentGroups, so the 0.5 below now comes
  // from the outer group, not the inner.
  innerGroup->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);  // the outer one still counts
  outerGroup->interactable = false;
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(engine().CreateGameObject("Elsewhere")));
  auto* graphic = leaf->AddComponent<Graphic>();
  graphic->color = Color{1, 1, 1, 0.8f};
  // The graphic's own alpha is multiplied by the group's: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(graphic->EffectiveColor().a, 0.4f);
}

}  // namespace
