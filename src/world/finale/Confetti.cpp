#include "world/finale/Confetti.h"

#include <algorithm>
#include <cmath>

#include "loot/PlayerInfo.h"
#include "platform/data/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace world {

namespace {
constexpr float kSway = 0.35f;     // metres either way
constexpr float kSwayRate = 2.5f;  // radians per second
constexpr float kGround = 0.02f;
}  // namespace

void Confetti::Fields(platform::FieldVisitor& v) {
  v.FieldNotNegative("duration", duration);
  v.FieldNotNegative("height", height);
  v.FieldNotNegative("spread", spread);
  v.FieldNotNegative("fallSpeed", fallSpeed);
}

void Confetti::RecordPieces() {
  if (_recorded) return;
  _recorded = true;
  for (platform::Transform* child : transform()->children())
    _pieces.push_back(Piece{platform::Ref<platform::Transform>(child)});
}

void Confetti::Scatter(Piece& piece) {
  using platform::Random;
  piece.position = platform::Vec3(Random::Range(-spread, spread), Random::Range(height * 0.5f, height),
                                  Random::Range(-spread, spread));
  piece.euler = platform::Vec3(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), Random::Range(0.f, 360.f));
  piece.spin = platform::Vec3(Random::Range(-360.f, 360.f), Random::Range(-180.f, 180.f), Random::Range(-360.f, 360.f));
  piece.fall = fallSpeed * Random::Range(0.7f, 1.3f);
  piece.phase = Random::Range(0.f, 6.28f);
}

void Confetti::Play() {
  RecordPieces();
  if (const loot::PlayerInfo* player = loot::PlayerInfo::Instance()) {
    const platform::Vec3 at = player->transform()->position();
    transform()->SetPosition(platform::Vec3(at.x, 0.f, at.z));
  }
  for (Piece& piece : _pieces) Scatter(piece);
  _elapsed = 0.f;
  _playing = true;
  gameObject()->SetActive(true);
  Update();
}

void Confetti::Update() {
  if (!_playing) return;
  const float dt = platform::Time::unscaledDeltaTime();
  _elapsed += dt;
  if (_elapsed >= duration) {
    _playing = false;
    gameObject()->SetActive(false);
    return;
  }
  for (Piece& piece : _pieces) {
    platform::Transform* t = piece.transform.Get();
    if (!t) continue;
    // Pieces come to rest on the ground and lie there until the shower ends.
    if (piece.position.y > kGround) {
      piece.position.y = std::max(kGround, piece.position.y - piece.fall * dt);
      piece.position.x += kSway * kSwayRate * std::cos(piece.phase + kSwayRate * _elapsed) * dt;
      piece.euler += piece.spin * dt;
    }
    t->SetLocalPosition(piece.position);
    t->SetLocalRotation(platform::QuatFromEuler(piece.euler));
  }
}

}  // namespace world
