#include <gtest/gtest.h>

#include <algorithm>

#include "DeliveryFixture.h"
#include "loot/FullStackSign.h"
#include "utilities/PopScale.h"

namespace loot_test {
namespace {

using platform::Vec3;

class FeelOnTheStackTest : public DeliveryTest {
 protected:
  // The character's "MAX" sign, as the player's template has it: a switched-off child.
  loot::FullStackSign* AddSign(const Character& who) {
    platform::GameObject* label = engine().CreateGameObject("MaxLabel", who.go->transform());
    label->SetActive(false);
    auto* sign = who.go->AddComponent<loot::FullStackSign>();
    sign->SetStorage(who.stack);
    sign->SetSign(label->transform());
    return sign;
  }
};

// Through a pallet visit, deliveries and a second visit, after every frame: "MAX" is up exactly
// while the stack holds as many items as it can (items still flying to the hands count).
TEST_F(FeelOnTheStackTest, MaxIsShownExactlyWhileTheStackIsFull) {
  Character who = MakeCharacter(3, 1, Vec3(-6, 0.5f, 0));
  loot::FullStackSign* sign = AddSign(who);
  Pallet pallet = MakePallet(Vec3(0, 0.5f, 0), 8);
  MakeReceiver(Vec3(6, 0.5f, 0), 2);
  int framesShown = 0;
  everyFrame = [&] {
    ASSERT_EQ(sign->IsShown(), who.stack->IsFull()) << who.stack->Quantity() << " carried";
    framesShown += sign->IsShown() ? 1 : 0;
  };
  Stay(0.5f);
  EXPECT_FALSE(sign->IsShown());
  WalkTo(who, Vec3(0, 0.5f, 0));
  Stay(1.f);
  EXPECT_TRUE(sign->IsShown());
  EXPECT_EQ(pallet.pile->Quantity(), 5);
  WalkTo(who, Vec3(6, 0.5f, 0));
  Stay(1.f);
  EXPECT_EQ(who.stack->Quantity(), 1);
  EXPECT_FALSE(sign->IsShown());
  WalkTo(who, Vec3(-6, 0.5f, 0));
  WalkTo(who, Vec3(0, 0.5f, 0));
  Stay(1.f);
  EXPECT_TRUE(sign->IsShown());
  EXPECT_GT(framesShown, 0);
}

// Each item that lands on the tower pops from its carried size and settles back on it; one that
// is given away mid-pop leaves at its carried size and grows back to its own.
TEST_F(FeelOnTheStackTest, AnItemLandingOnTheStackPopsAndSettlesAtItsCarriedSize) {
  Character who = MakeCharacter(2, 1, Vec3(-3, 0.5f, 0));
  MakePallet(Vec3(0, 0.5f, 0), 2);
  for (const auto& ref : created) ref->gameObject()->AddComponent<utilities::PopScale>();
  float biggest = 0.f;
  everyFrame = [&] {
    for (const auto& ref : created)
      if (ref && ref->GetComponent<utilities::PopScale>()->IsPopping())
        biggest = std::max(biggest, ref->transform()->localScale().x);
  };
  WalkTo(who, Vec3(0, 0.5f, 0));
  Stay(1.5f);
  ASSERT_EQ(who.handList[0]->Height(), 2);
  EXPECT_NEAR(biggest, loot::PlayerHands::kCarriedScale * utilities::PopScale::kDefaultPeak, 0.01f);
  for (const auto& ref : created) {
    EXPECT_FALSE(ref->GetComponent<utilities::PopScale>()->IsPopping());
    EXPECT_EQ(ref->transform()->localScale(), Vec3(loot::PlayerHands::kCarriedScale));
  }

  Receiver receiver = MakeReceiver(Vec3(6, 0.5f, 0), 2);
  everyFrame = nullptr;
  WalkTo(who, Vec3(6, 0.5f, 0));
  Stay(1.5f);
  EXPECT_EQ(receiver.storage->Quantity(), 2);
  for (const auto& ref : created) {
    if (ref) {
      EXPECT_EQ(ref->transform()->localScale(), Vec3(1.f));
    }
  }
}

}  // namespace
}  // namespace loot_test
