#pragma once
#include <string>
#include <string_view>

namespace meta {

// Default statistic keys: the reflected type's qualified name, a point and the member's name
// (AnalyticsExtensions::GetMemberKey<world::NpcUnit>("Served") is "world.NpcUnit.Served").
struct AnalyticsExtensions {
  template <class T>
  static std::string GetMemberKey(std::string_view memberName) {
    return std::string(T::kQualifiedName) + "." + std::string(memberName);
  }
  // The member's value does not change the key.
  template <class T, class V>
  static std::string GetMemberKey(const V&, std::string_view memberName) {
    return GetMemberKey<T>(memberName);
  }
};

}  // namespace meta
