#pragma once

namespace platform {
class TypeRegistry;
}

namespace world {

// Registers every component, config, asset and typed value of this folder, with their
// bindable methods. Called once at start-up (see RegisterAllTypes for the order).
void RegisterTypes(platform::TypeRegistry& registry);

}  // namespace world
