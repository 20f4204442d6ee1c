#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "loot/ObservableBase.h"

namespace loot {

// A list that reports every change: ItemAdded / ItemRemoved for each element that came or went,
// then OnChanged once. Reads (index, Contains, IndexOf, iteration) are those of the inner list.
template <class T>
class ObservableList final : public ObservableBase {
 public:
  using const_iterator = typename std::vector<T>::const_iterator;

  ObservableList() = default;
  ObservableList(ObservableList&&) noexcept = default;
  ObservableList& operator=(ObservableList&&) noexcept = default;
  ObservableList(const ObservableList&) = delete;
  ObservableList& operator=(const ObservableList&) = delete;

  int Count() const { return static_cast<int>(m_list.size()); }
  bool IsReadOnly() const { return false; }
  const T& operator[](int index) const { return m_list.at(static_cast<std::size_t>(index)); }
  const_iterator begin() const { return m_list.begin(); }
  const_iterator end() const { return m_list.end(); }
  const std::vector<T>& Items() const { return m_list; }

  int IndexOf(const T& item) const {
    auto it = std::find(m_list.begin(), m_list.end(), item);
    return it == m_list.end() ? -1 : static_cast<int>(it - m_list.begin());
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  void CopyTo(T* array, int arrayIndex) const { std::copy(m_list.begin(), m_list.end(), array + arrayIndex); }

  void Add(T item) {
    m_list.push_back(item);
    _itemAdded.Invoke(item);
    _onChanged.Invoke();
  }
  void Insert(int index, T item) {
    m_list.insert(m_list.begin() + index, item);
    _itemAdded.Invoke(item);
    _onChanged.Invoke();
  }
  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index < 0) return false;
    T removed = m_list[static_cast<std::size_t>(index)];
    m_list.erase(m_list.begin() + index);
    _itemRemoved.Invoke(removed);
    _onChanged.Invoke();
    return true;
  }
  void RemoveAt(int index) {
    T removed = m_list.at(static_cast<std::size_t>(index));
    m_list.erase(m_list.begin() + index);
    _itemRemoved.Invoke(removed);
    _onChanged.Invoke();
  }
  // Replacing an element with an equal one does nothing; otherwise the new one is reported as
  // added before the old one is reported as removed.
  void Set(int index, T item) {
    T& slot = m_list.at(static_cast<std::size_t>(index));
    if (slot == item) return;
    T old = std::exchange(slot, item);
    _itemAdded.Invoke(item);
    _itemRemoved.Invoke(old);
    _onChanged.Invoke();
  }
  void Clear() {
    std::vector<T> former = std::move(m_list);
    m_list.clear();
    for (const T& item : former) _itemRemoved.Invoke(item);
    _onChanged.Invoke();
  }
  // Room for `count` elements without growing.
  void Reserve(std::size_t count) { m_list.reserve(count); }
  // Empty, with no subscribers, as a new list, and no event; the storage is kept.
  void Reset() {
    m_list.clear();
    _itemAdded.Clear();
    _itemRemoved.Clear();
    _onChanged.Clear();
  }

  utilities::Event<T>& ItemAdded() { return _itemAdded; }
  utilities::Event<T>& ItemRemoved() { return _itemRemoved; }
  utilities::Event<>& OnChanged() override { return _onChanged; }

 private:
  std::vector<T> m_list;
  utilities::Event<T> _itemAdded;
  utilities::Event<T> _itemRemoved;
  utilities::Event<> _onChanged;
};

}  // namespace loot
