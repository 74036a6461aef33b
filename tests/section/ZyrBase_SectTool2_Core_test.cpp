// Confined core, arches and the compression block: arc points against their circles worked by
// hand (centre, radius, step, count), arched outlines against the 45-degree arch geometry and
// their shoelace areas, whole cores of round, solid and hollow columns, the bar chains along
// tie edges, and compression blocks against stress volumes integrated by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/OutlineArea.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using T = CZyrBase_SectTool;
using Bars = T::BarArray;
using Polys = T::PolygonArray;
using Pts = std::vector<std::pair<double, double>>;
using VertexEx = CArray<ZYR_GSEC_VERTEX_EX, ZYR_GSEC_VERTEX_EX&>;

const double kPi = 4 * std::atan(1.0);
const double kSqrt2 = std::sqrt(2.0);

double deg(double rad) { return rad * 180 / kPi; }
double rad(double deg) { return deg * kPi / 180; }
double dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

Bars bars(const Pts& pts, double dia = 20) {
  Bars b;
  for (auto [x, y] : pts) {
    ZYR_GSEC_MBAR_GEN bar;
    bar.dX = x, bar.dY = y, bar.dDia = dia, bar.dArea = zyrtest::barArea(dia);
    b.Add(bar);
  }
  return b;
}

Pts centres(const Bars& b) {
  Pts p;
  for (int i = 0; i < b.GetSize(); ++i) p.push_back({b[i].dX, b[i].dY});
  return p;
}

double area(const ZYR_GSEC_POLYGON& p) { return std::fabs(zyrtest::signedArea(p)); }

ZYR_GSEC_VERTEX_EX vx(double x, double y, double bulge = 0) {
  ZYR_GSEC_VERTEX_EX v;
  v.Set(x, y);
  v.dBulge = bulge;
  return v;
}

ZYR_GSEC_POLYGON_EX bulged(std::initializer_list<ZYR_GSEC_VERTEX_EX> v) {
  ZYR_GSEC_POLYGON_EX p;
  for (ZYR_GSEC_VERTEX_EX e : v) p.arVertex.Add(e);
  return p;
}

// Area of the polygon inscribed in the circular segment of angle a (radians) of radius R whose
// arc is drawn as n equal chords: the n triangles at the centre less the chord's triangle.
double inscribedSegment(double R, double a, int n) { return R * R / 2 * (n * std::sin(a / n) - std::sin(a)); }

// ---- Arc points ----

TEST(ArcPoints, TurnedAboutTheCentreByWholeSteps) {
  for (int n : {3, -3}) {
    VertexEx out;
    out.SetSize(9);  // replaced
    T::Get_ArcPoints(vx(13, 4, 0.5), vx(3, 4, 99), 30, n, out);
    ASSERT_EQ(out.GetSize(), 4);
    EXPECT_EQ(out[0].dBulge, 0.5) << "the start record itself";
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(out[i].dX, 3 + 10 * std::cos(rad(30 * i)), 1e-12) << i;
      EXPECT_NEAR(out[i].dY, 4 + 10 * std::sin(rad(30 * i)), 1e-12) << i;
      if (i > 0) {
        EXPECT_EQ(out[i].dBulge, 0.0);
      }
    }
  }
  VertexEx back;
  T::Get_ArcPoints(vx(13, 4), vx(3, 4), -45, 2, back);
  ASSERT_EQ(back.GetSize(), 3);
  EXPECT_NEAR(back[2].dX, 3, 1e-12);
  EXPECT_NEAR(back[2].dY, -6, 1e-12) << "clockwise for a negative step";
}

// ---- Bulged segments ----

struct ArcCase {
  double alpha;  // degrees
  int k;         // points between the ends
  double step;   // degrees
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.alpha << " degrees"; }

class BulgeArcs : public ::testing::TestWithParam<ArcCase> {};

// A chord from (-c, 0) to (c, 0) with a positive bulge: the arc runs below the chord,
// counter-clockwise about a centre above it at R cos(alpha / 2).
TEST_P(BulgeArcs, PointsOnTheCircleAtEqualSteps) {
  const ArcCase ac = GetParam();
  const double c = 50, R = c / std::sin(rad(ac.alpha) / 2);
  const double h = R * (1 - std::cos(rad(ac.alpha) / 2));
  const double cy = R * std::cos(rad(ac.alpha) / 2);
  for (double sign : {1.0, -1.0}) {
    ZYR_GSEC_POLYGON_EX out;
    zyrtest::AssertRecorder asserts;
    T::ConvertBulgeToPolyline(bulged({vx(-c, 0, sign * h), vx(c, 0)}), out, 0);
    EXPECT_EQ(asserts.count(), 0) << "nothing read past the source";
    ASSERT_EQ(out.arVertex.GetSize(), 2 + ac.k) << ac.alpha;
    EXPECT_EQ(out.arVertex[0].dBulge, sign * h) << "source vertices are copied whole";
    EXPECT_EQ(out.arVertex[1 + ac.k].dX, c);
    // Centre above the chord for the positive bulge, below it for the negative one.
    const double yc = sign * cy;
    double prev = std::atan2(0 - yc, -c);
    for (int i = 1; i <= ac.k; ++i) {
      const ZYR_GSEC_VERTEX_EX& v = out.arVertex[i];
      EXPECT_NEAR(dist(0, yc, v.dX, v.dY), R, 1e-9 * R) << i;
      EXPECT_LT(sign * v.dY, 0) << "the arc lies on the bulge's side";
      const double a = std::atan2(v.dY - yc, v.dX);
      EXPECT_NEAR(deg(std::remainder(a - prev, 2 * kPi)), sign * ac.step, 1e-9) << i;
      prev = a;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ArcAngles, BulgeArcs,
                         ::testing::Values(ArcCase{90, 17, 5}, ArcCase{10, 3, 2.5}, ArcCase{23, 3, 5.75},
                                           ArcCase{122, 23, 122.0 / 24}));

TEST(BulgeArcs, BulgeOfTwoOnAChordOfTwoRunsTheLongWayRound) {
  // Sagitta 2 on a half chord of 1: radius (1 + 4) / 4 = 1.25, the centre 0.75 on the far side
  // of the chord, the arc 360 - 2 atan(1 / 0.75) degrees long.
  const double R = 1.25, span = 360 - deg(2 * std::atan(1 / 0.75));
  const int k = static_cast<int>(std::floor(span / 5)) - 1;
  for (double b : {2.0, -2.0}) {
    ZYR_GSEC_POLYGON_EX out;
    T::ConvertBulgeToPolyline(bulged({vx(-1, 0, b), vx(1, 0)}), out, 0);
    ASSERT_EQ(out.arVertex.GetSize(), k + 2);
    const double yc = b > 0 ? -0.75 : 0.75;
    double turned = 0, lowest = 0;
    double prev = std::atan2(-yc, -1);
    for (int i = 1; i <= k + 1; ++i) {
      const ZYR_GSEC_VERTEX_EX& v = out.arVertex[i];
      EXPECT_NEAR(dist(0, yc, v.dX, v.dY), R, 1e-12) << i;
      const double a = std::atan2(v.dY - yc, v.dX);
      turned += deg(std::remainder(a - prev, 2 * kPi));
      prev = a;
      lowest = std::max(lowest, -std::copysign(1.0, b) * v.dY);
    }
    // Ends at the next vertex after the whole span, counter-clockwise for +2, clockwise for -2.
    EXPECT_NEAR(turned, b > 0 ? span : -span, 1e-9);
    EXPECT_NEAR(lowest, 2, 0.01) << "reaches the sagitta";
  }
}

TEST(BulgeArcs, StraightShortOpenAndClosedSegments) {
  ZYR_GSEC_POLYGON_EX out;
  // One vertex: a copy.
  T::ConvertBulgeToPolyline(bulged({vx(1, 2, 3)}), out, 1);
  ASSERT_EQ(out.arVertex.GetSize(), 1);
  EXPECT_EQ(out.arVertex[0].dBulge, 3);
  // A bulged segment shorter than 1e-7 and a segment without bulge stay straight.
  T::ConvertBulgeToPolyline(bulged({vx(0, 0, 1), vx(5e-8, 0), vx(10, 0, 0)}), out, 1);
  EXPECT_EQ(out.arVertex.GetSize(), 3);
  // The closing segment is drawn only when closed: a quarter circle from (0, 10) back to (10, 0).
  // Sagitta 10 (1 - cos 45); the arc on the left of its travel: a negative bulge.
  const double h = 10 * (1 - std::cos(rad(45)));
  const ZYR_GSEC_POLYGON_EX tri = bulged({vx(10, 0), vx(0, 0), vx(0, 10, -h)});
  T::ConvertBulgeToPolyline(tri, out, 0);
  EXPECT_EQ(out.arVertex.GetSize(), 3);
  T::ConvertBulgeToPolyline(tri, out, 1);
  ASSERT_EQ(out.arVertex.GetSize(), 3 + 17);
  for (int i = 3; i < 20; ++i)
    EXPECT_NEAR(dist(0, 0, out.arVertex[i].dX, out.arVertex[i].dY), 10, 1e-9) << "about the origin, " << i;
}

TEST(BulgeArcs, ValuesThatAreNotFiniteStayStraight) {
  ZYR_GSEC_POLYGON_EX out;
  T::ConvertBulgeToPolyline(bulged({vx(0, 0, std::nan("")), vx(10, 0)}), out, 1);
  EXPECT_EQ(out.arVertex.GetSize(), 2);
  T::ConvertBulgeToPolyline(bulged({vx(0, 0, 1), vx(std::numeric_limits<double>::infinity(), 0)}), out, 1);
  EXPECT_EQ(out.arVertex.GetSize(), 2);
}

// ---- Arched core outline ----

// A square chain of four bars 220 apart, diameter 20: clear gaps of 200, arch radius 200 / sqrt 2,
// arch height 200 (sqrt 2 - 1) / 2 = 41.42 over each gap.
Bars squareChain(bool bCounterClockwise) {
  Pts p = {{0, 0}, {220, 0}, {220, 220}, {0, 220}};
  if (!bCounterClockwise) std::reverse(p.begin(), p.end());
  return bars(p);
}

// Centres of the four arches' circles: 100 (half the gap) beyond each bar line, on the side
// away from the arch.
std::vector<std::pair<double, double>> archCentres(double side) {
  return {{110, -side * 100}, {220 + side * 100, 110}, {110, 220 + side * 100}, {-side * 100, 110}};
}

TEST(ArchedCore, OuterTieArchesInwardAlongTheirCircles) {
  for (bool ccw : {true, false}) {
    Bars chain = squareChain(ccw);
    ZYR_GSEC_POLYGON core;
    zyrtest::AssertRecorder asserts;
    ASSERT_EQ(T::MakeArchedCorePolygon(-10, chain, core), 1);
    EXPECT_EQ(asserts.count(), 0) << "nothing read or written past the arrays";
    const double w = 200, R = w / kSqrt2, h = w * (kSqrt2 - 1) / 2 - 10;
    const double c = std::sqrt(R * R - (R - h) * (R - h));
    EXPECT_NEAR(h, 31.421, 1e-3);
    EXPECT_NEAR(c, 88.882, 1e-3);
    const double alpha = 2 * std::asin(c / R);
    const int k = static_cast<int>(std::floor(deg(alpha) / 5)) - 1;
    ASSERT_EQ(core.arVertex.GetSize(), 4 * (1 + 2 + k));
    // Every point is a corner of the square moved 10 inward or lies on an arch's circle.
    const auto centresOut = archCentres(1);
    int onArc = 0;
    for (int i = 0; i < core.arVertex.GetSize(); ++i) {
      const double x = core.arVertex[i].dX, y = core.arVertex[i].dY;
      const bool corner = (std::fabs(x - 10) < 1e-9 || std::fabs(x - 210) < 1e-9) &&
                          (std::fabs(y - 10) < 1e-9 || std::fabs(y - 210) < 1e-9);
      bool arc = false;
      for (auto [cx, cy] : centresOut) arc = arc || std::fabs(dist(cx, cy, x, y) - R) < 1e-9;
      EXPECT_TRUE(corner || arc) << i << ": " << x << ", " << y;
      onArc += arc ? 1 : 0;
      EXPECT_TRUE(x >= 10 - 1e-9 && x <= 210 + 1e-9 && y >= 10 - 1e-9 && y <= 210 + 1e-9) << "inside the offset";
    }
    EXPECT_EQ(onArc, 4 * (2 + k));
    // The bottom arch peaks w (sqrt 2 - 1) / 2 above its bar line, between its two middle points,
    // each half a step from the peak.
    double peak = 0;
    for (int i = 0; i < core.arVertex.GetSize(); ++i)
      if (std::fabs(dist(110, -100, core.arVertex[i].dX, core.arVertex[i].dY) - R) < 1e-9)
        peak = std::max(peak, core.arVertex[i].dY);
    EXPECT_NEAR(-100 + R, w * (kSqrt2 - 1) / 2, 1e-12);
    EXPECT_NEAR(peak, -100 + R * std::cos(alpha / (2 * (k + 1))), 1e-9);
    // The bottom arch starts 88.882 before the gap's middle, 10 inside the bar line.
    bool start = false;
    for (int i = 0; i < core.arVertex.GetSize(); ++i)
      start =
          start || (std::fabs(core.arVertex[i].dX - (110 - c)) < 1e-9 && std::fabs(core.arVertex[i].dY - 10) < 1e-9);
    EXPECT_TRUE(start);
    EXPECT_NEAR(area(core), 200 * 200 - 4 * inscribedSegment(R, alpha, k + 1), 1e-6);
  }
}

TEST(ArchedCore, HoleTieArchesAwayFromTheHole) {
  for (bool ccw : {true, false}) {
    Bars chain = squareChain(ccw);
    ZYR_GSEC_POLYGON core;
    ASSERT_EQ(T::MakeArchedCorePolygon(10, chain, core), 1);
    const double R = 200 / kSqrt2, h = 200 * (kSqrt2 - 1) / 2 - 10;
    const double alpha = 2 * std::acos((R - h) / R);
    const int k = static_cast<int>(std::floor(deg(alpha) / 5)) - 1;
    const auto centresIn = archCentres(-1);
    for (int i = 0; i < core.arVertex.GetSize(); ++i) {
      const double x = core.arVertex[i].dX, y = core.arVertex[i].dY;
      bool arc = false;
      for (auto [cx, cy] : centresIn) arc = arc || std::fabs(dist(cx, cy, x, y) - R) < 1e-9;
      const bool corner = std::fabs(std::fabs(x - 110) - 120) < 1e-9 && std::fabs(std::fabs(y - 110) - 120) < 1e-9;
      EXPECT_TRUE(corner || arc) << i;
    }
    EXPECT_NEAR(area(core), 240 * 240 + 4 * inscribedSegment(R, alpha, k + 1), 1e-6);
  }
}

TEST(ArchedCore, NoReductionArchesInwardForEitherOrientation) {
  // s = 0 is an outer tie's: the full 45-degree arches (height 41.4) bulge into the square.
  for (bool ccw : {true, false}) {
    Bars chain = squareChain(ccw);
    ZYR_GSEC_POLYGON core;
    ASSERT_EQ(T::MakeArchedCorePolygon(0, chain, core), 1);
    EXPECT_GT(core.arVertex.GetSize(), 4);
    double top = 0;
    for (int i = 0; i < core.arVertex.GetSize(); ++i) {
      const double x = core.arVertex[i].dX, y = core.arVertex[i].dY;
      EXPECT_TRUE(x >= -1e-9 && x <= 220 + 1e-9 && y >= -1e-9 && y <= 220 + 1e-9) << ccw << " " << i;
      if (x > 100 && x < 120) top = std::max(top, std::min(y, 220 - y));
    }
    EXPECT_NEAR(top, 200 * (kSqrt2 - 1) / 2, 0.5) << "the arches' middles";
  }
}

TEST(ArchedCore, ArchesSitInTheMiddleOfGapsBetweenUnequalBars) {
  // Diameters 20 and 40 by turns round the 220 square: clear gaps 220 - 30 = 190 whose middles
  // lie 10 + 95 = 105 from the thinner bar's centre (bottom (105, 0), right (220, 115), top
  // (115, 220), left (0, 105)); arch circles of radius 190 / sqrt 2 centred 95 beyond the bar
  // lines. s = -10: height 190 (sqrt 2 - 1) / 2 - 10 = 29.35 past the offset edge.
  Bars chain = bars({{0, 0}, {220, 0}, {220, 220}, {0, 220}});
  chain[1].dDia = chain[3].dDia = 40;
  ZYR_GSEC_POLYGON core;
  ASSERT_EQ(T::MakeArchedCorePolygon(-10, chain, core), 1);
  const double w = 190, R = w / kSqrt2, h = w * (kSqrt2 - 1) / 2 - 10;
  const double alpha = 2 * std::acos((R - h) / R);
  const int k = static_cast<int>(std::floor(deg(alpha) / 5)) - 1;
  ASSERT_EQ(core.arVertex.GetSize(), 4 * (1 + 2 + k));
  const Pts circles = {{105, -95}, {315, 115}, {115, 315}, {-95, 105}};
  for (int i = 0; i < core.arVertex.GetSize(); ++i) {
    const double x = core.arVertex[i].dX, y = core.arVertex[i].dY;
    const bool corner = (std::fabs(x - 10) < 1e-9 || std::fabs(x - 210) < 1e-9) &&
                        (std::fabs(y - 10) < 1e-9 || std::fabs(y - 210) < 1e-9);
    bool arc = false;
    for (auto [cx, cy] : circles) arc = arc || std::fabs(dist(cx, cy, x, y) - R) < 1e-9;
    EXPECT_TRUE(corner || arc) << i << ": " << x << ", " << y;
  }
  EXPECT_NEAR(area(core), 200 * 200 - 4 * inscribedSegment(R, alpha, k + 1), 1e-6);
}

TEST(ArchedCore, NoArchWhereTheReductionEatsItOrTheBarsTouch) {
  // |s| at least the arch height: the chain offset by s alone.
  Bars chain = squareChain(true);
  ZYR_GSEC_POLYGON core;
  ASSERT_EQ(T::MakeArchedCorePolygon(-50, chain, core), 1);
  EXPECT_EQ(core.arVertex.GetSize(), 4);
  EXPECT_NEAR(area(core), 120 * 120, 1e-9);
  // Bars of diameter 220 touch: no gap, no arch.
  Bars touching = bars({{0, 0}, {220, 0}, {220, 220}, {0, 220}}, 220);
  ASSERT_EQ(T::MakeArchedCorePolygon(-10, touching, core), 1);
  EXPECT_EQ(core.arVertex.GetSize(), 4);
}

TEST(ArchedCore, AChainThatIsNotConvexDropsAnEdgeShorterThanTheReduction) {
  // An L-shaped chain of bars of 20 about 100 apart (no gap wide enough for an arch at s = 20)
  // whose outer corner is cut by a chamfer edge (495, 0)-(500, 5), shorter than the reduction
  // allows: the offset turned it round and the core looped there. The core is the L moved in
  // by 20 with a square corner at (480, 20), which lies 24.7 from the chamfer's line.
  const Bars chain = bars({{0, 0},     {99, 0},    {198, 0},   {297, 0},   {396, 0},   {495, 0},   {500, 5},
                           {500, 100}, {400, 100}, {300, 100}, {200, 100}, {200, 200}, {200, 300}, {200, 400},
                           {100, 400}, {0, 400},   {0, 300},   {0, 200},   {0, 100}});
  // The chain may run either way round.
  for (bool bClockwise : {false, true}) {
  SCOPED_TRACE(bClockwise ? "clockwise" : "counter-clockwise");
  Bars c = chain;
  if (bClockwise)
    for (int i = 0; i < c.GetSize(); ++i) c[i] = chain[c.GetSize() - 1 - i];
  ZYR_GSEC_POLYGON core;
  ASSERT_EQ(T::MakeArchedCorePolygon(-20, c, core), 1);
  EXPECT_FALSE(zyrtest::crossesItself(core));
  EXPECT_NEAR(area(core), 460.0 * 60 + 160.0 * 300, 1e-6);
  const Pts l = {{20, 20}, {480, 20}, {480, 80}, {180, 80}, {180, 380}, {20, 380}};
  for (int i = 0; i < core.arVertex.GetSize(); ++i) {
    double d = 1e300;
    for (size_t k = 0; k < l.size(); ++k) {
      const auto [ax, ay] = l[k];
      const auto [bx, by] = l[(k + 1) % l.size()];
      const double t = std::clamp(((core.arVertex[i].dX - ax) * (bx - ax) + (core.arVertex[i].dY - ay) * (by - ay)) /
                                      ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)),
                                  0.0, 1.0);
      d = std::min(d, dist(ax + t * (bx - ax), ay + t * (by - ay), core.arVertex[i].dX, core.arVertex[i].dY));
    }
    EXPECT_LT(d, 1e-9) << i;
  }
  }
}

TEST(ArchedCore, ANonConvexChainWithArchesGivesOneCoreEitherWayRound) {
  // An L with the chamfer (495, 0)-(500, 5) shorter than the reduction, and bars only at its
  // corners: clear gaps of 275 to 580 hold arches (height 0.207 w - 20) on the shrunk chain,
  // none of which reaches the arch across from it. Drawn clockwise the chain must give the
  // same core as counter-clockwise.
  const Bars chain = bars({{0, 0}, {495, 0}, {500, 5}, {500, 300}, {200, 300}, {200, 600}, {0, 600}});
  ZYR_GSEC_POLYGON ccw, cw;
  Bars a = chain, b = chain;
  for (int i = 0; i < b.GetSize(); ++i) b[i] = chain[b.GetSize() - 1 - i];
  ASSERT_EQ(T::MakeArchedCorePolygon(-20, a, ccw), 1);
  ASSERT_EQ(T::MakeArchedCorePolygon(-20, b, cw), 1);
  EXPECT_FALSE(zyrtest::crossesItself(ccw));
  EXPECT_FALSE(zyrtest::crossesItself(cw));
  // Arches took area off the L moved in by 20.
  EXPECT_LT(area(ccw), 460.0 * 260 + 160.0 * 300 - 1000);
  EXPECT_NEAR(area(cw), area(ccw), 1e-6 * area(ccw));
  EXPECT_EQ(cw.arVertex.GetSize(), ccw.arVertex.GetSize());
  // Every vertex of one is a vertex of the other.
  for (int i = 0; i < cw.arVertex.GetSize(); ++i) {
    double d = 1e300;
    for (int k = 0; k < ccw.arVertex.GetSize(); ++k)
      d = std::min(d, dist(cw.arVertex[i].dX, cw.arVertex[i].dY, ccw.arVertex[k].dX, ccw.arVertex[k].dY));
    EXPECT_LT(d, 1e-6) << i;
  }
}

TEST(ArchedCore, ChainsThatGiveNoCore) {
  ZYR_GSEC_POLYGON core;
  core.arVertex.SetSize(5);
  Bars two = bars({{0, 0}, {220, 0}});
  EXPECT_EQ(T::MakeArchedCorePolygon(-10, two, core), 0);
  EXPECT_EQ(core.arVertex.GetSize(), 0);
  // Narrower than 2|s|.
  Bars chain = squareChain(true);
  core.arVertex.SetSize(5);
  EXPECT_EQ(T::MakeArchedCorePolygon(-111, chain, core), 0);
  EXPECT_EQ(core.arVertex.GetSize(), 0);
  // Narrow in one direction only is enough: 100 high against 2 x 60, or 220 wide against
  // exactly 2 x 110. Just inside, a strip 220 - 2 x 109 = 2 wide and 400 - 218 = 182 high remains
  // (no arch: the reduction exceeds both gaps' arch heights, 41.4 and 78.7).
  struct Narrow {
    double w, h, s;
    int result;
    double area;
  };
  for (const Narrow& k : {Narrow{400, 100, -60, 0, 0}, Narrow{220, 400, -110, 0, 0}, Narrow{220, 400, -109, 1, 364}}) {
    Bars rectChain = bars({{0, 0}, {k.w, 0}, {k.w, k.h}, {0, k.h}});
    core.arVertex.SetSize(5);
    EXPECT_EQ(T::MakeArchedCorePolygon(k.s, rectChain, core), k.result) << k.w << " x " << k.h << ", s " << k.s;
    if (k.result == 0) {
      EXPECT_EQ(core.arVertex.GetSize(), 0);
    } else {
      EXPECT_EQ(core.arVertex.GetSize(), 4);
      EXPECT_NEAR(area(core), k.area, 1e-6);
    }
  }
  // Three bars are enough.
  Bars three = bars({{0, 0}, {300, 0}, {150, 300}});
  EXPECT_EQ(T::MakeArchedCorePolygon(-10, three, core), 1);
  EXPECT_GT(core.arVertex.GetSize(), 3);
}

// ---- Bar chains along tie edges ----

ZYR_GSEC_POLYGON rect(double x1, double y1, double x2, double y2) {
  return zyrtest::polygonOf({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

Polys polys(std::initializer_list<ZYR_GSEC_POLYGON> p) {
  Polys a;
  for (ZYR_GSEC_POLYGON q : p) a.Add(q);
  return a;
}


TEST(TieChain, CornerAndEdgeBarsInOrderRoundTheTie) {
  const Bars b = bars({{0, 400}, {200, 0}, {0, 0}, {400, 400}, {100, 0}, {400, 0}, {400, 200}});
  Bars chain;
  ZYR_GSEC_POLYGON poly;
  ASSERT_EQ(T::Get_RebarOnTiePolygon(rect(0, 0, 400, 400), Polys(), b, chain, poly), 1);
  // A corner bar belongs to the edge it ends.
  const Pts want = {{100, 0}, {200, 0}, {400, 0}, {400, 200}, {400, 400}, {0, 400}, {0, 0}};
  EXPECT_EQ(centres(chain), want);
  // Straight runs keep only their corners in the polygon.
  EXPECT_EQ(poly.arVertex.GetSize(), 4);
  // Away from the origin the corners are the bars' own centres, nothing at 0, 0.
  Bars moved;
  for (int k = 0; k < b.GetSize(); ++k) {
    ZYR_GSEC_MBAR_GEN bar = b[k];
    bar.dX += 1000;
    bar.dY += 1000;
    moved.Add(bar);
  }
  ASSERT_EQ(T::Get_RebarOnTiePolygon(rect(1000, 1000, 1400, 1400), Polys(), moved, chain, poly), 1);
  Pts corners;
  for (int i = 0; i < poly.arVertex.GetSize(); ++i) corners.push_back({poly.arVertex[i].dX, poly.arVertex[i].dY});
  std::sort(corners.begin(), corners.end());
  const Pts wantCorners = {{1000, 1000}, {1000, 1400}, {1400, 1000}, {1400, 1400}};
  EXPECT_EQ(corners, wantCorners);
}

TEST(TieChain, BandBarsJoinTheirEdgeUnlessAnotherTieIsNearer) {
  // A bar 30 inside the bottom edge's band; another 30 inside but 10 from a hole's tie.
  const Bars b = bars({{0, 0}, {400, 0}, {400, 400}, {0, 400}, {150, 30}, {300, 30}});
  const Polys none;
  const Polys holes = polys({rect(250, 40, 350, 140)});
  Bars chain;
  ZYR_GSEC_POLYGON poly;
  zyrtest::AssertRecorder asserts;
  ASSERT_EQ(T::Get_RebarOnTiePolygon(rect(0, 0, 400, 400), none, b, chain, poly), 1);
  EXPECT_EQ(centres(chain), (Pts{{150, 30}, {300, 30}, {400, 0}, {400, 400}, {0, 400}, {0, 0}}));
  ASSERT_EQ(T::Get_RebarOnTiePolygon(rect(0, 0, 400, 400), holes, b, chain, poly), 1);
  EXPECT_EQ(centres(chain), (Pts{{150, 30}, {400, 0}, {400, 400}, {0, 400}, {0, 0}}));
  EXPECT_EQ(asserts.count(), 0) << "nothing read past the other ties";
}

TEST(TieChain, ABarNearerToAnotherEdgeOfTheTieIsThatEdgesOnly) {
  // An L-shaped tie through six corner bars whose lower leg is thin: the re-entrant corner bar
  // (250, 140) lies 90 from the bottom edge, inside that edge's 45-degree band (500 long, 103.6
  // high). It used to be taken into the bottom edge as well, so it stood twice in the chain and
  // the core folded back over the lower leg.
  const Pts corners = {{50, 50}, {550, 50}, {550, 140}, {250, 140}, {250, 550}, {50, 550}};
  const Bars b = bars(corners);
  Bars chain;
  ZYR_GSEC_POLYGON poly;
  ASSERT_EQ(T::Get_RebarOnTiePolygon(zyrtest::polygonOf(corners), Polys(), b, chain, poly), 1);
  EXPECT_EQ(centres(chain), (Pts{{550, 50}, {550, 140}, {250, 140}, {250, 550}, {50, 550}, {50, 50}}));
  // A bar inside the leg, in the bands of its bottom (50 away) and of its top (40 away), joins
  // the nearer edge only.
  const Bars inner = bars({{50, 50}, {550, 50}, {550, 140}, {250, 140}, {250, 550}, {50, 550}, {400, 100}});
  ASSERT_EQ(T::Get_RebarOnTiePolygon(zyrtest::polygonOf(corners), Polys(), inner, chain, poly), 1);
  EXPECT_EQ(centres(chain), (Pts{{550, 50}, {550, 140}, {400, 100}, {250, 140}, {250, 550}, {50, 550}, {50, 50}}));
}

TEST(TieChain, ABarAsNearToTwoEdgesJoinsTheFirstOnly) {
  // A thin tie 1000 x 60 with a bar in its middle, 30 from the bottom and from the top edge and
  // in both edges' bands: it stands once in the chain, on the bottom edge (the first).
  const Bars b = bars({{0, 0}, {1000, 0}, {1000, 60}, {0, 60}, {500, 30}});
  Bars chain;
  ZYR_GSEC_POLYGON poly;
  ASSERT_EQ(T::Get_RebarOnTiePolygon(rect(0, 0, 1000, 60), Polys(), b, chain, poly), 1);
  EXPECT_EQ(centres(chain), (Pts{{500, 30}, {1000, 0}, {1000, 60}, {0, 60}, {0, 0}}));
}

TEST(TieChain, OnEdgeToleranceIsOfTheTiesSize) {
  // A tie 400 x 400 far from the origin: tol = 1% of 400 = 4. The bar (8, 1015) is 15 off the
  // bottom edge, under its arch's height but beyond its circle there ((200 + 15)^2 + 192^2 =
  // 83089 > 80000), and 8 off the left edge inside its band ((200 + 8)^2 + 185^2 = 77489), 15
  // along from the corner bar (more than (20 + 20) / 4): it joins the left edge only.
  const Bars b = bars({{0, 1000}, {400, 1000}, {400, 1400}, {0, 1400}, {8, 1015}});
  Bars chain;
  ZYR_GSEC_POLYGON poly;
  ASSERT_EQ(T::Get_RebarOnTiePolygon(rect(0, 1000, 400, 1400), Polys(), b, chain, poly), 1);
  EXPECT_EQ(centres(chain), (Pts{{400, 1000}, {400, 1400}, {0, 1400}, {8, 1015}, {0, 1000}}));
}

TEST(TieChain, BarsThatCoincideAlongAnEdgeAreKeptOnce) {
  // On the edge, in list order 500, 300, 305: the last one meets 300 within a quarter of the
  // summed diameters and goes; the pass then goes on from the new last position.
  const Bars onEdge = bars({{0, 0}, {500, 0}, {300, 0}, {305, 0}, {1000, 600}, {0, 600}});
  Bars chain;
  ZYR_GSEC_POLYGON poly;
  ASSERT_EQ(T::Get_RebarOnTiePolygon(rect(0, 0, 1000, 600), Polys(), onEdge, chain, poly), 1);
  EXPECT_EQ(centres(chain), (Pts{{300, 0}, {500, 0}, {1000, 600}, {0, 600}, {0, 0}}));

  // A band bar inserted last on the edge, 14.7 along and 13.8 off the bar at 500 (diameter 30):
  // further apart than a third of the summed diameters, yet its distance from the edge's start
  // is within a quarter of them of that bar's. The later ordering drops it (it is the one
  // farther from the edge) from the last position, with bars still to compare below it.
  Bars band = bars({{0, 0}, {100, 0}, {500, 0}, {514.7, 13.8}, {1000, 600}, {0, 600}}, 30);
  ASSERT_EQ(T::RemoveOverlapRebar(band), 1);
  ASSERT_EQ(band.GetSize(), 6) << "no bar overlaps";
  Bars framed = bars({{0, 0}, {100, 0}, {500, 0}, {1000, 0}}, 30);
  ASSERT_EQ(T::InsertRebarInArc(framed, band[3]), 1) << "it joins the edge first";
  ASSERT_EQ(T::Get_RebarOnTiePolygon(rect(0, 0, 1000, 600), Polys(), band, chain, poly), 1);
  EXPECT_EQ(centres(chain), (Pts{{100, 0}, {500, 0}, {1000, 600}, {0, 600}, {0, 0}}));
}

TEST(TieChain, OfTwoCoincidingBandBarsEquallyFarTheLaterGoes) {
  // Band bars (200, 30) and (205, 30) of diameter 30, both 30 off the bottom edge: 5 apart along
  // it, within (30 + 30) / 4 = 15. Both fit the arch in turn; of the two, equally far from the
  // edge, the later in the chain goes.
  const Bars b = bars({{0, 0}, {1000, 0}, {1000, 600}, {0, 600}, {200, 30}, {205, 30}}, 30);
  Bars chain;
  ZYR_GSEC_POLYGON poly;
  ASSERT_EQ(T::Get_RebarOnTiePolygon(rect(0, 0, 1000, 600), Polys(), b, chain, poly), 1);
  EXPECT_EQ(centres(chain), (Pts{{200, 30}, {1000, 0}, {1000, 600}, {0, 600}, {0, 0}}));
}

TEST(TieChain, OfTwoCoincidingBandBarsTheFartherGoesAlsoWhenItComesFirst) {
  // Band bars (205, 30), nearer the edge and inserted first, and (200, 31), which then fits the
  // arch from (0, 0) to it and comes before it along the edge: 4.8 apart along it, within
  // (30 + 30) / 4 = 15. The farther one goes though it lies first.
  const Bars b = bars({{0, 0}, {1000, 0}, {1000, 600}, {0, 600}, {200, 31}, {205, 30}}, 30);
  Bars framed = bars({{0, 0}, {205, 30}, {1000, 0}}, 30);
  ASSERT_EQ(T::InsertRebarInArc(framed, b[4]), 1);
  ASSERT_EQ(centres(framed), (Pts{{0, 0}, {200, 31}, {205, 30}, {1000, 0}})) << "it lies first along the edge";
  Bars chain;
  ZYR_GSEC_POLYGON poly;
  ASSERT_EQ(T::Get_RebarOnTiePolygon(rect(0, 0, 1000, 600), Polys(), b, chain, poly), 1);
  EXPECT_EQ(centres(chain), (Pts{{205, 30}, {1000, 0}, {1000, 600}, {0, 600}, {0, 0}}));
}

TEST(TieChain, InsertIntoTheFirstSegmentWhoseBandHoldsTheBar) {
  Bars chain = bars({{0, 0}, {100, 0}, {400, 0}});
  // Strictly inside the band of (100, 0)-(400, 0); beyond the circle or outside any band: no.
  EXPECT_EQ(T::InsertRebarInArc(chain, bars({{250, 40}})[0]), 1);
  EXPECT_EQ(centres(chain), (Pts{{0, 0}, {100, 0}, {250, 40}, {400, 0}}));
  EXPECT_EQ(T::InsertRebarInArc(chain, bars({{120, 60}})[0]), 0);
  EXPECT_EQ(T::InsertRebarInArc(chain, bars({{500, 10}})[0]), 0);
  Bars one = bars({{0, 0}});
  EXPECT_EQ(T::InsertRebarInArc(one, bars({{0, 1}})[0]), 0);
}

TEST(TieChain, BandIsTheSegmentOfTheFortyFiveDegreeArch) {
  // Chord (1000, 100)-(1400, 100), away from the axes: L = 400, the arch's circle of radius
  // L / sqrt 2 (R^2 = 80000) has its centre L / 2 = 200 beyond the chord from the bar, its height
  // over the chord L (sqrt 2 - 1) / 2 = 82.84. A bar d off the chord whose foot lies e from the
  // chord's middle (1200, 100) is inside when (200 + d)^2 + e^2 < 80000.
  struct Case {
    double x, y;
    int in;
    const char* why;
  };
  const Case cases[] = {
      {1200, 150, 1, "d 50, e 0: 62500"},
      {1360, 130, 1, "d 30, e 160: 52900 + 25600 = 78500"},
      {1040, 70, 1, "the other side, d 30, e 160"},
      {1370, 130, 0, "d 30, e 170: 52900 + 28900 = 81800"},
      {1010, 130, 0, "d 30, under the height, but e 190: 52900 + 36100 = 89000"},
      {1200, 190, 0, "d 90, over the height"},
  };
  for (const Case& c : cases) {
    Bars chain = bars({{1000, 100}, {1400, 100}});
    EXPECT_EQ(T::InsertRebarInArc(chain, bars({{c.x, c.y}})[0]), c.in) << c.why;
    const Pts want = c.in ? Pts{{1000, 100}, {c.x, c.y}, {1400, 100}} : Pts{{1000, 100}, {1400, 100}};
    EXPECT_EQ(centres(chain), want) << c.why;
  }
  // A sloped segment (1400, 100)-(1700, 500) after it: L = 500, u = (0.6, 0.8), the normal
  // (-0.8, 0.6); R^2 = 125000. A bar at t along and d off: (250 + d)^2 + (t - 250)^2 < 125000.
  // t 250, d 50: 90000, in; t 450, d 30: 78400 + 40000, in; t 470, d 30: 78400 + 48400, out.
  const Case sloped[] = {{1400 + 150 - 40, 100 + 200 + 30, 1, "t 250, d 50"},
                         {1400 + 270 - 24, 100 + 360 + 18, 1, "t 450, d 30"},
                         {1400 + 282 - 24, 100 + 376 + 18, 0, "t 470, d 30"}};
  for (const Case& c : sloped) {
    Bars chain = bars({{1000, 100}, {1400, 100}, {1700, 500}});
    EXPECT_EQ(T::InsertRebarInArc(chain, bars({{c.x, c.y}})[0]), c.in) << c.why;
    const Pts want = c.in ? Pts{{1000, 100}, {1400, 100}, {c.x, c.y}, {1700, 500}}
                          : Pts{{1000, 100}, {1400, 100}, {1700, 500}};
    EXPECT_EQ(centres(chain), want) << c.why;
  }
}

TEST(TieChain, OverlappingBarsTheEarlierWins) {
  // Limit (20 + 20) / 3 = 13.33.
  Bars b = bars({{0, 0}, {13.4, 0}, {0, 13.3}, {100, 0}, {100, 0}});
  EXPECT_EQ(T::RemoveOverlapRebar(b), 1);
  EXPECT_EQ(centres(b), (Pts{{0, 0}, {13.4, 0}, {100, 0}}));
  Bars none;
  EXPECT_EQ(T::RemoveOverlapRebar(none), 0);
}

// ---- Confined core of a column ----

struct Core {
  Polys out, in;
  int result = -1;
};

Core core(const ZYR_GSEC_SHAPE_D& s, ZYR_GSEC_REBAR_COLUMN r, double len1, double len2) {
  r.StBar.dLength[0] = len1;
  r.StBar.dLength[1] = len2;
  Core c;
  c.out.SetSize(2);  // whatever was there goes
  c.in.SetSize(3);
  T tool;
  c.result = tool.Get_ConfinedConcretePolygonData_Column(s, r, c.out, c.in, 7, 8);
  return c;
}

TEST(ConfinedCore, RoundColumnIsItsTieMovedInward) {
  // D = 500, cover 50, s = (100 - 12) / 4 = 22: the 216-gon on the circle of radius 250 with
  // every edge moved 50 + 22 inward. Its apothem a, its area n a^2 tan(pi / n).
  const ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("SR", {500}, 250, 250);
  zyrtest::AssertRecorder asserts;
  const Core c = core(s, zyrtest::columnRebar({zyrtest::columnLayer(50, 8, 0, 0)}), 100, 12);
  EXPECT_EQ(asserts.count(), 0) << "nothing read past the tie array";
  ASSERT_EQ(c.result, 1);
  ASSERT_EQ(c.out.GetSize(), 1);
  EXPECT_EQ(c.in.GetSize(), 0);
  const int n = 216;
  ASSERT_EQ(c.out[0].arVertex.GetSize(), n);
  const double a = 250 * std::cos(kPi / n) - 72;
  EXPECT_NEAR(area(c.out[0]), n * a * a * std::tan(kPi / n), 1e-6 * a * a);
  for (int i = 0; i < n; ++i)
    EXPECT_NEAR(dist(0, 0, c.out[0].arVertex[i].dX, c.out[0].arVertex[i].dY), a / std::cos(kPi / n), 1e-9);
}

TEST(ConfinedCore, RoundTieNarrowerThanTwiceTheReductionHoldsNoCore) {
  // D = 500 at cover 50: a tie of radius 200 (its 216-gon's vertices 50 / cos(pi / 216) less).
  // A reduction s past it leaves no core; the offset turned the tie inside out instead and
  // gave a core of radius s - 200 (about 10 for s = 210) with the answer 1. Just inside the
  // radius a core of apothem 200 cos(pi / 216) - s remains.
  struct Case {
    const char* code;
    std::vector<double> dims;
    double s;
    int result;
  };
  const Case cases[] = {{"SR", {500}, 210, 0}, {"SR", {500}, 200, 0},     {"P", {500, 200}, 250, 0},
                        {"SR", {500}, 190, 1}, {"P", {500, 200}, 40, 1}};
  for (const Case& k : cases) {
    ZYR_GSEC_SHAPE_D s;
    s.nType = 1;
    s.strShape = k.code;
    for (size_t i = 0; i < k.dims.size(); ++i) s.dSize[i] = k.dims[i];
    s.dRefPos[0] = s.dRefPos[1] = 250;
    const Core c = core(s, zyrtest::columnRebar({zyrtest::columnLayer(50, 8, 0, 0)}), 4 * k.s, 0);
    EXPECT_EQ(c.result, k.result) << k.code << " s " << k.s;
    if (k.result == 0) {
      EXPECT_EQ(c.out.GetSize(), 0) << k.code << " s " << k.s;
      EXPECT_EQ(c.in.GetSize(), 0) << k.code << " s " << k.s;
      continue;
    }
    ASSERT_EQ(c.out.GetSize(), 1);
    const double a = 250 * std::cos(kPi / 216) - 50 - k.s;
    for (int i = 0; i < c.out[0].arVertex.GetSize(); ++i)
      EXPECT_NEAR(dist(0, 0, c.out[0].arVertex[i].dX, c.out[0].arVertex[i].dY), a / std::cos(kPi / 216), 1e-9);
  }
}

TEST(ConfinedCore, NoReductionKeepsTheTies) {
  const ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("SB", {400, 600}, 300, 200);
  const ZYR_GSEC_REBAR_COLUMN r = zyrtest::columnRebar({zyrtest::columnLayer(50, 3, 2, 0)});
  Polys tieOut, tieIn;
  double box[6];
  T tool;
  ZYR_GSEC_REBAR_COLUMN rr = r;
  ASSERT_EQ(tool.Get_TiePolygonData_Column(s, rr, tieOut, tieIn, box, 0, 0), 1);
  for (double len2 : {100.0, 140.0}) {
    const Core c = core(s, r, 100, len2);
    ASSERT_EQ(c.result, 1);
    ASSERT_EQ(c.out.GetSize(), 1);
    ASSERT_EQ(c.out[0].arVertex.GetSize(), tieOut[0].arVertex.GetSize());
    for (int i = 0; i < tieOut[0].arVertex.GetSize(); ++i)
      EXPECT_TRUE(c.out[0].arVertex[i].IsSame(tieOut[0].arVertex[i]));
  }
}

// "SB" 600 x 400 with four corner bars of diameter 25 at cover 50, s = (250 - 10) / 4 = 60:
// the long sides (clear gap 475, arch height 98.4) carry an arch, the short ones (275, 56.9)
// run straight. Both arches lie on circles of radius 475 / sqrt 2 whose centres lie half the
// gap beyond the bar lines.
void expectSolidBarCore(const Polys& out) {
  ASSERT_EQ(out.GetSize(), 1);
  const ZYR_GSEC_POLYGON& p = out[0];
  const double w = 475, R = w / kSqrt2, h = w * (kSqrt2 - 1) / 2 - 60;
  const double alpha = 2 * std::acos((R - h) / R);
  const int k = static_cast<int>(std::floor(deg(alpha) / 5)) - 1;
  ASSERT_EQ(p.arVertex.GetSize(), 4 + 2 * (2 + k));
  for (int i = 0; i < p.arVertex.GetSize(); ++i) {
    const double x = p.arVertex[i].dX, y = p.arVertex[i].dY;
    const bool corner = std::fabs(std::fabs(x) - 190) < 1e-9 && std::fabs(std::fabs(y) - 90) < 1e-9;
    const bool arc = std::fabs(dist(0, y > 0 ? 150 + w / 2 : -150 - w / 2, x, y) - R) < 1e-9;
    EXPECT_TRUE(corner || arc) << i << ": " << x << ", " << y;
  }
  EXPECT_NEAR(area(p), 380 * 180 - 2 * inscribedSegment(R, alpha, k + 1), 1e-6);
}

TEST(ConfinedCore, SolidBarArchesOnlyWhereTheArchRisesAboveTheReduction) {
  const ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("SB", {400, 600}, 300, 200);
  const Core c = core(s, zyrtest::columnRebar({zyrtest::columnLayer(50, 2, 0, 0, 25)}), 250, 10);
  ASSERT_EQ(c.result, 1);
  expectSolidBarCore(c.out);
  EXPECT_EQ(c.in.GetSize(), 0);
}

bool inPolygon(const ZYR_GSEC_POLYGON& p, double x, double y) {
  bool in = false;
  const int n = p.arVertex.GetSize();
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double xi = p.arVertex[i].dX, yi = p.arVertex[i].dY, xj = p.arVertex[j].dX, yj = p.arVertex[j].dY;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

TEST(ConfinedCore, ArchesFromOppositeFacesThatCrossLeaveTwoPieces) {
  // "SB" 1000 wide and 300 deep, four corner bars of 20 at cover 50 (centres (+-450, +-100)),
  // s = 10: the core line runs 440 and 90 from the middle. Over the clear gap of 880 along
  // the long faces each arch rises 880 (sqrt 2 - 1) / 2 = 182 from the bars, so the arches from
  // the top and the bottom cross in the middle and the core is two pieces, one at each short
  // face. The outline traced arch after arch used to cross itself there (shoelace area 50,259).
  // The region is the rectangle less the four arch disks (radius w / sqrt 2, centres half the
  // gap w beyond the bar lines): checked on a grid away from the arcs by more than the chord
  // error of arcs drawn in steps of up to 6.4 degrees.
  const ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("SB", {300, 1000}, 500, 150);
  const Core c = core(s, zyrtest::columnRebar({zyrtest::columnLayer(50, 2, 0, 0, 20)}), 50, 10);
  ASSERT_EQ(c.result, 1);
  ASSERT_EQ(c.out.GetSize(), 2);
  EXPECT_EQ(c.in.GetSize(), 0);
  const double wLong = 880, wShort = 180;
  struct Disk {
    double x, y, R;
  };
  const Disk disks[] = {{0, 100 + wLong / 2, wLong / kSqrt2},
                        {0, -100 - wLong / 2, wLong / kSqrt2},
                        {450 + wShort / 2, 0, wShort / kSqrt2},
                        {-450 - wShort / 2, 0, wShort / kSqrt2}};
  const double chordError = wLong / kSqrt2 * (1 - std::cos(rad(3.2)));
  int checked = 0;
  for (double x = -439.5; x < 440; x += 3)
    for (double y = -89.5; y < 90; y += 3) {
      bool nearArc = false, expected = true;
      for (const Disk& d : disks) {
        const double r = dist(d.x, d.y, x, y) - d.R;
        nearArc = nearArc || std::fabs(r) < chordError;
        expected = expected && r > 0;
      }
      if (nearArc) continue;
      ++checked;
      EXPECT_EQ(inPolygon(c.out[0], x, y) || inPolygon(c.out[1], x, y), expected) << x << ", " << y;
      EXPECT_FALSE(inPolygon(c.out[0], x, y) && inPolygon(c.out[1], x, y)) << x << ", " << y;
    }
  EXPECT_GT(checked, 5000);
  // Mirror images, simple, and turned like the core of a deeper section whose arches stay apart.
  const Core deep = core(zyrtest::regularSection("SB", {700, 1000}, 500, 350),
                         zyrtest::columnRebar({zyrtest::columnLayer(50, 2, 0, 0, 20)}), 50, 10);
  ASSERT_EQ(deep.out.GetSize(), 1);
  for (int k = 0; k < 2; ++k) {
    EXPECT_FALSE(zyrtest::crossesItself(c.out[k])) << k;
    EXPECT_EQ(zyrtest::signedArea(c.out[k]) > 0, zyrtest::signedArea(deep.out[0]) > 0) << k;
  }
  EXPECT_NEAR(area(c.out[0]), area(c.out[1]), 1e-6);
  EXPECT_FALSE(zyrtest::crossesItself(deep.out[0]));
}

TEST(ConfinedCore, AChainEdgeShorterThanTheReductionDropsOut) {
  // "SOCT" 1000 x 1000 with 52 x 52 chamfers, three bars of 20 on each face at cover 70 and
  // none on the chamfers: the face rows end p = 500 - 52 - 70 (sqrt 2 - 1) = 419.0 from the
  // middle, so the chain runs across each corner by a chamfer edge (430 - p) sqrt 2 = 15.6 long.
  // s = 25 moves that edge in farther than it is long: the offset used to turn it round and
  // loop, and the core crossed itself at every corner. The core polygon is now what lies 25
  // inside every chain edge, the square 405 from the middle (the chamfer's line stays away from
  // its corner), with an arch over each of the eight face gaps p - 20.
  const ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("SOCT", {1000, 1000, 52, 52}, 500, 500);
  const Core c = core(s, zyrtest::columnRebar({zyrtest::columnLayer(70, 3, 0, 3, 20)}), 110, 10);
  ASSERT_EQ(c.result, 1);
  ASSERT_EQ(c.out.GetSize(), 1);
  EXPECT_FALSE(zyrtest::crossesItself(c.out[0]));
  const double p = 500 - 52 - 70 * (kSqrt2 - 1);
  const double w = p - 20, R = w / kSqrt2, h = w * (kSqrt2 - 1) / 2 - 25;
  const double alpha = 2 * std::acos((R - h) / R);
  const int k = static_cast<int>(std::floor(deg(alpha) / 5)) - 1;
  EXPECT_NEAR(area(c.out[0]), 810.0 * 810 - 8 * inscribedSegment(R, alpha, k + 1), 1e-6);
  for (int i = 0; i < c.out[0].arVertex.GetSize(); ++i) {
    const double x = c.out[0].arVertex[i].dX, y = c.out[0].arVertex[i].dY;
    EXPECT_LE(std::max(std::fabs(x), std::fabs(y)), 405 + 1e-9) << i;
  }
}

TEST(ConfinedCore, GeneralSectionOfTheSameBarsGivesTheSameCore) {
  // The solid bar as a general outline with its four bars given relative to the reference point.
  ZYR_GSEC_SHAPE_D s;
  s.nType = 3;
  s.strShape = "GEN";
  ZYR_GSEC_POLYGON outline = rect(0, 0, 600, 400);
  s.arOutPoly.Add(outline);
  s.dRefPos[0] = 300;
  s.dRefPos[1] = 200;
  ZYR_GSEC_REBAR_COLUMN r{};
  r.arUserBar = bars({{-250, -150}, {250, -150}, {250, 150}, {-250, 150}}, 25);
  const Core c = core(s, r, 250, 10);
  ASSERT_EQ(c.result, 1);
  expectSolidBarCore(c.out);
}

TEST(ConfinedCore, OverlappingBarsAreDroppedBeforeTheChain) {
  // A second layer at the same cover doubles every bar: the same core.
  const ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("SB", {400, 600}, 300, 200);
  const ZYR_GSEC_MBAR_COLUMN l = zyrtest::columnLayer(50, 2, 0, 0, 25);
  const Core c = core(s, zyrtest::columnRebar({l, l}), 250, 10);
  ASSERT_EQ(c.result, 1);
  expectSolidBarCore(c.out);
}

TEST(ConfinedCore, HoleTieWithoutBarsIsOffsetOutward) {
  // Box 600 x 600, wall 150, corner bars at cover 50 on the outer tie; the hole's tie lies 50
  // outside the hole, nearer to no bar than the outer tie is: s = 10 moves it 10 further.
  const ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("B", {600, 600, 150, 150}, 300, 300);
  const Core c = core(s, zyrtest::columnRebar({zyrtest::columnLayer(50, 2, 0, 0, 25)}), 50, 10);
  ASSERT_EQ(c.result, 1);
  ASSERT_EQ(c.in.GetSize(), 1);
  EXPECT_NEAR(area(c.in[0]), 420 * 420, 1e-6);
  ASSERT_EQ(c.out.GetSize(), 1);
  // The outer core: the square 480 wide with an arch on each side (gap 475).
  const double R = 475 / kSqrt2, h = 475 * (kSqrt2 - 1) / 2 - 10;
  const double alpha = 2 * std::acos((R - h) / R);
  const int k = static_cast<int>(std::floor(deg(alpha) / 5)) - 1;
  EXPECT_NEAR(area(c.out[0]), 480 * 480 - 4 * inscribedSegment(R, alpha, k + 1), 1e-6);
}

TEST(ConfinedCore, HoleTieWithBarsArchesIntoTheWall) {
  // The same box with a second layer at cover 100: its corner bars lie on the hole's tie
  // (150 - 100 = 50 outside the hole) and nearer to it than to the outer tie. The hole's core
  // is that tie moved 10 outward with an arch over each gap of 400 - 25 = 375 bulging into the
  // wall, on circles whose centres lie half the gap inside the tie.
  const ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("B", {600, 600, 150, 150}, 300, 300);
  zyrtest::AssertRecorder asserts;
  const Core c = core(
      s, zyrtest::columnRebar({zyrtest::columnLayer(50, 2, 0, 0, 25), zyrtest::columnLayer(100, 2, 0, 0, 25)}), 50, 10);
  ASSERT_EQ(c.result, 1);
  EXPECT_EQ(asserts.count(), 0) << "nothing read past the tie arrays";
  ASSERT_EQ(c.in.GetSize(), 1);
  const double w = 375, R = w / kSqrt2, h = w * (kSqrt2 - 1) / 2 - 10;
  const double alpha = 2 * std::acos((R - h) / R);
  const int k = static_cast<int>(std::floor(deg(alpha) / 5)) - 1;
  const ZYR_GSEC_POLYGON& p = c.in[0];
  ASSERT_EQ(p.arVertex.GetSize(), 4 * (1 + 2 + k));
  for (int i = 0; i < p.arVertex.GetSize(); ++i) {
    const double x = p.arVertex[i].dX, y = p.arVertex[i].dY;
    const bool corner = std::fabs(std::fabs(x) - 210) < 1e-9 && std::fabs(std::fabs(y) - 210) < 1e-9;
    bool arc = false;
    for (auto [cx, cy] : {std::pair{0.0, 200 - w / 2}, std::pair{0.0, -200 + w / 2}, std::pair{200 - w / 2, 0.0},
                          std::pair{-200 + w / 2, 0.0}})
      arc = arc || std::fabs(dist(cx, cy, x, y) - R) < 1e-9;
    EXPECT_TRUE(corner || arc) << i << ": " << x << ", " << y;
  }
  EXPECT_NEAR(area(p), 420 * 420 + 4 * inscribedSegment(R, alpha, k + 1), 1e-6);
  // The outer core is the one of the single layer.
  ASSERT_EQ(c.out.GetSize(), 1);
  EXPECT_EQ(c.out[0].arVertex.GetSize(), core(s, zyrtest::columnRebar({zyrtest::columnLayer(50, 2, 0, 0, 25)}), 50, 10)
                                             .out[0]
                                             .arVertex.GetSize());
}

TEST(ConfinedCore, HoleOfAThinWalledOctagonKeepsToItsOwnTie) {
  // A hollow octagonal pier 10000 x 8000, 45-degree chamfers of 2000, wall 600, one layer at
  // cover 150, s = 30. The outer bars belong to the outer tie (on it); none lies on the hole's
  // tie, so the hole's core is its tie moved 30 outward: the hole (the outline moved 600 in)
  // grown by 180, worked by hand as |x| = 4580, |y| = 3580 and the chamfers |x| + |y| =
  // 7000 - 420 sqrt 2. The corner bars once fell into the band of the hole's tie, the cores
  // made before being what they were tested against, and the hole's core ran out through them
  // to x = 5185, beyond the section.
  const ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("OCT", {8000, 10000, 2000, 2000, 600}, 5000, 4000);
  const Core c = core(s, zyrtest::columnRebar({zyrtest::columnLayer(150, 10, 5, 8, 32)}), 120, 0);
  ASSERT_EQ(c.result, 1);
  ASSERT_EQ(c.in.GetSize(), 1);
  const double e = 7000 - 420 * kSqrt2;
  const Pts expected = {{4580, e - 4580}, {e - 3580, 3580}, {3580 - e, 3580},  {-4580, e - 4580},
                        {-4580, 4580 - e}, {3580 - e, -3580}, {e - 3580, -3580}, {4580, 4580 - e}};
  ASSERT_EQ(c.in[0].arVertex.GetSize(), 8);
  for (auto [x, y] : expected) {
    bool found = false;
    for (int i = 0; i < 8; ++i) found = found || dist(x, y, c.in[0].arVertex[i].dX, c.in[0].arVertex[i].dY) < 1e-6;
    EXPECT_TRUE(found) << x << ", " << y;
  }
}

TEST(ConfinedCore, NoBarLaidOutLeavesBothArraysEmpty) {
  // "H" has ties but no bar layout; a box whose first layer has no cover places no bar.
  struct Case {
    ZYR_GSEC_SHAPE_D s;
    ZYR_GSEC_MBAR_COLUMN layer;
  };
  const Case cases[] = {
      {zyrtest::regularSection("H", {400, 300, 100, 100}, 150, 200), zyrtest::columnLayer(20, 2, 2, 0)},
      {zyrtest::regularSection("B", {600, 600, 150, 150}, 300, 300), zyrtest::columnLayer(0, 2, 0, 0)},
  };
  for (const Case& k : cases) {
    ZYR_GSEC_REBAR_COLUMN r = zyrtest::columnRebar({k.layer});
    Polys tieOut, tieIn;
    double box[6];
    T tool;
    ASSERT_EQ(tool.Get_TiePolygonData_Column(k.s, r, tieOut, tieIn, box, 0, 0), 1) << k.s.strShape.str();
    const Core c = core(k.s, r, 100, 12);
    EXPECT_EQ(c.result, 0);
    EXPECT_EQ(c.out.GetSize(), 0) << "no unreduced tie is left behind";
    EXPECT_EQ(c.in.GetSize(), 0);
  }
  // No tie at all.
  const Core none = core(zyrtest::regularSection("CL", {100, 100, 10, 10}, 0, 0),
                         zyrtest::columnRebar({zyrtest::columnLayer(40, 2, 0, 0)}), 100, 12);
  EXPECT_EQ(none.result, 0);
  EXPECT_EQ(none.out.GetSize() + none.in.GetSize(), 0);
}

// ---- Compression block ----

constexpr double kBlockTol = 1e-6;

struct Block {
  double cx = -9, cy = -9, f = -9;
  int result = -1;
};

Block block(const Polys& out, const Polys& in, double angle, double ratio) {
  Block b;
  b.result = T::Get_TriangleCompVolmCenter(out, in, angle, ratio, b.cx, b.cy, b.f);
  return b;
}

struct BlockCase {
  const char* what;
  std::vector<ZYR_GSEC_POLYGON> holes;
  double angle, ratio;
  double V, cx, cy;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.what; }

class CompressionBlock : public ::testing::TestWithParam<BlockCase> {};

// The rectangle (-2, -3)-(2, 3). Stress (y - yN) / (3 - yN) over the zone; a hole's block is
// its own integral subtracted. By hand, for a width b over y1..y2: volume b * I1 and moment
// b * I2 with I1, I2 the integrals of the stress and of y times the stress.
TEST_P(CompressionBlock, VolumeAndCentroidWorkedByHand) {
  const BlockCase& bc = GetParam();
  Polys in;
  for (const ZYR_GSEC_POLYGON& h : bc.holes) {
    ZYR_GSEC_POLYGON q = h;
    in.Add(q);
  }
  zyrtest::AssertRecorder asserts;
  const Block b = block(polys({rect(-2, -3, 2, 3)}), in, bc.angle, bc.ratio);
  ASSERT_EQ(b.result, 1) << bc.what;
  EXPECT_EQ(asserts.count(), 0) << "nothing read past the polygon arrays";
  // The slicing lines reach 1e-7 past the section; the cut keeps that much of their ends.
  EXPECT_NEAR(1 / b.f, bc.V, kBlockTol) << bc.what;
  EXPECT_NEAR(b.cx, bc.cx, kBlockTol) << bc.what;
  EXPECT_NEAR(b.cy, bc.cy, kBlockTol) << bc.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, CompressionBlock,
    ::testing::Values(
        // Whole depth: a wedge of volume 4 * 6 / 2, centroid two thirds up from y = -3.
        BlockCase{"whole depth", {}, 0, 0, 12, 0, 1},
        // Zone 0..3: volume 4 * 3 / 2, centroid at y = 2.
        BlockCase{"half depth", {}, 0, 0.5, 6, 0, 2},
        // Turned by 90: the left half compressed, centroid at x = -2 * 2 / 3.
        BlockCase{"turned 90", {}, 90, 0.5, 6, -4.0 / 3, 0},
        // Centred hole 2 x 4: its wedge 2 * (1/6) * 12 = 4 and moment 2 * (1/6) * 16/3; outer
        // moment 4 * (1/6) * 18 = 12. V = 8, cy = (12 - 16/9) / 8.
        BlockCase{"centred hole", {rect(-1, -2, 1, 2)}, 0, 0, 8, 0, (12 - 16.0 / 9) / 8},
        // Half depth with the centred hole: hole 2 * (1/3) * 2 = 4/3, moment 2 * (1/3) * 8/3.
        BlockCase{"centred hole, half depth", {rect(-1, -2, 1, 2)}, 0, 0.5, 6 - 4.0 / 3, 0,
                  (12 - 16.0 / 9) / (6 - 4.0 / 3)},
        // Hole 1 x 4 at x 0..1: volume 2, x moment 2 * 0.5, y moment 8/9.
        BlockCase{"side hole", {rect(0, -2, 1, 2)}, 0, 0, 10, -1.0 / 10, (12 - 8.0 / 9) / 10}));

TEST(CompressionBlockShapes, TriangleAndTurnedSquareWorkedByHand) {
  // Triangle (0, 0), (6, 0), (0, 6): width 6 - y. Whole depth, stress y / 6: V = 6, moments
  // 18 about y = 0 and 9 about x = 0. Half depth, stress (y - 3) / 3 over 3..6: V = 1.5,
  // moments 6.75 and 1.125.
  const Polys tri = polys({zyrtest::polygonOf({{0, 0}, {6, 0}, {0, 6}})});
  const Block whole = block(tri, Polys(), 0, 0);
  ASSERT_EQ(whole.result, 1);
  EXPECT_NEAR(1 / whole.f, 6, kBlockTol);
  EXPECT_NEAR(whole.cx, 1.5, kBlockTol);
  EXPECT_NEAR(whole.cy, 3, kBlockTol);
  // The rectangle (-2, -3)-(2, 3) listed from its right side: the box is over all vertices,
  // whichever comes first (the whole-depth wedge: V = 12, centroid (0, 1)).
  const Block right = block(polys({zyrtest::polygonOf({{2, 3}, {-2, 3}, {-2, -3}, {2, -3}})}), Polys(), 0, 0);
  ASSERT_EQ(right.result, 1);
  EXPECT_NEAR(1 / right.f, 12, kBlockTol);
  EXPECT_NEAR(right.cx, 0, kBlockTol);
  EXPECT_NEAR(right.cy, 1, kBlockTol);
  const Block half = block(tri, Polys(), 0, 0.5);
  ASSERT_EQ(half.result, 1);
  EXPECT_NEAR(1 / half.f, 1.5, kBlockTol);
  EXPECT_NEAR(half.cx, 0.75, kBlockTol);
  EXPECT_NEAR(half.cy, 4.5, kBlockTol);
  // Square 2 x 2 turned by 45 degrees: the extreme fibre is the corner at 135 degrees. Linear
  // stress over the whole depth: V = area * 1/2 = 2; the moment about the centroid along the
  // fibre's direction is I / (2 sqrt 2) with I = 4/3, so the centroid lies sqrt(2) / 6 that way.
  const Block turned = block(polys({rect(-1, -1, 1, 1)}), Polys(), 45, 0);
  ASSERT_EQ(turned.result, 1);
  EXPECT_NEAR(1 / turned.f, 2, kBlockTol);
  EXPECT_NEAR(turned.cx, -1.0 / 6, kBlockTol);
  EXPECT_NEAR(turned.cy, 1.0 / 6, kBlockTol);
}

TEST(CompressionBlockShapes, SmallSectionsScaleWithTheirSize) {
  // The rectangle (-2, -3)-(2, 3) scaled by k: the centroids of the whole-depth and half-depth
  // blocks scale by k, the volumes by k^2. At k = 1e-5 the first moments (about 1e-15) fell
  // under the turn's 1e-10 snap and the centroid came out at 0 with the answer 1. (The
  // turned-frame x of the vertical sides carries the slicing lines' 1e-7 overshoot, so only
  // the centroid across them is compared.)
  for (double k : {1.0, 1e-3, 1e-5}) {
    const Polys r = polys({rect(-2 * k, -3 * k, 2 * k, 3 * k)});
    const Block whole = block(r, Polys(), 0, 0);
    ASSERT_EQ(whole.result, 1) << k;
    EXPECT_NEAR(whole.cy, 1 * k, 1e-9 * k) << k;
    const Block half = block(r, Polys(), 0, 0.5);
    ASSERT_EQ(half.result, 1) << k;
    EXPECT_NEAR(half.cy, 2 * k, 1e-9 * k) << k;
    const Block turned = block(r, Polys(), 90, 0.5);
    ASSERT_EQ(turned.result, 1) << k;
    EXPECT_NEAR(turned.cx, -4.0 / 3 * k, 1e-9 * k) << k;
  }
}

TEST(CompressionBlockLimits, NoZoneOrNoSectionAnswersZeroWithZeros) {
  for (double ratio : {1.0, 1.5}) {
    const Block b = block(polys({rect(-2, -3, 2, 3)}), Polys(), 0, ratio);
    EXPECT_EQ(b.result, 0) << ratio;
    EXPECT_EQ(b.cx, 0);
    EXPECT_EQ(b.cy, 0);
    EXPECT_EQ(b.f, 0);
  }
  const Block empty = block(Polys(), Polys(), 0, 0);
  EXPECT_EQ(empty.result, 0);
  EXPECT_EQ(empty.f, 0);
}

TEST(CompressionBlockLimits, APolygonThatCannotBeCutGivesNoAnswer) {
  // A hole of two vertices cannot be cut: leaving its block out would be no answer for the
  // section given.
  const Block b = block(polys({rect(-2, -3, 2, 3)}), polys({zyrtest::polygonOf({{-1, -2}, {1, 2}})}), 0, 0);
  EXPECT_EQ(b.result, 0);
  EXPECT_EQ(b.cx, 0);
  EXPECT_EQ(b.cy, 0);
  EXPECT_EQ(b.f, 0);
}

TEST(CompressionBlockLimits, ValuesThatAreNotFiniteAnswerZero) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  ZYR_GSEC_POLYGON bad = rect(-2, -3, 2, 3);
  bad.arVertex[2].dX = nan;
  EXPECT_EQ(block(polys({bad}), Polys(), 0, 0).result, 0);
  bad.arVertex[2].dX = inf;
  EXPECT_EQ(block(polys({bad}), Polys(), 0, 0).result, 0);
  // One coordinate alone, at no turn (which leaves the other coordinate finite), of an outer
  // polygon or of a hole, at a vertex in the zone or below it.
  for (int k : {0, 2})
    for (bool bY : {false, true})
      for (double v : {nan, inf, -inf})
        for (bool bHole : {false, true}) {
          ZYR_GSEC_POLYGON q = bHole ? rect(-1, -2, 1, 2) : rect(-2, -3, 2, 3);
          (bY ? q.arVertex[k].dY : q.arVertex[k].dX) = v;
          const Polys out = bHole ? polys({rect(-2, -3, 2, 3)}) : polys({q});
          const Polys in = bHole ? polys({q}) : Polys();
          const Block b = block(out, in, 0, 0.5);
          EXPECT_EQ(b.result, 0) << "vertex " << k << (bY ? " y " : " x ") << v << (bHole ? " of the hole" : "");
          EXPECT_EQ(b.f, 0);
        }
  for (auto [angle, ratio] : {std::pair{nan, 0.0}, std::pair{0.0, nan}, std::pair{0.0, -inf}}) {
    const Block b = block(polys({rect(-2, -3, 2, 3)}), Polys(), angle, ratio);
    EXPECT_EQ(b.result, 0);
    EXPECT_EQ(b.f, 0);
  }
}

TEST(CompressionBlockByShape, SolidBarAndBoxAboutTheirCentroids) {
  T tool;
  const double sb[8] = {6, 4};
  const double box[8] = {6, 4, 1, 1};
  struct Case {
    const char* code;
    const double* dims;
    double ratio, V, cy;
  };
  const Case cases[] = {{"SB", sb, 0, 12, 1}, {"SB", sb, 0.5, 6, 2}, {"B", box, 0, 8, (12 - 16.0 / 9) / 8}};
  for (const Case& c : cases) {
    double cx = -9, cy = -9, f = -9;
    ASSERT_EQ(tool.Get_TriangleCompVolmCenter_ByShape(c.code, c.dims, 0, c.ratio, cx, cy, f), 1) << c.code;
    EXPECT_NEAR(1 / f, c.V, kBlockTol) << c.code;
    EXPECT_NEAR(cx, 0, kBlockTol) << c.code;
    EXPECT_NEAR(cy, c.cy, kBlockTol) << c.code;
  }
  // No outline ("CL"), no code, no zone.
  const double cl[8] = {100, 100, 10, 10, 10};
  for (auto [code, dims] : {std::pair{"CL", cl}, std::pair{"XYZ", sb}}) {
    double cx = -9, cy = -9, f = -9;
    EXPECT_EQ(tool.Get_TriangleCompVolmCenter_ByShape(code, dims, 0, 0, cx, cy, f), 0) << code;
    EXPECT_EQ(cx, -9) << "results untouched";
    EXPECT_EQ(f, -9);
  }
  double cx = -9, cy = -9, f = -9;
  EXPECT_EQ(tool.Get_TriangleCompVolmCenter_ByShape("SB", sb, 0, 1, cx, cy, f), 0);
  EXPECT_EQ(f, 0);
}

// ---- Facade rows ----

TEST(CoreAndBlockFacade, SameAnswersAsTheWorker) {
  const ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("SB", {400, 600}, 300, 200);
  ZYR_GSEC_REBAR_COLUMN r = zyrtest::columnRebar({zyrtest::columnLayer(50, 2, 0, 0, 25)});
  r.StBar.dLength[0] = 250;
  r.StBar.dLength[1] = 10;
  Polys out, in;
  ASSERT_EQ(CZyrBase_Tool::Get_ConfinedConcretePolygonData_Column(s, r, out, in, 0, 0), 1);
  expectSolidBarCore(out);
  Polys none;
  EXPECT_EQ(CZyrBase_Tool::Get_ConfinedConcretePolygonData_Column(zyrtest::regularSection("XYZ", {1}, 0, 0), r, out,
                                                                  none, 0, 0),
            0);
  EXPECT_EQ(out.GetSize(), 0);

  double cx = -9, cy = -9, f = -9;
  const double sb[8] = {6, 4};
  ASSERT_EQ(CZyrBase_Tool::Get_TriangleCompVolmCenter("SB", sb, 90, 0.5, cx, cy, f), 1);
  EXPECT_NEAR(1 / f, 6, kBlockTol);
  EXPECT_NEAR(cx, -4.0 / 3, kBlockTol);
  EXPECT_NEAR(cy, 0, kBlockTol);
  const Polys rectangle = polys({rect(-2, -3, 2, 3)});
  ASSERT_EQ(CZyrBase_Tool::Get_TriangleCompVolmCenter(rectangle, Polys(), 0, 0.5, cx, cy, f), 1);
  EXPECT_NEAR(cy, 2, kBlockTol);
  cx = cy = f = -9;
  EXPECT_EQ(CZyrBase_Tool::Get_TriangleCompVolmCenter("NONE", sb, 0, 0, cx, cy, f), 0);
  EXPECT_EQ(f, -9) << "an unknown code leaves the results";
}

}  // namespace
