/*
 * Turns a JSON string into the index of the matching name, for enums that are stored as text. The
 * match is exact and case-sensitive.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/data/Json.h"
#include "platform/data/JsonLimits.h"

namespace platform::anim_detail {

int EnumFromText(const Json& j, LoadContext& c, const std::string_view* names, std::size_t count) {
  std::string known;
  for (std::size_t i = 0; i < count; ++i) known += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
  // Fail must not return, because the next line needs j to be a string.
  if (!j.is_string()) c.Fail("expected one of " + known + ", got " + Excerpt(j));
  const std::string text = j.get<std::string>();
  for (std::size_t i = 0; i < count; ++i)
    if (names[i] == text) return static_cast<int>(i);
  c.Fail("unknown value \"" + text + "\"; expected one of " + known);
}

}  // namespace platform::anim_detail
