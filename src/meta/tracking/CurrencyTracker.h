#pragma once
#include <string>
#include <vector>

#include "meta/Currency.h"
#include "platform/core/Action.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"

namespace meta {

// Keeps a statistic of each listed currency's count: KeyPrefix + the currency's name (or the
// entry's own name), updated on every change of the count while active and once on the first frame.
class CurrencyTracker : public platform::Behaviour {
  PT_REFLECT(meta, CurrencyTracker)

 public:
  struct Entry {
    platform::AssetRef<Currency> Data;
    bool isUseCustomName = false;
    std::string name;
    void Fields(platform::FieldVisitor& v) {
      v.Field("Data", Data);
      v.Field("isUseCustomName", isUseCustomName);
      v.Field("name", name);
    }
  };

  std::string KeyPrefix;
  std::vector<Entry> Entries;

  std::string KeyOf(const Entry& entry) const;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("KeyPrefix", KeyPrefix);
    v.Field("Entries", Entries);
  }

 private:
  void Store(const Entry& entry) const;

  std::vector<platform::Action<std::int64_t>> _listeners;  // one per entry while active
};

}  // namespace meta
