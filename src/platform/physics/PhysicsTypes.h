#pragma once
#include <cstdint>

#include "platform/math/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;

// How AddForce interprets its vector.
enum class ForceMode {
  Force = 0,           // newtons, applied over the next step (mass matters)
  Acceleration = 5,    // m/s², applied over the next step (mass ignored)
  Impulse = 1,         // N·s, at once (mass matters)
  VelocityChange = 2,  // m/s, at once (mass ignored)
};

// Per-axis freeze flags; the values are those a component engine stores in its data files.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Layer masks: bit n stands for layer n.
inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
};

// What one side of a new solid contact is told about the other side.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its body, if any
  GameObject* gameObject = nullptr;  // its object
  Vec3 point{0.f};                   // a contact point in world space
  Vec3 normal{0.f};                  // contact normal, pointing from the other side towards this one
  Vec3 relativeVelocity{0.f};        // other body's velocity minus this body's
};

}  // namespace platform
