/*
 * Holds the scene's ambient, sky and fog values as statics, which the renderer reads anew in each
 * frame it draws.
 */
#include "platform/render/RenderSettings.h"

namespace platform {
namespace {
constexpr Color kAmbient{0.47f, 0.50f, 0.57f, 1.f};
constexpr Color kSky{0x8F / 255.f, 0xD3 / 255.f, 0xFF / 255.f, 1.f};  // #8FD3FF
constexpr Color kFog{0xB4 / 255.f, 0xE0 / 255.f, 0xFF / 255.f, 1.f};
}  // namespace

Color RenderSettings::ambientLight = kAmbient;
Color RenderSettings::skyColor = kSky;
bool RenderSettings::fog = true;
Color RenderSettings::fogColor = kFog;
float RenderSettings::fogStartDistance = 45.f;
float RenderSettings::fogEndDistance = 140.f;

void RenderSettings::ResetStatics() {
  ambientLight = kAmbient;
  skyColor = kSky;
  // The fog switch and distances are repeated from the definitions above, so a new default must be
  // changed in both places.
  fog = true;
  fogColor = kFog;
  fogStartDistance = 45.f;
  fogEndDistance = 140.f;
}

}  // namespace platform
