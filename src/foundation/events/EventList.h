#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Action.h"

namespace foundation {

// Identifies one registration, so a subscription handle removes exactly its own entry even when
// the same callback is registered several times. Tokens are never reused within a run.
using RegistrationToken = std::uint64_t;
RegistrationToken NextRegistrationToken();

// The ordered callbacks of one key.
//
// A raise walks the live list by position and re-reads its length every step, so a callback
// added during a raise is called later in the same raise. A removal during a raise only marks
// the entry; marked entries are skipped and the list is compacted when the outermost raise of
// this list ends (also when a callback throws), so no live entry is skipped because another
// one went away. Entries are held by pointer: a callback keeps running safely while its own
// list grows or marks it removed.
template <class... Args>
class EventList {
 public:
  using Callback = platform::Action<Args...>;

  EventList() = default;
  EventList(const EventList&) = delete;
  EventList& operator=(const EventList&) = delete;

  RegistrationToken Add(Callback callback) {
    RegistrationToken token = NextRegistrationToken();
    _entries.push_back(std::make_unique<Entry>(Entry{std::move(callback), token}));
    return token;
  }

  // Removes the first live entry whose callback is the same operation; false when none is.
  bool Remove(const Callback& callback) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
      if (_entries[i]->token != kRemoved && _entries[i]->callback.SameAs(callback)) {
        RemoveAt(i);
        return true;
      }
    }
    return false;
  }

  bool RemoveToken(RegistrationToken token) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
      if (_entries[i]->token == token) {
        RemoveAt(i);
        return true;
      }
    }
    return false;
  }

  // Calls every live entry in order. An exception from a callback ends the raise and reaches
  // the caller.
  template <class... A>
  void Invoke(A&&... args) {
    RaiseScope scope(*this);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
      const Entry& entry = *_entries[i];
      if (entry.token != kRemoved) entry.callback(args...);
    }
  }

  // Live registrations.
  std::size_t Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->token != kRemoved; }));
  }
  // Stored entries, including removed ones waiting for the end of a raise.
  std::size_t StoredCount() const { return _entries.size(); }

 private:
  static constexpr RegistrationToken kRemoved = 0;

  struct Entry {
    Callback callback;
    RegistrationToken token;
  };

  class RaiseScope {
   public:
    explicit RaiseScope(EventList& list) : _list(list) { ++_list._raiseDepth; }
    ~RaiseScope() {
      if (--_list._raiseDepth == 0 && _list._hasRemoved) _list.Compact();
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;

   private:
    EventList& _list;
  };

  void RemoveAt(std::size_t index) {
    if (_raiseDepth > 0) {
      _entries[index]->token = kRemoved;
      _hasRemoved = true;
    } else {
      _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }

  void Compact() {
    std::erase_if(_entries, [](const auto& e) { return e->token == kRemoved; });
    _hasRemoved = false;
  }

  std::vector<std::unique_ptr<Entry>> _entries;
  int _raiseDepth = 0;
  bool _hasRemoved = false;
};

}  // namespace foundation
