/*
 * Numbers the component types for the whole run and answers queries about a component through the
 * object that holds it.
 */
#include "platform/scene/Component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/scene/GameObject.h"

namespace platform {
namespace {
// A function-local static is built on first use, so numbering works even during static
// initialization.
std::unordered_map<std::type_index, int>& TypeNumbers() {
  static std::unordered_map<std::type_index, int> numbers;
  return numbers;
}
}  // namespace

int Component::TypeNumberOf(const Component& c) {
  auto& numbers = TypeNumbers();
  // The size is read before the insertion, so the first type gets 0 and the next 1. A known type
  // keeps its number, since try_emplace leaves an existing entry alone.
  return numbers.try_emplace(std::type_index(typeid(c)), static_cast<int>(numbers.size())).first->second;
}

std::size_t Component::TypeNumberCount() { return TypeNumbers().size(); }

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::tag() const { return _gameObject->tag; }

bool Component::CompareTag(std::string_view t) const { return _gameObject && _gameObject->tag == t; }

bool Component::isDestroying() const { return _destroyRequested || (_gameObject && _gameObject->isDestroying()); }

std::string Component::DescribeForLog() const {
  std::string out(TypeName());
  out += " on ";
  out += _gameObject ? _gameObject->Path() : std::string("(no object)");
  return out;
}

}  // namespace platform
