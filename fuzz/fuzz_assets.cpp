// The configuration and asset loaders: the first byte chooses a shipped file of Configs/ or
// Assets/, the rest replaces it, and the file is loaded as the game loads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::filesystem::path> files = [] {
    auto all = fuzz::ShippedFiles("Configs");
    for (auto& f : fuzz::ShippedFiles("Assets")) all.push_back(f);
    return all;
  }();
  if (size < 1 || files.empty()) return 0;
  fuzz::Content();
  fuzz::ResetRun();
  const std::filesystem::path& file = files[data[0] % files.size()];
  fuzz::WriteContent(file, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  {
    platform::Engine engine;
    std::filesystem::path path = file;
    path.replace_extension();
    platform::Resources::Load(path.string());
  }
  platform::Resources::Clear();
  fuzz::RestoreContent(file);
  return 0;
}
