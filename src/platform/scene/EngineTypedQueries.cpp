/*
 * Finds registered behaviours of a type without walking the scenes, then sorts them into the order
 * such a walk would give. CollectBehaviours goes through the per-type lists, Findable filters out
 * what a walk would not reach, and BeforeInHierarchy compares two finds by their place in the
 * trees. The result stays in _found, which the next typed query overwrites.
 */
#include <algorithm>

#include "platform/scene/Engine.h"

namespace platform {
namespace {
int Depth(const Transform* t) {
  int depth = 0;
  for (; t->parent(); t = t->parent()) ++depth;
  return depth;
}

std::size_t IndexIn(const std::vector<Transform*>& siblings, const Transform* t) {
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin());
}
}  // namespace

// Type numbers are the components' own, shared by every engine of the run as the per-type match
// caches are.
int Engine::TypeIndexOf(const Behaviour& b) {
  return b.typeNumber() >= 0 ? b.typeNumber() : Component::TypeNumberOf(b);
}

std::size_t Engine::TypeCount() { return Component::TypeNumberCount(); }

bool Engine::Findable(const Behaviour* b, bool includeInactive) const {
  const GameObject* go = b->gameObject();
  if (go->_isTemplate) return false;
  const GameObject* root = go->transform()->root()->gameObject();
  // Only the root's scene is compared; a tree outside both scenes, such as a dormant one, is left
  // out.
  if (root->_scene != _active.get() && root->_scene != _keepAlive.get()) return false;
  return includeInactive || go->activeInHierarchy();
}

std::size_t Engine::RootOrder(const GameObject* root) const {
  const auto& active = _active->roots();
  const std::size_t at = static_cast<std::size_t>(std::find(active.begin(), active.end(), root) - active.begin());
  if (at < active.size()) return at;
  const auto& kept = _keepAlive->roots();
  // Keep-alive roots count on after the active ones: with four active roots, the second keep-alive
  // root gets 5.
  return active.size() + static_cast<std::size_t>(std::find(kept.begin(), kept.end(), root) - kept.begin());
}

// Depth-first, parents before children, siblings and components in their lists' order: the
// order of a walk of the scenes' trees.
bool Engine::BeforeInHierarchy(const Behaviour* a, const Behaviour* b) const {
  const GameObject* goA = a->gameObject();
  const GameObject* goB = b->gameObject();
  if (goA == goB) {
    for (const auto& c : goA->components()) {
      if (c.get() == a) return true;
      if (c.get() == b) return false;
    }
    return false;
  }
  const Transform* ta = goA->transform();
  const Transform* tb = goB->transform();
  // Both sides are first raised to the same depth. With depths 3 and 1, the first climbs two
  // levels; if it lands on the other, that one is its ancestor.
  int da = Depth(ta), db = Depth(tb);
  // An ancestor comes before its descendants.
  for (; da > db; --da) {
    ta = ta->parent();
    if (ta == tb) return false;
  }
  for (; db > da; --db) {
    tb = tb->parent();
    if (tb == ta) return true;
  }
  // Climbs in step until both are siblings, or both are roots with a null parent.
  while (ta->parent() != tb->parent()) {
    ta = ta->parent();
    tb = tb->parent();
  }
  if (!ta->parent()) return RootOrder(ta->gameObject()) < RootOrder(tb->gameObject());
  const auto& siblings = ta->parent()->children();
  return IndexIn(siblings, ta) < IndexIn(siblings, tb);
}

bool Engine::CollectBehaviours(bool includeInactive, std::vector<std::int8_t>& matches,
                               bool (*isA)(const Behaviour*)) const {
  // Ordering many finds costs more than a walk of the trees.
  constexpr std::size_t kMostToOrder = 64;
  _found.clear();
  // The cache outlives the engine and type numbers can be added later, so new entries start as
  // unknown.
  if (matches.size() < _byType.size()) matches.resize(_byType.size(), -1);
  for (std::size_t type = 0; type < _byType.size(); ++type) {
    const auto& members = _byType[type];
    if (members.empty()) continue;
    // Members of one list share the same type, so asking the first answers for all.
    if (matches[type] < 0) matches[type] = isA(members.front()) ? 1 : 0;
    if (matches[type] == 0) continue;
    for (Behaviour* b : members)
      if (Findable(b, includeInactive)) _found.push_back(b);
    // Checked after each type: 40 finds of one and 30 of another make 70, and the caller walks the
    // trees instead. Exactly 64 are still sorted.
    if (_found.size() > kMostToOrder) return false;
  }
  std::sort(_found.begin(), _found.end(),
            [this](const Behaviour* a, const Behaviour* b) { return BeforeInHierarchy(a, b); });
  return true;
}

}  // namespace platform
