/*
 * Scales sizes from the reference screen to the current one and splits text at a separator. The
 * scaling and splitting are static and need no instance.
 */
#include "utilities/SysUtils.h"

#include "platform/camera/Screen.h"
#include "platform/data/TypeRegistry.h"

namespace utilities {

platform::Ref<SysUtils> SysUtils::_instance;

void SysUtils::Awake() { _instance = platform::Ref<SysUtils>(this); }

float SysUtils::GetFloatValueProportionatelyTargetScreenWidth(float value) {
  // On a screen 540 wide, a value of 100 becomes 100 * 540 / 1080 = 50.
  return value * static_cast<float>(platform::Screen::width()) / static_cast<float>(targetWidth);
}

float SysUtils::GetFloatValueProportionatelyTargetScreenHeight(float value) {
  return value * static_cast<float>(platform::Screen::height()) / static_cast<float>(targetHeight);
}

std::vector<std::string> SysUtils::SeparateStringToList(std::string_view message, std::string_view separator) {
  std::vector<std::string> parts;
  if (separator.empty()) return parts;
  std::string accumulator;
  for (char c : message) {
    accumulator.push_back(c);
    // Searching after each character finds a separator as soon as its last character arrives. Two
    // separators in a row give an empty part: "1__2_" split at "_" yields "1", "" and "2".
    if (accumulator.find(separator) == std::string::npos) continue;
    std::string part;
    for (std::size_t i = 0; i < accumulator.size();) {
      if (accumulator.compare(i, separator.size(), separator) == 0) {
        i += separator.size();
      } else {
        part.push_back(accumulator[i++]);
      }
    }
    parts.push_back(std::move(part));
    accumulator.clear();
  }
  return parts;
}

}  // namespace utilities
