#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace utilities {

// Screen-proportional sizing against the 1080x1920 reference screen, and text splitting.
// The component registers itself as Instance when it is created.
class SysUtils : public platform::Behaviour {
  PT_REFLECT(utilities, SysUtils)

 public:
  static constexpr int targetWidth = 1080;
  static constexpr int targetHeight = 1920;

  static SysUtils* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  void Awake() override;

  // `value` scaled by screen width / 1080 (by screen height / 1920 for the height variant).
  static float GetFloatValueProportionatelyTargetScreenWidth(float value);
  static float GetFloatValueProportionatelyTargetScreenHeight(float value);

  // Reads `message` into an accumulator; each time the accumulator contains `separator`, the
  // accumulator without the separator becomes the next part. Text after the last separator is
  // dropped ("1_2_3" gives 1, 2). An empty separator gives no parts.
  static std::vector<std::string> SeparateStringToList(std::string_view message, std::string_view separator);

 private:
  static platform::Ref<SysUtils> _instance;
};

}  // namespace utilities
