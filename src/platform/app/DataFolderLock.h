#pragma once
#include <filesystem>
#include <string>

namespace platform {

// One game at a time on a data folder: a lock on <folder>/parcel-town.lock, held from the start
// of a run until the process ends, so a second instance cannot overwrite the first one's saves.
class DataFolderLock {
 public:
  static constexpr const char* FileName = "parcel-town.lock";

  // Takes the folder's lock (creating the folder when missing), releasing one held on another
  // folder. False, with `problem` saying why, while another process holds it.
  static bool Acquire(const std::filesystem::path& folder, std::string& problem);
  static void Release();
};

}  // namespace platform
