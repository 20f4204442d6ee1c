/*
 * Subscribes to the GameStateHandler of its own object while enabled, so that the handler's
 * callbacks reach OnStarted and OnEnded.
 */
#include "foundation/session/SoGameEventsProvider.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace foundation {

void SoGameEventsProvider::Awake() {
  // Looked up once and before OnEnable needs it; with an empty reference, subscribing and
  // unsubscribing are both skipped.
  _handler = platform::Ref<GameStateHandler>(gameObject()->GetComponent<GameStateHandler>());
}

void SoGameEventsProvider::OnEnable() {
  if (GameStateHandler* handler = _handler.Get()) {
    handler->Started.AddListener(platform::Action<>(this, &SoGameEventsProvider::OnStarted));
    handler->Ended.AddListener(platform::Action<>(this, &SoGameEventsProvider::OnEnded));
  }
}

void SoGameEventsProvider::OnDisable() {
  if (GameStateHandler* handler = _handler.Get()) {
    // Undoes the additions of OnEnable, so that enabling again does not leave each callback
    // registered twice.
    handler->Started.RemoveListener(platform::Action<>(this, &SoGameEventsProvider::OnStarted));
    handler->Ended.RemoveListener(platform::Action<>(this, &SoGameEventsProvider::OnEnded));
  }
}

}  // namespace foundation
