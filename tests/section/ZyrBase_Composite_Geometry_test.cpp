// Built-up outlines checked by second methods: the scan-beam clipper tells whether parts
// overlap, touch or lie inside one another and whether a section is symmetric, Green's theorem
// gives the centroid and second moments of the drawn parts against closed forms worked by
// hand, and a record converted to other units draws the outline scaled.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/section/BuiltUpSupport.h"
#include "tests/support/OutlineArea.h"
#include "tests/support/PolygonIntegrator.h"
#include "tests/support/ScanBeamClip.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_UnitCtrl.h"

namespace {

using zyrtest::record;
using zyrtest::Ring;
using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
using T = CZyrBase_SectTool;

// Vertices on a grid of 1e-6: turned parts carry residues of some 1e-13 that would leave
// slivers between faces that meet.
double snapped(double v) { return std::round(v * 1e6) / 1e6; }

Ring ringOf(const ZYR_GSEC_POLYGON& p) {
  Ring r;
  for (int i = 0; i < p.arVertex.GetSize(); ++i) r.push_back({snapped(p.arVertex[i].dX), snapped(p.arVertex[i].dY)});
  return r;
}

std::vector<Ring> ringsOf(const Polys& a) {
  std::vector<Ring> v;
  for (int i = 0; i < a.GetSize(); ++i) v.push_back(ringOf(a[i]));
  return v;
}

double areaOf(const ZYR_GSEC_POLYGON& p) { return std::fabs(zyrtest::signedArea(p)); }

double overlap(const ZYR_GSEC_POLYGON& a, const ZYR_GSEC_POLYGON& b) {
  return zyrtest::ScanBeamClip(kpc_op_intersection, {{ringOf(a)}, {}}, {{ringOf(b)}, {}}).area;
}

// Contours of the union of parts that do not overlap.
zyrtest::ClipResult unionOf(const Polys& a) {
  return zyrtest::ScanBeamClip(kpc_op_union, {ringsOf(a), {}}, {{}, {}});
}

// Every part drawn without crossing itself, no two parts overlapping.
void expectSoundParts(const Polys& a, double dScale) {
  for (int i = 0; i < a.GetSize(); ++i) {
    EXPECT_FALSE(zyrtest::crossesItself(a[i])) << "part " << i;
    EXPECT_GT(areaOf(a[i]), 0) << "part " << i;
    for (int j = i + 1; j < a.GetSize(); ++j)
      EXPECT_NEAR(overlap(a[i], a[j]), 0, 1e-9 * dScale * dScale) << "parts " << i << " and " << j;
  }
}

// The area between the parts and their mirror image about x = c.
double asymmetry(const Polys& a, double c) {
  std::vector<Ring> m = ringsOf(a);
  for (Ring& r : m)
    for (zyrtest::Pt& p : r) p.x = 2 * c - p.x;
  return zyrtest::ScanBeamClip(kpc_op_xor, {ringsOf(a), {}}, {m, {}}).area;
}

// ---- Combined steel ----

struct CombinedGeometry {
  const char* code;
  std::vector<double> a, b;
  int nContours;  // outer contours of the union: 1 when every part touches the next
  int nHoles;     // closed gaps between parts
};

class CombinedParts : public ::testing::TestWithParam<CombinedGeometry> {};

// Parts touch where the section joins them, never overlap, and the section is symmetric about
// its vertical centre line.
TEST_P(CombinedParts, TouchWithoutOverlapAndSymmetric) {
  const CombinedGeometry& c = GetParam();
  ZYR_GSEC_SHAPE_D s = record(4, c.code, {});
  for (size_t i = 0; i < c.a.size(); ++i) s.dSize[i] = c.a[i];
  for (size_t i = 0; i < c.b.size(); ++i) s.dSize2[i] = c.b[i];
  Polys out, in;
  double pos[6] = {};
  ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 0, 0), 1);
  expectSoundParts(out, 300);
  const zyrtest::ClipResult u = unionOf(out);
  EXPECT_EQ(u.outers, c.nContours);
  EXPECT_EQ(u.holes, c.nHoles);
  EXPECT_NEAR(asymmetry(out, (pos[2] + pos[3]) / 2), 0, 1e-6);
}

// H 300 x 200 x 10 x 15; channel 250 x 90 x 9 x 14; tee 150 x 200 x 8 x 12; angle 100 x 75 x
// 8 x 10; plate 20 x 240.
INSTANTIATE_TEST_SUITE_P(
    BuiltUp, CombinedParts,
    ::testing::Values(CombinedGeometry{"2H", {300, 200, 10, 15}, {300, 200, 10, 15}, 1, 0},
                      CombinedGeometry{"HC1", {300, 200, 10, 15}, {250, 90, 9, 14}, 1, 0},
                      CombinedGeometry{"HC2", {300, 200, 10, 15}, {250, 90, 9, 14}, 1, 0},
                      CombinedGeometry{"HT", {150, 200, 8, 12}, {300, 200, 10, 15}, 1, 0},
                      CombinedGeometry{"2T1", {150, 200, 8, 12, 30}, {120, 180, 6, 10}, 2, 0},
                      CombinedGeometry{"2T2", {150, 200, 8, 12, 30}, {120, 180, 6, 10}, 2, 0},
                      CombinedGeometry{"H2T", {300, 200, 10, 15}, {150, 200, 8, 12}, 1, 0},
                      CombinedGeometry{"WOH", {300, 200, 10, 15, 40}, {200, 150, 8, 12}, 2, 0},
                      // The plate closes each channel's web against the other's.
                      CombinedGeometry{"2CW1", {250, 90, 9, 14}, {240, 20}, 1, 0},
                      // Flanges towards the plate, their tips apart.
                      CombinedGeometry{"2CW2", {250, 90, 9, 14}, {240, 20}, 1, 0},
                      CombinedGeometry{"1CW1", {250, 90, 9, 14}, {240, 20}, 1, 0},
                      CombinedGeometry{"1CW2", {250, 90, 9, 14}, {240, 20}, 1, 0},
                      CombinedGeometry{"4L", {100, 75, 8, 10}, {12}, 4, 0},
                      // Plates between the flanges close two cells beside the web.
                      CombinedGeometry{"HP", {300, 200, 10, 15}, {150, 20}, 1, 2},
                      // Lifted: channel flanges longer than the H is high, tee flanges wider than
                      // it, channel flanges longer than the plate.
                      CombinedGeometry{"HC1", {300, 200, 10, 15}, {250, 400, 9, 14}, 1, 0},
                      CombinedGeometry{"H2T", {300, 200, 10, 15}, {150, 400, 8, 12}, 1, 0},
                      CombinedGeometry{"1CW1", {250, 300, 9, 14}, {240, 20}, 1, 0}),
    [](const auto& info) { return std::string("c") + info.param.code + std::to_string(info.index); });

// Second moments of an H of height H, width B, web tw and flanges tf about its own centroid:
// strong (horizontal axis) and weak.
double hStrong(double H, double B, double tw, double tf) {
  return B * H * H * H / 12 - (B - tw) * std::pow(H - 2 * tf, 3) / 12;
}
double hWeak(double H, double B, double tw, double tf) {
  return 2 * tf * B * B * B / 12 + (H - 2 * tf) * tw * tw * tw / 12;
}

TEST(CombinedProperties, TwoCrossedHWorkedByHand) {
  // Two H 300 x 200 x 10 x 15: the lying one from y 0 to 200 (centroid 100), the standing one
  // on its web's upper face at 105 (centroid 255).
  const double A = 2 * 200 * 15 + 270 * 10;
  ZYR_GSEC_SHAPE_D s = record(4, "2H", {300, 200, 10, 15}, {300, 200, 10, 15});
  Polys out, in;
  double pos[6];
  ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 0, 0), 1);
  const zyrtest::AreaProps p = zyrtest::integrate(ringsOf(out));
  const double cy = (255 + 100) / 2.0;
  EXPECT_NEAR(p.area, 2 * A, 1e-6);
  EXPECT_NEAR(p.cx, 150, 1e-9);
  EXPECT_NEAR(p.cy, cy, 1e-9);
  const double Is = hStrong(300, 200, 10, 15), Iw = hWeak(300, 200, 10, 15);
  const double ixx = Is + Iw + A * (255 - cy) * (255 - cy) + A * (100 - cy) * (100 - cy);
  EXPECT_NEAR(p.ixx, ixx, 1e-9 * ixx);
  EXPECT_NEAR(p.iyy, Is + Iw, 1e-9 * (Is + Iw));
  EXPECT_NEAR(p.ixy, 0, 1e-9 * ixx);
}

TEST(CombinedProperties, FourAnglesWorkedByHand) {
  // Four angles 100 x 75 x 8 x 10 around a gap of 12: the centroid in the middle of the gap.
  ZYR_GSEC_SHAPE_D s = record(4, "4L", {100, 75, 8, 10}, {12});
  Polys out, in;
  double pos[6];
  ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 0, 0), 1);
  ASSERT_EQ(out.GetSize(), 4);
  const zyrtest::AreaProps p = zyrtest::integrate(ringsOf(out));
  EXPECT_NEAR(p.cx, 75 + 6, 1e-9);
  EXPECT_NEAR(p.cy, 100 + 6, 1e-9);
  EXPECT_NEAR(p.ixy, 0, 1e-6);
  // Each angle's heel at the gap: the four cover [0, 75] u [87, 162] by [0, 100] u [112, 212]
  // less the notches, so every angle's box corner away from the middle is empty.
  for (const auto& [x, y] : {std::pair{30.0, 50.0}, {132.0, 50.0}, {30.0, 162.0}, {132.0, 162.0}}) {
    ZYR_GSEC_POLYGON probe;
    T::MakePolygon_Rect(x - 1, y - 1, x + 1, y + 1, probe);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(overlap(out[i], probe), 0, 1e-9) << x << ", " << y;
  }
}

// ---- Steel-reinforced concrete ----

struct SrcRun {
  Polys concOut, concIn, steelOut, steelIn;
  double concPos[6] = {}, steelPos[6] = {};
  int result;
  explicit SrcRun(const ZYR_GSEC_SHAPE_D& s) {
    result = T::Get_SectionPolygonData_SRC(s, concOut, concIn, steelOut, steelIn, concPos, steelPos, 0, 0);
  }
};

struct SrcGeometry {
  const char* code;
  std::vector<double> d, d2;
  bool bFilled;
  bool bSymmetric = true;  // steel symmetric about a vertical axis too
};

// The case records are printed by their code: the default printer dumps a record's bytes, padding
// included, which are never written.
void PrintTo(const SrcGeometry& c, std::ostream* os) { *os << c.code; }

class SrcParts : public ::testing::TestWithParam<SrcGeometry> {};

// The steel lies wholly inside the concrete boundary, every hole of the concrete is a steel
// outline inside it, the concrete and the steel together fill the boundary exactly once, and
// the section is symmetric where the steel is.
TEST_P(SrcParts, SteelInsideTheConcreteWhichFillsTheRest) {
  const SrcGeometry& c = GetParam();
  ZYR_GSEC_SHAPE_D s = record(2, c.code, {});
  for (size_t i = 0; i < c.d.size(); ++i) s.dSize[i] = c.d[i];
  for (size_t i = 0; i < c.d2.size(); ++i) s.dSize2[i] = c.d2[i];
  const SrcRun o(s);
  ASSERT_EQ(o.result, 1);
  ASSERT_GE(o.concOut.GetSize(), 1);
  const ZYR_GSEC_POLYGON& boundary = o.concOut[0];
  EXPECT_FALSE(zyrtest::crossesItself(boundary));
  double dSteel = 0;
  for (int i = 0; i < o.steelOut.GetSize(); ++i) {
    EXPECT_FALSE(zyrtest::crossesItself(o.steelOut[i]));
    EXPECT_NEAR(overlap(o.steelOut[i], boundary), areaOf(o.steelOut[i]), 1e-8 * areaOf(o.steelOut[i])) << "steel " << i;
    dSteel += areaOf(o.steelOut[i]);
  }
  for (int i = 0; i < o.steelIn.GetSize(); ++i) dSteel -= areaOf(o.steelIn[i]);
  for (int i = 0; i < o.concIn.GetSize(); ++i)
    EXPECT_NEAR(overlap(o.concIn[i], boundary), areaOf(o.concIn[i]), 1e-8 * areaOf(o.concIn[i])) << "hole " << i;
  // Concrete (boundary less holes, plus the filled voids) and steel make up the boundary, or
  // the boundary less the voids left open.
  double dOpen = 0;
  if (!c.bFilled)
    for (int i = 0; i < o.steelIn.GetSize(); ++i) dOpen += areaOf(o.steelIn[i]);
  EXPECT_NEAR(zyrtest::shoelace(o.concOut, o.concIn) + dSteel, areaOf(boundary) - dOpen, 1e-6);
  // The concrete's second moment about its own centroid is the boundary's less the steel's
  // (and the open voids'): concrete and steel share their centroid with the boundary.
  const zyrtest::AreaProps conc = zyrtest::integrate(ringsOf(o.concOut), ringsOf(o.concIn));
  const zyrtest::AreaProps st = zyrtest::integrate(ringsOf(o.steelOut), ringsOf(o.steelIn));
  const zyrtest::AreaProps whole = zyrtest::integrate({ringOf(boundary)});
  EXPECT_NEAR((st.xmax + st.xmin) / 2, whole.cx, 1e-9 * whole.xmax);
  EXPECT_NEAR(st.cy, whole.cy, 1e-9 * whole.ymax);
  EXPECT_NEAR(conc.cy, whole.cy, 1e-9 * whole.ymax);
  if (c.bFilled) {
    EXPECT_NEAR(conc.ixx + st.ixx, whole.ixx, 1e-9 * whole.ixx);
  }
  if (c.bSymmetric) {
    EXPECT_NEAR(st.cx, whole.cx, 1e-9 * whole.xmax);
    EXPECT_NEAR(conc.cx, whole.cx, 1e-9 * whole.xmax);
    if (c.bFilled) {
      EXPECT_NEAR(conc.iyy + st.iyy, whole.iyy, 1e-9 * whole.iyy);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    BuiltUp, SrcParts,
    ::testing::Values(SrcGeometry{"RBO", {300, 200, 10, 12, 190, 12}, {500, 400}, false},
                      SrcGeometry{"RBC", {300, 200, 10, 12, 190, 12}, {500, 400}, true},
                      SrcGeometry{"RPO", {300, 10}, {500, 400}, false},
                      SrcGeometry{"RPC", {300, 10}, {500, 400}, true},
                      SrcGeometry{"CBO", {200, 150, 10, 12, 140, 12}, {600}, false},
                      SrcGeometry{"CBC", {200, 150, 10, 12, 140, 12}, {600}, true},
                      SrcGeometry{"CPO", {300, 10}, {600}, false},
                      SrcGeometry{"CPC", {300, 10}, {600}, true},
                      SrcGeometry{"RHB", {300, 200, 10, 15}, {500, 400}, true},
                      SrcGeometry{"CHB", {300, 200, 10, 15}, {600}, true},
                      SrcGeometry{"RH2T", {300, 200, 10, 15, 150, 200, 8, 12}, {600, 500}, true},
                      // The tee on one side of the H, turned: symmetric about the horizontal axis only.
                      SrcGeometry{"RHT", {300, 200, 10, 15, 150, 200, 8, 12}, {600, 500}, true, false}),
    [](const auto& info) { return std::string("c") + info.param.code; });

TEST(SrcProperties, CombinedSteelPartsTouchWithoutOverlap) {
  ZYR_GSEC_SHAPE_D s = record(2, "RH2T", {300, 200, 10, 15, 150, 200, 8, 12}, {600, 500});
  for (const char* code : {"RH2T", "RHT"}) {
    s.strShape = code;
    const SrcRun o(s);
    ASSERT_EQ(o.result, 1);
    expectSoundParts(o.steelOut, 300);
    EXPECT_EQ(unionOf(o.steelOut).outers, 1) << code;
    EXPECT_EQ(o.concIn.GetSize(), o.steelOut.GetSize()) << code;
  }
}

// ---- Composite ----

struct CompositeRun {
  Polys slab, girder, girderIn;
  double slabPos[6] = {}, girderPos[6] = {};
  int result;
  explicit CompositeRun(const ZYR_GSEC_SHAPE_D& s) {
    result = T::Get_SectionPolygonData_Composite(s, slab, girder, girderIn, slabPos, girderPos, 0, 0);
  }
};

struct CompositeGeometry {
  const char* code;
  std::vector<double> d, d2;
  int nTop, nBottom;
  int nHoles;  // cells closed by the girder's plates
};

void PrintTo(const CompositeGeometry& c, std::ostream* os) { *os << c.code; }

class CompositeParts : public ::testing::TestWithParam<CompositeGeometry> {};

// Plates and stiffeners of a steel girder touch without overlapping, make one connected
// girder, stay clear of the slab and below it, and the whole is symmetric about the slab's
// centre line.
TEST_P(CompositeParts, PlatesTouchWithoutOverlapUnderTheSlab) {
  const CompositeGeometry& c = GetParam();
  ZYR_GSEC_SHAPE_D s = record(9, c.code, {});
  for (size_t i = 0; i < c.d.size(); ++i) s.dSize[i] = c.d[i];
  for (size_t i = 0; i < c.d2.size(); ++i) s.dSize2[i] = c.d2[i];
  s.nStiffNum[0] = c.nTop;
  s.nStiffNum[1] = c.nBottom;
  const CompositeRun o(s);
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.slab.GetSize(), 1);
  expectSoundParts(o.girder, 3000);
  const zyrtest::ClipResult u = unionOf(o.girder);
  EXPECT_EQ(u.outers, 1);
  EXPECT_EQ(u.holes, c.nHoles);
  for (int i = 0; i < o.girder.GetSize(); ++i) EXPECT_NEAR(overlap(o.girder[i], o.slab[0]), 0, 1e-6) << i;
  // The haunch: the girder's top Hh below the slab's underside.
  EXPECT_NEAR(o.slabPos[5] - o.girderPos[4], c.d2[2], 1e-9);
  EXPECT_NEAR(o.girderPos[5], 0, 1e-9);
  Polys all;
  all.Append(o.girder);
  all.Append(o.slab);
  EXPECT_NEAR(asymmetry(all, c.d2[0] / 2), 0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    BuiltUp, CompositeParts,
    ::testing::Values(
        // Box: webs 1500 high and 16 thick, 1800 apart at the top and 1400 at the bottom.
        CompositeGeometry{"CP_B", {1500, 16, 1800, 300, 30, 1400, 50, 25, 200, 180, 14, 16}, {3000, 250, 80}, 3, 2,
                          1},
        CompositeGeometry{"CP_B", {1500, 16, 1800, 300, 30, 1800, 50, 25, 200, 180, 14, 16}, {3000, 250, 80}, 0, 0,
                          1},
        // Tub: flanges 400 wide 1200 apart, webs 20 in from their outer edges.
        CompositeGeometry{"CP_T", {1500, 16, 1200, 400, 30, 1500, 60, 25, 20, 180, 14, 16}, {3000, 250, 80}, 0, 3,
                          0},
        CompositeGeometry{"CP_I", {1200, 14, 400, 25, 500, 30}, {2500, 220, 60}, 0, 0, 0}),
    [](const auto& info) {
      return std::string(info.param.code).replace(2, 1, "") + std::to_string(info.index);
    });

TEST(CompositeProperties, PlateGirderWorkedByHand) {
  // Slab 2500 x 220 on a 60 haunch; flanges 400 x 25 and 500 x 30, web 1200 x 14.
  ZYR_GSEC_SHAPE_D s = record(9, "CP_I", {1200, 14, 400, 25, 500, 30}, {2500, 220, 60});
  const CompositeRun o(s);
  ASSERT_EQ(o.result, 1);
  const zyrtest::AreaProps g = zyrtest::integrate(ringsOf(o.girder));
  // Depths of the plate centroids below the girder top: 12.5, 25 + 600, 1225 + 15.
  const double a1 = 400 * 25, a2 = 1200 * 14, a3 = 500 * 30, A = a1 + a2 + a3;
  const double yc = (a1 * 12.5 + a2 * 625 + a3 * 1240) / A;
  const double I = 400 * std::pow(25, 3) / 12 + a1 * std::pow(yc - 12.5, 2) + 14 * std::pow(1200, 3) / 12 +
                   a2 * std::pow(yc - 625, 2) + 500 * std::pow(30, 3) / 12 + a3 * std::pow(yc - 1240, 2);
  EXPECT_NEAR(g.area, A, 1e-6);
  EXPECT_NEAR(g.ymax - g.cy, yc, 1e-9 * 1255);
  EXPECT_NEAR(g.ixx, I, 1e-9 * I);
  EXPECT_NEAR(g.cx, 1250, 1e-9);
}

// ---- Stiffened steel girders ----

ST_SECT_SOD_STIFF_DATA_D stiffener(double step, const char* shape, int nSide) {
  ST_SECT_SOD_STIFF_DATA_D d;
  d.dValue = step;
  d.strShape = shape;
  d.nSide = nSide;
  d.nKind = 1;
  return d;
}

void addGroup(ZYR_GSEC_SHAPE_D& s, int nPlate, int nBase, int nDir, std::initializer_list<ST_SECT_SOD_STIFF_DATA_D> v) {
  ST_SECT_SOD_STIFF_SUB_D g;
  g.nKind = nPlate;
  g.nPos = nBase;
  g.nFlag = nDir;
  g.nNum = static_cast<int>(v.size());
  for (ST_SECT_SOD_STIFF_DATA_D d : v) g.arData.Add(d);
  s.SectBase.arStiffSub.Add(g);
}

void addShape(ZYR_GSEC_SHAPE_D& s, const char* name, int nKind, std::initializer_list<double> dims) {
  ST_STIFF_SHAPE_D sh;
  sh.strName = name;
  sh.nKind = nKind;
  int i = 0;
  for (double v : dims) sh.dSize[i++] = v;
  s.SectBase.arStiffShape.Add(sh);
}

struct SodRun {
  CArray<int, int> plate;
  Polys out, in;
  CArray<ZYR_GSEC_LINE, ZYR_GSEC_LINE&> lines;
  CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> segs;
  double pos[6] = {};
  int result;
  explicit SodRun(const ZYR_GSEC_SHAPE_D& s) {
    result = T::Get_SectionPolygonData_SOD(s, plate, out, in, lines, segs, pos, 0, 0);
  }
};

// A box girder with inclined webs (top 1600 between the webs, bottom 1200, offset 200 each
// side) and an I girder with its web leaning, each with stiffeners of every shape on every
// plate, both sides of the webs, from either end. Stiffeners hang from the top plate (side 1)
// and stand on the bottom plate (side 0); the U-ribs have upright sides.
ZYR_GSEC_SHAPE_D stiffenedBox() {
  ZYR_GSEC_SHAPE_D s = record(17, "", {300, 1600, 300, 100, 1200, 100, 1500, 14, 20, 12, 12}, {0, 400});
  addShape(s, "FB", 0, {150, 12});
  addShape(s, "TEE", 1, {200, 120, 10, 12});
  addShape(s, "URIB", 2, {260, 300, 300, 8, 30});
  addGroup(s, 0, 1, 0, {stiffener(400, "URIB", 1), stiffener(800, "URIB", 1)});
  addGroup(s, 0, 0, 0, {stiffener(150, "FB", 1)});
  addGroup(s, 3, 1, 0, {stiffener(300, "TEE", 0), stiffener(300, "FB", 0), stiffener(300, "TEE", 0)});
  addGroup(s, 1, 0, 0, {stiffener(500, "FB", 1), stiffener(500, "TEE", 1)});
  addGroup(s, 2, 0, 1, {stiffener(600, "FB", 0)});
  addGroup(s, 1, 0, 1, {stiffener(300, "FB", 0)});
  return s;
}

ZYR_GSEC_SHAPE_D stiffenedI() {
  ZYR_GSEC_SHAPE_D s = record(18, "", {250, 250, 300, 300, 1200, 20, 25, 12}, {100, 0});
  addShape(s, "FB", 0, {120, 12});
  addShape(s, "TEE", 1, {150, 100, 10, 12});
  addGroup(s, 1, 0, 0, {stiffener(400, "FB", 2), stiffener(400, "TEE", 2)});
  addGroup(s, 0, 0, 0, {stiffener(100, "FB", 1)});
  addGroup(s, 2, 1, 1, {stiffener(150, "FB", 0)});
  addGroup(s, 1, 0, 1, {stiffener(300, "TEE", 2)});
  addGroup(s, 0, 0, 1, {stiffener(100, "TEE", 1)});
  return s;
}

// Every plate and stiffener drawn without crossing itself, none overlapping another, and each
// stiffener on its plate: the girder stays one piece.
TEST(StiffenedGirderParts, StiffenersOnTheirPlatesWithoutOverlap) {
  for (const ZYR_GSEC_SHAPE_D& s : {stiffenedBox(), stiffenedI()}) {
    const SodRun o(s);
    ASSERT_EQ(o.result, 1);
    ASSERT_EQ(o.plate.GetSize(), o.out.GetSize());
    expectSoundParts(o.out, 2000);
    // (Closed cells are not counted: the grid leaves slivers along inclined faces.)
    EXPECT_EQ(unionOf(o.out).outers, 1) << "type " << s.nType;
    // Each stiffener touches the plate it belongs to.
    const int nPlates = s.nType == 17 ? 4 : 3;
    for (int i = nPlates; i < o.out.GetSize(); ++i) {
      const int nPlate = o.plate[i];
      int k = 0;
      while (k < nPlates && o.plate[k] != nPlate) ++k;
      ASSERT_LT(k, nPlates);
      Polys pair;
      ZYR_GSEC_POLYGON plateOf = o.out[k], stiff = o.out[i];
      pair.Add(plateOf);
      pair.Add(stiff);
      EXPECT_EQ(unionOf(pair).outers, 1) << "type " << s.nType << " stiffener " << i;
    }
  }
}

TEST(StiffenedGirderParts, PlatesWorkedByHand) {
  // Box plates of the girder above: webs 12 thick normal to the web, leaning 200 over 1500.
  const SodRun o(stiffenedBox());
  ASSERT_EQ(o.result, 1);
  const double w = 12 * std::sqrt(1500.0 * 1500 + 200 * 200) / 1500;
  EXPECT_NEAR(areaOf(o.out[2]), w * 1500, 1e-6);
  EXPECT_NEAR(areaOf(o.out[3]), w * 1500, 1e-6);
  EXPECT_NEAR(areaOf(o.out[0]), 2200 * 14, 1e-6);
  EXPECT_NEAR(areaOf(o.out[1]), 1400 * 20, 1e-6);
  // Plates only: box girder symmetric about the middle of the top plate.
  Polys plates;
  for (int i = 0; i < 4; ++i) {
    ZYR_GSEC_POLYGON p = o.out[i];
    plates.Add(p);
  }
  EXPECT_NEAR(asymmetry(plates, (o.pos[2] + o.pos[3]) / 2), 0, 1e-6);
  // A flat bar's area and the tee's follow their dimensions whatever the web's lean.
  for (int i = 4; i < o.out.GetSize(); ++i) {
    const int n = o.out[i].arVertex.GetSize();
    if (n == 4) {
      EXPECT_NEAR(areaOf(o.out[i]), 150 * 12, 1e-6) << i;
    } else if (n == 8) {
      EXPECT_NEAR(areaOf(o.out[i]), 120 * 12 + 188 * 10, 1e-6) << i;
    }
  }
}

// ---- Unit conversion ----

T_ZYR_UNIT_INDEX unitOf(int length, int force) {
  T_ZYR_UNIT_INDEX u;
  u.nLengthUnit = length;
  u.nForceUnit = force;
  return u;
}

void expectScaled(const Polys& a, const Polys& b, double f, const char* what) {
  ASSERT_EQ(a.GetSize(), b.GetSize()) << what;
  for (int i = 0; i < a.GetSize(); ++i) {
    ASSERT_EQ(a[i].arVertex.GetSize(), b[i].arVertex.GetSize()) << what << " " << i;
    for (int k = 0; k < a[i].arVertex.GetSize(); ++k) {
      EXPECT_NEAR(b[i].arVertex[k].dX, a[i].arVertex[k].dX / f, 1e-9 * (1 + std::fabs(b[i].arVertex[k].dX)))
          << what << " " << i << ":" << k;
      EXPECT_NEAR(b[i].arVertex[k].dY, a[i].arVertex[k].dY / f, 1e-9 * (1 + std::fabs(b[i].arVertex[k].dY)))
          << what << " " << i << ":" << k;
    }
  }
}

// A record converted from millimetres to metres draws its outline scaled by 1/1000.
TEST(ConvertedRecords, OutlineIsTheScaledOutline) {
  CZyrBase_UnitCtrl ctrl;
  const T_ZYR_UNIT_INDEX mm = unitOf(0, 2), m = unitOf(2, 3);
  ZYR_GSEC_SHAPE_D comb = record(4, "HC1", {300, 200, 10, 15}, {250, 90, 9, 14});
  ZYR_GSEC_SHAPE_D src = record(2, "RH2T", {300, 200, 10, 15, 150, 200, 8, 12}, {600, 500});
  ZYR_GSEC_SHAPE_D cmp = record(9, "CP_B", {1500, 16, 1800, 300, 30, 1400, 50, 25, 200, 180, 14, 16},
                                {3000, 250, 80});
  cmp.nStiffNum[0] = 3;
  cmp.nStiffNum[1] = 2;
  double pos[6];
  {
    Polys a, ai, b, bi;
    ASSERT_EQ(T::Get_SectionPolygonData_Combined(comb, a, ai, pos, 0, 0), 1);
    ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(comb, mm, m), 1);
    ASSERT_EQ(T::Get_SectionPolygonData_Combined(comb, b, bi, pos, 0, 0), 1);
    expectScaled(a, b, 1000, "combined");
  }
  {
    const SrcRun a(src);
    ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(src, mm, m), 1);
    const SrcRun b(src);
    expectScaled(a.concOut, b.concOut, 1000, "concrete");
    expectScaled(a.concIn, b.concIn, 1000, "concrete holes");
    expectScaled(a.steelOut, b.steelOut, 1000, "steel");
  }
  {
    const CompositeRun a(cmp);
    ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(cmp, mm, m), 1);
    const CompositeRun b(cmp);
    expectScaled(a.slab, b.slab, 1000, "slab");
    expectScaled(a.girder, b.girder, 1000, "girder");
  }
}

}  // namespace

namespace {

// ---- Section boundary ----

struct Extent {
  double xmax = -1e300, xmin = 1e300, ymax = -1e300, ymin = 1e300;
  void add(const Polys& a) {
    for (int i = 0; i < a.GetSize(); ++i)
      for (int k = 0; k < a[i].arVertex.GetSize(); ++k) {
        xmax = std::fmax(xmax, a[i].arVertex[k].dX);
        xmin = std::fmin(xmin, a[i].arVertex[k].dX);
        ymax = std::fmax(ymax, a[i].arVertex[k].dY);
        ymin = std::fmin(ymin, a[i].arVertex[k].dY);
      }
  }
};

void expectBoundary(const ZYR_GSEC_SHAPE_D& s, const Extent& e) {
  double xmax, xmin, ymax, ymin;
  ASSERT_EQ(T::Get_SectionBoundary(s, xmax, xmin, ymax, ymin), 1) << s.strShape.GetString();
  EXPECT_NEAR(xmax, e.xmax, 1e-9) << s.strShape.GetString();
  EXPECT_NEAR(xmin, e.xmin, 1e-9) << s.strShape.GetString();
  EXPECT_NEAR(ymax, e.ymax, 1e-9) << s.strShape.GetString();
  EXPECT_NEAR(ymin, e.ymin, 1e-9) << s.strShape.GetString();
}

// The boundary of a built-up section is the box of every outer polygon it draws: steel that
// reaches out of a concrete boundary too small for it, a slab narrower than its girder.
TEST(BuiltUpBoundary, BoxOfEveryOuterPolygonDrawn) {
  {
    const ZYR_GSEC_SHAPE_D s = record(4, "H2T", {300, 200, 10, 15}, {150, 400, 8, 12});
    Polys out, in;
    double pos[6];
    ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 0, 0), 1);
    Extent e;
    e.add(out);
    expectBoundary(s, e);
  }
  // Box 300 x 200 in concrete 250 high and 150 wide.
  for (const char* code : {"RBO", "RBC", "EBC"}) {
    const ZYR_GSEC_SHAPE_D s = record(2, code, {300, 200, 10, 12, 190, 12}, {250, 150});
    const SrcRun o(s);
    ASSERT_EQ(o.result, 1);
    Extent e;
    e.add(o.concOut);
    e.add(o.steelOut);
    expectBoundary(s, e);
  }
  // Slab 1000 wide over a box girder 2400 wide at the top.
  ZYR_GSEC_SHAPE_D s = record(9, "CP_B", {1500, 16, 1800, 300, 30, 1400, 50, 25, 200, 180, 14, 16}, {1000, 250, 80});
  const CompositeRun o(s);
  ASSERT_EQ(o.result, 1);
  Extent e;
  e.add(o.slab);
  e.add(o.girder);
  expectBoundary(s, e);
}

}  // namespace

namespace {

// ---- Properties of the drawn outlines ----

// The general-section calculator on the polygons an outline entry draws (several touching
// solids, solids with voids, stiffeners at angles) against Green's theorem.
void expectGeneralProperties(const Polys& out, const Polys& in, const char* what) {
  ZYR_SECT_STIFFNESS st;
  CZyrBase_SectTool worker;
  ASSERT_EQ(worker.Calc_SectGeneral(out, in, st, 0, 0, 0), 1) << what;
  const zyrtest::AreaProps p = zyrtest::integrate(ringsOf(out), ringsOf(in));
  const double I = std::fmax(p.ixx, p.iyy);
  EXPECT_NEAR(st.dArea, p.area, 1e-6 * p.area) << what;
  EXPECT_NEAR(st.dIyy, p.ixx, 1e-6 * I) << what;
  EXPECT_NEAR(st.dIzz, p.iyy, 1e-6 * I) << what;
  // The centroid from the box's lower-left corner.
  EXPECT_NEAR(st.dCy, p.cx - p.xmin, 1e-9 * (p.xmax - p.xmin)) << what;
  EXPECT_NEAR(st.dCz, p.cy - p.ymin, 1e-9 * (p.ymax - p.ymin)) << what;
}

TEST(BuiltUpProperties, GeneralPropertiesOfTheDrawnParts) {
  {
    const ZYR_GSEC_SHAPE_D s = record(4, "4L", {100, 75, 8, 10}, {12});
    Polys out, in;
    double pos[6];
    ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 0, 0), 1);
    expectGeneralProperties(out, in, "4L");
  }
  {
    const SodRun o(stiffenedI());
    expectGeneralProperties(o.out, o.in, "SOD I");
  }
  {
    const ZYR_GSEC_SHAPE_D s = record(2, "RBC", {300, 200, 10, 12, 190, 12}, {500, 400});
    const SrcRun o(s);
    expectGeneralProperties(o.steelOut, o.steelIn, "RBC steel");
    expectGeneralProperties(o.concOut, o.concIn, "RBC concrete");
  }
}

}  // namespace
