#pragma once
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// Makes copies of templates on demand (bound to callbacks in data).
class EmitterBase : public platform::Behaviour {
 public:
  virtual void Emit() = 0;
};

// One copy of its template (a path, "Templates/Effects/Sparkle") at the emitter's world
// position with no rotation, as a scene root.
class TemplateEmitter : public EmitterBase {
  PT_REFLECT(loot, TemplateEmitter)

 public:
  void Emit() override;
  void SetTemplate(std::string path) { _template = std::move(path); }
  void Fields(platform::FieldVisitor& v) override { v.Field("_template", _template); }

 private:
  std::string _template;
};

// A copy of each template in order at _point's world position and rotation (unset, the
// emitter's own), as scene roots.
class SpreadEmitter : public EmitterBase {
  PT_REFLECT(loot, SpreadEmitter)

 public:
  struct Spread {
    std::vector<std::string> Templates;
    void Fields(platform::FieldVisitor& v) { v.Field("Templates", Templates); }
  };

  void Emit() override;
  Spread& spread() { return _spread; }
  void SetPoint(platform::Transform* point) { _point = platform::Ref<platform::Transform>(point); }
  void Fields(platform::FieldVisitor& v) override;

 private:
  Spread _spread;
  platform::Ref<platform::Transform> _point;
};

}  // namespace loot
