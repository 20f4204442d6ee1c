#pragma once
#include <functional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/data/FieldVisitor.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace player {

// Plays scripted camera animations on the animator below it. The camera states are frozen from
// the start of a clip until its end (the clip's end event, or the animator reporting the clip's
// end), which also runs the end action once and, when asked, switches the animator off.
class CameraAnimator : public platform::Behaviour {
  PT_REFLECT(player, CameraAnimator)

 public:
  void Play(const std::string& name, std::function<void()> endAction, bool needDisable);
  void EndAnimation();
  void OnAnimationStarting();
  void OnAnimationCompleted();
  bool IsPlaying() const { return _playing; }

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void OnClipEnded(std::string state);

  platform::Ref<platform::Animator> _animator;
  bool _disableOnCompletion = true;
  std::function<void()> _endAction;
  std::string _playingState;
  bool _playing = false;
};

}  // namespace player
