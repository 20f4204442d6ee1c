#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/math/Math.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
AudioSystem::BackendFactory& Factory() {
  static AudioSystem::BackendFactory factory;
  return factory;
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : _engine(engine) {
  if (Factory()) _backend = Factory()();
  if (!_backend) _backend = std::make_unique<SilentAudioBackend>();
  _system = _engine.AddSystem(FramePhase::Input, "audio clock", [this] {
    if (!_paused) _clock += Time::deltaTime();
    _backend->Pump();
  });
}

AudioSystem::~AudioSystem() { _engine.RemoveSystem(_system); }

void AudioSystem::UseBackend(BackendFactory factory) { Factory() = std::move(factory); }
void AudioSystem::ResetStatics() { Factory() = nullptr; }

SilentAudioBackend* AudioSystem::silent() const { return dynamic_cast<SilentAudioBackend*>(_backend.get()); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  ForEachSource([](AudioSource& s) { s.Stop(); });
  _backend = std::move(backend);
}

void AudioSystem::SetListenerVolume(float volume) {
  _listenerVolume = Clamp01(volume);
  ForEachSource([](AudioSource& s) { s.RefreshVolume(); });
}

void AudioSystem::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  ForEachSource([paused](AudioSource& s) { s.ApplyListenerPause(paused); });
}

void AudioSystem::Register(AudioSource* source) {
  Unregister(source);
  _sources.emplace_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
  std::erase_if(_sources, [source](const Ref<AudioSource>& s) { return !s || s.Get() == source; });
}

template <class F>
void AudioSystem::ForEachSource(F&& f) {
  // A copy: these calls never run game code, but a source may unregister while stopping.
  std::vector<Ref<AudioSource>> sources = _sources;
  for (auto& s : sources)
    if (AudioSource* source = s.Get()) f(*source);
}

}  // namespace platform
