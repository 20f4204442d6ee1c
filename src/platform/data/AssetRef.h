#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/data/Resources.h"
#include "platform/scene/Object.h"

namespace platform {

// A reference to a named data asset, written in data as its path ("Assets/Events/GameStarted").
// Assets live for the run, so the pointer stays valid; copies share the same asset.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(T* asset) : _asset(asset) {}
  T* get() const { return _asset; }
  T* operator->() const { return _asset; }
  T& operator*() const { return *_asset; }
  explicit operator bool() const { return _asset != nullptr; }
  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a._asset == b._asset; }

 private:
  T* _asset = nullptr;
};

template <class T>
struct FieldCodec<AssetRef<T>> {
  static constexpr std::string_view kName = "asset path";
  static void FromJson(AssetRef<T>& v, const Json& j, LoadContext& c) {
    if (j.is_null()) {
      v = AssetRef<T>();
      return;
    }
    if (!j.is_string()) c.Fail("expected an asset path text or null, got " + j.dump());
    std::string path = j.get<std::string>();
    Object* loaded = Resources::Load(path);
    if (!loaded) c.Fail("asset \"" + path + "\" is missing or could not be loaded");
    T* typed = dynamic_cast<T*>(loaded);
    if (!typed) c.Fail("asset \"" + path + "\" is a " + std::string(loaded->TypeName()) + ", not a " + std::string(T::kTypeName));
    v = AssetRef<T>(typed);
  }
  static Json ToJson(const AssetRef<T>& v, DumpContext&) {
    if (!v) return nullptr;
    return Resources::PathOf(v.get());
  }
  static void Copy(AssetRef<T>& d, const AssetRef<T>& s, CopyContext&) { d = s; }
};

}  // namespace platform
