#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class Behaviour;
class FieldVisitor;

// The per-frame callbacks a behaviour type overrides; the frame loop visits a behaviour only for
// the callbacks its type overrides.
enum FrameCallback : std::uint8_t {
  kFixedUpdateCallback = 1,
  kUpdateCallback = 2,
  kLateUpdateCallback = 4,
  kAllFrameCallbacks = 7,
};

// Resolved at compile time: a callback counts as overridden unless T's name for it is Behaviour's
// own public one (a private or protected redeclaration counts as overridden).
template <class T>
constexpr std::uint8_t FrameCallbacksOf() {
  using Plain = void (Behaviour::*)();
  std::uint8_t mask = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Plain>; }) mask |= kFixedUpdateCallback;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Plain>; }) mask |= kUpdateCallback;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Plain>; }) mask |= kLateUpdateCallback;
  return mask;
}

// Anything the reflection can build by name and walk field by field: components, assets,
// configs and polymorphic values embedded in records.
class Reflected {
 public:
  virtual ~Reflected() = default;
  virtual std::string_view TypeName() const = 0;
  virtual std::string_view QualifiedTypeName() const { return TypeName(); }
  virtual void Fields(FieldVisitor& visitor) {}
  // Which frame callbacks this type overrides (every one for types without PT_REFLECT).
  virtual std::uint8_t FrameCallbacks() const { return kAllFrameCallbacks; }
};

// The shared liveness cell behind weak references. The object holds one count; it clears
// `target` when it dies, so every Ref reads as absent from then on.
struct LifeToken {
  class Object* target = nullptr;
  std::uint32_t refs = 0;

  // Tokens are cut from kept chunks and reused: pooled objects take a new one each time they are kept.
  static void* operator new(std::size_t size);
  static void operator delete(void* cell) noexcept;

  static LifeToken* Acquire(LifeToken* t) {
    if (t) ++t->refs;
    return t;
  }
  // GCC 12 cannot see that two handles on one token each hold a count, and warns falsely.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
  static void Release(LifeToken* t) {
    if (t && --t->refs == 0) delete t;
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
};

// Base of scene objects, components and assets: a per-run unique instance id, a name and
// the liveness token that Ref<T> watches.
class Object : public Reflected {
 public:
  Object();
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return _instanceId; }
  LifeToken* Token() const { return _token; }
  // Makes the object count as a new one (used when the object pool hands a kept copy out again):
  // every Ref to it reads as absent from here on, and it gets a new instance id.
  void RenewIdentity();

  std::string name;

 protected:
  // Called when the object dies: every Ref to it reads as absent from here on.
  void Invalidate();

 private:
  int _instanceId;
  LifeToken* _token;
};

}  // namespace platform

// Declares the type's name for the registries, inside a class body:
//   class LootCollector : public platform::Behaviour { PT_REFLECT(loot, LootCollector) ... };
#define PT_REFLECT(Namespace, Class)                                                             \
 public:                                                                                         \
  static constexpr std::string_view kTypeName = #Class;                                          \
  static constexpr std::string_view kQualifiedName = #Namespace "." #Class;                      \
  std::string_view TypeName() const override { return kTypeName; }                               \
  std::string_view QualifiedTypeName() const override { return kQualifiedName; }                 \
  std::uint8_t FrameCallbacks() const override { return ::platform::FrameCallbacksOf<Class>(); } \
                                                                                                 \
 private:
