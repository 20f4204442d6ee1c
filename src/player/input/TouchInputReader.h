#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "player/input/Commands.h"

namespace player {

// Reads taps of the primary pointer while a game is running: a second press within
// _doubleClickTime (real seconds) of the previous one fires the pause/resume command.
class TouchInputReader : public platform::Behaviour, public IInputReader {
  PT_REFLECT(player, TouchInputReader)

 public:
  platform::Vec2 LastPosition{0.f};

  const CommandPtr& StartGameCommand() const override { return _startGameCommand; }
  void SetStartGameCommand(CommandPtr command) override { _startGameCommand = std::move(command); }
  const CommandPtr& PauseResumeCommand() const override { return _pauseResumeCommand; }
  void SetPauseResumeCommand(CommandPtr command) override { _pauseResumeCommand = std::move(command); }

  float TapMaxDistance() const { return _tapMaxDistance; }
  // Whether a press now would follow the last one within the double-click time.
  bool IsDoubleClick() const;
  // The start command before a game runs, the pause/resume command while one does.
  void SendStartOrPauseCommand();

  void Start() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  // The per-frame tap step.
  void ReadTouch();

  float _tapMaxDistance = 0.1f;   // pixels
  float _doubleClickTime = 0.2f;  // seconds

 private:
  CommandPtr _startGameCommand;
  CommandPtr _pauseResumeCommand;
  // Unscaled, so taps are timed alike while the game is paused; at first, when the reader started.
  float _lastClickTime = 0.f;
};

// Adds horizontal swipes (rotations) to the tap reading.
class SwipeInputReader : public TouchInputReader {
  PT_REFLECT(player, SwipeInputReader)

 public:
  RotateCommandPtr RotateLeftCommand;
  RotateCommandPtr RotateRightCommand;
  CommandPtr StopRotateCommand;

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  float _swipeMinDistance = 12.f;  // pixels
  // A resting finger fires the pause/resume command once per press, not every frame.
  bool _restHandled = false;
};

}  // namespace player
