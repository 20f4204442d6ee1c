#include "foundation/config/ObjectConfig.h"

#include <stdexcept>
#include <string>

#include "platform/data/Resources.h"

namespace foundation {

std::unordered_map<std::type_index, platform::Ref<ObjectConfig>> ObjectConfig::_cache;

ObjectConfig* ObjectConfig::GetConfig(const ConfigType& type) {
  if (auto it = _cache.find(type.type); it != _cache.end()) {
    if (ObjectConfig* cached = it->second.Get()) return cached;
    _cache.erase(it);
  }
  platform::Object* found = platform::Resources::Load("Configs/" + std::string(type.simpleName));
  auto* config = dynamic_cast<ObjectConfig*>(found);
  // A missing asset, something that is not a configuration, or a configuration of another class:
  // nothing is cached, so a later request tries again.
  if (!config || !type.isInstance(config))
    throw std::runtime_error("Имя конфига " + std::string(type.qualifiedName) + " занято не конфигом!");
  _cache.emplace(type.type, platform::Ref<ObjectConfig>(config));
  return config;
}

void ObjectConfig::ResetStatics() { _cache.clear(); }

}  // namespace foundation
