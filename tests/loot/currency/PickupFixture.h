/*
 * Builds the scene that the pickup tests share and gives them helpers to place coins and
 * collectors and to let time pass. The constructor wires the animator to the counter and the
 * camera, loads the currency and subscribes to the added event, so a test can start by creating a
 * coin. Flights move the coins themselves unless the test calls AddHudCoin, which makes them fly
 * as images on a canvas. Nothing advances until Frames or Stay is called.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/events/EventManager.h"
#include "loot/currency/CanvasAnimator.h"
#include "loot/currency/CollectableCurrency.h"
#include "loot/currency/CurrencyCollector.h"
#include "platform/camera/Camera.h"
#include "platform/data/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"

namespace loot_test {

// Pickups, a ground, a camera looking down at the origin and a counter at the top centre of the
// screen that pickups fly to; every "Currency_Added" raise goes into `added`.
class PickupTest : public testing_support::SceneTest {
 protected:
  // Seconds per frame, so 50 frames make one second.
  static constexpr float kStep = 0.02f;

  PickupTest() {
    platform::GameObject* ground = engine().CreateGameObject("Ground");
    ground->tag = "Ground";
    auto* box = ground->AddComponent<platform::BoxCollider>();
    box->size = platform::Vec3(60, 1, 60);
    // The box is 1 high and centred at -0.5, which puts its upper face at y = 0.
    box->center = platform::Vec3(0, -0.5f, 0);

    platform::GameObject* cam = engine().CreateGameObject("Camera");
    cam->transform()->SetPosition(platform::Vec3(0, 11.5f, -8));
    cam->transform()->SetRotation(platform::QuatFromEuler(platform::Vec3(55, 0, 0)));
    camera = cam->AddComponent<platform::Camera>();

    platform::GameObject* counter = engine().CreateGameObject("Counter");
    counter->transform()->SetPosition(platform::Vec3(540, 1800, 0));  // screen pixels (overlay canvas)
    platform::GameObject* animatorGo = engine().CreateGameObject("Animator");
    // Inactive until the target and the camera are set, so that the animator does not become
    // active without them.
    animatorGo->SetActive(false);
    animator = animatorGo->AddComponent<loot::CanvasAnimator>();
    animator->SetTarget(counter->transform());
    animator->SetCameras(camera, nullptr);
    animatorGo->SetActive(true);

    gold = platform::Resources::Load<meta::Currency>("Assets/Currencies/Gold");
    // The handler captures the fixture, so the handle is kept as a member and lives as long as it
    // does.
    _added = foundation::EventManager::Add(loot::CollectableCurrency::kAddedKey,
                                           foundation::NoArgAction([this] { ++added; }));
  }

  loot::CollectableCurrency* NewCoin(platform::Vec3 at, std::int64_t cost = 1) {
    const platform::GameObject* prefab = platform::Resources::LoadTemplate("Templates/Loot/Coin");
    platform::GameObject* go = engine().Instantiate(prefab, at, platform::QuatIdentity);
    auto* coin = go->GetComponent<loot::CollectableCurrency>();
    // Set on the copy; the template is shared by all coins and keeps its own cost.
    coin->SetCost(cost);
    return coin;
  }

  // A kinematic body with a collector volume, as on the character.
  loot::CurrencyCollector* NewCollector(platform::Vec3 at, float radius = 1.2f) {
    platform::GameObject* go = engine().CreateGameObject("Collector");
    go->transform()->SetPosition(at);
    // Kinematic, so gravity does not pull the collector away from where the test puts it.
    go->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    auto* sphere = go->AddComponent<platform::SphereCollider>();
    // A trigger reports overlaps without pushing the coins aside.
    sphere->isTrigger = true;
    sphere->radius = radius;
    return go->AddComponent<loot::CurrencyCollector>();
  }

  // Draws the flights on a HUD: a canvas with the hidden coin image the animator copies.
  platform::GameObject* AddHudCoin() {
    platform::GameObject* hud = engine().CreateGameObject("Hud");
    platform::UI::AddRect(hud);
    hud->AddComponent<platform::Canvas>();
    platform::GameObject* image = engine().CreateGameObject("FlyingCoin", hud->transform());
    platform::UI::AddRect(image);
    image->AddComponent<platform::Image>();
    image->SetActive(false);
    // Under the canvas the animator is a sibling of the image, and tests count the canvas's
    // children to see how many copies were made.
    animator->transform()->SetParent(hud->transform());
    // The cast relies on AddRect having given the image a RectTransform; with a plain transform it
    // would yield null.
    animator->SetHudCoin(dynamic_cast<platform::RectTransform*>(image->transform()));
    // The constructor leaves the camera untagged; the HUD flights need it as the main camera to
    // find where on the screen a coin lies.
    camera->gameObject()->tag = "MainCamera";
    return hud;
  }

  // Rounds to whole frames, because a float quotient such as 4.9 / 0.02 can land just below 245
  // and truncation would lose a frame. Less than half a step gives no frame at all.
  void Stay(float seconds) { Frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }

  platform::Camera* camera = nullptr;
  loot::CanvasAnimator* animator = nullptr;
  meta::Currency* gold = nullptr;  // starts at 50
  // Counts events, not value: a coin of cost 4 adds 1. Tests that loop set it back to 0
  // themselves.
  int added = 0;

 private:
  foundation::DisposeHandle _added;
};

}  // namespace loot_test
