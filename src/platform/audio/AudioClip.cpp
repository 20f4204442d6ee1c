#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/data/Contexts.h"
#include "platform/data/Json.h"
#include "platform/data/JsonLimits.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Clips() {
  static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  return clips;
}

}  // namespace

AudioClip* AudioClip::Create(std::string_view name, float lengthSeconds) {
  if (!(lengthSeconds >= 0.f)) {
    Log::Warning("Audio clip \"" + std::string(name) + "\" has a negative or NaN length; using 0");
    lengthSeconds = 0.f;
  }
  auto& clips = Clips();
  auto it = clips.find(name);
  if (it == clips.end()) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::string(name);
    it = clips.emplace(std::string(name), std::move(clip)).first;
  }
  it->second->_length = lengthSeconds;
  return it->second.get();
}

AudioClip* AudioClip::Create(std::string_view name, const std::vector<float>& samples, int frequency) {
  const float length = frequency > 0 ? static_cast<float>(samples.size()) / static_cast<float>(frequency) : 0.f;
  AudioClip* clip = Create(name, length);
  clip->_samples = ToPcm(samples);
  clip->_render = nullptr;
  clip->_frequency = frequency > 0 ? frequency : 0;
  return clip;
}

AudioClip* AudioClip::CreateDeferred(std::string_view name, float lengthSeconds, int frequency,
                                     std::function<std::vector<float>()> render) {
  AudioClip* clip = Create(name, lengthSeconds);
  clip->_samples.clear();
  clip->_render = std::move(render);
  clip->_frequency = frequency > 0 ? frequency : 0;
  return clip;
}

std::int16_t AudioClip::ToPcm(float sample) {
  if (!(sample == sample)) return 0;  // NaN
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
}

std::vector<std::int16_t> AudioClip::ToPcm(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) { return ToPcm(v); });
  return pcm;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  if (_render) {
    auto render = std::move(_render);
    _render = nullptr;
    _samples = ToPcm(render());
  }
  return _samples;
}

bool AudioClip::RenderOnePending() {
  for (auto& [name, clip] : Clips()) {
    if (!clip->_render) continue;
    clip->samples();
    return true;
  }
  return false;
}

AudioClip* AudioClip::Find(std::string_view name) {
  auto& clips = Clips();
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second.get();
}

void AudioClip::ResetStatics() { Clips().clear(); }

void FieldCodec<AudioClip*>::FromJson(AudioClip*& v, const Json& j, LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) c.Fail("expected an audio clip name or null, got " + Excerpt(j));
  const std::string name = j.get<std::string>();
  v = AudioClip::Find(name);
  if (!v) c.Fail("unknown audio clip \"" + name + "\" (clips are registered at start-up)");
}

void FieldCodec<AudioClip*>::ToJson(AudioClip* const& v, Json& out, DumpContext&) {
  if (!v)
    out = nullptr;
  else
    out = v->name;
}

}  // namespace platform
