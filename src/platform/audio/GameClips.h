#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// The game's sound clips, synthesised in memory at start-up: short effects ("click", "pickup",
// "drop", "coin", "upgrade", "stage_open", "win", "lose") and a calm seamless "music" loop.
class GameClips {
 public:
  static constexpr int kFrequency = 44100;

  static std::span<const std::string_view> Names();
  // Length in seconds of a game clip (0 for an unknown name); exactly its samples / kFrequency.
  static float Length(std::string_view name);
  // The mono samples (-1..1) of a game clip at kFrequency; empty for an unknown name.
  static std::vector<float> Render(std::string_view name);
};

// Registers every game clip so data finds it by name. With samples, each clip's samples are
// synthesised at its first play or by AudioClip::RenderOnePending, off the start path; without,
// the clips get their lengths only (headless runs need no sound).
void RegisterGameClips(bool withSamples = true);

}  // namespace platform
