/*
 * Pins down which notifications an observable list and an observable value send, and in which
 * order. Handlers write short texts to a journal that is compared as a whole, so a missing, extra
 * or misplaced call fails the test. In the list, element events come before a single change event;
 * in the value, the plain change event comes before the one that carries old and new.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loot/Observable.h"
#include "loot/ObservableList.h"

namespace {

using loot::ObservableList;

class ObservableListTest : public ::testing::Test {
 protected:
  ObservableListTest() {
    list.ItemAdded().Add([this](const int& v) { journal.push_back("+" + std::to_string(v)); });
    list.ItemRemoved().Add([this](const int& v) { journal.push_back("-" + std::to_string(v)); });
    list.OnChanged().Add([this] { journal.push_back("changed"); });
  }
  ObservableList<int> list;
  std::vector<std::string> journal;
};

TEST_F(ObservableListTest, EachChangeReportsItsElementsThenOneChange) {
  list.Add(1);
  list.Insert(0, 2);
  list.Set(1, 1);  // equal: nothing
  list.Set(1, 3);  // new added before old removed
  // The list is {2, 3} at this point, so the 2 is removed.
  list.RemoveAt(0);
  // Removing a value that is not in the list returns false and adds nothing to the journal.
  EXPECT_FALSE(list.Remove(9));
  list.Add(4);
  // Clearing {3, 4} reports both elements in list order, followed by one change for the whole
  // call.
  list.Clear();
  EXPECT_EQ(journal, (std::vector<std::string>{"+1", "changed", "+2", "changed", "+3", "-1", "changed", "-2", "changed",
                                               "+4", "changed", "-3", "-4", "changed"}));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ObservableListTest, ARaiseRunsOverTheHandlersItStartedWith) {
  utilities::Event<int>::Handler late([this](const int&) { journal.push_back("late"); });
  utilities::Event<int>::Handler second([this](const int&) { journal.push_back("second"); });
  // This handler edits the event while it is being raised. The raise under way still calls
  // `second`, although it was just removed, and `late` has to wait for the next raise.
  utilities::Event<int>::Handler first([&](const int&) {
    journal.push_back("first");
    list.ItemAdded().Remove(second);
    list.ItemAdded().Add(late);
  });
  ObservableList<int> other;
  list = std::move(other);  // a fresh list without the fixture's handlers
  list.ItemAdded().Add(first);
  list.ItemAdded().Add(second);
  list.Add(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  journal.clear();
  // With `first` gone as well, `late` is the one handler left for the second Add.
  list.ItemAdded().Remove(first);
  list.Add(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
}

TEST(ObservableTest, OnlyADifferentValueNotifiesChangedThenOldAndNew) {
  loot::Observable<int> value(3);
  std::vector<std::string> journal;
  // The handler reads the value back and already sees 5, so the new value is stored before anyone
  // is notified.
  value.OnChanged().Add([&] { journal.push_back("changed:" + std::to_string(value.Value())); });
  value.OnChangedValues().Add(
      [&](const int& from, const int& to) { journal.push_back(std::to_string(from) + "->" + std::to_string(to)); });
  value.SetValue(3);
  value.SetValue(5);
  EXPECT_EQ(journal, (std::vector<std::string>{"changed:5", "3->5"}));
  EXPECT_TRUE(value.prevValueInitialized);
  // Equality and hash follow the current value: one that went from 3 to 5 equals one built with 5,
  // and it hashes like the plain int.
  EXPECT_EQ(value, loot::Observable<int>(5));
  EXPECT_EQ(std::hash<loot::Observable<int>>{}(value), std::hash<int>{}(5));
}

}  // namespace
