#pragma once
#include <string_view>

#include "foundation/prefs/TutorialState.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "utilities/Event.h"

namespace world {

// The first-minutes tutorial's core: whether it runs in this scene, its start and completion,
// and who hears of them. The completion is stored (foundation::TutorialState, the only owner of
// "tutorial.State"), so that later starts skip the tutorial. Its steps build on this component.
class Tutorial : public platform::Behaviour {
  PT_REFLECT(world, Tutorial)

 public:
  static constexpr std::string_view PrefsKey = foundation::TutorialState::PrefsKey;

  struct TutorialCallbacks {
    platform::CallbackList<> _onBegin;
    platform::CallbackList<> _onCompeted;
    utilities::Event<> Started;
    utilities::Event<> Ended;

    // Started, then the designers' begin list.
    void OnStart();
    // Ended, then the designers' completed list.
    void OnComplete();
    void Fields(platform::FieldVisitor& v) {
      v.Field("_onBegin", _onBegin);
      v.Field("_onCompeted", _onCompeted);
    }
  };

  // The stored state, 0 when absent; 1 means completed.
  static int State() { return foundation::TutorialState::State(); }
  static bool Completed() { return foundation::TutorialState::Completed(); }
  // Stores 1 for true and 0 for false.
  static void SetCompleted(bool value) { foundation::TutorialState::SetCompleted(value); }

  bool IsStarted = false;
  TutorialCallbacks Callbacks;

  // Begins unless the tutorial has been completed before.
  void TryBegin();
  // Starts it: raises "Tutorial_Started" and the start callbacks.
  void Begin();
  // Ends it and stores the completion; a tutorial that is neither running nor begun before in
  // this scene still stores it (a district opened first completes it too).
  void Complete();

  void Fields(platform::FieldVisitor& v) override {
    v.Field("IsStarted", IsStarted);
    v.Field("Callbacks", Callbacks);
  }
};

}  // namespace world
