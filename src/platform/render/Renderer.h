#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/FrameTarget.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderView.h"
#include "platform/scene/Engine.h"

namespace platform {

struct RenderStats {
  int drawCalls = 0;
  int instancesDrawn = 0;     // in the main pass, after culling
  int shadowCasters = 0;      // drawn into the shadow map
  int shaderSwitches = 0;     // programs made current
  long long triangles = 0;    // in every pass, instances counted
  int bufferAllocations = 0;  // GPU buffers given new storage (a growing instance buffer)
};

// The forward renderer: shadow pass, lit pass of every enabled MeshRenderer (instanced per
// mesh kind), overlays (the UI), then the image goes to the window. Needs a current GL 3.3
// context when it is created; headless runs never create it.
class Renderer : public EngineService {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer() override;

  // False when there was no usable GL context (nothing is drawn then).
  bool ready() const { return _ready; }

  // Size of the image drawn each frame (the window's drawable size).
  void SetFramebufferSize(int width, int height);
  int width() const { return _width; }
  int height() const { return _height; }
  float aspect() const { return _height > 0 ? static_cast<float>(_width) / _height : 1.f; }
  // When set, each frame's image is copied to the window's framebuffer of this size.
  void SetPresentSize(int width, int height);
  // Multisampling of the frame (0 or 1: off). Default 4.
  void SetSamples(int samples) { _samples = samples; }

  // Where the camera is. By default the first object tagged "MainCamera", seen with a field of
  // view of 60°, near 0.3 and far 1000. Return nothing to draw only the sky.
  void SetViewProvider(std::function<std::optional<RenderView>()> provider);
  std::optional<RenderView> CurrentView() const;

  // Drawn after the scene, in order, into the same frame (e.g. the UI canvas).
  int AddOverlay(std::function<void()> draw);
  void RemoveOverlay(int token);

  // Metres from the camera within which shadows are drawn, and the shadow map's size. The map's
  // depths are 16-bit: 1024 texels of 16 bits cover the shadowed area at a few centimetres a texel
  // in 2 MB (2048 texels of 24 bits took 16 MB).
  float shadowDistance = 30.f;
  int shadowMapSize = 1024;

  // Draws one frame (the Render phase system calls this).
  void Render();
  // The last frame, rows from the top (the first read keeps a resolved copy of the frame from then on).
  PixelImage ReadPixels();
  const RenderStats& stats() const { return _stats; }

 private:
  struct Overlay {
    int token;
    std::function<void()> draw;
  };
  struct Batch {
    // Shadow-only casters, then those seen and casting, then those only seen: the shadow pass
    // draws the first two groups, the lit pass the last two. Kept between frames (no allocation).
    std::array<std::vector<InstanceData>, 3> groups;
  };

  bool CreateResources();
  void CreateShadowMap();
  void CollectInstances(const RenderView& view, bool shadows, const Mat4& lightView, float shadowRadius);
  void DrawShadowPass(const Mat4& lightViewProjection);
  void DrawLitPass(const RenderView& view, const Mat4& lightViewProjection, bool shadows, float shadowRadius);

  Engine& _engine;
  bool _ready = false;
  int _systemToken = 0;
  int _width = 540, _height = 960;
  int _presentWidth = 0, _presentHeight = 0;
  int _samples = 4;
  int _framesDrawn = 0;
  std::function<std::optional<RenderView>()> _viewProvider;
  std::vector<Overlay> _overlays;
  int _nextOverlay = 1;

  const GlProgram* _lit = nullptr;  // shared (SharedPrograms)
  const GlProgram* _shadow = nullptr;
  std::array<std::unique_ptr<GpuMesh>, PrimitiveMeshCount> _meshes;
  std::array<Batch, PrimitiveMeshCount> _batches;
  std::vector<InstanceData> _scratch;
  FrameTarget _target;
  unsigned _shadowFbo = 0, _shadowTexture = 0;
  int _shadowTextureSize = 0;
  RenderStats _stats;

  struct LitUniforms {
    int viewProjection, lightViewProjection, normalOffset, toSun, sunColor, ambient, cameraPosition, fogColor, fog,
        shadowsOn, shadowStrength, shadowTexel, shadowMap;
  } _u{};
  int _uShadowViewProjection = -1;
};

}  // namespace platform
