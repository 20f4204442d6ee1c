/*
 * Holds the table of registered types behind the static lookups. Register fills two indexes, one
 * by name and one by C++ type; the name index owns each TypeInfo and the other only points to it.
 * No entry is removed here, so the pointers that Find and FindMethodFor hand out stay valid while
 * the table lives.
 */
#include "platform/data/TypeRegistry.h"

#include <stdexcept>
#include <unordered_map>

namespace platform {
namespace {

struct Registry {
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};

Registry& Types() {
  static Registry registry;
  return registry;
}

}  // namespace

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  auto it = methods.find(method);
  return it == methods.end() ? nullptr : &it->second;
}

TypeInfo& TypeRegistry::Register(std::string name, std::string qualifiedName, std::type_index type,
                                 std::function<std::unique_ptr<Reflected>()> create) {
  Registry& r = Types();
  // Two types under one name would make data files ambiguous; this is a programming error.
  if (r.byName.count(name)) throw std::logic_error("Type \"" + name + "\" is registered twice");
  if (r.byType.count(type))
    throw std::logic_error("Type \"" + name + "\" is registered twice (already as \"" + r.byType[type]->name + "\")");
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->qualifiedName = std::move(qualifiedName);
  info->type = type;
  info->create = std::move(create);
  // Both indexes and the caller share this one heap object, so moving the owning pointer into the
  // map leaves the reference valid.
  TypeInfo& ref = *info;
  r.byType[type] = &ref;
  r.byName.emplace(std::move(name), std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& m = Types().byName;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& m = Types().byType;
  auto it = m.find(type);
  return it == m.end() ? nullptr : it->second;
}

const MethodInfo* TypeRegistry::FindMethodFor(const Reflected& target, std::string_view method) {
  if (const TypeInfo* own = Find(std::type_index(typeid(target))))
    if (const MethodInfo* m = own->FindMethod(method)) return m;
  // Falls back to the registered base types in name order: if two of them have the method, the one
  // whose name sorts first wins, however near it is in the hierarchy.
  for (auto& [name, info] : Types().byName)
    if (info->isInstance && info->isInstance(target))
      if (const MethodInfo* m = info->FindMethod(method)) return m;
  return nullptr;
}

std::unique_ptr<Reflected> TypeRegistry::Create(std::string_view name) {
  // A known type without a default constructor also gives null, since its factory yields null.
  const TypeInfo* info = Find(name);
  return info ? info->create() : nullptr;
}

}  // namespace platform
