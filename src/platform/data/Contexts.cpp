/*
 * Keeps the state carried through loading, dumping and copying object trees. While loading, names
 * and indices are pushed and popped around each value, and Where joins them into the location that
 * Fail puts in its message. References are queued with their location and resolved together later,
 * when their targets can be found. For copying, Find looks up an original in a list of pairs that
 * it sorts on demand.
 */
#include "platform/data/Contexts.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {

void LoadContext::PushField(std::string_view name) { _fields.emplace_back(name); }

void LoadContext::PushIndex(std::size_t index) {
  // A 64-bit index has at most 20 digits, so to_chars cannot run out of room here.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, index);
  _fields.push_back("[" + std::string(buf, r.ptr) + "]");
}

void LoadContext::PopField() {
  if (!_fields.empty()) _fields.pop_back();
}

std::string LoadContext::Where() const {
  std::string out = _file;
  if (!_objectPath.empty()) out += ": " + _objectPath;
  if (!_fields.empty()) {
    out += ": ";
    for (std::size_t i = 0; i < _fields.size(); ++i) {
      // An index attaches to the name before it without a dot: "items", "[2]", "speed" become
      // items[2].speed.
      if (i > 0 && _fields[i][0] != '[') out += '.';
      out += _fields[i];
    }
  }
  return out;
}

void LoadContext::Fail(std::string_view what) const {
  // Values are quoted as excerpts; names (fields, keys, paths) are cut here, so one line stays short.
  constexpr std::size_t kMaxMessage = 600;
  std::string message = Where() + ": " + std::string(what);
  if (message.size() > kMaxMessage) message = message.substr(0, kMaxMessage) + "...";
  throw LoadError(message);
}

void LoadContext::DeferReference(std::string path, Resolver resolve) {
  // The location is taken now because the field stack will have changed by the time the reference
  // is resolved.
  _pending.push_back({std::move(path), Where(), std::move(resolve)});
}

void LoadContext::ResolveReferences(const std::function<GameObject*(std::string_view)>& find) {
  // Working on a moved-out list keeps the loop valid if a resolver defers another reference; that
  // one waits for the next call.
  auto pending = std::move(_pending);
  _pending.clear();
  for (auto& p : pending) {
    GameObject* target = find(p.path);
    if (!target) throw LoadError(p.where + ": reference \"" + p.path + "\" resolves to nothing");
    std::string error = p.resolve(target);
    if (!error.empty()) throw LoadError(p.where + ": reference \"" + p.path + "\": " + error);
  }
}

std::string DumpContext::PathOf(const Object* target) const {
  if (auto* go = dynamic_cast<const GameObject*>(target)) return go->Path();
  // A component is written as its game object's path, so the text doesn't tell which component was
  // meant.
  if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject()->Path();
  return target ? target->name : std::string();
}

Object* CopyContext::Find(const Object* original) const {
  std::vector<Pair>& pairs = *_pairs;
  // std::less gives a total order even for pointers to unrelated objects, which the built-in <
  // does not promise.
  const auto byOriginal = [](const Pair& a, const Pair& b) { return std::less<const Object*>()(a.first, b.first); };
  if (!_sorted) {
    // Stable, so the last Map of an original stays last; small trees (spawned items, coins, sound
    // objects) are sorted in place, without the buffer stable_sort takes.
    constexpr std::size_t kInPlace = 64;
    if (pairs.size() <= kInPlace) {
      for (std::size_t i = 1; i < pairs.size(); ++i)
        for (std::size_t j = i; j > 0 && byOriginal(pairs[j], pairs[j - 1]); --j) std::swap(pairs[j], pairs[j - 1]);
    } else {
      std::stable_sort(pairs.begin(), pairs.end(), byOriginal);
    }
    _sorted = true;
  }
  // Stepping back from the upper bound lands on the last pair of an original. With (A,1), (A,2),
  // (B,3), searching A stops at (B,3) and returns 2.
  auto it = std::upper_bound(pairs.begin(), pairs.end(), Pair{original, nullptr}, byOriginal);
  if (it == pairs.begin() || std::prev(it)->first != original) return nullptr;
  return std::prev(it)->second;
}

}  // namespace platform
