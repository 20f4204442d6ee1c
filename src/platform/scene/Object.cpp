#include "platform/scene/Object.h"

#include <new>
#include <utility>

namespace platform {
namespace {
int g_nextInstanceId = 0;

// Freed tokens, linked through their own storage; handed back to the heap when the thread ends.
struct FreeTokens {
  struct Cell {
    Cell* next;
  };
  static_assert(sizeof(Cell) <= sizeof(LifeToken));
  Cell* head = nullptr;
  ~FreeTokens() {
    while (head) ::operator delete(std::exchange(head, head->next));
    Gone() = true;
  }
  static bool& Gone() {
    thread_local bool gone = false;
    return gone;
  }
  static FreeTokens* Get() {
    if (Gone()) return nullptr;
    thread_local FreeTokens tokens;
    return &tokens;
  }
};
}  // namespace

void* LifeToken::operator new(std::size_t size) {
  if (FreeTokens* free = FreeTokens::Get(); free && free->head && size == sizeof(LifeToken))
    return std::exchange(free->head, free->head->next);
  return ::operator new(size);
}

void LifeToken::operator delete(void* cell) noexcept {
  if (!cell) return;
  FreeTokens* free = FreeTokens::Get();
  if (!free) {
    ::operator delete(cell);
    return;
  }
  auto* c = static_cast<FreeTokens::Cell*>(cell);
  c->next = free->head;
  free->head = c;
}

Object::Object() : _instanceId(++g_nextInstanceId), _token(new LifeToken{this, 1}) {}

Object::~Object() {
  Invalidate();
  LifeToken::Release(_token);
}

void Object::Invalidate() {
  if (_token) _token->target = nullptr;
}

void Object::RenewIdentity() {
  Invalidate();
  LifeToken::Release(_token);
  _token = new LifeToken{this, 1};
  _instanceId = ++g_nextInstanceId;
}

}  // namespace platform
