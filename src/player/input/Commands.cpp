/*
 * Turns an executed pause command into an event, so the input code needs no link to the pause
 * handling.
 */
#include "player/input/Commands.h"

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"

namespace player {

void PauseResumeCommand::Execute() { foundation::EventManager::Invoke(foundation::MainEnumEvent::Pause); }

}  // namespace player
