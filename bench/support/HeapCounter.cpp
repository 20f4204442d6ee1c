// Counting replacement of the global allocation functions, shared by the benchmark programs so
// they can report heap allocations per frame or per operation. malloc/free behind operator
// new/delete is intended here; the functions are not inlined, so the compiler never pairs a
// malloc with a delete.
#include "support/HeapCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
std::atomic<bool> g_tracing{false};
std::atomic<int> g_tracesLeft{-1};  // -1: not read from the environment yet

// While tracing is on, the call stacks of the first PT_BENCH_TRACE_ALLOCS allocations go to stdout (the game's
// log may have taken stderr).
void Trace() {
  if (g_tracesLeft.load() < 0) {
    const char* wanted = std::getenv("PT_BENCH_TRACE_ALLOCS");
    g_tracesLeft.store(wanted ? std::atoi(wanted) : 0);
  }
  if (g_tracesLeft.load() <= 0) return;
  g_tracesLeft.fetch_sub(1);
  g_tracing.store(false);  // the trace itself allocates
  void* frames[16];
  const int n = backtrace(frames, 16);
  std::fprintf(stdout, "allocation:\n");
  std::fflush(stdout);
  backtrace_symbols_fd(frames, n, STDOUT_FILENO);
  g_tracing.store(true);
}

[[gnu::noinline]] void* Counted(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_tracing.load(std::memory_order_relaxed)) Trace();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

[[gnu::noinline]] void* CountedAligned(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace bench {
long long HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }
void TraceAllocations(bool on) { g_tracing.store(on); }
}  // namespace bench

[[gnu::noinline]] void* operator new(std::size_t size) { return Counted(size); }
[[gnu::noinline]] void* operator new[](std::size_t size) { return Counted(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t a) { return CountedAligned(size, a); }
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t a) { return CountedAligned(size, a); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
// The nothrow forms too (std::stable_sort's buffer): a block must come from and go back to the same pair.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Counted(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return CountedAligned(size, a);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t& tag) noexcept {
  return operator new(size, a, tag);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
