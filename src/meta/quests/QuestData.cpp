/*
 * Joins a quest definition with the statistic as it was when the quest was given and a lifetime
 * clock, and turns that record into JSON and back. Progress and the values are not stored: the
 * definition's CompletionType computes them on each call from the start data and the tracker's
 * current data. Tick moves the record's own lifetime and copies its ticks into _time, the one
 * stored field that changes, which lets WriteJson reuse the text before it.
 */
#include "meta/quests/QuestData.h"

#include <charconv>
#include <iterator>
#include <stdexcept>

#include "platform/data/FieldCodecs.h"
#include "platform/data/JsonUtility.h"
#include "platform/data/Resources.h"

namespace meta {
namespace {
constexpr std::string_view kQuestsFolder = "Assets/Quests/";

// Time has to stay the last field, because WriteJson replaces everything after its name with the
// new digits and a closing brace.
struct StoredQuest {
  std::string Scriptable;
  VariableData StartData;
  std::int64_t StartTime = 0;
  std::int64_t Time = 0;
  void Fields(platform::FieldVisitor& v) {
    v.Field("Scriptable", Scriptable);
    v.Field("StartData", StartData);
    v.Field("StartTime", StartTime);
    v.Field("Time", Time);
  }
};
}  // namespace

QuestData::QuestData(Quest* quest, VariableData startData, std::int64_t startTime, std::int64_t time)
    : _scriptable(quest), _startData(std::move(startData)), _startTime(startTime), _time(time) {
  if (quest) _lifeTime = quest->LifeTime;
  // Puts the clock where the record left it, or at the start for a new quest. Without a counted
  // lifetime the two tick values are only kept and saved.
  if (CountedLifeTime* counted = Counted()) {
    counted->StartTicks = startTime;
    counted->CurrentTicks = time;
  }
}

// Uses _scriptable without a check, so callers test it for null first.
const VariableData& QuestData::Current() const { return VariableTracker::Data(_scriptable->AttachedVariable.Key); }

double QuestData::Progress() const {
  if (!_scriptable || !_scriptable->CompletionType) return 0.0;
  return _scriptable->CompletionType->Progress(_startData, Current());
}

double QuestData::Value() const {
  if (!_scriptable || !_scriptable->CompletionType) return 0.0;
  return _scriptable->CompletionType->Value(_startData, Current());
}

double QuestData::StartValue() const {
  if (!_scriptable || !_scriptable->CompletionType) return 0.0;
  return _scriptable->CompletionType->StartValue(_startData, Current());
}

double QuestData::EndValue() const {
  if (!_scriptable || !_scriptable->CompletionType) return 0.0;
  // A start value of 20 and a target of 50 end at 70.
  return StartValue() + _scriptable->CompletionType->TargetScore();
}

std::optional<std::int64_t> QuestData::TryGetRemainingTime() const {
  if (const CountedLifeTime* counted = Counted()) return counted->RemainingTicks();
  return std::nullopt;
}

void QuestData::Tick(float dt) {
  if (CountedLifeTime* counted = Counted()) {
    counted->Tick(dt);
    _time = counted->CurrentTicks;
  }
}

std::string QuestData::ToJson() const {
  StoredQuest stored{platform::Resources::PathOf(_scriptable), _startData, _startTime, _time};
  return platform::JsonUtility::ToJson(stored);
}

void QuestData::WriteJson(std::string& out) const {
  constexpr std::string_view kTimeField = "\"Time\":";
  if (_jsonBeforeTime.empty()) {
    const std::string text = ToJson();
    // Time is the last field: the text ends `"Time":<digits>}`.
    const std::size_t at = text.rfind(kTimeField);
    // Text of another shape is passed on whole and nothing is kept, so the next call tries again.
    if (at == std::string::npos || text.back() != '}') {
      out = text;
      return;
    }
    // Stays valid for the record's life, since the definition, start data and start time are set
    // only on construction.
    _jsonBeforeTime = text.substr(0, at + kTimeField.size());
  }
  // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits.
  char digits[24];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), _time);
  out.assign(_jsonBeforeTime);
  out.append(digits, written.ptr);
  out.push_back('}');
}

QuestData QuestData::FromJson(std::string_view text, std::string_view key) {
  const StoredQuest stored = platform::JsonUtility::FromJson<StoredQuest>(text, key);
  const std::string& path = stored.Scriptable;
  // The path comes from saved text, so it must lie under the quests folder:
  // "Assets/Quests/../X.json" has the right prefix but is refused for its "..". A refused path
  // ends in the same error as one that loads nothing.
  const bool safe =
      path.rfind(kQuestsFolder, 0) == 0 && path.find("..") == std::string::npos && path.find('\\') == std::string::npos;
  Quest* quest = safe ? platform::Resources::Load<Quest>(path) : nullptr;
  if (!quest)
    throw std::runtime_error(std::string(key) + ": field \"Scriptable\" names no quest definition: \"" + path + "\"");
  return QuestData(quest, stored.StartData, stored.StartTime, stored.Time);
}

}  // namespace meta
