#pragma once
#include "platform/scene/Behaviour.h"

namespace platform {

// The ears of the scene (usually on the main camera). The volume and pause are global to the
// engine's audio, as in a component engine; the statics forward to the current AudioSystem.
class AudioListener : public Behaviour {
  PT_REFLECT(platform, AudioListener)

 public:
  static float volume();
  // Clamped to 0..1; playing sources follow at once.
  static void SetVolume(float volume);
  static bool pause();
  // Pauses every voice and stops the audio clock (sources keep their positions).
  static void SetPause(bool paused);
};

}  // namespace platform
