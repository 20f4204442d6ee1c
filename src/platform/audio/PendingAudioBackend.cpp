/*
 * Queues sound calls until the attempt to open the device has ended, then replays them on the
 * back-end that results. The voice calls all ask Settled() first, so the first call after the
 * opening ends makes the switch, and Pump makes it when no other call comes. From then on _started
 * maps voice numbers given out earlier to the real ones.
 */
#include "platform/audio/PendingAudioBackend.h"

#include <algorithm>
#include <string>

#include "platform/audio/SdlAudioOpening.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/log/Log.h"

namespace platform {

PendingAudioBackend::PendingAudioBackend(std::shared_ptr<SdlAudioOpening> opening) : _opening(std::move(opening)) {}

PendingAudioBackend::~PendingAudioBackend() = default;

AudioBackend* PendingAudioBackend::Settled() {
  if (_backend) return _backend.get();
  if (!_opening->finished()) return nullptr;
  std::string error;
  std::unique_ptr<SdlAudioBackend> device = _opening->Take(error);
  if (device) {
    Log::Debug("Audio: SDL2_mixer at " + std::to_string(device->deviceFrequency()) + " Hz, " +
               std::to_string(device->deviceChannels()) + " output channels, opened in " +
               std::to_string(static_cast<long long>(_opening->milliseconds())) + " ms beside the start");
    // Kept as a plain pointer before ownership moves to _backend, which stores the base type.
    _sdl = device.get();
    _backend = std::move(device);
  } else {
    Log::Warning("Audio: no sound device (" + error + "); the game runs silent");
    _backend = std::make_unique<SilentAudioBackend>();
  }
  for (const Waiting& w : _waiting) {
    const int voice = _backend->Play(*w.clip, w.volume, w.loop);
    // Voice 0 means the back-end did not start the clip, so there is nothing to pause or map.
    if (voice == 0) continue;
    if (w.paused) _backend->SetPaused(voice, true);
    _started.emplace_back(w.voice, voice);
  }
  _waiting.clear();
  return _backend.get();
}

void PendingAudioBackend::Pump() { Settled(); }

PendingAudioBackend::Waiting* PendingAudioBackend::FindWaiting(int voice) {
  auto it = std::find_if(_waiting.begin(), _waiting.end(), [voice](const Waiting& w) { return w.voice == voice; });
  return it == _waiting.end() ? nullptr : &*it;
}

int PendingAudioBackend::Translate(int voice) const {
  for (const auto& [waited, started] : _started)
    if (waited == voice) return started;
  // A number not in the list passes unchanged, as it must for voices the back-end gave out itself.
  return voice;
}

int PendingAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  if (AudioBackend* backend = Settled()) return backend->Play(clip, volume, loop);
  const int voice = _nextVoice++;
  // Holds the clip's address only, so the clip must outlive its wait.
  _waiting.push_back({voice, &clip, volume, loop, false});
  return voice;
}

void PendingAudioBackend::Stop(int voice) {
  // Translate must follow Settled, because this very call may make the switch and fill _started.
  if (AudioBackend* backend = Settled()) return backend->Stop(Translate(voice));
  std::erase_if(_waiting, [voice](const Waiting& w) { return w.voice == voice; });
}

void PendingAudioBackend::SetVolume(int voice, float volume) {
  if (AudioBackend* backend = Settled()) return backend->SetVolume(Translate(voice), volume);
  if (Waiting* w = FindWaiting(voice)) w->volume = volume;
}

void PendingAudioBackend::SetLoop(int voice, bool loop) {
  if (AudioBackend* backend = Settled()) return backend->SetLoop(Translate(voice), loop);
  if (Waiting* w = FindWaiting(voice)) w->loop = loop;
}

void PendingAudioBackend::SetPaused(int voice, bool paused) {
  if (AudioBackend* backend = Settled()) return backend->SetPaused(Translate(voice), paused);
  if (Waiting* w = FindWaiting(voice)) w->paused = paused;
}

}  // namespace platform
