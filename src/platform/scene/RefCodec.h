#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace platform {

// Points `ref` at `go` itself (Ref<GameObject>), its transform, or its first component that is a T.
template <class T>
bool BindRef(Ref<T>& ref, GameObject* go) {
  if constexpr (std::is_base_of_v<T, GameObject>) {
    ref = Ref<T>(go);
    return true;
  } else {
    if constexpr (std::is_base_of_v<T, Transform>) {
      ref = Ref<T>(go->transform());
      return true;
    }
    for (auto& c : go->components()) {
      if (T* t = dynamic_cast<T*>(c.get())) {
        ref = Ref<T>(c.get(), t);
        return true;
      }
    }
    return false;
  }
}

// References are written { "ref": "Path/To/Object" } (null for none); the path is resolved once
// the whole file is built. Inside a copy they point to the copied object.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr std::string_view kName = "reference";
  static void FromJson(Ref<T>& v, const Json& j, LoadContext& c) {
    v.Reset();
    std::string path;
    if (!codec::ReadReferencePath(j, c, path)) return;
    Ref<T>* field = &v;
    c.DeferReference(std::move(path), [field](GameObject* go) -> std::string {
      if (BindRef(*field, go)) return {};
      return "the object has no component of the field's type";
    });
  }
  static void ToJson(const Ref<T>& v, Json& out, DumpContext& c) {
    codec::DumpReference(v ? v.Owner() : nullptr, out, c);
  }
  static void Copy(Ref<T>& d, const Ref<T>& s, CopyContext& c) {
    Object* owner = s.Owner();
    if (!owner) {
      d.Reset();
      return;
    }
    if (Object* copy = c.Find(owner)) {
      d = Ref<T>(copy, dynamic_cast<T*>(copy));
      return;
    }
    d = s;
  }
};

}  // namespace platform
