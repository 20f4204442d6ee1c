#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FieldCodecs.h"
#include "platform/scene/Object.h"

namespace platform {

// A named sound with a length in seconds, and optionally its samples (mono 16-bit PCM, half the
// size of floats) for back-ends that play real sound. Clips are made by code (synthesised at start-up) and kept in a
// registry by name for the run; data refers to a clip by its name. Pointers to clips stay valid
// until ResetStatics().
class AudioClip final : public Object {
  PT_REFLECT(platform, AudioClip)

 public:
  // Registers a clip, or updates the length of the one already registered under `name` (the
  // same clip is returned, so references to it stay shared). A negative or NaN length counts as 0.
  static AudioClip* Create(std::string_view name, float lengthSeconds);
  // A clip from samples (-1..1, stored as ToPcm makes them): its length is samples / frequency.
  static AudioClip* Create(std::string_view name, const std::vector<float>& samples, int frequency);
  // A clip of a known length whose samples `render` makes on first use (or RenderOnePending), so
  // registering it costs nothing at start-up.
  static AudioClip* CreateDeferred(std::string_view name, float lengthSeconds, int frequency,
                                   std::function<std::vector<float>()> render);
  // Makes the samples of one deferred clip that has none yet; false when no clip waits.
  static bool RenderOnePending();
  static AudioClip* Find(std::string_view name);
  // Drops every clip (tests; also the end of the run).
  static void ResetStatics();

  // A sample as clips store it: -1..1 to -32767..32767, rounded; beyond that clamped, NaN silent.
  static std::int16_t ToPcm(float sample);
  static std::vector<std::int16_t> ToPcm(const std::vector<float>& samples);

  float length() const { return _length; }
  const std::vector<std::int16_t>& samples() const;
  int frequency() const { return _frequency; }

 private:
  AudioClip() = default;

  float _length = 0.f;
  mutable std::vector<std::int16_t> _samples;
  mutable std::function<std::vector<float>()> _render;  // set while the samples are still to be made
  int _frequency = 0;
};

// A clip field is written in data as the clip's name (or null). An unknown name is a load error.
template <>
struct FieldCodec<AudioClip*> {
  static constexpr std::string_view kName = "audio clip name";
  static void FromJson(AudioClip*& v, const Json& j, LoadContext& c);
  static void ToJson(AudioClip* const& v, Json& out, DumpContext& c);
  static void Copy(AudioClip*& d, AudioClip* const& s, CopyContext&) { d = s; }
};

}  // namespace platform
