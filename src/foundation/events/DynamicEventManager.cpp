/*
 * Connects the untyped value and array channels to their two tables. Only Add creates a table; the
 * other calls look it up and do nothing when there is none. A subscription ends either through its
 * handle, which removes by token, or through Remove, which is given the action.
 */
#include "foundation/events/DynamicEventManager.h"

#include <string>

#include "foundation/events/EventHandlers.h"

namespace foundation {

DisposeHandle DynamicEventManager::Add(std::string_view key, ObjectAction action) {
  RegistrationToken token = DynamicArgHandler::events.GetOrCreate().events.Add(key, std::move(action));
  // The key is copied because the view may point into a caller's temporary buffer, as with the
  // enum overloads. The table is looked up again on disposal, since ResetStatics may have deleted
  // it meanwhile.
  return MakeDisposeHandle([key = std::string(key), token] {
    if (auto* table = DynamicArgHandler::events.Find()) table->events.RemoveToken(key, token);
  });
}

DisposeHandle DynamicEventManager::Add(std::string_view key, ObjectArrayAction action) {
  RegistrationToken token = DynamicArgsHandler::events.GetOrCreate().actions.Add(key, std::move(action));
  return MakeDisposeHandle([key = std::string(key), token] {
    if (auto* table = DynamicArgsHandler::events.Find()) table->actions.RemoveToken(key, token);
  });
}

void DynamicEventManager::Remove(std::string_view key, const ObjectAction& action) {
  if (auto* table = DynamicArgHandler::events.Find()) table->events.Remove(key, action);
}

void DynamicEventManager::Remove(std::string_view key, const ObjectArrayAction& action) {
  if (auto* table = DynamicArgsHandler::events.Find()) table->actions.Remove(key, action);
}

void DynamicEventManager::Invoke(std::string_view key, const std::any& value) {
  if (auto* table = DynamicArgHandler::events.Find()) table->events.Invoke(key, value);
}

void DynamicEventManager::Invoke(std::string_view key, ObjectArray& value) {
  if (auto* table = DynamicArgsHandler::events.Find()) table->actions.Invoke(key, value);
}

void DynamicEventManager::ResetStatics() {
  DynamicArgHandler::events.Reset();
  DynamicArgsHandler::events.Reset();
}

}  // namespace foundation
