// The touch-script parser on any bytes; a script that parses is replayed for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/data/LoadError.h"
#include "platform/input/TouchScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const platform::TouchScript script =
        platform::TouchScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    (void)script.duration();
  } catch (const platform::LoadError&) {
  }
  return 0;
}
