#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/AlsaMessages.h"
#include "platform/audio/SdlAudioBackend.h"

namespace platform {

// The sound device being opened on a worker thread while the game starts: opening it (SDL's audio
// subsystem and SDL_mixer's device) can take a tenth of a second that the first frame need not
// wait for. SDL allows its audio subsystem to start on another thread than video; start this
// after the window is open, and let nothing else initialise or shut down SDL until it finished
// (Wait or Take, or the end of this object). The worker neither logs nor touches the mixer once
// done: ALSA's messages and the outcome reach the log from the main thread, in Take.
class SdlAudioOpening {
 public:
  using Opener = std::function<std::unique_ptr<SdlAudioBackend>(std::string& error)>;

  // `open` is SdlAudioBackend::OpenDevice unless given (tests slow it down).
  static std::shared_ptr<SdlAudioOpening> Start(Opener open = {});
  ~SdlAudioOpening();
  SdlAudioOpening(const SdlAudioOpening&) = delete;
  SdlAudioOpening& operator=(const SdlAudioOpening&) = delete;

  bool finished() const { return _finished.load(std::memory_order_acquire); }
  void Wait();
  // Waits, then hands over the device once (null later, or when there is none: `error` says why).
  std::unique_ptr<SdlAudioBackend> Take(std::string& error);
  // How long the opening took (once finished).
  double milliseconds() const { return _milliseconds; }

 private:
  SdlAudioOpening() = default;

  std::thread _worker;
  std::atomic<bool> _finished = false;
  std::unique_ptr<SdlAudioBackend> _device;
  std::string _error;
  double _milliseconds = 0.0;
  std::optional<AlsaMessagesToLog> _alsaMessages;
};

// Installs the SDL2_mixer back-end for every engine from now on, as StartSdlAudio does, with the
// device opened in the background: the first engine gets a PendingAudioBackend over it, later
// engines wait for it and open their own. Returns the opening, for waiting on it.
std::shared_ptr<SdlAudioOpening> StartSdlAudioInBackground(SdlAudioOpening::Opener open = {});

}  // namespace platform
