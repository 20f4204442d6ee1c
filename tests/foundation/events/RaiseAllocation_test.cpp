// Counts heap allocations of this test program to prove that raising allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "EventBusFixture.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/UIEventSystem.h"

namespace {
// Atomic because operator new may be called from several threads. Relaxed order is enough, as
// nothing but the number is read.
std::atomic<long> gAllocations{0};

void* CountedAlloc(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for size 0, which would look like a failure, whereas operator new must
  // return a non-null pointer. Asking for one byte avoids the confusion.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Replacement allocation functions must be defined at global scope and take effect for the whole
// program, including the standard library's containers.
void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
// The memory comes from malloc, so each replaced form of delete, sized or not, must hand it back
// with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace foundation {
namespace {

struct Widget {
  static constexpr std::string_view kTypeName = "ui.Widget";
};

using RaiseAllocationTest = testing::EventBusTest;

TEST_F(RaiseAllocationTest, RaisingAllocatesNothing) {
  int heard = 0;
  ObjectArray args{1, 2};
  // Subscribing may allocate freely, since this happens before the counter is read. Ten callbacks
  // per key make the raises walk real lists.
  for (int i = 0; i < 10; ++i) {
    EventManager::Add("Text", [&] { ++heard; });
    EventManager::Add(MainEnumEvent::Win, [&] { ++heard; });
    EventManager::Add("42", [&] { ++heard; });
    EventManager::Add<int>("Typed", [&](int v) { heard += v; });
    EventManager::Add("Array", ObjectArrayAction([&](ObjectArray& a) { heard += static_cast<int>(a.size()); }));
    DynamicEventManager::Add("Value", [&](const std::any&) { ++heard; });
    UIEventSystem::AddEvent<Widget>("Touch", [&](const std::any&) { ++heard; });
  }
  // Prepared ahead, like args, so that building the payloads is not counted against the raises.
  std::any value = 3;

  long before = gAllocations.load();
  EventManager::Invoke("Text");
  EventManager::Invoke(MainEnumEvent::Win);
  // An enum value without a name reaches the "42" callbacks, so turning the number into a key must
  // not allocate either.
  EventManager::Invoke(static_cast<MainEnumEvent>(42));
  EventManager::Invoke("Typed", 1);
  EventManager::Invoke(GameStatesEM::Paused, true);
  EventManager::Invoke("Array", args);
  DynamicEventManager::Invoke("Value", value);
  UIEventSystem::InvokeEvent<Widget>("Touch", value);
  EventManager::Invoke("nobody");
  long after = gAllocations.load();

  EXPECT_EQ(after - before, 0);
  // Reading the calls per round gives 8, so ten rounds make 80. This guards against a zero count
  // that merely means nothing was called.
  EXPECT_EQ(heard, 10 * (1 + 1 + 1 + 1 + 2 + 1 + 1));  // the array callbacks add its size
}

}  // namespace
}  // namespace foundation
