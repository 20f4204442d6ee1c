/*
 * Ties the player to the game's events. Awake publishes the instance, subscribes to the prepare
 * and fail events, and only then announces the player. Both subscriptions are collected in
 * _disposal, which OnDestroy releases.
 */
#include "player/movement/PlayerLogic.h"

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "player/camera/CameraManager.h"

namespace player {

platform::Ref<PlayerLogic> PlayerLogic::_instance;

void PlayerLogic::Awake() {
  using foundation::EventManager;
  // Set before SetPlayer is raised below, so its listeners can already reach this object through
  // Instance().
  _instance = platform::Ref<PlayerLogic>(this);
  AddTo(EventManager::Add<foundation::LevelDataBase*>(
            foundation::MainEnumEvent::PreparePlayer,
            foundation::TypedAction<foundation::LevelDataBase*>(this, &PlayerLogic::Initialize)),
        _disposal);
  AddTo(EventManager::Add(foundation::GameStatesEM::OnFail, foundation::NoArgAction(this, &PlayerLogic::OnFail)),
        _disposal);
  EventManager::Invoke<player::Player*>(foundation::GenerateEnumEM::SetPlayer, Player.Get());
}

void PlayerLogic::OnDestroy() { _disposal.Dispose(); }

void PlayerLogic::Initialize(foundation::LevelDataBase* data) {
  // Stored before the event, so whoever handles GeneratePlayer can read the level through Data().
  _data = platform::Ref<foundation::LevelDataBase>(data);
  foundation::EventManager::Invoke(foundation::MainEnumEvent::GeneratePlayer);
}

void PlayerLogic::OnFail() {
  CameraManager* camera = CameraManager::Instance();
  if (camera && Player) camera->SetTarget(Player->gameObject());
}

}  // namespace player
