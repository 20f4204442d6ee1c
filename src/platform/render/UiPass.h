#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/FontCache.h"
#include "platform/render/GlProgram.h"
#include "platform/render/UiPassGeometry.h"
#include "platform/scene/Engine.h"

namespace platform {

class Canvas;
class Graphic;
class Image;
class Renderer;
class Sprite;
class Text;

struct UiPassStats {
  int graphics = 0;  // images and texts drawn
  int drawCalls = 0;
  int vertices = 0;
  int shaderSwitches = 0;
  int textureBinds = 0;
  int bufferAllocations = 0;  // the vertex buffer given new, larger storage
};

// Draws the UI over the 3D image, as a Renderer overlay. Each frame: world-space canvases first
// (with the camera's view and projection, depth-tested against the scene), then screen-space
// canvases by sorting order; inside them, active and enabled graphics in hierarchy order
// (parents before children, siblings in order) under an enabled nearest canvas — the same
// elements, in the same order, that pointer hit tests see. Each graphic covers its
// RectTransform's world corners (its screen rectangle when unrotated). Colours are multiplied by
// the canvas groups' alpha and blended with premultiplied alpha; consecutive graphics with the
// same texture go in one draw call.
//
// Created on demand (`engine.Service<UiPass>()`); a startup hook creates it whenever a renderer
// exists. Without a ready renderer it does nothing.
class UiPass : public EngineService {
 public:
  explicit UiPass(Engine& engine);
  ~UiPass() override;

  // Window and offscreen runs get the pass without anyone asking: a start-up hook calls this.
  static void StartIfRendering();

  bool ready() const { return _ready; }
  FontCache& fonts() { return *_fonts; }
  const UiPassStats& stats() const { return _stats; }

  // Draws every canvas into the framebuffer bound now (the overlay calls it each frame).
  void Draw();

 private:
  struct Item {
    Graphic* graphic;
    int sortingOrder;
    bool world;
  };
  struct Batch {
    unsigned texture;
    bool world;
    int first, count;
  };

  bool CreateResources();
  // Walks an active subtree; `nearest` is the closest canvas above (null: none), `order` its sorting order.
  void Collect(GameObject* go, Canvas* nearest, Canvas* root, int order);
  void EmitImage(Image& image, bool world);
  void EmitText(Text& text, bool world);
  void Close(unsigned texture, bool world, std::size_t firstVertex);
  unsigned SpriteTexture(const Sprite& sprite);

  Engine& _engine;
  Renderer* _renderer = nullptr;
  bool _ready = false;
  int _overlayToken = 0;
  GlProgram _program;
  int _uMatrix = -1, _uTexture = -1;
  unsigned _vao = 0, _vbo = 0, _white = 0;
  std::size_t _vboCapacity = 0;
  std::unique_ptr<FontCache> _fonts;
  std::unordered_map<std::uint64_t, unsigned> _spriteTextures;  // by Sprite::serial()
  std::vector<Item> _items;
  std::vector<UiVertex> _vertices;
  std::vector<Batch> _batches;
  UiPassStats _stats;
};

}  // namespace platform
