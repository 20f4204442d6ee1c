#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Renames an SQLite file and its -wal and -shm companions (when present) to
// <name>.<label>-<YYYYMMDD-HHMMSS> (local time from Clock) plus the same companion suffixes, so
// the moved set still opens together. When that name is taken, -2, -3, ... is added to it.
// Nothing is ever overwritten or deleted. Returns the new path of the main file, or an empty
// path with `problem` set when a rename failed.
std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file, std::string_view label,
                                        std::string& problem);

}  // namespace platform
