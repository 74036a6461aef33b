// Cases found by random operation sequences checked against the standard containers: a trim
// set that points into the trimmed string, and a map moved onto itself.
#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/CString.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct TrimCase {
  const char* text;
  int setAt;  // the set is the tail of the string from this byte
  const char* expected;
};

}  // namespace

// Trim takes its set before it changes the string: trimming the right end first must not
// shorten the set the left end is trimmed with.
TEST(CStringFuzzFound, TrimWithASetInsideTheStringTrimsBothEnds) {
  const TrimCase cases[] = {
      {"aXa", 2, "X"},      // set "a": the right trim leaves "aX", whose byte 2 is gone
      {"abXab", 3, "X"},    // set "ab"
      {"baXab", 4, "aXa"},  // set "b"
      {"a", 0, ""},         // the whole string is the set
  };
  for (const TrimCase& c : cases) {
    CString s(c.text);
    s.Trim(s.GetString() + c.setAt);
    EXPECT_EQ(s.str(), c.expected) << c.text << " from " << c.setAt;
  }
}

// Moving a map onto itself (as a generic swap or a reordering of maps may do) leaves it whole:
// its count, its look-ups and its iteration still agree, and nothing reads a freed entry.
TEST(CMapFuzzFound, MapMovedOntoItselfKeepsItsEntries) {
  CMap<int, int, int, int> map;
  map[7] = 70;
  map[3] = 30;
  CMap<int, int, int, int>& same = map;
  map = std::move(same);
  ASSERT_EQ(map.GetCount(), 2);
  int value = 0;
  EXPECT_TRUE(map.Lookup(7, value));
  EXPECT_EQ(value, 70);
  std::vector<std::pair<int, int>> seen;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    int key = 0;
    map.GetNextAssoc(pos, key, value);
    seen.emplace_back(key, value);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{7, 70}, {3, 30}}));
  EXPECT_TRUE(map.RemoveKey(3));
  EXPECT_EQ(map.GetCount(), 1);
}
