#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {

// The kinds of tween TweenManager runs.
enum class TweenKind : std::uint8_t {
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

// What the pass of TweenManager reads and writes for a tween within its loop, in one cache line.
struct alignas(64) LiveTween {
  static constexpr std::uint8_t kQuick = 1;      // stepped by the pass itself while its loop lasts
  static constexpr std::uint8_t kBackwards = 2;  // a yoyo on its way back
  static constexpr std::uint8_t kUnscaled = 4;   // advanced by unscaled time
  static constexpr std::uint8_t kDead = 8;       // removed; dropped when the list is compacted

  // Interpolation data, worked out when the start value is read.
  struct Scalar {
    float from, change;
    LifeToken* target;  // the target's token, null without one
  };
  struct Vector {
    float from[3], change[3];
  };
  // from·cos(e·angle) + ortho·sin(e·angle): the slerp with its angle and axis found once; with
  // angle 0 (ends too close to tell apart) from + ortho·e, ortho being the difference. With 8-byte
  // pointers the quaternions sit on 16-byte boundaries of the record, so the four-at-a-time step
  // (SSE2, x86-64) multiplies them straight from memory.
  struct Turn {
    float angle, unused;
    float from[4], ortho[4];  // quaternions x, y, z, w
  };
  union Data {
    Scalar scalar;
    Vector vector;
    Turn turn;
  };

  void* out = nullptr;    // FloatAt: the float; transform kinds: the transform's LifeToken
  float elapsed = 0.f;    // seconds run, delay included
  float loopStart = 0.f;  // elapsed when the current loop began
  float invDuration = 0.f;
  TweenKind kind = TweenKind::Value;
  Ease ease = Ease::Unset;
  std::uint8_t flags = 0;
  Data data{};
};
static_assert(sizeof(LiveTween) == 64, "a step record is one cache line");

// The per-engine tween scheduler.
//
// Each loop keeps its tweens in one dense vector of one-cache-line step records (`LiveTween`), in the
// order they were made, so of two tweens on one property the later still wins. A pass walks that
// vector once: a tween in the middle of a loop with nothing to call (a float in place, a move, a
// scale, a turn) is stepped right there — its clock, its ease, one write. Loop ends, delays,
// callbacks, getters and setters take the full step, on the tween's `Record`: everything else
// about it, in fixed-size chunks (stable addresses, so a callback may start new tweens while one
// is advanced) reused through a free list. A handle is (slot, id) and ids are unique for the run,
// so the handle of a removed tween never matches the next tween in its slot. A removal only marks
// the step record; the vector is compacted in order after the pass (or at once when it is the
// last). A steady frame allocates nothing.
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

  using Kind = TweenKind;
  using Live = LiveTween;
  enum List : std::uint8_t { kUpdateList = 0, kLateList, kFixedList, kManualList, kListCount };

  // A value tween's getter and setter as given: held without a wrapper, so a small one allocates nothing.
  template <class T>
  struct Accessors {
    std::function<T()> get;
    std::function<void(T)> set;
  };
  using AnyAccessors =
      std::variant<std::monostate, Accessors<float>, Accessors<Vec2>, Accessors<Vec3>, Accessors<Color>>;

  // Everything else about a tween, read by the full step, creation, settings and kills.
  struct Record {
    std::uint64_t id = 0;     // 0: free
    std::uint32_t index = 0;  // its Live in _lists[list]
    List list = kUpdateList;
    Kind kind = Kind::Value;
    Ease ease = Ease::Unset;
    UpdateMode mode = UpdateMode::Normal;
    bool hasTarget = false;
    bool started = false;  // start value captured (the delay is over)
    bool busy = false;     // its user code (callback, getter, setter) is on the stack
    bool killed = false;   // marked while busy; finished by the scheduler
    bool completeOnKill = false;
    bool hasOnUpdate = false;
    bool inLoop = false;     // the step record's loop start, duration and direction describe the loop under way
    float* value = nullptr;  // FloatAt
    Vec4 start{0.f};
    Vec4 end{0.f};
    Quat startRotation{1.f, 0.f, 0.f, 0.f};
    Quat endRotation{1.f, 0.f, 0.f, 0.f};
    Ref<Object> target;
    Ref<Object> written;                // transform kinds: the transform moved
    const GameObject* owner = nullptr;  // the target's object; compared, never dereferenced
    AnyAccessors accessors;             // Value
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
  };
  // How long a tween runs, read when a loop begins.
  struct Timing {
    float duration = 0.f;
    float delay = 0.f;
    int loops = 1;  // < 0: endless
    LoopType loopType = LoopType::Restart;
  };
  struct LoopList {
    std::vector<Live> live;
    std::vector<Timing> timings;       // the timing of each step record
    std::vector<std::uint32_t> slots;  // the slot of each step record
    std::size_t dead = 0;              // marked step records
    std::size_t firstDead = 0;         // the lowest index among them
    bool iterating = false;
  };

  static constexpr std::uint32_t kChunkSize = 256;

  // ---- used by Tween ----
  Tween Create(Kind kind, Object* target, Vec4 end, float duration);
  Tween CreateRotation(Kind kind, Transform* t, Quat end, float duration);
  Tween CreateValue(AnyAccessors accessors, Vec4 end, float duration);
  template <class T>
  Tween CreateValue(std::function<T()> getter, std::function<void(T)> setter, Vec4 end, float duration) {
    return CreateValue(Accessors<T>{std::move(getter), std::move(setter)}, end, duration);
  }
  Tween CreateFloatAt(float* value, float end, float duration);
  Record* Find(std::uint32_t slot, std::uint64_t id);
  const Record* Find(std::uint32_t slot, std::uint64_t id) const;
  Live& LiveOf(const Record& r) { return _lists[r.list].live[r.index]; }
  const Live& LiveOf(const Record& r) const { return _lists[r.list].live[r.index]; }
  Timing& TimingOf(const Record& r) { return _lists[r.list].timings[r.index]; }
  const Timing& TimingOf(const Record& r) const { return _lists[r.list].timings[r.index]; }
  void SetMode(Record& r, UpdateMode mode, bool unscaled);
  // The object a tween belongs to and the game object that owns it.
  static void BindTarget(Record& r, Object* target);
  void SetTarget(Record& r, Object* target);
  // Whether the pass may step the tween by itself; called whenever what decides it changes.
  void Refresh(Record& r);
  void Kill(std::uint32_t slot, Record& r, bool complete);

  // ---- records and lists (TweenManager.cpp) ----
  Record& At(std::uint32_t slot) { return _chunks[slot / kChunkSize][slot % kChunkSize]; }
  const Record& At(std::uint32_t slot) const { return _chunks[slot / kChunkSize][slot % kChunkSize]; }
  std::uint32_t Allocate();
  void Free(std::uint32_t slot);
  static List ListOf(UpdateMode mode);
  void PushLive(std::uint32_t slot, Record& r, const Live& live, const Timing& timing);
  void MarkDead(List list, std::uint32_t index);
  void Compact(List list);
  // The target, or the transform a transform tween writes, is gone.
  bool TargetGone(const Record& r) const {
    return (r.hasTarget && !r.target.Get()) || (r.written.Token() && !r.written.Get());
  }
  bool Matches(const Record& r, const Object* target, const GameObject* asObject) const;

  // ---- stepping (TweenStep.cpp) ----
  void RunList(List list, float dt, float unscaledDt);
  template <TweenKind K>
  std::size_t RunSpan(LoopList& l, std::size_t i, std::size_t n, float dt, float unscaledDt);
  template <TweenKind K>
  bool StepQuick(Live& live, const Timing& timing, float dt) const;
  // The quick step of four float tweens, local turns, local moves or scales at once (TweenFour.cpp):
  // how many of them, in order, it stepped; it stops at the first that needs more (or differs in
  // kind, ease or flags).
  std::size_t StepFourFloats(Live* live, const Timing* timings, float dt, float unscaledDt) const;
  Ease Resolved(Ease ease) const { return ease == Ease::Unset ? defaultEase : ease; }
  std::size_t StepFourTurns(Live* live, const Timing* timings, float dt, float unscaledDt) const;
  template <TweenKind K>
  std::size_t StepFourVectors(Live* live, const Timing* timings, float dt, float unscaledDt) const;
  // Steps groups of four from i on while whole groups can be stepped; returns where it stopped.
  std::size_t RunFours(LoopList& l, Kind kind, std::size_t i, std::size_t n, float dt, float unscaledDt) const;
  // RunFours for one kind, a function of its own.
  template <TweenKind K>
  std::size_t RunFoursOf(LoopList& l, std::size_t i, std::size_t n, float dt, float unscaledDt) const;
  // Starts the loop under way `elapsed` seconds in: its start, direction and progress. False, with
  // `live` unchanged, once every loop has played.
  static bool EnterLoop(const Timing& timing, float elapsed, Live& live, float& progress);
  // Advances one tween by dt the full way; frees it when it ends.
  void Advance(std::uint32_t slot, float dt);
  template <TweenKind K>
  static void WriteAs(Live& live, Transform* t, float eased);
  static void Write(Live& live, Transform* t, float eased);
  void CaptureStart(Record& r);
  void Apply(Record& r, float eased);
  void CallOnUpdate(Record& r);
  void FinishKilled(std::uint32_t slot, Record& r);
  void CompleteNow(std::uint32_t slot, Record& r);
  // Final progress (0 or 1 before easing) once every loop has played.
  static float FinalProgress(const Timing& timing);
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
