#include "platform/prefs/Prefs.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>

#include "platform/log/Log.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/text/Numbers.h"

namespace platform {
namespace {

struct Slot {
  PrefValue value;
  bool present = true;  // false: deleted, kept until the delete is committed
  bool dirty = false;
};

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

  // Runs `assign` on the key's value unless `same` says it already holds the new one.
  template <typename Same, typename Assign>
  void Write(std::string_view key, Same same, Assign assign) {
    auto it = values.find(key);
    if (it == values.end()) {
      it = values.emplace(std::string(key), Slot{}).first;
    } else if (it->second.present && same(it->second.value)) {
      return;
    }
    it->second.present = true;
    assign(it->second.value);
    MarkDirty(it);
  }

  void FlushPending() {
    if (dirty.empty() && !deleteAll) return;
    batch.clear();
    for (SlotMap::iterator it : dirty) {
      batch.push_back({it->first, it->second.present ? &it->second.value : nullptr});
    }
    if (!store->Commit(deleteAll, batch)) return;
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
    }
  }
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const Slot* s = State().Find(key);
  if (!s || s->value.kind != PrefKind::Int) return defaultValue;
  return static_cast<int>(
      std::clamp<std::int64_t>(s->value.intValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t Prefs::GetInt64(std::string_view key, std::int64_t defaultValue) {
  const Slot* s = State().Find(key);
  return s && s->value.kind == PrefKind::Int ? s->value.intValue : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const Slot* s = State().Find(key);
  return s && s->value.kind == PrefKind::Float ? s->value.floatValue : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Slot* s = State().Find(key);
  return s && s->value.kind == PrefKind::Text ? s->value.text : std::string(defaultValue);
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
