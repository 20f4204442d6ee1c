#pragma once
#include "meta/tracking/VariableData.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Object.h"

namespace meta {

// How a quest measures progress on its statistic, from the record when it was given (start) to
// the record now (current).
class ICompleteType : public platform::Reflected {
 public:
  virtual double TargetScore() const = 0;
  virtual double StartValue(const VariableData& start, const VariableData& current) const = 0;
  virtual double Value(const VariableData& start, const VariableData& current) const = 0;
  // Value / target; a target of 0 or less is reached at once.
  double Progress(const VariableData& start, const VariableData& current) const {
    const double target = TargetScore();
    if (!(target > 0.0)) return 1.0;
    return Value(start, current) / target;
  }
};

// Gain _targetScore more: of the increases (IsPositiveOrNegative) or of the decreases.
class GetScore : public ICompleteType {
  PT_REFLECT(meta, GetScore)

 public:
  bool IsPositiveOrNegative = true;
  float _targetScore = 0.f;

  double TargetScore() const override { return _targetScore; }
  double StartValue(const VariableData&, const VariableData&) const override { return 0.0; }
  double Value(const VariableData& start, const VariableData& current) const override {
    return IsPositiveOrNegative ? current.AddValue() - start.AddValue() : current.ReducedValue() - start.ReducedValue();
  }
  void Fields(platform::FieldVisitor& v) override {
    v.Field("IsPositiveOrNegative", IsPositiveOrNegative);
    v.Field("_targetScore", _targetScore);
  }
};

// Reach a best value of _targetScore (counted from the best at the start when attached).
class MaxScore : public ICompleteType {
  PT_REFLECT(meta, MaxScore)

 public:
  float _targetScore = 0.f;
  bool _isAttachedToStartScore = false;

  double TargetScore() const override { return _targetScore; }
  double StartValue(const VariableData& start, const VariableData&) const override {
    return _isAttachedToStartScore ? start.MaxValue() : 0.0;
  }
  double Value(const VariableData& start, const VariableData& current) const override {
    return current.MaxValue() - (_isAttachedToStartScore ? start.MaxValue() : 0.0);
  }
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_targetScore", _targetScore);
    v.Field("_isAttachedToStartScore", _isAttachedToStartScore);
  }
};

}  // namespace meta
