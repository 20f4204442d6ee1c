#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/scene/Engine.h"

namespace platform {

AudioSource::~AudioSource() {
  if (_voice != 0 || !_oneShots.empty()) StopVoices();
}

AudioSystem* AudioSource::System() const {
  Engine* engine = Engine::TryCurrent();
  return engine ? &engine->Service<AudioSystem>() : nullptr;
}

double AudioSource::Clock() const {
  AudioSystem* system = System();
  return system ? system->clock() : 0.0;
}

double AudioSource::RawPosition() const {
  switch (_state) {
    case State::Stopped:
      return 0.0;
    case State::Paused:
      return _basePosition;
    case State::Playing:
      return _basePosition + std::max(0.0, (Clock() - _startClock) * _pitch);
  }
  return 0.0;
}

bool AudioSource::isPlaying() const {
  if (_state != State::Playing || !_playing) return false;
  return _loop || RawPosition() < _playing->length();
}

float AudioSource::time() const {
  if (_state == State::Stopped || !_playing) return 0.f;
  const double length = _playing->length();
  const double p = RawPosition();
  if (length <= 0.0) return 0.f;
  if (_loop) return static_cast<float>(std::fmod(p, length));
  return static_cast<float>(std::min(p, length));
}

float AudioSource::EffectiveVolume(float scale) const {
  if (_mute) return 0.f;
  AudioSystem* system = System();
  return Clamp01(_volume * scale * (system ? system->listenerVolume() : 1.f));
}

void AudioSource::SetVolume(float volume) {
  _volume = Clamp01(volume);
  RefreshVolume();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  RefreshVolume();
}

void AudioSource::SetPitch(float pitch) {
  if (!(pitch > 0.f)) pitch = 0.f;
  if (_state == State::Playing) Rebase(RawPosition());
  _pitch = pitch;
}

void AudioSource::SetLoop(bool loop) {
  if (loop == _loop) return;
  if (!loop && _playing && _playing->length() > 0.f && isPlaying()) {
    // Leaving a loop finishes the current round: the position wraps into the clip first.
    Rebase(std::fmod(RawPosition(), static_cast<double>(_playing->length())));
  }
  _loop = loop;
  if (_voice != 0)
    if (AudioSystem* system = System()) system->backend().SetLoop(_voice, loop);
}

void AudioSource::Rebase(double position) {
  _basePosition = position;
  _startClock = Clock();
}

void AudioSource::Play() {
  if (!_clip) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Cannot play a disabled audio source: " + DescribeForLog());
    return;
  }
  AudioSystem* system = System();
  if (!system) return;
  if (_voice != 0) system->backend().Stop(_voice);
  _playing = _clip;
  _voice = system->backend().Play(*_clip, EffectiveVolume(1.f), _loop);
  if (system->paused() && _voice != 0) system->backend().SetPaused(_voice, true);
  _state = State::Playing;
  Rebase(0.0);
}

void AudioSource::Stop() {
  StopVoices();
  _state = State::Stopped;
  _playing = nullptr;
}

void AudioSource::Pause() {
  if (_state != State::Playing) return;
  _basePosition = RawPosition();
  _state = State::Paused;
  if (_voice != 0)
    if (AudioSystem* system = System()) system->backend().SetPaused(_voice, true);
}

void AudioSource::UnPause() {
  if (_state != State::Paused) return;
  AudioSystem* system = System();
  _state = State::Playing;
  Rebase(_basePosition);
  if (_voice != 0 && system && !system->paused()) system->backend().SetPaused(_voice, false);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Cannot play a disabled audio source: " + DescribeForLog());
    return;
  }
  AudioSystem* system = System();
  if (!system) return;
  PruneOneShots();
  if (!(volumeScale >= 0.f)) volumeScale = 0.f;
  const int voice = system->backend().Play(*clip, EffectiveVolume(volumeScale), false);
  if (voice == 0) return;
  if (system->paused()) system->backend().SetPaused(voice, true);
  const double duration = _pitch > 0.f ? clip->length() / _pitch : 1e300;
  _oneShots.push_back({voice, volumeScale, system->clock() + duration});
}

void AudioSource::PruneOneShots() {
  const double now = Clock();
  std::erase_if(_oneShots, [now](const OneShot& s) { return s.end <= now; });
}

void AudioSource::RefreshVolume() {
  AudioSystem* system = System();
  if (!system) return;
  if (_voice != 0) system->backend().SetVolume(_voice, EffectiveVolume(1.f));
  PruneOneShots();
  for (const OneShot& s : _oneShots) system->backend().SetVolume(s.voice, EffectiveVolume(s.scale));
}

void AudioSource::ApplyListenerPause(bool paused) {
  AudioSystem* system = System();
  if (!system) return;
  if (_voice != 0 && _state == State::Playing) system->backend().SetPaused(_voice, paused);
  for (const OneShot& s : _oneShots) system->backend().SetPaused(s.voice, paused);
}

void AudioSource::StopVoices() {
  AudioSystem* system = Engine::TryCurrent() ? Engine::TryCurrent()->FindService<AudioSystem>() : nullptr;
  if (system) {
    if (_voice != 0) system->backend().Stop(_voice);
    for (const OneShot& s : _oneShots) system->backend().Stop(s.voice);
  }
  _voice = 0;
  _oneShots.clear();
}

void AudioSource::Fields(FieldVisitor& v) {
  v.Field("clip", _clip);
  v.Field("volume", _volume);
  v.Field("pitch", _pitch);
  v.Field("loop", _loop);
  v.Field("mute", _mute);
  v.Field("playOnAwake", playOnAwake);
}

void AudioSource::OnEnable() {
  if (AudioSystem* system = System()) {
    system->Register(this);
    _registered = true;
  }
  if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (_registered)
    if (Engine* engine = Engine::TryCurrent())
      if (auto* system = engine->FindService<AudioSystem>()) system->Unregister(this);
  _registered = false;
}

}  // namespace platform
