#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/FontCache.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderView.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/UiBatchOrder.h"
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
// the canvas groups' alpha and blended with premultiplied alpha.
//
// Batching: sprites (and plain colour) are drawn from a shared atlas, and graphics that do not
// overlap on the screen may be drawn out of hierarchy order so that those sharing a texture follow
// one another (see OrderForBatching); consecutive graphics with the same texture go in one draw
// call. The picture is the same as drawing each graphic in order from its own texture.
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
  const SpriteAtlas& atlas() const { return _atlas; }

  // Off: every sprite from a texture of its own and graphics strictly in order (to compare with).
  bool batching = true;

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
  struct Source {
    unsigned texture;
    std::optional<AtlasSlot> slot;  // where the atlas holds it, when it does
  };

  bool CreateResources();
  // Walks an active subtree; `nearest` is the closest canvas above (null: none), `order` its sorting order.
  void Collect(GameObject* go, Canvas* nearest, Canvas* root, int order);
  void EmitImage(Image& image, bool world);
  void EmitText(Text& text, bool world);
  // The graphic whose vertices begin at `firstVertex` becomes one draw item.
  void Record(unsigned texture, bool world, std::size_t firstVertex);
  // Where a sprite (null: plain colour) is sampled from.
  Source SourceOf(const Sprite* sprite);
  unsigned SpriteTexture(const Sprite& sprite);
  // Screen bounds of the draw items, then their order, then the batches and the vertices to upload.
  void Bound(const std::optional<RenderView>& view);
  void BuildBatches();

  Engine& _engine;
  Renderer* _renderer = nullptr;
  bool _ready = false;
  int _overlayToken = 0;
  const GlProgram* _program = nullptr;  // shared (SharedPrograms)
  int _uMatrix = -1, _uTexture = -1;
  unsigned _vao = 0, _vbo = 0, _white = 0;
  std::size_t _vboCapacity = 0;
  std::unique_ptr<FontCache> _fonts;
  std::unordered_map<std::uint64_t, unsigned> _spriteTextures;  // by Sprite::serial()
  std::vector<Item> _items;
  SpriteAtlas _atlas;
  std::vector<UiVertex> _vertices, _ordered;
  std::vector<UiDrawItem> _drawItems;
  std::vector<Batch> _batches;
  UiPassStats _stats;
};

}  // namespace platform
