#pragma once
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "ui/Popup.h"

namespace ui {

// Shown while the game is paused: resume (toggles the pause back) or go home (restarts the level).
class PausePopup : public Popup {
  PT_REFLECT(ui, PausePopup)

 public:
  // Only the first press of either control has an effect.
  void Resume();
  void Home();

  void Fields(platform::FieldVisitor& v) override;
  bool ReopensKeptCopy() const override { return true; }

 protected:
  void OnAwake() override {}
  void OnStart() override;

 private:
  platform::Ref<platform::Text> _coinsCountText;
};

// Shown before the first game while the tutorial is not completed; its controls toggle the pause.
class TutorialPopup : public Popup {
  PT_REFLECT(ui, TutorialPopup)

 public:
  void Pause();
  void Unpause();

 protected:
  void OnAwake() override {}
  void OnStart() override {}
};

}  // namespace ui
