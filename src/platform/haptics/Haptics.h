#pragma once
#include <memory>
#include <vector>

namespace platform {

// Kinds of haptic feedback a game asks for; a back-end maps each to what its device can do.
enum class HapticKind {
  Default = 0,  // a plain vibration
  Pop = 1,      // a short, light tap
  Peek = 2,     // a short, firmer tap
  Nope = 3,     // a double tap (refusal)
  Selection = 4,
  Light = 5,
  Medium = 6,
  Heavy = 7,
  Success = 8,
  Warning = 9,
  Failure = 10,
};

// A device that vibrates. The SDL back-end (rumble where a device has it) comes with the window.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void Init() {}
  virtual bool HasVibrator() const = 0;
  virtual void Vibrate(HapticKind kind) = 0;
};

// The headless back-end: no device; it records every request (tests read it).
class NullHapticsBackend final : public HapticsBackend {
 public:
  bool HasVibrator() const override { return false; }
  void Vibrate(HapticKind kind) override { calls.push_back(kind); }
  std::vector<HapticKind> calls;
  int inits = 0;
  void Init() override { ++inits; }
};

// Process-wide haptic feedback through the back-end chosen at start-up (default: the null one).
class Haptics {
 public:
  // Prepares the device once (later calls do nothing until the back-end changes).
  static void Init();
  static void Vibrate(HapticKind kind = HapticKind::Default);
  static bool HasVibrator();
  static void SetBackend(std::unique_ptr<HapticsBackend> backend);
  static HapticsBackend& backend();
  // The null back-end when it is the one in use, else null.
  static NullHapticsBackend* null();
  // Back to a fresh null back-end (tests).
  static void ResetStatics();
};

}  // namespace platform
