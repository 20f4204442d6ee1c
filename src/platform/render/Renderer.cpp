/*
 * Draws each frame into an offscreen target and copies it to the window when a present size is
 * set. Render finds the view, culls the mesh renderers into groups per mesh kind, and uploads each
 * kind's instances once for both passes. CollectInstances has to run before either pass, because
 * both pick their part of the buffer by the group sizes it leaves in _batches. The shadow pass
 * comes before the lit pass, which samples its depth texture. Overlays follow on top of the
 * finished scene.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shaders.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/SharedPrograms.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {

constexpr float kDefaultFieldOfView = 60.f;
constexpr float kDefaultNear = 0.3f;
constexpr int kPlane = static_cast<int>(PrimitiveMesh::Plane);

// Lowest first. Equal heights keep an order that is the same every frame for the same scene.
void SortByHeight(std::vector<InstanceData>& instances) {
  std::sort(instances.begin(), instances.end(),
            [](const InstanceData& a, const InstanceData& b) { return a.model[3].y < b.model[3].y; });
}
constexpr float kDefaultFar = 1000.f;

// Six inward-facing planes. A sphere is dropped only when it lies wholly behind one of them: at
// distance -1.5 a radius of 2 stays and a radius of 1 goes. Near a corner a sphere just outside
// may still pass, which costs a draw but loses nothing visible.
struct Frustum {
  Vec4 planes[6];
  bool Contains(Vec3 centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// Planes of a clip-space matrix (Gribb–Hartmann), normalised so distances are in metres.
Frustum FrustumOf(const Mat4& m) {
  Frustum f;
  // glm indexes by column first, so each row has to be gathered across the four columns.
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]),
      row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // A point is inside when -w <= x <= w. So w + x >= 0 gives one side and w - x >= 0 the opposite
  // one; y and z follow the same way.
  f.planes[0] = row3 + row0;
  f.planes[1] = row3 - row0;
  f.planes[2] = row3 + row1;
  f.planes[3] = row3 - row1;
  f.planes[4] = row3 + row2;
  f.planes[5] = row3 - row2;
  for (Vec4& p : f.planes) p /= glm::length(Vec3(p));
  return f;
}

Vec3 Rgb(Color c) { return Vec3(c.r, c.g, c.b); }

}  // namespace

Renderer::Renderer(Engine& engine) : _engine(engine) {
  if (!SDL_GL_GetCurrentContext()) {
    Log::Error("Renderer: no OpenGL context is current; nothing will be drawn");
    return;
  }
  _ready = CreateResources();
  // The system's callback captures this, so the token is kept for the destructor to remove it.
  // When creation failed nothing is registered and the token stays 0.
  if (_ready) _systemToken = engine.AddSystem(FramePhase::Render, "render", [this] { Render(); });
}

Renderer::~Renderer() {
  if (_systemToken) _engine.RemoveSystem(_systemToken);
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
}

bool Renderer::CreateResources() {
  std::string error;
  _lit = SharedPrograms::Get("lit", shaders::kLitVertex, shaders::kLitFragment, error);
  // Built only after the lit program succeeded, so the error text of a failed lit program is still
  // there for the log.
  if (_lit) _shadow = SharedPrograms::Get("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error);
  if (!_lit || !_shadow) {
    Log::Error("Renderer: cannot build the shaders: " + error);
    return false;
  }
  _u.viewProjection = _lit->Uniform("uViewProjection");
  _u.lightViewProjection = _lit->Uniform("uLightViewProjection");
  _u.normalOffset = _lit->Uniform("uNormalOffset");
  _u.toSun = _lit->Uniform("uToSun");
  _u.sunColor = _lit->Uniform("uSunColor");
  _u.ambient = _lit->Uniform("uAmbient");
  _u.cameraPosition = _lit->Uniform("uCameraPosition");
  _u.fogColor = _lit->Uniform("uFogColor");
  _u.fog = _lit->Uniform("uFog");
  _u.shadowsOn = _lit->Uniform("uShadowsOn");
  _u.shadowStrength = _lit->Uniform("uShadowStrength");
  _u.shadowTexel = _lit->Uniform("uShadowTexel");
  _u.shadowMap = _lit->Uniform("uShadowMap");
  _uShadowViewProjection = _shadow->Uniform("uLightViewProjection");

  // Meshes are stored at their enum value, the same number CollectInstances uses as the kind.
  for (int k = 0; k < PrimitiveMeshCount; ++k) {
    _meshes[k] = std::make_unique<GpuMesh>();
    _meshes[k]->Create(BuildPrimitive(static_cast<PrimitiveMesh>(k)));
  }
  return true;
}

void Renderer::CreateShadowMap() {
  // A changed shadowMapSize takes effect here at the next shadow pass, which replaces both the
  // texture and its framebuffer.
  if (_shadowTexture && _shadowTextureSize == shadowMapSize) return;
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
  _shadowTextureSize = std::max(shadowMapSize, 16);
  glGenTextures(1, &_shadowTexture);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, _shadowTextureSize, _shadowTextureSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Needed for the shader's sampler2DShadow: a lookup returns the result of the comparison, 1
  // where the point is no farther from the light than the stored depth, instead of the depth
  // itself. With linear filtering the hardware can blend neighbouring results.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
  // The framebuffer has depth only, so colour drawing and reading are switched off; otherwise it
  // could count as incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

void Renderer::SetFramebufferSize(int width, int height) {
  // At least one pixel each way, so a window reporting 0 by 0 gives neither an empty target nor a
  // division by zero in the aspect.
  _width = std::max(width, 1);
  _height = std::max(height, 1);
}

void Renderer::SetPresentSize(int width, int height) {
  _presentWidth = width;
  _presentHeight = height;
}

void Renderer::SetViewProvider(std::function<std::optional<RenderView>()> provider) {
  _viewProvider = std::move(provider);
}

std::optional<RenderView> Renderer::CurrentView() const {
  // A provider has the last word: when it returns nothing, no camera is looked up in its place.
  if (_viewProvider) return _viewProvider();
  if (const Camera* main = Camera::main())
    return BuildRenderView(*main->transform(), main->fieldOfView, main->nearClipPlane, main->farClipPlane, aspect());
  // An object tagged "MainCamera" without a Camera component still gives a view.
  GameObject* camera = _engine.FindWithTag("MainCamera");
  if (!camera) return std::nullopt;
  return BuildRenderView(*camera->transform(), kDefaultFieldOfView, kDefaultNear, kDefaultFar, aspect());
}

int Renderer::AddOverlay(std::function<void()> draw) {
  // Tokens count up from 1, so that of a removed overlay is not handed to a later one.
  _overlays.push_back({_nextOverlay, std::move(draw)});
  return _nextOverlay++;
}

void Renderer::RemoveOverlay(int token) {
  std::erase_if(_overlays, [token](const Overlay& o) { return o.token == token; });
}

void Renderer::CollectInstances(const RenderView& view, bool shadows, const Mat4& lightView, float shadowRadius) {
  // Cleared before the early return below, so without a RenderList both passes find empty groups
  // rather than last frame's instances.
  for (Batch& b : _batches)
    for (auto& g : b.groups) g.clear();
  const RenderList* list = _engine.FindService<RenderList>();
  if (!list) return;
  const Frustum frustum = FrustumOf(view.projection * view.view);
  for (MeshRenderer* r : list->renderers()) {
    const int kind = static_cast<int>(r->mesh);
    if (kind < 0 || kind >= PrimitiveMeshCount) continue;
    const Mat4 model = r->transform()->localToWorldMatrix();
    const glm::mat3 linear(model);
    // The inverse transpose below needs an invertible matrix. A zero scale on one axis is enough
    // to skip the object, as is a uniform scale of 0.00005 (determinant 1.25e-13).
    const float det = glm::determinant(linear);
    if (std::abs(det) < 1e-12f) continue;  // scaled to nothing
    // The longest column is the largest stretch: scale (1, 3, 2) with a mesh radius of 0.5 gives a
    // sphere of radius 1.5.
    const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    const float radius = _meshes[kind]->boundingRadius() * scale;
    const Vec3 centre(model[3]);

    const bool inMain = frustum.Contains(centre, radius);
    bool inShadow = false;
    if (shadows && r->castShadows) {
      const Vec3 local = Vec3(lightView * Vec4(centre, 1.f));
      // Only the light's x and y are tested, as an object can cast into the area from far up the
      // light's direction. With a shadow radius of 20 and an object radius of 1.5, x = 21 is taken
      // and x = 22 is not.
      inShadow = std::abs(local.x) <= shadowRadius + radius && std::abs(local.y) <= shadowRadius + radius;
    }
    // Every seen plane that casts goes with the casters, so the planes are in two lists at most
    // (casting or not), each ordered by height below.
    if (kind == kPlane && inMain && shadows && r->castShadows) inShadow = true;
    if (!inMain && !inShadow) continue;

    // Keeps normals perpendicular to their surface under uneven scale, which the model matrix
    // itself would not.
    const glm::mat3 normal = glm::inverseTranspose(linear);
    InstanceData& d = _batches[kind].groups[inMain ? (inShadow ? 1 : 2) : 0].emplace_back();
    d.model = model;
    d.normal0 = normal[0];
    d.normal1 = normal[1];
    d.normal2 = normal[2];
    d.color = r->color;
    d.emission = r->emission;
    // The emission's own alpha is replaced by the receive-shadows flag, which the lit fragment
    // shader compares with 0.5.
    d.emission.a = r->receiveShadows ? 1.f : 0.f;
  }
  // Flat ground layers lie millimetres apart (a road's line on the road on the grass): more than
  // the 16-bit depth can tell at a distance. Drawn lowest first, the upper one wins the tie.
  for (auto& g : _batches[kPlane].groups) SortByHeight(g);
  for (int k = 0; k < PrimitiveMeshCount; ++k) {
    Batch& b = _batches[k];
    // The three groups lie end to end so that each pass is one contiguous range. With sizes 2, 5
    // and 3 the shadow pass draws 7 instances from 0, and the lit pass draws 8 from 2. Changing
    // the group order breaks both ranges.
    _scratch.clear();
    for (const auto& g : b.groups) _scratch.insert(_scratch.end(), g.begin(), g.end());
    if (_meshes[k]->Upload(_scratch.data(), _scratch.size())) ++_stats.bufferAllocations;
  }
}

void Renderer::DrawShadowPass(const Mat4& lightViewProjection) {
  CreateShadowMap();
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, _shadowTextureSize, _shadowTextureSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces: thin planes and quads cast too. The offset keeps lit surfaces off their own shadow.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  _shadow->Use();
  ++_stats.shaderSwitches;
  glUniformMatrix4fv(_uShadowViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  for (int k = 0; k < PrimitiveMeshCount; ++k) {
    const Batch& b = _batches[k];
    const std::size_t count = b.groups[0].size() + b.groups[1].size();
    if (count == 0) continue;
    _meshes[k]->Draw(0, count);
    ++_stats.drawCalls;
    _stats.shadowCasters += static_cast<int>(count);
    _stats.triangles += static_cast<long long>(_meshes[k]->trianglesPerInstance()) * static_cast<long long>(count);
  }
  // Left on, the offset would shift the depths of the lit pass too.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::DrawLitPass(const RenderView& view, const Mat4& lightViewProjection, bool shadows, float shadowRadius) {
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise in the left-handed world; the Z flip into GL's eye space makes
  // that clockwise on screen.
  glFrontFace(GL_CW);
  _lit->Use();
  ++_stats.shaderSwitches;
  glUniformMatrix4fv(_u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.projection * view.view));
  glUniformMatrix4fv(_u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  // World size of one shadow texel, as the map spans twice the radius: radius 20 over 1024 texels
  // gives about 0.039 m, and so a normal offset of about 0.059 m. The lower bound of 1 covers
  // frames before a shadow map exists.
  const float texel = 2.f * shadowRadius / static_cast<float>(std::max(_shadowTextureSize, 1));
  glUniform1f(_u.normalOffset, texel * 1.5f);
  glUniform3fv(_u.cameraPosition, 1, glm::value_ptr(view.position));

  const RenderList* list = _engine.FindService<RenderList>();
  const Light* sun = list ? list->sun() : nullptr;
  // The light shines along its forward, so the direction toward it is the reverse. Without a sun
  // the colour is zero and the up vector only fills the uniform.
  const Vec3 toSun = sun ? -Normalized(sun->transform()->forward()) : Vec3Up;
  const Vec3 sunColor = sun ? Rgb(sun->color) * sun->intensity : Vec3(0.f);
  glUniform3fv(_u.toSun, 1, glm::value_ptr(toSun));
  glUniform3fv(_u.sunColor, 1, glm::value_ptr(sunColor));
  const Vec3 ambient = Rgb(RenderSettings::ambientLight), fogColor = Rgb(RenderSettings::fogColor);
  glUniform3fv(_u.ambient, 1, glm::value_ptr(ambient));
  glUniform3fv(_u.fogColor, 1, glm::value_ptr(fogColor));
  // The shader multiplies by 1 / span, so equal start and end distances must not give zero. The
  // default 45 to 140 passes 1/95.
  const float span = std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 1e-3f);
  glUniform3f(_u.fog, RenderSettings::fogStartDistance, 1.f / span, RenderSettings::fog ? 1.f : 0.f);
  glUniform1i(_u.shadowsOn, shadows ? 1 : 0);
  glUniform1f(_u.shadowStrength, sun ? Clamp01(sun->shadowStrength) : 0.f);
  glUniform2f(_u.shadowTexel, 1.f / std::max(_shadowTextureSize, 1), 1.f / std::max(_shadowTextureSize, 1));
  glUniform1i(_u.shadowMap, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadows ? _shadowTexture : 0);

  for (int k = 0; k < PrimitiveMeshCount; ++k) {
    const Batch& b = _batches[k];
    const std::size_t count = b.groups[1].size() + b.groups[2].size();
    if (count == 0) continue;
    glDepthFunc(k == kPlane ? GL_LEQUAL : GL_LESS);  // ties go to the later (higher) plane
    _meshes[k]->Draw(b.groups[0].size(), count);
    ++_stats.drawCalls;
    _stats.instancesDrawn += static_cast<int>(count);
    _stats.triangles += static_cast<long long>(_meshes[k]->trianglesPerInstance()) * static_cast<long long>(count);
  }
  glDepthFunc(GL_LESS);
}

void Renderer::Render() {
  if (!_ready) return;
  // Both passes and the upload add to these counts, so they must start from zero; stats() then
  // describes this frame until the next Render.
  _stats = {};
  // Every program the game draws with is built by the end of the first frame.
  if (++_framesDrawn == 2) SharedPrograms::ReleaseCompiler();
  _target.Ensure(_width, _height, _samples);

  const std::optional<RenderView> view = CurrentView();
  const RenderList* list = _engine.FindService<RenderList>();
  const Light* sun = list ? list->sun() : nullptr;
  // True only with both a view and a sun, which is what lets the next lines dereference them. A
  // sun of zero intensity gets no shadow pass.
  const bool shadows = view && sun && sun->shadows && sun->intensity > 0.f;
  ShadowFrame shadowFrame;
  if (shadows) shadowFrame = FitShadow(*view, sun->transform()->rotation(), shadowDistance, shadowMapSize);

  // Set anew each frame, since overlays run last and may leave other state behind. The depth mask
  // matters even for clearing: glClear leaves depth untouched while it is off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (view) {
    CollectInstances(*view, shadows, shadowFrame.view, shadowFrame.radius);
    if (shadows) DrawShadowPass(shadowFrame.viewProjection);
  }

  // The shadow pass leaves its own framebuffer bound, so the target is bound before the clear. The
  // clear also runs without a view, which leaves plain sky.
  _target.BindForDrawing();
  const Color sky = RenderSettings::skyColor;
  glClearColor(sky.r, sky.g, sky.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (view) DrawLitPass(*view, shadowFrame.viewProjection, shadows, shadowFrame.radius);
  glBindVertexArray(0);

  // Uses an index and rereads the size, because an overlay that adds or removes one changes the
  // vector during the loop.
  for (std::size_t i = 0; i < _overlays.size(); ++i) {
    auto draw = _overlays[i].draw;  // an overlay may remove itself
    Guarded("render overlay", draw);
    // An overlay may have bound another framebuffer; the next one has to draw into the frame
    // again.
    _target.BindForDrawing();
  }

  if (_presentWidth > 0 && _presentHeight > 0) _target.Present(_presentWidth, _presentHeight);
}

PixelImage Renderer::ReadPixels() {
  PixelImage image;
  // Before the first frame the target has no size, and the caller gets an empty image.
  if (!_ready || _target.width() == 0) return image;
  image.width = _target.width();
  image.height = _target.height();
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  _target.BindForReading();
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run from the bottom; images from the top.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from both ends toward the middle. With height 5, rows 0 and 4 and then 1 and 3
  // change places, and row 2 stays.
  for (int y = 0; y < image.height / 2; ++y) {
    std::uint8_t* a = image.rgba.data() + y * row;
    std::uint8_t* b = image.rgba.data() + (image.height - 1 - y) * row;
    std::copy(a, a + row, swap.data());
    std::copy(b, b + row, a);
    std::copy(swap.data(), swap.data() + row, b);
  }
  return image;
}

}  // namespace platform
