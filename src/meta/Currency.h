#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Action.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Object.h"
#include "platform/ui/Sprite.h"

namespace meta {

// A currency asset (content/Assets/Currencies/<Name>.json). Its count is the 64-bit integer saved
// under "Currency.<Name>" (StartCount until something is stored), so two assets of one name share
// a count; every change of the count is announced with the difference. Counts are added to and
// taken from with AddCount, which saturates instead of wrapping.
class Currency : public platform::Object {
  PT_REFLECT(meta, Currency)

 public:
  std::string PrefsKey() const { return "Currency." + name; }
  std::int64_t StartCount() const { return _startCount; }
  platform::Sprite* ShopIcon() const { return _shopIcon.get(); }

  virtual std::int64_t Count() const;
  // Never below 0; listeners get new − old, after the new count is stored.
  virtual void SetCount(std::int64_t value);
  // SetCount(Count() + amount), clamped at the 64-bit limits (a negative amount takes away).
  void AddCount(std::int64_t amount);

  // Listeners of count changes, called with the change.
  platform::CallbackList<std::int64_t>& CountChanged() { return _countChanged; }
  // Raises CountChanged with `different` when anyone listens.
  void InvokeCountChangeEvent(std::int64_t different);

  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::CallbackList<std::int64_t> _countChanged;
  std::int64_t _startCount = 0;
  platform::AssetRef<platform::Sprite> _shopIcon;
};

}  // namespace meta
