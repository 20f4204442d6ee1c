#pragma once
#include <string_view>

#include "foundation/events/EventList.h"
#include "foundation/events/KeyTable.h"

namespace foundation {

// Map from key text to that key's callback list. Keys compare exactly (case-sensitive; the
// empty text is a key). A key's list is created by its first Add and never deleted, so a list
// stays at one address while it is being raised.
template <class... Args>
class KeyedEvents {
 public:
  using List = EventList<Args...>;
  using Callback = typename List::Callback;

  RegistrationToken Add(std::string_view key, Callback callback) {
    return _lists.FindOrAdd(key).Add(std::move(callback));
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

  template <class... A>
  void Invoke(const HashedKey& key, A&&... args) {
    if (List* list = _lists.Find(key)) list->Invoke(args...);
  }

  List* Find(std::string_view key) { return _lists.Find(key); }

 private:
  KeyTable<List> _lists;
};

}  // namespace foundation
