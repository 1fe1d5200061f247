/*
 * Checks that a bounded container drops its oldest entries once more than its count have been
 * added, and that Pop takes from the newest end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/circular_quene.h"

namespace {

using Names = std::vector<std::string>;

Names Contents(const CircularQuene<std::string>& q) { return {q.begin(), q.end()}; }

}  // namespace

TEST(CircularQuene, KeepsTheNewestEntriesInOrderOfAddition) {
  struct Case {
    int count;
    Names added;
    Names kept;
  };
  for (const Case& c : {
           Case{10, {"a", "b", "c"}, {"a", "b", "c"}},
           Case{10,
                {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
                {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
           Case{2, {"a", "b", "c", "d"}, {"c", "d"}},
           Case{1, {"a", "b"}, {"b"}},
           Case{0, {"a", "b"}, {}},
       }) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << ", " << c.added.size() << " added");
    CircularQuene<std::string> q(c.count);
    for (const std::string& name : c.added) q.Add(name);
    EXPECT_EQ(Contents(q), c.kept);
    // `count` is the limit, not the number of entries held: it stays 10 with three names added.
    EXPECT_EQ(q.count, c.count);
  }
}

TEST(CircularQuene, PopGivesTheNewestFirstAndMakesRoomAgain) {
  CircularQuene<std::string> q(3);
  for (const char* name : {"title", "lobby", "map", "play"}) q.Add(name);
  EXPECT_EQ(q.Pop(), "play");
  EXPECT_EQ(q.Pop(), "map");
  q.Add("shop");
  q.Add("quest");
  // Four adds into three places leave lobby, map and play; two pops leave lobby, so both new names
  // fit and nothing is dropped.
  EXPECT_EQ(Contents(q), (Names{"lobby", "shop", "quest"}));
  q.erase(q.begin());
  EXPECT_EQ(q.Pop(), "quest");
  EXPECT_EQ(q.Pop(), "shop");
  EXPECT_TRUE(q.empty());
}
