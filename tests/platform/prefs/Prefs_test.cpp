/*
 * Checks how Prefs answers reads from memory and what it hands to its store on a flush. The
 * fixture installs a recording store that starts with one saved key. Tests change values through
 * the static Prefs calls, flush, and compare the recorded batches, written by Keys as short text
 * such as "b a -gone". The batches and the refuse switch belong to the fixture, so they can be
 * read and set while Prefs owns the store, and read after it is replaced.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/MemoryPrefs.h"

namespace platform {
namespace {

// A store that records every batch it is offered and can refuse them.
struct RecordingStore final : PrefsStore {
  struct Batch {
    bool deleteAll;
    std::vector<std::pair<std::string, std::optional<PrefValue>>> changes;
  };
  std::vector<PrefEntry> initial;
  std::vector<Batch>* batches;
  bool* refuse;

  RecordingStore(std::vector<Batch>* b, bool* r) : batches(b), refuse(r) {}
  std::vector<PrefEntry> LoadAll() override { return initial; }
  bool Commit(bool deleteAll, std::span<const PrefChange> changes) override {
    Batch& batch = batches->emplace_back();
    batch.deleteAll = deleteAll;
    for (const PrefChange& c : changes) {
      // A change without a value is a delete and is kept as nullopt, which Keys shows with a
      // leading "-".
      batch.changes.emplace_back(std::string(c.key), c.value ? std::optional<PrefValue>(*c.value) : std::nullopt);
    }
    // The batch is recorded before this answer, so the number of batches counts offers, refused
    // ones included.
    return !*refuse;
  }
};

class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() {
    auto store = std::make_unique<RecordingStore>(&batches, &refuse);
    store->initial = {{"saved", PrefKind::Int, 7, 0.f, ""}};
    Prefs::Use(std::move(store));
  }
  // Must happen while the batches and the refuse flag still exist, since the store points to both
  // and may get a last batch here.
  ~PrefsTest() override { Prefs::Reset(); }

  // The keys of one recorded batch with "-" marking deletes, e.g. "a b -c".
  std::string Keys(const RecordingStore::Batch& batch) const {
    std::string text;
    for (const auto& [key, value] : batch.changes) text += (text.empty() ? "" : " ") + (value ? key : "-" + key);
    return text;
  }

  std::vector<RecordingStore::Batch> batches;
  bool refuse = false;
};

TEST_F(PrefsTest, EachKindReadsBackOnlyAsItsOwnKind) {
  Prefs::SetInt("i", -5);
  Prefs::SetFloat("f", 2.5f);
  Prefs::SetString("t", "text");
  EXPECT_EQ(Prefs::GetInt("i", 1), -5);
  // A read as another kind returns the caller's default. The defaults differ from the stored
  // values, so a silent conversion would show: 2.5 read as an int must give 1, not 2.
  EXPECT_EQ(Prefs::GetFloat("i", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("i", "d"), "d");
  EXPECT_EQ(Prefs::GetInt("f", 1), 1);
  EXPECT_EQ(Prefs::GetFloat("f", 1.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("f", "d"), "d");
  EXPECT_EQ(Prefs::GetInt("t", 1), 1);
  EXPECT_EQ(Prefs::GetFloat("t", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("t", "d"), "text");
  for (const char* key : {"i", "f", "t", "saved"}) EXPECT_TRUE(Prefs::HasKey(key)) << key;
  EXPECT_FALSE(Prefs::HasKey("missing"));
  EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
  EXPECT_EQ(Prefs::GetString("missing"), "");

  // Writing another kind replaces the entry's kind.
  Prefs::SetString("i", "now text");
  EXPECT_EQ(Prefs::GetInt("i", 1), 1);
  EXPECT_EQ(Prefs::GetString("i"), "now text");
}

TEST_F(PrefsTest, SelectingAStoreLoadsItsValuesAndFlushesTheOldOne) {
  EXPECT_EQ(Prefs::GetInt("saved"), 7);
  Prefs::SetInt("unsaved", 1);
  Prefs::Use(std::make_unique<MemoryPrefs>(std::vector<PrefEntry>{{"other", PrefKind::Text, 0, 0.f, "x"}}));
  ASSERT_EQ(batches.size(), 1u);
  // Only the pending change is handed over; "saved" came from the store and was not touched.
  EXPECT_EQ(Keys(batches[0]), "unsaved");
  EXPECT_FALSE(Prefs::HasKey("saved"));
  EXPECT_EQ(Prefs::GetString("other"), "x");
}

TEST_F(PrefsTest, OneFlushHandsOverOneBatchOfTheNetChanges) {
  Prefs::Flush();
  EXPECT_TRUE(batches.empty()) << "nothing changed, so nothing is committed";

  Prefs::SetInt("b", 1);
  Prefs::SetInt("b", 2);
  Prefs::SetInt("saved", 7);  // the value it already has
  Prefs::SetFloat("a", 0.5f);
  Prefs::SetInt("gone", 3);
  Prefs::DeleteKey("gone");
  Prefs::DeleteKey("never-set");
  Prefs::Flush();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_FALSE(batches[0].deleteAll);
  // Changes keep the order in which the keys were first touched. Two writes to "b" become one with
  // the last value, 2. "gone" still yields a delete, while "never-set" yields nothing because
  // there was no entry to remove.
  EXPECT_EQ(Keys(batches[0]), "b a -gone");
  ASSERT_TRUE(batches[0].changes[0].second);
  EXPECT_EQ(batches[0].changes[0].second->intValue, 2);

  Prefs::Flush();
  EXPECT_EQ(batches.size(), 1u);
  EXPECT_FALSE(Prefs::HasKey("gone"));

  // A key deleted and written again in one frame ends up written.
  Prefs::DeleteKey("b");
  Prefs::SetInt("b", 9);
  Prefs::Flush();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(Keys(batches[1]), "b");
  EXPECT_EQ(Prefs::GetInt("b"), 9);
}

TEST_F(PrefsTest, DeleteAllClearsAndKeepsLaterWritesOfTheSameFrame) {
  Prefs::SetInt("x", 1);
  Prefs::DeleteAll();
  Prefs::SetString("after", "kept");
  EXPECT_FALSE(Prefs::HasKey("saved"));
  EXPECT_FALSE(Prefs::HasKey("x"));
  Prefs::Flush();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_TRUE(batches[0].deleteAll);
  // "x" was written before DeleteAll, so the flag covers it and it needs no change of its own.
  EXPECT_EQ(Keys(batches[0]), "after");
  ASSERT_EQ(Prefs::All().size(), 1u);
  EXPECT_EQ(Prefs::All()[0].text, "kept");
}

TEST_F(PrefsTest, ARefusedBatchStaysPendingAndIsOfferedAgain) {
  refuse = true;
  Prefs::DeleteAll();
  Prefs::SetInt("a", 1);
  Prefs::Flush();
  Prefs::SetInt("b", 2);
  Prefs::DeleteKey("a");
  // Reads follow the newest state in memory, whether or not the store accepted it.
  EXPECT_EQ(Prefs::GetInt("a", -1), -1);
  refuse = false;
  Prefs::Flush();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_TRUE(batches[1].deleteAll);
  // The refused batch is merged with the later changes: the deleteAll flag is carried over, "a"
  // turns from a write into a delete in its old place, and "b" follows.
  EXPECT_EQ(Keys(batches[1]), "-a b");
  Prefs::Flush();
  EXPECT_EQ(batches.size(), 2u);
}

TEST_F(PrefsTest, AllListsLiveEntriesSortedByKeyBytes) {
  Prefs::SetString("b", "text");
  Prefs::SetFloat("B", 1.25f);
  Prefs::SetInt("a", 3);
  Prefs::SetInt("\xc3\xa9", 4);  // a UTF-8 key sorts after ASCII
  Prefs::SetInt("deleted", 5);
  Prefs::DeleteKey("deleted");
  const std::vector<PrefEntry> all = Prefs::All();
  std::vector<std::string> keys;
  for (const PrefEntry& e : all) keys.push_back(e.key);
  // Bytes compare as unsigned: "B" is 0x42, "a" is 0x61, and 0xc3 comes last, where a signed
  // comparison would put it first.
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "b", "saved", "\xc3\xa9"}));
  EXPECT_EQ(all[0].kind, PrefKind::Float);
  EXPECT_EQ(all[0].floatValue, 1.25f);
  EXPECT_EQ(all[1].intValue, 3);
  EXPECT_EQ(all[2].kind, PrefKind::Text);
  EXPECT_EQ(all[2].text, "text");
}

}  // namespace
}  // namespace platform
