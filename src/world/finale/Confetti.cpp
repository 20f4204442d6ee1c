#include "world/finale/Confetti.h"

#include <algorithm>

#include "loot/PlayerInfo.h"
#include "platform/data/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/math/SinCos.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace world {

namespace {
constexpr float kSway = 0.35f;     // metres either way
constexpr float kSwayRate = 2.5f;  // radians per second
constexpr float kGround = 0.02f;

// x, then y, then z: the arguments of one call are drawn in an order each compiler chooses, which would
// scatter the same seed differently in the native and the web build.
platform::Vec3 RandomVec3(platform::Vec3 low, platform::Vec3 high) {
  const float x = platform::Random::Range(low.x, high.x);
  const float y = platform::Random::Range(low.y, high.y);
  const float z = platform::Random::Range(low.z, high.z);
  return platform::Vec3(x, y, z);
}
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
  piece.position = RandomVec3(platform::Vec3(-spread, height * 0.5f, -spread), platform::Vec3(spread, height, spread));
  piece.euler = RandomVec3(platform::Vec3(0.f), platform::Vec3(360.f));
  piece.spin = RandomVec3(platform::Vec3(-360.f, -180.f, -360.f), platform::Vec3(360.f, 180.f, 360.f));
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
      float sin = 0.f, cos = 0.f;  // the engine's own, the same with every C library
      platform::SinCos(piece.phase + kSwayRate * _elapsed, sin, cos);
      piece.position.x += kSway * kSwayRate * cos * dt;
      piece.euler += piece.spin * dt;
    }
    t->SetLocalPosition(piece.position);
    t->SetLocalRotation(platform::QuatFromEuler(piece.euler));
  }
}

}  // namespace world
