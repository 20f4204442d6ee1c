/*
 * Finds the layout groups whose inputs changed and lays out the trees they belong to. Groups
 * register themselves when enabled; a check compares each one's fresh hash with its stored
 * _signature, gathers the outermost groups of the stale ones and calls Rebuild on each. Storing 0
 * as the signature asks for a rebuild at the next check.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

LayoutRebuilder::LayoutRebuilder(Engine& engine) : _engine(engine) {
  _systems.push_back(engine.AddSystem(FramePhase::LateUpdate, "LayoutRebuilder", [this] { RebuildChanged(); }));
  _systems.push_back(engine.AddSystem(FramePhase::EndOfFrame, "LayoutRebuilder", [this] { RebuildChanged(); }));
}

LayoutRebuilder::~LayoutRebuilder() {
  // The callbacks capture this, so they must not outlive it.
  for (int token : _systems) _engine.RemoveSystem(token);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (root) Of(Engine::Current()).Rebuild(root);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
  if (!rt) return;
  LayoutGroup* group = EnabledGroupOn(rt);
  if (!group && rt->parent()) group = EnabledGroupOn(rt->parent());
  if (group) group->_signature = 0;
}

void LayoutRebuilder::Register(LayoutGroup* group) {
  for (const auto& g : _groups)
    if (g.Get() == group) return;
  _groups.emplace_back(group);
}

void LayoutRebuilder::Unregister(LayoutGroup* group) {
  std::erase_if(_groups, [group](const Ref<LayoutGroup>& g) { return !g || g.Get() == group; });
}

LayoutGroup* LayoutRebuilder::EnabledGroupOn(const Transform* t) {
  for (const auto& c : t->gameObject()->components()) {
    auto* g = dynamic_cast<LayoutGroup*>(c.get());
    if (g && g->isActiveAndEnabled()) return g;
  }
  return nullptr;
}

LayoutGroup* LayoutRebuilder::LayoutRoot(LayoutGroup* group) {
  LayoutGroup* root = group;
  for (const Transform* t = group->transform()->parent(); t; t = t->parent()) {
    LayoutGroup* above = EnabledGroupOn(t);
    // One parent without an enabled group ends the chain, so a group above that gap does not
    // become the root.
    if (!above) break;
    root = above;
  }
  return root;
}

void LayoutRebuilder::RebuildChanged() {
  if (_rebuilding) return;
  _roots.clear();
  for (std::size_t i = 0; i < _groups.size(); ++i) {
    LayoutGroup* g = _groups[i].Get();
    if (!g || !g->isActiveAndEnabled() || !g->rectTransform()) continue;
    if (g->ComputeSignature() == g->_signature) continue;
    LayoutGroup* root = LayoutRoot(g);
    // Several changed groups in one tree share a root and need only one rebuild.
    if (std::find(_roots.begin(), _roots.end(), root) == _roots.end()) _roots.push_back(root);
  }
  for (LayoutGroup* root : _roots) Rebuild(root->rectTransform());
}

void LayoutRebuilder::Collect(Transform* t) {
  if (!t->gameObject()->activeInHierarchy()) return;
  // Added before its children, so the reverse loop in Rebuild reaches nested groups first.
  if (LayoutGroup* g = EnabledGroupOn(t); g && g->rectTransform()) _ordered.push_back(g);
  for (Transform* child : t->children()) Collect(child);
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
  // A nested call would clear _ordered while the outer one is looping over it.
  if (!root || _rebuilding) return;
  _rebuilding = true;
  _ordered.clear();
  Collect(root);
  for (int axis = 0; axis < 2; ++axis) {
    for (auto it = _ordered.rbegin(); it != _ordered.rend(); ++it) (*it)->CalculateLayoutInput(axis);
    for (LayoutGroup* g : _ordered) g->SetLayout(axis);
  }
  // Taken after both axes are placed: placing can change the children's sizes, which are hashed,
  // so an earlier hash would look stale at the next check.
  for (LayoutGroup* g : _ordered) g->_signature = g->ComputeSignature();
  _rebuilding = false;
}

}  // namespace platform
