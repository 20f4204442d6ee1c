#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

// Plays clips on the sound device through SDL2_mixer: one mixer channel per voice, each clip's
// samples converted once to the device format and cached. Only one can be open at a time (the
// mixer is process-wide). The mixer reports finished channels from its audio thread; that
// callback only raises a per-channel atomic flag, which the main thread collects on its next call.
//
// SDL_mixer fixes a channel's loop count when it starts, so SetLoop(false) on a looping voice
// lets it end after the current round (by the device clock, to within one mix buffer), and
// SetLoop(true) on a voice started once keeps that round only.
class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 32;      // allocated when the device opens
  static constexpr int kMaxChannels = 128;  // grown to when more voices sound at once

  // Opens the default sound device (44.1 kHz, stereo, 16-bit). Null when there is none, or it
  // is already open; `error` (if given) then says why.
  static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
  // The same without collecting ALSA's messages or logging anything, so that it may run on a
  // worker thread (see SdlAudioOpening).
  static std::unique_ptr<SdlAudioBackend> OpenDevice(std::string* error);
  // Opens the device again for a later run of the engine, or warns once that the run stays silent.
  static std::unique_ptr<SdlAudioBackend> ReopenOrWarn();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetLoop(int voice, bool loop) override;
  void SetPaused(int voice, bool paused) override;

  // Voices still sounding (paused ones included), after collecting finished channels.
  int ActiveVoiceCount();
  bool IsVoiceActive(int voice);
  int channelCount() const { return static_cast<int>(_slots.size()); }
  std::size_t cachedClipCount() const { return _chunks.size(); }
  int deviceFrequency() const { return _frequency; }
  int deviceChannels() const { return _outputChannels; }

 private:
  struct Slot {
    int voice = 0;  // 0: free
    Mix_Chunk* chunk = nullptr;
    bool loop = false;
    bool startedLooping = false;
    bool paused = false;
    double lengthMs = 0.0;
    std::uint64_t startTicks = 0;
    std::uint64_t pausedAt = 0;
    std::uint64_t pausedMs = 0;
  };
  struct CachedChunk {
    const std::int16_t* source = nullptr;  // identifies the samples the chunk was made from
    std::size_t sourceSize = 0;
    int sourceFrequency = 0;
    std::vector<std::int16_t> pcm;  // the chunk points into this buffer
    Mix_Chunk* chunk = nullptr;
  };

  SdlAudioBackend(int frequency, int outputChannels);
  void CollectFinished();
  int FindChannel(int voice);
  int FreeChannel();
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void BuildPcm(const AudioClip& clip, std::vector<std::int16_t>& pcm) const;
  double PlayedMs(const Slot& slot) const;

  int _frequency;
  int _outputChannels;
  std::vector<Slot> _slots;  // indexed by mixer channel
  std::unordered_map<const AudioClip*, CachedChunk> _chunks;
  int _nextVoice = 1;
  bool _warnedFull = false;
};

// Installs the SDL2_mixer back-end for every engine from now on (window and offscreen modes).
// Without a sound device it logs one line and keeps the silent back-end; returns whether sound
// is on. The device opened here goes to the first engine, later engines open their own.
bool StartSdlAudio();

}  // namespace platform
