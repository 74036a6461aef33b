// Dimension checks of regular sections: the exported live check as one table of valid and
// invalid dimension sets per shape, and the message-giving check by shape index.
//
// The message check is not exported (nothing in the library calls it), so the test binary
// compiles its source in (tests.cmake) and this test calls the worker's static members directly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/OutlineArea.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

struct LiveCase {
  const char* code;
  double D[10];
  int nA;
  int nB;
  int expected;
  const char* why;
};

// A shape with a property calculator is checked by the calculator's own guard: a thickness of
// 0 that no default fills leaves nothing to compute and is refused (once answered 1), while
// one that a default fills (an angle's tf, a chamfer or corner cut) still answers 1.
const LiveCase kLiveCases[] = {
    // Angles and tees: D0 H, D1 B, D2 tw, D3 tf.
    {"L", {100, 100, 5, 5}, 0, 0, 2, "valid"},
    {"L", {100, 100, 5, 0}, 0, 0, 1, "flange thickness left to its default"},
    {"L", {100, 4, 5, 5}, 0, 0, 0, "B < tw"},
    {"L", {100, 6, 5, 5}, 0, 0, 2, "B > tw holds"},
    {"L", {100, 5, 5, 5}, 0, 0, 0, "B = tw: a flat bar, no angle"},
    {"L", {100, 100, 5, 101}, 0, 0, 0, "tf > H"},
    {"L", {100, 100, -1, 5}, 0, 0, 0, "negative thickness"},
    {"L", {0, 100, 5, 5}, 0, 0, 0, "no depth"},
    {"L", {100, -100, 5, 5}, 0, 0, 0, "negative width"},
    {"T", {300, 200, 10, 15}, 0, 0, 2, "valid"},
    {"T", {300, 200, 10, 0}, 0, 0, 0, "no flange"},
    {"T", {300, 200, 10, 300}, 0, 0, 0, "tf = H: no stem, a flat bar"},
    {"T", {300, 200, 200, 15}, 0, 0, 2, "tw = B holds"},
    // Channels and H: D4 B2 (0: B1), D5 tf2 (0: tf1), D6 r1, D7 r2; the narrower flange
    // governs the radii.
    {"C", {300, 90, 9, 13, 0, 0, 14, 0}, 0, 0, 2, "valid"},
    {"C", {300, 90, 9, 13, 0, 0, 82, 0}, 0, 0, 0, "r1 too large for B1"},
    {"C", {300, 90, 9, 13, 0, 0, 55, 0}, 0, 0, 2, "r1 fits B1"},
    {"C", {300, 90, 9, 13, 120, 0, 55, 0}, 0, 0, 2, "B2 wider than B1: B1 governs"},
    {"C", {300, 90, 9, 13, 60, 0, 55, 0}, 0, 0, 0, "r1 too large for the narrower B2"},
    {"C", {300, 90, 9, 13, 0, 0, 0, 14}, 0, 0, 0, "r2 > tf"},
    {"C", {300, 90, 9, 13, 0, 0, -1, 0}, 0, 0, 0, "negative radius"},
    {"C", {300, 90, 0, 13}, 0, 0, 0, "no web"},
    {"H", {300, 300, 10, 15, 0, 0, 18, 0}, 0, 0, 2, "valid"},
    {"H", {300, 300, 10, 15, 0, 0, 150, 0}, 0, 0, 0, "r1 too large"},
    {"H", {300, 300, 10, 15, 0, 290, 0, 0}, 0, 0, 0, "flanges deeper than the section"},
    {"H", {300, 300, 10, 0}, 0, 0, 0, "no flanges"},
    // Boxes: D4 C between the web centre lines, D5 tf2.
    {"B", {400, 300, 10, 20, 0, 0}, 0, 0, 2, "valid"},
    {"B", {400, 300, 10, 20, 295, 0}, 0, 0, 0, "C > B - tw"},
    {"B", {400, 300, 151, 20}, 0, 0, 0, "webs wider than the box"},
    {"B", {400, 300, 10, 20, 0, 390}, 0, 0, 0, "flanges deeper than the box"},
    {"B", {400, 300, 10, 20, 0, 380}, 0, 0, 2, "flanges fill the depth"},
    {"B", {400, 300, 0, 20}, 0, 0, 0, "no webs"},
    // Pipes and solids.
    {"P", {100, 5}, 0, 0, 2, "valid"},
    {"P", {100, 50}, 0, 0, 2, "solid: t = D/2"},
    {"P", {100, 51}, 0, 0, 0, "t > D/2"},
    {"P", {100, 0}, 0, 0, 0, "no wall"},
    {"P", {0, 5}, 0, 0, 0, "no diameter"},
    {"P", {0, -5}, 0, 0, 0, "no diameter, D1 not looked at"},
    {"SR", {80}, 0, 0, 2, "valid, D1 not looked at"},
    {"SR", {0}, 0, 0, 0, "no diameter"},
    {"SB", {200, 100}, 0, 0, 2, "valid"},
    {"SB", {200, 0}, 0, 0, 0, "no width"},
    // Double angles and channels: D4 gap.
    {"2L", {100, 100, 10, 10, 5}, 0, 0, 2, "valid"},
    {"2L", {100, 100, 10, 10, -5}, 0, 0, 0, "negative gap"},
    {"2L", {100, 100, 10, 0, 5}, 0, 0, 1, "flange thickness left to its default"},
    {"2C", {300, 90, 9, 13, 10}, 0, 0, 2, "valid"},
    {"2C", {300, 90, 9, 151, 10}, 0, 0, 0, "flanges deeper than the section"},
    // Octagons and tracks.
    {"OCT", {300, 200, 40, 60, 10}, 0, 0, 2, "valid"},
    {"OCT", {300, 200, 40, 60, 0}, 0, 0, 0, "no wall"},
    {"OCT", {300, 200, 0, 60, 10}, 0, 0, 1, "no chamfer: a rectangular tube"},
    {"OCT", {400, 300, 150, 80, 12}, 0, 0, 0, "inside chamfers meet at mid-width"},
    {"OCT", {300, 200, 40, 60, 160}, 0, 0, 0, "wall thicker than half the depth"},
    {"SOCT", {300, 200, 40, 60}, 0, 0, 2, "valid"},
    {"SOCT", {300, 200, 101, 60}, 0, 0, 0, "corner cuts wider than half the width"},
    {"SOCT", {300, 200, 0, 60}, 0, 0, 1, "no corner cut"},
    {"ROCT", {300, 200, 10, 10, 20, 20}, 0, 0, 2, "valid"},
    {"ROCT", {300, 200, 10, 10, 100, 20}, 0, 0, 0, "inner octagon too wide"},
    {"ROCT", {300, 200, 10, 10, 0, 20}, 0, 0, 1, "no cut"},
    {"TRK", {100, 200, 10}, 0, 0, 2, "valid"},
    {"TRK", {200, 100, 10}, 0, 0, 0, "H > B"},
    {"TRK", {100, 200, 0}, 0, 0, 0, "no wall"},
    {"STRK", {100, 200}, 0, 0, 2, "valid"},
    {"STRK", {200, 100}, 0, 0, 0, "H > B"},
    {"HTRK", {150, 100}, 0, 0, 2, "valid: H <= 2 B"},
    {"HTRK", {250, 100}, 0, 0, 0, "H > 2 B"},
    // Cold-formed channels: D2 t, D3 inside radius, D4 lip depth (0: no lips). A plain
    // channel is not held to the lip rule.
    {"CC", {200, 75, 2.3, 3, 0}, 0, 0, 2, "plain channel"},
    {"CC", {200, 75, 2.3, 3, 20}, 0, 0, 2, "lipped channel"},
    {"CC", {200, 75, 2.3, 3, 5}, 0, 0, 0, "lip shorter than its corner"},
    {"CC", {200, 75, 2.3, 3, 101}, 0, 0, 0, "lips deeper than half the section"},
    {"CC", {200, 75, 0, 3, 20}, 0, 0, 0, "no wall"},
    {"URIB", {260, 320, 200, 8, 40}, 0, 0, 2, "valid"},
    {"URIB", {260, 320, 200, 0, 40}, 0, 0, 0, "no wall"},
    {"URIB", {260, 320, 200, 8, 200}, 0, 0, 0, "corners wider than the bottom"},
    {"URIB", {260, 320, 10, 8, 40}, 0, 0, 0, "bottom narrower than two walls"},
    // Stiffened shapes: the plates fit, the stiffeners may not.
    {"BSTF", {400, 300, 10, 12, 150, 60, 10, 40, 50, 40}, 0, 0, 2, "no stiffeners"},
    {"BSTF", {400, 300, 10, 12, 150, 60, 10, 40, 50, 40}, 2, 0, 2, "stiffeners fit"},
    {"BSTF", {400, 300, 10, 12, 280, 60, 10, 40, 50, 40}, 2, 0, 1, "(nA - 1) D4 + D6 > D1 - 2 D3"},
    {"BSTF", {400, 300, 10, 12, 280, 60, 10, 40, 50, 40}, 0, 0, 2, "the same without stiffeners"},
    {"BSTF", {400, 300, 10, 12, 150, 60, 10, 40, 160, 40}, 0, 1, 1, "nB stiffener too deep"},
    // D4 sf, D6 tsf: flange stiffeners thicker than their spacing overlap, whatever the webs
    // (once held to tsf <= tw, which passed 8 apart and 10 thick and flagged 20 thick 150 apart).
    {"BSTF", {400, 300, 10, 12, 8, 60, 10, 40, 50, 40}, 3, 0, 1, "flange stiffeners overlap"},
    {"BSTF", {400, 300, 10, 12, 150, 60, 20, 40, 50, 40}, 2, 0, 2, "stiffeners thicker than the webs"},
    {"BSTF", {400, 300, 10, 12, 30, 60, 30, 40, 50, 40}, 3, 0, 2, "stiffeners side by side"},
    {"BSTF", {400, 300, 10, 12, 150, 60, 10, 30, 50, 40}, 0, 3, 1, "web stiffeners overlap"},
    {"BSTF", {400, 300, 10, 12, 150, 60, 10, 40, 50, -1}, 0, 0, 0, "negative entry"},
    {"BSTF", {400, 300, 250, 12}, 0, 0, 0, "webs wider than the box"},
    {"PSTF", {400, 10, 0, 20}, 4, 0, 2, "stiffeners fit"},
    {"PSTF", {400, 10, 0, 200}, 4, 0, 1, "stiffeners too deep"},
    {"PSTF", {400, 201, 0, 20}, 0, 0, 0, "wall thicker than half the diameter"},
    {"UDT", {300, 200, 10, 10, 100}, 0, 0, 2, "valid"},
    {"UDT", {300, 200, 10, 10, 301}, 0, 0, 0, "D4 > D0"},
    // Starred angles, checked like the double angle; D5 a given minimum radius of gyration.
    {"CL", {100, 100, 10, 10, 5, 0}, 0, 0, 2, "valid"},
    {"CL", {100, 100, 10, 10, 5, 20}, 0, 0, 2, "valid with a given minimum radius"},
    {"CL", {100, 100, 10, 10, 5, -20}, 0, 0, 0, "negative minimum radius"},
    {"CL", {100, 5, 10, 10, 5}, 0, 0, 0, "B < tw"},
    {"CL", {100, 100, 10, 0, 5}, 0, 0, 1, "flange thickness left to its default"},
    // Cold-formed boxes, checked like the box: D2 t, D3 outside corner radius.
    {"CB", {200, 100, 4, 8}, 0, 0, 2, "valid"},
    {"CB", {200, 100, 4, 2}, 0, 0, 2, "corners of centre-line radius 0"},
    {"CB", {200, 100, 4, 1}, 0, 0, 0, "corner radius below half the wall"},
    {"CB", {200, 100, 4, 51}, 0, 0, 0, "corners wider than the box"},
    {"CB", {200, 100, 51, 60}, 0, 0, 0, "walls wider than the box"},
    {"CB", {200, 100, 0, 8}, 0, 0, 0, "no wall"},
    // Values that are not finite fail every rule, in the shapes without a calculator too.
    {"ROCT", {300, 200, 10, 10, NAN, 20}, 0, 0, 0, "NaN cut"},
    {"BSTF", {400, 300, 10, 12, 150, 60, 10, 40, 50, INFINITY}, 0, 0, 0, "infinite stiffener entry"},
    {"PSTF", {400, NAN, 0, 20}, 4, 0, 0, "NaN wall"},
    {"UDT", {300, 200, 10, 10, INFINITY}, 0, 0, 0, "infinite entry"},
    {"GEN", {INFINITY, 100}, 0, 0, 0, "infinite size"},
    {"XYZ", {NAN, NAN}, 0, 0, 0, "unknown"},
    // Codes: exact and case-sensitive.
    {"gen", {100, 100}, 0, 0, 0, "lower case"},
    {"l", {100, 100, 5, 5}, 0, 0, 0, "lower case"},
    {"XYZ", {100, 100}, 0, 0, 0, "unknown"},
    {"", {100, 100}, 0, 0, 0, "empty"},
};

}  // namespace

TEST(CheckData, LiveCheckAnswersByShape) {
  for (const LiveCase& c : kLiveCases) {
    double D[10];
    for (int i = 0; i < 10; ++i) D[i] = c.D[i];
    EXPECT_EQ(CZyrBase_Tool::CheckData_RegularSection(CString(c.code), D, c.nA, c.nB), c.expected)
        << c.code << ": " << c.why;
    for (int i = 0; i < 10; ++i)
      EXPECT_TRUE(D[i] == c.D[i] || (std::isnan(D[i]) && std::isnan(c.D[i]))) << c.code << ": the array is not changed";
  }
}

// A stiffened box the check accepts draws its void as the clear box less every stiffener, each
// notch clear of the next: walking the void along the underside of the top flange never turns
// back, and its area is (B - 2 tw)(H - 2 tf) - 2 Nf hf tsf - 2 Nw hw tsw, worked by hand.
// Flange stiffeners 10 thick at 8 apart fold the walk back over the notch before; they fit
// no longer.
TEST(CheckData, AcceptedStiffenedBoxDrawsItsVoidWhole) {
  struct Box {
    double D[10];
    int nA, nB;
    int expected;
  };
  const Box boxes[] = {
      {{400, 300, 10, 12, 150, 60, 20, 40, 50, 40}, 2, 0, 2},
      {{400, 300, 10, 12, 30, 60, 30, 40, 50, 40}, 3, 0, 2},
      {{583, 356, 105, 113, 45, 100, 40, 116, 40, 116}, 3, 1, 2},
      {{400, 300, 10, 12, 50, 60, 20, 90, 50, 40}, 4, 3, 2},
      {{400, 300, 10, 12, 8, 60, 10, 40, 50, 40}, 3, 0, 1},
  };
  for (const Box& b : boxes) {
    const double* D = b.D;
    EXPECT_EQ(CZyrBase_Tool::CheckData_RegularSection(CString("BSTF"), D, b.nA, b.nB), b.expected) << D[4];
    double D16[16] = {};
    for (int i = 0; i < 10; ++i) D16[i] = D[i];
    CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> out, in;
    double pos[6];
    ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData16(19, D16, out, in, pos, 0, 0, 0, b.nA, b.nB), 1);
    ASSERT_EQ(in.GetSize(), 1);
    const CArray<ZYR_GSEC_VERTEX, ZYR_GSEC_VERTEX&>& v = in[0].arVertex;
    bool turnsBack = false;
    double x = v[0].dX;
    for (int i = 1; i < v.GetSize() && v[i].dX < D[1] - D[3]; ++i) {
      if (v[i].dY != D[0] - D[2]) continue;
      turnsBack = turnsBack || v[i].dX < x;
      x = v[i].dX;
    }
    EXPECT_EQ(turnsBack, b.expected != 2) << D[4];
    if (b.expected != 2) continue;
    const double voidArea = (D[1] - 2 * D[3]) * (D[0] - 2 * D[2]) - 2 * b.nA * D[5] * D[6] - 2 * b.nB * D[8] * D[9];
    EXPECT_NEAR(std::fabs(zyrtest::signedArea(in[0])), voidArea, 1e-9 * voidArea) << D[4];
  }
}

// General sections have no regular dimensions: accepted after a debug assertion, once their
// first two entries are positive.
TEST(CheckData, GeneralSectionIsAcceptedWithAnAssertion) {
  const double D[8] = {100, 100};
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(CZyrBase_Tool::CheckData_RegularSection(CString("GEN"), D, 0, 0), 2);
  EXPECT_EQ(asserts.count(), 1);
  ASSERT_EQ(asserts.failures().size(), 1u);
  EXPECT_NE(asserts.failures()[0].find("ZyrBase_SectTool"), std::string::npos);
  const double none[8] = {0, 100};
  EXPECT_EQ(CZyrBase_Tool::CheckData_RegularSection(CString("GEN"), none, 0, 0), 0);
  EXPECT_EQ(asserts.count(), 1);
}

TEST(CheckData, MessageCheckNamesTheFirstFailingRule) {
  struct Case {
    int index;
    double D[8];
    int expected;
    const char* message;  // null: the string is not touched
  };
  const Case cases[] = {
      {0, {100, 80, 8, 10}, 1, nullptr},
      {0, {100, 80, 8, 100}, 1, nullptr},  // tf = H passes: comparisons are strict
      {0, {10, 80, 8, 12}, 0, "tf > H"},
      {0, {10, 0, 8, 12}, 0, "Size = 0"},  // before any other rule
      {3, {100, 6, 8, 10}, 0, "tw > B"},
      {1, {300, 90, 9, 13, 0, 301, 0, 0}, 0, "tf2 > H"},
      {1, {300, 90, 9, 13, 8, 0, 0, 0}, 0, "tw > B2"},
      {1, {300, 90, 9, 13, 0, 0, 80, 5}, 0, "r1 > (B-tw-r2)"},
      {1, {300, 90, 9, 13, 0, 10, 5, 12}, 0, "r2 > tf"},  // the thinner flange governs
      {2, {300, 200, 10, 15, 0, 0, 96, 0}, 0, "r1 > (B/2-tw/2-r2)"},
      {2, {300, 200, 10, 15, 0, 0, 18, 0}, 1, nullptr},
      {4, {400, 300, 151, 20}, 0, "tw > B/2.0"},
      {4, {400, 300, 10, 20, 295}, 0, "C < tw or C > B-tw"},
      {4, {400, 300, 10, 20, 5}, 0, "C < tw or C > B-tw"},
      {5, {100, 51}, 0, "tw > D/2"},
      {5, {100, 50}, 1, nullptr},
      {6, {0}, 0, "Size = 0"},
      {7, {200, 0}, 0, "Size = 0"},
      {12, {300, 200, 40, 160, 10}, 0, "Db > H/2"},
      {12, {300, 200, 101, 60, 10}, 0, "Da > B/2"},
      {12, {300, 200, 40, 60, 160}, 0, "Thk > H/2"},
      {12, {300, 200, 40, 60, 0}, 0, "Size = 0"},
      {13, {300, 200, 101, 60}, 0, "Da > B/2"},
      {14, {200, 100, 10}, 0, "B < H"},
      {14, {100, 200, 60}, 0, "Thk > H/2"},
      {15, {200, 100}, 0, "B < H"},
      {16, {100, 150}, 0, "B/2 < H"},
      {16, {50, 150}, 1, nullptr},
      {8, {100, 100, 10, 10}, 0, "Non Shape"},
      {17, {100, 100, 10, 10}, 0, "Non Shape"},
      {-1, {100, 100, 10, 10}, 0, "Non Shape"},
  };
  for (const Case& c : cases) {
    CString msg("untouched");
    EXPECT_EQ(CZyrBase_SectTool::CheckRegularDims8(c.index, c.D, msg), c.expected) << "index " << c.index;
    EXPECT_EQ(msg.str(), c.message ? c.message : "untouched") << "index " << c.index;
  }
}

// The 8-value front refuses the stiffened shapes without a message; the 16-value check reads
// only what its rules need.
TEST(CheckData, MessageCheckFrontRefusesStiffenedShapes) {
  const double D[8] = {400, 300, 10, 12};
  for (int index : {19, 20}) {
    CString msg("untouched");
    EXPECT_EQ(CZyrBase_SectTool::CheckRegularDims8(index, D, msg), 0);
    EXPECT_EQ(msg.str(), "untouched");
  }
  const double D16[16] = {100, 80, 8, 10, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1};
  CString msg;
  EXPECT_EQ(CZyrBase_SectTool::CheckRegularDims(0, D16, msg), 1);
}
