/*
 * Builds one JSON snapshot of the running game: scene, frame, time, the object trees and the
 * stored preferences. DumpState walks the root objects and DumpObject recurses through their
 * children, writing each component with the same field lists that loading uses. One DumpContext is
 * shared by the whole walk.
 */
#include "platform/data/StateDump.h"

#include "platform/data/FieldCodecs.h"
#include "platform/data/FieldWalkers.h"
#include "platform/data/Json.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// The pose composed through the parents, written as the local one is (rotation in Euler degrees).
void AddWorldPose(const Transform& t, Json& out, DumpContext& ctx) {
  FieldCodec<Vec3>::ToJson(t.position(), out["worldPosition"], ctx);
  FieldCodec<Quat>::ToJson(t.rotation(), out["worldRotation"], ctx);
}

Json DumpObject(GameObject* go, DumpContext& ctx) {
  Json o;
  o["name"] = go->name;
  o["path"] = go->Path();
  o["id"] = go->GetInstanceID();
  o["active"] = go->activeSelf();
  o["tag"] = go->tag;
  o["layer"] = go->layer;
  Json components = Json::array();
  for (auto& c : go->components()) {
    // The double braces make an object with one member, not an array.
    Json cj{{"type", std::string(c->TypeName())}};
    // Only Behaviours have this flag, so other components get no "enabled" member.
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) cj["enabled"] = b->enabled();
    // Fields go into an object of their own and are then merged, which keeps "type" and "enabled"
    // in front. A field with either of those names would replace the value set above.
    Json fields;
    DumpFields<Reflected>(*c, fields, ctx);
    for (auto it = fields.begin(); it != fields.end(); ++it) cj[it.key()] = it.value();
    // The transform's own fields give the local pose, so the composed one is added for this
    // component alone.
    if (c.get() == go->transform()) AddWorldPose(*go->transform(), cj, ctx);
    components.push_back(std::move(cj));
  }
  o["components"] = std::move(components);
  Json children = Json::array();
  // Each child is nested whole inside its parent, so the recursion is as deep as the object tree.
  for (Transform* child : go->transform()->children()) children.push_back(DumpObject(child->gameObject(), ctx));
  o["children"] = std::move(children);
  return o;
}

}  // namespace

// Needs an active scene, since its name is read without a null test.
Json DumpState(Engine& engine) {
  DumpContext ctx;
  Json out;
  out["scene"] = engine.activeScene()->name();
  out["frame"] = Time::frameCount();
  out["time"] = Time::time();
  Json objects = Json::array();
  for (GameObject* root : engine.Roots()) objects.push_back(DumpObject(root, ctx));
  out["objects"] = std::move(objects);
  // Starting from an empty object makes a game without preferences dump {} and not null.
  Json prefs = Json::object();
  for (const PrefEntry& e : Prefs::All()) {
    // The kind decides which member of the entry holds the value, so numbers stay numbers in the
    // dump.
    switch (e.kind) {
      case PrefKind::Int:
        prefs[e.key] = e.intValue;
        break;
      case PrefKind::Float:
        prefs[e.key] = e.floatValue;
        break;
      case PrefKind::Text:
        prefs[e.key] = e.text;
        break;
    }
  }
  out["prefs"] = std::move(prefs);
  return out;
}

}  // namespace platform
