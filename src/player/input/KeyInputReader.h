#pragma once
#include <vector>

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Behaviour.h"
#include "player/input/Commands.h"

namespace player {

// Fires commands from keys: start, pause/resume and the two rotations. The quick-land key has
// no command. The key and command lists are taken at start, so slots filled later are not seen.
class KeyInputReader : public platform::Behaviour, public IInputReader {
  PT_REFLECT(player, KeyInputReader)

 public:
  RotateCommandPtr RotateLeftCommand;
  RotateCommandPtr RotateRightCommand;
  CommandPtr StopRotateCommand;

  const CommandPtr& StartGameCommand() const override { return _startGameCommand; }
  void SetStartGameCommand(CommandPtr command) override { _startGameCommand = std::move(command); }
  const CommandPtr& PauseResumeCommand() const override { return _pauseResumeCommand; }
  void SetPauseResumeCommand(CommandPtr command) override { _pauseResumeCommand = std::move(command); }

  void Start() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  int _startGameKey = platform::KeyCode::Return;
  int _pauseResumeKey = platform::KeyCode::Space;
  int _rotateLeftKey = platform::KeyCode::LeftArrow;
  int _rotateRightKey = platform::KeyCode::RightArrow;
  int _quickLandKey = platform::KeyCode::DownArrow;
  CommandPtr _startGameCommand;
  CommandPtr _pauseResumeCommand;
  std::vector<int> _keys;
  std::vector<CommandPtr> _commands;
};

}  // namespace player
