#pragma once
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "ui/Popup.h"

namespace ui {

// The chest window: keys and coins shown by the template; the advert button only writes its log
// line ("Invoke ADS") and gives nothing.
class ChestPopup : public Popup {
  PT_REFLECT(ui, ChestPopup)

 public:
  double startKeysCount = 0;

  void ADSAddKey();
  void HandleChest() {}
  void UpdateCOunter() {}

  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  platform::Ref<platform::Text> _keyCountText;
  platform::Ref<platform::Text> _coinsCountText;
  platform::Ref<platform::Text> _addKeysCountText;
  platform::Ref<platform::GameObject> _nextButton;
  platform::Ref<platform::GameObject> _adsButton;
};

}  // namespace ui
