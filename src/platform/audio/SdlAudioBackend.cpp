/*
 * Plays clips through SDL_mixer, with one mixer channel per voice and a Slot of the same index
 * that records it. Play has ChunkFor convert the clip to the device's format, takes a free channel
 * and hands back a voice number. When a channel ends, the mixer's callback raises a flag, and
 * CollectFinished empties the slot later, when voices are next looked up, counted or started.
 * StartSdlAudio opens the device first and passes it to AudioSystem through a factory.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/audio/AlsaMessages.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// Raised by the mixer (audio thread, or inside Mix_HaltChannel) when a channel stops; cleared by
// the main thread when it collects the event. Static storage, so a late callback never writes
// into a freed backend.
std::array<std::atomic<bool>, SdlAudioBackend::kMaxChannels> g_finished;
// SDL_mixer has one set of channels for the whole process, so one back-end at a time may hold it.
std::atomic<bool> g_open = false;

void SDLCALL OnChannelFinished(int channel) {
  if (channel >= 0 && channel < SdlAudioBackend::kMaxChannels)
    g_finished[channel].store(true, std::memory_order_release);
}

int ToMixVolume(float volume) {
  // The negation sends NaN to 0 as well. A volume of 0.5 gives 64 of 128.
  if (!(volume > 0.f)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}

std::string Number(int value) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  const AlsaMessagesToLog alsaMessages;
  return OpenDevice(error);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::OpenDevice(std::string* error) {
  auto fail = [error](std::string text) {
    if (error) *error = std::move(text);
    return nullptr;
  };
  if (g_open) return fail("the sound device is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
    std::string text = std::string("SDL_mixer: ") + Mix_GetError();
    // Each failed step undoes the ones before it, so a later Open can start afresh.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(std::move(text));
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may run at another rate or channel count than requested, so the real values are
  // read back. BuildPcm adapts to those two but writes 16-bit samples, so the format must match.
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || frequency <= 0 || channels <= 0) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("SDL_mixer opened the device in an unusable format");
  }
  // A flag left by an earlier device would empty a slot of this one.
  for (auto& flag : g_finished) flag.store(false, std::memory_order_relaxed);
  Mix_AllocateChannels(kChannels);
  Mix_ChannelFinished(&OnChannelFinished);
  g_open = true;
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, int outputChannels)
    : _frequency(frequency), _outputChannels(outputChannels), _slots(kChannels) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Without the callback the halt raises no flags. The halt comes before the chunks are freed
  // because playing channels read their memory.
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (auto& [clip, cached] : _chunks) Mix_FreeChunk(cached.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

void SdlAudioBackend::CollectFinished() {
  // Reads and clears the flag in one step, so a finish reported in between is not lost.
  for (std::size_t ch = 0; ch < _slots.size(); ++ch)
    if (g_finished[ch].exchange(false, std::memory_order_acq_rel)) _slots[ch] = Slot{};
}

int SdlAudioBackend::FindChannel(int voice) {
  // Voice 0 marks a free slot, so a search for it would match an idle channel.
  if (voice <= 0) return -1;
  CollectFinished();
  for (std::size_t ch = 0; ch < _slots.size(); ++ch)
    if (_slots[ch].voice == voice) return static_cast<int>(ch);
  return -1;
}

int SdlAudioBackend::FreeChannel() {
  for (std::size_t ch = 0; ch < _slots.size(); ++ch)
    if (_slots[ch].voice == 0) return static_cast<int>(ch);
  const int current = static_cast<int>(_slots.size());
  if (current < kMaxChannels) {
    const int grown = std::min(current * 2, kMaxChannels);
    // The slots grow only if the mixer did, keeping one slot per channel. With 16 in use and room
    // below the limit, it grows to 32 and returns channel 16, the first new one.
    if (Mix_AllocateChannels(grown) == grown) {
      _slots.resize(static_cast<std::size_t>(grown));
      return current;
    }
  }
  if (!_warnedFull) {
    Log::Warning("Audio: all " + Number(current) + " mixer channels are busy; further sounds are dropped");
    _warnedFull = true;
  }
  return -1;
}

void SdlAudioBackend::BuildPcm(const AudioClip& clip, std::vector<std::int16_t>& pcm) const {
  const std::vector<std::int16_t>& in = clip.samples();
  const double step = static_cast<double>(clip.frequency()) / _frequency;  // source samples per frame
  const auto frames = static_cast<std::size_t>(std::ceil(static_cast<double>(in.size()) / step));
  pcm.assign(frames * static_cast<std::size_t>(_outputChannels), 0);
  for (std::size_t f = 0; f < frames; ++f) {
    // A 22050 Hz clip on a 44100 Hz device has step 0.5: frame 3 reads position 1.5, halfway
    // between samples 1 and 2. Past the last sample the value counts as 0.
    const double position = static_cast<double>(f) * step;
    const auto i = static_cast<std::size_t>(position);
    const double fraction = position - static_cast<double>(i);
    const double a = i < in.size() ? in[i] : 0.0;
    const double b = i + 1 < in.size() ? in[i + 1] : 0.0;
    const auto sample = static_cast<std::int16_t>(std::lround(a + (b - a) * fraction));
    std::fill_n(pcm.begin() + static_cast<std::ptrdiff_t>(f * static_cast<std::size_t>(_outputChannels)),
                _outputChannels, sample);
  }
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  if (clip.samples().empty() || clip.frequency() <= 0) return nullptr;
  auto it = _chunks.find(&clip);
  if (it != _chunks.end()) {
    const CachedChunk& c = it->second;
    // The clip's address alone would not show that its samples were replaced, so buffer, size and
    // rate are compared too.
    if (c.source == clip.samples().data() && c.sourceSize == clip.samples().size() &&
        c.sourceFrequency == clip.frequency())
      return c.chunk;
    // The clip's samples were replaced: stop what plays the old chunk before freeing it (freeing
    // alone silences those channels without reporting them).
    for (std::size_t ch = 0; ch < _slots.size(); ++ch)
      if (_slots[ch].voice != 0 && _slots[ch].chunk == c.chunk) {
        Mix_HaltChannel(static_cast<int>(ch));
        g_finished[ch].store(false, std::memory_order_relaxed);
        _slots[ch] = Slot{};
      }
    Mix_FreeChunk(c.chunk);
    _chunks.erase(it);
  }
  CachedChunk c;
  c.source = clip.samples().data();
  c.sourceSize = clip.samples().size();
  c.sourceFrequency = clip.frequency();
  BuildPcm(clip, c.pcm);
  if (c.pcm.empty()) return nullptr;
  // The mixer keeps a pointer to the PCM and makes no copy, so c.pcm must live as long as the
  // chunk.
  c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                              static_cast<Uint32>(c.pcm.size() * sizeof(std::int16_t)));
  if (!c.chunk) {
    Log::Warning("Audio: cannot make a mixer chunk for clip \"" + clip.name + "\": " + Mix_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = c.chunk;
  _chunks.emplace(&clip, std::move(c));  // moving the vector keeps its buffer, so the chunk stays valid
  return chunk;
}

int SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  CollectFinished();
  const int ch = FreeChannel();
  if (ch < 0) return 0;
  // Cleared before the start: doing it afterwards could erase the finish of a very short clip.
  g_finished[static_cast<std::size_t>(ch)].store(false, std::memory_order_relaxed);
  Mix_Volume(ch, ToMixVolume(volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("Audio: cannot play clip \"" + clip.name + "\": " + Mix_GetError());
    return 0;
  }
  const int voice = _nextVoice;
  // Wraps to 1, because 0 is the answer for a sound that did not start.
  _nextVoice = _nextVoice == std::numeric_limits<int>::max() ? 1 : _nextVoice + 1;
  Slot& slot = _slots[static_cast<std::size_t>(ch)];
  slot = Slot{};
  slot.voice = voice;
  slot.chunk = chunk;
  slot.loop = loop;
  // Remembers how the channel was started, because SetLoop can change loop later but not this.
  slot.startedLooping = loop;
  // Bytes over bytes per second: 176400 bytes in stereo at 44100 Hz are 1000 ms.
  slot.lengthMs = static_cast<double>(chunk->alen) * 1000.0 /
                  (static_cast<double>(_frequency) * _outputChannels * static_cast<double>(sizeof(std::int16_t)));
  slot.startTicks = SDL_GetTicks64();
  return voice;
}

void SdlAudioBackend::Stop(int voice) {
  const int ch = FindChannel(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);  // reports the channel at once, under the mixer's lock
  g_finished[static_cast<std::size_t>(ch)].store(false, std::memory_order_relaxed);
  _slots[static_cast<std::size_t>(ch)] = Slot{};
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
  const int ch = FindChannel(voice);
  if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

double SdlAudioBackend::PlayedMs(const Slot& slot) const {
  const std::uint64_t now = SDL_GetTicks64();
  // A pause still under way counts as well, so the position stands still while paused. Started at
  // 1000 with 200 ms paused, the tick 2000 gives 800 ms.
  std::uint64_t paused = slot.pausedMs;
  if (slot.paused) paused += now - slot.pausedAt;
  const std::uint64_t elapsed = now - slot.startTicks;
  return elapsed > paused ? static_cast<double>(elapsed - paused) : 0.0;
}

void SdlAudioBackend::SetLoop(int voice, bool loop) {
  const int ch = FindChannel(voice);
  if (ch < 0) return;
  Slot& slot = _slots[static_cast<std::size_t>(ch)];
  if (slot.loop == loop) return;
  slot.loop = loop;
  if (!slot.startedLooping) return;  // a channel started once cannot be made to repeat
  if (loop) {
    Mix_ExpireChannel(ch, -1);
  } else {
    // End after the current round; the mixer moves the deadline on while the channel is paused.
    const double left = slot.lengthMs > 0.0 ? slot.lengthMs - std::fmod(PlayedMs(slot), slot.lengthMs) : 0.0;
    // A 2000 ms clip played for 4500 ms has 1500 ms of its round left. The minimum is 1 because
    // SDL_mixer takes 0 as no deadline, and the clip would loop on.
    Mix_ExpireChannel(ch, std::max(1, static_cast<int>(std::lround(left))));
  }
}

void SdlAudioBackend::SetPaused(int voice, bool paused) {
  const int ch = FindChannel(voice);
  if (ch < 0) return;
  Slot& slot = _slots[static_cast<std::size_t>(ch)];
  // A second pause call must not move pausedAt, or the time paused so far would be lost.
  if (slot.paused == paused) return;
  slot.paused = paused;
  if (paused) {
    // SDL_mixer keeps a pause as the tick it began at, so a pause at tick 0 (the first
    // millisecond after start-up) would read as no pause at all.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    slot.pausedAt = SDL_GetTicks64();
    Mix_Pause(ch);
  } else {
    slot.pausedMs += SDL_GetTicks64() - slot.pausedAt;
    Mix_Resume(ch);
  }
}

int SdlAudioBackend::ActiveVoiceCount() {
  CollectFinished();
  return static_cast<int>(std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.voice != 0; }));
}

bool SdlAudioBackend::IsVoiceActive(int voice) { return FindChannel(voice) >= 0; }

bool StartSdlAudio() {
  std::string error;
  std::unique_ptr<SdlAudioBackend> first = SdlAudioBackend::Open(&error);
  if (!first) {
    Log::Warning("Audio: no sound device (" + error + "); the game runs silent");
    return false;
  }
  Log::Debug("Audio: SDL2_mixer at " + Number(first->deviceFrequency()) + " Hz, " + Number(first->deviceChannels()) +
             " output channels");
  // std::function needs a copyable callable, so the device opened here waits in a shared holder.
  auto pending = std::make_shared<std::unique_ptr<SdlAudioBackend>>(std::move(first));
  AudioSystem::UseBackend([pending]() -> std::unique_ptr<AudioBackend> {
    // The first call hands over the device opened above and leaves the holder null, so later calls
    // open a new one.
    if (*pending) return std::move(*pending);
    return SdlAudioBackend::ReopenOrWarn();
  });
  return true;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::ReopenOrWarn() {
  std::string text;
  std::unique_ptr<SdlAudioBackend> backend = Open(&text);
  // Returns null after the warning, and that null goes back to the factory's caller.
  if (!backend) Log::Warning("Audio: no sound device for this run of the engine (" + text + "); it stays silent");
  return backend;
}

}  // namespace platform
