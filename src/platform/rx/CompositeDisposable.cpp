#include "platform/rx/CompositeDisposable.h"

#include <algorithm>
#include <utility>

namespace platform {

void CompositeDisposable::Add(Disposable item) {
  if (_disposed) {
    item.Dispose();
    return;
  }
  if (item.IsDisposed()) return;
  // Members that ended on their own (a completed timer) are dropped here, so a group that keeps
  // collecting short subscriptions does not grow without bound.
  std::erase_if(_items, [](const Disposable& d) { return d.IsDisposed(); });
  _items.push_back(std::move(item));
}

void CompositeDisposable::Reserve(std::size_t count) {
  _items.reserve(count);
  _beingDisposed.reserve(count);
}

bool CompositeDisposable::Remove(const Disposable& item) {
  auto it = std::find_if(_items.begin(), _items.end(), [&](const Disposable& d) { return d.SameAs(item); });
  if (it == _items.end()) return false;
  Disposable found = std::move(*it);
  _items.erase(it);
  found.Dispose();
  return true;
}

void CompositeDisposable::Clear() { DisposeAll(); }

void CompositeDisposable::Dispose() {
  if (_disposed) return;
  _disposed = true;
  DisposeAll();
}

std::size_t CompositeDisposable::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_items.begin(), _items.end(), [](const Disposable& d) { return !d.IsDisposed(); }));
}

void CompositeDisposable::DisposeAll() {
  // Taken out first: a dispose action may add to or clear this group. The members are swapped
  // into a kept list, so a group cleared and filled again and again keeps both lists' storage; a
  // clear from inside a dispose action takes them out into a list of its own.
  if (_disposing) {
    std::vector<Disposable> items = std::move(_items);
    _items.clear();
    for (Disposable& d : items) d.Dispose();
    return;
  }
  _disposing = true;
  _beingDisposed.swap(_items);
  for (Disposable& d : _beingDisposed) d.Dispose();
  _beingDisposed.clear();
  _disposing = false;
}

}  // namespace platform
