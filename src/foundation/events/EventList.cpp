/*
 * Hands out registration tokens from 1 upward; 0 marks removed entries.
 */
#include "foundation/events/EventList.h"

namespace foundation {

RegistrationToken NextRegistrationToken() {
  static RegistrationToken last = 0;
  return ++last;
}

}  // namespace foundation
