#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"

namespace platform {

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
