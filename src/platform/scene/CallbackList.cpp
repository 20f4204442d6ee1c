/*
 * Turns the JSON form of a callback list into calls bound to scene objects, and back. Loading has
 * two phases: LoadPersistentCalls checks each entry and stores its names, then a deferred
 * reference finds the target and Bind fills in the callable. Dumping writes the names out again,
 * with the target's present path if it is bound and alive, else the path that was loaded.
 */
#include "platform/scene/CallbackList.h"

#include "platform/data/Json.h"
#include "platform/data/JsonLimits.h"
#include "platform/data/LoadError.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace platform::codec {
namespace {

// Finds the component (or the object) and the method a call names, and binds it. Returns an
// error text, empty on success.
std::string Bind(PersistentCall& call, std::type_index listArgument, GameObject* go, const std::string& where) {
  Object* target = go;
  std::string typeName = "GameObject";
  if (!call.component.empty() && call.component != "GameObject") {
    target = go->GetComponentByTypeName(call.component);
    if (!target) return "the object has no component '" + call.component + "'";
    typeName = call.component;
  }
  const MethodInfo* method = TypeRegistry::FindMethodFor(*target, call.method);
  if (!method) return "'" + typeName + "' has no bindable method '" + call.method + "'";
  // A successful bind sets one callable. A given arg is converted once, here, into `constant`;
  // without one, `dynamic` receives the list's argument at each call. So a list of float can call
  // a method taking float or nothing, while one taking a string needs an arg.
  if (call.arg) {
    if (method->parameter == typeid(void)) return "method '" + call.method + "' takes no argument";
    try {
      LoadContext ctx(where);
      call.constant = method->bindConstant(*call.arg, ctx);
    } catch (const LoadError& e) {
      return std::string("argument of '") + call.method + "': " + e.what();
    }
  } else if (method->parameter != typeid(void) && method->parameter != listArgument) {
    return "method '" + call.method + "' needs an argument of type " + std::string(method->parameterName) +
           "; give it as \"arg\"";
  } else {
    call.dynamic = method->callDynamic;
  }
  call.target = Ref<Object>(target);
  return {};
}

}  // namespace

void LoadPersistentCalls(std::vector<PersistentCall>& calls, std::type_index listArgument, const Json& json,
                         LoadContext& ctx) {
  calls.clear();
  if (json.is_null()) return;
  if (!json.is_array()) ctx.Fail("expected a list of calls, got " + Excerpt(json));
  // Sized once, before the loop: the deferred lambdas keep pointers to the elements, so the vector
  // must not be resized until they have run.
  calls.resize(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    ctx.PushIndex(i);
    const Json& e = json[i];
    if (!e.is_object() || !e.contains("target") || !e["target"].is_string() || !e.contains("method") ||
        !e["method"].is_string())
      ctx.Fail("expected { \"target\": \"Path\", \"method\": \"Name\" }, got " + Excerpt(e));
    for (auto it = e.begin(); it != e.end(); ++it) {
      const std::string& k = it.key();
      if (k != "target" && k != "component" && k != "method" && k != "arg") ctx.Fail("unknown call key '" + k + "'");
    }
    PersistentCall& call = calls[i];
    call.targetPath = e["target"].get<std::string>();
    call.component = e.value("component", std::string());
    call.method = e["method"].get<std::string>();
    // A null arg counts as none, so the call passes on the list's own argument.
    if (e.contains("arg") && !e["arg"].is_null()) call.arg = std::make_shared<const Json>(e["arg"]);
    PersistentCall* slot = &call;
    // Taken as text now, because ctx will have left this entry when Bind runs.
    std::string where = ctx.Where();
    ctx.DeferReference(call.targetPath,
                       [slot, listArgument, where](GameObject* go) { return Bind(*slot, listArgument, go, where); });
    ctx.PopField();
  }
}

void DumpPersistentCalls(const std::vector<PersistentCall>& calls, Json& out, DumpContext& ctx) {
  out = Json::array();
  for (const PersistentCall& call : calls) {
    Json e{{"target", call.target ? ctx.PathOf(call.target.Get()) : call.targetPath}, {"method", call.method}};
    if (!call.component.empty()) e["component"] = call.component;
    if (call.arg) e["arg"] = *call.arg;
    out.push_back(std::move(e));
  }
}

}  // namespace platform::codec
