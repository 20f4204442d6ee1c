#pragma once
#include <utility>
#include <vector>

namespace platform {

// A vector borrowed for one scope from a per-thread stock of earlier ones and given back, emptied,
// at the end of it: work that needs a temporary list (copying an object tree, a destroy) reuses
// the storage of the last time instead of allocating. Nested scopes take further vectors. After
// the thread's stock is gone (objects destroyed at exit), vectors simply own their storage.
template <class T>
class ScratchVector {
 public:
  ScratchVector() {
    if (Stock* stock = TheStock(); stock && !stock->vectors.empty()) {
      _items = std::move(stock->vectors.back());
      stock->vectors.pop_back();
    }
  }
  ~ScratchVector() {
    _items.clear();
    if (Stock* stock = TheStock()) stock->vectors.push_back(std::move(_items));
  }
  ScratchVector(const ScratchVector&) = delete;
  ScratchVector& operator=(const ScratchVector&) = delete;

  std::vector<T>& operator*() { return _items; }
  std::vector<T>* operator->() { return &_items; }

 private:
  struct Stock {
    std::vector<std::vector<T>> vectors;
    ~Stock() { Gone() = true; }
  };
  static bool& Gone() {
    thread_local bool gone = false;
    return gone;
  }
  static Stock* TheStock() {
    if (Gone()) return nullptr;
    thread_local Stock stock;
    return &stock;
  }
  std::vector<T> _items;
};

}  // namespace platform
