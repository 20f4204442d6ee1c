#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Linked GL programs kept on disk as the driver's program binaries, one file per program
// (<folder>/<name>.glprog), so a later start links from the file instead of compiling. A file
// names the driver and the shader sources it was made from (a 64-bit hash of both) and carries a
// checksum of the binary: a file of another driver or other sources, a truncated or damaged one,
// or one the driver refuses is ignored with one line in the log, and the program is compiled and
// stored again. Only drivers that offer program binaries take part (not WebGL2).
class ProgramBinaryCache {
 public:
  struct Stats {
    int loaded = 0;    // programs linked from a file
    int rejected = 0;  // files present but unusable
    int stored = 0;    // files written
  };

  explicit ProgramBinaryCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

  // Whether the current context can take binaries at all (needs a current GL context).
  static bool Supported();
  // The key of a program: the driver's vendor, renderer and version, the shading dialect and both sources.
  static std::uint64_t Key(const char* vertexSource, const char* fragmentSource);

  // Links `program` from the stored binary; false (the program untouched) when there is none usable.
  bool Load(std::string_view name, std::uint64_t key, unsigned program);
  // Writes the linked program's binary (marked retrievable before linking). Failures are logged only.
  void Store(std::string_view name, std::uint64_t key, unsigned program);

  const Stats& stats() const { return _stats; }
  std::filesystem::path FileOf(std::string_view name) const;

 private:
  std::filesystem::path _folder;
  Stats _stats;
};

}  // namespace platform
