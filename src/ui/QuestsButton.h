#pragma once
#include "platform/core/Action.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace ui {

// The HUD's way to the quests during a game: Open shows "QuestsPopup"; the badge is shown while
// a quest waits to be collected.
class QuestsButton : public platform::Behaviour {
  PT_REFLECT(ui, QuestsButton)

 public:
  // Shown while a quest waits to be collected.
  platform::Ref<platform::GameObject> badge;

  void Open();
  // Shows the badge when any active quest is completed.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Action<> _listener;
  bool _subscribed = false;
};

}  // namespace ui
