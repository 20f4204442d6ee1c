/*
 * Opens the sound device on a worker thread while the main thread goes on. The worker fills in
 * device, error and timing, then raises the finished flag; Wait joins it, and Take waits before
 * moving the result out. The first engine gets a pending back-end over this opening, later ones
 * wait and reopen.
 */
#include "platform/audio/SdlAudioOpening.h"

#include <SDL_thread.h>

#include <chrono>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/PendingAudioBackend.h"

namespace platform {

std::shared_ptr<SdlAudioOpening> SdlAudioOpening::Start(Opener open) {
  if (!open) open = [](std::string& error) { return SdlAudioBackend::OpenDevice(&error); };
  std::shared_ptr<SdlAudioOpening> opening(new SdlAudioOpening());
  opening->_alsaMessages.emplace();
  SdlAudioOpening* self = opening.get();
  self->_worker = std::thread([self, open = std::move(open)] {
    const auto start = std::chrono::steady_clock::now();
    self->_device = open(self->_error);
    self->_milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    SDL_TLSCleanup();  // SDL's per-thread data (its error text) is freed only for threads SDL made
    // Release pairs with the acquire in finished(): whoever reads true also sees the device, error
    // and time written above.
    self->_finished.store(true, std::memory_order_release);
  });
  return opening;
}

SdlAudioOpening::~SdlAudioOpening() { Wait(); }

void SdlAudioOpening::Wait() {
  if (_worker.joinable()) _worker.join();
  _alsaMessages.reset();  // ALSA's lines go to the log, and it reports as it always does again
}

std::unique_ptr<SdlAudioBackend> SdlAudioOpening::Take(std::string& error) {
  Wait();
  error = _error;
  if (!_device && error.empty()) error = "the device was handed over already";
  return std::move(_device);
}

std::shared_ptr<SdlAudioOpening> StartSdlAudioInBackground(SdlAudioOpening::Opener open) {
  std::shared_ptr<SdlAudioOpening> opening = SdlAudioOpening::Start(std::move(open));
  // Shared, because copies of the factory must agree on which call was the first.
  auto first = std::make_shared<bool>(true);
  AudioSystem::UseBackend([opening, first]() -> std::unique_ptr<AudioBackend> {
    if (*first) {
      *first = false;
      return std::make_unique<PendingAudioBackend>(opening);
    }
    // The worker must be done with SDL before this thread opens a device.
    opening->Wait();
    return SdlAudioBackend::ReopenOrWarn();
  });
  return opening;
}

}  // namespace platform
