#include "meta/Currency.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

namespace meta {

int Currency::Count() const { return platform::Prefs::GetInt(PrefsKey(), _startCount); }

void Currency::SetCount(int value) {
  value = std::max(value, 0);
  const int old = Count();
  platform::Prefs::SetInt(PrefsKey(), value);
  InvokeCountChangeEvent(value - old);
}

void Currency::InvokeCountChangeEvent(int different) {
  if (_countChanged.ListenerCount() > 0 || _countChanged.GetPersistentEventCount() > 0) _countChanged.Invoke(different);
}

void Currency::Fields(platform::FieldVisitor& v) {
  v.Field("StartCount", _startCount);
  v.Field("ShopIcon", _shopIcon);
}

}  // namespace meta
