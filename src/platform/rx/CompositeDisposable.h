#pragma once
#include <cstddef>
#include <vector>

#include "platform/rx/Disposable.h"

namespace platform {

// A group of subscriptions disposed together. Disposing the group disposes every member and
// makes it final: anything added afterwards is disposed at once. Clear() disposes the members
// but keeps the group open for new ones.
class CompositeDisposable final : public IDisposable {
 public:
  CompositeDisposable() = default;
  ~CompositeDisposable() override = default;  // members are not disposed by destruction
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;

  void Add(Disposable item);
  // Room for `count` members (and as many being disposed) without growing.
  void Reserve(std::size_t count);
  // Disposes and removes `item` when it is a member; false otherwise.
  bool Remove(const Disposable& item);
  void Clear();
  void Dispose() override;

  // Members not yet disposed.
  std::size_t Count() const;
  bool IsDisposed() const { return _disposed; }

 private:
  void DisposeAll();

  std::vector<Disposable> _items;
  std::vector<Disposable> _beingDisposed;
  bool _disposed = false;
  bool _disposing = false;
};

}  // namespace platform
