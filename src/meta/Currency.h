#pragma once
#include <string>

#include "platform/core/Action.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Object.h"
#include "platform/ui/Sprite.h"

namespace meta {

// A currency asset (content/Assets/Currencies/<Name>.json). Its count is the integer saved under
// "Currency.<Name>" (StartCount until something is stored), so two assets of one name share a
// count; every change of the count is announced with the difference.
class Currency : public platform::Object {
  PT_REFLECT(meta, Currency)

 public:
  std::string PrefsKey() const { return "Currency." + name; }
  int StartCount() const { return _startCount; }
  platform::Sprite* ShopIcon() const { return _shopIcon.get(); }

  virtual int Count() const;
  // Never below 0; listeners get new − old, after the new count is stored.
  virtual void SetCount(int value);

  // Listeners of count changes, called with the change.
  platform::CallbackList<int>& CountChanged() { return _countChanged; }
  // Raises CountChanged with `different` when anyone listens.
  void InvokeCountChangeEvent(int different);

  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::CallbackList<int> _countChanged;
  int _startCount = 0;
  platform::AssetRef<platform::Sprite> _shopIcon;
};

}  // namespace meta
