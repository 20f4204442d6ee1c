// One rendered frame offscreen (Mesa through SDL's offscreen driver) at 540×960 with a town's
// worth of primitives: shadow pass, lit pass, resolve. glFinish makes the GPU work count.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/prefs/Prefs.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

// Renders a generated town offscreen and times each frame until the GPU has finished it. The scene
// builder adds a camera, a light, a ground plane and a grid of items; the benchmark opens the
// window first, since the renderer needs its GL context, then creates the engine, sets size and
// sampling, and warms up. Most counters describe the last frame drawn, while buffer allocations
// are averaged over the run.
void BuildTown(Engine& engine, int count) {
  const Quat pitch = QuatFromEuler({55.f, 0.f, 0.f});
  GameObject* cam = engine.CreateGameObject("Camera");
  cam->tag = "MainCamera";
  // Steps back 14 units along the view direction from (0, 0, 4), which keeps that point in the
  // centre of the view whatever the pitch.
  cam->transform()->SetPositionAndRotation(Vec3(0.f, 0.f, 4.f) - (pitch * Vec3Forward) * 14.f, pitch);
  GameObject* sun = engine.CreateGameObject("Sun");
  sun->transform()->SetEulerAngles({50.f, 30.f, 0.f});
  sun->AddComponent<Light>();
  GameObject* ground = engine.CreateGameObject("Ground");
  ground->transform()->SetLocalScale(Vec3(8.f));
  ground->AddComponent<MeshRenderer>()->mesh = PrimitiveMesh::Plane;
  // Items stacked on a 24 m × 48 m grid (a district or two ahead of the camera), mixed shapes.
  for (int i = 1; i < count; ++i) {
    // The loop starts at 1 because the ground already counts as a primitive: a count of 2000 makes
    // 1,999 items.
    GameObject* go = engine.CreateGameObject("Item");
    // A layer holds 20 × 40 = 800 items before the next one starts. Index 1999 is column 19, row
    // 19, level 2, placed at (10.8, 1.5, 14.8).
    const int column = i % 20, row = (i / 20) % 40, level = i / 800;
    go->transform()->SetPosition({-12.f + column * 1.2f, 0.3f + level * 0.6f, -8.f + row * 1.2f});
    go->transform()->SetLocalScale(Vec3(0.5f));
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = static_cast<PrimitiveMesh>(i % 5);  // box, sphere, cylinder, capsule, cone
    r->color = Color{0.4f + 0.5f * (i % 3) / 2.f, 0.5f, 0.9f - 0.4f * (i % 4) / 3.f, 1.f};
  }
}

void BM_RenderFrameOffscreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowSettings windowSettings;
  windowSettings.offscreen = true;
  windowSettings.vsync = false;
  std::string error;
  auto window = Window::Open(windowSettings, &error);
  if (!window) {
    state.SkipWithError(("no GL 3.3 context: " + error).c_str());
    return;
  }
  Prefs::Reset();
  {
    // The inner scope destroys the engine and its renderer before the window, so the GL context is
    // still there during their clean-up.
    Engine engine;
    Renderer& renderer = engine.Service<Renderer>();
    renderer.SetFramebufferSize(540, 960);
    renderer.SetSamples(static_cast<int>(state.range(1)));
    BuildTown(engine, static_cast<int>(state.range(0)));
    for (int i = 0; i < 3; ++i) engine.Frame(1.f / 60.f);
    // Drains the warm-up frames' GPU work, which would otherwise be charged to the first timed
    // iteration.
    glFinish();
    long long bufferAllocations = 0;
    for (auto _ : state) {
      engine.Frame(1.f / 60.f);
      glFinish();
      // Summed on every iteration because the stats are treated as one frame's figures; reading
      // them once at the end would miss earlier allocations.
      bufferAllocations += renderer.stats().bufferAllocations;
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["instances"] = renderer.stats().instancesDrawn;
    state.counters["shadow_casters"] = renderer.stats().shadowCasters;
    state.counters["shader_switches"] = renderer.stats().shaderSwitches;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["buffer_allocs/frame"] =
        static_cast<double>(bufferAllocations) / static_cast<double>(state.iterations());
  }
}
// Args: primitives, multisampling.
BENCHMARK(BM_RenderFrameOffscreen)->Args({2000, 4})->Args({2000, 0})->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
