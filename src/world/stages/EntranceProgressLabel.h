#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "world/stages/StageUnlockTrigger.h"

namespace world {

// The sign over a locked entrance saying what opens it: the deliveries made towards the next
// district and how many it takes ("7/10", the string table's "entrance.progress"). It shows
// while the entrance is the next one to open and not yet available, and hides otherwise.
class EntranceProgressLabel : public platform::Behaviour {
  PT_REFLECT(world, EntranceProgressLabel)

 public:
  static constexpr std::string_view kFormatKey = "entrance.progress";

  bool IsShown() const;

  void Awake() override;
  void LateUpdate() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  bool Wanted(int& count, int& needed) const;

  platform::Ref<StageUnlockTrigger> _entrance;
  platform::Ref<platform::Transform> _root;
  platform::Ref<platform::Text> _text;
  int _shownCount = -1;
  int _shownNeeded = -1;
};

}  // namespace world
