#pragma once
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace platform {

class LayoutGroup;
class RectTransform;

// Runs the layout groups. A rebuild of a subtree works as a component engine's layout does:
// every group computes its sizes from its children (deepest first), then places its children
// (top-most first), horizontally and then vertically, so nested groups see their final widths
// before their heights.
//
// Every frame (after LateUpdate, so the drawing sees it, and again at the end of the frame, so
// the next frame's hit tests see it) each enabled group compares a hash of what its layout reads
// (own size, settings, active children, their sizes and layout elements) with the one from its
// last rebuild; when one differs, the top of its chain of nested groups is rebuilt.
class LayoutRebuilder : public EngineService {
 public:
  explicit LayoutRebuilder(Engine& engine);
  ~LayoutRebuilder() override;

  static LayoutRebuilder& Of(Engine& engine) { return engine.Service<LayoutRebuilder>(); }

  // Lays out every group in `root`'s subtree now (for code that reads positions right after
  // changing children).
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // Makes the next check rebuild the layout that `rt` (a group or a group's child) belongs to.
  static void MarkLayoutForRebuild(RectTransform* rt);

  void Register(LayoutGroup* group);
  void Unregister(LayoutGroup* group);
  // Rebuilds every layout whose inputs changed since its last rebuild.
  void RebuildChanged();
  void Rebuild(RectTransform* root);

 private:
  void Collect(Transform* t);
  static LayoutGroup* EnabledGroupOn(const Transform* t);
  static LayoutGroup* LayoutRoot(LayoutGroup* group);

  Engine& _engine;
  std::vector<int> _systems;
  std::vector<Ref<LayoutGroup>> _groups;
  std::vector<LayoutGroup*> _roots;    // scratch: roots to rebuild this check
  std::vector<LayoutGroup*> _ordered;  // scratch: groups of one rebuild, parents first
  bool _rebuilding = false;
};

}  // namespace platform
