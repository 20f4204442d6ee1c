#pragma once
#include <string>

#include "platform/core/Action.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Object.h"

namespace meta {

// A currency asset (content/Assets/Currencies/<Name>.json). Its count is the integer saved under
// "Currency.<Name>" (StartCount until something is stored); every change of the count is
// announced with the difference. Prices, rewards and views come with the economy.
class Currency : public platform::Object {
  PT_REFLECT(meta, Currency)

 public:
  std::string PrefsKey() const { return "Currency." + name; }
  int StartCount() const { return _startCount; }

  virtual int Count() const;
  // Never below 0; listeners get the change.
  virtual void SetCount(int value);

  // Listeners of count changes, called with new − old after each change.
  platform::CallbackList<int>& CountChanged() { return _countChanged; }
  void InvokeCountChangeEvent(int different);

  void Fields(platform::FieldVisitor& v) override { v.Field("StartCount", _startCount); }

 private:
  platform::CallbackList<int> _countChanged;
  int _startCount = 0;
};

}  // namespace meta
