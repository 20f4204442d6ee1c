#include "platform/scene/Object.h"

namespace platform {
namespace {
int g_nextInstanceId = 0;
}

Object::Object() : _instanceId(++g_nextInstanceId), _token(new LifeToken{this, 1}) {}

Object::~Object() {
  Invalidate();
  LifeToken::Release(_token);
}

void Object::Invalidate() {
  if (_token) _token->target = nullptr;
}

}  // namespace platform
