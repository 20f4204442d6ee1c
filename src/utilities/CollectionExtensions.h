#pragma once
#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/math/Random.h"
#include "platform/scene/Transform.h"

namespace utilities {

// Helpers over lists and sequences. Random draws go through the game's one seeded generator.
class CollectionExtensions {
 public:
  // The transform of the element nearest to `point` (earlier wins a tie). Elements are pointers
  // (or handles) to components or transforms; null ones are skipped.
  // Throws std::invalid_argument("array argument empty") for an empty sequence.
  template <std::ranges::input_range R>
  static platform::Transform* FindClosestPoint(const R& components, platform::Vec3 point) {
    if (std::ranges::empty(components)) throw std::invalid_argument("array argument empty");
    platform::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& element : components) {
      if (!element) continue;
      platform::Transform* t = element->transform();
      const float d = glm::distance(t->position(), point);
      if (!best || d < bestDistance) {
        best = t;
        bestDistance = d;
      }
    }
    return best;
  }

  // The element after `current`, wrapping to the first; the first when `current` is absent.
  // Nothing for an empty list.
  template <class T>
  static std::optional<T> Next(const std::vector<T>& list, const T& current) {
    if (list.empty()) return std::nullopt;
    const std::size_t i = IndexOf(list, current);
    if (i == list.size()) return list.front();
    return list[(i + 1) % list.size()];
  }

  // The element before `current`, wrapping to the last; the last when `current` is absent.
  // Nothing for an empty list.
  template <class T>
  static std::optional<T> Previous(const std::vector<T>& list, const T& current) {
    if (list.empty()) return std::nullopt;
    const std::size_t i = IndexOf(list, current);
    if (i == list.size() || i == 0) return list.back();
    return list[i - 1];
  }

  // A uniformly chosen element; nothing for an empty sequence. A list is indexed directly;
  // any other sequence is counted first and walked to the drawn position.
  template <std::ranges::forward_range R>
  static std::optional<std::ranges::range_value_t<R>> RandomElement(const R& sequence) {
    if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
      const auto n = std::ranges::size(sequence);
      if (n == 0) return std::nullopt;
      return std::ranges::begin(sequence)[platform::Random::Range(0, static_cast<int>(n))];
    } else {
      const auto n = std::ranges::distance(sequence);
      if (n == 0) return std::nullopt;
      auto it = std::ranges::begin(sequence);
      std::ranges::advance(it, platform::Random::Range(0, static_cast<int>(n)));
      return *it;
    }
  }

  // In place: for n from the length down to 2, swaps element n - 1 with a uniformly chosen
  // element in [0, n).
  template <std::ranges::random_access_range R>
  static void Shuffle(R&& array) {
    const auto count = static_cast<int>(std::ranges::size(array));
    auto first = std::ranges::begin(array);
    for (int n = count; n > 1; --n) {
      const int k = platform::Random::Range(0, n);
      using std::swap;
      swap(first[n - 1], first[k]);
    }
  }

 private:
  template <class T>
  static std::size_t IndexOf(const std::vector<T>& list, const T& value) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == value) return i;
    return list.size();
  }
};

}  // namespace utilities
