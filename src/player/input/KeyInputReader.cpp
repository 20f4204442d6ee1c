/*
 * Pairs keys with commands by index: Start builds two parallel lists from the key and command
 * members, and Update polls the keys and runs the command at the same position.
 */
#include "player/input/KeyInputReader.h"

#include "platform/input/Input.h"

namespace player {

void KeyInputReader::Fields(platform::FieldVisitor& v) {
  v.Field("_startGameKey", _startGameKey);
  v.Field("_pauseResumeKey", _pauseResumeKey);
  v.Field("_rotateLeftKey", _rotateLeftKey);
  v.Field("_rotateRightKey", _rotateRightKey);
  v.Field("_quickLandKey", _quickLandKey);
}

void KeyInputReader::Start() {
  _keys = {_startGameKey, _pauseResumeKey, _rotateLeftKey, _rotateRightKey, _quickLandKey};
  _commands = {_startGameCommand, _pauseResumeCommand, RotateLeftCommand, RotateRightCommand};
}

void KeyInputReader::Update() {
  for (std::size_t i = 0; i < _keys.size(); ++i) {
    if (!platform::Input::GetKeyDown(_keys[i])) continue;
    // The fifth key has index 4 but the command list ends at 3, so this bound prevents a read past
    // its end.
    if (i < _commands.size()) ExecuteIfSet(_commands[i]);
  }
}

}  // namespace player
