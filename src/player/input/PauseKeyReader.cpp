/*
 * Polls the configured keys each frame and stops at the first one that went down; an empty list
 * never fires.
 */
#include "player/input/PauseKeyReader.h"

#include "platform/data/FieldCodecs.h"
#include "platform/input/Input.h"

namespace player {

void PauseKeyReader::Fields(platform::FieldVisitor& v) { v.Field("_keys", _keys); }

void PauseKeyReader::Update() {
  for (int key : _keys) {
    if (!platform::Input::GetKeyDown(key)) continue;
    ExecuteIfSet(_command);
    return;
  }
}

}  // namespace player
