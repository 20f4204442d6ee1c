#pragma once
#include <typeindex>

#include "platform/data/TypeRegistry.h"

namespace testing_support {

// Registers a type that only a test file declares; later calls in the same test program do nothing.
template <class T>
void RegisterTestType() {
  if (!platform::TypeRegistry::Find(std::type_index(typeid(T)))) platform::TypeRegistry::Global().Add<T>();
}

// The helper types of tests/support (Recorder, Thrower); the test programs' main calls it.
void RegisterSupportTypes();

}  // namespace testing_support
