#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

namespace detail {
inline std::uint64_t Load64(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline std::uint32_t Load32(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
// `bytes` bytes from p as a little-endian number; one load at run time on little-endian machines.
constexpr std::uint64_t LoadForHash(const char* p, int bytes) {
  if (!std::is_constant_evaluated() && std::endian::native == std::endian::little)
    return bytes == 8 ? Load64(p) : Load32(p);
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(p[i]);
  return v;
}
constexpr std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 32;
  x *= 0xD6E8FEB86659FD93ull;
  x ^= x >> 32;
  return x;
}
}  // namespace detail

// A hash of key text, read eight bytes at a time (keys are short names); the same at compile time.
constexpr std::uint64_t HashKeyText(std::string_view text) {
  using detail::LoadForHash;
  const char* p = text.data();
  std::size_t n = text.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull * (n + 1);
  for (; n > 16; p += 16, n -= 16) h = detail::Mix(h ^ LoadForHash(p, 8)) ^ std::rotl(LoadForHash(p + 8, 8), 29);
  std::uint64_t a = 0, b = 0;
  if (n >= 8) {
    a = LoadForHash(p, 8);
    b = LoadForHash(p + n - 8, 8);
  } else if (n >= 4) {
    a = LoadForHash(p, 4);
    b = LoadForHash(p + n - 4, 4);
  } else if (n > 0) {
    a = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8 |
        static_cast<unsigned char>(p[n - 1]) << 16;
  }
  return detail::Mix(h ^ a ^ std::rotl(b * 0xFF51AFD7ED558CCDull, 31));
}

// Key text with its hash, worked out once (an enum member's at compile time).
struct HashedKey {
  std::string_view text;
  std::uint64_t hash = 0;
};

// Equal texts, compared a word at a time without a library call.
inline bool SameKeyText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char *x = a.data(), *y = b.data();
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (detail::Load64(x + i) != detail::Load64(y + i)) return false;
    return detail::Load64(x + n - 8) == detail::Load64(y + n - 8);
  }
  if (n >= 4) return detail::Load32(x) == detail::Load32(y) && detail::Load32(x + n - 4) == detail::Load32(y + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

// Key text to a value that keeps its address for the table's life (values are never removed).
// Lookups probe a flat power-of-two table kept at most half full, so a raise finds its list with
// one hash, a probe or two and one comparison, and allocates nothing.
template <class V>
class KeyTable {
 public:
  V* Find(std::string_view key) const { return Find(HashedKey{key, HashKeyText(key)}); }
  V* Find(const HashedKey& hashed) const {
    if (_slots.empty()) return nullptr;
    const std::string_view key = hashed.text;
    const std::uint64_t hash = hashed.hash;
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = _slots[i];
      if (!slot.node) return nullptr;
      if (slot.hash == hash && SameKeyText(slot.node->key, key)) return &slot.node->value;
    }
  }

  V& FindOrAdd(std::string_view key) {
    if (V* found = Find(key)) return *found;
    if (2 * (_nodes.size() + 1) > _slots.size()) Grow();
    auto node = std::make_unique<Node>();
    node->key = std::string(key);
    node->hash = HashKeyText(key);
    Place(node.get());
    _nodes.push_back(std::move(node));
    return _nodes.back()->value;
  }

 private:
  struct Node {
    std::string key;
    std::uint64_t hash = 0;
    V value;
  };
  struct Slot {
    std::uint64_t hash = 0;
    Node* node = nullptr;
  };

  void Place(Node* node) {
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = node->hash & mask;
    while (_slots[i].node) i = (i + 1) & mask;
    _slots[i] = Slot{node->hash, node};
  }

  void Grow() {
    _slots.assign(std::max<std::size_t>(16, 2 * _slots.size()), Slot{});
    for (const auto& node : _nodes) Place(node.get());
  }

  std::vector<std::unique_ptr<Node>> _nodes;
  std::vector<Slot> _slots;
};

}  // namespace foundation
