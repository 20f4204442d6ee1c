#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace world {

// A burst of smoke or dust built from its children: Play grows every child from nothing to the
// scale it had on first activation, lifts it and shrinks it away again over `duration`; Clear
// stops a burst under way and hides the children.
class PuffEffect : public platform::Behaviour {
  PT_REFLECT(world, PuffEffect)

 public:
  float duration = 0.7f;
  float rise = 0.8f;

  void Play();
  void Clear();
  bool IsPlaying() const { return _playing; }

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  struct Part {
    platform::Ref<platform::Transform> transform;
    platform::Vec3 position;
    platform::Vec3 scale;
  };
  void RecordParts();

  std::vector<Part> _parts;
  bool _recorded = false;
  bool _playing = false;
};

}  // namespace world
