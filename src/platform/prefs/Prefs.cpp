#include "platform/prefs/Prefs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "platform/log/Log.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/text/Numbers.h"

namespace platform {
namespace {

struct Slot {
  PrefValue value;
  bool present = true;  // false: deleted, kept until the delete is committed
  bool dirty = false;
  bool stored = false;      // holds the value read from the store (no write since)
  bool unreadable = false;  // stored under another kind than asked for, and not convertible
};

constexpr const char* kKindNames[] = {"an int", "a float", "a text"};

std::string KindName(PrefKind kind) { return kKindNames[static_cast<int>(kind)]; }

// The conversions a stored value of another kind gets: a text that is exactly a number, and an
// integral float read as an int. An int is not a float and a number is not a text.
bool ConvertToInt(const PrefValue& v, std::int64_t& out) {
  if (v.kind == PrefKind::Text) return TryParseInt(v.text, out);
  if (v.kind != PrefKind::Float || !std::isfinite(v.floatValue) || std::trunc(v.floatValue) != v.floatValue ||
      std::fabs(v.floatValue) >= 9.2e18f)
    return false;
  out = static_cast<std::int64_t>(v.floatValue);
  return true;
}

bool ConvertToFloat(const PrefValue& v, float& out) {
  return v.kind == PrefKind::Text && TryParseInvariant(v.text, out) && std::isfinite(out);
}

bool Converts(const PrefValue& v, PrefKind to) {
  std::int64_t i = 0;
  float f = 0.f;
  return to == PrefKind::Int ? ConvertToInt(v, i) : to == PrefKind::Float && ConvertToFloat(v, f);
}

using SlotMap = std::map<std::string, Slot, std::less<>>;

// Writes to keys that already exist allocate nothing: the slot is updated in place and its
// node is remembered in `dirty`, whose capacity survives flushes.
struct PrefsState {
  std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefs>();
  SlotMap values;
  std::vector<SlotMap::iterator> dirty;
  std::vector<PrefChange> batch;
  bool deleteAll = false;

  PrefsState() {
    // Touch the log first so that it is destroyed after this state, whose destructor may log.
    (void)Log::ConsoleLevel();
  }
  ~PrefsState() { FlushPending(); }

  void MarkDirty(SlotMap::iterator it) {
    if (it->second.dirty) return;
    it->second.dirty = true;
    dirty.push_back(it);
  }

  Slot& SlotFor(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) it = values.emplace(std::string(key), Slot{}).first;
    return it->second;
  }

  const Slot* Find(std::string_view key) const {
    auto it = values.find(key);
    return it != values.end() && it->second.present ? &it->second : nullptr;
  }

  // A stored value that is replaced by one of another kind it does not convert to is kept aside.
  void KeepAside(std::string_view key, const PrefValue& old) {
    store->KeepAside(PrefEntry{std::string(key), old.kind, old.intValue, old.floatValue, old.text},
                     "stored as " + KindName(old.kind) + ", replaced by a value of another kind");
    Log::Warning("Preferences: key \"" + std::string(key) + "\" held " + KindName(old.kind) +
                 " that does not convert to the kind now written; the old value is kept aside");
  }

  // A key read as another kind than it holds: a stored value that converts exactly is read,
  // one that does not is reported once and kept (never silently replaced). Values written in
  // this run read only as their own kind.
  template <typename T, typename Convert>
  T ReadAs(std::string_view key, PrefKind kind, T defaultValue, Convert convert) {
    auto it = values.find(key);
    if (it == values.end() || !it->second.present || !it->second.stored) return defaultValue;
    Slot& s = it->second;
    T converted{};
    if (convert(s.value, converted)) return converted;
    if (!s.unreadable) {
      s.unreadable = true;
      Log::Warning("Preferences: key \"" + std::string(key) + "\" is stored as " + KindName(s.value.kind) +
                   " that does not convert to " + KindName(kind) + "; it reads as the default and its value is kept");
    }
    return defaultValue;
  }

  // Runs `assign` on the key's value unless `same` says it already holds the new one.
  template <typename Same, typename Assign>
  void Write(std::string_view key, Same same, Assign assign) {
    auto it = values.find(key);
    if (it == values.end()) {
      it = values.emplace(std::string(key), Slot{}).first;
    } else if (it->second.present && same(it->second.value)) {
      return;
    }
    std::optional<PrefValue> old;
    if (it->second.present && it->second.stored) old = it->second.value;
    it->second.present = true;
    it->second.stored = false;
    it->second.unreadable = false;
    assign(it->second.value);
    if (old && old->kind != it->second.value.kind && !Converts(*old, it->second.value.kind)) KeepAside(key, *old);
    MarkDirty(it);
  }

  void FlushPending() {
    if (dirty.empty() && !deleteAll) return;
    batch.clear();
    for (SlotMap::iterator it : dirty) {
      batch.push_back({it->first, it->second.present ? &it->second.value : nullptr});
    }
    if (!store->Commit(deleteAll, batch)) {
      if (!store->TakeFreshStart()) return;
      // The store started an empty file: everything the game holds goes into it.
      for (auto it = values.begin(); it != values.end(); ++it)
        if (it->second.present) MarkDirty(it);
      deleteAll = false;
      batch.clear();
      for (SlotMap::iterator it : dirty) batch.push_back({it->first, it->second.present ? &it->second.value : nullptr});
      if (!store->Commit(false, batch)) return;
    }
    for (SlotMap::iterator it : dirty) {
      if (it->second.present)
        it->second.dirty = false;
      else
        values.erase(it);
    }
    dirty.clear();
    batch.clear();
    deleteAll = false;
  }

  void Load() {
    values.clear();
    dirty.clear();
    deleteAll = false;
    for (PrefEntry& e : store->LoadAll()) {
      Slot& s = SlotFor(e.key);
      s.value = PrefValue{e.kind, e.intValue, e.floatValue, std::move(e.text)};
      s.stored = true;
    }
  }
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const std::int64_t value = GetInt64(key, defaultValue);
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t Prefs::GetInt64(std::string_view key, std::int64_t defaultValue) {
  const Slot* s = State().Find(key);
  if (s && s->value.kind == PrefKind::Int) return s->value.intValue;
  return State().ReadAs(key, PrefKind::Int, defaultValue, ConvertToInt);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const Slot* s = State().Find(key);
  if (s && s->value.kind == PrefKind::Float) return s->value.floatValue;
  return State().ReadAs(key, PrefKind::Float, defaultValue, ConvertToFloat);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Slot* s = State().Find(key);
  if (s && s->value.kind == PrefKind::Text) return s->value.text;
  return State().ReadAs(key, PrefKind::Text, std::string(defaultValue),
                        [](const PrefValue&, std::string&) { return false; });
}

void Prefs::SetInt(std::string_view key, int value) { SetInt64(key, value); }

void Prefs::SetInt64(std::string_view key, std::int64_t value) {
  State().Write(
      key, [&](const PrefValue& v) { return v.kind == PrefKind::Int && v.intValue == value; },
      [&](PrefValue& v) {
        v.kind = PrefKind::Int;
        v.intValue = value;
      });
}

void Prefs::SetFloat(std::string_view key, float value) {
  // Compared by bits, so NaN counts as unchanged and 0 vs -0 as a change.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  State().Write(
      key,
      [&](const PrefValue& v) {
        return v.kind == PrefKind::Float && std::bit_cast<std::uint32_t>(v.floatValue) == bits;
      },
      [&](PrefValue& v) {
        v.kind = PrefKind::Float;
        v.floatValue = value;
      });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  State().Write(
      key, [&](const PrefValue& v) { return v.kind == PrefKind::Text && v.text == value; },
      [&](PrefValue& v) {
        v.kind = PrefKind::Text;
        v.text.assign(value);
      });
}

bool Prefs::HasKey(std::string_view key) { return State().Find(key) != nullptr; }

void Prefs::DeleteKey(std::string_view key) {
  PrefsState& state = State();
  auto it = state.values.find(key);
  if (it == state.values.end() || !it->second.present) return;
  it->second.present = false;
  state.MarkDirty(it);
}

void Prefs::DeleteAll() {
  PrefsState& state = State();
  state.values.clear();
  state.dirty.clear();
  state.deleteAll = true;
}

void Prefs::Flush() { State().FlushPending(); }

std::string Prefs::NotSavingReason() { return std::string(State().store->NotSavingReason()); }

void Prefs::Use(std::unique_ptr<PrefsStore> store) {
  PrefsState& state = State();
  state.FlushPending();
  if (!state.dirty.empty() || state.deleteAll) {
    Log::Warning("Preferences: " + FormatUInt(state.dirty.size()) +
                 " unsaved changes were dropped when the store was switched");
  }
  state.store = store ? std::move(store) : std::make_unique<MemoryPrefs>();
  state.Load();
}

void Prefs::Reset() { Use(std::make_unique<MemoryPrefs>()); }

std::vector<PrefEntry> Prefs::All() {
  std::vector<PrefEntry> entries;
  const PrefsState& state = State();
  entries.reserve(state.values.size());
  for (const auto& [key, s] : state.values) {
    if (!s.present) continue;
    PrefEntry& e = entries.emplace_back();
    e.key = key;
    e.kind = s.value.kind;
    switch (s.value.kind) {
      case PrefKind::Int:
        e.intValue = s.value.intValue;
        break;
      case PrefKind::Float:
        e.floatValue = s.value.floatValue;
        break;
      case PrefKind::Text:
        e.text = s.value.text;
        break;
    }
  }
  return entries;
}

}  // namespace platform
