#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"
#include "ui/WindowObject.h"
#include "utilities/ExtendedMono.h"

namespace ui {

// Opens pre-placed windows by the name of their object.
class WindowController : public utilities::ExtendedMono {
  PT_REFLECT(ui, WindowController)

 public:
  std::vector<platform::Ref<WindowObject>> windows;

  static WindowController* Instance() { return _instance.Get(); }

  // Activates the first window named `name`; nothing when there is none.
  template <class T>
  void OpenWindow(std::string_view name, std::function<void(T*)> openAction, std::function<void()> closeAction) {
    if (WindowObject* w = Find(name)) w->Activete<T>(std::move(openAction), std::move(closeAction));
  }
  WindowObject* Find(std::string_view name) const;

  void Awake() override { _instance = platform::Ref<WindowController>(this); }
  void OnDestroy() override {
    if (_instance.Get() == this) _instance.Reset();
  }
  void Fields(platform::FieldVisitor& v) override { v.Field("windows", windows); }

  static void ResetStatics() { _instance.Reset(); }

 private:
  static platform::Ref<WindowController> _instance;
};

}  // namespace ui
