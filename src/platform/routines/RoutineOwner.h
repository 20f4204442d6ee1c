#pragma once
#include <string>

namespace platform {

// Whatever routines are started on (a behaviour). The scheduler stops an owner's routines as
// a group and names the owner when a routine throws.
class RoutineOwner {
 public:
  virtual ~RoutineOwner();
  // Who the routine belongs to, for error messages (component type and object path).
  virtual std::string GuardContext() const = 0;
};

}  // namespace platform
