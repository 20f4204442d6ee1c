#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

// Selects an SDL audio driver for a test and restores the previous choice afterwards.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (_old)
      setenv("SDL_AUDIODRIVER", _old->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;

 private:
  std::optional<std::string> _old;
};

}  // namespace testing_support
