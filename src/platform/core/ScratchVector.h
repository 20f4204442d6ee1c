#pragma once
#include <utility>
#include <vector>

namespace platform {

// A vector borrowed for one scope from a per-thread stock of earlier ones and given back, emptied,
// at the end of it: work that needs a temporary list (copying an object tree, a destroy) reuses
// the storage of the last time instead of allocating. Nested scopes take further vectors.
template <class T>
class ScratchVector {
 public:
  ScratchVector() {
    auto& stock = Stock();
    if (!stock.empty()) {
      _items = std::move(stock.back());
      stock.pop_back();
    }
  }
  ~ScratchVector() {
    _items.clear();
    Stock().push_back(std::move(_items));
  }
  ScratchVector(const ScratchVector&) = delete;
  ScratchVector& operator=(const ScratchVector&) = delete;

  std::vector<T>& operator*() { return _items; }
  std::vector<T>* operator->() { return &_items; }

 private:
  static std::vector<std::vector<T>>& Stock() {
    thread_local std::vector<std::vector<T>> stock;
    return stock;
  }
  std::vector<T> _items;
};

}  // namespace platform
