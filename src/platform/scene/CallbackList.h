#pragma once
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Guard.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Ref.h"

namespace platform {

class Reflected;

// One call of a callback list bound in data: a method of a component (or of the object) by name.
struct PersistentCall {
  Ref<Object> target;
  std::string targetPath;
  std::string component;
  std::string method;
  std::shared_ptr<const Json> arg;  // null when the call passes the list's argument
  std::function<void(Reflected&)> constant;
  std::function<void(Reflected&, const void*)> dynamic;
};

namespace codec {
// Reads the calls of a list whose own argument is of type `listArgument` (void for none); the
// targets and methods bind once the whole file is built.
void LoadPersistentCalls(std::vector<PersistentCall>& calls, std::type_index listArgument, const Json& json,
                         LoadContext& ctx);
void DumpPersistentCalls(const std::vector<PersistentCall>& calls, Json& out, DumpContext& ctx);
}  // namespace codec

// A list of callbacks that data binds to methods of scene components by name, plus listeners that
// code adds. Bound in data as
//   [ { "target": "Path/To/Object", "component": "AudioSource", "method": "Play" },
//     { "target": "Door", "method": "SetActive", "arg": false } ]
// "component" omitted means the object itself; "arg" gives a constant argument, otherwise the
// method gets the list's own argument (or none). Each call runs under the loop guard. Callbacks
// may add or remove listeners while the list is being invoked.
template <class... Args>
class CallbackList {
  static_assert(sizeof...(Args) <= 1, "callback lists take at most one argument");

 public:
  using PersistentCall = platform::PersistentCall;

  CallbackList() = default;
  // Copies carry the data-bound calls; listeners added by code stay with the original.
  CallbackList(const CallbackList& other) : _persistent(other._persistent) {}
  CallbackList& operator=(const CallbackList& other) {
    if (this != &other) _persistent = other._persistent;
    return *this;
  }
  CallbackList(CallbackList&&) noexcept = default;
  CallbackList& operator=(CallbackList&&) noexcept = default;

  void AddListener(Action<Args...> action) {
    if (_spare.empty()) {
      _listeners.push_back(std::make_unique<Listener>(Listener{std::move(action), false}));
      return;
    }
    // A box of a listener removed before: objects that come and go (pooled ones) allocate nothing.
    _listeners.push_back(std::move(_spare.back()));
    _spare.pop_back();
    _listeners.back()->action = std::move(action);
    _listeners.back()->removed = false;
  }
  void RemoveListener(const Action<Args...>& action) {
    for (auto& l : _listeners) {
      if (!l->removed && l->action.SameAs(action)) {
        l->removed = true;
        ++_removed;
        break;
      }
    }
    CompactIfIdle();
  }
  void RemoveAllListeners() {
    for (auto& l : _listeners) l->removed = true;
    _removed = _listeners.size();
    CompactIfIdle();
  }
  std::size_t GetPersistentEventCount() const { return _persistent.size(); }
  std::size_t ListenerCount() const { return _listeners.size() - _removed; }
  const std::vector<PersistentCall>& persistentCalls() const { return _persistent; }

  void Invoke(Args... args) {
    ++_depth;
    for (std::size_t i = 0; i < _persistent.size(); ++i) {
      PersistentCall& call = _persistent[i];
      Object* target = call.target.Get();
      if (!target) continue;
      Guarded(call.method, [&] {
        if (call.constant)
          call.constant(*target);
        else
          CallDynamic(call, *target, args...);
      });
    }
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
      Listener* l = _listeners[i].get();  // boxed: stays put while callbacks add listeners
      if (l->removed) continue;
      Guarded("callback listener", [&] { l->action(args...); });
    }
    --_depth;
    CompactIfIdle();
  }

 private:
  template <class, class>
  friend struct FieldCodec;

  struct Listener {
    Action<Args...> action;
    bool removed;
  };

  static void CallDynamic(PersistentCall& call, Object& target) { call.dynamic(target, nullptr); }
  template <class A>
  static void CallDynamic(PersistentCall& call, Object& target, A& arg) {
    call.dynamic(target, &arg);
  }

  void CompactIfIdle() {
    if (_depth > 0 || _removed == 0) return;
    std::size_t kept = 0;
    for (std::unique_ptr<Listener>& l : _listeners) {
      if (l->removed) {
        l->action = Action<Args...>();
        _spare.push_back(std::move(l));
      } else {
        if (&_listeners[kept] != &l) _listeners[kept] = std::move(l);
        ++kept;
      }
    }
    _listeners.resize(kept);
    _removed = 0;
  }

  std::vector<PersistentCall> _persistent;
  std::vector<std::unique_ptr<Listener>> _listeners;
  std::vector<std::unique_ptr<Listener>> _spare;  // boxes of removed listeners, for the next ones
  std::size_t _removed = 0;
  int _depth = 0;
};

template <class... Args>
struct FieldCodec<CallbackList<Args...>> {
  using List = CallbackList<Args...>;
  static constexpr std::string_view kName = "callback list";

  static void FromJson(List& v, const Json& j, LoadContext& c) {
    codec::LoadPersistentCalls(v._persistent, ArgumentType(), j, c);
  }
  static void ToJson(const List& v, Json& out, DumpContext& ctx) {
    codec::DumpPersistentCalls(v._persistent, out, ctx);
  }
  static void Copy(List& d, const List& s, CopyContext& ctx) {
    // A kept copy reset to its template starts without the listeners code gave its last life.
    if (ctx.intoExisting) d.RemoveAllListeners();
    d._persistent = s._persistent;
    for (PersistentCall& call : d._persistent) {
      if (Object* copy = ctx.Find(call.target.Get())) call.target = Ref<Object>(copy);
    }
  }

 private:
  static std::type_index ArgumentType() {
    if constexpr (sizeof...(Args) == 0)
      return typeid(void);
    else
      return typeid(std::tuple_element_t<0, std::tuple<std::remove_cvref_t<Args>...>>);
  }
};

}  // namespace platform
