#pragma once
#include <memory>

#include "platform/math/Math.h"

namespace player {

// Something an input reader fires.
class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;
};

using CommandPtr = std::shared_ptr<ICommand>;

// Commands that carry a movement or an angle; the game gives them no effect when executed.
class MoveCommand : public ICommand {
 public:
  explicit MoveCommand(platform::Vec3 movement) : _movement(movement) {}
  void Execute() override {}
  platform::Vec3 movement() const { return _movement; }

 private:
  platform::Vec3 _movement;
};

class RotateCommand : public ICommand {
 public:
  explicit RotateCommand(float angle) : _angle(angle) {}
  void Execute() override {}
  virtual void Execute(float /*angle*/) {}
  float angle() const { return _angle; }

 private:
  float _angle;
};

using RotateCommandPtr = std::shared_ptr<RotateCommand>;

// Raises MainEnumEvent.Pause on the bus, which toggles the pause of the game.
class PauseResumeCommand : public ICommand {
 public:
  void Execute() override;
};

// A reader of player commands: the slots stay empty unless code fills them.
class IInputReader {
 public:
  virtual ~IInputReader() = default;
  virtual const CommandPtr& StartGameCommand() const = 0;
  virtual void SetStartGameCommand(CommandPtr command) = 0;
  virtual const CommandPtr& PauseResumeCommand() const = 0;
  virtual void SetPauseResumeCommand(CommandPtr command) = 0;
};

// Runs the command when the slot is filled.
inline void ExecuteIfSet(const CommandPtr& command) {
  if (command) command->Execute();
}

}  // namespace player
