// Dimension guards of the regular calculators against the dimension check: every dimension of
// every shape in turn set to 0, -1, NaN and infinity; dimensions that do not fit the outline;
// and a generated sweep over all shapes in which the check and the calculator must agree.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The record comes first: it is packed to 4 bytes, so after an int its doubles would be
// misaligned.
struct Result {
  ZYR_SECT_STIFFNESS s;
  int calc = -1;
  int check = -1;
};

Result run(const char* code, const double* dims, const char* option = "") {
  Result r;
  double d[10] = {};
  for (int i = 0; i < 8; ++i) d[i] = dims[i];
  double* p = &r.s.dArea;
  for (int i = 0; i < 39; ++i) p[i] = 7.0;  // what a refusal must overwrite
  r.calc = CZyrBase_Tool::Calc_SectRegular(CString(code), d, r.s, CString(option));
  r.check = CZyrBase_Tool::CheckData_RegularSection(CString(code), d, 0, 0);
  return r;
}

// A refusal: 0, and the record cleared but for the centroid, which is the middle of the
// bounding rectangle where that has positive, finite sides and 0 otherwise.
void expectRefused(const Result& r) {
  EXPECT_EQ(r.calc, 0);
  const double* p = &r.s.dArea;
  for (int i = 0; i < 39; ++i) {
    if (p + i == &r.s.dCy || p + i == &r.s.dCz) {
      EXPECT_TRUE(std::isfinite(p[i]) && p[i] >= 0.0) << "centroid field " << i << " = " << p[i];
    } else {
      EXPECT_EQ(p[i], 0.0) << "field " << i;
    }
  }
}

// A computed record: every field finite, an area and second moments that are not negative.
void expectSection(const ZYR_SECT_STIFFNESS& s) {
  const double* p = &s.dArea;
  for (int i = 0; i < 39; ++i) EXPECT_TRUE(std::isfinite(p[i])) << "field " << i;
  EXPECT_GT(s.dArea, 0.0);
  EXPECT_GE(s.dIyy, 0.0);
  EXPECT_GE(s.dIzz, 0.0);
}

void expectSameRecord(const ZYR_SECT_STIFFNESS& a, const ZYR_SECT_STIFFNESS& b) {
  const double* p = &a.dArea;
  const double* q = &b.dArea;
  for (int i = 0; i < 39; ++i) EXPECT_EQ(p[i], q[i]) << "field " << i;
}

// What a 0 in one entry means: R refused, L a legal value (no gap, no radius, no lips), S the
// default that the shape's calculator substitutes, X the simpler shape it hands over to.
struct Shape {
  const char* code;
  double base[8];
  const char* zero;  // one letter per entry the shape reads
};

const Shape kShapes[] = {
    {"L", {100, 80, 8, 10}, "RRRS"},
    {"C", {300, 90, 9, 13, 100, 15, 10, 5}, "RRRRSSLL"},
    {"H", {400, 200, 8, 13, 220, 15, 16, 4}, "RRRRSSLL"},
    {"T", {300, 200, 10, 15}, "RRRR"},
    {"B", {400, 300, 10, 20, 250, 25}, "RRRRSS"},
    {"P", {100, 5}, "RR"},
    {"SR", {80}, "R"},
    {"SB", {200, 100}, "RR"},
    {"2L", {100, 80, 8, 10, 10}, "RRRSL"},
    {"2C", {300, 90, 9, 13, 10}, "RRRRL"},
    {"CC", {200, 75, 2.3, 3, 20}, "RRRLL"},
    {"URIB", {260, 320, 200, 8, 40}, "RRRRL"},
    {"OCT", {300, 200, 40, 60, 10}, "RRXXR"},
    {"SOCT", {300, 200, 40, 60}, "RRXXL"},
    {"TRK", {100, 200, 10}, "RRR"},
    {"STRK", {100, 200}, "RR"},
    {"HTRK", {150, 100}, "RR"},
    {"CL", {100, 80, 8, 10, 5, 20}, "RRRSLL"},
    {"CB", {200, 100, 4, 8}, "RRRR"},
};

// The section that a 0 in entry k stands for: the same code with the default filled in, or
// the simpler shape the calculator hands over to.
std::string substituted(const Shape& sh, int k, double* d) {
  const std::string code = sh.code;
  for (int i = 0; i < 8; ++i) d[i] = sh.base[i];
  if (code == "OCT") {  // a rectangular tube of the wall thickness
    const double box[8] = {d[0], d[1], d[4], d[4]};
    for (int i = 0; i < 8; ++i) d[i] = box[i];
    return "B";
  }
  if (code == "SOCT") {  // a plain rectangle
    for (int i = 2; i < 8; ++i) d[i] = 0.0;
    return "SB";
  }
  if (k == 3) d[3] = d[2];                                  // an angle's tf is tw
  if (k == 4) d[4] = code == "B" ? d[1] - d[2] : d[1];      // B2 is B1; the box's webs flush
  if (k == 5) d[5] = d[3];                                  // tf2 is tf1
  return code;
}

}  // namespace

TEST(SectGuard, EveryDimensionZeroNegativeNaNOrInfinite) {
  for (const Shape& sh : kShapes) {
    const Result base = run(sh.code, sh.base);
    ASSERT_EQ(base.calc, 1) << sh.code;
    ASSERT_EQ(base.check, 2) << sh.code;
    expectSection(base.s);

    const int n = static_cast<int>(std::string(sh.zero).size());
    for (int k = 0; k < n; ++k) {
      for (double v : {0.0, -1.0, kNaN, kInf, -kInf}) {
        SCOPED_TRACE(testing::Message() << sh.code << " entry " << k << " = " << v);
        double d[8];
        for (int i = 0; i < 8; ++i) d[i] = sh.base[i];
        d[k] = v;
        const Result r = run(sh.code, d);
        const char z = sh.zero[k];
        if (v != 0.0 || z == 'R') {
          expectRefused(r);
          EXPECT_EQ(r.check, 0);
          continue;
        }
        // A 0 the shape gives a meaning: accepted and computed.
        EXPECT_NE(r.check, 0);
        ASSERT_EQ(r.calc, 1);
        expectSection(r.s);
        if (z == 'S' || z == 'X') {
          double alt[8];
          const std::string altCode = substituted(sh, k, alt);
          const Result expected = run(altCode.c_str(), alt);
          ASSERT_EQ(expected.calc, 1);
          expectSameRecord(r.s, expected.s);
        }
      }
    }
  }
}

// The cases that once answered 1 with a section: the check refuses them on geometry and the
// calculator with a cleared record.
TEST(SectGuard, DimensionsThatDoNotFitTheOutlineAreRefusedByBoth) {
  struct Case {
    const char* code;
    double d[8];
    const char* why;
  };
  const Case cases[] = {
      {"H", {0, 300, 10, 15}, "no depth (once an area of 8700)"},
      {"SB", {1, -1}, "negative width (once an area of -1)"},
      {"P", {1, 100}, "wall thicker than the radius (once -31101.8)"},
      {"P", {100, 60}, "wall thicker than the radius (once +7539.8)"},
      {"T", {300, 200, 210, 15}, "stem wider than the flange"},
      {"T", {300, 200, 10, 310}, "flange deeper than the tee"},
      {"T", {100, 10, 1, 100}, "flange as deep as the tee, no stem (once J 0 for the 10 x 100 bar)"},
      {"T", {100, 400, 1, 100}, "a wide flange as deep as the tee (once J of a stem that is not there)"},
      {"L", {50, 100, 60, 0}, "the default flange (tw) deeper than the angle"},
      {"2L", {100, 80, 90, 10, 5}, "leg thicker than the other leg is long"},
      {"C", {300, 90, 9, 160, 0, 0, 0, 0}, "flanges deeper than the channel"},
      {"C", {300, 90, 9, 150, 0, 10, 0, 0}, "a flange of half the depth"},
      {"H", {300, 300, 10, 15, 0, 0, 150, 0}, "root fillets wider than the flange"},
      {"H", {100, 100, 6, 40, 0, 0, 12, 0}, "root fillets of 2 x 12 on a web 20 high between the flanges"},
      {"H", {400, 40, 8, 13, 0, 0, 12, 5}, "flanges of 40 narrower than web, fillets and toes (8 + 24 + 10)"},
      {"B", {400, 300, 151, 20}, "webs wider than the box"},
      {"B", {400, 300, 10, 20, 295, 0}, "webs set out beyond the flanges"},
      {"B", {400, 300, 10, 20, 4, 0}, "webs closer than their thickness (once counted twice)"},
      {"CB", {200, 100, 51, 60}, "walls wider than the box"},
      {"CB", {200, 100, 4, 1}, "corner radius below half the wall"},
      {"CB", {6, 100, 4, 2}, "a depth of 6 below its two walls of 4"},
      {"CC", {200, 75, 2.3, 3, 101}, "lips deeper than half the channel"},
      {"CC", {200, 75, 2.3, 40, 0}, "corners wider than the flange"},
      {"OCT", {300, 200, 40, 160, 10}, "chamfers deeper than half the depth"},
      {"OCT", {400, 300, 150, 80, 12}, "inside chamfers that meet at mid-width"},
      {"SOCT", {300, 200, 101, 60}, "cuts wider than half the width"},
      {"TRK", {100, 200, 60}, "wall thicker than the radius"},
      {"TRK", {200, 100, 10}, "ends longer than the track"},
      {"STRK", {200, 100}, "ends longer than the track"},
      {"HTRK", {250, 100}, "end longer than the half track"},
      {"URIB", {260, 320, 10, 8, 40}, "bottom narrower than two walls"},
      {"URIB", {260, 320, 200, 8, 200}, "corners wider than the bottom"},
      {"URIB", {4, 4, 200, 1, 3}, "corners taller than the webs (once a negative area)"},
      {"URIB", {300, 40, 200, 30, 10}, "top opening of 40 narrower than its webs' 2 x 31.05 (inside faces crossed)"},
      {"URIB", {40, 500, 80, 20, 0},
       "webs 106.9 across on a bottom of 80 (once Zpy -696419, the plastic axis 35.9 below the bottom)"},
      {"URIB", {20, 500, 300, 15, 0}, "webs 76.5 across on a depth of 20 (once the plastic axis 3.84 above the top)"},
      {"SR", {kNaN}, "NaN diameter (once accepted)"},
      {"SB", {kInf, kInf}, "infinite sizes (once accepted)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << ": " << c.why);
    const Result r = run(c.code, c.d);
    expectRefused(r);
    EXPECT_EQ(r.check, 0);
  }
}

// The guard of the cold-formed channel holds for every channel count.
TEST(SectGuard, ColdFormedChannelsRefusedForEveryCount) {
  const double d[8] = {200, 75, 0, 3, 20};
  for (const char* option : {"", "1", "2IB", "2TT", "3TT", "4IB"}) {
    SCOPED_TRACE(option);
    expectRefused(run("CC", d, option));
  }
}

// Dimensions drawn from a small set of values, so that equal sizes (a wall of half the depth,
// flanges filling the depth, a leg as thick as the other is long) come up often: the check
// refuses exactly what the calculator refuses, and what is computed is a section.
TEST(SectGuard, CheckAndCalculatorsAgreeOnGeneratedDimensions) {
  const double values[] = {0, 1, 2, 3, 4, 5, 8, 10, 12, 15, 20, 25, 30, 40, 50, 60, 80, 100, 150, 200, 300};
  const int nValues = sizeof values / sizeof values[0];
  std::mt19937 rng(45);
  for (const Shape& sh : kShapes) {
    int computed = 0, disagreements = 0;
    for (int it = 0; it < 4000; ++it) {
      double d[8];
      for (int i = 0; i < 8; ++i) d[i] = values[rng() % nValues];
      if (rng() % 2)  // often leave the optional entries at their defaults
        for (int i = 4; i < 8; ++i) d[i] = 0.0;
      const Result r = run(sh.code, d);
      if ((r.check == 0) != (r.calc == 0)) {
        if (++disagreements <= 5)
          ADD_FAILURE() << sh.code << " {" << d[0] << ", " << d[1] << ", " << d[2] << ", " << d[3] << ", " << d[4]
                        << ", " << d[5] << ", " << d[6] << ", " << d[7] << "}: check " << r.check << ", calculator "
                        << r.calc;
        continue;
      }
      if (r.calc == 1) {
        ++computed;
        const double* p = &r.s.dArea;
        bool finite = true;
        for (int i = 0; i < 39; ++i) finite = finite && std::isfinite(p[i]);
        // Every computed section resists torsion (a tee whose flange filled the depth gave J = 0).
        EXPECT_TRUE(finite && r.s.dArea > 0.0 && r.s.dIyy >= 0.0 && r.s.dIzz >= 0.0 && r.s.dJ > 0.0) << sh.code;
      } else {
        expectRefused(r);
      }
    }
    EXPECT_EQ(disagreements, 0) << sh.code;
    EXPECT_GT(computed, 40) << sh.code << ": the sweep should reach buildable sections";
  }
}

namespace {

// The finiteness test of the guards and of the record reads exponent bits: every special value
// at every place of a record-sized array, against std::isfinite.
TEST(SectGuard, FinitenessTestMatchesTheLibraryClassification) {
  const double values[] = {0.0, -0.0, 1.0, -1.0, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(), kInf, -kInf,
                           kNaN, -kNaN, std::numeric_limits<double>::signaling_NaN()};
  for (double v : values) {
    for (int at = 0; at < 39; ++at) {
      double a[39];
      for (double& x : a) x = 2.5;
      a[at] = v;
      EXPECT_EQ(CZyrBase_SectTool::AllFinite(a, 39), bool(std::isfinite(v))) << v << " at " << at;
      EXPECT_EQ(CZyrBase_SectTool::AllFinite(a, at), true);
    }
  }
}

}  // namespace

// The thick-plate torsion rules give every plate by the series of a rectangle whose last term
// corrects while the plate's thickness t and length len keep t^4 <= 12 len^4 (a stem or leg as
// half of a rectangle twice its length). Thicker plates (a flange much thicker than wide, a
// stem or leg much shorter than thick) once got a torsion constant far beyond the polar moment
// Iyy + Izz, which no section has (Saint-Venant: J <= Ip about the centroid, equal only for a
// circle). Such shapes are refused by the calculator and by the check.
TEST(SectGuard, PlatesThickerThanTheirThickPlateRuleAllowsAreRefused) {
  struct Case {
    const char* code;
    double d[8];
    const char* why;
  };
  const Case cases[] = {
      {"T", {100, 20, 20, 60}, "a 20 x 100 bar as a tee, flange 20 wide and 60 thick (once J 1.72e7, Ip 1.73e6)"},
      {"T", {67.302, 60.1687, 45.6101, 67.295}, "a stem 0.007 long, 45.6 thick (once J 1.5e12 Ip)"},
      {"L", {5.17255, 62.1867, 61.1899, 5.10034}, "a vertical leg 0.07 long, 61.2 thick (once J 3.8e10 Ip)"},
      {"L", {100, 20, 10, 60}, "a horizontal leg 20 wide, 60 thick (once J 1.71e7, Ip 1.21e6)"},
      {"2L", {56.9795, 80.2323, 67.7459, 56.9786, 76.1614}, "legs 0.0009 long, 67.7 thick (once J 1.2e16 Ip)"},
      {"CL", {17.0387, 37.4874, 15.3152, 17.0363, 0, 88.7734}, "legs 0.0024 long, 15.3 thick (once J 1.4e11 Ip)"},
      {"C", {89.1637, 63.5007, 39.9821, 43.1894, 0, 0, 0, 0.279058}, "half-web angles with legs 1.4 long, 40 thick"},
      {"C", {100, 10, 5, 30}, "flanges 10 wide, 30 thick (once J 2.14e6, Ip 8.1e5, 120 times a finite-element J)"},
      {"2C", {98.6051, 65.7088, 37.7124, 49.2887, 95.0548}, "channels with half-web legs 0.6 long (once J 2.5e9 Ip)"},
      {"H", {92.2048, 10.4436, 2.4946, 41.9532, 0, 38.2123, 0, 0}, "flanges 10.4 wide, 42 and 38 thick (once J 29 Ip)"},
      {"2L", {38.594, 72.7792, 67.3786, 4.73365, 0}, "back to back: a stem 33.9 long, 134.8 thick (once J 4.35 Ip)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << ": " << c.why);
    const Result r = run(c.code, c.d);
    expectRefused(r);
    EXPECT_EQ(r.check, 0);
  }
}

// Stocky plates whose series still corrects are computed, and so are stubby plates where the
// thin-wall rule is taken.
TEST(SectGuard, PlatesAtTheEdgeOfTheirThickPlateRuleAreComputed) {
  struct Case {
    const char* code;
    double d[8];
  };
  const Case cases[] = {
      {"T", {110, 100, 20, 100}},        // stem 10 long, 20 thick
      {"T", {110, 100, 30, 100}},        // stem 10 long, 30 thick: 30^4 <= 12 x 20^4
      {"T", {100, 60, 20, 80}},          // flange 60 wide, 80 thick: 80^4 <= 12 x 60^4
      {"L", {110, 100, 20, 100}},        // vertical leg 10 below the horizontal one, 20 thick
      {"T", {100, 400, 20, 95}},         // stem 5 long, 20 thick; B/tf and H/tw at least 4: thin-wall rule
      {"C", {100, 30, 10, 30}},          // half-web angles: horizontal legs 30 x 30, web 10 on 20
      {"H", {200, 50, 10, 50, 0, 0, 0}},  // flanges 50 x 50
      {"2L", {110, 100, 10, 100, 0}},     // back to back: a stem 10 long, 20 thick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " {" << c.d[0] << ", " << c.d[1] << ", " << c.d[2] << ", " << c.d[3]
                                    << "}");
    const Result r = run(c.code, c.d);
    EXPECT_EQ(r.calc, 1);
    EXPECT_EQ(r.check, 2);
    expectSection(r.s);
    EXPECT_GT(r.s.dJ, 0.0);
  }
}
