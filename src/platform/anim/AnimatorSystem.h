#pragma once
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace platform {

class Animator;

// Steps every enabled animator once per frame in FramePhase::Update (after Update and routines,
// before LateUpdate), in the order they were enabled.
class AnimatorSystem final : public EngineService {
 public:
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;

  void Add(Animator* animator);
  void Remove(Animator* animator);
  std::size_t Count() const;

 private:
  void Tick();

  Engine& _engine;
  int _system = 0;
  std::vector<Ref<Animator>> _animators;
  bool _ticking = false;
};

}  // namespace platform
