// Cases found by random operation sequences checked against the standard containers: a trim
// set that points into the trimmed string.
#include "zyrbase/platform/CString.h"

#include <gtest/gtest.h>

#include <string>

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
