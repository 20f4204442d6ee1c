/*
 * Imitates playback by bookkeeping alone: Play records a voice and a log entry stamped with game
 * time, and the setters change the voice found by id. Nothing ticks; whether a voice has ended is
 * worked out from the clock when asked.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/time/Time.h"

namespace platform {

int SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  const double now = Time::timeAsDouble();
  // Ended voices are pruned only here, so a pointer from FindVoice holds until the next Play at
  // the latest.
  std::erase_if(_voices, [&](const Voice& v) { return Over(v, now); });
  const int id = _nextVoice++;
  _voices.push_back({id, clip.name, clip.length(), volume, loop, false, false, now});
  // At 4096 entries the oldest 2048 go at once, so the costly shift to the front is rare.
  if (_played.size() >= kMaxLog) _played.erase(_played.begin(), _played.begin() + kMaxLog / 2);
  _played.push_back({id, clip.name, volume, loop, now});
  return id;
}

void SilentAudioBackend::Stop(int voice) {
  if (Voice* v = Find(voice)) v->stopped = true;
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

void SilentAudioBackend::SetLoop(int voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

void SilentAudioBackend::SetPaused(int voice, bool paused) {
  if (Voice* v = Find(voice)) v->paused = paused;
}

int SilentAudioBackend::PlayCount(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(_played.begin(), _played.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(int id) const {
  for (const Voice& v : _voices)
    if (v.id == id) return &v;
  return nullptr;
}

std::size_t SilentAudioBackend::ActiveVoiceCount() const {
  const double now = Time::timeAsDouble();
  return static_cast<std::size_t>(
      std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return !Over(v, now); }));
}

// Skips stopped voices, so no later setter can change one.
SilentAudioBackend::Voice* SilentAudioBackend::Find(int id) {
  for (Voice& v : _voices)
    if (v.id == id && !v.stopped) return &v;
  return nullptr;
}

bool SilentAudioBackend::Over(const Voice& v, double now) const {
  // A 2 s clip started at 10 is over from 12 on, unless it is looping or paused then.
  return v.stopped || (!v.loop && !v.paused && now - v.startTime >= v.length);
}

}  // namespace platform
