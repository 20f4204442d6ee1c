#pragma once
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace foundation {

class ObjectConfig;

// What the registry needs to know of a configuration class to find its asset.
struct ConfigType {
  std::type_index type;
  std::string_view simpleName;     // asset name under "Configs/"
  std::string_view qualifiedName;  // for the error message
  bool (*isInstance)(const ObjectConfig*);
};

template <class T>
const ConfigType& ConfigTypeOf() {
  static const ConfigType type{typeid(T), T::kTypeName, T::kQualifiedName,
                               [](const ObjectConfig* c) { return dynamic_cast<const T*>(c) != nullptr; }};
  return type;
}

// Base of every configuration asset. A configuration lives at content/Configs/<ClassName>.json,
// is loaded on the first request and is the same object for every later request in the run.
class ObjectConfig : public platform::Object {
 public:
  // The configuration of class T. Throws std::runtime_error when its asset is missing or is not a T.
  template <class T>
  static T* GetConfig() {
    return static_cast<T*>(GetConfig(ConfigTypeOf<T>()));
  }
  static ObjectConfig* GetConfig(const ConfigType& type);

  static void ResetStatics();

 private:
  // Weak, so configurations unloaded with the engine are loaded again by the next one.
  static std::unordered_map<std::type_index, platform::Ref<ObjectConfig>> _cache;
};

}  // namespace foundation
