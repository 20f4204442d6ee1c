#pragma once
#include "meta/tracking/TrackingVariable.h"
#include "platform/core/Action.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace meta {

// A debug view of one statistic: "current:{0} \nmax:{1} \nall sum:{2}" in its text, kept up to
// date while active.
class TrackVariableVisual : public platform::Behaviour {
  PT_REFLECT(meta, TrackVariableVisual)

 public:
  TrackingVariable Variable;
  platform::Ref<platform::Text> text;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void Show(const VariableData& data);

  platform::Action<VariableData> _listener;
  bool _subscribed = false;
};

}  // namespace meta
