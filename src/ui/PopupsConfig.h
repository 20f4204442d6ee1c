#pragma once
#include <string>
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "platform/data/FieldCodecs.h"

namespace platform {
class GameObject;
}

namespace ui {

// The popup templates a screen can open, in lookup order. Each entry is a template path
// ("Templates/Popups/PausePopup"); the template is named by its root object, which carries a
// Popup component. Templates load on first use and stay cached by Resources.
class PopupsConfig : public foundation::ObjectConfig {
  PT_REFLECT(ui, PopupsConfig)

 public:
  std::vector<std::string> popups;

  // The loaded templates in list order; an entry whose file is missing or broken is skipped
  // (Resources logs why).
  std::vector<platform::GameObject*> Templates() const;

  static PopupsConfig* Get() { return GetConfig<PopupsConfig>(); }

  void Fields(platform::FieldVisitor& v) override { v.Field("popups", popups); }
};

}  // namespace ui
