/*
 * Connects the no-argument and object-array channels to their key tables. Adding creates a table
 * on demand, while removing, raising and disposing only look one up and do nothing if there is
 * none. A handle holds a key and a token, not a pointer, and searches again when disposed.
 */
#include "foundation/events/EventManager.h"

#include "foundation/events/DynamicEventManager.h"

namespace foundation {

DisposeHandle EventManager::Add(std::string_view key, NoArgAction action) {
  RegistrationToken token = SingleEventHandler::singleEvents.GetOrCreate().events.Add(key, std::move(action));
  // The key is copied because the handle can outlive the text behind the view.
  return MakeDisposeHandle([key = std::string(key), token] {
    if (auto* table = SingleEventHandler::singleEvents.Find()) table->events.RemoveToken(key, token);
  });
}

void EventManager::Remove(std::string_view key, const NoArgAction& action) {
  if (auto* table = SingleEventHandler::singleEvents.Find()) table->events.Remove(key, action);
}

DisposeHandle EventManager::Add(std::string_view key, ObjectArrayAction action) {
  RegistrationToken token = ObjectArgsHandler::events.GetOrCreate().actions.Add(key, std::move(action));
  return MakeDisposeHandle([key = std::string(key), token] {
    if (auto* table = ObjectArgsHandler::events.Find()) table->actions.RemoveToken(key, token);
  });
}

void EventManager::Remove(std::string_view key, const ObjectArrayAction& action) {
  if (auto* table = ObjectArgsHandler::events.Find()) table->actions.Remove(key, action);
}

void EventManager::Invoke(std::string_view key, ObjectArray& value) {
  if (auto* table = ObjectArgsHandler::events.Find()) table->actions.Invoke(key, value);
}

// The token counter keeps running, so an old handle can't match a registration made after the
// reset.
void EventManager::ResetStatics() {
  SingleEventHandler::singleEvents.Reset();
  GenericEventHandler::Reset();
  ObjectArgsHandler::events.Reset();
  DynamicEventManager::ResetStatics();
}

}  // namespace foundation
