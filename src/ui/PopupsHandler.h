#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/BaseScreen.h"
#include "ui/PopupsConfig.h"

namespace ui {

// Lookups of popup templates and of the screen, and opening a popup on that screen.
class PopupsHandler {
 public:
  // The popup of the first loaded template in `config` named `name` exactly, or null.
  static Popup* FindTemplate(const PopupsConfig* config, std::string_view name);

  // That template's popup as a T; null when there is none or it is not a T.
  template <class T>
  static T* GetPopup(const PopupsConfig* config, std::string_view name) {
    return dynamic_cast<T*>(FindTemplate(config, name));
  }

  // The first screen in the loaded scenes, or null.
  static BaseScreen* GetScreen();

  // Open on GetScreen(): the short form, and the full form without fastOpen and skipBlackField.
  // Nothing happens when there is no screen (one warning line).
  template <class T>
  static void OpenPopup(std::string name, BaseScreen::OnOpened<T> onOpen, bool blockBlackButton) {
    if (BaseScreen* screen = ScreenOrWarn(name))
      screen->OpenPopup<T>(std::move(name), blockBlackButton, std::move(onOpen));
  }
  template <class T>
  static void OpenPopup(std::string name, BaseScreen::OnOpened<T> onOpen, bool blockBlackButton,
                        std::function<void()> closeAction) {
    if (BaseScreen* screen = ScreenOrWarn(name))
      screen->OpenPopup<T>(std::move(name), std::move(onOpen), std::move(closeAction), blockBlackButton, false, false);
  }

 private:
  static BaseScreen* ScreenOrWarn(std::string_view popupName);
};

}  // namespace ui
