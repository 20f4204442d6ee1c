#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/render/ProgramBinaryCache.h"

namespace platform {

class GlProgram;

// The GL programs of the process, one per shader variant: built the first time one is asked for
// (linked from the program binary cache when one is set and holds it) and shared by every
// renderer and UI pass after that, for as long as the GL context lives. The window drops them
// before its context goes.
class SharedPrograms {
 public:
  // The program `name` made of these sources; null (with the driver's log in `error`) when it does not build.
  static const GlProgram* Get(std::string_view name, const char* vertexSource, const char* fragmentSource,
                              std::string& error);
  // Where program binaries are kept (empty: nowhere, the default). Takes effect for programs built later.
  static void SetCacheFolder(std::filesystem::path folder);
  // Deletes every program; needs their context current.
  static void Release();
  // Lets the driver free what its shader compiler keeps between compiles (Mesa: the built-in
  // function library, about 6 MB); a program compiled later has it built again.
  static void ReleaseCompiler();

  // Programs compiled from source, and what the cache did, since the start of the run.
  static int compiled();
  static ProgramBinaryCache::Stats cacheStats();
};

}  // namespace platform
