/*
 * Converts animation curves to and from a JSON list of keys. Loading first reads the keys and
 * notes which came with tangents, then sorts them by time, and finally derives the missing
 * tangents from the neighbours. Dumping writes all four numbers of a key, so a reloaded curve
 * keeps its tangents instead of having them derived again.
 */
#include "platform/data/CurveCodec.h"

#include <algorithm>
#include <vector>

#include "platform/data/Json.h"
#include "platform/data/JsonLimits.h"

namespace platform {

void FieldCodec<AnimationCurve>::FromJson(AnimationCurve& v, const Json& j, LoadContext& c) {
  if (!j.is_array()) c.Fail("expected a list of curve keys, got " + Excerpt(j));
  std::vector<Keyframe> keys;
  // Runs parallel to `keys`, so both must be reordered by the same permutation below.
  std::vector<bool> hasTangents;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& k = j[i];
    c.PushIndex(i);
    Keyframe key;
    bool tangents = false;
    auto num = [&](const Json& n) {
      if (!n.is_number()) c.Fail("expected a number in a curve key, got " + Excerpt(n));
      return n.get<float>();
    };
    if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
      key.time = num(k[0]);
      key.value = num(k[1]);
      if (k.size() == 4) {
        key.inTangent = num(k[2]);
        key.outTangent = num(k[3]);
        tangents = true;
      }
    } else if (k.is_object() && k.contains("time") && k.contains("value")) {
      for (auto it = k.begin(); it != k.end(); ++it)
        if (it.key() != "time" && it.key() != "value" && it.key() != "inTangent" && it.key() != "outTangent")
          c.Fail("unknown curve key field '" + it.key() + "'");
      key.time = num(k["time"]);
      key.value = num(k["value"]);
      // One given tangent makes the key count as explicit: the other becomes 0 and is not derived
      // from a neighbour.
      if (k.contains("inTangent") || k.contains("outTangent")) {
        key.inTangent = k.contains("inTangent") ? num(k["inTangent"]) : 0.f;
        key.outTangent = k.contains("outTangent") ? num(k["outTangent"]) : 0.f;
        tangents = true;
      }
    } else {
      c.Fail("expected a curve key [time, value] or [time, value, in, out], got " + Excerpt(k));
    }
    c.PopField();
    keys.push_back(key);
    hasTangents.push_back(tangents);
  }
  // Sort (stably) before computing automatic slopes, so keys written out of order still work.
  std::vector<std::size_t> order(keys.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices rather than keys so that the tangent flags can follow: times 2, 0, 1 give the
  // order 1, 2, 0.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a].time < keys[b].time; });
  std::vector<Keyframe> sortedKeys;
  std::vector<bool> sortedTangents;
  for (std::size_t i : order) {
    sortedKeys.push_back(keys[i]);
    sortedTangents.push_back(hasTangents[i]);
  }
  keys = std::move(sortedKeys);
  hasTangents = std::move(sortedTangents);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (hasTangents[i]) continue;
    auto slope = [&](std::size_t a, std::size_t b) {
      float dt = keys[b].time - keys[a].time;
      // Two keys at the same time would divide by zero, so their slope is taken as flat.
      return dt == 0.f ? 0.f : (keys[b].value - keys[a].value) / dt;
    };
    if (i > 0) keys[i].inTangent = slope(i - 1, i);
    if (i + 1 < keys.size()) keys[i].outTangent = slope(i, i + 1);
    // An end key lacks one neighbour and reuses the slope of its other side, so this must follow
    // the two lines above. Keys (0,0), (1,2), (3,2) have slopes 2 and 0: the first key gets 2 on
    // both sides, the middle one 2 in and 0 out, the last 0 on both. A lone key keeps the tangents
    // Keyframe starts with.
    if (i == 0 && keys.size() > 1) keys[i].inTangent = keys[i].outTangent;
    if (i + 1 == keys.size() && i > 0) keys[i].outTangent = keys[i].inTangent;
  }
  v = AnimationCurve(std::move(keys));
}

void FieldCodec<AnimationCurve>::ToJson(const AnimationCurve& v, Json& out, DumpContext&) {
  out = Json::array();
  for (const Keyframe& k : v.keys) out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
}

}  // namespace platform
