#pragma once
#include <optional>
#include <string>

#include "foundation/levels/ILevelExtensionData.h"
#include "platform/data/FieldCodecs.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace foundation {

// A copy of `Prefab` (a template path) at the scene root while the level lasts.
class Background : public ILevelExtensionData {
  PT_REFLECT(foundation, Background)

 public:
  std::string Prefab;

  void Apply() override;
  void Clear() override;
  platform::GameObject* instance() const { return _instance.Get(); }
  void Fields(platform::FieldVisitor& v) override { v.Field("Prefab", Prefab); }

 private:
  platform::Ref<platform::GameObject> _instance;
};

// The level's sky: the plain colour the renderer draws behind everything. Clear puts back the
// sky there was before Apply (the default one unless something else had changed it).
class Skybox : public ILevelExtensionData {
  PT_REFLECT(foundation, Skybox)

 public:
  platform::Color Color{1.f, 1.f, 1.f, 1.f};

  void Apply() override;
  void Clear() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("Color", Color); }

 private:
  // The sky Apply replaced; kept across repeated Applies so Clear never restores this level's own.
  std::optional<platform::Color> _replaced;
};

// Linear scene fog. Clear leaves the fog as it is; the next level's data sets its own.
class Fog : public ILevelExtensionData {
  PT_REFLECT(foundation, Fog)

 public:
  bool IsEnable = false;
  platform::Color Color{1.f, 1.f, 1.f, 1.f};
  float StartDistance = 0.f;
  float EndDistance = 300.f;

  void Apply() override;
  void Clear() override {}
  void Fields(platform::FieldVisitor& v) override {
    v.Field("IsEnable", IsEnable);
    v.Field("Color", Color);
    v.Field("StartDistance", StartDistance);
    v.Field("EndDistance", EndDistance);
  }
};

}  // namespace foundation
