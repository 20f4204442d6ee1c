#pragma once
#include "platform/data/FieldCodecs.h"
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
    Object* loaded = codec::LoadAsset(
        j, c, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; }, T::kTypeName);
    v = AssetRef<T>(loaded ? dynamic_cast<T*>(loaded) : nullptr);
  }
  static void ToJson(const AssetRef<T>& v, Json& out, DumpContext&) { codec::DumpAsset(v.get(), out); }
  static void Copy(AssetRef<T>& d, const AssetRef<T>& s, CopyContext&) { d = s; }
};

}  // namespace platform
