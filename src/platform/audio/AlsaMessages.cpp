#include "platform/audio/AlsaMessages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {

// ALSA may call from SDL's audio thread too, so the lines wait under a lock for the main thread.
std::mutex g_mutex;
std::vector<std::string> g_lines;

void Collect(const char* file, int line, const char* function, int err, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string message = std::string("ALSA ") + (file ? file : "?") + ":" + std::to_string(line) + " (" +
                        (function ? function : "?") + "): " + text;
  if (err != 0) message += std::string(": ") + snd_strerror(err);
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_lines.push_back(std::move(message));
}

}  // namespace

AlsaMessagesToLog::AlsaMessagesToLog() { snd_lib_error_set_handler(&Collect); }

AlsaMessagesToLog::~AlsaMessagesToLog() {
  snd_lib_error_set_handler(nullptr);
  std::vector<std::string> lines;
  {
    const std::lock_guard<std::mutex> lock(g_mutex);
    lines.swap(g_lines);
  }
  for (const std::string& line : lines) Log::Debug(line);
}

}  // namespace platform
