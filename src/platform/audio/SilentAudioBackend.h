#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// The headless back-end: no sound, but the same bookkeeping, and a log of what was played that
// tests read. The log keeps the latest kMaxLog plays (a long headless run cannot grow it forever).
class SilentAudioBackend final : public AudioBackend {
 public:
  static constexpr std::size_t kMaxLog = 4096;

  struct PlayRecord {
    int voice;
    std::string clip;
    float volume;
    bool loop;
    double startTime;  // game time when it started
  };
  struct Voice {
    int id;
    std::string clip;
    float length;
    float volume;
    bool loop;
    bool paused;
    bool stopped;
    double startTime;
  };

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetLoop(int voice, bool loop) override;
  void SetPaused(int voice, bool paused) override;

  const std::vector<PlayRecord>& played() const { return _played; }
  // How many plays of `clip` are in the log.
  int PlayCount(std::string_view clip) const;
  // A voice still known (stopped ones are kept until they are pruned); null when unknown.
  const Voice* FindVoice(int id) const;
  // Voices neither stopped nor (by game time, ignoring pauses) run to their end.
  std::size_t ActiveVoiceCount() const;
  void ClearLog() { _played.clear(); }

 private:
  Voice* Find(int id);
  bool Over(const Voice& v, double now) const;

  std::vector<PlayRecord> _played;
  std::vector<Voice> _voices;
  int _nextVoice = 1;
};

}  // namespace platform
