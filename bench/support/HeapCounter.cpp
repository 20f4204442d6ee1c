// Counting replacement of the global allocation functions, shared by the benchmark programs so
// they can report heap allocations per frame or per operation. malloc/free behind operator
// new/delete is intended here; the functions are not inlined, so the compiler never pairs a
// malloc with a delete.
#include "support/HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};

[[gnu::noinline]] void* Counted(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace bench {
long long HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench

[[gnu::noinline]] void* operator new(std::size_t size) { return Counted(size); }
[[gnu::noinline]] void* operator new[](std::size_t size) { return Counted(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
