/*
 * Feeds batches of lines through a RepeatFolder and compares what comes out: a back-to-back run
 * collapses into one line and a count, while a line that recurs between others is shown a limited
 * number of times.
 */
#include "platform/log/RepeatFolder.h"

#include <gtest/gtest.h>

namespace {

using platform::RepeatFolder;
using Lines = std::vector<std::string>;

Lines Feed(RepeatFolder& folder, const Lines& in) {
  Lines out;
  for (const std::string& line : in)
    for (std::string& shown : folder.Add(line)) out.push_back(std::move(shown));
  // The folder cannot know that the input has ended, so the count of a run still open comes out
  // here.
  for (std::string& shown : folder.Flush()) out.push_back(std::move(shown));
  return out;
}

TEST(RepeatFolderTest, ARunOfTheSameLineIsPrintedOnceWithItsCount) {
  RepeatFolder folder;
  EXPECT_EQ(Feed(folder, {"[info] a", "[info] a", "[info] a", "[info] b", "[info] a", "[info] c", "[info] c"}),
            (Lines{"[info] a", "... repeated 2 times", "[info] b", "[info] a", "[info] c", "... repeated 1 times"}));
}

TEST(RepeatFolderTest, ALineThatKeepsComingBackBetweenOthersIsThinnedOut) {
  RepeatFolder folder;
  Lines in;
  for (int i = 0; i < 1509; ++i) {
    in.push_back("[info] saved");
    in.push_back("[debug] step " + std::to_string(i));
  }
  int saved = 0;
  Lines counts;
  for (const std::string& line : Feed(folder, in)) {
    if (line.rfind("[info] saved", 0) != 0) continue;
    ++saved;
    if (line != "[info] saved") counts.push_back(line);
  }
  // kMaxShown plain copies, plus the two copies that carry a count.
  EXPECT_EQ(saved, static_cast<int>(RepeatFolder::kMaxShown) + 2);
  EXPECT_EQ(counts, (Lines{"[info] saved (seen 100 times so far)", "[info] saved (seen 1000 times so far)"}));
}

}  // namespace
