/*
 * Gives fuzz targets a writable copy of the shipped content, so inputs can replace files and put
 * them back without touching the originals. The first use of Content() registers the types,
 * silences the console log, makes the copy and points the resource loader at it. ResetRun clears
 * static state between runs, and Frames needs a current engine to step.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/RegisterAllTypes.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "support/SceneFixture.h"

namespace fuzz {
namespace fs = std::filesystem;

namespace {

fs::path MakeContent() {
  app::RegisterAllTypes();
  platform::Log::SetConsoleLevel(platform::LogLevel::None);
  const fs::path copy = fs::temp_directory_path() / ("pt-fuzz-content-" + std::to_string(::getpid()));
  // Clears a leftover folder of a process with the same id, since the copy below fails on files
  // that already exist.
  fs::remove_all(copy);
  fs::copy(PT_CONTENT_DIR, copy, fs::copy_options::recursive);
  platform::Resources::SetContentRoot(copy);
  std::atexit([] { fs::remove_all(Content()); });
  return copy;
}

}  // namespace

const fs::path& Content() {
  static const fs::path content = MakeContent();
  return content;
}

void WriteContent(const fs::path& relative, std::string_view text) {
  const fs::path file = Content() / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void RestoreContent(const fs::path& relative) {
  const fs::path shipped = fs::path(PT_CONTENT_DIR) / relative;
  std::error_code ec;
  if (fs::exists(shipped))
    fs::copy_file(shipped, Content() / relative, fs::copy_options::overwrite_existing, ec);
  else
    fs::remove(Content() / relative, ec);
}

std::vector<fs::path> ShippedFiles(std::string_view folder) {
  std::vector<fs::path> files;
  const fs::path root = PT_CONTENT_DIR;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(fs::relative(entry.path(), root));
  // Directory order is unspecified; sorting keeps an index into the list pointing at the same file
  // on every run.
  std::sort(files.begin(), files.end());
  return files;
}

void ResetRun() {
  testing_support::ResetAllStatics();
  platform::Resources::SetContentRoot(Content());
}

void Frames(int frames) {
  for (int i = 0; i < frames; ++i) platform::Engine::Current().Frame(1.f / 60.f);
}

}  // namespace fuzz
