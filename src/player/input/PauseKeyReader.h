#pragma once
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/scene/Behaviour.h"
#include "player/input/Commands.h"

namespace player {

// Fires the pause/resume command when one of its keys goes down (once a frame however many do):
// Escape on a keyboard and the phone's back key, unless data names others.
class PauseKeyReader : public platform::Behaviour {
  PT_REFLECT(player, PauseKeyReader)

 public:
  void SetCommand(CommandPtr command) { _command = std::move(command); }

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  std::vector<int> _keys{platform::KeyCode::Escape, platform::KeyCode::Back};
  CommandPtr _command = std::make_shared<PauseResumeCommand>();
};

}  // namespace player
