/*
 * Writes one statistic's values into a text label. Start() shows what is already recorded, and
 * between OnEnable() and OnDisable() a listener on the shared change event picks out its own
 * statistic by key.
 */
#include "meta/tracking/TrackVariableVisual.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/RefCodec.h"
#include "platform/text/TextUtil.h"

namespace meta {

void TrackVariableVisual::Show(const VariableData& data) {
  if (platform::Text* label = text.Get())
    label->text = platform::Format("current:{0} \nmax:{1} \nall sum:{2}", data.CurrentIntValue, data.MaxIntValue,
                                   data.AddIntValue);
}

void TrackVariableVisual::Start() {
  VariableData data;
  if (VariableTracker::TryGetData(Variable.Key, data))
    Show(data);
  else
    platform::Log::Debug("data not found!");
}

void TrackVariableVisual::OnEnable() {
  // Holds a Ref instead of a plain pointer, so the callback can find the view gone and do nothing.
  _listener = platform::Action<VariableData>([self = platform::Ref<TrackVariableVisual>(this)](VariableData data) {
    if (TrackVariableVisual* view = self.Get(); view && data.Key == view->Variable.Key) view->Show(data);
  });
  VariableTracker::DataChange().AddListener(_listener);
  _subscribed = true;
}

void TrackVariableVisual::OnDisable() {
  // The flag keeps a disable without an earlier enable from removing a listener that was not
  // added.
  if (_subscribed) VariableTracker::DataChange().RemoveListener(_listener);
  _subscribed = false;
}

void TrackVariableVisual::Fields(platform::FieldVisitor& v) {
  v.Field("Variable", Variable);
  v.Field("text", text);
}

}  // namespace meta
