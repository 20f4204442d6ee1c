#pragma once

namespace bench {

// Heap allocations made through operator new since the program started (every benchmark
// program links the counting replacement in HeapCounter.cpp).
long long HeapAllocations();

}  // namespace bench
