#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "ui/Popup.h"
#include "utilities/ExtendedMono.h"

namespace ui {

// A screen that opens popups by name over darkened full-screen panels. Every open popup has its
// own panel; the two stacks are kept as pairs (same index), so closing any popup removes its own
// panel, whichever popup is on top.
//
// Opening runs as a routine on the screen and waits one frame: the popup exists from the next
// frame on, and the caller's code after OpenPopup runs before it.
class BaseScreen : public utilities::ExtendedMono {
  PT_REFLECT(ui, BaseScreen)

 public:
  // Opacity of the darkened panel behind a popup.
  static constexpr float kPanelAlpha = 0.6f;
  static constexpr float kPanelFadeIn = 0.2f;
  static constexpr float kPanelFadeOut = 0.15f;

  // The UI container panels and popup copies go under (the screen's own transform when unset).
  platform::Ref<platform::Transform> popupsParentToScale;

  // Open popups, oldest first (the top is the back). Read by others; changed only by the screen.
  std::vector<platform::Ref<Popup>> CurrentPopupsP;

  template <class T>
  using OnOpened = std::function<void(T*)>;

  // Short form.
  template <class T>
  void OpenPopup(std::string popupName, bool skipBlackButton = false, OnOpened<T> onOpened = {}) {
    StartOpen(MakeRequest<T>(std::move(popupName), std::move(onOpened), {}, false, skipBlackButton, false, false));
  }
  // Full form: onClose runs when the popup closes, or at once when the name is unknown.
  template <class T>
  void OpenPopup(std::string popupName, OnOpened<T> onOpened, std::function<void()> onClose,
                 bool skipBlackButton = false, bool fastOpen = false, bool skipBlackField = false) {
    StartOpen(MakeRequest<T>(std::move(popupName), std::move(onOpened), std::move(onClose), true, skipBlackButton,
                             fastOpen, skipBlackField));
  }

  // Called by a popup whose close starts: removes that popup's entry and fades out its panel.
  // Null means the top popup. A popup this screen does not hold changes nothing.
  void ClosePopup(Popup* closing = nullptr);
  // Same, but the panel goes at once.
  void FastClose(Popup* closing = nullptr);
  // Closes the top popup normally / at once; nothing when no popup is open.
  void CloseCurrentPopup();
  void CloseCurrentFast();

  // The panels, paired by index with CurrentPopupsP.
  const std::vector<platform::Ref<platform::Image>>& CurrentPanels() const { return _currentPanelsP; }
  // The top open popup, or null.
  Popup* TopPopup() const;

  void Fields(platform::FieldVisitor& v) override;

 protected:
  struct OpenRequest {
    std::string name;
    std::function<bool(Popup*)> accepts;  // the template's popup is of the requested class
    std::function<void(Popup*)> onOpened;
    std::function<void()> onClose;
    bool fullForm = false;
    bool skipBlackButton = false;
    bool fastOpen = false;
    bool skipBlackField = false;
  };

  template <class T>
  static OpenRequest MakeRequest(std::string name, OnOpened<T> onOpened, std::function<void()> onClose, bool full,
                                 bool skipBlackButton, bool fastOpen, bool skipBlackField) {
    OpenRequest r;
    r.name = std::move(name);
    r.accepts = [](Popup* p) { return dynamic_cast<T*>(p) != nullptr; };
    if (onOpened) r.onOpened = [f = std::move(onOpened)](Popup* p) { f(dynamic_cast<T*>(p)); };
    r.onClose = std::move(onClose);
    r.fullForm = full;
    r.skipBlackButton = skipBlackButton;
    r.fastOpen = fastOpen;
    r.skipBlackField = skipBlackField;
    return r;
  }

 private:
  void StartOpen(OpenRequest request);
  platform::Routine OpenRoutine(OpenRequest request);
  void Open(const OpenRequest& request);
  platform::Image* CreatePanel(platform::Transform* parent);
  // Index of `closing` (null: the top) in the stacks, or -1.
  int IndexOf(const Popup* closing) const;
  // Drops pairs whose popup is gone (destroyed without closing), removing their panels.
  void PruneDead();
  void RemovePair(int index, bool fast);

  std::vector<platform::Ref<platform::Image>> _currentPanelsP;
};

}  // namespace ui
