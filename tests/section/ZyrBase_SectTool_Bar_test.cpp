// Bar positions: the primitives on rows worked by hand (counts, spacings, alternating sizes,
// scaled areas of pi d^2 / 4), beam rows from face to face, column layouts checked against the
// geometry of their sections (every bar inside the outline, the outer layer at its cover from
// the nearest face, with round faces as exact circles), girder rows on a girder of known
// height, and the edge lines of "H" and "B" outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using T = CZyrBase_SectTool;
using Bars = T::BarArray;
using Polys = T::PolygonArray;

const double kPi = 3.14159265358979323846;
using zyrtest::barArea;

void expectBar(const ZYR_GSEC_MBAR_GEN& b, double x, double y, double dia, double area, const char* what = "") {
  EXPECT_NEAR(b.dX, x, 1e-9) << what;
  EXPECT_NEAR(b.dY, y, 1e-9) << what;
  EXPECT_EQ(b.dDia, dia) << what;
  EXPECT_NEAR(b.dArea, area, 1e-9) << what;
}

// ---- Primitives ----

TEST(BarPrimitives, LineByNumWorkedRows) {
  // Four bars end to end over 300; the empty second size is the first, written back.
  double dia[2] = {22, 0}, area[2] = {barArea(22), 0};
  Bars bars;
  ASSERT_EQ(T::Get_RebarPosi_LineByNum(4, 0, 300, 40, 40, dia, area, bars), 1);
  ASSERT_EQ(bars.GetSize(), 4);
  for (int i = 0; i < 4; ++i) expectBar(bars[i], 100.0 * i, 40, 22, barArea(22));
  EXPECT_EQ(dia[1], 22);
  EXPECT_EQ(area[1], barArea(22));

  // 3.5 bars: 0, 120, 240 alternating, and half a bar of the second size at the far end.
  double dia2[2] = {25, 16}, area2[2] = {barArea(25), barArea(16)};
  bars.RemoveAll();
  ASSERT_EQ(T::Get_RebarPosi_LineByNum(3.5, 0, 300, 0, 0, dia2, area2, bars), 1);
  ASSERT_EQ(bars.GetSize(), 4);
  expectBar(bars[0], 0, 0, 25, barArea(25));
  expectBar(bars[1], 120, 0, 16, barArea(16));
  expectBar(bars[2], 240, 0, 25, barArea(25));
  expectBar(bars[3], 300, 0, 16, barArea(16) * 0.5);

  // At most one bar: at the start, its area scaled by the count.
  bars.RemoveAll();
  ASSERT_EQ(T::Get_RebarPosi_LineByNum(0.5, 10, 300, 5, 5, dia2, area2, bars), 1);
  ASSERT_EQ(bars.GetSize(), 1);
  expectBar(bars[0], 10, 5, 25, barArea(25) * 0.5);
}

TEST(BarPrimitives, LineByNumAlongASlope) {
  // A 3-4-5 row from (100, 50) to (700, 850); the bars at fractions t of the row, i / (dNum - 1).
  struct Expect {
    double t, share;  // share of the full area; the sizes alternate from the first
  };
  struct Case {
    double num;
    std::vector<Expect> bars;
  };
  const Case cases[] = {
      {1.0, {{0, 1}}},  // one bar at the start, whole
      // n = 1, m = 0.008: the start bar, then the remainder at the end, its share L / (L / m) = 0.008.
      {1.008, {{0, 1}, {1, 0.008}}},
      {2.0, {{0, 1}, {1, 1}}},  // an integral count: both ends and no remainder bar
      // m = 2.5: bars at 0, 0.4 and 0.8 of the row, then half a bar at the end.
      {3.5, {{0, 1}, {0.4, 1}, {0.8, 1}, {1, 0.5}}},
  };
  for (const Case& c : cases) {
    double dia[2] = {25, 16}, area[2] = {barArea(25), barArea(16)};
    Bars bars;
    ASSERT_EQ(T::Get_RebarPosi_LineByNum(c.num, 100, 700, 50, 850, dia, area, bars), 1) << c.num;
    ASSERT_EQ(bars.GetSize(), static_cast<int>(c.bars.size())) << c.num;
    for (int i = 0; i < bars.GetSize(); ++i) {
      const Expect& e = c.bars[i];
      expectBar(bars[i], 100 + 600 * e.t, 50 + 800 * e.t, dia[i % 2], area[i % 2] * e.share, "sloped count row");
    }
  }
}

TEST(BarPrimitives, LineBySpaceWorkedRows) {
  double dia[2] = {25, 16}, area[2] = {barArea(25), barArea(16)};
  struct Case {
    double space;
    std::vector<double> x;
    std::vector<double> share;  // of the bar's full area
  };
  const Case cases[] = {
      {100, {50, 150, 250}, {1, 1, 1}},
      {80, {40, 120, 200, 260}, {1, 1, 1, 0.75}},  // the fourth cell is 60 of 80
      {400, {150}, {0.75}},                        // no whole cell: one bar in the middle
  };
  for (const Case& c : cases) {
    Bars bars;
    ASSERT_EQ(T::Get_RebarPosi_LineBySpace(c.space, 0, 300, 50, 50, dia, area, bars), 1) << c.space;
    ASSERT_EQ(bars.GetSize(), static_cast<int>(c.x.size())) << c.space;
    for (int i = 0; i < bars.GetSize(); ++i)
      expectBar(bars[i], c.x[i], 50, dia[i % 2], area[i % 2] * c.share[i], "spacing row");
  }
}

TEST(BarPrimitives, LineBySpaceAlongASlope) {
  // A 3-4-5 row from (100, 50) to (700, 850): L = 1000, u = (0.6, 0.8); bar centres at P1 + s u.
  double dia[2] = {25, 16}, area[2] = {barArea(25), barArea(16)};
  struct Expect {
    double s;      // distance from P1 along the row
    double share;  // of the full area; the sizes alternate from the first
  };
  struct Case {
    double space;
    std::vector<Expect> bars;
  };
  const Case cases[] = {
      // Three cells at 150, 450, 750; the last 100 of the row is a third of a cell, its bar
      // 150 back from P2 (s = 850) with the second size (entry 3 mod 2).
      {300, {{150, 1}, {450, 1}, {750, 1}, {850, 1.0 / 3.0}}},
      {250, {{125, 1}, {375, 1}, {625, 1}, {875, 1}}},  // four whole cells, no remainder
      {1200, {{500, 1000.0 / 1200.0}}},                  // no whole cell: the midpoint (400, 450)
  };
  for (const Case& c : cases) {
    Bars bars;
    ASSERT_EQ(T::Get_RebarPosi_LineBySpace(c.space, 100, 700, 50, 850, dia, area, bars), 1) << c.space;
    ASSERT_EQ(bars.GetSize(), static_cast<int>(c.bars.size())) << c.space;
    for (int i = 0; i < bars.GetSize(); ++i) {
      const Expect& e = c.bars[i];
      expectBar(bars[i], 100 + 0.6 * e.s, 50 + 0.8 * e.s, dia[i % 2], area[i % 2] * e.share, "sloped row");
    }
  }
}

TEST(BarPrimitives, LineEndsAndFreeEnds) {
  double dia[2] = {20, 10}, area[2] = {barArea(20), barArea(10)};
  Bars bars;
  // One bar with both ends: the first point; with free ends: the midpoint.
  T::Get_RebarPosi_Line(1, 1, 10, 110, 20, 220, dia, area, bars);
  T::Get_RebarPosi_Line(0, 1, 10, 110, 20, 220, dia, area, bars);
  // Three bars with free ends divide the segment into four.
  T::Get_RebarPosi_Line(0, 3, 0, 400, 0, 0, dia, area, bars);
  ASSERT_EQ(bars.GetSize(), 5);
  expectBar(bars[0], 10, 20, 20, barArea(20));
  expectBar(bars[1], 60, 120, 20, barArea(20));
  expectBar(bars[2], 100, 0, 20, barArea(20));
  expectBar(bars[3], 200, 0, 10, barArea(10));
  expectBar(bars[4], 300, 0, 20, barArea(20));
}

TEST(BarPrimitives, CirclesAndHalfCircles) {
  double dia[2] = {20, 20}, area[2] = {barArea(20), barArea(20)};
  Bars bars;
  // Four bars from the top, counter-clockwise.
  ASSERT_EQ(T::Get_RebarPosi_Circle(4, 200, 200, 350, 200, dia, area, bars), 1);
  const double xy[4][2] = {{200, 350}, {50, 200}, {200, 50}, {350, 200}};
  for (int i = 0; i < 4; ++i) expectBar(bars[i], xy[i][0], xy[i][1], 20, barArea(20));
  // One bar on a half circle: the extreme point, left of the straight part or right of it.
  bars.RemoveAll();
  T::Get_RebarPosi_HalfCircleLeft(1, 500, 500, 350, 200, 600, dia, area, bars);
  T::Get_RebarPosi_HalfCircleRight(1, 500, 500, 50, 200, 600, dia, area, bars);
  ASSERT_EQ(bars.GetSize(), 2);
  expectBar(bars[0], 500 - 300 - 150, 200, 20, barArea(20));
  expectBar(bars[1], 500 + 300 + 150, 200, 20, barArea(20));
  // Three bars on the left half from the top down, on the right half from the bottom up.
  bars.RemoveAll();
  T::Get_RebarPosi_HalfCircleLeft(3, 0, 0, 100, 0, 0, dia, area, bars);
  T::Get_RebarPosi_HalfCircleRight(3, 0, 0, -100, 0, 0, dia, area, bars);
  const double s = 100 * std::sqrt(0.5);
  const double hxy[6][2] = {{-s, s}, {-100, 0}, {-s, -s}, {s, -s}, {100, 0}, {s, s}};
  for (int i = 0; i < 6; ++i) expectBar(bars[i], hxy[i][0], hxy[i][1], 20, barArea(20));
}

TEST(BarPrimitives, EmptyRowsAndCountsPastTheIntRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double dia[2] = {20, 0}, area[2] = {barArea(20), 0};
  Bars bars;
  ZYR_GSEC_MBAR_GEN keep;
  keep.dX = 7;
  bars.Add(keep);
  // No length, no radius.
  EXPECT_EQ(T::Get_RebarPosi_Line(1, 3, 5, 5, 5, 5 + 5e-8, dia, area, bars), 0);
  EXPECT_EQ(T::Get_RebarPosi_Circle(3, 5, 5, 5, 5, dia, area, bars), 0);
  EXPECT_EQ(T::Get_RebarPosi_LineBySpace(5e-8, 0, 100, 0, 0, dia, area, bars), 0);
  // Counts an int cannot hold: the integer part of a huge count, or of a long row over a
  // spacing just above the zero tolerance; and counts that are not numbers.
  EXPECT_EQ(T::Get_RebarPosi_LineByNum(3e9, 0, 100, 0, 0, dia, area, bars), 0);
  EXPECT_EQ(T::Get_RebarPosi_LineByNum(std::ldexp(1.0, 31), 0, 100, 0, 0, dia, area, bars), 0);  // exactly 2^31
  EXPECT_EQ(T::Get_RebarPosi_LineByNum(nan, 0, 100, 0, 0, dia, area, bars), 0);
  EXPECT_EQ(T::Get_RebarPosi_LineBySpace(1.5e-7, 0, 1000, 0, 0, dia, area, bars), 0);
  // Exactly 2^31 cells (2048 / 2^-20): one past the int range, refused.
  EXPECT_EQ(T::Get_RebarPosi_LineBySpace(std::ldexp(1.0, -20), 0, 2048, 0, 0, dia, area, bars), 0);
  EXPECT_EQ(T::Get_RebarPosi_LineBySpace(-1.5e-7, 0, 1000, 0, 0, dia, area, bars), 0);
  EXPECT_EQ(T::Get_RebarPosi_LineBySpace(nan, 0, 1000, 0, 0, dia, area, bars), 0);
  // A negative spacing has no cells: refused, not a bar past the row's end.
  EXPECT_EQ(T::Get_RebarPosi_LineBySpace(-80, 0, 300, 0, 0, dia, area, bars), 0);
  // The refusals left the caller's pair as it was.
  EXPECT_EQ(dia[1], 0);
  // No first diameter.
  double none[2] = {0, 20}, noArea[2] = {0, barArea(20)};
  EXPECT_EQ(T::Get_RebarPosi_Line(1, 3, 0, 100, 0, 0, none, noArea, bars), 0);
  EXPECT_EQ(T::Get_RebarPosi_HalfCircleLeft(3, 0, 0, 100, 0, 10, none, noArea, bars), 0);
  ASSERT_EQ(bars.GetSize(), 1);
  EXPECT_EQ(bars[0].dX, 7);
  // A count of none places nothing and still answers 1.
  EXPECT_EQ(T::Get_RebarPosi_Line(1, 0, 0, 100, 0, 0, dia, area, bars), 1);
  EXPECT_EQ(T::Get_RebarPosi_Line(0, std::numeric_limits<int>::max() - 2, 0, 0, 0, 0, dia, area, bars), 0);
  EXPECT_EQ(bars.GetSize(), 1);
}

// ---- Beams ----

ZYR_GSEC_MBAR_BEAM beamLayer(double dist, double num, double space, double d1, double d2) {
  ZYR_GSEC_MBAR_BEAM l{};
  l.dDist = dist;
  l.dNum = num;
  l.dSpace = space;
  l.dDia[0] = d1;
  l.dDia[1] = d2;
  l.dArea[0] = barArea(d1);
  l.dArea[1] = barArea(d2);
  return l;
}

ZYR_GSEC_SHAPE_D section(const char* code, std::initializer_list<double> dims, double ox = 0, double oy = 0) {
  return zyrtest::regularSection(code, dims, ox, oy);
}

TEST(BeamBars, RowsRunFromFaceToFaceBottomFirst) {
  ZYR_GSEC_REBAR_BEAM rebar{};
  rebar.nMode = 0;
  ZYR_GSEC_MBAR_BEAM top = beamLayer(60, 2, 0, 19, 19);
  ZYR_GSEC_MBAR_BEAM skipped = beamLayer(0, 5, 0, 19, 19);
  ZYR_GSEC_MBAR_BEAM bottom = beamLayer(40, 4, 0, 22, 0);
  rebar.arTopBar.Add(top);
  rebar.arBotBar.Add(skipped);
  rebar.arBotBar.Add(bottom);
  Bars bars;
  zyrtest::AssertRecorder asserts;  // the layer loops stay within their arrays
  ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_Beam(section("SB", {500, 300}), rebar, bars, 0, 0), 1);
  ASSERT_EQ(bars.GetSize(), 6);
  for (int i = 0; i < 4; ++i) expectBar(bars[i], 100.0 * i, 40, 22, barArea(22));
  expectBar(bars[4], 0, 440, 19, barArea(19));
  expectBar(bars[5], 300, 440, 19, barArea(19));
  // The caller's layer now holds the first size in both entries.
  EXPECT_EQ(rebar.arBotBar[1].dDia[1], 22);

  // A tee's rows span its web; by spacing; moved by (dx, dy).
  rebar.nMode = 1;
  rebar.arTopBar.RemoveAll();
  rebar.arBotBar.RemoveAll();
  ZYR_GSEC_MBAR_BEAM web = beamLayer(50, 0, 100, 25, 16);
  rebar.arBotBar.Add(web);
  ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_Beam(section("T", {800, 1000, 300, 150}), rebar, bars, 10, -5), 1);
  ASSERT_EQ(bars.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    const double d = i % 2 ? 16 : 25;
    expectBar(bars[i], 350 + 50 + 100.0 * i + 10, 45, d, barArea(d));
  }
  EXPECT_EQ(asserts.count(), 0);
}

TEST(BeamBars, Refusals) {
  ZYR_GSEC_REBAR_BEAM rebar{};
  ZYR_GSEC_MBAR_BEAM layer = beamLayer(40, 3, 0, 22, 22);
  rebar.arBotBar.Add(layer);
  Bars bars;
  bars.SetSize(3);
  // Codes other than "T" and "SB" (exact), a type other than 1, no bar at all.
  for (const char* code : {"B", "sb", "H"}) {
    EXPECT_EQ(T().Get_RebarPosiData_Beam(section(code, {500, 300}), rebar, bars, 0, 0), 0) << code;
    EXPECT_EQ(bars.GetSize(), 0);
  }
  ZYR_GSEC_SHAPE_D s = section("SB", {500, 300});
  s.nType = 2;
  EXPECT_EQ(T().Get_RebarPosiData_Beam(s, rebar, bars, 0, 0), 0);
  rebar.arBotBar[0].dNum = 0;
  EXPECT_EQ(T().Get_RebarPosiData_Beam(section("SB", {500, 300}), rebar, bars, 0, 0), 0);
  EXPECT_EQ(bars.GetSize(), 0);
}

// ---- Columns ----

using zyrtest::columnLayer;
using zyrtest::columnRebar;

TEST(ColumnBars, WorkedBoxAndPipe) {
  ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(50, 3, 1, 0)});
  Bars bars;
  ASSERT_EQ(T().Get_RebarPosiData_Column(section("B", {400, 400, 100, 100}), rebar, bars, 0, 0), 1);
  const double box[8][2] = {{350, 350}, {200, 350}, {50, 350}, {50, 200},
                            {50, 50},   {200, 50},  {350, 50}, {350, 200}};
  ASSERT_EQ(bars.GetSize(), 8);
  for (int i = 0; i < 8; ++i) expectBar(bars[i], box[i][0], box[i][1], 25, barArea(25));
  // The second sizes of the caller's layer were filled in from the first (read by value: the
  // layer record is packed).
  const double dFilled = rebar.arMBar[0].dDia[1][1];
  EXPECT_EQ(dFilled, 25);

  rebar = columnRebar({columnLayer(50, 4, 0, 0)});
  ASSERT_EQ(T().Get_RebarPosiData_Column(section("P", {400, 100}), rebar, bars, 0, 0), 1);
  const double pipe[4][2] = {{200, 350}, {50, 200}, {200, 50}, {350, 200}};
  ASSERT_EQ(bars.GetSize(), 4);
  for (int i = 0; i < 4; ++i) expectBar(bars[i], pipe[i][0], pipe[i][1], 25, barArea(25));
}

TEST(ColumnBars, WorkedTracksAndSquareCorneredOctagons) {
  // One layer at cover 50; the groups' first sizes 25, 16 and 13 show which pair a row takes.
  struct Case {
    const char* code;
    std::vector<double> dims;
    double ox, oy;
    int n0, n1, n2;
    std::vector<std::array<double, 3>> bars;  // x, y, diameter in placement order
  };
  const Case cases[] = {
      // Track 400 x 1000 about (500, 200): the straight rows span B - H = 600 about Ox, the
      // single half-circle bars sit on the axis at r = 150 beyond the ends of that straight part.
      {"TRK", {400, 1000, 150}, 500, 200, 3, 1, 0,
       {{800, 350, 25}, {500, 350, 25}, {200, 350, 25}, {50, 200, 16},
        {200, 50, 25}, {500, 50, 25}, {800, 50, 25}, {950, 200, 16}}},
      // Solid octagon 600 x 400 about (200, 300) with c1 = 0, c2 = 100: th1 = pi/4 gives e1 = d,
      // th2 = pi/2 gives e2 = 0, so p1 = 150, p2 = 250, p3 = 150, p4 = 200. The outline is a
      // rectangle; its side rows end at the chamfer points c2 = 100 from the corners, and the
      // chamfer rows (one free-ended bar each) fill the last 50 at the cover line.
      {"SOCT", {600, 400, 0, 100}, 200, 300, 3, 1, 3,
       {{350, 550, 25}, {200, 550, 25}, {50, 550, 25}, {50, 525, 16},
        {50, 500, 13}, {50, 300, 13}, {50, 100, 13}, {50, 75, 16},
        {50, 50, 25}, {200, 50, 25}, {350, 50, 25}, {350, 75, 16},
        {350, 100, 13}, {350, 300, 13}, {350, 500, 13}, {350, 525, 16}}},
      // The other leg 0 (c1 = 100, c2 = 0): th1 = pi/2, th2 = pi/4, so e1 = 0, e2 = d, p1 = 100 and
      // p4 = 250; the top and bottom rows end at the chamfer points, the chamfer rows lie along the
      // top and bottom cover lines.
      {"SOCT", {600, 400, 100, 0}, 200, 300, 3, 1, 3,
       {{300, 550, 25}, {200, 550, 25}, {100, 550, 25}, {75, 550, 16},
        {50, 550, 13}, {50, 300, 13}, {50, 50, 13}, {75, 50, 16},
        {100, 50, 25}, {200, 50, 25}, {300, 50, 25}, {325, 50, 16},
        {350, 50, 13}, {350, 300, 13}, {350, 550, 13}, {325, 550, 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + std::string(" ") + std::to_string(c.dims[2]));
    ZYR_GSEC_MBAR_COLUMN layer = columnLayer(50, c.n0, c.n1, c.n2);
    layer.dDia[1][0] = 16;
    layer.dArea[1][0] = barArea(16);
    layer.dDia[2][0] = 13;
    layer.dArea[2][0] = barArea(13);
    ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({layer});
    ZYR_GSEC_SHAPE_D s = section(c.code, {}, c.ox, c.oy);
    for (size_t i = 0; i < c.dims.size(); ++i) s.dSize[i] = c.dims[i];
    Bars bars;
    ASSERT_EQ(T().Get_RebarPosiData_Column(s, rebar, bars, 0, 0), 1);
    ASSERT_EQ(bars.GetSize(), static_cast<int>(c.bars.size()));
    for (int i = 0; i < bars.GetSize(); ++i) {
      const auto& e = c.bars[i];
      expectBar(bars[i], e[0], e[1], e[2], barArea(e[2]), ("bar " + std::to_string(i)).c_str());
    }
  }
}

// The exact boundary of a section: segments and circular arcs (angles in radians,
// counter-clockwise from a0 to a1).
struct Boundary {
  struct Seg {
    double x1, y1, x2, y2;
  };
  struct Arc {
    double cx, cy, r, a0, a1;
  };
  std::vector<Seg> segs;
  std::vector<Arc> arcs;

  static double toSegment(const Seg& s, double x, double y) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double t = std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (s.x1 + t * dx), y - (s.y1 + t * dy));
  }
  static double toArc(const Arc& a, double x, double y) {
    double ang = std::atan2(y - a.cy, x - a.cx);
    while (ang < a.a0) ang += 2 * kPi;
    if (ang <= a.a1) return std::fabs(a.r - std::hypot(x - a.cx, y - a.cy));
    return std::min(std::hypot(x - a.cx - a.r * std::cos(a.a0), y - a.cy - a.r * std::sin(a.a0)),
                    std::hypot(x - a.cx - a.r * std::cos(a.a1), y - a.cy - a.r * std::sin(a.a1)));
  }
  double distance(double x, double y) const {
    double d = std::numeric_limits<double>::infinity();
    for (const Seg& s : segs) d = std::min(d, toSegment(s, x, y));
    for (const Arc& a : arcs) d = std::min(d, toArc(a, x, y));
    return d;
  }
  void polygon(std::initializer_list<std::pair<double, double>> pts) {
    std::vector<std::pair<double, double>> p(pts);
    for (size_t i = 0; i < p.size(); ++i) {
      const auto& a = p[i];
      const auto& b = p[(i + 1) % p.size()];
      segs.push_back({a.first, a.second, b.first, b.second});
    }
  }
};

struct ColumnCase {
  const char* code;
  std::vector<double> dims;
  int nPerLayer;  // the check table's count with N0 = 3, N1 = 2, N2 = 4
  Boundary outer;
};

std::vector<ColumnCase> columnCases() {
  std::vector<ColumnCase> cases;
  const double H = 600, B = 400;
  Boundary rect;
  rect.polygon({{0, 0}, {B, 0}, {B, H}, {0, H}});
  cases.push_back({"SB", {H, B}, 2 * 3 + 2 * 2, rect});
  cases.push_back({"B", {H, B, 150, 150}, 2 * 3 + 2 * 2, rect});
  Boundary circle;
  circle.arcs.push_back({250, 250, 250, -kPi, kPi});
  cases.push_back({"P", {500, 150}, 3, circle});
  cases.push_back({"SR", {500}, 3, circle});
  const double Ho = 800, Bo = 600, c1 = 150, c2 = 120;
  Boundary oct;
  oct.polygon({{c1, 0}, {Bo - c1, 0}, {Bo, c2}, {Bo, Ho - c2}, {Bo - c1, Ho}, {c1, Ho}, {0, Ho - c2}, {0, c2}});
  cases.push_back({"OCT", {Ho, Bo, c1, c2, 150}, 2 * 3 + 4 * 2 + 2 * 4, oct});
  cases.push_back({"SOCT", {Ho, Bo, c1, c2}, 2 * 3 + 4 * 2 + 2 * 4, oct});
  const double Ht = 400, Bt = 1000;
  Boundary track;
  track.segs.push_back({Ht / 2, 0, Bt - Ht / 2, 0});
  track.segs.push_back({Ht / 2, Ht, Bt - Ht / 2, Ht});
  track.arcs.push_back({Ht / 2, Ht / 2, Ht / 2, kPi / 2, 3 * kPi / 2});
  track.arcs.push_back({Bt - Ht / 2, Ht / 2, Ht / 2, -kPi / 2, kPi / 2});
  cases.push_back({"TRK", {Ht, Bt, 150}, 2 * 3 + 2 * 2, track});
  cases.push_back({"STRK", {Ht, Bt}, 2 * 3 + 2 * 2, track});
  const double Bh = 900;
  Boundary half;
  half.segs.push_back({0, 0, 0, Ht});
  half.segs.push_back({0, 0, Bh - Ht / 2, 0});
  half.segs.push_back({0, Ht, Bh - Ht / 2, Ht});
  half.arcs.push_back({Bh - Ht / 2, Ht / 2, Ht / 2, -kPi / 2, kPi / 2});
  cases.push_back({"HTRK", {Ht, Bh}, 2 * 3 + 2 + 4, half});
  return cases;
}

ZYR_GSEC_SHAPE_D columnSection(const ColumnCase& c) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = 1;
  s.strShape = c.code;
  for (size_t i = 0; i < c.dims.size(); ++i) s.dSize[i] = c.dims[i];
  // The reference point at the box centre, as the layouts expect.
  const double H = c.dims[0], B = c.dims.size() > 1 && c.code != std::string("P") ? c.dims[1] : c.dims[0];
  s.dRefPos[0] = B / 2;
  s.dRefPos[1] = H / 2;
  return s;
}

TEST(ColumnBars, BarsLieInsideAndTheOuterLayerAtItsCover) {
  for (const ColumnCase& c : columnCases()) {
    SCOPED_TRACE(c.code);
    const ZYR_GSEC_SHAPE_D s = columnSection(c);
    ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(50, 3, 2, 4), columnLayer(110, 3, 2, 4, 16)});
    Bars bars;
    ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_Column(s, rebar, bars, 0, 0), 1);
    EXPECT_EQ(bars.GetSize(), 2 * c.nPerLayer);

    Polys out, in;
    double pos[6];
    ASSERT_EQ(T::Get_SectionPolygonData_Regular(s, out, in, pos, 0, 0, 3), 1);
    for (int i = 0; i < bars.GetSize(); ++i) {
      const ZYR_GSEC_VERTEX p = bars[i].GetVertex();
      EXPECT_EQ(T::IsInsidePolygon(p, out[0], 0), 1) << "bar " << i;
      for (int h = 0; h < in.GetSize(); ++h) EXPECT_EQ(T::IsInsidePolygon(p, in[h], 1), 0) << "bar " << i;
      const double cover = i < c.nPerLayer ? 50 : 110;
      EXPECT_NEAR(c.outer.distance(p.dX, p.dY), cover, 1e-9) << "bar " << i << " at " << p.dX << ", " << p.dY;
      EXPECT_EQ(bars[i].dDia, i < c.nPerLayer ? 25 : 16);
    }
  }
}

TEST(ColumnBars, ZeroCoverLayersStopOrAreSkippedByCode) {
  Bars bars;
  ZYR_GSEC_REBAR_COLUMN rebar =
      columnRebar({columnLayer(50, 3, 1, 0), columnLayer(0, 3, 1, 0), columnLayer(100, 3, 1, 0)});
  ASSERT_EQ(T().Get_RebarPosiData_Column(section("SB", {400, 400}, 200, 200), rebar, bars, 0, 0), 1);
  EXPECT_EQ(bars.GetSize(), 8);  // the layer after the empty one is not laid out
  ASSERT_EQ(T().Get_RebarPosiData_Column(section("P", {400, 100}, 200, 200), rebar, bars, 0, 0), 1);
  ASSERT_EQ(bars.GetSize(), 6);  // 3 at radius 150, then 3 at radius 100
  EXPECT_NEAR(bars[3].dY - 200, 100, 1e-9);
  // The first layer empty: nothing for "B", the rest for "P".
  rebar = columnRebar({columnLayer(0, 3, 1, 0), columnLayer(100, 3, 1, 0)});
  EXPECT_EQ(T().Get_RebarPosiData_Column(section("B", {400, 400, 120, 120}, 200, 200), rebar, bars, 0, 0), 0);
  EXPECT_EQ(bars.GetSize(), 0);
  EXPECT_EQ(T().Get_RebarPosiData_Column(section("SR", {400}, 200, 200), rebar, bars, 0, 0), 1);
  EXPECT_EQ(bars.GetSize(), 3);
}

TEST(ColumnBars, GeneralSectionsCopyTheUserBars) {
  ZYR_GSEC_SHAPE_D s = section("GEN", {}, 100, 50);
  ZYR_GSEC_REBAR_COLUMN rebar{};
  for (auto [x, y] : {std::pair{10.0, 20.0}, {-30.0, 40.0}}) {
    ZYR_GSEC_MBAR_GEN b;
    b.dX = x, b.dY = y, b.dDia = 16, b.dArea = barArea(16);
    rebar.arUserBar.Add(b);
  }
  Bars bars;
  // Relative to the reference point; the layer list plays no part.
  rebar.nAbsPos = 0;
  ASSERT_EQ(T().Get_RebarPosiData_Column(s, rebar, bars, 1, 2), 1);
  ASSERT_EQ(bars.GetSize(), 2);
  expectBar(bars[0], 111, 72, 16, barArea(16));
  expectBar(bars[1], 71, 92, 16, barArea(16));
  rebar.nAbsPos = 1;
  ASSERT_EQ(T().Get_RebarPosiData_Column(s, rebar, bars, 0, 0), 1);
  expectBar(bars[0], 10, 20, 16, barArea(16));
  rebar.arUserBar.RemoveAll();
  EXPECT_EQ(T().Get_RebarPosiData_Column(s, rebar, bars, 0, 0), 0);
  EXPECT_EQ(bars.GetSize(), 0);
}

TEST(ColumnBars, OctagonsWithoutWallOrChamfers) {
  Bars bars;
  bars.SetSize(2);
  ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(50, 3, 2, 4)});
  // A hollow octagon without a wall has no corner shift to scale: refused, nothing placed.
  EXPECT_EQ(T().Get_RebarPosiData_Column(section("OCT", {600, 400, 80, 60, 0}, 200, 300), rebar, bars, 0, 0), 0);
  EXPECT_EQ(bars.GetSize(), 0);
  // Nor does one whose inside is no octagon: no chamfers, or chamfers of 10 that a wall of 80
  // leaves outside the inside corner (the inside outline stays rectangular).
  for (double c : {0.0, 10.0}) {
    const ZYR_GSEC_SHAPE_D hollow = section("OCT", {600, 400, c, c, 80}, 200, 300);
    double Hi, Bi, a1, b1, d0, alpha;
    ASSERT_EQ(T::GetInnerOctagonSize(hollow.dSize, Hi, Bi, a1, b1, d0, alpha), 0) << c;
    bars.SetSize(2);
    EXPECT_EQ(T().Get_RebarPosiData_Column(hollow, rebar, bars, 0, 0), 0) << c;
    EXPECT_EQ(bars.GetSize(), 0) << c;
  }
  // A solid octagon without chamfers is a rectangle: its corner bars at the cover from both
  // faces, the chamfer rows empty, and one bar at each corner.
  ASSERT_EQ(T().Get_RebarPosiData_Column(section("SOCT", {600, 400, 0, 0}, 200, 300), rebar, bars, 0, 0), 1);
  ASSERT_EQ(bars.GetSize(), 2 * 3 + 2 * 4 - 4);
  Boundary rect;
  rect.polygon({{0, 0}, {400, 0}, {400, 600}, {0, 600}});
  for (int i = 0; i < bars.GetSize(); ++i) {
    ASSERT_TRUE(std::isfinite(bars[i].dX) && std::isfinite(bars[i].dY)) << i;
    EXPECT_NEAR(rect.distance(bars[i].dX, bars[i].dY), 50, 1e-9) << i;
  }
  expectBar(bars[0], 350, 550, 25, barArea(25));
}

TEST(ColumnBars, SolidOctagonChamfersShorterThanTheCover) {
  // Chamfers the cover uses up: at the cover the outline has square corners, so the bars lie as
  // in a rectangle. The chamfer rows used to run back past the corner: of the 1000 x 1000 column
  // with 25 x 25 chamfers and cover 70 the top row ended at (946, 930), 54 from the side face.
  struct Case {
    double H, B, c1, c2, cover;
  };
  const Case cases[] = {
      {1000, 1000, 25, 25, 70},  // 45-degree chamfers, used up below 0.586 of the cover
      {800, 600, 30, 10, 60},    // unequal legs
      {1000, 1000, 41, 41, 70},  // just short of the cover's 0.586 (41.005)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c1);
    ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(c.cover, 3, 2, 4)});
    Bars bars;
    ASSERT_EQ(T().Get_RebarPosiData_Column(section("SOCT", {c.H, c.B, c.c1, c.c2}, c.B / 2, c.H / 2), rebar, bars,
                                           -c.B / 2, -c.H / 2),
              1);
    ASSERT_EQ(bars.GetSize(), 2 * 3 + 2 * 4 - 4);  // the chamfer rows are empty, one bar at each corner
    Boundary oct;
    const double x = c.B / 2, y = c.H / 2;
    oct.polygon({{-x + c.c1, -y}, {x - c.c1, -y}, {x, -y + c.c2}, {x, y - c.c2}, {x - c.c1, y}, {-x + c.c1, y},
                 {-x, y - c.c2}, {-x, -y + c.c2}});
    for (int i = 0; i < bars.GetSize(); ++i)
      EXPECT_NEAR(oct.distance(bars[i].dX, bars[i].dY), c.cover, 1e-9) << "bar " << i;
    EXPECT_NEAR(bars[0].dX, x - c.cover, 1e-9);
    EXPECT_NEAR(bars[0].dY, y - c.cover, 1e-9);
  }
  // A chamfer longer than that keeps its row: bars on the chamfer at the cover from it.
  ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(70, 3, 2, 4)});
  Bars bars;
  ASSERT_EQ(T().Get_RebarPosiData_Column(section("SOCT", {1000, 1000, 42, 42}, 500, 500), rebar, bars, -500, -500), 1);
  EXPECT_EQ(bars.GetSize(), 2 * 3 + 4 * 2 + 2 * 4);
  EXPECT_LT(bars[0].dX, 430);
}

TEST(ColumnBars, SquareCorneredSolidOctagonsHoldOneBarAtEachCorner) {
  // Without chamfers, or with chamfers the cover uses up, the face rows meet at the corners the
  // cover gives, and the top and bottom rows' end bars are the side rows' end bars. Each corner
  // used to hold two bars, one on the other (four bars too many, their area counted twice); the
  // side rows now leave the corners to the top and bottom rows, as the box layout does, and keep
  // their inner bars where they were, with their sizes.
  struct Case {
    double c1, c2;
  };
  for (const Case& c : {Case{0, 0}, Case{20, 20}, Case{25, 10}}) {
    SCOPED_TRACE(testing::Message() << "chamfers " << c.c1 << " x " << c.c2);
    // 600 x 400 about (200, 300) at cover 50: the corners at (50 | 350, 50 | 550).
    ZYR_GSEC_MBAR_COLUMN layer = columnLayer(50, 3, 2, 4);
    layer.dDia[1][0] = 16;
    layer.dArea[1][0] = barArea(16);
    layer.dDia[2][0] = 13;
    layer.dArea[2][0] = barArea(13);
    layer.dDia[2][1] = 10;
    layer.dArea[2][1] = barArea(10);
    ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({layer});
    Bars bars;
    ASSERT_EQ(T().Get_RebarPosiData_Column(section("SOCT", {600, 400, c.c1, c.c2}, 200, 300), rebar, bars, 0, 0), 1);
    // The side rows of four, ends at the corners: their second and third bars a third of the
    // 500 between the corners apart.
    const double y1 = 550 - 500.0 / 3, y2 = 550 - 1000.0 / 3;
    const double expected[10][3] = {{350, 550, 25}, {200, 550, 25}, {50, 550, 25}, {50, y1, 10},  {50, y2, 13},
                                    {50, 50, 25},   {200, 50, 25},  {350, 50, 25}, {350, y2, 10}, {350, y1, 13}};
    ASSERT_EQ(bars.GetSize(), 10);
    for (int i = 0; i < 10; ++i)
      expectBar(bars[i], expected[i][0], expected[i][1], expected[i][2], barArea(expected[i][2]),
                ("bar " + std::to_string(i)).c_str());
  }
  // One bar on the top and bottom rows: each holds one corner (the first point of its row), and
  // the side rows keep the other two corners.
  ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(50, 1, 0, 2)});
  Bars bars;
  ASSERT_EQ(T().Get_RebarPosiData_Column(section("SOCT", {600, 400, 0, 0}, 200, 300), rebar, bars, 0, 0), 1);
  const double corners[4][2] = {{350, 550}, {50, 550}, {50, 50}, {350, 50}};
  ASSERT_EQ(bars.GetSize(), 4);
  for (int i = 0; i < 4; ++i) expectBar(bars[i], corners[i][0], corners[i][1], 25, barArea(25));
}

TEST(ColumnBars, OctagonCoverOfHalfTheSectionIsRefused) {
  // At a cover of half the width or height or more the rows at that cover meet or pass each
  // other: no layout. The 650 x 200 octagon with chamfers 0 x 250 at cover 190 put a bar at
  // y = -1.5e17, its chamfer rows' crossing divided by their rounding. A later layer so refused
  // leaves nothing of the earlier ones.
  struct Case {
    double H, B, c1, c2;
    std::vector<double> covers;
  };
  const Case cases[] = {{650, 200, 0, 250, {190}}, {650, 200, 0, 390, {140}}, {600, 400, 20, 20, {50, 200}},
                        {400, 600, 20, 20, {50, 200}}, {600, 400, 20, 20, {50, 250}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.H << " x " << c.B << ", cover " << c.covers.back());
    ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({});
    for (double cover : c.covers) {
      ZYR_GSEC_MBAR_COLUMN layer = columnLayer(cover, 2, 1, 2);
      rebar.arMBar.Add(layer);
    }
    Bars bars;
    bars.SetSize(3);
    EXPECT_EQ(T().Get_RebarPosiData_Column(section("SOCT", {c.H, c.B, c.c1, c.c2}, c.B / 2, c.H / 2), rebar, bars,
                                           0, 0),
              0);
    EXPECT_EQ(bars.GetSize(), 0);
  }
  // Just under half the width the layer stands, its bars inside the section.
  ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(199, 2, 1, 2)});
  Bars bars;
  ASSERT_EQ(T().Get_RebarPosiData_Column(section("SOCT", {600, 400, 20, 20}, 200, 300), rebar, bars, 0, 0), 1);
  for (int i = 0; i < bars.GetSize(); ++i) {
    EXPECT_GE(bars[i].dX, 0.0);
    EXPECT_LE(bars[i].dX, 400.0);
    EXPECT_GE(bars[i].dY, 0.0);
    EXPECT_LE(bars[i].dY, 600.0);
  }
}

TEST(ColumnBars, SolidOctagonChamfersOfOneLegShorterThanTheCover) {
  // A chamfer with one leg 0 lies along a face; when its other leg is shorter than the cover it
  // is used up, and the corner at the cover is square. The face row used to end at that leg
  // from the other face: of the 600 x 400 column with 5 x 0 chamfers and cover 50 the top row
  // ended at (395, 550), 5 from the side face, with the chamfer row running back to (350, 550).
  struct Case {
    double c1, c2;
  };
  Boundary rect;
  rect.polygon({{0, 0}, {400, 0}, {400, 600}, {0, 600}});
  // A leg equal to the cover leaves the chamfer row no length: square too.
  for (const Case& c : {Case{5, 0}, Case{20, 0}, Case{49, 0}, Case{50, 0}, Case{0, 5}, Case{0, 20}, Case{0, 49},
                        Case{0, 50}}) {
    SCOPED_TRACE(testing::Message() << "chamfers " << c.c1 << " x " << c.c2);
    ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(50, 3, 1, 3)});
    Bars bars;
    ASSERT_EQ(T().Get_RebarPosiData_Column(section("SOCT", {600, 400, c.c1, c.c2}, 200, 300), rebar, bars, 0, 0), 1);
    // Three on the top and bottom rows, corners included; the side rows' middle bars.
    const double expected[8][2] = {{350, 550}, {200, 550}, {50, 550}, {50, 300},
                                   {50, 50},   {200, 50},  {350, 50}, {350, 300}};
    ASSERT_EQ(bars.GetSize(), 8);
    for (int i = 0; i < 8; ++i) {
      expectBar(bars[i], expected[i][0], expected[i][1], 25, barArea(25), ("bar " + std::to_string(i)).c_str());
      EXPECT_NEAR(rect.distance(bars[i].dX, bars[i].dY), 50, 1e-9) << "bar " << i;
    }
  }
}

TEST(ColumnBars, SolidOctagonFacesShorterThanTheCover) {
  // Faces the corner shifts use up (a pier with pointed noses): at the cover the chamfers' cover
  // lines cross on the axis before the face begins. The face row used to run back past the
  // axis: of the 2000 x 400 column with 199 x 900 chamfers (a 2 mm top face) and cover 50 the
  // top row's end bars lay at (160.8, 1950) and (239.2, 1950), outside the concrete.
  struct Case {
    double H, B, c1, c2, cover;
    int nBars;  // N0 = 3, N1 = 2, N2 = 4; the rows of used-up faces are empty
  };
  const Case cases[] = {
      {2000, 400, 199, 900, 50, 4 * 2 + 2 * 4},  // top and bottom faces used up
      {2000, 400, 150, 900, 70, 4 * 2 + 2 * 4},  // a 100 mm face, its shifts 119 mm
      {400, 2000, 900, 150, 70, 2 * 3 + 4 * 2},  // the side faces
      {2000, 2000, 995, 995, 50, 4 * 2},         // all four: the cover lines form a square
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.H << " x " << c.B << ", chamfers " << c.c1 << " x " << c.c2);
    ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(c.cover, 3, 2, 4)});
    const ZYR_GSEC_SHAPE_D s = section("SOCT", {c.H, c.B, c.c1, c.c2}, c.B / 2, c.H / 2);
    Bars bars;
    ASSERT_EQ(T().Get_RebarPosiData_Column(s, rebar, bars, 0, 0), 1);
    EXPECT_EQ(bars.GetSize(), c.nBars);
    Polys out, in;
    double pos[6];
    ASSERT_EQ(T::Get_SectionPolygonData_Regular(s, out, in, pos, 0, 0, 3), 1);
    Boundary oct;
    oct.polygon({{c.c1, 0}, {c.B - c.c1, 0}, {c.B, c.c2}, {c.B, c.H - c.c2}, {c.B - c.c1, c.H}, {c.c1, c.H},
                 {0, c.H - c.c2}, {0, c.c2}});
    for (int i = 0; i < bars.GetSize(); ++i) {
      const ZYR_GSEC_VERTEX p = bars[i].GetVertex();
      EXPECT_EQ(T::IsInsidePolygon(p, out[0], 0), 1) << "bar " << i << " at " << p.dX << ", " << p.dY;
      EXPECT_NEAR(oct.distance(p.dX, p.dY), c.cover, 1e-9) << "bar " << i << " at " << p.dX << ", " << p.dY;
    }
  }
  // A face just longer than its shifts keeps its row.
  ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(70, 3, 2, 4)});
  Bars bars;
  ASSERT_EQ(T().Get_RebarPosiData_Column(section("SOCT", {2000, 400, 130, 900}, 200, 1000), rebar, bars, 0, 0), 1);
  EXPECT_EQ(bars.GetSize(), 2 * 3 + 4 * 2 + 2 * 4);
  EXPECT_GT(bars[0].dX, 200);
  EXPECT_LT(bars[2].dX, 200);
}

TEST(ColumnBars, Refusals) {
  Bars bars;
  ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(50, 3, 1, 0)});
  for (const char* code : {"H", "sb", "ROCT", ""}) {
    bars.SetSize(1);
    EXPECT_EQ(T().Get_RebarPosiData_Column(section(code, {400, 400}), rebar, bars, 0, 0), 0) << code;
    EXPECT_EQ(bars.GetSize(), 0);
  }
  ZYR_GSEC_REBAR_COLUMN none{};
  EXPECT_EQ(T().Get_RebarPosiData_Column(section("SB", {400, 400}), none, bars, 0, 0), 0);
}

TEST(ColumnBars, DimensionsThatAreNotNumbersGiveNoBars) {
  // The straight part of a track's half circles (B - H) was not checked: a NaN or infinite
  // height or width gave half-circle bars at NaN positions with the answer 1. Beams: an
  // infinite width gave a row of NaN bars.
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(50, 2, 2, 0)});
  for (const char* code : {"TRK", "STRK"})
    for (int k : {0, 1})
      for (double bad : {kNaN, kInf}) {
        ZYR_GSEC_SHAPE_D s = section(code, {400, 1000, 100});
        s.dRefPos[0] = 500;
        s.dRefPos[1] = 200;
        Bars bars;
        ASSERT_EQ(T().Get_RebarPosiData_Column(s, rebar, bars, 0, 0), 1) << code;
        s.dSize[k] = bad;
        EXPECT_EQ(T().Get_RebarPosiData_Column(s, rebar, bars, 0, 0), 0) << code << " " << k;
        EXPECT_EQ(bars.GetSize(), 0) << code;
      }
  ZYR_GSEC_REBAR_BEAM beam{};
  ZYR_GSEC_MBAR_BEAM layer = beamLayer(40, 3, 0, 22, 22);
  beam.arBotBar.Add(layer);
  Bars bars;
  EXPECT_EQ(T().Get_RebarPosiData_Beam(section("SB", {500, kInf}), beam, bars, 0, 0), 0);
  EXPECT_EQ(bars.GetSize(), 0);
  // A move by a NaN offset.
  EXPECT_EQ(T().Get_RebarPosiData_Beam(section("SB", {500, 300}), beam, bars, kNaN, 0), 0);
  EXPECT_EQ(bars.GetSize(), 0);
}

// ---- Girders ----

// A girder given by its own outline ("VALU"): 1000 high, its box from (-300, 200).
ZYR_GSEC_SHAPE_D valuGirder(double ox) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = 11;
  s.strShape = "VALU";
  ZYR_GSEC_POLYGON outer;
  for (auto [x, y] : {std::pair{-300.0, 200.0}, {900.0, 200.0}, {900.0, 1200.0}, {-300.0, 1200.0}}) {
    ZYR_GSEC_VERTEX v(x, y);
    outer.arVertex.Add(v);
  }
  s.arOutPoly.Add(outer);
  s.dRefPos[0] = ox;
  return s;
}

ZYR_GSEC_MBAR_PSC girderRow(int n, int xType, double x, int yType, double dist, double space) {
  ZYR_GSEC_MBAR_PSC r;
  r.nNum = n;
  r.nXType = xType;
  r.dX = x;
  r.nYType = yType;
  r.dDist = dist;
  r.dSpace = space;
  r.dDia = 15.2;
  r.dArea = 140;
  return r;
}

TEST(GirderBars, RowsFromTheTopOrBottomCentredOrFromTheirStart) {
  ZYR_GSEC_REBAR_PSC rebar;
  for (const ZYR_GSEC_MBAR_PSC& r : {girderRow(3, 0, 0, 0, 50, 100), girderRow(3, 1, 0, 0, 50, 100),
                                      girderRow(1, 0, 20, 1, 70, 100), girderRow(1, 1, 20, 1, 70, 100),
                                      girderRow(0, 0, 0, 0, 50, 100)}) {
    ZYR_GSEC_MBAR_PSC row = r;
    rebar.arMBar.Add(row);
  }
  Bars bars;
  zyrtest::AssertRecorder asserts;  // the row loop stays within the rows
  ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_PSC(valuGirder(600), rebar, bars, 0, 0), 1);
  const double xy[8][2] = {{500, 950}, {600, 950}, {700, 950}, {0, 950}, {100, 950}, {200, 950}, {620, 70}, {20, 70}};
  ASSERT_EQ(bars.GetSize(), 8);
  for (int i = 0; i < 8; ++i) expectBar(bars[i], xy[i][0], xy[i][1], 15.2, 140);
  // Moved by (dx, dy).
  ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_PSC(valuGirder(600), rebar, bars, 5, -5), 1);
  expectBar(bars[0], 505, 945, 15.2, 140);
  EXPECT_EQ(asserts.count(), 0);
}

TEST(GirderBars, NoOutlineNoBars) {
  ZYR_GSEC_REBAR_PSC rebar;
  ZYR_GSEC_MBAR_PSC row = girderRow(3, 0, 0, 0, 50, 100);
  rebar.arMBar.Add(row);
  Bars bars;
  bars.SetSize(2);
  // A girder code without an outline generator: no height, so no rows.
  ZYR_GSEC_SHAPE_D s = valuGirder(0);
  s.strShape = "NCEL";
  EXPECT_EQ(T().Get_RebarPosiData_PSC(s, rebar, bars, 0, 0), 0);
  EXPECT_EQ(bars.GetSize(), 0);
  // An outline, but no bar.
  rebar.arMBar[0].nNum = 0;
  EXPECT_EQ(T().Get_RebarPosiData_PSC(valuGirder(0), rebar, bars, 0, 0), 0);
}

// ---- Edge lines ----

TEST(EdgeLines, HAndBOutlines) {
  Polys out, in, none;
  double pos[6];
  const double h[8] = {400, 200, 10, 15};
  ASSERT_EQ(T::Get_SectionPolygonData(2, h, out, in, pos, 0, 0, 0, 1), 1);
  ASSERT_EQ(out[0].arVertex.GetSize(), 12);
  CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> lines;
  zyrtest::AssertRecorder asserts;  // the polygon loops stay within their arrays
  ASSERT_EQ(CZyrBase_Tool::Get_ConvertPolygonToLine("H", out, none, lines), 1);
  ASSERT_EQ(lines.GetSize(), 12);
  for (int j = 0; j < 12; ++j) {
    EXPECT_TRUE(lines[j].Start.IsSame(out[0].arVertex[j]));
    EXPECT_TRUE(lines[j].End.IsSame(out[0].arVertex[(j + 1) % 12]));
    // By value: the segment record is packed.
    const double dThick = lines[j].dThick;
    const int nSide = lines[j].nPlateSide;
    EXPECT_EQ(dThick, 0.0);
    EXPECT_EQ(nSide, 1);
  }

  Polys bo, bi;
  ZYR_GSEC_POLYGON o, i;
  T::MakePolygon_Rect(0, 0, 300, 400, o);
  T::MakePolygon_Rect(20, 20, 280, 380, i);
  bo.Add(o);
  bi.Add(i);
  ASSERT_EQ(CZyrBase_Tool::Get_ConvertPolygonToLine("B", bo, bi, lines), 1);
  ASSERT_EQ(lines.GetSize(), 8);  // the earlier segments were replaced
  EXPECT_TRUE(lines[0].Start.IsSame(o.arVertex[0]));
  EXPECT_TRUE(lines[3].End.IsSame(o.arVertex[0]));
  EXPECT_TRUE(lines[4].Start.IsSame(i.arVertex[0]));
  EXPECT_TRUE(lines[7].End.IsSame(i.arVertex[0]));

  // Refusals leave the segments as they were.
  EXPECT_EQ(CZyrBase_Tool::Get_ConvertPolygonToLine("B", bo, none, lines), 0);
  EXPECT_EQ(CZyrBase_Tool::Get_ConvertPolygonToLine("H", none, bi, lines), 0);
  EXPECT_EQ(CZyrBase_Tool::Get_ConvertPolygonToLine("h", bo, bi, lines), 0);
  EXPECT_EQ(CZyrBase_Tool::Get_ConvertPolygonToLine("SB", bo, bi, lines), 0);
  EXPECT_EQ(lines.GetSize(), 8);
  EXPECT_EQ(asserts.count(), 0);
}

}  // namespace
