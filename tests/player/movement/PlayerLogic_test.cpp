/*
 * Follows the player logic component through the events it sends and answers: waking announces the
 * player, a prepare event stores the level data and triggers generation, and a fail event aims the
 * camera at the player. The objects talk through the global event manager and static instance
 * pointers, so the fixture resets the statics before and after a test. Listeners have to be
 * registered before the logic is built, since its announcement goes out while it wakes.
 */
#include "player/movement/PlayerLogic.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/levels/LevelDataBase.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "player/camera/CameraManager.h"
#include "player/movement/Player.h"
#include "support/SceneFixture.h"

using foundation::EventManager;
using platform::GameObject;
using player::CameraManager;
using player::PlayerLogic;

namespace {

class PlayerLogicTest : public testing_support::SceneTest {
 protected:
  PlayerLogicTest() {
    PlayerLogic::ResetStatics();
    CameraManager::ResetStatics();
  }
  ~PlayerLogicTest() override {
    PlayerLogic::ResetStatics();
    CameraManager::ResetStatics();
  }

  player::Player* MakePlayer() {
    GameObject* go = engine().CreateGameObject("Player");
    // Kinematic, as there is no floor here: the body stays where a test puts it instead of
    // falling.
    go->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    return go->AddComponent<player::Player>();
  }
  // Built inactive so the scene reference is in place when it wakes, as after a load.
  PlayerLogic* MakeLogic(player::Player* p) {
    GameObject* go = engine().CreateGameObject("PlayerLogic");
    go->SetActive(false);
    auto* logic = go->AddComponent<PlayerLogic>();
    logic->Player = platform::Ref<player::Player>(p);
    go->SetActive(true);
    return logic;
  }
  CameraManager* MakeCamera(player::CameraMode mode) {
    GameObject* rig = engine().CreateGameObject("CameraRig");
    engine().CreateGameObject("Virtual", rig->transform())->AddComponent<platform::VirtualCamera>();
    auto* manager = rig->AddComponent<CameraManager>();
    SetMode(*manager, mode);
    return manager;
  }
  // The mode is scene data: written through the component's field list.
  static void SetMode(CameraManager& manager, player::CameraMode mode);
};

// Writes one field through the component's reflection list. It matches on the name alone and
// ignores the type information, so the cast relies on _mode being a CameraMode; if the field is
// renamed, nothing is written and the camera silently keeps its mode.
class ModeWriter : public platform::FieldVisitor {
 public:
  explicit ModeWriter(player::CameraMode mode) : _mode(mode) {}
  void Visit(std::string_view name, void* value, const platform::FieldTypeInfo&) override {
    if (name == "_mode") *static_cast<player::CameraMode*>(value) = _mode;
  }

 private:
  player::CameraMode _mode;
};

// Defined outside the class because it needs ModeWriter complete, and that comes after the
// fixture.
void PlayerLogicTest::SetMode(CameraManager& manager, player::CameraMode mode) {
  ModeWriter writer(mode);
  manager.Fields(writer);
}

TEST_F(PlayerLogicTest, AnnouncesThePlayerAndPreparesItForALevel) {
  std::vector<player::Player*> announced;
  int generated = 0;
  auto a = EventManager::Add<player::Player*>(
      foundation::GenerateEnumEM::SetPlayer,
      foundation::TypedAction<player::Player*>([&](player::Player* p) { announced.push_back(p); }));
  auto b = EventManager::Add(foundation::MainEnumEvent::GeneratePlayer, foundation::NoArgAction([&] { ++generated; }));

  player::Player* p = MakePlayer();
  PlayerLogic* logic = MakeLogic(p);
  EXPECT_EQ(PlayerLogic::Instance(), logic);
  EXPECT_EQ(announced, (std::vector<player::Player*>{p}));
  // Waking announces the player but does not ask for it to be generated; that waits for a level.
  EXPECT_EQ(generated, 0);

  foundation::LevelDataBase level;
  EventManager::Invoke<foundation::LevelDataBase*>(foundation::MainEnumEvent::PreparePlayer, &level);
  // The logic keeps the address it was given, not a copy, so the level has to outlive it.
  EXPECT_EQ(logic->Data(), &level);
  EXPECT_EQ(generated, 1);

  // Gone with its object: no more reactions, no instance.
  engine().DestroyImmediate(logic->gameObject());
  EventManager::Invoke<foundation::LevelDataBase*>(foundation::MainEnumEvent::PreparePlayer, &level);
  EXPECT_EQ(generated, 1);
  EXPECT_EQ(PlayerLogic::Instance(), nullptr);
}

// On a lost game the camera is pointed at the player: through its body when the camera follows
// bodies, else through its object; the virtual camera follows either way.
TEST_F(PlayerLogicTest, FailPointsTheCameraAtThePlayer) {
  for (auto mode : {player::CameraMode::Transform, player::CameraMode::PhysicsBody}) {
    SCOPED_TRACE(static_cast<int>(mode));
    CameraManager* camera = MakeCamera(mode);
    player::Player* p = MakePlayer();
    PlayerLogic* logic = MakeLogic(p);
    ASSERT_EQ(CameraManager::Instance(), camera);

    EventManager::Invoke(foundation::GameStatesEM::OnFail);
    const bool body = mode == player::CameraMode::PhysicsBody;
    EXPECT_EQ(camera->TargetBody(), body ? p->GetComponent<platform::Rigidbody>() : nullptr);
    EXPECT_EQ(camera->TargetTransform(), body ? nullptr : p->transform());
    ASSERT_NE(camera->FollowCamera(), nullptr);
    EXPECT_EQ(camera->FollowCamera()->Follow.Get(), p->transform());

    p->transform()->SetPosition(platform::Vec3(3, 0, 4));
    // The player moves after the fail event, so the camera has to read the position live; no frame
    // runs in between.
    EXPECT_EQ(camera->GetTargetPosition(), platform::Vec3(3, 0, 4));

    // Clears the scene for the second mode, whose camera must become the instance checked at the
    // top of the loop.
    for (GameObject* go : {camera->gameObject(), p->gameObject(), logic->gameObject()}) engine().DestroyImmediate(go);
  }
}

}  // namespace
