#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"

namespace foundation {

// One step of a level's progress bar: shows its visual and fires its action once when reached.
struct ProgressStepView {
  platform::Ref<platform::GameObject> _visual;
  // Data-bound calls fired when the step is reached (none by default).
  platform::CallbackList<> _action;
  bool IsReached = false;

  void OnReached() {
    if (IsReached) return;
    IsReached = true;
    if (platform::GameObject* visual = _visual.Get()) visual->SetActive(true);
    CallAction();
  }
  void CallAction() { _action.Invoke(); }
  void Clear() {
    IsReached = false;
    if (platform::GameObject* visual = _visual.Get()) visual->SetActive(false);
  }

  void Fields(platform::FieldVisitor& v) {
    v.Field("_visual", _visual);
    v.Field("_action", _action);
  }
};

}  // namespace foundation
