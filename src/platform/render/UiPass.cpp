/*
 * Draws the interface as an overlay of the renderer. Each Draw walks the object tree for graphics
 * under enabled canvases, sorts them, and turns images and texts into triangles in one vertex
 * list, with a draw item for each graphic's texture and vertex range. With batching on, the items
 * get bounds and are reordered so that equal textures meet; otherwise they keep their order.
 * Neighbours with the same texture and space merge into batches, which are drawn from one vertex
 * buffer. World-space items stay ahead of screen items throughout, and the splitting and merging
 * steps rely on that.
 */
#include "platform/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/app/Application.h"
#include "platform/camera/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/PremultipliedPixels.h"
#include "platform/render/Renderer.h"
#include "platform/render/SharedPrograms.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Locations 0, 1 and 2 have to agree with the attribute pointers set in CreateResources. Positions
// arrive already placed in the world or on the screen, so one matrix per space is enough and
// graphics of different objects can share a draw call.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Texture and colour are both premultiplied, so is their product.
const char* const kFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  oColor = texture(uTexture, vUv) * vColor;
}
)";

// Clamps first, then multiplies: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
Vec4 Premultiplied(Color c) {
  const float a = Clamp01(c.a);
  return {Clamp01(c.r) * a, Clamp01(c.g) * a, Clamp01(c.b) * a, a};
}

// Screen pixels (origin bottom-left) to clip space; z is ignored so any element depth shows.
Mat4 ScreenMatrix(float width, float height) {
  Mat4 m(0.f);
  // With the translation below, x = 960 on a 1920-pixel screen gives 960 * 2 / 1920 - 1 = 0, the
  // middle. The lower bound of 1 avoids dividing by zero for a screen without size.
  m[0][0] = 2.f / std::max(width, 1.f);
  m[1][1] = 2.f / std::max(height, 1.f);
  m[3][0] = -1.f;
  m[3][1] = -1.f;
  m[3][3] = 1.f;
  return m;
}

}  // namespace

// Does nothing without a current engine that has a Renderer service, since the pass can draw only
// through one.
void UiPass::StartIfRendering() {
  if (Engine* e = Engine::TryCurrent(); e && e->FindService<Renderer>()) e->Service<UiPass>();
}

UiPass::UiPass(Engine& engine) : _engine(engine) {
  _renderer = engine.FindService<Renderer>();
  // Without a ready renderer, or when the resources below cannot be made, no overlay is registered
  // and the renderer has nothing to call.
  if (!_renderer || !_renderer->ready()) return;
  _ready = CreateResources();
  if (!_ready) return;
  _fonts = std::make_unique<FontCache>();
  // The callback holds this pass's address, so the destructor has to take it back.
  _overlayToken = _renderer->AddOverlay([this] { Draw(); });
}

UiPass::~UiPass() {
  // The renderer may be gone already (services end in reverse order of creation).
  if (_overlayToken)
    if (Renderer* r = _engine.FindService<Renderer>()) r->RemoveOverlay(_overlayToken);
  // The textures and buffers were made by this pass; the program belongs to SharedPrograms and is
  // left alone.
  for (auto& [serial, texture] : _spriteTextures) glDeleteTextures(1, &texture);
  if (_white) glDeleteTextures(1, &_white);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool UiPass::CreateResources() {
  std::string error;
  _program = SharedPrograms::Get("ui", kVertex, kFragment, error);
  if (!_program) {
    Log::Error("UiPass: cannot build the shaders: " + error);
    return false;
  }
  _uMatrix = _program->Uniform("uMatrix");
  _uTexture = _program->Uniform("uTexture");
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  // The vertex array records the attribute layout together with the buffer bound while the
  // pointers are set. Draw can therefore bind the array alone to get the layout, and the buffer's
  // storage may be reallocated later under the same name.
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter needs mipmaps, which this single-level texture does not have.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

unsigned UiPass::SpriteTexture(const Sprite& sprite) {
  if (auto it = _spriteTextures.find(sprite.serial()); it != _spriteTextures.end()) return it->second;
  // A sprite without pixels is drawn with the white texture and is not entered in the map.
  if (sprite.width() <= 0 || sprite.height() <= 0) return _white;
  // A copy is taken because premultiplying changes the pixels in place; after it the sprite can
  // drop its own.
  std::vector<std::uint8_t> premultiplied(sprite.rgba());
  sprite.ReleasePixels();
  Premultiply(premultiplied);
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width(), sprite.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               premultiplied.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  _spriteTextures.emplace(sprite.serial(), texture);
  return texture;
}

// Chooses the texture for a sprite, or for a plain colour when the sprite is null. With batching
// on, the atlas is asked first; if it has no slot, as for a sprite larger than a page, the graphic
// falls back to a texture of its own. An empty slot tells the caller to leave the texture
// coordinates as they are.
UiPass::Source UiPass::SourceOf(const Sprite* sprite) {
  if (batching) {
    if (std::optional<AtlasSlot> slot = sprite ? _atlas.Find(*sprite) : _atlas.Solid()) return {slot->texture, slot};
  }
  return {sprite ? SpriteTexture(*sprite) : _white, std::nullopt};
}

// Gathers graphics parent before child, which is their drawing order within one sorting order. An
// inactive or dying object hides its whole subtree, while a disabled canvas hides just the
// graphics it is nearest to, so an enabled canvas further down still shows. The space comes from
// the outermost canvas. A nested canvas changes the order only with overrideSorting: under a root
// of order 2, one of order 5 without it stays at 2.
void UiPass::Collect(GameObject* go, Canvas* nearest, Canvas* root, int order) {
  if (!go->activeSelf() || go->isDestroying()) return;
  if (auto* c = go->GetComponent<Canvas>()) {
    if (!root) root = c;
    if (c == root || c->overrideSorting) order = c->sortingOrder;
    nearest = c;
  }
  if (nearest && nearest->enabled()) {
    const bool world = root->renderMode == Canvas::RenderMode::WorldSpace;
    for (const auto& component : go->components())
      if (auto* g = dynamic_cast<Graphic*>(component.get()); g && g->enabled()) _items.push_back({g, order, world});
  }
  for (Transform* child : go->transform()->children()) Collect(child->gameObject(), nearest, root, order);
}

// Covers the vertices from firstVertex to the end of the list, so it has to run before the next
// graphic appends its own.
void UiPass::Record(unsigned texture, bool world, std::size_t firstVertex) {
  const int count = static_cast<int>(_vertices.size() - firstVertex);
  if (count <= 0) return;
  UiDrawItem& item = _drawItems.emplace_back();
  item.texture = texture;
  item.world = world;
  item.first = static_cast<int>(firstVertex);
  item.count = count;
}

void UiPass::EmitImage(Image& image, bool world) {
  const Vec4 color = Premultiplied(image.EffectiveColor());
  if (color.a <= 0.f) return;
  RectTransform* rt = image.rectTransform();
  if (!rt) return;
  const RectFrame frame = RectFrame::From(rt->rect(), rt->GetWorldCorners());
  const std::size_t first = _vertices.size();
  ui_geometry::AppendImage(image, frame, rt->pivot(), color, _vertices);
  // Checked before SourceOf, so an image that yields no triangles does not get its sprite
  // uploaded.
  if (_vertices.size() == first) return;
  const Source source = SourceOf(image.sprite.get());
  if (source.slot) {
    // Texture coordinates of the sprite into its place in the atlas.
    const Vec2 origin(source.slot->uv.x, source.slot->uv.y);
    const Vec2 extent = Vec2(source.slot->uv.z, source.slot->uv.w) - origin;
    // For a slot from (0.25, 0.5) to (0.5, 0.75), the coordinate (0.5, 0.5) becomes (0.375,
    // 0.625). The solid slot has no extent, so every vertex lands on its one point.
    for (std::size_t i = first; i < _vertices.size(); ++i) _vertices[i].uv = origin + _vertices[i].uv * extent;
  }
  Record(source.texture, world, first);
  ++_stats.graphics;
}

void UiPass::EmitText(Text& text, bool world) {
  const std::string& shown = text.GetText();
  if (shown.empty() || text.fontSize <= 0) return;
  const Color effective = text.EffectiveColor();
  if (effective.a <= 0.f) return;
  RectTransform* rt = text.rectTransform();
  if (!rt) return;
  const RectFrame frame = RectFrame::From(rt->rect(), rt->GetWorldCorners());
  const Rect& r = frame.local;
  // Image pixels per local unit: glyphs are rasterised at the size they are seen on screen.
  // World-space texts have no fixed screen size; they get at least 32-pixel glyphs.
  float scale = world ? std::max(1.f, 32.f / static_cast<float>(text.fontSize)) : glm::length(frame.axisY);
  // Written as a negated comparison so that NaN is refused too; the scale is a divisor further
  // down.
  if (!(scale > 1e-4f)) return;

  TextRequest req;
  req.text = shown;
  req.style = static_cast<int>(text.fontStyle);
  req.column = text.anchorColumn();
  req.lineSpacing = text.lineSpacing;
  // A thin outline still gets one pixel: a scaled width of 0.3 rounds to 0 and is raised to 1.
  req.outline = text.outlineWidth > 0.f ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * scale))) : 0;
  req.wrapWidth = text.horizontalOverflow == Text::HorizontalWrapMode::Wrap ? std::max(r.width * scale, 1.f) : 0.f;
  req.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
  if (text.bestFit) {
    const int lo = std::max(1, static_cast<int>(std::lround(text.resizeTextMinSize * scale)));
    const int hi = std::max(lo, static_cast<int>(std::lround(text.resizeTextMaxSize * scale)));
    // The style, spacing, outline and wrap width have to be in the request by now, as the fitting
    // works from it. The height limit is set only afterwards.
    req.pixelSize = _fonts->BestFit(req, lo, hi, Vec2(r.width, r.height) * scale);
  }
  if (text.verticalOverflow == Text::VerticalWrapMode::Truncate) req.maxHeight = std::max(r.height * scale, 1.f);
  const TextBlock* block = _fonts->Get(req);
  if (!block) return;

  // The block is measured in image pixels, outline included; dividing by the scale brings it back
  // to local units.
  const float w = block->width / scale, h = block->height / scale;
  const float o = req.outline / scale;
  // The glyph block (outline excluded) is aligned in the rectangle.
  const float x = r.x + (r.width - (w - 2.f * o)) * 0.5f * req.column - o;
  // Local y grows upwards, so rows are measured down from the top edge. In a rectangle from 0 to
  // 100, a block 24 high with an outline of 2 and row 1 gets its top at 100 - 40 + 2 = 62. The
  // quad spans 38 to 62 and the glyphs 40 to 60, which is centred.
  const float top = r.y + r.height - (r.height - (h - 2.f * o)) * 0.5f * text.anchorRow() + o;
  Rect quad{x, top - h, w, h};
  const std::size_t firstOutline = _vertices.size();
  // The outline goes in before the fill so that the fill covers it, and its alpha is scaled by the
  // text's so that both fade together.
  if (block->outlined)
    ui_geometry::AppendQuad(frame, quad, block->outlineUv,
                            Premultiplied(text.outlineColor.WithAlpha(text.outlineColor.a * effective.a)), _vertices);
  ui_geometry::AppendQuad(frame, quad, block->fillUv, Premultiplied(effective), _vertices);
  // Unrotated screen texts land on whole pixels, so the glyphs stay sharp.
  if (!world && frame.axisX.y == 0.f && frame.axisY.x == 0.f) {
    const Vec3 origin = _vertices[firstOutline].position;
    // One shift for all the vertices keeps outline and fill aligned: a first corner at x = 10.4
    // moves everything by -0.4.
    const Vec3 shift(std::round(origin.x) - origin.x, std::round(origin.y) - origin.y, 0.f);
    for (std::size_t i = firstOutline; i < _vertices.size(); ++i) _vertices[i].position += shift;
  }
  Record(block->texture, world, firstOutline);
  ++_stats.graphics;
}

void UiPass::Bound(const std::optional<RenderView>& view) {
  // The identity is never applied to a world item, because Draw removes those when there is no
  // view.
  const Mat4 viewProjection = view ? view->projection * view->view : Mat4(1.f);
  for (UiDrawItem& item : _drawItems) {
    Vec2 lo(Infinity), hi(-Infinity);
    for (int i = item.first; i < item.first + item.count; ++i) {
      Vec2 p(_vertices[i].position);
      if (item.world) {
        const Vec4 clip = viewProjection * Vec4(_vertices[i].position, 1.f);
        if (!(clip.w > 1e-6f)) {  // behind the eye: it may cover anything
          // Unbounded on both axes, the item overlaps its neighbours in the list and so keeps its
          // order against those of other textures.
          lo = Vec2(-Infinity);
          hi = Vec2(Infinity);
          break;
        }
        p = Vec2(clip) / clip.w;
      }
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    item.bounds = Vec4(lo, hi);
  }
}

void UiPass::BuildBatches() {
  // World items come first; each group is ordered on its own, as they are drawn in different states.
  const auto firstScreen =
      std::find_if(_drawItems.begin(), _drawItems.end(), [](const UiDrawItem& i) { return !i.world; });
  const std::size_t worldCount = static_cast<std::size_t>(firstScreen - _drawItems.begin());
  OrderForBatching(std::span(_drawItems).first(worldCount));
  OrderForBatching(std::span(_drawItems).subspan(worldCount));
  _ordered.clear();
  for (const UiDrawItem& item : _drawItems) {
    // The item's own range refers to _vertices; the batch needs the position in _ordered, where
    // the vertices are copied in their new order. That copying is what makes merged items
    // contiguous.
    const int first = static_cast<int>(_ordered.size());
    _ordered.insert(_ordered.end(), _vertices.begin() + item.first, _vertices.begin() + item.first + item.count);
    if (!_batches.empty() && _batches.back().texture == item.texture && _batches.back().world == item.world)
      _batches.back().count += item.count;
    else
      _batches.push_back({item.texture, item.world, first, item.count});
  }
}

void UiPass::Draw() {
  // Reset before the readiness check, so a pass that cannot draw reports zeros rather than old
  // counts.
  _stats = {};
  if (!_ready) return;
  _items.clear();
  _vertices.clear();
  _drawItems.clear();
  _batches.clear();
  for (GameObject* root : _engine.Roots()) Collect(root, nullptr, nullptr, 0);
  // World-space canvases first (they belong to the scene), then by sorting order; stable, so
  // hierarchy order stays inside each.
  std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    // World items compare as equal among themselves, whatever their sorting order, and keep the
    // order of the tree.
    if (a.world != b.world) return a.world;
    return !a.world && a.sortingOrder < b.sortingOrder;
  });
  // Read once, so that the bounds and the matrix used for drawing come from the same view.
  const std::optional<RenderView> view = _renderer->CurrentView();
  for (const Item& item : _items) {
    if (auto* image = dynamic_cast<Image*>(item.graphic))
      EmitImage(*image, item.world);
    else if (auto* text = dynamic_cast<Text*>(item.graphic))
      EmitText(*text, item.world);
  }
  if (!view) std::erase_if(_drawItems, [](const UiDrawItem& i) { return i.world; });  // nobody sees them
  if (batching) {
    Bound(view);
    BuildBatches();
  } else {
    // Items were recorded one after another without gaps, and the removed world items were all at
    // the front, so neighbours can merge by adding their counts.
    for (const UiDrawItem& item : _drawItems) {
      if (!_batches.empty() && _batches.back().texture == item.texture && _batches.back().world == item.world)
        _batches.back().count += item.count;
      else
        _batches.push_back({item.texture, item.world, item.first, item.count});
    }
  }
  const std::vector<UiVertex>& vertices = batching ? _ordered : _vertices;

  if (!_batches.empty()) {
    glViewport(0, 0, _renderer->width(), _renderer->height());
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // For premultiplied colours the source is added whole and the background is scaled by 1 -
    // alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    _program->Use();
    ++_stats.shaderSwitches;
    glUniform1i(_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const std::size_t bytes = vertices.size() * sizeof(UiVertex);
    if (bytes > _vboCapacity) {
      // Growing at least twofold keeps reallocations rare: a need of 5000 bytes with room for 4000
      // allocates 8000.
      _vboCapacity = std::max(bytes, _vboCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboCapacity), nullptr, GL_STREAM_DRAW);
      ++_stats.bufferAllocations;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    const Mat4 screen = ScreenMatrix(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Neither value matches a real batch, so the first one sets its matrix, depth state and
    // texture. This is needed because uploads during the emit step may have left another texture
    // bound.
    int bound = -1;
    int boundTexture = -1;
    for (const Batch& b : _batches) {
      if (static_cast<int>(b.world) != bound) {
        bound = b.world ? 1 : 0;
        // The view can be read here, as world batches exist only when there is one.
        const Mat4 m = b.world ? view->projection * view->view : screen;
        glUniformMatrix4fv(_uMatrix, 1, GL_FALSE, glm::value_ptr(m));
        // World canvases can be hidden by the scene's depth, while screen canvases are drawn over
        // everything. Depth writes are off for both.
        if (b.world)
          glEnable(GL_DEPTH_TEST);
        else
          glDisable(GL_DEPTH_TEST);
      }
      if (static_cast<int>(b.texture) != boundTexture) {
        boundTexture = static_cast<int>(b.texture);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        ++_stats.textureBinds;
      }
      glDrawArrays(GL_TRIANGLES, b.first, b.count);
      ++_stats.drawCalls;
    }
    _stats.vertices = static_cast<int>(vertices.size());
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }
  // Runs on frames without batches as well, and only after the draw calls that sample the text
  // textures.
  _fonts->EndFrame();
}

}  // namespace platform
