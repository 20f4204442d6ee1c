#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "meta/quests/Quest.h"
#include "platform/data/AssetRef.h"

namespace meta {

// An active quest: its definition, the statistic when it was given and its lifetime's ticks.
// Each record has its own copy of the definition's lifetime, so a definition listed in two pools
// or given twice keeps two separate clocks.
class QuestData {
 public:
  QuestData(Quest* quest, VariableData startData, std::int64_t startTime, std::int64_t time);

  Quest* Scriptable() const { return _scriptable; }
  const VariableData& StartData() const { return _startData; }
  std::int64_t StartTime() const { return _startTime; }
  std::int64_t Time() const { return _time; }

  double Progress() const;
  double Value() const;
  double StartValue() const;
  double EndValue() const;
  bool IsCompleted() const { return Progress() >= 1.0; }
  // The remaining ticks of a counted lifetime; nothing without one.
  std::optional<std::int64_t> TryGetRemainingTime() const;

  ILifeTime* LifeTime() const { return _lifeTime.get(); }
  CountedLifeTime* Counted() const { return dynamic_cast<CountedLifeTime*>(_lifeTime.get()); }
  // Advances a counted lifetime by dt and copies its ticks into Time.
  void Tick(float dt);
  bool IsExpired() const { return _lifeTime && _lifeTime->Progress() >= 1.f; }

  // The stored form: JSON of Scriptable (the definition's asset path), StartData, StartTime, Time.
  std::string ToJson() const;
  // The same text written into `out`, reusing its storage: only Time changes while a quest runs,
  // so the text before it is made once per record.
  void WriteJson(std::string& out) const;
  // The record stored as `text` under the preference `key`. Throws std::runtime_error naming the
  // key and the field for bad JSON or a definition that is not a quest of the content folder.
  static QuestData FromJson(std::string_view text, std::string_view key);

 private:
  const VariableData& Current() const;

  Quest* _scriptable;
  VariableData _startData;
  std::int64_t _startTime;
  std::int64_t _time;
  platform::Poly<ILifeTime> _lifeTime;
  mutable std::string _jsonBeforeTime;  // ToJson's text up to Time's value; empty until first written
};

}  // namespace meta
