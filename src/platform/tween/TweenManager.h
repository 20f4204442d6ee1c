#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {

// The per-engine tween scheduler. Tween records live in fixed-size chunks (stable addresses, so a
// callback may start new tweens while one is being advanced) and are reused through a free list;
// each loop keeps a list of (slot, id) entries that it walks once per pass and compacts in place.
// A steady frame therefore allocates nothing: values are interpolated in place and the only
// std::functions are the ones given when a tween is made.
//
// Loops: Normal and Unscaled in FramePhase::Update, Late in FramePhase::LateUpdate, Fixed in
// FramePhase::Physics (every fixed step), Manual in ManualUpdate.
class TweenManager final : public EngineService {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;

  // The ease used by tweens whose ease is Unset (the default of every new tween).
  Ease defaultEase = Ease::OutQuad;

  // Advances every tween set to UpdateMode::Manual by dt seconds.
  void ManualUpdate(float dt);
  // Kills every tween whose target is `target`, or (for a GameObject) one of its components.
  int KillAll(Object* target, bool complete = false);
  // Kills every tween of the engine without callbacks.
  void Clear();
  // Tweens alive (created, not yet ended or killed).
  std::size_t ActiveCount() const { return _active; }
  // Tweens whose target is `target` (or, for a GameObject, one of its components).
  int CountOn(Object* target) const;

 private:
  friend class Tween;

  enum class Kind : std::uint8_t {
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,  // quaternion slerp
    EulerRotation,
    LocalEulerRotation,  // Euler lerp (beyond 360)
    Value,               // getter / setter on a Vec4
    FloatAt,             // a float read and written in place
  };
  enum List : std::uint8_t { kUpdateList = 0, kLateList, kFixedList, kManualList, kListCount };

  // What every step reads comes first, in the record's first cache line; records are aligned to it.
  struct alignas(64) Record {
    std::uint64_t id = 0;    // 0: free
    float* value = nullptr;  // FloatAt
    float duration = 0.f;
    float elapsed = 0.f;
    float loopStart = 0.f;    // elapsed when the current loop began
    float invDuration = 0.f;  // 1 / duration
    float loopBase = 0.f;     // progress = loopBase + loopSign * time into the loop / duration:
    float loopSign = 1.f;     // 0 and 1 forwards, 1 and -1 on a yoyo's way back
    int loops = 1;
    float from = 0.f;    // FloatAt: the start value
    float change = 0.f;  // FloatAt: end - start
    Kind kind = Kind::Value;
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    UpdateMode mode = UpdateMode::Normal;
    bool unscaled = false;  // advanced by unscaled time
    bool hasTarget = false;
    bool started = false;  // start value captured (the delay is over)
    bool busy = false;     // its user code (callback, getter, setter) is on the stack
    bool killed = false;   // marked while busy; finished by the scheduler
    bool hasOnUpdate = false;
    bool inLoop = false;  // loopStart, loopBase and loopSign describe the loop under way
    // ---- the rest is read by the full step, creation and kills ----
    float delay = 0.f;
    std::uint8_t listed = 0;  // bit per loop list holding an entry for it
    bool completeOnKill = false;
    Vec4 start{0.f};
    Vec4 end{0.f};
    Ref<Object> target;
    const GameObject* owner = nullptr;  // the target's object; compared, never dereferenced
    Quat startRotation{1.f, 0.f, 0.f, 0.f};
    Quat endRotation{1.f, 0.f, 0.f, 0.f};
    std::function<Vec4()> getter;
    std::function<void(const Vec4&)> setter;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
  };
  struct Entry {
    std::uint32_t slot;
    std::uint64_t id;
  };
  struct LoopList {
    std::vector<Entry> entries;
    std::size_t stale = 0;  // entries of tweens that ended or moved to another loop
    bool iterating = false;
  };

  static constexpr std::uint32_t kChunkSize = 256;

  // ---- used by Tween ----
  Tween Create(Kind kind, Object* target, Vec4 end, float duration);
  Tween CreateRotation(Kind kind, Transform* t, Quat end, float duration);
  Tween CreateValue(Object* target, std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, Vec4 end,
                    float duration);
  Tween CreateFloatAt(float* value, float end, float duration);
  Record* Find(std::uint32_t slot, std::uint64_t id);
  const Record* Find(std::uint32_t slot, std::uint64_t id) const;
  void SetMode(std::uint32_t slot, Record& r, UpdateMode mode);
  void Kill(std::uint32_t slot, Record& r, bool complete);

  Record& At(std::uint32_t slot) { return _chunks[slot / kChunkSize][slot % kChunkSize]; }
  const Record& At(std::uint32_t slot) const { return _chunks[slot / kChunkSize][slot % kChunkSize]; }
  std::uint32_t Allocate();
  void Free(std::uint32_t slot);
  static List ListOf(UpdateMode mode);
  void PushEntry(std::uint32_t slot, Record& r);
  void Compact(List list);
  void RunList(List list, float dt, float unscaledDt);
  // Advances one tween by dt; frees it when it ends.
  void Advance(std::uint32_t slot, Record& r, float dt);
  bool StepInPlace(Record& r, float dt) const;
  static_assert(offsetof(Record, delay) <= 64, "the quick step reads the record's first cache line only");
  static bool QuickStepped(const Record& r) {
    return r.kind == Kind::FloatAt && r.inLoop && !r.hasTarget && !r.hasOnUpdate;
  }
  void CaptureStart(Record& r);
  void Apply(Record& r, float eased);
  void CallOnUpdate(Record& r);
  void FinishKilled(std::uint32_t slot, Record& r);
  void CompleteNow(std::uint32_t slot, Record& r);
  // Final progress (0 or 1 before easing) once every loop has played.
  static float FinalProgress(const Record& r);
  bool TargetGone(const Record& r) const { return r.hasTarget && !r.target.Get(); }
  bool Matches(const Record& r, const Object* target, const GameObject* asObject) const;
  std::string Describe(const Record& r, const char* what) const;
  template <class F>
  void RunUser(Record& r, const char* what, F&& f);

  Engine& _engine;
  std::vector<std::unique_ptr<Record[]>> _chunks;
  std::vector<std::uint32_t> _free;
  std::uint32_t _capacity = 0;
  std::size_t _active = 0;
  std::array<LoopList, kListCount> _lists;
  std::array<int, 3> _systems{};
};

}  // namespace platform
