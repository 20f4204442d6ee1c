// One headless frame of the shipped town (logic + physics) with the bot playing and 500 items in
// play, and the peak resident memory of the run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "app/Bot.h"
#include "loot/ItemsConfig.h"
#include "loot/Loot.h"
#include "loot/LootStorage.h"
#include "platform/app/Application.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/audio/GameClips.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/HeapCounter.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Peak resident memory of this process in MB (VmHWM), 0 where /proc is missing.
double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// Piles of stored items away from the paths: taken items sit still with their physics off, as
// items on pallets and in the hands do.
int AddStoredItems(platform::Engine& engine, int count) {
  const loot::ItemsConfig* catalogue = loot::ItemsConfig::Get();
  const char* kinds[] = {"ParcelBox", "PizzaBox", "FlowerPot", "BottleCrate"};
  int made = 0;
  for (int pile = 0; made < count; ++pile) {
    platform::GameObject* go = engine.CreateGameObject("BenchPile" + std::to_string(pile));
    go->transform()->SetPosition(platform::Vec3(-30.f + 2.f * (pile % 30), 0.f, -20.f - 2.f * (pile / 30)));
    auto* storage = go->AddComponent<loot::LootStorage>();
    storage->Init(loot::CollectionStorageParameters{10});
    for (int i = 0; i < 10 && made < count; ++i, ++made) {
      loot::Loot* item = catalogue->CreateItem(kinds[made % 4], go->transform()->position(), go->transform());
      if (!item) continue;
      item->Take(nullptr);
      item->transform()->SetLocalPosition(platform::Vec3(0.f, 0.3f * static_cast<float>(i), 0.f));
      storage->Add(platform::Ref<loot::Loot>(item));
    }
  }
  return made;
}

// The town is set up once for the whole program: the benchmark library calls the function
// several times, and the game's statics (level manager, configs) live for a run.
platform::Engine& Town(int items, int& inPlay) {
  static platform::Engine* engine = nullptr;
  static int made = 0;
  if (!engine) {
    platform::RunOptions options;
    options.useMemoryPrefs = true;
    platform::PrepareRun(options);
    platform::RegisterGameClips(false);
    engine = new platform::Engine();
    platform::SceneManager::LoadScene("Game");
    platform::StartupHooks::RunAll();
    app::Bot::Start(*engine);
    // The bot closes the start popup and settles into its round of pallets and deliveries.
    for (int i = 0; i < 60 * 20; ++i) engine->Frame(kFrame);
    made = AddStoredItems(*engine, items);
    for (int i = 0; i < 10; ++i) engine->Frame(kFrame);
  }
  inPlay = made;
  return *engine;
}

void BM_TownFrameWithBot(benchmark::State& state) {
  int inPlay = 0;
  platform::Engine& engine = Town(static_cast<int>(state.range(0)), inPlay);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) engine.Frame(kFrame);
  state.counters["items"] = inPlay;
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                      static_cast<double>(state.iterations()));
  state.counters["peak_MB"] = PeakResidentMb();
}
BENCHMARK(BM_TownFrameWithBot)->Arg(500)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
