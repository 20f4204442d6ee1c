// One headless frame of the shipped town (logic + physics) with the bot playing, at several scale
// points of stored items and walkers: the median frame split into the game's share and the bot's
// (it stands in for a finger, so its planning is not part of the game's frame), heap allocations
// per frame (the game's, the bot's) and the peak resident memory of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "loot/ItemsConfig.h"
#include "loot/Loot.h"
#include "loot/LootStorage.h"
#include "platform/app/Application.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/audio/GameClips.h"
#include "platform/data/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/SceneManager.h"
#include "support/HeapCounter.h"
#include "support/PeakMemory.h"
#include "world/traffic/Waypoint.h"
#include "world/traffic/WaypointNavigator.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double>& values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Piles of ten stored items away from the paths: taken items sit still with their physics off, as
// items on pallets and in the hands do. Each item reserves its copy in the object pool, as the
// pallets reserve theirs, so the piles leave the game's copies to the game.
class StoredItems {
 public:
  // Adds or removes piles until `count` items are stored.
  void Resize(platform::Engine& engine, int count) {
    while (_count < count) AddPile(engine, count - _count);
    while (_count > count && !_piles.empty()) {
      engine.Destroy(_piles.back().pile.Get());
      _count -= _piles.back().items;
      for (const platform::GameObject* prefab : _piles.back().prefabs)
        platform::ObjectPool::Of(engine).Release(prefab, 1);
      _piles.pop_back();
    }
  }
  int count() const { return _count; }

 private:
  struct Pile {
    platform::Ref<platform::GameObject> pile;
    int items;
    std::vector<const platform::GameObject*> prefabs;
  };
  void AddPile(platform::Engine& engine, int wanted) {
    const loot::ItemsConfig* catalogue = loot::ItemsConfig::Get();
    const char* kinds[] = {"ParcelBox", "PizzaBox", "FlowerPot", "BottleCrate"};
    const int index = _next++;
    platform::GameObject* go = engine.CreateGameObject("BenchPile" + std::to_string(index));
    go->transform()->SetPosition(platform::Vec3(-30.f + 2.f * (index % 30), 0.f, -20.f - 2.f * (index / 30)));
    auto* storage = go->AddComponent<loot::LootStorage>();
    storage->Init(loot::CollectionStorageParameters{10});
    int made = 0;
    std::vector<const platform::GameObject*> prefabs;
    for (int i = 0; i < 10 && made < wanted; ++i, ++made) {
      const char* kind = kinds[(_count + made) % 4];
      const auto* entry = catalogue->GetSpawnPreferencesByItemId(kind);
      const platform::GameObject* prefab =
          entry ? platform::Resources::LoadTemplate(entry->Model.Data.Template) : nullptr;
      if (!prefab) break;
      platform::ObjectPool::Of(engine).Reserve(prefab, 1);
      prefabs.push_back(prefab);
      loot::Loot* item = catalogue->CreateItem(kind, go->transform()->position(), go->transform());
      if (!item) break;
      item->Take(nullptr);
      item->transform()->SetLocalPosition(platform::Vec3(0.f, 0.3f * static_cast<float>(i), 0.f));
      storage->Add(platform::Ref<loot::Loot>(item));
    }
    if (made == 0) throw std::runtime_error("the catalogue makes no items");
    _piles.push_back({platform::Ref<platform::GameObject>(go), made, std::move(prefabs)});
    _count += made;
  }
  std::vector<Pile> _piles;
  int _count = 0;
  int _next = 0;
};

// Townspeople walking their own square routes on a floor of their own beside the town.
class Walkers {
 public:
  void Resize(platform::Engine& engine, int count) {
    while (static_cast<int>(_walkers.size()) < count) Add(engine);
    while (static_cast<int>(_walkers.size()) > count) {
      engine.Destroy(_walkers.back().Get());
      _walkers.pop_back();
    }
  }
  int count() const { return static_cast<int>(_walkers.size()); }

 private:
  void Add(platform::Engine& engine) {
    if (!_floor) {
      _floor = engine.CreateGameObject("BenchWalkFloor");
      _floor->transform()->SetPosition(platform::Vec3(120.f, -0.5f, 0.f));
      _floor->SetActive(false);  // the collider's shape is made at activation, with its size
      _floor->AddComponent<platform::BoxCollider>()->size = platform::Vec3(200.f, 1.f, 200.f);
      _floor->SetActive(true);
    }
    const int index = static_cast<int>(_walkers.size());
    const platform::Vec3 corner(60.f + 6.f * static_cast<float>(index % 20), 0.f,
                                -60.f + 6.f * static_cast<float>(index / 20));
    world::Waypoint* points[4];
    for (int i = 0; i < 4; ++i) {
      platform::GameObject* point = engine.CreateGameObject("BenchWaypoint");
      point->transform()->SetPosition(
          corner + platform::Vec3(4.f * static_cast<float>(i == 1 || i == 2), 0.f, 4.f * static_cast<float>(i >= 2)));
      points[i] = point->AddComponent<world::Waypoint>();
    }
    for (int i = 0; i < 4; ++i) points[i]->nextWayPoint = platform::Ref<world::Waypoint>(points[(i + 1) % 4]);
    platform::GameObject* original = platform::Resources::LoadTemplate("Templates/Townsperson");
    if (!original) throw std::runtime_error("Templates/Townsperson is missing");
    platform::GameObject* walker = engine.Instantiate(original);
    walker->transform()->SetPosition(corner);
    walker->GetComponent<world::WaypointNavigator>()->SetCurrentWaypoint(points[0]);
    _walkers.emplace_back(walker);
  }
  platform::GameObject* _floor = nullptr;
  std::vector<platform::Ref<platform::GameObject>> _walkers;
};

// The town is set up once for the whole program: the benchmark library calls the function
// several times, and the game's statics (level manager, configs) live for a run. Each scale point
// resizes the piles and the walkers and lets the town settle for a second.
struct Town {
  platform::Engine* engine = nullptr;
  StoredItems items;
  Walkers walkers;
  long long botAllocations = 0;
  long long beforeBot = 0;
  Clock::time_point botStarted;
  Clock::duration botTime{};
};

Town& TownAt(int items, int walkers) {
  static Town town;
  if (!town.engine) {
    platform::RunOptions options;
    options.useMemoryPrefs = true;
    platform::PrepareRun(options);
    platform::RegisterGameClips(false);
    town.engine = new platform::Engine();
    platform::SceneManager::LoadScene("Game");
    platform::StartupHooks::RunAll();
    // Feeders run in the order they were added: these two bracket the bot's, so its own
    // allocations are told apart from the game's.
    auto& input = platform::InputSystem::Of(*town.engine);
    input.AddFeeder([] {
      town.beforeBot = bench::HeapAllocations();
      town.botStarted = Clock::now();
    });
    app::Bot::Start(*town.engine);
    input.AddFeeder([] {
      town.botTime += Clock::now() - town.botStarted;
      town.botAllocations += bench::HeapAllocations() - town.beforeBot;
    });
    // The bot closes the start popup and settles into its round of pallets and deliveries.
    for (int i = 0; i < 60 * 20; ++i) town.engine->Frame(kFrame);
  }
  town.items.Resize(*town.engine, items);
  town.walkers.Resize(*town.engine, walkers);
  for (int i = 0; i < 60; ++i) town.engine->Frame(kFrame);
  return town;
}

void BM_TownFrameWithBot(benchmark::State& state) {
  Town& town = TownAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  platform::Engine& engine = *town.engine;
  const long long before = bench::HeapAllocations();
  const long long botBefore = town.botAllocations;
  // Microseconds of each timed frame: the whole of it, and the bot's share.
  std::vector<double> frameUs, gameUs, botUs;
  for (auto* v : {&frameUs, &gameUs, &botUs}) v->reserve(static_cast<std::size_t>(state.max_iterations));
  // How many frames allocated at all, and the most one frame did (a town rebuilt after a trip Home).
  long long allocatingFrames = 0, mostInAFrame = 0;
  // While tracing, each frame that allocated ends its stacks with "frame <n>: <count> allocations".
  const bool tracing = std::getenv("PT_BENCH_TRACE_ALLOCS") != nullptr;
  bench::TraceAllocations(true);
  for (auto _ : state) {
    const Clock::duration botTimeBefore = town.botTime;
    const long long frameAllocationsBefore = bench::HeapAllocations();
    const Clock::time_point start = Clock::now();
    engine.Frame(kFrame);
    const long long frameAllocations = bench::HeapAllocations() - frameAllocationsBefore;
    if (frameAllocations > 0) ++allocatingFrames;
    if (tracing && frameAllocations > 0)
      std::printf("frame %lld: %lld allocations\n", static_cast<long long>(frameUs.size()), frameAllocations);
    mostInAFrame = std::max(mostInAFrame, frameAllocations);
    const double frame = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    const double bot = std::chrono::duration<double, std::micro>(town.botTime - botTimeBefore).count();
    frameUs.push_back(frame);
    gameUs.push_back(frame - bot);
    botUs.push_back(bot);
  }
  bench::TraceAllocations(false);
  const double frames = static_cast<double>(state.iterations());
  const double all = static_cast<double>(bench::HeapAllocations() - before) / frames;
  const double bot = static_cast<double>(town.botAllocations - botBefore) / frames;
  state.counters["items"] = town.items.count();
  state.counters["walkers"] = town.walkers.count();
  state.counters["allocs/frame"] = all;
  state.counters["game_allocs/frame"] = all - bot;
  state.counters["bot_allocs/frame"] = bot;
  state.counters["allocating_frames_%"] = 100.0 * static_cast<double>(allocatingFrames) / frames;
  state.counters["most_allocs_in_a_frame"] = static_cast<double>(mostInAFrame);
  state.counters["allocs/frame_but_most"] =
      frames > 1 ? (all * frames - static_cast<double>(mostInAFrame)) / (frames - 1) : 0.0;
  state.counters["peak_MB"] = bench_support::PeakResidentMb();
  state.counters["frame_us"] = Median(frameUs);
  state.counters["game_us"] = Median(gameUs);
  state.counters["bot_us"] = Median(botUs);
}
// PT_BENCH_FRAMES=N times exactly N frames per scale point, so two builds play the same frames.
void FramesToTime(benchmark::internal::Benchmark* b) {
  if (const char* frames = std::getenv("PT_BENCH_FRAMES"))
    b->Iterations(std::max(1, std::atoi(frames)));
  else
    b->MinTime(2.0);
}
BENCHMARK(BM_TownFrameWithBot)
    ->ArgNames({"items", "walkers"})
    ->Args({500, 30})
    ->Args({2000, 30})
    ->Args({10000, 30})
    ->Args({500, 300})
    ->Args({2000, 300})
    ->Args({10000, 300})
    ->Unit(benchmark::kMicrosecond)
    ->Apply(FramesToTime);

}  // namespace
