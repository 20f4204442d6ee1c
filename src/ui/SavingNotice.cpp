/*
 * Polls Prefs on unscaled time, so game time scale does not affect the check, and switches the
 * object only when its active state differs from the answer.
 */
#include "ui/SavingNotice.h"

#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefCodec.h"
#include "platform/time/Time.h"

namespace ui {

namespace {
constexpr float kCheckInterval = 1.f;
}

void SavingNotice::Fields(platform::FieldVisitor& v) { v.Field("notice", notice); }

void SavingNotice::Start() { Refresh(); }

void SavingNotice::Update() {
  if (platform::Time::unscaledTime() < _nextCheck) return;
  Refresh();
}

void SavingNotice::Refresh() {
  // Set before the null check, so a missing notice also waits out the interval.
  _nextCheck = platform::Time::unscaledTime() + kCheckInterval;
  if (!notice) return;
  const bool show = !platform::Prefs::NotSavingReason().empty();
  if (notice->activeSelf() != show) notice->SetActive(show);
}

}  // namespace ui
