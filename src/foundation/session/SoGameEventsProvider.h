/*
 * Bridges code callbacks to event assets: Awake finds the handler, OnEnable hooks the two private
 * methods to it, and each of them invokes its asset.
 */
#pragma once
#include "foundation/assets/GameEvents.h"
#include "foundation/session/GameStateHandler.h"
#include "platform/core/Action.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace foundation {

// Passes the game's start and end on to asset events, for listeners wired in data.
class SoGameEventsProvider : public platform::Behaviour {
  PT_REFLECT(foundation, SoGameEventsProvider)

 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_gameStarted", _gameStarted);
    v.Field("_gameEnded", _gameEnded);
  }

 private:
  void OnStarted() {
    // The asset is optional; without one the start is not passed on, and the end works the same
    // way on its own.
    if (_gameStarted) _gameStarted->Invoke();
  }
  void OnEnded() {
    if (_gameEnded) _gameEnded->Invoke();
  }

  platform::AssetRef<VoidEvent> _gameStarted;
  platform::AssetRef<VoidEvent> _gameEnded;
  // Left out of Fields because Awake fills it from the same object.
  platform::Ref<GameStateHandler> _handler;
};

}  // namespace foundation
