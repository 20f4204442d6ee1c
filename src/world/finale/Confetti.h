#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace world {

// Confetti built from its children (small flat boxes): Play moves the object to the character
// (or leaves it where it is without one), scatters the children over a square `spread` m either
// way, between half of `height` and `height` m up, and lets them flutter down at about
// `fallSpeed` m/s, swaying and spinning, for `duration` seconds of real time (so a popup that
// stops the game does not freeze them); then the object switches itself off. A second Play starts
// the shower again.
class Confetti : public platform::Behaviour {
  PT_REFLECT(world, Confetti)

 public:
  float duration = 4.5f;
  float height = 7.f;
  float spread = 6.f;
  float fallSpeed = 2.f;

  void Play();
  bool IsPlaying() const { return _playing; }

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  struct Piece {
    platform::Ref<platform::Transform> transform;
    platform::Vec3 position{0.f};
    platform::Vec3 euler{0.f};
    platform::Vec3 spin{0.f};  // degrees per second
    float fall = 0.f;
    float phase = 0.f;
  };
  void RecordPieces();
  void Scatter(Piece& piece);

  std::vector<Piece> _pieces;
  bool _recorded = false;
  bool _playing = false;
  float _elapsed = 0.f;
};

}  // namespace world
