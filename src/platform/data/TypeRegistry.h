#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/data/Contexts.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Object.h"

namespace platform {

// A method that data can bind a callback to by name (see CallbackList).
struct MethodInfo {
  // typeid(void) for a method without parameter.
  std::type_index parameter = typeid(void);
  std::string_view parameterName = "none";
  // Binds a call with a constant argument read from JSON (throws LoadError via ctx).
  std::function<std::function<void(Reflected&)>(const Json& arg, LoadContext& ctx)> bindConstant;
  // Calls with the event's own argument, passed as a pointer to a value of `parameter`'s type.
  std::function<void(Reflected&, const void* arg)> callDynamic;
};

struct TypeInfo {
  std::string name;
  std::string qualifiedName;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Reflected>()> create;
  // Whether an object is of this type or derives from it.
  bool (*isInstance)(const Reflected&) = nullptr;
  std::map<std::string, MethodInfo, std::less<>> methods;
  const MethodInfo* FindMethod(std::string_view method) const;
};

template <class T>
class TypeBuilder;

// Every component, asset, config and polymorphic value type, by its name. Each folder adds its
// types in its RegisterTypes function, called once at start-up:
//   registry.Add<LootSaller>().Method("SaleAll", &LootSaller::SaleAll);
class TypeRegistry {
 public:
  // The registry of this process.
  static TypeRegistry& Global();

  template <class T>
  TypeBuilder<T> Add();
  // Throws std::logic_error when the name or the C++ type is already registered.
  TypeInfo& Register(std::string name, std::string qualifiedName, std::type_index type,
                     std::function<std::unique_ptr<Reflected>()> create);
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  // Null when the name is unknown.
  static std::unique_ptr<Reflected> Create(std::string_view name);
  // A bindable method for `target`: its own type's, else one registered on a type it derives from.
  static const MethodInfo* FindMethodFor(const Reflected& target, std::string_view method);
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeRegistry& registry)
      : _info(registry.Register(std::string(T::kTypeName), std::string(T::kQualifiedName), typeid(T), Factory())) {
    _info.isInstance = [](const Reflected& r) { return dynamic_cast<const T*>(&r) != nullptr; };
  }

  TypeBuilder& Method(std::string_view name, void (T::*method)()) {
    MethodInfo m;
    m.bindConstant = [method](const Json&, LoadContext&) {
      return std::function<void(Reflected&)>([method](Reflected& r) { (static_cast<T&>(r).*method)(); });
    };
    m.callDynamic = [method](Reflected& r, const void*) { (static_cast<T&>(r).*method)(); };
    _info.methods[std::string(name)] = std::move(m);
    return *this;
  }

  template <class P>
  TypeBuilder& Method(std::string_view name, void (T::*method)(P)) {
    using V = std::remove_cvref_t<P>;
    MethodInfo m;
    m.parameter = typeid(V);
    m.parameterName = FieldCodec<V>::kName;
    m.bindConstant = [method](const Json& arg, LoadContext& ctx) {
      V value{};
      FieldCodec<V>::FromJson(value, arg, ctx);
      return std::function<void(Reflected&)>([method, value](Reflected& r) { (static_cast<T&>(r).*method)(value); });
    };
    m.callDynamic = [method](Reflected& r, const void* arg) {
      (static_cast<T&>(r).*method)(*static_cast<const V*>(arg));
    };
    _info.methods[std::string(name)] = std::move(m);
    return *this;
  }

 private:
  static std::function<std::unique_ptr<Reflected>()> Factory() {
    if constexpr (std::is_default_constructible_v<T>)
      return [] { return std::unique_ptr<Reflected>(new T()); };
    else
      return [] { return std::unique_ptr<Reflected>(); };
  }
  TypeInfo& _info;
};

template <class T>
TypeBuilder<T> TypeRegistry::Add() {
  return TypeBuilder<T>(*this);
}

}  // namespace platform
