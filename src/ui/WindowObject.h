#pragma once
#include <functional>

#include "platform/data/FieldCodecs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "utilities/ExtendedMono.h"

namespace ui {

// A pre-placed window switched on and off (no copy, no panel): `body` is the part shown.
class WindowObject : public utilities::ExtendedMono {
  PT_REFLECT(ui, WindowObject)

 public:
  platform::Ref<platform::GameObject> body;
  // Stored by Activete, run by Deactivate.
  std::function<void()> closeAction;

  // Stores closeAction, shows the body, then calls endActiveAction (when given) with this
  // window as a T (null when it is not one).
  template <class T>
  void Activete(std::function<void(T*)> endActiveAction, std::function<void()> onClose) {
    ActivateBody(std::move(onClose));
    if (endActiveAction) endActiveAction(dynamic_cast<T*>(this));
  }
  // Runs the stored close action (when any), then hides the body.
  void Deactivate();

  void Fields(platform::FieldVisitor& v) override { v.Field("body", body); }

 private:
  void ActivateBody(std::function<void()> onClose);
};

}  // namespace ui
