/*
 * Reads and writes a currency's count straight through the preferences, with no copy in memory,
 * and announces each write to listeners.
 */
#include "meta/Currency.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/text/Numbers.h"

namespace meta {

std::int64_t Currency::Count() const { return platform::Prefs::GetInt64(PrefsKey(), _startCount); }

void Currency::SetCount(std::int64_t value) {
  value = std::max<std::int64_t>(value, 0);
  // Read before the write, or the difference would come out as 0. With 30 stored, SetCount(-5)
  // stores 0 and announces -30; setting 30 again announces 0.
  const std::int64_t old = Count();
  platform::Prefs::SetInt64(PrefsKey(), value);
  InvokeCountChangeEvent(platform::SaturatingSub(value, old));
}

void Currency::AddCount(std::int64_t amount) { SetCount(platform::SaturatingAdd(Count(), amount)); }

void Currency::InvokeCountChangeEvent(std::int64_t different) {
  if (_countChanged.ListenerCount() > 0 || _countChanged.GetPersistentEventCount() > 0) _countChanged.Invoke(different);
}

void Currency::Fields(platform::FieldVisitor& v) {
  v.Field("StartCount", _startCount);
  v.Field("ShopIcon", _shopIcon);
}

}  // namespace meta
