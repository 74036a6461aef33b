// The inverse sine and cosine at the ends of their domain and one double beyond: the ends and
// the double inside pass, the next double outside refuses with the domain message.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/parser/ParserTestHelpers.h"

using namespace parsertest;

TEST(ParserTolLimit, InverseFunctionsAtTheEndsOfTheirDomain) {
  constexpr double kRad = 57.29577951308232;
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // 1.0000000000000002 is the double after 1; 0.99999999999999989 the one before.
  const Case cases[] = {
      {"__NUMBER_INPUT__ ASIN(1)", true, std::asin(1.0) * kRad},
      {"__NUMBER_INPUT__ ASIN(-1)", true, std::asin(-1.0) * kRad},
      {"__NUMBER_INPUT__ ACOS(-1)", true, std::acos(-1.0) * kRad},
      {"__NUMBER_INPUT__ ACOS(0.5*2)", true, 0.0},
      {"__NUMBER_INPUT__ ASIN(0.99999999999999989)", true, std::asin(std::nextafter(1.0, 0.0)) * kRad},
      {"__NUMBER_INPUT__ ASIN(1.0000000000000002)", false, 0.0},
      {"__NUMBER_INPUT__ ACOS(-1.0000000000000002)", false, 0.0},
      {"__NUMBER_INPUT__ ACOS(-(1+2.2204460492503131E-16))", false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingParser parser;
    parser.m_bDoubleMode = 1;
    EXPECT_EQ(parser.Parse(c.text), c.ok ? 1 : 0);
    if (c.ok) {
      EXPECT_EQ(describe(parser.m_cmdResult), std::vector<std::string>{d(c.value)});
      EXPECT_TRUE(parser.messages.empty());
    } else {
      ASSERT_GE(parser.messages.size(), 2u);
      EXPECT_EQ(parser.messages[parser.messages.size() - 2], "asin(x) , acos(x) ==> ( -1 <= x <= 1 )");
    }
  }
}
