#pragma once

namespace bench {

// Heap allocations made through operator new since the program started (every benchmark
// program links the counting replacement in HeapCounter.cpp).
long long HeapAllocations();
// Between TraceAllocations(true) and (false), the call stacks of the first PT_BENCH_TRACE_ALLOCS
// allocations (an environment variable; none when unset) are written to stdout.
void TraceAllocations(bool on);

}  // namespace bench
