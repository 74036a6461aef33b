// Column bar layouts at the limits of their covers, each checked against the outline worked by
// hand: every bar inside the concrete and at least the cover from its outline, or the layer
// refused where no line at that cover exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/SegmentDistance.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using T = CZyrBase_SectTool;
using Bars = T::BarArray;
using zyrtest::columnLayer;
using zyrtest::columnRebar;
using zyrtest::DistanceToSegment;
using zyrtest::regularSection;

// The octagon H x B with chamfer legs c1 (along the horizontal faces) and c2, counter-clockwise
// from the right end of the top face, lower-left corner at the origin.
std::vector<std::pair<double, double>> octagon(double H, double B, double c1, double c2) {
  return {{B - c1, H}, {c1, H}, {0, H - c2}, {0, c2}, {c1, 0}, {B - c1, 0}, {B, c2}, {B, H - c2}};
}

// Distance from (x, y) to the nearest edge of the closed polygon.
double edgeDistance(const std::vector<std::pair<double, double>>& poly, double x, double y) {
  double d = 1e300;
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto [ax, ay] = poly[i];
    const auto [bx, by] = poly[(i + 1) % poly.size()];
    d = std::min(d, DistanceToSegment(ax, ay, bx, by, x, y));
  }
  return d;
}

// Inside a convex counter-clockwise polygon.
bool insideConvex(const std::vector<std::pair<double, double>>& poly, double x, double y) {
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto [ax, ay] = poly[i];
    const auto [bx, by] = poly[(i + 1) % poly.size()];
    if ((bx - ax) * (y - ay) - (by - ay) * (x - ax) <= 0) return false;
  }
  return true;
}

TEST(BarLayoutFuzzFound, OctagonCoverPastTheChamferFromTheCentreIsRefused) {
  // The 1000 x 1000 octagon with 400 x 400 chamfers: the chamfer line x + y = 600 (about the
  // centre) lies 600 / sqrt(2) = 424.26 from the centre, nearer than the faces at 500. A cover
  // past it leaves no line at that cover inside the chamfer. At cover 430 each chamfer row ran
  // on the far side of the centre, 418.5 from the opposite chamfer; of the 1745 x 1744 column
  // with 687 x 736 chamfers (their line 730.59 from the centre) at cover 736 every bar lay about
  // 725 from the outline. Such a layer is refused, as one of half the width is.
  struct Case {
    const char* code;
    double H, B, c1, c2, t, cover;
    bool bStands;
  };
  const Case cases[] = {
      {"SOCT", 1000, 1000, 400, 400, 0, 430, false},  {"SOCT", 1000, 1000, 400, 400, 0, 424.2, true},
      {"SOCT", 1000, 1000, 400, 400, 0, 420, true},   {"SOCT", 1745, 1744, 687, 736, 0, 736, false},
      {"SOCT", 1745, 1744, 687, 736, 0, 730.5, true}, {"OCT", 1000, 1000, 400, 400, 100, 430, false},
      {"OCT", 1000, 1000, 400, 400, 100, 420, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.H << " x " << c.B << ", cover " << c.cover);
    const ZYR_GSEC_SHAPE_D s = regularSection(c.code, {c.H, c.B, c.c1, c.c2, c.t}, c.B / 2, c.H / 2);
    ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(c.cover, 3, 4, 3)});
    Bars bars;
    bars.SetSize(2);
    const int r = CZyrBase_Tool::Get_RebarPosiData_Column(s, rebar, bars, 0, 0);
    if (!c.bStands) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(bars.GetSize(), 0);
      // Nor does an earlier layer survive it.
      rebar = columnRebar({columnLayer(100, 3, 4, 3), columnLayer(c.cover, 3, 4, 3)});
      EXPECT_EQ(CZyrBase_Tool::Get_RebarPosiData_Column(s, rebar, bars, 0, 0), 0);
      EXPECT_EQ(bars.GetSize(), 0);
      continue;
    }
    ASSERT_EQ(r, 1);
    // The faces used up, the four chamfer rows of 4 remain.
    EXPECT_EQ(bars.GetSize(), 16);
    const auto outline = octagon(c.H, c.B, c.c1, c.c2);
    for (int i = 0; i < bars.GetSize(); ++i) {
      EXPECT_TRUE(insideConvex(outline, bars[i].dX, bars[i].dY)) << "bar " << i;
      EXPECT_NEAR(edgeDistance(outline, bars[i].dX, bars[i].dY), c.cover, 1e-9) << "bar " << i;
    }
  }
}

TEST(BarLayoutFuzzFound, HalfTrackWhoseSquarePartTheCoverUsesUp) {
  // A half track H x B has a square part of width L = B - H / 2 and a half circle of radius H / 2
  // about (L, H / 2). A cover d past L leaves no top or bottom face at the cover: the region at
  // the cover is the disc of radius r = H / 2 - d cut by the line x = d, which crosses the circle
  // at y = H / 2 -+ h, h = sqrt(r^2 - (d - L)^2). The face rows ran back from L to d: of the
  // 600 x 350 column (L = 50) at cover 60 the top row put bars at (50, 540), (55, 540) and
  // (60, 540), the first 50 from the left face, the last 59.8 from the arc; of the 990 x 575 one
  // at cover 100 the top row's first bar lay 80 from the left face. Now the face rows are empty,
  // the side row runs between the crossings and the arc's bars divide the arc between them into
  // equal parts, the ends free; every bar at the cover.
  struct Case {
    double H, B, d;
  };
  for (const Case& c : {Case{600, 350, 60}, Case{990, 575, 100}, Case{600, 350, 150}}) {
    SCOPED_TRACE(testing::Message() << c.H << " x " << c.B << ", cover " << c.d);
    const double L = c.B - c.H / 2, R = c.H / 2, r = R - c.d, w = c.d - L, h = std::sqrt(r * r - w * w);
    ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(c.d, 3, 5, 2)});
    // Sizes 25 and 32 alternate on the arc.
    rebar.arMBar[0].dDia[1][1] = 32;
    rebar.arMBar[0].dArea[1][1] = zyrtest::barArea(32);
    Bars bars;
    ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_Column(regularSection("HTRK", {c.H, c.B}, L / 2, R), rebar, bars, 0, 0),
              1);
    ASSERT_EQ(bars.GetSize(), 2 + 5);
    // The side row: two bars at thirds of the chord x = d.
    EXPECT_NEAR(bars[0].dX, c.d, 1e-9);
    EXPECT_NEAR(bars[0].dY, R + h / 3, 1e-9);
    EXPECT_NEAR(bars[1].dX, c.d, 1e-9);
    EXPECT_NEAR(bars[1].dY, R - h / 3, 1e-9);
    // The arc from the lower crossing to the upper one: six equal angles, the first bar 25.
    const double a0 = std::atan2(-h, w), a1 = std::atan2(h, w);
    for (int i = 0; i < 5; ++i) {
      const ZYR_GSEC_MBAR_GEN& b = bars[2 + i];
      EXPECT_NEAR(std::hypot(b.dX - L, b.dY - R), r, 1e-9) << "arc bar " << i;
      EXPECT_NEAR(std::atan2(b.dY - R, b.dX - L), a0 + (a1 - a0) * (i + 1) / 6, 1e-12) << "arc bar " << i;
      EXPECT_EQ(b.dDia, i % 2 == 0 ? 25 : 32) << "arc bar " << i;
    }
    // Every bar at least the cover from the left face, the faces and the arc.
    for (int i = 0; i < bars.GetSize(); ++i) {
      const double x = bars[i].dX, y = bars[i].dY;
      const double fromArc = R - std::hypot(x - L, y - R);
      EXPECT_GE(std::min({x, y, c.H - y, fromArc}), c.d - 1e-9) << "bar " << i;
    }
  }
  // A cover within the square part keeps the rows of the table: 600 x 350 at cover 40, the top
  // row from (50, 560) to (40, 560).
  ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(40, 3, 5, 2)});
  Bars bars;
  ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_Column(regularSection("HTRK", {600, 350}, 25, 300), rebar, bars, 0, 0), 1);
  ASSERT_EQ(bars.GetSize(), 2 * 3 + 5 + 2);
  EXPECT_NEAR(bars[0].dX, 50, 1e-9);
  EXPECT_NEAR(bars[2].dX, 40, 1e-9);
  EXPECT_NEAR(bars[2].dY, 560, 1e-9);
  // At half the width or more the side line misses the cover circle: the call is refused with
  // nothing placed, also after a sound first layer, as an octagon refuses half its section.
  for (const double d : {175.0, 200.0}) {
    SCOPED_TRACE(testing::Message() << "cover " << d);
    rebar = columnRebar({columnLayer(40, 3, 5, 2), columnLayer(d, 3, 5, 2)});
    EXPECT_EQ(CZyrBase_Tool::Get_RebarPosiData_Column(regularSection("HTRK", {600, 350}, 25, 300), rebar, bars, 0, 0),
              0);
    EXPECT_EQ(bars.GetSize(), 0);
  }
}

TEST(BarLayoutFuzzFound, CoverOfHalfTheSectionIsRefused) {
  // At a cover of half the section's least dimension (a round section's diameter) the top and
  // bottom rows, or the ring, meet at the centre, and past it they pass each other: the
  // 400 x 400 "SB" at cover 450 put its top row at y = -50, outside the concrete, and answered 1.
  // Such a layer is refused with nothing placed, also after a sound first layer; a cover just
  // under half still places every bar inside the box at the cover from it.
  struct Case {
    const char* code;
    std::vector<double> dims;  // H, B (a round section: D, and a pipe's wall)
    double half;               // half the least dimension
    bool round;
  };
  const Case cases[] = {{"SB", {400, 600}, 200, false},  {"B", {600, 400, 150, 150}, 200, false},
                        {"SR", {500}, 250, true},          {"P", {500, 120}, 250, true},
                        {"STRK", {400, 900}, 200, false},  {"TRK", {400, 900, 100}, 200, false},
                        {"HTRK", {800, 500}, 250, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ZYR_GSEC_SHAPE_D s = regularSection(c.code, {}, 0, 0);
    for (size_t i = 0; i < c.dims.size(); ++i) s.dSize[i] = c.dims[i];
    const double H = c.dims[0];
    const double B = c.round ? H : c.dims[1];
    // The reference point at the section's centre (a half track's at the middle of its square part).
    const bool half = std::string(c.code) == "HTRK";
    s.dRefPos[0] = half ? (B - H / 2) / 2 : B / 2;
    s.dRefPos[1] = H / 2;
    Bars bars;
    for (const double d : {c.half, c.half + 1, 2 * c.half + 50}) {
      SCOPED_TRACE(testing::Message() << "cover " << d);
      ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(40, 3, 2, 2), columnLayer(d, 3, 2, 2)});
      EXPECT_EQ(CZyrBase_Tool::Get_RebarPosiData_Column(s, rebar, bars, 0, 0), 0);
      EXPECT_EQ(bars.GetSize(), 0);
    }
    const double d = c.half - 1;
    ZYR_GSEC_REBAR_COLUMN rebar = columnRebar({columnLayer(d, 3, 2, 2)});
    ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_Column(s, rebar, bars, 0, 0), 1);
    for (int i = 0; i < bars.GetSize(); ++i) {
      const double x = bars[i].dX, y = bars[i].dY;
      EXPECT_GE(y, d - 1e-9) << "bar " << i;
      EXPECT_LE(y, H - d + 1e-9) << "bar " << i;
      EXPECT_GE(x, d - 1e-9) << "bar " << i;
      EXPECT_LE(x, B - d + 1e-9) << "bar " << i;
    }
  }
}

}  // namespace
