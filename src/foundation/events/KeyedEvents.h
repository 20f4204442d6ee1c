#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/events/EventList.h"

namespace foundation {

// Hash that accepts both std::string and std::string_view, so lookups never build a string.
struct EventKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

// Map from key text to that key's callback list. Keys compare exactly (case-sensitive; the
// empty text is a key). A key's list is created by its first Add and never deleted, so a list
// stays at one address while it is being raised.
template <class... Args>
class KeyedEvents {
 public:
  using List = EventList<Args...>;
  using Callback = typename List::Callback;

  RegistrationToken Add(std::string_view key, Callback callback) {
    auto found = _lists.find(key);
    if (found == _lists.end()) found = _lists.try_emplace(std::string(key)).first;
    return found->second.Add(std::move(callback));
  }

  void Remove(std::string_view key, const Callback& callback) {
    if (List* list = Find(key)) list->Remove(callback);
  }

  void RemoveToken(std::string_view key, RegistrationToken token) {
    if (List* list = Find(key)) list->RemoveToken(token);
  }

  // One lookup, then a walk over the list; a key nobody subscribed to does nothing.
  template <class... A>
  void Invoke(std::string_view key, A&&... args) {
    if (List* list = Find(key)) list->Invoke(args...);
  }

  List* Find(std::string_view key) {
    auto found = _lists.find(key);
    return found == _lists.end() ? nullptr : &found->second;
  }

 private:
  std::unordered_map<std::string, List, EventKeyHash, std::equal_to<>> _lists;
};

}  // namespace foundation
