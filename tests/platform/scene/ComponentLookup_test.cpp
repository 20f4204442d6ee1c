/*
 * Asks objects for components by exact type, base class and plain interface, and compares each
 * answer with the pointer AddComponent gave. The three objects hold different mixes of types, so
 * each query has both hits and misses, and the whole set runs twice to cover first and remembered
 * answers alike.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"

using platform::Behaviour;
using platform::Component;
using platform::GameObject;

namespace {

// Not a Component itself, so a lookup by this type can succeed only through a component class that
// also derives from it, as Armour does.
class Damageable {
 public:
  virtual ~Damageable() = default;
};

class Body : public Behaviour {
  PT_REFLECT(tests, Body)
};

class Armour : public Body, public Damageable {
  PT_REFLECT(tests, Armour)
};

class Wheel : public Behaviour {
  PT_REFLECT(tests, Wheel)
};

using ComponentLookupTest = testing_support::SceneTest;

// Lookups remember per component type what it is; the answers must stay those of dynamic_cast,
// whichever type is asked about first.
TEST_F(ComponentLookupTest, LookupsFindExactBaseAndInterfaceTypesOnEveryObject) {
  GameObject* plain = engine().CreateGameObject("plain");
  Body* body = plain->AddComponent<Body>();
  GameObject* armoured = engine().CreateGameObject("armoured");
  Armour* armour = armoured->AddComponent<Armour>();
  Wheel* wheel = armoured->AddComponent<Wheel>();
  GameObject* ui = engine().CreateGameObject("ui");
  ui->AddComponent<platform::RectTransform>();

  for (int pass = 0; pass < 2; ++pass) {  // the second pass reads what the first remembered
    SCOPED_TRACE(pass);
    EXPECT_EQ(plain->GetComponent<Body>(), body);
    EXPECT_EQ(plain->GetComponent<Armour>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Damageable>(), nullptr);
    EXPECT_EQ(armoured->GetComponent<Armour>(), armour);
    EXPECT_EQ(armoured->GetComponent<Body>(), armour);
    // Damageable is Armour's second base, so its part may lie at another address than the Armour;
    // the cast gives the adjusted pointer that the lookup must return.
    EXPECT_EQ(armoured->GetComponent<Damageable>(), static_cast<Damageable*>(armour));
    EXPECT_EQ(armoured->GetComponent<Wheel>(), wheel);
    // Among several matches the earliest component wins: Armour was added before Wheel, and the
    // transform comes ahead of both.
    EXPECT_EQ(armoured->GetComponent<Behaviour>(), armour);
    EXPECT_EQ(armoured->GetComponent<Component>(), armoured->transform());
    EXPECT_EQ(ui->GetComponent<platform::Transform>(), ui->transform());
    EXPECT_NE(ui->GetComponent<platform::RectTransform>(), nullptr);
    EXPECT_EQ(plain->GetComponent<platform::RectTransform>(), nullptr);
    std::vector<Behaviour*> behaviours;
    armoured->GetComponents(behaviours);
    EXPECT_EQ(behaviours, (std::vector<Behaviour*>{armour, wheel}));
  }
}

}  // namespace
