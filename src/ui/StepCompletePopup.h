#pragma once
#include <functional>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "ui/Popup.h"

namespace ui {

// One stage icon of the step popup: its picture and tick, shown together; without a picture to
// show, the icon keeps the one it has.
struct StagesContainer {
  platform::Ref<platform::GameObject> ico;
  platform::Ref<platform::GameObject> tick;
  platform::Ref<platform::Image> icoImage;

  void SetActive(bool state, platform::Sprite* picture);
  void Fields(platform::FieldVisitor& v);
};

// Celebrates a completed step: plays "StepPopup", shows the text of the step (text1..text3), a
// new picture of the popup picker in `sp` and, for each step done so far, its stage icon with the
// picture it got. Click runs the end action and closes; only the first press has an effect.
class Popup_Step_Complete : public Popup {
  PT_REFLECT(ui, Popup_Step_Complete)

 public:
  std::function<void()> EndAction;
  std::vector<StagesContainer> stagesIco;
  platform::Ref<platform::Image> sp;
  platform::Ref<platform::GameObject> text1;
  platform::Ref<platform::GameObject> text2;
  platform::Ref<platform::GameObject> text3;

  void Initialize(std::function<void()> endAction, int stageNumber);
  void Click();

  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnAwake() override {}
  void OnStart() override {}
};

}  // namespace ui
