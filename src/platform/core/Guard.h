#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace platform {

// Runs f; an exception it throws is logged with the given context and swallowed, so one
// faulty callback never ends the frame. Returns false when f threw.
template <class F>
bool Guarded(std::string_view context, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + std::string(context) + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("Unknown exception in ") + std::string(context));
  }
  return false;
}

// Same, with the context built only when something was thrown.
template <class Describe, class F>
bool GuardedLazy(Describe&& describe, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Error("Exception in " + describe() + ": " + e.what());
  } catch (...) {
    Log::Error("Unknown exception in " + describe());
  }
  return false;
}

}  // namespace platform
