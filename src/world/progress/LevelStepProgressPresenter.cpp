/*
 * Drives the HUD's progress display from three sources: Update polls the world's box counts for
 * the current bar and its text, the saver's event sets the last-result bar, and the step
 * progression's event marks the steps. Awake publishes the instance, which has to happen before a
 * stage can find it and call Init. Init makes the two subscriptions and may run many times, so it
 * keeps track of what it already listens to; OnDestroy takes both back.
 */
#include "world/progress/LevelStepProgressPresenter.h"

#include <string>

#include "foundation/prefs/LevelProgressSaver.h"
#include "platform/data/TypeRegistry.h"
#include "platform/text/Localize.h"
#include "platform/text/StringTable.h"
#include "world/progress/LevelStepProgression.h"
#include "world/stages/LevelStage.h"
#include "world/stages/World.h"

namespace world {

platform::Ref<LevelStepProgressPresenter> LevelStepProgressPresenter::_instance;

void LevelStepProgressPresenter::Awake() { _instance = platform::Ref<LevelStepProgressPresenter>(this); }

void LevelStepProgressPresenter::Init(LevelStage* stage) {
  _stage = platform::Ref<LevelStage>(stage);
  Clear();
  if (utilities::FloatView* last = _lastProgressView.Get()) last->Clear();
  // Init runs again for each stage that binds itself, and without this flag every run would add
  // another listener to the saver's event.
  if (!_listening) {
    foundation::LevelProgressSaver::LastResultUpdated().AddListener(
        platform::Action<float>(this, &LevelStepProgressPresenter::OnLastProgressChanged));
    _listening = true;
  }
  LevelStepProgression* progression = LevelStepProgression::Instance();
  // Comparing with the progression already subscribed to keeps a repeated Init from adding a
  // second listener. When another progression has become the instance, the old one is unsubscribed
  // first; when there is no instance, the existing subscription stays.
  if (progression && progression != _stepsSource.Get()) {
    if (LevelStepProgression* old = _stepsSource.Get())
      old->StageChanged.Remove({this, &LevelStepProgressPresenter::OnStageChanged});
    progression->StageChanged.Add({this, &LevelStepProgressPresenter::OnStageChanged});
    _stepsSource = platform::Ref<LevelStepProgression>(progression);
  }
}

void LevelStepProgressPresenter::Update() {
  const World* world = World::Instance();
  if (!world || !world->GetLastOpenedStage()) return;
  OnProgressChanged(world->GetCurrentBoxCount(), world->GetBoxCountToUnlockNextStage());
}

void LevelStepProgressPresenter::OnProgressChanged(int current, int max) {
  if (platform::Text* text = _progressText.Get()) {
    // The text changes only with the numbers or the language, not every frame.
    const std::uint64_t revision = platform::StringTable::Revision();
    // The Text object is compared as well as the numbers, so a different one put in its place is
    // filled even if the counts stand still.
    if (current != _shownCurrent || max != _shownMax || revision != _shownRevision || text != _shownText) {
      _shownCurrent = current;
      _shownMax = max;
      _shownRevision = revision;
      _shownText = text;
      // Seven of ten shows the count, ten of ten the completed text; a threshold of 0 is completed
      // from the start.
      text->SetText(current < max ? platform::FormatText(platform::Localize(kCountKey),
                                                         {std::to_string(current), std::to_string(max)})
                                  : platform::Localize(kCompletedKey));
    }
  }
  // A threshold of 0 counts as reached rather than dividing by zero.
  if (utilities::FloatView* bar = _currentProgressView.Get())
    bar->SetValue(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.f);
}

void LevelStepProgressPresenter::OnLastProgressChanged(float value) {
  if (utilities::FloatView* last = _lastProgressView.Get()) last->SetValue(value);
}

void LevelStepProgressPresenter::OnStageChanged(int stageIndex) {
  // Starting from the first step also marks those that were skipped over. An index past the end
  // marks them all, a negative one marks none.
  for (int i = 0; i < static_cast<int>(_steps.size()) && i <= stageIndex; ++i) _steps[i].OnReached();
}

// The last-result bar is left as it is here; Init clears that one separately.
void LevelStepProgressPresenter::Clear() {
  for (auto& step : _steps) step.Clear();
  if (utilities::FloatView* bar = _currentProgressView.Get()) bar->Clear();
}

void LevelStepProgressPresenter::Show() {
  if (utilities::FloatView* bar = _currentProgressView.Get()) bar->Enable();
}

void LevelStepProgressPresenter::Hide() {
  if (utilities::FloatView* bar = _currentProgressView.Get()) bar->Disable();
}

void LevelStepProgressPresenter::OnDestroy() {
  // The saver's event is reached through a static function and does not belong to this object, so
  // a listener left behind would point at a destroyed presenter.
  if (_listening)
    foundation::LevelProgressSaver::LastResultUpdated().RemoveListener(
        platform::Action<float>(this, &LevelStepProgressPresenter::OnLastProgressChanged));
  _listening = false;
  if (LevelStepProgression* progression = _stepsSource.Get())
    progression->StageChanged.Remove({this, &LevelStepProgressPresenter::OnStageChanged});
  _stepsSource.Reset();
}

void LevelStepProgressPresenter::Fields(platform::FieldVisitor& v) {
  v.Field("_currentProgressView", _currentProgressView);
  v.Field("_lastProgressView", _lastProgressView);
  v.Field("_progressText", _progressText);
  v.Field("_rangeView", _rangeView);
  v.Field("_steps", _steps);
  v.Field("_stage", _stage);
}

}  // namespace world
