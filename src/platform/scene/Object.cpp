#include "platform/scene/Object.h"

#include <cstddef>
#include <mutex>
#include <new>
#include <utility>

namespace platform {
namespace {
int g_nextInstanceId = 0;

// Tokens are cut from chunks that are never handed back: making one costs no heap call once warm
// (pooled objects take a new token every time they are kept), tokens made one after another sit
// side by side, and a token freed on another thread, or after its own thread ended, only goes back
// on a list.
union Slot {
  Slot* next;
  alignas(LifeToken) unsigned char bytes[sizeof(LifeToken)];
};
constexpr std::size_t kSlotsPerChunk = 256;

Slot* NewChunk() {
  auto* chunk = static_cast<Slot*>(::operator new(kSlotsPerChunk * sizeof(Slot)));
  for (std::size_t i = 0; i + 1 < kSlotsPerChunk; ++i) chunk[i].next = &chunk[i + 1];
  chunk[kSlotsPerChunk - 1].next = nullptr;
  return chunk;
}

// Free slots any thread may use; never destroyed, so its chunks stay reachable to the end.
struct SharedSlots {
  std::mutex mutex;
  Slot* head = nullptr;

  static SharedSlots& Get() {
    static auto* shared = new SharedSlots;
    return *shared;
  }
  Slot* Take() {
    std::lock_guard lock(mutex);
    if (!head) head = NewChunk();
    return std::exchange(head, head->next);
  }
  void Put(Slot* first, Slot* last) {
    std::lock_guard lock(mutex);
    last->next = head;
    head = first;
  }
};

// This thread's free slots; given to the shared list when the thread ends.
struct ThreadSlots {
  Slot* head = nullptr;
  ~ThreadSlots() {
    if (head) {
      Slot* last = head;
      while (last->next) last = last->next;
      SharedSlots::Get().Put(head, last);
    }
    Gone() = true;
  }
  static bool& Gone() {
    thread_local bool gone = false;
    return gone;
  }
  static ThreadSlots* Get() {
    if (Gone()) return nullptr;
    thread_local ThreadSlots slots;
    return &slots;
  }
};
}  // namespace

void* LifeToken::operator new(std::size_t size) {
  static_assert(sizeof(Slot) == sizeof(LifeToken));
  if (size != sizeof(LifeToken)) throw std::bad_alloc();
  ThreadSlots* local = ThreadSlots::Get();
  if (!local) return SharedSlots::Get().Take();
  if (!local->head) local->head = NewChunk();
  return std::exchange(local->head, local->head->next);
}

void LifeToken::operator delete(void* cell) noexcept {
  if (!cell) return;
  auto* slot = static_cast<Slot*>(cell);
  if (ThreadSlots* local = ThreadSlots::Get()) {
    slot->next = local->head;
    local->head = slot;
  } else {
    SharedSlots::Get().Put(slot, slot);
  }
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
