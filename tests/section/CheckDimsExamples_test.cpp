// The message-giving dimension check by shape index: each rule's own message, the order in
// which the rules are tried (the first that fails names the section), equal values passing
// the strict comparisons, and the indices the check has no rules for. Every case breaks one
// rule of an otherwise sound section, worked by hand from the rule's relation.
//
// The check is not exported; the test binary compiles the worker's sources in (tests.cmake).
#include <gtest/gtest.h>

#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

struct MessageCase {
  int index;
  double D[8];
  int expected;
  const char* message;  // null: the string is not touched
  const char* why;
};

const MessageCase kMessageCases[] = {
    // Channel (1): D0 H, D1 B1, D2 tw, D3 tf1, D4 B2, D5 tf2, D6 r1, D7 r2.
    {1, {300, 90, 9, 0, 0, 0, 0, 0}, 0, "Size = 0", "no top flange"},
    {1, {300, 90, 9, 301, 0, 0, 0, 0}, 0, "tf1 > H", "top flange deeper than the section"},
    {1, {300, 90, 9, 301, 0, 302, 0, 0}, 0, "tf1 > H", "tf1 is tried before tf2"},
    {1, {300, 90, 91, 13, 0, 0, 0, 0}, 0, "tw > B1", "web wider than the top flange"},
    {1, {300, 90, 9, 300, 0, 300, 0, 0}, 1, nullptr, "flanges as deep as the section pass"},
    {1, {300, 90, 90, 13, 90, 0, 0, 0}, 1, nullptr, "web as wide as both flanges passes"},
    // (B1 - tw) - r2 = 81 - 5 = 76 against r1: 76 passes, 77 fails.
    {1, {300, 90, 9, 13, 0, 0, 76, 5}, 1, nullptr, "r1 = B - tw - r2 passes"},
    {1, {300, 90, 9, 13, 0, 0, 77, 5}, 0, "r1 > (B-tw-r2)", "r1 just beyond B - tw - r2"},
    // The narrower flange governs the radius: B2 = 60 gives 60 - 9 - 5 = 46.
    {1, {300, 90, 9, 13, 60, 0, 47, 5}, 0, "r1 > (B-tw-r2)", "r1 beyond the narrower bottom flange"},
    {1, {300, 90, 9, 13, 120, 0, 76, 5}, 1, nullptr, "a wider bottom flange leaves B1 governing"},
    {1, {300, 90, 9, 13, 0, 0, 0, 13}, 1, nullptr, "r2 = tf passes"},
    // H (2): the root radius against half the flange outstand, (B/2 - tw/2) - r2.
    {2, {300, 200, 10, 0, 0, 0, 0, 0}, 0, "Size = 0", "no top flange"},
    {2, {300, 200, 10, 15, 0, 301, 0, 0}, 0, "tf2 > H", "bottom flange deeper than the section"},
    {2, {300, 200, 201, 15, 0, 0, 0, 0}, 0, "tw > B1", "web wider than the top flange"},
    {2, {300, 200, 10, 15, 9, 0, 0, 0}, 0, "tw > B2", "web wider than the bottom flange"},
    {2, {300, 200, 10, 15, 0, 0, 90, 5}, 1, nullptr, "r1 = B/2 - tw/2 - r2 passes"},
    {2, {300, 200, 10, 15, 0, 0, 91, 5}, 0, "r1 > (B/2-tw/2-r2)", "r1 just beyond half the outstand"},
    {2, {300, 200, 10, 15, 0, 12, 0, 13}, 0, "r2 > tf", "the thinner bottom flange governs r2"},
    // Box (4): D4 C between the web centre lines, D5 tf2.
    {4, {400, 300, 10, 0}, 0, "Size = 0", "no top flange"},
    {4, {400, 300, 10, 401}, 0, "tf1 > H", "top flange deeper than the box"},
    {4, {400, 300, 10, 20, 0, 401}, 0, "tf2 > H", "bottom flange deeper than the box"},
    {4, {400, 300, 150, 20}, 1, nullptr, "tw = B/2 passes"},
    {4, {400, 300, 10, 20, 290}, 1, nullptr, "C = B - tw passes"},
    {4, {400, 300, 10, 20, 10}, 1, nullptr, "C = tw passes"},
    // Pipe (5), solid octagon (13), tracks (14 to 16).
    {5, {100, 0}, 0, "Size = 0", "no wall"},
    {13, {300, 200, 40, 151}, 0, "Db > H/2", "corner cuts deeper than half the depth"},
    {13, {300, 200, 100, 150}, 1, nullptr, "cuts of half the width and depth pass"},
    {13, {300, 0, 40, 60}, 0, "Size = 0", "no width"},
    {14, {100, 200, 0}, 0, "Size = 0", "no wall"},
    {14, {100, 100, 50}, 1, nullptr, "B = H and a wall of half the depth pass"},
    {15, {0, 200}, 0, "Size = 0", "no depth"},
    {15, {200, 200}, 1, nullptr, "B = H passes"},
    {16, {50, 0}, 0, "Size = 0", "no length"},
    {16, {75, 150}, 1, nullptr, "H = B/2 passes"},
    // Octagon (12): the wall is tested for 0, its chamfers not.
    {12, {300, 200, 0, 0, 10}, 1, nullptr, "no chamfers"},
    {12, {300, 200, 100, 150, 150}, 1, nullptr, "chamfers and wall of half the section pass"},
    // Shapes with a calculator but no rules here.
    {9, {300, 90, 9, 13, 10}, 0, "Non Shape", "double channel"},
    {10, {200, 75, 2.3, 3, 20}, 0, "Non Shape", "cold-formed channel"},
    {11, {260, 320, 200, 8, 40}, 0, "Non Shape", "U-rib"},
    {24, {200, 100, 4, 8}, 0, "Non Shape", "cold-formed box"},
};

}  // namespace

TEST(CheckDimsExamples, EachRuleNamesItselfAndEqualValuesPass) {
  for (const MessageCase& c : kMessageCases) {
    CString msg("untouched");
    EXPECT_EQ(CZyrBase_SectTool::CheckRegularDims8(c.index, c.D, msg), c.expected) << c.index << ": " << c.why;
    EXPECT_EQ(msg.str(), c.message ? c.message : "untouched") << c.index << ": " << c.why;
  }
}

// "CR" has an outline but is not among the codes the live check knows: every set of its
// dimensions is refused. The message check has no rules for it either.
TEST(CheckDimsExamples, CodeOutsideTheLiveChecksListIsRefused) {
  const double D[10] = {300, 200, 10, 10, 20, 20};
  EXPECT_EQ(CZyrBase_Tool::CheckData_RegularSection(CString("CR"), D, 0, 0), 0);
  CString msg;
  EXPECT_EQ(CZyrBase_SectTool::CheckRegularDims8(22, D, msg), 0);
  EXPECT_EQ(msg.str(), "Non Shape");
}
