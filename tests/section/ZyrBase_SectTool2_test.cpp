// Column ties: regular ties against the outline offset by the cover worked by hand, the hole
// ties of several layers, refusals without partial output; general sections whose ties run
// through the bars without crossing the outline, in one frame whatever the reference point and
// the mirror flag; and the helpers (bar selection, least distances, fitting, redundant
// vertices, crossing test, nearest edge).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/OutlineArea.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using Bars = T::BarArray;
using Polys = T::PolygonArray;
using Pts = std::vector<std::pair<double, double>>;

Bars bars(const Pts& pts) { return zyrtest::barsAt(pts); }

ZYR_GSEC_POLYGON polygon(const Pts& pts) { return zyrtest::polygonOf(pts); }

// The polygon's vertices are exactly these points, in either direction from any start.
void expectRing(const ZYR_GSEC_POLYGON& poly, const Pts& want, double tol = 1e-9) {
  const int n = static_cast<int>(want.size());
  ASSERT_EQ(poly.arVertex.GetSize(), n);
  int start = -1;
  for (int i = 0; i < n && start < 0; ++i)
    if (std::fabs(poly.arVertex[0].dX - want[i].first) < tol && std::fabs(poly.arVertex[0].dY - want[i].second) < tol)
      start = i;
  ASSERT_GE(start, 0) << "first vertex " << poly.arVertex[0].dX << ", " << poly.arVertex[0].dY;
  for (int dir : {1, -1}) {
    bool ok = true;
    for (int k = 0; k < n && ok; ++k) {
      const auto& w = want[((start + dir * k) % n + n) % n];
      ok = std::fabs(poly.arVertex[k].dX - w.first) < tol && std::fabs(poly.arVertex[k].dY - w.second) < tol;
    }
    if (ok) return;
  }
  ADD_FAILURE() << "the vertices do not run round the expected ring";
}

ZYR_GSEC_REBAR_COLUMN rebar(std::initializer_list<double> covers) {
  ZYR_GSEC_REBAR_COLUMN r{};
  for (double c : covers) {
    ZYR_GSEC_MBAR_COLUMN l = zyrtest::columnLayer(c, 3, 2, 0);
    r.arMBar.Add(l);
  }
  return r;
}

ZYR_GSEC_SHAPE_D regular(const char* code, std::initializer_list<double> dims, double ox, double oy) {
  return zyrtest::regularSection(code, dims, ox, oy);
}

struct Ties {
  Polys out, in;
  double box[6] = {-1, -1, -1, -1, -1, -1};
  int result = -1;
};

Ties ties(const ZYR_GSEC_SHAPE_D& s, ZYR_GSEC_REBAR_COLUMN r, double x = 7, double y = 8) {
  Ties t;
  t.out.SetSize(2);  // whatever was there goes
  t.in.SetSize(1);
  t.result = T().Get_TiePolygonData_Column(s, r, t.out, t.in, t.box, x, y);
  return t;
}

// ---- Regular sections ----

TEST(ColumnTies, SolidRectangleThroughTheCornerBars) {
  const ZYR_GSEC_SHAPE_D s = regular("SB", {600, 400}, 200, 300);
  ZYR_GSEC_REBAR_COLUMN r = rebar({50});
  const Ties t = ties(s, r);
  ASSERT_EQ(t.result, 1);
  ASSERT_EQ(t.out.GetSize(), 1);
  EXPECT_EQ(t.in.GetSize(), 0);
  // 300 wide, 500 high about the reference point.
  expectRing(t.out[0], {{-150, -250}, {-150, 250}, {150, 250}, {150, -250}});
  const double box[6] = {7, 8, 150, -150, 250, -250};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(t.box[i], box[i], 1e-9) << i;
  // Its corners are the corner bars of the column layout, centred on the reference point.
  Bars b;
  ASSERT_EQ(T().Get_RebarPosiData_Column(s, r, b, -200, -300), 1);
  // (Top row right to left 0-2, left side 3-4, bottom row 5-7.)
  expectRing(t.out[0], {{b[2].dX, b[2].dY}, {b[0].dX, b[0].dY}, {b[7].dX, b[7].dY}, {b[5].dX, b[5].dY}});
  // Every bar of the layer lies on the tie.
  for (int k = 0; k < b.GetSize(); ++k) EXPECT_EQ(T::IsInsidePolygon(b[k].GetVertex(), t.out[0], 2), 2) << k;

  // Several layers on a solid section: the outer tie at the first cover, nothing refused.
  const Ties t2 = ties(s, rebar({50, 120}));
  ASSERT_EQ(t2.result, 1);
  expectRing(t2.out[0], {{-150, -250}, {-150, 250}, {150, 250}, {150, -250}});
  EXPECT_EQ(t2.in.GetSize(), 0);
}

TEST(ColumnTies, HollowBoxHoleTies) {
  // 800 wide, 1000 high, webs 200, flanges 180: the hole (200, 180)-(600, 820).
  const ZYR_GSEC_SHAPE_D s = regular("B", {1000, 800, 200, 180, 0}, 400, 500);
  // One layer: the hole grows by its cover.
  Ties t = ties(s, rebar({40}));
  ASSERT_EQ(t.result, 1);
  ASSERT_EQ(t.in.GetSize(), 1);
  // The box outline repeats the corners of its (here empty) flange overhangs.
  ZYR_GSEC_POLYGON outer = t.out[0];
  ASSERT_EQ(T::RemoveRedundantVertex(outer), 1);
  expectRing(outer, {{-360, -460}, {-360, 460}, {360, 460}, {360, -460}});
  expectRing(t.in[0], {{-240, -360}, {-240, 360}, {240, 360}, {240, -360}});
  // Two layers, covers 40 and 160: by max(min(200, 180) - 160, 0) = 20.
  t = ties(s, rebar({40, 160}));
  ASSERT_EQ(t.result, 1);
  ASSERT_EQ(t.in.GetSize(), 1);
  expectRing(t.in[0], {{-220, -340}, {-220, 340}, {220, 340}, {220, -340}});
  // A last cover past the wall: on the hole's face.
  t = ties(s, rebar({40, 250}));
  expectRing(t.in[0], {{-200, -320}, {-200, 320}, {200, 320}, {200, -320}});
}

// Distance from the origin to the middle of every edge of the polygon, each within 1e-9 of d.
void expectEdgesAt(const ZYR_GSEC_POLYGON& poly, double d) {
  const int n = poly.arVertex.GetSize();
  for (int i = 0; i < n; ++i) {
    const ZYR_GSEC_VERTEX& a = poly.arVertex[i];
    const ZYR_GSEC_VERTEX& b = poly.arVertex[(i + 1) % n];
    EXPECT_NEAR(std::hypot((a.dX + b.dX) / 2, (a.dY + b.dY) / 2), d, 1e-9) << i;
  }
}

TEST(ColumnTies, PipeTiesFollowTheCirclesAtTheCover) {
  // A pipe of diameter 600, wall 150, drawn with 216 vertices per circle: its edges lie at
  // r cos(pi / 216) from the centre, and the ties' edges that far plus or minus the offset.
  const double k = std::cos(3.14159265358979323846 / 216);
  const Ties t = ties(regular("P", {600, 150}, 300, 300), rebar({50, 100}));
  ASSERT_EQ(t.result, 1);
  ASSERT_EQ(t.out.GetSize(), 1);
  ASSERT_EQ(t.in.GetSize(), 1);
  EXPECT_EQ(t.out[0].arVertex.GetSize(), 216);
  expectEdgesAt(t.out[0], 300 * k - 50);
  // Two layers: the hole grows by max(150 - 100, 0).
  expectEdgesAt(t.in[0], 150 * k + 50);
}

TEST(ColumnTies, ChamfersShorterThanTheCoverAllowLeaveSquareCorners) {
  // A solid octagon whose chamfers the cover uses up: at the cover the outline's faces meet
  // before the chamfer's line is reached, so the tie has square corners, where the bars of the
  // layer lie. The offset used to move each chamfer edge in by the cover and meet the faces
  // beyond each other, looping round at every corner: 1000 x 1000 with 25 x 25 chamfers at
  // cover 70 gave a tie crossing itself. The corner stays while the chamfer is longer than
  // the cover allows (41.005 here), and a hollow octagon's outer tie follows the same rule.
  // Checked against the square at the cover less the chamfer triangles reaching past it, and
  // against the bars.
  struct Case {
    const char* code;
    double H, B, c1, c2;
    double cover;
    bool bSquare;
  };
  const Case cases[] = {{"SOCT", 1000, 1000, 25, 25, 70, true},
                        {"SOCT", 800, 600, 30, 10, 60, true},
                        {"SOCT", 1000, 1000, 41, 41, 70, true},
                        {"SOCT", 1000, 1000, 42, 42, 70, false},
                        {"OCT", 1000, 1000, 25, 25, 70, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c1);
    const ZYR_GSEC_SHAPE_D s = std::string(c.code) == "SOCT"
                                   ? regular(c.code, {c.H, c.B, c.c1, c.c2}, c.B / 2, c.H / 2)
                                   : regular(c.code, {c.H, c.B, c.c1, c.c2, 150}, c.B / 2, c.H / 2);
    ZYR_GSEC_REBAR_COLUMN r{};
    ZYR_GSEC_MBAR_COLUMN l = zyrtest::columnLayer(c.cover, 3, 2, 4);
    r.arMBar.Add(l);
    const Ties t = ties(s, r);
    ASSERT_EQ(t.result, 1);
    ASSERT_EQ(t.out.GetSize(), 1);
    const ZYR_GSEC_POLYGON& tie = t.out[0];
    EXPECT_FALSE(zyrtest::crossesItself(tie));
    // What lies the cover inside every edge of the octagon: the square less the chamfers'
    // triangles that reach past it (legs (chamfer - 0.586 cover) times the legs' ratio).
    const double x = c.B / 2 - c.cover, y = c.H / 2 - c.cover;
    const double a = std::hypot(c.c1, c.c2), k = c.cover * (a - c.c1 - c.c2);  // the chamfer line moved in
    const double leg1 = std::max(0.0, c.c1 + k / c.c2), leg2 = std::max(0.0, c.c2 + k / c.c1);
    EXPECT_NEAR(zyrtest::signedArea(tie) * (zyrtest::signedArea(tie) > 0 ? 1 : -1), 4 * x * y - 2 * leg1 * leg2,
                1e-6 * c.H * c.B);
    EXPECT_EQ(leg1 == 0.0, c.bSquare);
    // Every bar of the layer lies on the tie. (A hollow octagon whose inside has no chamfers
    // gets no bars: such an inside appears wherever the cover can use up the chamfer.)
    Bars b;
    if (std::string(c.code) == "OCT") continue;
    ASSERT_EQ(T().Get_RebarPosiData_Column(s, r, b, -c.B / 2, -c.H / 2), 1);
    for (int i = 0; i < b.GetSize(); ++i) EXPECT_EQ(T::IsInsidePolygon(b[i].GetVertex(), tie, 2), 2) << i;
  }
}

TEST(ColumnTies, RefusalsLeaveNoPartialOutput) {
  zyrtest::AssertRecorder asserts;
  // A hollow code without a wall rule and several layers: refused after the outer ties were
  // made; both arrays come back empty.
  Ties t = ties(regular("ROCT", {600, 400, 50, 50, 100, 100}, 200, 300), rebar({40, 120}));
  EXPECT_EQ(t.result, 0);
  EXPECT_EQ(t.out.GetSize(), 0);
  EXPECT_EQ(t.in.GetSize(), 0);
  EXPECT_EQ(asserts.count(), 1);
  // One layer is fine for it.
  t = ties(regular("ROCT", {600, 400, 50, 50, 100, 100}, 200, 300), rebar({40}));
  EXPECT_EQ(t.result, 1);
  EXPECT_EQ(t.in.GetSize(), 1);
  // No layer, a shape without an outline, a type without ties.
  for (const Ties& r : {ties(regular("SB", {600, 400}, 200, 300), rebar({})),
                        ties(regular("CL", {600, 400}, 0, 0), rebar({50})),
                        ties([] {
                          ZYR_GSEC_SHAPE_D s = regular("SB", {600, 400}, 0, 0);
                          s.nType = 2;
                          return s;
                        }(), rebar({50}))}) {
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.out.GetSize(), 0);
    EXPECT_EQ(r.in.GetSize(), 0);
  }
}

TEST(ColumnTies, NaNCoversAndDimensionsGiveNoTie) {
  // A NaN cover, or a NaN wall that the hole's tie is offset from, used to give tie polygons
  // (and cores) of NaN vertices with the answer 1.
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  ZYR_GSEC_REBAR_COLUMN r = rebar({kNaN});
  const Ties t = ties(regular("SB", {600, 400}, 200, 300), r);
  EXPECT_EQ(t.result, 0);
  EXPECT_EQ(t.out.GetSize(), 0);
  EXPECT_EQ(t.in.GetSize(), 0);
  // A pipe whose wall is NaN has no outline at all (the outline entry refuses sizes that are
  // not finite), so neither tie nor core is built from it.
  const Ties pipe = ties(regular("P", {500, kNaN}, 250, 250), rebar({50}));
  EXPECT_EQ(pipe.result, 0);
  EXPECT_EQ(pipe.out.GetSize(), 0);
  EXPECT_EQ(pipe.in.GetSize(), 0);
  ZYR_GSEC_REBAR_COLUMN core = rebar({50});
  core.StBar.dLength[0] = 100;
  core.StBar.dLength[1] = 20;
  Polys out, in;
  EXPECT_EQ(T().Get_ConfinedConcretePolygonData_Column(regular("P", {500, kNaN}, 250, 250), core, out, in, 0, 0), 0);
  EXPECT_TRUE(T::hasFiniteVertices(out));
  EXPECT_TRUE(T::hasFiniteVertices(in));
}

// ---- General sections ----

// An L of legs 600 and 200 wide, with its bars at 50 from every face and two between.
const Pts kL = {{0, 0}, {600, 0}, {600, 200}, {200, 200}, {200, 600}, {0, 600}};
const Pts kLBars = {{50, 50}, {300, 50}, {550, 50}, {550, 150}, {150, 150}, {150, 550}, {50, 550}, {50, 300}};
const Pts kLTie = {{50, 50}, {550, 50}, {550, 150}, {150, 150}, {150, 550}, {50, 550}};

ZYR_GSEC_SHAPE_D general(const Pts& outer, double ox, double oy, int mirror) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = 3;
  s.strShape = "GEN";
  ZYR_GSEC_POLYGON p = polygon(outer);
  s.arOutPoly.Add(p);
  s.dRefPos[0] = ox;
  s.dRefPos[1] = oy;
  s.nMirror = mirror;
  return s;
}

ZYR_GSEC_REBAR_COLUMN userBars(const Pts& pts, int abs) {
  ZYR_GSEC_REBAR_COLUMN r{};
  r.arUserBar = bars(pts);
  r.nAbsPos = abs;
  return r;
}

Pts moved(const Pts& pts, double dx, double dy, bool mirror = false) {
  Pts out;
  for (auto [x, y] : pts) out.push_back({x + dx, (mirror ? -y : y) + dy});
  return out;
}

TEST(ColumnTies, GeneralSectionTieRunsThroughTheBars) {
  const ZYR_GSEC_SHAPE_D s = general(kL, 0, 0, 0);
  const Ties t = ties(s, userBars(kLBars, 1));
  ASSERT_EQ(t.result, 1);
  ASSERT_EQ(t.out.GetSize(), 1);
  expectRing(t.out[0], kLTie);
  // Every vertex is a bar, no edge meets the outline, every bar is on or inside the tie.
  const ZYR_GSEC_POLYGON& tie = t.out[0];
  const Bars b = bars(kLBars);
  const int n = tie.arVertex.GetSize();
  for (int i = 0; i < n; ++i) {
    bool onBar = false;
    for (int k = 0; k < b.GetSize(); ++k) onBar = onBar || tie.arVertex[i].IsSame(b[k].GetVertex());
    EXPECT_TRUE(onBar) << i;
    EXPECT_EQ(T::IsCrossSectionLine(s.arOutPoly, s.arInPoly, tie.arVertex[i], tie.arVertex[(i + 1) % n]), 0) << i;
  }
  for (int k = 0; k < b.GetSize(); ++k) EXPECT_NE(T::IsInsidePolygon(b[k].GetVertex(), tie, 1), 0) << k;
}

TEST(ColumnTies, GeneralOutlineWithChamfersTheCoverUsesUp) {
  // A general 1000 x 600 outline with 25 x 25 chamfers, which a cover of 70 uses up, and a bar
  // 4 either side of each square corner at 70 from the faces. The outline offset by 70 loops at
  // each chamfer, and fitted to these bars the loops stayed: a tie crossing itself. Now the
  // offset is the rectangle at 70, and the tie runs through the bars round each corner.
  const Pts outline = {{25, 0}, {975, 0}, {1000, 25}, {1000, 575}, {975, 600}, {25, 600}, {0, 575}, {0, 25}};
  const Pts b = {{74, 70},  {500, 70},  {926, 70},  {930, 74},  {930, 300}, {930, 526}, {926, 530},
                 {500, 530}, {74, 530}, {70, 526}, {70, 300}, {70, 74}};
  // The host may draw the outline either way round: clockwise the same tie.
  for (bool bClockwise : {false, true}) {
    SCOPED_TRACE(bClockwise ? "clockwise" : "counter-clockwise");
    const Pts drawn = bClockwise ? Pts(outline.rbegin(), outline.rend()) : outline;
    const Ties t = ties(general(drawn, 0, 0, 0), userBars(b, 1));
    ASSERT_EQ(t.result, 1);
    ASSERT_EQ(t.out.GetSize(), 1);
    EXPECT_FALSE(zyrtest::crossesItself(t.out[0]));
    ZYR_GSEC_POLYGON tie = t.out[0];
    T::RemoveRedundantVertex(tie);
    expectRing(tie, {{74, 70}, {926, 70}, {930, 74}, {930, 526}, {926, 530}, {74, 530}, {70, 526}, {70, 74}}, 1e-9);
  }
}

TEST(ColumnTies, GeneralSectionsWorkInOneFrame) {
  // The same L stored mirrored and far away, placed at -dRefPos with its bars relative to the
  // reference point (or absolute, from the outline's lower-left corner): the tie is the one of
  // the plain section, moved by -dRefPos.
  const double ox = 120, oy = 80;
  const Pts stored = moved(kL, 1000, 3000, true);
  for (int abs : {0, 1}) {
    SCOPED_TRACE(abs);
    const Pts b = abs ? kLBars : moved(kLBars, -ox, -oy);
    const Ties t = ties(general(stored, ox, oy, 1), userBars(b, abs));
    ASSERT_EQ(t.result, 1);
    ASSERT_EQ(t.out.GetSize(), 1);
    expectRing(t.out[0], moved(kLTie, -ox, -oy));
    EXPECT_NEAR(t.box[3], 50 - ox, 1e-9);
    EXPECT_NEAR(t.box[5], 50 - oy, 1e-9);
  }
}

TEST(ColumnTies, GeneralSectionWithAHole) {
  // A 600 x 600 square with a 200 x 200 hole in its middle; bars 50 from each face.
  ZYR_GSEC_SHAPE_D s = general({{0, 0}, {600, 0}, {600, 600}, {0, 600}}, 0, 0, 0);
  ZYR_GSEC_POLYGON hole = polygon({{200, 200}, {400, 200}, {400, 400}, {200, 400}});
  s.arInPoly.Add(hole);
  const Pts outerBars = {{50, 50}, {550, 50}, {550, 550}, {50, 550}};
  const Pts holeBars = {{150, 150}, {450, 150}, {450, 450}, {150, 450}};
  Pts all = outerBars;
  all.insert(all.end(), holeBars.begin(), holeBars.end());
  const Ties t = ties(s, userBars(all, 1));
  ASSERT_EQ(t.result, 1);
  ASSERT_EQ(t.out.GetSize(), 1);
  ASSERT_EQ(t.in.GetSize(), 1);
  expectRing(t.out[0], outerBars);
  expectRing(t.in[0], holeBars);

  // Bars only in the hole: none selected, no tie.
  Ties none = ties(s, userBars({{300, 300}}, 1));
  EXPECT_EQ(none.result, 0);
  EXPECT_EQ(none.out.GetSize(), 0);
  EXPECT_EQ(none.in.GetSize(), 0);
  // Plate lines: the cover rule refuses, no tie.
  zyrtest::AssertRecorder asserts;
  ZYR_GSEC_LINE line{};
  s.arLine.Add(line);
  none = ties(s, userBars(all, 1));
  EXPECT_EQ(none.result, 0);
  EXPECT_EQ(none.out.GetSize(), 0);
  EXPECT_EQ(none.in.GetSize(), 0);
  EXPECT_EQ(asserts.count(), 1);
}

// ---- Helpers ----

TEST(TieHelpers, BarsInsideTheSection) {
  ZYR_GSEC_SHAPE_D s = general({{0, 0}, {600, 0}, {600, 600}, {0, 600}}, 0, 0, 0);
  ZYR_GSEC_POLYGON hole = polygon({{200, 200}, {400, 200}, {400, 400}, {200, 400}});
  s.arInPoly.Add(hole);
  ZYR_GSEC_POLYGON empty;
  s.arInPoly.Add(empty);
  // On the outer edge, on the hole's edge, in the material: in; in the hole or outside: out.
  const Bars in = bars({{0, 300}, {700, 300}, {200, 300}, {300, 300}, {100, 100}});
  Bars out;
  ASSERT_EQ(T::Get_RebarInSection(s, in, out), 3);
  EXPECT_EQ(out[0].dX, 0);
  EXPECT_EQ(out[1].dX, 200);
  EXPECT_EQ(out[2].dX, 100);
}

TEST(TieHelpers, LeastBarDistances) {
  zyrtest::AssertRecorder asserts;
  const ZYR_GSEC_SHAPE_D s = general(kL, 0, 0, 0);
  double co = -1, ci = -1;
  // Facing the re-entrant corner (200, 200): beyond the end of one edge and before the start of
  // the next, the corner is the nearest point of the outline (67.08 away). This used to take the
  // nearer of the two edges' lines (30 to x = 200), which the outline does not reach there: the
  // general tie was then offset by too little and snapped onto the wrong bars.
  ASSERT_EQ(T::Get_MinCoverData_General(s, bars({{170, 140}, {100, 500}}), co, ci, 0), 1);
  EXPECT_NEAR(co, std::sqrt(30.0 * 30.0 + 60.0 * 60.0), 1e-12);
  EXPECT_EQ(ci, 0);
  // With selection, a bar outside does not count; (170, 195) is 30.41 from the corner.
  ASSERT_EQ(T::Get_MinCoverData_General(s, bars({{170, 140}, {170, 195}, {300, 300}}), co, ci, 1), 1);
  EXPECT_NEAR(co, std::sqrt(30.0 * 30.0 + 5.0 * 5.0), 1e-12);

  ZYR_GSEC_SHAPE_D h = general({{0, 0}, {600, 0}, {600, 600}, {0, 600}}, 0, 0, 0);
  ZYR_GSEC_POLYGON hole = polygon({{200, 200}, {400, 200}, {400, 400}, {200, 400}});
  h.arInPoly.Add(hole);
  ASSERT_EQ(T::Get_MinCoverData_General(h, bars({{60, 300}, {150, 300}}), co, ci, 1), 1);
  EXPECT_NEAR(co, 60, 1e-12);
  EXPECT_NEAR(ci, 50, 1e-12);
  // A polygon without vertices has no edges to measure to.
  ZYR_GSEC_POLYGON none;
  h.arInPoly.Add(none);
  ASSERT_EQ(T::Get_MinCoverData_General(h, bars({{60, 300}, {150, 300}}), co, ci, 0), 1);
  EXPECT_NEAR(co, 60, 1e-12);
  EXPECT_NEAR(ci, 50, 1e-12);
  EXPECT_EQ(asserts.count(), 0) << "every edge is read within its polygon";

  // Refusals: covers 0.
  ZYR_GSEC_SHAPE_D bad = s;
  bad.nType = 2;
  EXPECT_EQ(T::Get_MinCoverData_General(bad, bars({{100, 100}}), co, ci, 0), 0);
  bad = s;
  bad.strShape = "SB";
  EXPECT_EQ(T::Get_MinCoverData_General(bad, bars({{100, 100}}), co, ci, 0), 0);
  bad = s;
  ZYR_GSEC_LINE line{};
  bad.arLine.Add(line);
  EXPECT_EQ(T::Get_MinCoverData_General(bad, bars({{100, 100}}), co, ci, 0), 0);
  EXPECT_EQ(asserts.count(), 3);
  EXPECT_EQ(T::Get_MinCoverData_General(s, bars({{700, 700}}), co, ci, 1), 0);
  EXPECT_EQ(co, 0);
}

TEST(TieHelpers, FitWrapsTheBarsLeftOutside) {
  // Fitting reads no vertex or bar past the ends of its arrays (a read there raises an assertion).
  zyrtest::AssertRecorder asserts;
  const ZYR_GSEC_SHAPE_D s = general({{0, 0}, {600, 0}, {600, 400}, {0, 400}}, 0, 0, 0);
  // A clockwise tie a little off the corner bars; two bars below its bottom edge, one beyond
  // the outline.
  ZYR_GSEC_POLYGON tie = polygon({{52, 49}, {50, 352}, {548, 350}, {551, 50}});
  const Bars b = bars({{50, 50}, {50, 350}, {550, 350}, {550, 50}, {300, 40}, {300, 30}, {300, -10}});
  ASSERT_EQ(T::FitTiePolygonToRebar(s, tie, b, 1), 1);
  // Snapped onto the corners; of the two below the edge the one under the larger angle from the
  // edge start; the one outside the section is behind the outline's edge.
  expectRing(tie, {{50, 50}, {50, 350}, {550, 350}, {550, 50}, {300, 30}});

  // A hole's tie takes the bars inside it, not those outside.
  ZYR_GSEC_POLYGON holeTie = polygon({{100, 100}, {100, 300}, {500, 300}, {500, 100}});
  const Bars hb = bars({{100, 100}, {100, 300}, {500, 300}, {500, 100}, {300, 120}, {300, 80}});
  ASSERT_EQ(T::FitTiePolygonToRebar(s, holeTie, hb, 0), 1);
  expectRing(holeTie, {{100, 100}, {100, 300}, {500, 300}, {500, 100}, {300, 120}});

  // A hole's tie corner (500, 300) exactly 10 from two bars, both outside the tie whichever it
  // snaps to: the first in the list wins and the other stays out.
  ZYR_GSEC_POLYGON tied = polygon({{100, 100}, {100, 300}, {500, 300}, {500, 100}});
  const Bars eq = bars({{100, 100}, {100, 300}, {510, 300}, {500, 310}, {500, 100}});
  ASSERT_EQ(T::FitTiePolygonToRebar(s, tied, eq, 0), 1);
  expectRing(tied, {{100, 100}, {100, 300}, {510, 300}, {500, 100}});

  // A counter-clockwise tie over a notch in the outline's bottom: the bar below the edge at
  // (450, 80) is hidden from the edge's start (100, 100) by the notch's top at y = 97 (the line
  // between them passes x = 200 at y = 94.3), so it is not wrapped. The bar on the edge at
  // (300, 100), from which it would be in view, lies under the angle 0: no candidate either.
  const ZYR_GSEC_SHAPE_D notched =
      general({{0, 0}, {150, 0}, {150, 97}, {250, 97}, {250, 0}, {600, 0}, {600, 500}, {0, 500}}, 0, 0, 0);
  ZYR_GSEC_POLYGON ccw = polygon({{100, 100}, {500, 100}, {500, 400}, {100, 400}});
  const Bars nb = bars({{100, 100}, {500, 100}, {500, 400}, {100, 400}, {300, 100}, {450, 80}});
  ASSERT_EQ(T::FitTiePolygonToRebar(notched, ccw, nb, 1), 1);
  expectRing(ccw, {{100, 100}, {500, 100}, {500, 400}, {100, 400}});

  // All vertices onto one bar: nothing is left of the tie.
  ZYR_GSEC_POLYGON one = polygon({{52, 49}, {50, 352}, {548, 350}});
  EXPECT_EQ(T::FitTiePolygonToRebar(s, one, bars({{300, 200}}), 1), 0);
  EXPECT_EQ(T::FitTiePolygonToRebar(s, one, Bars(), 1), 0);
  EXPECT_EQ(asserts.count(), 0);
}

TEST(ColumnTies, GeneralTieOfBarsNearAReEntrantCorner) {
  // The L's bars at 50 from every face, and a bar (190, 150) on the tie near the re-entrant
  // corner (200, 200): 50 from the face above it and 51 from the corner, 10 from the line of the
  // face x = 200 that ends at the corner. The least distance is 50, so the tie is the outline
  // offset by 50 through the corner bars. It was taken as 10: the outline offset by 10 snapped
  // its corner (190, 190) onto that bar, and the tie ran (550,150)-(190,150)-(150,550), cutting
  // off the corner bar (150, 150) with an area of 98,000 in place of 90,000.
  Pts withNear = kLBars;
  withNear.push_back({190, 150});
  for (auto [ox, oy] : {std::pair{0.0, 0.0}, {-1e6, 5e5}}) {
    SCOPED_TRACE(ox);
    const Pts outline = moved(kL, -ox, -oy);
    const ZYR_GSEC_SHAPE_D s = general(outline, ox, oy, 0);
    double co = 0, ci = 0;
    ASSERT_EQ(T::Get_MinCoverData_General(s, bars(moved(withNear, -ox, -oy)), co, ci, 0), 1);
    EXPECT_NEAR(co, 50, 1e-9);
    const Ties t = ties(s, userBars(moved(withNear, -ox, -oy), 0));
    ASSERT_EQ(t.result, 1);
    ASSERT_EQ(t.out.GetSize(), 1);
    expectRing(t.out[0], moved(kLTie, -ox, -oy), 1e-6);
    EXPECT_NEAR(std::fabs(zyrtest::signedArea(t.out[0])), 90000, 1e-4);
  }
}

TEST(TieHelpers, FitLeavesTheBarsOnTheTieWhereTheyAre) {
  // The L's tie through its bars, with one more bar (190, 150) on the edge that runs into the
  // re-entrant corner (150, 150). Seen from that corner it lies outward of the next edge, and the
  // line from it to (150, 550) passes the outline's corner (200, 200) on the material's side: it
  // was wrapped in after the corner, turning the tie back along the edge it lies on and across
  // to (150, 550) (seven vertices, 8,000 more area). A bar on the tie is on it already.
  const ZYR_GSEC_SHAPE_D s = general(kL, 0, 0, 0);
  Pts withNear = kLBars;
  withNear.push_back({190, 150});
  for (const Pts& tiePts : {kLTie, Pts(kLTie.rbegin(), kLTie.rend())}) {
    ZYR_GSEC_POLYGON tie = polygon(tiePts);
    ASSERT_EQ(T::FitTiePolygonToRebar(s, tie, bars(withNear), 1), 1);
    expectRing(tie, kLTie);
    EXPECT_NEAR(std::fabs(zyrtest::signedArea(tie)), 90000, 1e-9);
  }
}

TEST(TieHelpers, RemoveRedundantVertex) {
  // Two of four vertices within 1e-7 of the box size: three remain.
  ZYR_GSEC_POLYGON p = polygon({{0, 0}, {1000, 0}, {1000, 5e-5}, {0, 800}});
  ASSERT_EQ(T::RemoveRedundantVertex(p), 1);
  EXPECT_EQ(p.arVertex.GetSize(), 3);
  // The same pair as the first two vertices.
  p = polygon({{1000, 0}, {1000, 5e-5}, {0, 800}, {0, 0}});
  ASSERT_EQ(T::RemoveRedundantVertex(p), 1);
  expectRing(p, {{1000, 0}, {0, 800}, {0, 0}});
  // The tolerance is of the box's size, not of its position: 5e-5 is within 1e-7 x 1000 of a
  // box centred on the origin (whose xmax + xmin is 0) and 300 high.
  p = polygon({{-500, 0}, {500, 0}, {500, 5e-5}, {-500, 300}});
  ASSERT_EQ(T::RemoveRedundantVertex(p), 1);
  EXPECT_EQ(p.arVertex.GetSize(), 3);
  // A vertex on the line of the other two goes; the reversal of the two left stays.
  p = polygon({{0, 0}, {100, 50}, {200, 100}});
  ASSERT_EQ(T::RemoveRedundantVertex(p), 1);
  expectRing(p, {{0, 0}, {200, 100}});
  // Straight runs of a rectangle lose their middle vertices.
  p = polygon({{0, 0}, {0, 100}, {0, 200}, {300, 200}, {300, 0}, {150, 0}});
  ASSERT_EQ(T::RemoveRedundantVertex(p), 1);
  expectRing(p, {{0, 0}, {0, 200}, {300, 200}, {300, 0}});
  // The first vertex against the last: a closing repeat goes, and so does a last vertex in the
  // straight run back to the first (off the origin, so no stray point at 0, 0 passes for it).
  p = polygon({{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}});
  ASSERT_EQ(T::RemoveRedundantVertex(p), 1);
  expectRing(p, {{100, 100}, {300, 100}, {300, 300}, {100, 300}});
  p = polygon({{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 200}});
  ASSERT_EQ(T::RemoveRedundantVertex(p), 1);
  expectRing(p, {{100, 100}, {300, 100}, {300, 300}, {100, 300}});
  // One point repeated (a box of no size): nothing left to tie.
  p = polygon({{5, 5}, {5, 5}, {5, 5}});
  EXPECT_EQ(T::RemoveRedundantVertex(p), 0);
  p = polygon({{5, 5}});
  EXPECT_EQ(T::RemoveRedundantVertex(p), 0);
}

TEST(TieHelpers, CrossingAndNearestEdge) {
  Polys out, in;
  ZYR_GSEC_POLYGON sq = polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  out.Add(sq);
  EXPECT_EQ(T::IsCrossSectionLine(out, in, ZYR_GSEC_VERTEX(50, 50), ZYR_GSEC_VERTEX(150, 50)), 1);  // crosses
  EXPECT_EQ(T::IsCrossSectionLine(out, in, ZYR_GSEC_VERTEX(50, 50), ZYR_GSEC_VERTEX(100, 50)), 1);  // touches
  EXPECT_EQ(T::IsCrossSectionLine(out, in, ZYR_GSEC_VERTEX(20, 20), ZYR_GSEC_VERTEX(80, 70)), 0);
  ZYR_GSEC_POLYGON h = polygon({{40, 40}, {60, 40}, {60, 60}, {40, 60}});
  in.Add(h);
  EXPECT_EQ(T::IsCrossSectionLine(out, in, ZYR_GSEC_VERTEX(20, 20), ZYR_GSEC_VERTEX(80, 70)), 1);

  // Edges: 0 bottom, 1 right, 2 top, 3 left.
  double d = -1;
  EXPECT_EQ(T::Get_NearestEdgeIndex(ZYR_GSEC_VERTEX(30, 90), sq, d, 0, 0), 2);
  EXPECT_NEAR(d, 10, 1e-12);
  EXPECT_EQ(T::Get_NearestEdgeIndex(ZYR_GSEC_VERTEX(30, 90), sq, d, -5, 0), 2);
  EXPECT_EQ(T::Get_NearestEdgeIndex(ZYR_GSEC_VERTEX(30, 90), sq, d, 3, 0), 3);
  EXPECT_NEAR(d, 30, 1e-12);
  // Beyond every edge's ends: none.
  EXPECT_EQ(T::Get_NearestEdgeIndex(ZYR_GSEC_VERTEX(150, 150), sq, d, 0, 0), -1);
  EXPECT_EQ(d, 0);
  // Ranked by distance times length, or over length: a long far edge against a short near one.
  ZYR_GSEC_POLYGON tri = polygon({{0, 0}, {400, 0}, {400, 10}});
  EXPECT_EQ(T::Get_NearestEdgeIndex(ZYR_GSEC_VERTEX(390, 4), tri, d, 0, 0), 0);
  EXPECT_EQ(T::Get_NearestEdgeIndex(ZYR_GSEC_VERTEX(390, 4), tri, d, 0, 1), 1);
  EXPECT_EQ(T::Get_NearestEdgeIndex(ZYR_GSEC_VERTEX(390, 4), tri, d, 0, 2), 0);
}

}  // namespace
