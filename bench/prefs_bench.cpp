// Preferences: a frame's write + flush on a real SQLite file (one key, and 100 keys), the
// per-frame flush with nothing to write, and GetInt lookups among 100 keys. C++ heap
// allocations per iteration are counted by a replaced global operator new (SQLite's own
// allocations are not included).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/text/Numbers.h"
#include "support/HeapCounter.h"

namespace {}  // namespace

namespace {

using namespace platform;

constexpr int kKeys = 100;

// A data folder of its own, removed when the benchmark ends.
struct FileStore {
  std::filesystem::path dir;
  explicit FileStore(const char* name) {
    dir = std::filesystem::temp_directory_path() / ("pt-prefs-bench-" + FormatInt(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    Prefs::Use(SqlitePrefs::Open(dir));
  }
  ~FileStore() {
    Prefs::Reset();
    std::filesystem::remove_all(dir);
  }
};

// Keys shaped like the game's, all present in the store.
std::vector<std::string> FillKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) {
    keys.push_back("Currency.Coins" + FormatInt(i));
    Prefs::SetInt(keys.back(), i);
  }
  Prefs::SetString("Skins", "{\"OpenedIndexes\":[0,1,2],\"NextItemProgress\":0.5,\"SelectedIndex\":1}");
  Prefs::Flush();
  return keys;
}

void CountAllocations(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                     static_cast<double>(state.iterations()));
}

void BM_SetIntFlush_File(benchmark::State& state) {
  FileStore store("one");
  const std::vector<std::string> keys = FillKeys();
  int value = 1000;
  const long before = bench::HeapAllocations();
  for (auto _ : state) {
    Prefs::SetInt(keys[7], ++value);
    Prefs::Flush();
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_SetIntFlush_File);

void BM_Set100IntsFlush_File(benchmark::State& state) {
  FileStore store("hundred");
  const std::vector<std::string> keys = FillKeys();
  int value = 1000;
  const long before = bench::HeapAllocations();
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) Prefs::SetInt(key, value);
    Prefs::Flush();
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_Set100IntsFlush_File);

// What every frame pays when nothing was written.
void BM_FlushNothing_File(benchmark::State& state) {
  FileStore store("idle");
  FillKeys();
  for (auto _ : state) Prefs::Flush();
}
BENCHMARK(BM_FlushNothing_File);

// The facade's own cost, without the file.
void BM_SetIntFlush_Memory(benchmark::State& state) {
  Prefs::Use(std::make_unique<MemoryPrefs>());
  const std::vector<std::string> keys = FillKeys();
  int value = 1000;
  const long before = bench::HeapAllocations();
  for (auto _ : state) {
    Prefs::SetInt(keys[7], ++value);
    Prefs::Flush();
  }
  CountAllocations(state, before);
  Prefs::Reset();
}
BENCHMARK(BM_SetIntFlush_Memory);

void BM_GetInt(benchmark::State& state) {
  Prefs::Use(std::make_unique<MemoryPrefs>());
  const std::vector<std::string> keys = FillKeys();
  std::size_t i = 0;
  const long before = bench::HeapAllocations();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Prefs::GetInt(keys[i], -1));
    i = i + 1 == keys.size() ? 0 : i + 1;
  }
  CountAllocations(state, before);
  Prefs::Reset();
}
BENCHMARK(BM_GetInt);

}  // namespace
