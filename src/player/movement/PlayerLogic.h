#pragma once
#include "foundation/events/EventDisposal.h"
#include "foundation/levels/LevelDataBase.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "player/movement/Player.h"

namespace player {

// Announces the player to the game: when created it raises GenerateEnumEM.SetPlayer with the
// player (the follow camera takes it as its target), prepares the player on
// MainEnumEvent.PreparePlayer and points the camera at it when the game is lost.
class PlayerLogic : public platform::Behaviour {
  PT_REFLECT(player, PlayerLogic)

 public:
  platform::Ref<player::Player> Player;

  static PlayerLogic* Instance() { return _instance.Get(); }

  // Stores the level data, then raises MainEnumEvent.GeneratePlayer.
  void Initialize(foundation::LevelDataBase* data);
  void OnFail();
  foundation::LevelDataBase* Data() const { return _data.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("Player", Player); }

  static void ResetStatics() { _instance.Reset(); }

 private:
  platform::Ref<foundation::LevelDataBase> _data;
  foundation::EventDisposal _disposal;
  static platform::Ref<PlayerLogic> _instance;
};

}  // namespace player
