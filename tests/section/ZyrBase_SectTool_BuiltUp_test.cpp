// Outlines of built-up sections through the worker's entries: combined steel parts, SRC
// concrete and steel, composite girders with slabs and stiffened steel girders. Areas by the
// shoelace formula against sums worked by hand, boxes and placement on the target, and the
// refusals of records the entries cannot draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/section/BuiltUpSupport.h"
#include "tests/support/OutlineArea.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using zyrtest::generalComposite;
using zyrtest::record;
using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
using T = CZyrBase_SectTool;
using zyrtest::shoelace;
const double kPi = 4 * std::atan(1.0);

double area(const ZYR_GSEC_POLYGON& p) { return std::fabs(zyrtest::signedArea(p)); }
double sumAreas(const Polys& a) {
  double s = 0;
  for (int i = 0; i < a.GetSize(); ++i) s += area(a[i]);
  return s;
}

struct Box {
  double xmax, xmin, ymax, ymin;
};
Box boxOf(const Polys& a) {
  Box b{};
  T::GetPolygonArrayMaxMin(a, b.xmax, b.xmin, b.ymax, b.ymin);
  return b;
}
Box boxOf(const ZYR_GSEC_POLYGON& p) {
  Box b{};
  p.GetMaxMin(b.xmax, b.xmin, b.ymax, b.ymin);
  return b;
}

// ---- Combined ----

double areaH(double H, double B, double tw, double tf) { return 2 * B * tf + (H - 2 * tf) * tw; }
double areaC(double H, double B, double tw, double tf) { return H * tw + 2 * (B - tw) * tf; }
double areaT(double H, double B, double tw, double tf) { return B * tf + (H - tf) * tw; }
double areaL(double H, double B, double tw, double tf) { return H * tw + (B - tw) * tf; }

struct CombinedCase {
  const char* code;
  std::vector<double> a, b;
  int nParts;
  double dArea, dWidth, dHeight;
};

// Named by its code: without a printer the framework dumps the case's bytes, padding included.
void PrintTo(const CombinedCase& c, std::ostream* os) { *os << c.code; }

class Combined : public ::testing::TestWithParam<CombinedCase> {};

TEST_P(Combined, PartAreasAndBoxOnTheTarget) {
  const CombinedCase& c = GetParam();
  ZYR_GSEC_SHAPE_D s = record(4, c.code, {});
  for (size_t i = 0; i < c.a.size(); ++i) s.dSize[i] = c.a[i];
  for (size_t i = 0; i < c.b.size(); ++i) s.dSize2[i] = c.b[i];
  for (double x0 : {0.0, 100.0}) {
    Polys out, in;
    double pos[6] = {};
    ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, x0, x0 / 2), 1);
    EXPECT_EQ(out.GetSize(), c.nParts);
    EXPECT_EQ(in.GetSize(), 0);
    EXPECT_NEAR(sumAreas(out), c.dArea, 1e-9 * c.dArea);
    const Box b = boxOf(out);
    EXPECT_NEAR(b.xmin, x0, 1e-9);
    EXPECT_NEAR(b.ymin, x0 / 2, 1e-9);
    EXPECT_NEAR(b.xmax - b.xmin, c.dWidth, 1e-9);
    EXPECT_NEAR(b.ymax - b.ymin, c.dHeight, 1e-9);
    EXPECT_EQ(pos[0], x0);
    EXPECT_EQ(pos[1], x0 / 2);
    EXPECT_NEAR(pos[2], b.xmax, 1e-12);
    EXPECT_NEAR(pos[3], b.xmin, 1e-12);
    EXPECT_NEAR(pos[4], b.ymax, 1e-12);
    EXPECT_NEAR(pos[5], b.ymin, 1e-12);
  }
}

// H 300 x 200 x 10 x 15; channel 250 x 90 x 9 x 14; tee 150 x 200 x 8 x 12; angle 100 x 75 x
// 8 x 10; plate 20 x 240.
INSTANTIATE_TEST_SUITE_P(
    BuiltUp, Combined,
    ::testing::Values(
        // The second H on its side (width 300, height 200): the first stands on its web's top.
        CombinedCase{"2H", {300, 200, 10, 15}, {300, 200, 10, 15}, 2, 2 * areaH(300, 200, 10, 15), 300,
                     105 + 300},
        // Cap channel web on the H top: height H + tw'.
        CombinedCase{"HC1", {300, 200, 10, 15}, {250, 90, 9, 14}, 2, areaH(300, 200, 10, 15) + areaC(250, 90, 9, 14),
                     250, 309},
        // Tees on the web faces: width tw + 2 H'.
        CombinedCase{"H2T", {300, 200, 10, 15}, {150, 200, 8, 12}, 3,
                     areaH(300, 200, 10, 15) + 2 * areaT(150, 200, 8, 12), 310, 300},
        // Four angles around a gap of 12.
        CombinedCase{"4L", {100, 75, 8, 10}, {12}, 4, 4 * areaL(100, 75, 8, 10), 162, 212},
        // Two side plates 20 thick, centres 150 apart, between the H flanges.
        CombinedCase{"HP", {300, 200, 10, 15}, {150, 20}, 3, areaH(300, 200, 10, 15) + 2 * 20 * 270, 200, 300},
        // Plate 20 x 240 between two channel webs: height B1 + H' + B1.
        CombinedCase{"2CW1", {250, 90, 9, 14}, {240, 20}, 3, 2 * areaC(250, 90, 9, 14) + 20 * 240, 250, 420},
        // Channel turned web down on the H's top: height H + B1'.
        CombinedCase{"HC2", {300, 200, 10, 15}, {250, 90, 9, 14}, 2, areaH(300, 200, 10, 15) + areaC(250, 90, 9, 14),
                     250, 390},
        // Tee standing on the upper face of the lying H's web: 105 + 150.
        CombinedCase{"HT", {150, 200, 8, 12}, {300, 200, 10, 15}, 2, areaT(150, 200, 8, 12) + areaH(300, 200, 10, 15),
                     300, 255},
        // Two tees 30 apart (the first block's B2): 150 + 30 + 120.
        CombinedCase{"2T1", {150, 200, 8, 12, 30}, {120, 180, 6, 10}, 2,
                     areaT(150, 200, 8, 12) + areaT(120, 180, 6, 10), 200, 300},
        CombinedCase{"2T2", {150, 200, 8, 12, 30}, {120, 180, 6, 10}, 2,
                     areaT(150, 200, 8, 12) + areaT(120, 180, 6, 10), 200, 300},
        // Two H 40 apart, both with equal flanges whatever B2 and tf2 hold: 300 + 40 + 200.
        CombinedCase{"WOH", {300, 200, 10, 15, 40, 99}, {200, 150, 8, 12, 77, 33}, 2,
                     areaH(300, 200, 10, 15) + areaH(200, 150, 8, 12), 200, 540},
        // Plate between the two webs, flanges towards it: tw + H' + tw.
        CombinedCase{"2CW2", {250, 90, 9, 14}, {240, 20}, 3, 2 * areaC(250, 90, 9, 14) + 20 * 240, 250, 258},
        // Channel capping the plate, flanges down: H' + tw.
        CombinedCase{"1CW1", {250, 90, 9, 14}, {240, 20}, 2, areaC(250, 90, 9, 14) + 20 * 240, 250, 249},
        // Channel web on the plate's top, flanges up: H' + B1.
        CombinedCase{"1CW2", {250, 90, 9, 14}, {240, 20}, 2, areaC(250, 90, 9, 14) + 20 * 240, 250, 330}),
    [](const auto& info) { return std::string("c") + info.param.code; });

TEST(CombinedParts, StackedTwoTeesKeepTheGapAndTheWohFlangesAreEqual) {
  // "2T1": the first block's B2 is the gap between the stem tips.
  ZYR_GSEC_SHAPE_D s = record(4, "2T1", {150, 200, 8, 12, 30}, {120, 180, 6, 10});
  Polys out, in;
  double pos[6];
  ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 0, 0), 1);
  ASSERT_EQ(out.GetSize(), 2);
  EXPECT_NEAR(boxOf(out[0]).ymin, 150.0, 1e-9);  // H' + g
  EXPECT_NEAR(boxOf(out[1]).ymax, 120.0, 1e-9);
  // "WOH": gap from B2, both H parts with equal flanges whatever B2, tf2 hold.
  s = record(4, "WOH", {300, 200, 10, 15, 40, 99}, {200, 150, 8, 12, 77, 33});
  ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 0, 0), 1);
  EXPECT_NEAR(area(out[0]), areaH(300, 200, 10, 15), 1e-9);
  EXPECT_NEAR(area(out[1]), areaH(200, 150, 8, 12), 1e-9);
  EXPECT_NEAR(boxOf(out[0]).ymin, 240.0, 1e-9);
}

TEST(CombinedParts, LongChannelFlangesLiftTheWholeSection) {
  // "HC1" whose channel flanges reach below the H: the flange tips land on y = 0.
  ZYR_GSEC_SHAPE_D s = record(4, "HC1", {100, 80, 6, 8}, {120, 150, 8, 10});
  Polys out, in;
  double pos[6];
  ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 0, 0), 1);
  EXPECT_NEAR(boxOf(out[1]).ymin, 0.0, 1e-9);
  // The channel web's underside stays on the H's top face.
  EXPECT_NEAR(boxOf(out[0]).ymax, boxOf(out[1]).ymax - 8, 1e-9);
}

TEST(CombinedParts, MirrorTurnsTheSectionUpsideDown) {
  ZYR_GSEC_SHAPE_D s = record(4, "HC2", {300, 200, 10, 15}, {250, 90, 9, 14});
  Polys out, in, outM, inM;
  double pos[6], posM[6];
  ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 0, 0), 1);
  s.nMirror = 1;
  zyrtest::AssertRecorder asserts;
  ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, outM, inM, posM, 0, 0), 1);
  EXPECT_EQ(asserts.count(), 1);  // the flag is reported, the mirrored outline still produced
  EXPECT_NEAR(sumAreas(outM), sumAreas(out), 1e-9);
  // Upright, the H is at the bottom; mirrored, at the top.
  EXPECT_NEAR(boxOf(out[0]).ymin, 0.0, 1e-9);
  EXPECT_NEAR(boxOf(outM[0]).ymax, posM[4], 1e-9);
  EXPECT_NEAR(pos[4], posM[4], 1e-9);
}

TEST(CombinedRefusals, WrongTypeTouchesNothingAndUnknownCodeAnswersZero) {
  Polys out, in;
  out.SetSize(1);
  double pos[6] = {7, 7, 7, 7, 7, 7};
  ZYR_GSEC_SHAPE_D s = record(1, "2H", {300, 200, 10, 15}, {300, 200, 10, 15});
  EXPECT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 0, 0), 0);
  EXPECT_EQ(out.GetSize(), 1);
  EXPECT_EQ(pos[0], 7);
  // Mended: an unknown code used to answer 1 with empty arrays.
  s.nType = 4;
  s.strShape = "2h";
  EXPECT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 0, 0), 0);
  EXPECT_EQ(out.GetSize(), 0);
}

TEST(CombinedRefusals, DimensionsThatAreNotNumbersGiveNoOutline) {
  // A NaN or infinite dimension used to give parts of NaN or infinite vertices with the answer 1.
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  for (const char* code : {"2H", "HT", "2T1", "H2T", "WOH", "2CW1", "4L", "HP"})
    for (int k : {0, 1, 3})
      for (double bad : {kNaN, kInf}) {
        ZYR_GSEC_SHAPE_D s = record(4, code, {300, 200, 10, 15, 20}, {250, 150, 8, 12});
        Polys out, in;
        double pos[6];
        ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 5, 6), 1) << code;
        s.dSize[k] = bad;
        EXPECT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 5, 6), 0) << code << " " << k;
        EXPECT_EQ(out.GetSize(), 0) << code;
        EXPECT_EQ(in.GetSize(), 0) << code;
        const double box[6] = {5, 6, 5, 5, 6, 6};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(pos[i], box[i]) << code;
      }
}

// ---- SRC ----

struct Src {
  Polys concOut, concIn, steelOut, steelIn;
  double concPos[6] = {-1, -1, -1, -1, -1, -1}, steelPos[6] = {-1, -1, -1, -1, -1, -1};
  int result = -1;
  Src(const ZYR_GSEC_SHAPE_D& s, double x0 = 0, double y0 = 0) {
    result = T::Get_SectionPolygonData_SRC(s, concOut, concIn, steelOut, steelIn, concPos, steelPos, x0, y0);
  }
};

// Area of a regular n-gon inscribed in a circle of radius r.
double ngon(double r, int n = 72) { return 0.5 * n * r * r * std::sin(2 * kPi / n); }

void expectCentred(const Src& o) {
  const Box c = boxOf(o.concOut[0]), st = boxOf(o.steelOut);
  EXPECT_NEAR((c.xmax + c.xmin) / 2, (st.xmax + st.xmin) / 2, 1e-9);
  EXPECT_NEAR((c.ymax + c.ymin) / 2, (st.ymax + st.ymin) / 2, 1e-9);
}

TEST(SrcOutline, BoxInRectangleFilledAndOpen) {
  // Box 300 x 200, webs 10, flanges 12, in concrete 500 high and 400 wide.
  ZYR_GSEC_SHAPE_D s = record(2, "RBC", {300, 200, 10, 12, 190, 12}, {500, 400});
  const double dBoundary = 400.0 * 500, dSteelOut = 300.0 * 200, dSteelIn = 276.0 * 180;
  Src filled(s, 10, 20);
  ASSERT_EQ(filled.result, 1);
  ASSERT_EQ(filled.concOut.GetSize(), 2);  // boundary, then the box's void
  ASSERT_EQ(filled.concIn.GetSize(), 1);   // the box's outer outline
  EXPECT_NEAR(shoelace(filled.concOut, filled.concIn), dBoundary - dSteelOut + dSteelIn, 1e-6);
  EXPECT_NEAR(shoelace(filled.steelOut, filled.steelIn), dSteelOut - dSteelIn, 1e-6);
  expectCentred(filled);
  EXPECT_NEAR(boxOf(filled.concOut).xmin, 10, 1e-12);
  EXPECT_NEAR(boxOf(filled.concOut).ymin, 20, 1e-12);
  EXPECT_NEAR(filled.steelPos[3], 110, 1e-9);  // steel box after the move: (400 - 200) / 2 + 10
  s.strShape = "RBO";
  Src open(s);
  ASSERT_EQ(open.concOut.GetSize(), 1);
  EXPECT_NEAR(shoelace(open.concOut, open.concIn), dBoundary - dSteelOut, 1e-6);
}

TEST(SrcOutline, PipeInCircleFilled) {
  // Pipe D 400, t 10 in a concrete circle of 600: three concentric 72-gons.
  ZYR_GSEC_SHAPE_D s = record(2, "CPC", {400, 10}, {600});
  Src o(s);
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.concOut.GetSize(), 2);
  EXPECT_EQ(o.concOut[0].arVertex.GetSize(), 72);
  EXPECT_NEAR(shoelace(o.concOut, o.concIn), ngon(300) - ngon(200) + ngon(190), 1e-6);
  expectCentred(o);
  EXPECT_NEAR(o.concPos[3], 0, 1e-9);
  EXPECT_NEAR(o.concPos[5], 0, 1e-9);
}

TEST(SrcOutline, FilledWithoutEncasementAndHWithoutVoid) {
  ZYR_GSEC_SHAPE_D s = record(2, "EBC", {300, 200, 10, 12, 190, 12});
  Src e(s, 5, 5);
  ASSERT_EQ(e.result, 1);
  EXPECT_EQ(e.concIn.GetSize(), 0);
  ASSERT_EQ(e.concOut.GetSize(), 1);
  EXPECT_NEAR(sumAreas(e.concOut), 276.0 * 180, 1e-6);
  EXPECT_NEAR(boxOf(e.steelOut).xmin, 5, 1e-12);
  s = record(2, "CHB", {300, 200, 10, 15}, {500});
  Src h(s);
  ASSERT_EQ(h.concOut.GetSize(), 1);  // an H has no void to fill
  EXPECT_NEAR(shoelace(h.concOut, h.concIn), ngon(250) - areaH(300, 200, 10, 15), 1e-6);
  expectCentred(h);
}

TEST(SrcOutline, CombinedSteelFromAWorkRecord) {
  // "RH2T": the H 300 x 200 x 10 x 15 with tees 150 x 200 x 8 x 12 on both web faces.
  ZYR_GSEC_SHAPE_D s = record(2, "RH2T", {300, 200, 10, 15, 150, 200, 8, 12}, {600, 500});
  Src o(s);
  ASSERT_EQ(o.steelOut.GetSize(), 3);
  EXPECT_NEAR(sumAreas(o.steelOut), areaH(300, 200, 10, 15) + 2 * areaT(150, 200, 8, 12), 1e-6);
  expectCentred(o);
  // "RHT": the tee on the H, then the whole turned by 90: the H's web now vertical.
  s.strShape = "RHT";
  Src t(s);
  ASSERT_EQ(t.steelOut.GetSize(), 2);
  const Box b = boxOf(t.steelOut);
  EXPECT_NEAR(b.ymax - b.ymin, 300, 1e-9);
  EXPECT_NEAR(b.xmax - b.xmin, 150 + 105, 1e-9);
  expectCentred(t);
}

TEST(SrcOutline, GeneralRecordPositionsStartWithTheMove) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = 3;
  s.strShape = "GEN";
  ZYR_GSEC_POLYGON steel;
  T::MakePolygon_Rect(60, 30, 80, 70, steel);
  s.arSteelOutPoly.Add(steel);
  Src onlySteel(s);
  ASSERT_EQ(onlySteel.result, 1);
  EXPECT_EQ(onlySteel.concPos[0], -60);
  EXPECT_EQ(onlySteel.concPos[1], -30);
  EXPECT_EQ(onlySteel.steelPos[0], -60);
  EXPECT_EQ(onlySteel.concPos[2], 0);  // no concrete: its box stays zeros
  EXPECT_EQ(onlySteel.steelPos[2], 20);
  ZYR_GSEC_POLYGON conc;
  T::MakePolygon_Rect(50, 20, 90, 90, conc);
  s.arOutPoly.Add(conc);
  Src both(s, 1, 1);
  EXPECT_EQ(both.concPos[0], -49);
  EXPECT_EQ(both.concPos[1], -19);
  EXPECT_NEAR(boxOf(both.steelOut).xmin, 11, 1e-12);
}

TEST(SrcRefusals, TypeAndCode) {
  Polys co, ci, so, si;
  so.SetSize(2);
  double cp[6] = {7}, sp[6] = {7};
  ZYR_GSEC_SHAPE_D s = record(3, "RBO", {300, 200, 10, 12}, {500, 400});
  EXPECT_EQ(T::Get_SectionPolygonData_SRC(s, co, ci, so, si, cp, sp, 0, 0), 0);
  EXPECT_EQ(so.GetSize(), 2);
  EXPECT_EQ(cp[0], 7);
  // Mended: an unknown code answered 1 with empty arrays.
  s.nType = 2;
  s.strShape = "rbo";
  EXPECT_EQ(T::Get_SectionPolygonData_SRC(s, co, ci, so, si, cp, sp, 0, 0), 0);
  EXPECT_EQ(so.GetSize(), 0);
}

TEST(SrcRefusals, DimensionsThatAreNotNumbersGiveNoOutline) {
  // A NaN steel or concrete dimension used to give NaN vertices with the answer 1.
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (const char* code : {"RBO", "RPC", "CBO", "RHB", "RH2T", "EBC"})
    for (bool bConcrete : {false, true}) {
      if (bConcrete && std::string(code) == "EBC") continue;  // no boundary to spoil
      ZYR_GSEC_SHAPE_D s = record(2, code, {300, 200, 10, 12, 150, 100, 8, 10}, {500, 400});
      (bConcrete ? s.dSize2[0] : s.dSize[1]) = kNaN;
      const Src r(s, 5, 6);
      EXPECT_EQ(r.result, 0) << code << bConcrete;
      for (const Polys* arr : {&r.concOut, &r.concIn, &r.steelOut, &r.steelIn}) EXPECT_EQ(arr->GetSize(), 0) << code;
    }
}

TEST(SrcOutline, StiffenedBoxFilledWithConcrete) {
  // Box 500 high and 400 wide, flanges 12, webs 14; three flange stiffeners 80 x 10 on each
  // flange and two web stiffeners 70 x 8 on each web. The void is 372 x 476 less the
  // stiffeners: 177072 - 6 * 800 - 4 * 560 = 170032, all of it concrete.
  ZYR_GSEC_SHAPE_D s = record(2, "SBSF", {500, 400, 12, 14, 50, 80, 10, 60, 70, 8});
  s.nStiffNum[0] = 3;
  s.nStiffNum[1] = 2;
  const Src o(s, 5, 6);
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.concOut.GetSize(), 1);
  EXPECT_EQ(o.concIn.GetSize(), 0);
  EXPECT_NEAR(sumAreas(o.concOut), 170032, 1e-6);
  EXPECT_NEAR(shoelace(o.steelOut, o.steelIn), 200000 - 170032, 1e-6);
  EXPECT_NEAR(boxOf(o.steelOut).xmin, 5, 1e-12);
  EXPECT_NEAR(boxOf(o.steelOut).ymin, 6, 1e-12);
}

// A stiffened steel that its builder refuses (a stiffener count below 0 or past what the
// polygon holds, pipe stiffeners as thick as the inside) is drawn as polygons without
// vertices. Mended: the entry answered 1 with those empty polygons as the steel and as the
// concrete filling it, where the same steel as a section of its own is refused.
TEST(SrcRefusals, StiffenedSteelItsBuilderRefusesGivesNoOutline) {
  zyrtest::AssertRecorder asserts;  // the builders assert on what they refuse
  const struct {
    const char* code;
    double dims[10];
    int n0, n1;
  } rows[] = {
      {"SBSF", {500, 400, 12, 14, 50, 80, 10, 60, 70, 8}, -1, 0},
      {"SBSF", {500, 400, 12, 14, 50, 80, 10, 60, 70, 8}, 2, -3},
      {"SBSF", {500, 400, 12, 14, 50, 80, 10, 60, 70, 8}, INT_MAX, 1},
      {"SPSF", {500, 12, 50, 10}, -1, 0},
      {"SPSF", {500, 12, 50, 476}, 4, 0},  // stiffeners as thick as the inside diameter
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.code << " " << r.n0 << " " << r.n1);
    ZYR_GSEC_SHAPE_D s = record(2, r.code, {});
    for (int k = 0; k < 10; ++k) s.dSize[k] = r.dims[k];
    s.nStiffNum[0] = r.n0;
    s.nStiffNum[1] = r.n1;
    const Src o(s, 5, 6);
    EXPECT_EQ(o.result, 0);
    for (const Polys* arr : {&o.concOut, &o.concIn, &o.steelOut, &o.steelIn}) EXPECT_EQ(arr->GetSize(), 0);
    const double box[6] = {5, 6, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(o.concPos[i], box[i]) << i;
      EXPECT_EQ(o.steelPos[i], box[i]) << i;
    }
    // The same steel on its own is refused too.
    ZYR_GSEC_SHAPE_D steel = s;
    steel.nType = 1;
    steel.strShape = r.code[1] == 'B' ? "BSTF" : "PSTF";
    Polys out, in;
    double pos[6];
    EXPECT_EQ(T::Get_SectionPolygonData_Regular(steel, out, in, pos, 0, 0, 1), 0);
  }
  // Counts the builders take still give the stiffened steel filled.
  ZYR_GSEC_SHAPE_D s = record(2, "SPSF", {500, 12, 50, 10});
  s.nStiffNum[0] = 4;
  const Src o(s);
  ASSERT_EQ(o.result, 1);
  ASSERT_EQ(o.concOut.GetSize(), 1);
  ASSERT_EQ(o.steelIn.GetSize(), 1);
  EXPECT_GT(o.concOut[0].arVertex.GetSize(), 0);
  EXPECT_NEAR(sumAreas(o.concOut), sumAreas(o.steelIn), 1e-9);
}

// ---- Composite ----

using Lines = CArray<ZYR_GSEC_LINE, ZYR_GSEC_LINE&>;
using Segs = CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&>;

struct Composite {
  Polys slabOut, girderOut, slabIn, girderIn;
  Lines slabLine, girderLine;
  Segs slabSeg, girderSeg;
  double slabPos[6] = {-1, -1, -1, -1, -1, -1}, girderPos[6] = {-1, -1, -1, -1, -1, -1};
  int result = -1;
  Composite(const ZYR_GSEC_SHAPE_D& s, double x0 = 0, double y0 = 0) {
    result = T::Get_SectionPolygonData_Composite(s, slabOut, girderOut, slabIn, girderIn, slabLine, girderLine,
                                                 slabSeg, girderSeg, slabPos, girderPos, x0, y0);
  }
};

void expectRect(const ZYR_GSEC_POLYGON& p, double x1, double x2, double y1, double y2) {
  const Box b = boxOf(p);
  EXPECT_NEAR(b.xmin, x1, 1e-12);
  EXPECT_NEAR(b.xmax, x2, 1e-12);
  EXPECT_NEAR(b.ymax, y1, 1e-12);
  EXPECT_NEAR(b.ymin, y2, 1e-12);
  EXPECT_NEAR(area(p), (x2 - x1) * (y1 - y2), 1e-9);
}

TEST(CompositeOutline, PlateGirderWorkedCoordinatesAndPlacement) {
  ZYR_GSEC_SHAPE_D s = record(12, "CP_I", {100, 2, 40, 3, 50, 4}, {200, 20, 5});
  Polys slab, girder, girderIn;
  ASSERT_EQ(T::Get_PolygonData_Composite_CP_I(s, slab, girder, girderIn), 1);
  ASSERT_EQ(slab.GetSize(), 1);
  ASSERT_EQ(girder.GetSize(), 3);
  expectRect(slab[0], 0, 200, 0, -20);
  expectRect(girder[0], 80, 120, -25, -28);
  expectRect(girder[1], 75, 125, -128, -132);
  expectRect(girder[2], 99, 101, -28, -128);
  // Through the entry: the joint corner (0, -132) lands on the target.
  const Composite c(s, 10, 5);
  ASSERT_EQ(c.result, 1);
  expectRect(c.girderOut[1], 85, 135, 9, 5);
  EXPECT_EQ(c.slabPos[0], 10);
  EXPECT_EQ(c.slabPos[1], 5);
  EXPECT_NEAR(c.slabPos[5], 117, 1e-12);
  EXPECT_NEAR(c.girderPos[5], 5, 1e-12);
  EXPECT_NEAR(c.girderPos[3], 85, 1e-12);
  // Without a slab only the girder's corner counts.
  s.nSlabFlag = 0;
  const Composite n(s);
  EXPECT_EQ(n.slabOut.GetSize(), 0);
  EXPECT_NEAR(n.girderPos[3], 0, 1e-12);
  EXPECT_NEAR(n.girderPos[5], 0, 1e-12);
}

TEST(CompositeOutline, DimensionsThatAreNotNumbersGiveNoOutline) {
  // A NaN slab or girder dimension used to give NaN vertices with the answer 1.
  for (int k : {0, 2, 5})
    for (bool bSlab : {false, true}) {
      ZYR_GSEC_SHAPE_D s = record(12, "CP_I", {100, 2, 40, 3, 50, 4}, {200, 20, 5});
      ASSERT_EQ(Composite(s).result, 1);
      (bSlab ? s.dSize2[k % 3] : s.dSize[k]) = std::numeric_limits<double>::quiet_NaN();
      const Composite c(s, 10, 5);
      EXPECT_EQ(c.result, 0) << k << bSlab;
      for (const Polys* arr : {&c.slabOut, &c.girderOut, &c.slabIn, &c.girderIn}) EXPECT_EQ(arr->GetSize(), 0);
    }
}

TEST(CompositeOutline, BoxGirderPlateAreasAndStiffenerSpacing) {
  // Web 1000 x 12, top clear 2000 with 250 overhangs 20 thick, bottom clear 1800 with 100
  // overhangs 25 thick; stiffeners 150 x 15 (top) and 120 x 12 (bottom).
  ZYR_GSEC_SHAPE_D s =
      record(9, "CP_B", {1000, 12, 2000, 250, 20, 1800, 100, 25, 150, 120, 15, 12}, {3000, 250, 50});
  s.nStiffNum[0] = 3;
  s.nStiffNum[1] = 2;
  Polys slab, girder, girderIn;
  ASSERT_EQ(T::Get_PolygonData_Composite_CP_B(s, slab, girder, girderIn), 1);
  ASSERT_EQ(girder.GetSize(), 4 + 3 + 2);
  // Flanges centred under the slab (3000 wide), the top one under the haunch (y = -(250 + 50)):
  // top 2000 + 2 * 250 wide from x = 250, 20 thick; bottom 1800 + 2 * 100 wide from x = 500,
  // its top 1000 below the top flange's underside, 25 thick.
  expectRect(girder[0], 250, 2750, -300, -320);
  expectRect(girder[1], 500, 2500, -1320, -1345);
  EXPECT_NEAR(area(girder[2]), 12.0 * 1000, 1e-6);  // inclined: horizontal width 12 over 1000
  EXPECT_NEAR(area(girder[3]), 12.0 * 1000, 1e-6);
  // Top stiffeners at 500, 1000, 1500 from the left web's inner face (x = 250 + 250).
  for (int i = 0; i < 3; ++i) {
    const Box b = boxOf(girder[4 + i]);
    EXPECT_NEAR((b.xmax + b.xmin) / 2, 500 + 500.0 * (i + 1), 1e-9);
    EXPECT_NEAR(b.ymax, -320, 1e-9);
    EXPECT_NEAR(area(girder[4 + i]), 150.0 * 15, 1e-6);
  }
  // Bottom stiffeners stand on the bottom flange, thirds of 1800 from x = 600.
  for (int i = 0; i < 2; ++i) {
    const Box b = boxOf(girder[7 + i]);
    EXPECT_NEAR((b.xmax + b.xmin) / 2, 600 + 600.0 * (i + 1), 1e-9);
    EXPECT_NEAR(b.ymin, -1320, 1e-9);
    EXPECT_NEAR(b.ymax, -1200, 1e-9);
  }
  // The left web runs from the top flange's inner edge to the bottom flange's.
  EXPECT_NEAR(girder[2].arVertex[0].dX, 500, 1e-12);
  EXPECT_NEAR(girder[2].arVertex[3].dX, 600, 1e-12);
}

// Mended: a stiffener count of INT_MAX overflowed the spacing's n + 1 (undefined; the sanitizer
// build stopped) and would have drawn 2^31 stiffeners. Counts that the girder's polygon array
// cannot hold beside its plates are refused; a row that its clear width disables counts for
// nothing.
TEST(CompositeOutline, StiffenerCountsPastTheArraySizeAreRefused) {
  struct Case {
    const char* code;
    int nTop, nBot;
    double dTopGap;  // dimension 2, the top clear width
    int nResult;
  };
  const Case cases[] = {
      {"CP_B", INT_MAX, 0, 2000, 0},
      {"CP_B", 0, INT_MAX, 2000, 0},
      {"CP_B", INT_MAX - 4, 1, 2000, 0},  // 4 plates and INT_MAX - 3 stiffeners
      {"CP_T", INT_MAX - 5, 1, 2000, 0},  // 5 plates and INT_MAX - 4 stiffeners
      {"CP_T", 0, INT_MAX, 2000, 0},
      {"CP_B", INT_MAX, 2, 0, 1},  // no top clear width: the top row is off whatever its count
      {"CP_T", INT_MAX, 2, 0, 1},
  };
  for (const Case& c : cases) {
    ZYR_GSEC_SHAPE_D s =
        record(9, c.code, {1000, 12, c.dTopGap, 250, 20, 1800, 100, 25, 150, 120, 15, 12}, {3000, 250, 50});
    s.nStiffNum[0] = c.nTop;
    s.nStiffNum[1] = c.nBot;
    const Composite o(s);
    EXPECT_EQ(o.result, c.nResult) << c.code << " " << c.nTop << " " << c.nBot;
    const int nPlates = std::string(c.code) == "CP_B" ? 4 : 5;
    EXPECT_EQ(o.girderOut.GetSize(), c.nResult == 0 ? 0 : nPlates + c.nBot) << c.code;
    EXPECT_EQ(o.slabOut.GetSize(), c.nResult) << c.code;
    // The generator alone leaves nothing drawn either.
    Polys slab, girder, girderIn;
    const int r = nPlates == 4 ? T::Get_PolygonData_Composite_CP_B(s, slab, girder, girderIn)
                               : T::Get_PolygonData_Composite_CP_T(s, slab, girder, girderIn);
    EXPECT_EQ(r, c.nResult) << c.code;
    EXPECT_EQ(slab.GetSize(), c.nResult) << c.code;
  }
}

TEST(CompositeOutline, TubGirderFlangesAndWebs) {
  ZYR_GSEC_SHAPE_D s = record(10, "CP_T", {800, 10, 1000, 300, 20, 1200, 50, 25, 40, 0, 0, 0}, {2400, 200, 0});
  Polys slab, girder, girderIn;
  ASSERT_EQ(T::Get_PolygonData_Composite_CP_T(s, slab, girder, girderIn), 1);
  ASSERT_EQ(girder.GetSize(), 5);
  expectRect(girder[0], 400, 700, -200, -220);
  expectRect(girder[1], 1700, 2000, -200, -220);
  // Left web: outer face 40 in from the top flange's edge at the top, 50 in from the bottom
  // flange's edge (x = 550) at the bottom.
  EXPECT_NEAR(girder[3].arVertex[1].dX, 440, 1e-12);
  EXPECT_NEAR(girder[3].arVertex[2].dX, 600, 1e-12);
  EXPECT_NEAR(area(girder[3]), 10.0 * 800, 1e-6);
  // Bottom flange 1200 + 2 * 50 wide centred under the slab, below the webs (y2 = 200 + 20 + 800).
  expectRect(girder[2], 550, 1850, -1020, -1045);
  // The right web is the left one mirrored about the slab's centre line x = 1200: outer face at
  // 2000 - 40 on top and 1850 - 50 at the bottom, 10 thick.
  const double rightWeb[4][2] = {{1950, -220}, {1960, -220}, {1800, -1020}, {1790, -1020}};
  ASSERT_EQ(girder[4].arVertex.GetSize(), 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(girder[4].arVertex[k].dX, rightWeb[k][0], 1e-12) << k;
    EXPECT_NEAR(girder[4].arVertex[k].dY, rightWeb[k][1], 1e-12) << k;
    EXPECT_NEAR(girder[4].arVertex[k].dX, 2400 - girder[3].arVertex[k].dX, 1e-12) << k;
  }
}

// A PSCI girder with dimension 0 the record's height rule; the same values as the girder tests.
ZYR_GSEC_SHAPE_D concreteI() {
  ZYR_GSEC_SHAPE_D s = record(13, "CPCI", {}, {4, 0.25, 0.1});
  const double h[9] = {0.25, 0.25, 0.1, 0.2, 1.5, 0.25, 0.1, 0.2, 0.25};
  const double b[7] = {0.125, 1, 0.1, 0.3, 0.5, 0.1, 0.3};
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 9; ++k) s.dSize[1 + 16 * side + k] = h[k];
    for (int k = 0; k < 7; ++k) s.dSize[10 + 16 * side + k] = b[k];
  }
  return s;
}

TEST(CompositeOutline, ConcreteGirderSlabCentredAboveAndRefusedGirder) {
  const ZYR_GSEC_SHAPE_D s = concreteI();
  ZYR_GSEC_SHAPE_D g = s;
  g.nType = 11;
  g.strShape = "PSCI";
  Polys gOut, gIn;
  double box[6];
  ASSERT_EQ(T::Get_SectionPolygonData_PSC(g, gOut, gIn, box, 0, 0), 1);
  const Composite c(s);
  ASSERT_EQ(c.result, 1);
  ASSERT_EQ(c.slabOut.GetSize(), 1);
  EXPECT_NEAR(shoelace(c.girderOut, c.girderIn), shoelace(gOut, gIn), 1e-12);
  const Box slab = boxOf(c.slabOut[0]), girder = boxOf(c.girderOut);
  EXPECT_NEAR(slab.ymin - girder.ymax, 0.1, 1e-12);
  EXPECT_NEAR(slab.ymax - slab.ymin, 0.25, 1e-12);
  EXPECT_NEAR((slab.xmax + slab.xmin) / 2, (girder.xmax + girder.xmin) / 2, 1e-12);
  EXPECT_NEAR(slab.xmin, 0, 1e-12);  // the slab (4 wide) is wider than the girder
  EXPECT_NEAR(girder.ymin, 0, 1e-12);
  // Mended: a refused girder used to get a slab over a zero box and the answer 1.
  ZYR_GSEC_SHAPE_D bad = record(13, "CPCI", {}, {4, 0.25, 0.1});
  const Composite r(bad);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.slabOut.GetSize(), 0);
  EXPECT_EQ(r.girderOut.GetSize(), 0);
  EXPECT_EQ(bad.nType, 13);
  EXPECT_TRUE(bad.strShape == "CPCI");
}

TEST(CompositeOutline, TeeGirderUnderTheSlab) {
  // A symmetric PSCT tee 4 wide and 2.5 high under a slab 6 x 0.25, 0.1 above it. Per half:
  // web trapezoid 0.5 to 0.75 over 2, the 0.75 x 0.5 block above it, and the wing 1.25 long,
  // 0.5 deep at the web and 0.25 at the tip.
  ZYR_GSEC_SHAPE_D s = record(13, "CPCT", {}, {6, 0.25, 0.1});
  const double side[15] = {0.25, 0.25, 2, 0.5, 0.25, 1.25, 2, 0.1, 0.2, 1.0, 0.5, 0.1, 0.05, 0.25, 0.75};
  for (int k = 0; k < 15; ++k) s.dSize[1 + k] = s.dSize[16 + k] = side[k];
  const Composite c(s, 2, 3);
  ASSERT_EQ(c.result, 1);
  ASSERT_EQ(c.slabOut.GetSize(), 1);
  ASSERT_EQ(c.girderOut.GetSize(), 1);
  const double half = (0.5 + 0.75) / 2 * 2 + 0.75 * 0.5 + 1.25 * (0.5 + 0.25) / 2;
  EXPECT_NEAR(shoelace(c.girderOut, c.girderIn), 2 * half, 1e-12);
  EXPECT_NEAR(area(c.slabOut[0]), 6 * 0.25, 1e-12);
  // The slab is the wider: its left edge on x0, the girder 1 in; the girder's bottom on y0.
  const Box slab = boxOf(c.slabOut[0]), girder = boxOf(c.girderOut);
  EXPECT_NEAR(slab.xmin, 2, 1e-12);
  EXPECT_NEAR(girder.xmin, 3, 1e-12);
  EXPECT_NEAR(girder.ymin, 3, 1e-12);
  EXPECT_NEAR(slab.ymin, 3 + 2.5 + 0.1, 1e-12);
  EXPECT_NEAR(c.girderPos[4], 5.5, 1e-12);
  EXPECT_NEAR(c.slabPos[4], 5.85, 1e-12);
}

TEST(CompositeOutline, EmptyGirderTakesNoPartInThePlacement) {
  // Mended: "CPPC" without girder polygons: the slab lies over a zero box at y = Hh; the zero
  // girder box used to pull the corner to the origin, leaving the slab Hh above the target.
  ZYR_GSEC_SHAPE_D s = record(14, "CPPC", {}, {100, 20, 5});
  const Composite c(s, 3, 4);
  ASSERT_EQ(c.result, 1);
  ASSERT_EQ(c.slabOut.GetSize(), 1);
  const Box b = boxOf(c.slabOut[0]);
  EXPECT_NEAR(b.xmin, 3, 1e-12);
  EXPECT_NEAR(b.ymin, 4, 1e-12);
  EXPECT_NEAR(c.slabPos[5], 4, 1e-12);
  // The section's boundary is the slab's alone: the empty girder's box would reach Hh below it.
  double xmax = -1, xmin = -1, ymax = -1, ymin = -1;
  ASSERT_EQ(T::Get_SectionBoundary(s, xmax, xmin, ymax, ymin), 1);
  EXPECT_NEAR(xmin, 0, 1e-12);
  EXPECT_NEAR(xmax, 100, 1e-12);
  EXPECT_NEAR(ymin, 0, 1e-12);
  EXPECT_NEAR(ymax, 20, 1e-12);
}

TEST(CompositeOutline, GirderFromPolygonsWithAndWithoutItsSlab) {
  // "CPPC": the girder 40..60 x -60..-10 with a hole, the slab 100 x 20 centred over it 5 above
  // its top (x 0..100, y -5..15). With the slab the joint corner (0, -60) lands on the target;
  // without it the girder's own corner does, and no slab is drawn.
  ZYR_GSEC_SHAPE_D s = record(14, "CPPC", {}, {100, 20, 5});
  ZYR_GSEC_POLYGON girder, hole;
  T::MakePolygon_Rect(40, -60, 60, -10, girder);
  T::MakePolygon_Rect(45, -50, 55, -20, hole);
  s.arOutPoly.Add(girder);
  s.arInPoly.Add(hole);
  const Composite with(s, 3, 4);
  ASSERT_EQ(with.result, 1);
  ASSERT_EQ(with.slabOut.GetSize(), 1);
  ASSERT_EQ(with.girderOut.GetSize(), 1);
  ASSERT_EQ(with.girderIn.GetSize(), 1);
  expectRect(with.slabOut[0], 3, 103, 79, 59);
  expectRect(with.girderOut[0], 43, 63, 54, 4);
  expectRect(with.girderIn[0], 48, 58, 44, 14);
  s.nSlabFlag = 0;
  const Composite without(s, 3, 4);
  ASSERT_EQ(without.result, 1);
  EXPECT_EQ(without.slabOut.GetSize(), 0);
  ASSERT_EQ(without.girderOut.GetSize(), 1);
  ASSERT_EQ(without.girderIn.GetSize(), 1);
  expectRect(without.girderOut[0], 3, 23, 54, 4);
  expectRect(without.girderIn[0], 8, 18, 44, 14);
  EXPECT_NEAR(without.girderPos[3], 3, 1e-12);
  EXPECT_NEAR(without.girderPos[5], 4, 1e-12);
}

TEST(CompositeOutline, GeneralPartsTakeOnlyTheHolesOfTheirRange) {
  // Two holes in the record: the girder part names the first, the slab part the second.
  ZYR_GSEC_SHAPE_D s = generalComposite();
  ZYR_GSEC_POLYGON girderHole, slabHole;
  T::MakePolygon_Rect(45, -50, 55, -20, girderHole);
  T::MakePolygon_Rect(10, 2, 20, 8, slabHole);
  s.arInPoly.Add(girderHole);
  s.arInPoly.Add(slabHole);
  s.arPart[0].nFirst[1] = 0, s.arPart[0].nLast[1] = 1;
  s.arPart[1].nFirst[1] = 1, s.arPart[1].nLast[1] = 2;
  zyrtest::AssertRecorder asserts;
  const Composite c(s, 0, 0);
  ASSERT_EQ(c.result, 1);
  EXPECT_EQ(asserts.count(), 0);  // no entry read past the record's parts, holes or lines
  ASSERT_EQ(c.girderIn.GetSize(), 1);
  ASSERT_EQ(c.slabIn.GetSize(), 1);
  // Moved with the outlines: x kept, up by the girder's 60.
  EXPECT_NEAR(area(c.girderIn[0]), 10.0 * 30, 1e-9);
  const Box g = boxOf(c.girderIn[0]), sl = boxOf(c.slabIn[0]);
  EXPECT_NEAR(g.xmin, 45, 1e-12);
  EXPECT_NEAR(g.ymin, 10, 1e-12);
  EXPECT_NEAR(sl.xmin, 10, 1e-12);
  EXPECT_NEAR(sl.ymin, 62, 1e-12);
}

TEST(CompositeOutline, GeneralPartsLinesKeepIndicesWhileSegmentsMove) {
  const ZYR_GSEC_SHAPE_D s = generalComposite();
  const Composite c(s, 0, 0);
  ASSERT_EQ(c.result, 1);
  ASSERT_EQ(c.girderOut.GetSize(), 1);
  EXPECT_EQ(c.slabOut.GetSize(), 0);  // a part with lines gives no polygon
  ASSERT_EQ(c.slabLine.GetSize(), 2);
  ASSERT_EQ(c.slabSeg.GetSize(), 2);
  EXPECT_EQ(c.slabLine[1].nStart, 2);
  EXPECT_EQ(c.slabLine[1].nEnd, 3);
  // No slab polygon: the girder's x stays, its bottom lands on y = 0 (moved by 60).
  EXPECT_NEAR(boxOf(c.girderOut).xmin, 40, 1e-12);
  EXPECT_NEAR(boxOf(c.girderOut).ymin, 0, 1e-12);
  // The record is packed: copy the fields before comparing them.
  const ZYR_GSEC_VERTEXLINE seg = c.slabSeg[1];
  const double y1 = seg.Start.dY, y2 = seg.End.dY, dThick = seg.dThick;
  EXPECT_NEAR(std::min(y1, y2), 60, 1e-12);
  EXPECT_EQ(dThick, 3.0);
  // Every part a girder part when nGirderPart reaches past them; no slab parts without a slab.
  ZYR_GSEC_SHAPE_D all = s;
  all.nGirderPartNum = 5;
  const Composite g(all);
  EXPECT_EQ(g.girderLine.GetSize(), 2);
  all.nGirderPartNum = 1;
  all.nSlabFlag = 0;
  const Composite n(all);
  EXPECT_EQ(n.slabSeg.GetSize(), 0);
  // nGirderPart 0: every part a slab part, and the empty girder takes no part in the corner:
  // x 0 from the slab's segments, y -60 from the plate.
  all.nGirderPartNum = 0;
  all.nSlabFlag = 1;
  const Composite z(all, 1, 2);
  ASSERT_EQ(z.result, 1);
  EXPECT_EQ(z.girderOut.GetSize(), 0);
  ASSERT_EQ(z.slabOut.GetSize(), 1);
  EXPECT_EQ(z.slabLine.GetSize(), 2);
  EXPECT_NEAR(boxOf(z.slabOut).xmin, 41, 1e-12);
  EXPECT_NEAR(boxOf(z.slabOut).ymin, 2, 1e-12);
  EXPECT_NEAR(z.slabPos[3], 1, 1e-12);
}

TEST(CompositeRefusals, BadLineIndexTypeAndCode) {
  // Mended: a line past its polygon's vertices became a zero segment at the origin. The slab
  // polygon has the vertices 0 to 3; either end of a line one past them or before them.
  ZYR_GSEC_SHAPE_D s;
  for (const std::pair<int, int>& ends : {std::pair{2, 4}, std::pair{4, 3}, std::pair{-1, 3}, std::pair{2, -1}}) {
    s = generalComposite();
    s.arLine[1].nStart = ends.first;
    s.arLine[1].nEnd = ends.second;
    const Composite bad(s);
    EXPECT_EQ(bad.result, 0) << ends.first << " " << ends.second;
    EXPECT_EQ(bad.girderOut.GetSize(), 0);
    EXPECT_EQ(bad.slabSeg.GetSize(), 0);
    EXPECT_EQ(bad.slabPos[0], -1);
  }
  // A record of another type: nothing touched.
  s = record(11, "CP_I", {100, 2, 40, 3, 50, 4}, {200, 20, 5});
  Polys so0, go0, si0, gi0;
  go0.SetSize(2);
  Lines sl0, gl0;
  gl0.SetSize(1);
  Segs ss0, gs0;
  ss0.SetSize(1);
  double sp0[6] = {7, 7, 7, 7, 7, 7}, gp0[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_EQ(T::Get_SectionPolygonData_Composite(s, so0, go0, si0, gi0, sl0, gl0, ss0, gs0, sp0, gp0, 0, 0), 0);
  EXPECT_EQ(go0.GetSize(), 2);
  EXPECT_EQ(gl0.GetSize(), 1);
  EXPECT_EQ(ss0.GetSize(), 1);
  EXPECT_EQ(sp0[0], 7);
  EXPECT_EQ(gp0[5], 7);
  // Mended: an unknown code answered 1.
  s.nType = 15;
  s.strShape = "CP_X";
  {
    zyrtest::AssertRecorder asserts;
    EXPECT_EQ(Composite(s).result, 0);
    EXPECT_EQ(asserts.count(), 1);  // the unknown code is reported
  }
  // The short form drops what it does not return.
  s.strShape = "CP_I";
  Polys so, go, gi;
  double sp[6], gp[6];
  EXPECT_EQ(T::Get_SectionPolygonData_Composite(s, so, go, gi, sp, gp, 0, 0), 1);
  EXPECT_EQ(go.GetSize(), 3);
}

// ---- Stiffened girders ----

using Ints = CArray<int, int>;

ST_STIFF_SHAPE_D stiffShape(const char* name, int nKind, std::initializer_list<double> dims) {
  ST_STIFF_SHAPE_D sh;
  sh.strName = name;
  sh.nKind = nKind;
  int i = 0;
  for (double v : dims) sh.dSize[i++] = v;
  return sh;
}

void addShape(ZYR_GSEC_SHAPE_D& s, const char* name, int nKind, std::initializer_list<double> dims) {
  ST_STIFF_SHAPE_D sh = stiffShape(name, nKind, dims);
  s.SectBase.arStiffShape.Add(sh);
}

ST_SECT_SOD_STIFF_DATA_D item(double step, const char* shape, int nSide, int nKind = 1) {
  ST_SECT_SOD_STIFF_DATA_D d;
  d.dValue = step;
  d.strShape = shape;
  d.nSide = nSide;
  d.nKind = nKind;
  return d;
}

void addGroup(ZYR_GSEC_SHAPE_D& s, int nPlate, int nBase, int nDir, int nNum,
              std::initializer_list<ST_SECT_SOD_STIFF_DATA_D> items) {
  ST_SECT_SOD_STIFF_SUB_D g;
  g.nKind = nPlate;
  g.nPos = nBase;
  g.nFlag = nDir;
  g.nNum = nNum;
  for (ST_SECT_SOD_STIFF_DATA_D d : items) g.arData.Add(d);
  s.SectBase.arStiffSub.Add(g);
}

// The box of the worked example: vertical webs 1.2 thick, plates 2 and 3.
ZYR_GSEC_SHAPE_D verticalBox() {
  ZYR_GSEC_SHAPE_D s = record(17, "", {10, 100, 10, 10, 100, 10, 100, 2, 3, 1.2, 1.2});
  addShape(s, "FB", 0, {20, 1.2});
  addShape(s, "WFB", 0, {15, 1});
  addShape(s, "TEE", 1, {30, 20, 2, 3});
  addShape(s, "URIB", 2, {40, 30, 30, 2, 0});
  addShape(s, "ODD", 5, {40, 30});
  return s;
}

struct Sod {
  Ints plate;
  Polys out, in;
  Sod(const ZYR_GSEC_SHAPE_D& s) {
    if (s.nType == 17)
      T::Get_PolygonData_SOD_Box(s, plate, out, in);
    else
      T::Get_PolygonData_SOD_I(s, plate, out, in);
  }
};

void expectVertices(const ZYR_GSEC_POLYGON& p, std::initializer_list<std::pair<double, double>> v) {
  ASSERT_EQ(p.arVertex.GetSize(), static_cast<int>(v.size()));
  int i = 0;
  for (auto [x, y] : v) {
    EXPECT_NEAR(p.arVertex[i].dX, x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(p.arVertex[i].dY, y, 1e-9) << "vertex " << i;
    ++i;
  }
}

// The stiffened-girder entry with output arrays of its own.
struct SodEntry {
  Ints plate;
  Polys out, in;
  CArray<ZYR_GSEC_LINE, ZYR_GSEC_LINE&> lines;
  CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> segs;
  double pos[6] = {-1, -1, -1, -1, -1, -1};
  int run(const ZYR_GSEC_SHAPE_D& s, double x0, double y0) {
    return T::Get_SectionPolygonData_SOD(s, plate, out, in, lines, segs, pos, x0, y0);
  }
};

std::vector<int> ints(const Ints& a) {
  std::vector<int> v;
  for (int i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
  return v;
}

TEST(StiffenedGirder, BoxPlatesWithVerticalWebs) {
  const Sod o(verticalBox());
  ASSERT_EQ(o.out.GetSize(), 4);
  EXPECT_EQ(ints(o.plate), (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(o.in.GetSize(), 0);
  expectVertices(o.out[2], {{8.8, -2}, {10, -2}, {10, -102}, {8.8, -102}});
  expectVertices(o.out[3], {{110, -2}, {111.2, -2}, {111.2, -102}, {110, -102}});
  EXPECT_NEAR(area(o.out[0]), 120 * 2, 1e-9);
  EXPECT_NEAR(area(o.out[1]), 120 * 3, 1e-9);
}

TEST(StiffenedGirder, InclinedWebIsWiderHorizontally) {
  // Left web offset 100 over a height of 1000, 10 thick: 10 sqrt(1000^2 + 100^2) / 1000 wide.
  ZYR_GSEC_SHAPE_D s = record(17, "", {200, 1000, 200, 300, 800, 300, 1000, 20, 20, 10, 10});
  const Sod o(s);
  const double w = 10 * std::sqrt(1000.0 * 1000 + 100 * 100) / 1000;
  EXPECT_NEAR(o.out[2].arVertex[1].dX - o.out[2].arVertex[0].dX, w, 1e-12);
  EXPECT_NEAR(w, 10.05, 0.001);
  EXPECT_NEAR(area(o.out[2]), w * 1000, 1e-6);
  EXPECT_NEAR(area(o.out[3]), w * 1000, 1e-6);
  EXPECT_NEAR(o.out[2].arVertex[2].dX, 300, 1e-12);  // inner face on the bottom plate's line
}

TEST(StiffenedGirder, FlatBarsHangFromTheTopPlateAtRunningDistances) {
  ZYR_GSEC_SHAPE_D s = verticalBox();
  addGroup(s, 0, 1, 0, 2, {item(30, "FB", 1), item(30, "FB", 1)});
  const Sod o(s);
  ASSERT_EQ(o.out.GetSize(), 6);
  EXPECT_EQ(ints(o.plate), (std::vector<int>{0, 3, 1, 2, 0, 0}));
  expectVertices(o.out[4], {{39.4, -2}, {39.4, -22}, {40.6, -22}, {40.6, -2}});
  const Box b = boxOf(o.out[5]);
  EXPECT_NEAR((b.xmax + b.xmin) / 2, 70, 1e-9);
  // Direction 1 from base line 2 (the top plate's right end, x = 120): to the left.
  ZYR_GSEC_SHAPE_D back = verticalBox();
  addGroup(back, 0, 2, 1, 1, {item(15, "FB", 0)});
  const Sod r(back);
  const Box c = boxOf(r.out[4]);
  EXPECT_NEAR((c.xmax + c.xmin) / 2, 105, 1e-9);
  EXPECT_NEAR(c.ymin, -2, 1e-9);  // standing up from the underside
  EXPECT_NEAR(c.ymax, 18, 1e-9);
}

TEST(StiffenedGirder, TwoSidedWebStiffenerAndShapes) {
  ZYR_GSEC_SHAPE_D s = verticalBox();
  addGroup(s, 1, 0, 0, 1, {item(20, "WFB", 2)});
  addGroup(s, 3, 1, 0, 2, {item(50, "TEE", 0), item(0, "URIB", 1)});
  const Sod o(s);
  ASSERT_EQ(o.out.GetSize(), 8);
  EXPECT_EQ(ints(o.plate), (std::vector<int>{0, 3, 1, 2, 1, 1, 3, 3}));
  // On the two faces of the left web at depth 20, pointing away from each other.
  const Box left = boxOf(o.out[4]), right = boxOf(o.out[5]);
  EXPECT_NEAR(left.xmax, 8.8, 1e-9);
  EXPECT_NEAR(left.xmin, 8.8 - 15, 1e-9);
  EXPECT_NEAR(right.xmin, 10, 1e-9);
  EXPECT_NEAR(right.xmax, 25, 1e-9);
  EXPECT_NEAR((left.ymax + left.ymin) / 2, -22, 1e-9);
  EXPECT_NEAR(area(o.out[4]), 15, 1e-9);
  // Tee standing on the bottom plate at x = 60; its area b tf + (h - tf) tw.
  const Box tee = boxOf(o.out[6]);
  EXPECT_NEAR(tee.ymin, -102, 1e-9);
  EXPECT_NEAR(tee.ymax, -72, 1e-9);
  EXPECT_NEAR((tee.xmax + tee.xmin) / 2, 60, 1e-9);
  EXPECT_NEAR(area(o.out[6]), 20 * 3 + 27 * 2, 1e-9);
  // U-rib with vertical sides and r = 0 hanging at the same point: a U of plate 2 whose outer
  // corners are cut by three chords of radius t (each corner loses t^2 / 4).
  ASSERT_EQ(o.out[7].arVertex.GetSize(), 20);
  const Box u = boxOf(o.out[7]);
  EXPECT_NEAR(u.ymax, -102, 1e-9);
  EXPECT_NEAR(u.ymin, -142, 1e-9);
  EXPECT_NEAR(u.xmax - u.xmin, 30, 1e-9);
  EXPECT_NEAR(area(o.out[7]), 2 * 40 * 2 + 26 * 2 - 2 * 0.25 * 4, 1e-9);
}

TEST(StiffenedGirder, InclinedURibSidesMeetTheWidthsItIsGivenBy) {
  // H 40, B1 40 at the plate, B2 20 at the bottom, t 2, r 3; drawn upright at the origin
  // (plate at y = 0, bottom at y = 40).
  const double H = 40, B1 = 40, B2 = 20, t = 2, r = 3, R = r + t;
  ZYR_GSEC_POLYGON u;
  T::Get_PolygonData_StiffURib(H, B1, B2, t, r, 0, 0, 0, u);
  ASSERT_EQ(u.arVertex.GetSize(), 20);
  const auto v = [&](int i) { return u.arVertex[i]; };
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(v(i).dX, -v(19 - i).dX, 1e-12) << i;
    EXPECT_NEAR(v(i).dY, v(19 - i).dY, 1e-12) << i;
  }
  // The outer face through vertices 5 and 6 reaches x = B1/2 at the plate and B2/2 at the
  // outer bottom (y = H), which vertex 9 lies on.
  const double sx = (v(6).dX - v(5).dX) / (v(6).dY - v(5).dY);
  EXPECT_NEAR(v(5).dX + (0 - v(5).dY) * sx, B1 / 2, 1e-9);
  EXPECT_NEAR(v(5).dX + (H - v(5).dY) * sx, B2 / 2, 1e-9);
  EXPECT_NEAR(v(9).dY, H, 1e-12);
  EXPECT_NEAR(v(0).dY, H - t, 1e-12);
  // The rim: vertex 4 on the plate, t from vertex 5 and square to the outer face.
  EXPECT_NEAR(v(4).dY, 0, 1e-12);
  const double rx = v(5).dX - v(4).dX, ry = v(5).dY - v(4).dY;
  EXPECT_NEAR(std::hypot(rx, ry), t, 1e-9);
  EXPECT_NEAR(rx * sx + ry, 0, 1e-9);
  // Both bends are arcs about one centre, R above the tangent point 9 on the outer bottom,
  // R from the outer face and r from the inner bend points.
  const double cx = v(9).dX, cy = H - R;
  for (int i : {6, 7, 8, 9}) EXPECT_NEAR(std::hypot(v(i).dX - cx, v(i).dY - cy), R, 1e-9) << i;
  for (int i : {0, 1, 2, 3}) EXPECT_NEAR(std::hypot(v(i).dX - cx, v(i).dY - cy), r, 1e-9) << i;
  const double dist = std::fabs((cx - v(5).dX) - (cy - v(5).dY) * sx) / std::sqrt(1 + sx * sx);
  EXPECT_NEAR(dist, R, 1e-9);
}

TEST(StiffenedGirder, GroupsOnPlatesOrBaseLinesTheGirderLacksAreSkipped) {
  // The I girder has base lines 0 and 1 only and no plate 3; the box has no base line 3.
  ZYR_GSEC_SHAPE_D s = record(18, "", {100, 100, 50, 50, 400, 10, 12, 8}, {0, 50});
  addShape(s, "FB", 0, {30, 2});
  addGroup(s, 0, 2, 0, 1, {item(10, "FB", 0)});
  addGroup(s, 3, 0, 0, 1, {item(10, "FB", 0)});
  addGroup(s, -1, 0, 0, 1, {item(10, "FB", 0)});
  addGroup(s, 2, 1, 0, 1, {item(10, "FB", 2)});
  zyrtest::AssertRecorder asserts;
  const Sod o(s);
  EXPECT_EQ(asserts.count(), 3);
  EXPECT_EQ(ints(o.plate), (std::vector<int>{0, 2, 1, 2, 2}));
  EXPECT_EQ(o.out.GetSize(), 5);
  ST_SECT_SECTBASE_D flags;
  ASSERT_EQ(T::Get_SectionPolygonDataIsCalcStiffSOD(s, flags), 1);
  EXPECT_EQ(ints(flags.arCalcFlag), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(StiffenedGirder, WebStiffenerMeasuredUpFromTheBottomPlate) {
  // Direction 1 on the right web: 30 up from the bottom plate's upper face (y = -102), on the
  // web's right face (x = 111.2), pointing to +x.
  ZYR_GSEC_SHAPE_D s = verticalBox();
  addGroup(s, 2, 0, 1, 1, {item(30, "WFB", 1)});
  const Sod o(s);
  ASSERT_EQ(o.out.GetSize(), 5);
  EXPECT_EQ(o.plate[4], 2);
  const Box b = boxOf(o.out[4]);
  EXPECT_NEAR(b.xmin, 111.2, 1e-9);
  EXPECT_NEAR(b.xmax, 126.2, 1e-9);
  EXPECT_NEAR((b.ymax + b.ymin) / 2, -72, 1e-9);
  EXPECT_NEAR(b.ymax - b.ymin, 1, 1e-9);
}

TEST(StiffenedGirder, UnknownShapeGivesAZeroBarAndOddShapeNothing) {
  ZYR_GSEC_SHAPE_D s = verticalBox();
  addGroup(s, 0, 0, 0, 3, {item(25, "NONE", 0), item(10, "ODD", 0), item(10, "FB", 0)});
  const Sod o(s);
  ASSERT_EQ(o.out.GetSize(), 6);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(o.out[4].arVertex[i].dX, 25, 1e-12);
    EXPECT_NEAR(o.out[4].arVertex[i].dY, -2, 1e-12);
  }
  // The undrawn item still advances the distance.
  const Box b = boxOf(o.out[5]);
  EXPECT_NEAR((b.xmax + b.xmin) / 2, 45, 1e-9);
}

TEST(StiffenedGirder, IGirderPlatesAndInclinedWebStiffener) {
  // Top 100 + 100 from S0 = 0, bottom 50 + 50 from S1 = 50: web from x = 100 to x = 100.
  ZYR_GSEC_SHAPE_D s = record(18, "", {100, 100, 50, 50, 400, 10, 12, 8}, {0, 50});
  addShape(s, "FB", 0, {30, 2});
  addGroup(s, 1, 0, 0, 1, {item(100, "FB", 1)});
  addGroup(s, 2, 1, 1, 1, {item(20, "FB", 0)});
  const Sod o(s);
  ASSERT_EQ(o.out.GetSize(), 5);
  EXPECT_EQ(ints(o.plate), (std::vector<int>{0, 2, 1, 1, 2}));
  expectVertices(o.out[2], {{96, -10}, {104, -10}, {104, -410}, {96, -410}});
  const Box w = boxOf(o.out[3]);
  EXPECT_NEAR(w.xmin, 104, 1e-9);
  EXPECT_NEAR((w.ymax + w.ymin) / 2, -110, 1e-9);
  const Box b = boxOf(o.out[4]);
  EXPECT_NEAR((b.xmax + b.xmin) / 2, 130, 1e-9);  // 20 left of the bottom plate's right end
  // An inclined web: the base point follows the face line.
  ZYR_GSEC_SHAPE_D lean = record(18, "", {100, 100, 100, 100, 400, 10, 12, 8}, {0, 40});
  addShape(lean, "FB", 0, {30, 2});
  addGroup(lean, 1, 0, 0, 1, {item(200, "FB", 0)});
  const Sod t(lean);
  // Web line from x = 100 (top) to 140 (bottom); half-way down it lies at x = 120.
  const double hw = 8 * std::sqrt(400.0 * 400 + 40 * 40) / 400 / 2;
  const ZYR_GSEC_POLYGON& st = t.out[3];
  const double xBase = (st.arVertex[0].dX + st.arVertex[3].dX) / 2, yBase = (st.arVertex[0].dY + st.arVertex[3].dY) / 2;
  EXPECT_NEAR(yBase, -210, 1e-9);
  EXPECT_NEAR(xBase, 120 - hw, 1e-9);
}

TEST(StiffenedGirder, EntryPlacesOnTheTargetAndFlagsFollowThePolygons) {
  ZYR_GSEC_SHAPE_D s = verticalBox();
  // Counted items only, two-sided items twice, undrawable shapes not at all.
  addGroup(s, 0, 1, 0, 2, {item(30, "FB", 1, 7), item(30, "FB", 2, 8), item(30, "FB", 1, 9)});
  addGroup(s, 1, 0, 0, 2, {item(10, "ODD", 0, 5), item(10, "WFB", 0, 6)});
  // Mended: a group on a plate the girder does not have is skipped.
  addGroup(s, 7, 0, 0, 1, {item(10, "FB", 0, 4)});
  addGroup(s, 0, 3, 0, 1, {item(10, "FB", 0, 4)});
  SodEntry e;
  ASSERT_EQ(e.run(s, 5, 6), 1);
  ASSERT_EQ(e.out.GetSize(), 4 + 3 + 1);
  EXPECT_EQ(ints(e.plate), (std::vector<int>{0, 3, 1, 2, 0, 0, 0, 1}));
  const Box b = boxOf(e.out);
  EXPECT_NEAR(b.xmin, 5, 1e-12);
  EXPECT_NEAR(b.ymin, 6, 1e-12);
  EXPECT_EQ(e.pos[0], 5);
  EXPECT_NEAR(e.pos[5], 6, 1e-12);
  EXPECT_NEAR(e.pos[4], 6 + 105 + 18, 1e-9);  // the upward copy of the two-sided bar reaches y = 18
  // Mended: the flags used to count every item, beyond the count and undrawn ones too.
  ASSERT_EQ(T::Get_SectionPolygonDataIsCalcStiffSOD(s, s.SectBase), 1);
  EXPECT_EQ(ints(s.SectBase.arCalcFlag), (std::vector<int>{1, 1, 1, 1, 7, 8, 8, 6}));
  // The flags go to the caller's base record; the girder's own stays as it was.
  s.nType = 18;
  ST_SECT_SECTBASE_D caller;
  caller.arCalcFlag.Add(99);
  ASSERT_EQ(T::Get_SectionPolygonDataIsCalcStiffSOD(s, caller), 1);
  EXPECT_EQ(ints(caller.arCalcFlag), (std::vector<int>{1, 1, 1, 7, 8, 8, 6}));
  EXPECT_EQ(s.SectBase.arCalcFlag.GetSize(), 8);
}

TEST(StiffenedGirder, TypeRefusalLeavesEveryArrayUntouched) {
  ZYR_GSEC_SHAPE_D s = verticalBox();
  s.nType = 4;
  Ints plate;
  plate.Add(9);
  Polys out, in;
  out.SetSize(2);
  CArray<ZYR_GSEC_LINE, ZYR_GSEC_LINE&> lines;
  CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> segs;
  segs.SetSize(1);
  double pos[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_EQ(T::Get_SectionPolygonData_SOD(s, plate, out, in, lines, segs, pos, 0, 0), 0);
  EXPECT_EQ(plate.GetSize(), 1);
  EXPECT_EQ(out.GetSize(), 2);
  EXPECT_EQ(segs.GetSize(), 1);
  EXPECT_EQ(pos[0], 7);
  s.SectBase.arCalcFlag.Add(3);
  EXPECT_EQ(T::Get_SectionPolygonDataIsCalcStiffSOD(s, s.SectBase), 0);
  EXPECT_EQ(s.SectBase.arCalcFlag.GetSize(), 1);
}

TEST(StiffenedGirder, DimensionsThatAreNotNumbersGiveNoOutline) {
  // A NaN or infinite plate size or stiffener size used to give plates of NaN or infinite
  // vertices with the answer 1 (a box with D5 = -inf drew its bottom plate from x = inf).
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    int nType;
    int nDim;  // dimension set bad; -1: the first stiffener shape's depth
  };
  const Case cases[] = {{17, 0}, {17, 5}, {17, 6}, {17, 9}, {17, -1}, {18, 0}, {18, 4}, {18, 7}, {18, -1}};
  for (const Case& c : cases)
    for (double bad : {kNaN, -kInf}) {
      SCOPED_TRACE(testing::Message() << "type " << c.nType << " dimension " << c.nDim << " value " << bad);
      ZYR_GSEC_SHAPE_D s = c.nType == 17 ? verticalBox() : record(18, "", {100, 100, 50, 50, 400, 10, 12, 8}, {0, 50});
      if (c.nType == 18) addShape(s, "FB", 0, {20, 1.2});
      addGroup(s, 0, 1, 0, 1, {item(30, "FB", 1, 7)});
      SodEntry e;
      ASSERT_EQ(e.run(s, 5, 6), 1);
      ASSERT_EQ(e.out.GetSize(), c.nType == 17 ? 5 : 4);
      if (c.nDim >= 0)
        s.dSize[c.nDim] = bad;
      else
        s.SectBase.arStiffShape[0].dSize[0] = bad;
      EXPECT_EQ(e.run(s, 5, 6), 0);
      EXPECT_EQ(e.plate.GetSize(), 0);
      EXPECT_EQ(e.out.GetSize(), 0);
      EXPECT_EQ(e.in.GetSize(), 0);
      const double box[6] = {5, 6, 5, 5, 6, 6};
      for (int i = 0; i < 6; ++i) EXPECT_EQ(e.pos[i], box[i]) << "box entry " << i;
    }
}

TEST(BuiltUpRefusals, TargetThatIsNotANumberGivesNoOutline) {
  // A NaN or infinite target point used to move every vertex of a combined, SRC, composite or
  // stiffened-girder outline to NaN or infinity with the answer 1; the regular outlines refuse it.
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  const std::pair<double, double> targets[] = {{kNaN, 0}, {0, kNaN}, {kInf, 5}, {5, -kInf}};
  for (auto [x0, y0] : targets) {
    SCOPED_TRACE(testing::Message() << "target " << x0 << ", " << y0);
    {
      ZYR_GSEC_SHAPE_D s = record(4, "2H", {300, 200, 10, 15}, {250, 150, 8, 12});
      Polys out, in;
      double pos[6];
      ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 5, 6), 1);
      EXPECT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, x0, y0), 0);
      EXPECT_EQ(out.GetSize() + in.GetSize(), 0);
    }
    {
      const ZYR_GSEC_SHAPE_D s = record(2, "RBC", {300, 200, 10, 12, 190, 12}, {500, 400});
      ASSERT_EQ(Src(s, 5, 6).result, 1);
      const Src o(s, x0, y0);
      EXPECT_EQ(o.result, 0);
      EXPECT_EQ(o.concOut.GetSize() + o.concIn.GetSize() + o.steelOut.GetSize() + o.steelIn.GetSize(), 0);
    }
    {
      const ZYR_GSEC_SHAPE_D s = record(12, "CP_I", {100, 2, 40, 3, 50, 4}, {200, 20, 5});
      ASSERT_EQ(Composite(s, 5, 6).result, 1);
      const Composite c(s, x0, y0);
      EXPECT_EQ(c.result, 0);
      EXPECT_EQ(c.slabOut.GetSize() + c.girderOut.GetSize() + c.slabIn.GetSize() + c.girderIn.GetSize(), 0);
    }
    {
      SodEntry e;
      ASSERT_EQ(e.run(verticalBox(), 5, 6), 1);
      EXPECT_EQ(e.run(verticalBox(), x0, y0), 0);
      EXPECT_EQ(e.plate.GetSize() + e.out.GetSize() + e.in.GetSize(), 0);
    }
  }
}

// Sizes so large that the move onto the target overflows gave outlines with infinite vertices
// and the answer 1 (a composite tee whose slab reaches x = -1.8e308 drew its girder out to
// x = inf at the target (0, 0)); the checks before the move saw only finite vertices.
TEST(BuiltUpRefusals, MoveThatOverflowsGivesNoOutline) {
  const double kHuge = 1.5e308;
  {
    ZYR_GSEC_SHAPE_D s = record(4, "2H", {300, kHuge, 10, 15}, {250, 150, 8, 12});
    Polys out, in;
    double pos[6];
    ASSERT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 5, 6), 1);
    EXPECT_EQ(T::Get_SectionPolygonData_Combined(s, out, in, pos, 1e308, 0), 0);
    EXPECT_EQ(out.GetSize() + in.GetSize(), 0);
  }
  {
    const ZYR_GSEC_SHAPE_D s = record(2, "RBC", {300, 200, 10, 12, 190, 12}, {500, kHuge});
    ASSERT_EQ(Src(s, 5, 6).result, 1);
    const Src o(s, 1e308, 0);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.concOut.GetSize() + o.concIn.GetSize() + o.steelOut.GetSize() + o.steelIn.GetSize(), 0);
  }
  {
    const ZYR_GSEC_SHAPE_D s = record(12, "CP_I", {100, 2, 40, 3, 50, 4}, {kHuge, 20, 5});
    ASSERT_EQ(Composite(s, 5, 6).result, 1);
    const Composite c(s, 1e308, 0);
    EXPECT_EQ(c.result, 0);
    EXPECT_EQ(c.slabOut.GetSize() + c.girderOut.GetSize() + c.slabIn.GetSize() + c.girderIn.GetSize(), 0);
    EXPECT_EQ(c.slabSeg.GetSize() + c.girderSeg.GetSize(), 0);
  }
  {
    const Composite c(record(12, "CP_T", {10, -std::numeric_limits<double>::max()}), 0, 0);
    EXPECT_EQ(c.result, 0);
    EXPECT_EQ(c.slabOut.GetSize() + c.girderOut.GetSize() + c.slabIn.GetSize() + c.girderIn.GetSize(), 0);
  }
}

}  // namespace
