#pragma once

namespace platform {
class TypeRegistry;
}

namespace tweening {

void RegisterTypes(platform::TypeRegistry& registry);
// The drivers' lists and instances and the updater object (tests, between engines).
void ResetStatics();

}  // namespace tweening
