/*
 * Owns the list of active quests and keeps it in step with the preferences. The public calls that
 * read or change the list reach it through List(), which loads the saved records on first use.
 * GiveQuest adds and stores one record, Tick advances them all and drops the expired ones, and
 * RemoveQuest takes one out. Each of these reports to its own listeners first and then to those of
 * anyQuestDataChanged. Everything shared, listeners included, sits in one State that ResetStatics
 * returns to its defaults.
 */
#include "meta/quests/QuestManager.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace meta {
namespace {
// More records than any pool gives: a larger stored count is damaged data.
constexpr std::int64_t kMaxStoredQuests = 1000;

std::string RecordKey(std::size_t index) { return std::string(QuestManager::kRecordPrefix) + std::to_string(index); }
}  // namespace

struct QuestManager::State {
  bool loaded = false;
  // Governs the saves in Tick and RemoveQuest; GiveQuest and the repair at the end of LoadQuests
  // write regardless.
  bool isAutoSave = true;
  // Buffers that SaveQuestsData refills for each record, kept only to reuse their storage.
  std::string saveKey, saveText;
  // Held by pointer so that a record's address survives growth and erasure of the vector;
  // listeners and RemoveQuest identify records by it.
  std::vector<std::unique_ptr<QuestData>> list;
  platform::CallbackList<const QuestData*> questReceived;
  platform::CallbackList<QuestEvent> questRemoved;
  platform::CallbackList<QuestEvent> completionTimeOut;
  platform::CallbackList<> anyQuestDataChanged;
};

QuestManager::State& QuestManager::S() {
  static State state;
  return state;
}

std::vector<std::unique_ptr<QuestData>>& QuestManager::List() {
  if (!S().loaded) LoadQuests();
  return S().list;
}

const std::vector<std::unique_ptr<QuestData>>& QuestManager::QuestsData() { return List(); }

void QuestManager::LoadQuests() {
  State& s = S();
  // Set before any record is read, so a failed record does not make the next List() load again.
  s.loaded = true;
  s.list.clear();
  std::int64_t count = platform::Prefs::GetInt64(kCountKey, 0);
  bool skipped = false;
  if (count < 0 || count > kMaxStoredQuests) {
    platform::Log::Warning("Saved quests: \"" + std::string(kCountKey) + "\" is " + std::to_string(count) +
                           ", outside 0.." + std::to_string(kMaxStoredQuests) + "; reading the records present");
    // A count of -1 reads no records, and 5000 reads the first 1000 keys.
    count = std::clamp<std::int64_t>(count, 0, kMaxStoredQuests);
    skipped = true;
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    const std::string key = RecordKey(i);
    const std::string text = platform::Prefs::GetString(key, "");
    // The try block is inside the loop, so one bad record costs only itself.
    try {
      if (text.empty()) throw std::runtime_error(key + " is missing or empty");
      s.list.push_back(std::make_unique<QuestData>(QuestData::FromJson(text, key)));
    } catch (const std::exception& e) {
      platform::Log::Warning(std::string("Saved quest skipped: ") + e.what());
      skipped = true;
    }
  }
  // Closes the gaps: if record 1 of 0..2 was skipped, the old record 2 is now stored under index 1
  // and the count is 2.
  if (skipped) SaveQuestsData();
}

QuestData& QuestManager::GiveQuest(Quest* quest) {
  if (!quest) throw std::invalid_argument("GiveQuest: no quest definition");
  auto& list = List();
  std::int64_t t = 0;
  // Asks the definition's lifetime only for a start value; the clock that runs is the record's
  // own. Without a counted lifetime t stays 0.
  if (auto* counted = dynamic_cast<CountedLifeTime*>(quest->LifeTime.get())) t = counted->InitStartTime();
  // The same value serves as start and current ticks, so no time has passed yet.
  list.push_back(std::make_unique<QuestData>(quest, quest->AttachedVariable.GetData(), t, t));
  QuestData& record = *list.back();
  // Appending leaves the other records' keys unchanged, so only the count and the new record are
  // written, and this happens before the listeners run.
  platform::Prefs::SetInt64(kCountKey, static_cast<std::int64_t>(list.size()));
  platform::Prefs::SetString(RecordKey(list.size() - 1), record.ToJson());
  S().questReceived.Invoke(&record);
  S().anyQuestDataChanged.Invoke();
  return record;
}

void QuestManager::Tick(float dt) {
  auto& list = List();
  std::vector<const QuestData*> expired;
  // Goes by index and reads the size on each pass, so a listener that gives a new quest may grow
  // the vector during the loop.
  for (std::size_t i = 0; i < list.size(); ++i) {
    QuestData& record = *list[i];
    record.Tick(dt);
    if (record.IsExpired()) {
      // Expired records stay in place until the loop is over, so listeners get a live record and
      // its original index: if 1 and 2 expire together, they are reported as 1 and 2, not 1 and 1.
      expired.push_back(&record);
      S().completionTimeOut.Invoke(QuestEvent{&record, static_cast<int>(i)});
    }
  }
  if (!expired.empty())
    list.erase(std::remove_if(
                   list.begin(), list.end(),
                   [&](const auto& r) { return std::find(expired.begin(), expired.end(), r.get()) != expired.end(); }),
               list.end());
  if (S().isAutoSave) SaveQuestsData();
  S().anyQuestDataChanged.Invoke();
}

void QuestManager::RemoveQuest(const QuestData* data) {
  auto& list = List();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == data; });
  if (it == list.end()) throw std::invalid_argument("RemoveQuest: the quest is not active");
  const int index = static_cast<int>(it - list.begin());
  // These listeners still find the record in the list; those of anyQuestDataChanged below see the
  // list without it.
  S().questRemoved.Invoke(QuestEvent{data, index});
  std::unique_ptr<QuestData> removed = std::move(*it);  // alive until the listeners have run
  list.erase(list.begin() + index);
  S().anyQuestDataChanged.Invoke();
  if (S().isAutoSave) SaveQuestsData();
}

void QuestManager::SaveQuestsData() {
  State& s = S();
  const auto& list = s.list;
  // Records beyond the new count are not erased from the preferences; the count is what keeps
  // LoadQuests from reading them.
  platform::Prefs::SetInt64(kCountKey, static_cast<std::int64_t>(list.size()));
  // Runs at every tick of the quests' clocks: the key and the text are written into kept strings.
  for (std::size_t i = 0; i < list.size(); ++i) {
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), i);
    s.saveKey.assign(kRecordPrefix);
    s.saveKey.append(digits, written.ptr);
    list[i]->WriteJson(s.saveText);
    platform::Prefs::SetString(s.saveKey, s.saveText);
  }
}

bool QuestManager::IsAutoSave() { return S().isAutoSave; }
void QuestManager::SetIsAutoSave(bool value) { S().isAutoSave = value; }
platform::CallbackList<const QuestData*>& QuestManager::QuestReceived() { return S().questReceived; }
platform::CallbackList<QuestEvent>& QuestManager::QuestRemoved() { return S().questRemoved; }
platform::CallbackList<QuestEvent>& QuestManager::CompletionTimeOut() { return S().completionTimeOut; }
platform::CallbackList<>& QuestManager::AnyQuestDataChanged() { return S().anyQuestDataChanged; }

// Drops the records without saving them and leaves the preferences alone, so the next use of the
// list loads what was last stored.
void QuestManager::ResetStatics() {
  State& s = S();
  s.loaded = false;
  s.isAutoSave = true;
  s.list.clear();
  s.questReceived.RemoveAllListeners();
  s.questRemoved.RemoveAllListeners();
  s.completionTimeOut.RemoveAllListeners();
  s.anyQuestDataChanged.RemoveAllListeners();
}

}  // namespace meta
