/*
 * Keeps one record per template, holding its free copies, how many copies exist and how many are
 * reserved. Reuse serves both Take forms, from the free list or by instantiating; Keep puts a
 * destroyed copy back on that list. Reserve and a failed Keep only set a flag, and TopUp later
 * makes what is missing through Prewarm.
 */
#include "platform/scene/ObjectPool.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/ObjectCopier.h"

namespace platform {

ObjectPool::Kind* ObjectPool::FindKind(const GameObject* original) {
  for (Kind& kind : _kinds)
    if (kind.original == original) return &kind;
  return nullptr;
}

ObjectPool::Kind& ObjectPool::KindOf(const GameObject* original) {
  // First use adds an empty record; Release and Keep look up with FindKind instead, so they add
  // none.
  if (Kind* kind = FindKind(original)) return *kind;
  _kinds.push_back({original, {}, 0, 0});
  return _kinds.back();
}

GameObject* ObjectPool::Take(const GameObject* original, Transform* parent) {
  return Reuse(original, parent, nullptr, nullptr);
}

GameObject* ObjectPool::Take(const GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
  return Reuse(original, parent, &position, &rotation);
}

GameObject* ObjectPool::Reuse(const GameObject* original, Transform* parent, const Vec3* position,
                              const Quat* rotation) {
  if (!original) throw std::invalid_argument("ObjectPool: the template is absent");
  if (!original->isTemplate())  // a live object may go away: its copies are not kept
    return position ? _engine.Instantiate(original, *position, *rotation, parent)
                    : _engine.Instantiate(original, parent);
  Kind& kind = KindOf(original);
  if (kind.free.empty()) {
    GameObject* copy =
        position ? _engine.Instantiate(original, *position, *rotation, parent) : _engine.Instantiate(original, parent);
    // Keep finds the record to return the copy to by this mark.
    copy->_pooledFrom = original;
    ++kind.made;
    return copy;
  }
  GameObject* copy = kind.free.back();
  // Off the list before it wakes, so a Take made by its callbacks cannot get the same copy.
  kind.free.pop_back();
  _engine.Revive(copy, parent, position, rotation);
  return copy;
}

// `count` is the wanted length of the free list, not a number to add: with 3 free, a count of 5
// makes 2.
void ObjectPool::Prewarm(const GameObject* original, int count) {
  if (!original) return;
  Kind& kind = KindOf(original);
  kind.free.reserve(static_cast<std::size_t>(std::max(count, 0)));
  while (static_cast<int>(kind.free.size()) < count) {
    // Left under construction, so no callbacks run before it is made dormant.
    GameObject* copy = CopyObjectTree(_engine, *original, nullptr, nullptr, false, false);
    copy->_pooledFrom = original;
    _engine.MakeDormant(copy);
    kind.free.push_back(copy);
    ++kind.made;
  }
}

void ObjectPool::Reserve(const GameObject* original, int count) {
  if (!original || count <= 0) return;
  KindOf(original).reserved += count;
  _topUpPending = true;
}

void ObjectPool::TopUp() {
  if (!_topUpPending) return;
  _topUpPending = false;
  for (Kind& kind : _kinds) {
    // With 10 reserved and 7 made, 2 of them free, 3 are missing: Prewarm is asked for 2 + 3 = 5
    // free copies and makes 3.
    const int missing = kind.reserved - kind.made;
    if (missing > 0) Prewarm(kind.original, static_cast<int>(kind.free.size()) + missing);
  }
}

void ObjectPool::Release(const GameObject* original, int count) {
  if (Kind* kind = original ? FindKind(original) : nullptr) kind->reserved = std::max(kind->reserved - count, 0);
}

int ObjectPool::CopyCount(const GameObject* original) const {
  for (const Kind& kind : _kinds)
    if (kind.original == original) return kind.made;
  return 0;
}

int ObjectPool::FreeCount(const GameObject* original) const {
  for (const Kind& kind : _kinds)
    if (kind.original == original) return static_cast<int>(kind.free.size());
  return 0;
}

const GameObject* ObjectPool::CodeTemplate(std::string_view name, void (*build)(GameObject& root)) {
  // A known name returns its first template; `build` is not run again, even if a different one is
  // passed.
  for (auto& [known, made] : _codeTemplates)
    if (known == name) return made;
  GameObject* made = _engine.NewObject(std::string(name), nullptr, true);
  build(*made);
  _codeTemplates.emplace_back(std::string(name), made);
  return made;
}

bool ObjectPool::Keep(GameObject* root) {
  Kind* kind = FindKind(root->_pooledFrom);
  if (!kind) return false;
  if (!_engine.KeepDormant(root)) {
    --kind->made;  // destroyed for real: made again at the end of the frame when reserved
    _topUpPending = true;
    return false;
  }
  kind->free.push_back(root);
  return true;
}

}  // namespace platform
