/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "platform/routines/RoutineOwner.h"

namespace platform {

RoutineOwner::~RoutineOwner() = default;

}  // namespace platform
