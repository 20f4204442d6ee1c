#pragma once
#include <vector>

#include "foundation/config/GameConfig.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "utilities/ExtendedMono.h"

namespace ui {

// The loader scene: asks once for acceptance of the terms ("LicenseAccept"), then loads the game
// scene, showing the progress on a fill bar and in percent texts. When the terms cannot be shown
// the game does not start (Application::Fail says why).
class MainLoader : public utilities::ExtendedMono {
  PT_REFLECT(ui, MainLoader)

 public:
  static constexpr std::string_view kLicenseAcceptKey = "LicenseAccept";

  platform::Ref<platform::Image> fillBar;
  std::vector<platform::Ref<platform::Text>> percents;

  static MainLoader* Instance() { return _instance.Get(); }
  static const foundation::SceneNames& Scenes();

  void StartLoadingGameScene();

  void Awake() override;
  void Start() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("fillBar", fillBar);
    v.Field("percents", percents);
  }
  static void ResetStatics() { _instance.Reset(); }

 private:
  platform::Routine LoadGameScene();
  // The terms could not be asked: the game stops, saying why.
  static void RefuseToStart(std::string_view why);
  void ShowProgress(float progress);

  static platform::Ref<MainLoader> _instance;
};

}  // namespace ui
