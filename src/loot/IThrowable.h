#pragma once
#include <functional>

namespace platform {
class Transform;
}

namespace loot {

// Something that can fly to a (possibly moving) target at `speed` world units per second; the
// callback hears of the arrival.
class IThrowable {
 public:
  virtual ~IThrowable() = default;
  virtual void ThrowTo(platform::Transform* target, float speed, std::function<void(IThrowable*)> callback) = 0;
};

}  // namespace loot
