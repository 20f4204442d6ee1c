/*
 * Follows the StartGame and EndGame keys from Awake until OnDestroy, so the running flag changes
 * even while the component is disabled.
 */
#include "foundation/session/GameStateHandler.h"

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"

namespace foundation {

void GameStateHandler::Awake() {
  AddTo(EventManager::Add(GameStatesEM::StartGame, NoArgAction([this] {
                            // The flag is set before the callbacks run, so a Started listener that
                            // reads IsStarted already sees true.
                            IsStarted = true;
                            Started.Invoke();
                          })),
        _dispose);
  AddTo(EventManager::Add(GameStatesEM::EndGame, NoArgAction([this] {
                            IsStarted = false;
                            Ended.Invoke();
                          })),
        _dispose);
}

void GameStateHandler::OnDestroy() { _dispose.Dispose(); }

}  // namespace foundation
