#pragma once
#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Guard.h"
#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace platform {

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
  struct PersistentCall {
    Ref<Object> target;
    std::string targetPath;
    std::string component;
    std::string method;
    Json arg;  // null when the call passes the list's argument
    std::function<void(Reflected&)> constant;
    std::function<void(Reflected&, const void*)> dynamic;
  };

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
    _listeners.push_back(std::make_unique<Listener>(Listener{std::move(action), false}));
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
        if (call.constant) call.constant(*target);
        else CallDynamic(call, *target, args...);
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
    std::erase_if(_listeners, [](const std::unique_ptr<Listener>& l) { return l->removed; });
    _removed = 0;
  }

  std::vector<PersistentCall> _persistent;
  std::vector<std::unique_ptr<Listener>> _listeners;
  std::size_t _removed = 0;
  int _depth = 0;
};

namespace detail {
template <class... Args>
std::type_index ListArgType() {
  if constexpr (sizeof...(Args) == 0) return typeid(void);
  else return typeid(std::tuple_element_t<0, std::tuple<std::remove_cvref_t<Args>...>>);
}

// Finds the component (or the object) and the method a persistent call names, and binds it.
template <class... Args>
std::string BindPersistentCall(typename CallbackList<Args...>::PersistentCall& call, GameObject* go,
                               const std::string& where) {
  Object* target = go;
  std::string typeName = "GameObject";
  if (!call.component.empty() && call.component != "GameObject") {
    target = go->GetComponentByTypeName(call.component);
    if (!target) return "the object has no component '" + call.component + "'";
    typeName = call.component;
  }
  const MethodInfo* method = TypeRegistry::FindMethodFor(*target, call.method);
  if (!method) return "'" + typeName + "' has no bindable method '" + call.method + "'";
  if (!call.arg.is_null()) {
    if (method->parameter == typeid(void)) return "method '" + call.method + "' takes no argument";
    try {
      LoadContext ctx(where);
      call.constant = method->bindConstant(call.arg, ctx);
    } catch (const LoadError& e) {
      return std::string("argument of '") + call.method + "': " + e.what();
    }
  } else if (method->parameter != typeid(void) && method->parameter != ListArgType<Args...>()) {
    return "method '" + call.method + "' needs an argument of type " + std::string(method->parameterName) +
           "; give it as \"arg\"";
  } else {
    call.dynamic = method->callDynamic;
  }
  call.target = Ref<Object>(target);
  return {};
}
}  // namespace detail

template <class... Args>
struct FieldCodec<CallbackList<Args...>> {
  using List = CallbackList<Args...>;
  using Call = typename List::PersistentCall;
  static constexpr std::string_view kName = "callback list";

  static void FromJson(List& v, const Json& j, LoadContext& c) {
    v._persistent.clear();
    if (j.is_null()) return;
    if (!j.is_array()) c.Fail("expected a list of calls, got " + j.dump());
    v._persistent.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      c.PushIndex(i);
      const Json& e = j[i];
      if (!e.is_object() || !e.contains("target") || !e["target"].is_string() || !e.contains("method") ||
          !e["method"].is_string())
        c.Fail("expected { \"target\": \"Path\", \"method\": \"Name\" }, got " + e.dump());
      for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        if (k != "target" && k != "component" && k != "method" && k != "arg") c.Fail("unknown call key '" + k + "'");
      }
      Call& call = v._persistent[i];
      call.targetPath = e["target"].get<std::string>();
      call.component = e.value("component", std::string());
      call.method = e["method"].get<std::string>();
      call.arg = e.contains("arg") ? e["arg"] : Json();
      Call* slot = &call;
      std::string where = c.Where();
      c.DeferReference(call.targetPath,
                       [slot, where](GameObject* go) { return detail::BindPersistentCall<Args...>(*slot, go, where); });
      c.PopField();
    }
  }

  static Json ToJson(const List& v, DumpContext& ctx) {
    Json out = Json::array();
    for (const Call& call : v._persistent) {
      Json e{{"target", call.target ? ctx.PathOf(call.target.Get()) : call.targetPath}, {"method", call.method}};
      if (!call.component.empty()) e["component"] = call.component;
      if (!call.arg.is_null()) e["arg"] = call.arg;
      out.push_back(std::move(e));
    }
    return out;
  }

  static void Copy(List& d, const List& s, CopyContext& ctx) {
    d._persistent = s._persistent;
    for (Call& call : d._persistent) {
      if (Object* copy = ctx.Find(call.target.Get())) call.target = Ref<Object>(copy);
    }
  }
};

}  // namespace platform
