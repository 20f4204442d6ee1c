#pragma once
#include <any>
#include <vector>

#include "platform/core/Action.h"

// Callback shapes of the event bus channels.
namespace foundation {

// An array of untyped objects; raised by reference, so every callback sees the caller's array.
using ObjectArray = std::vector<std::any>;

using NoArgAction = platform::Action<>;
template <class T>
using TypedAction = platform::Action<T>;
using ObjectAction = platform::Action<const std::any&>;
using ObjectArrayAction = platform::Action<ObjectArray&>;

}  // namespace foundation
