// Facade outline rows: the section boundary of every section type against the box of its
// outline's vertices, the record outline forms (simple, full, reduced, orthotropic deck) by
// section type, the built-up entries behind their type checks, and the refusals that leave
// nothing of an earlier call behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/section/BuiltUpSupport.h"
#include "tests/support/OutlineArea.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using zyrtest::generalComposite;
using zyrtest::record;
using F = CZyrBase_Tool;
using T = CZyrBase_SectTool;
using Polys = F::PolygonArray;
using Lines = F::LineArray;
using Segs = F::VertexLineArray;
using Kinds = F::KindArray;

ZYR_GSEC_POLYGON rect(double x1, double y1, double x2, double y2) {
  return zyrtest::polygonOf({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

// A general section of two rectangles with a hole.
ZYR_GSEC_SHAPE_D general() {
  ZYR_GSEC_SHAPE_D s = record(3, "GEN", {});
  ZYR_GSEC_POLYGON a = rect(10, 20, 60, 80), b = rect(70, 20, 90, 40), h = rect(20, 30, 30, 40);
  s.arOutPoly.Add(a);
  s.arOutPoly.Add(b);
  s.arInPoly.Add(h);
  return s;
}

// A single-cell box girder (the dimensions of the girder outline tests).
ZYR_GSEC_SHAPE_D girder() {
  ZYR_GSEC_SHAPE_D s = record(11, "1CEL", {});
  const std::pair<int, double> dims[] = {{0, 0.5}, {4, 4},  {6, 2},     {9, 1},  {11, 3},
                                         {12, 1},  {16, 3}, {21, 0.5},  {22, 2.5}, {26, 2}, {29, 0.25}};
  for (auto [k, v] : dims) s.dSize[k] = v;
  return s;
}

// A box girder with one flat stiffener under its top plate.
ZYR_GSEC_SHAPE_D stiffenedBox() {
  ZYR_GSEC_SHAPE_D s = record(17, "", {10, 100, 10, 10, 100, 10, 100, 2, 3, 1.2, 1.2});
  ST_STIFF_SHAPE_D sh;
  sh.strName = "FB";
  sh.nKind = 0;
  sh.dSize[0] = 20, sh.dSize[1] = 1.2;
  s.SectBase.arStiffShape.Add(sh);
  ST_SECT_SOD_STIFF_DATA_D d;
  d.dValue = 30, d.strShape = "FB", d.nSide = 1, d.nKind = 7;
  ST_SECT_SOD_STIFF_SUB_D g;
  g.nKind = 0, g.nPos = 1, g.nFlag = 0, g.nNum = 1;
  g.arData.Add(d);
  s.SectBase.arStiffSub.Add(g);
  return s;
}

struct Box {
  bool bSet = false;
  double xmax = 0, xmin = 0, ymax = 0, ymin = 0;
  void add(const Polys& a) {
    for (int i = 0; i < a.GetSize(); ++i)
      for (int k = 0; k < a[i].arVertex.GetSize(); ++k) {
        const double x = a[i].arVertex[k].dX, y = a[i].arVertex[k].dY;
        xmax = bSet ? std::max(xmax, x) : x;
        xmin = bSet ? std::min(xmin, x) : x;
        ymax = bSet ? std::max(ymax, y) : y;
        ymin = bSet ? std::min(ymin, y) : y;
        bSet = true;
      }
  }
};

void expectBox(const double* pPos, const Box& b, const char* what) {
  ASSERT_TRUE(b.bSet) << what;
  EXPECT_NEAR(pPos[2], b.xmax, 1e-9) << what;
  EXPECT_NEAR(pPos[3], b.xmin, 1e-9) << what;
  EXPECT_NEAR(pPos[4], b.ymax, 1e-9) << what;
  EXPECT_NEAR(pPos[5], b.ymin, 1e-9) << what;
}

// ---- Section boundary ----

// The outline of each type drawn at (0, 0) by its own entry; the boundary is the box of every
// vertex of its outer polygons (both materials, slab and girder).
Box outlineBox(const ZYR_GSEC_SHAPE_D& s) {
  Box b;
  Polys o1, i1, o2, i2;
  Lines l1, l2;
  Segs g1, g2;
  double p1[6], p2[6];
  switch (s.nType) {
    case 2:
      EXPECT_EQ(T::Get_SectionPolygonData_SRC(s, o1, i1, o2, i2, p1, p2, 0, 0), 1);
      break;
    case 4:
      EXPECT_EQ(T::Get_SectionPolygonData_Combined(s, o1, i1, p1, 0, 0), 1);
      break;
    case 11:
      EXPECT_EQ(T::Get_SectionPolygonData_PSC(s, o1, i1, p1, 0, 0), 1);
      break;
    case 12:
    case 16:
      // The slab's polygons and the girder's; a slab of lines only adds nothing.
      EXPECT_EQ(T::Get_SectionPolygonData_Composite(s, o1, o2, i1, i2, l1, l2, g1, g2, p1, p2, 0, 0), 1);
      EXPECT_EQ(g2.GetSize(), 0) << "no girder segments in these records";
      break;
    default:
      EXPECT_EQ(T::Get_SectionPolygonData_Regular(s, o1, i1, p1, 0, 0, 1), 1);
  }
  b.add(o1);
  b.add(o2);
  return b;
}

TEST(SectionBoundary, EveryTypeIsTheBoxOfItsOutline) {
  const ZYR_GSEC_SHAPE_D cases[] = {
      record(1, "H", {400, 200, 10, 15, 0, 0, 16}),
      record(1, "P", {300, 10}),
      record(3, "B", {300, 200, 10, 12}),
      general(),
      girder(),
      record(4, "2H", {300, 200, 10, 15}, {300, 200, 10, 15}),
      record(2, "RBC", {300, 200, 10, 12, 190, 12}, {500, 400}),
      record(2, "CBO", {300, 200, 10, 12, 190, 12}, {700}),
      record(12, "CP_I", {100, 2, 40, 3, 50, 4}, {200, 20, 5}),
      generalComposite(),
  };
  for (const ZYR_GSEC_SHAPE_D& s : cases) {
    const std::string what = s.strShape.str() + " type " + std::to_string(s.nType);
    double pos[6] = {};
    ASSERT_EQ(F::Get_SectionBoundary(s, pos[2], pos[3], pos[4], pos[5]), 1) << what;
    expectBox(pos, outlineBox(s), what.c_str());
    double w[4];
    ASSERT_EQ(T::Get_SectionBoundary(s, w[0], w[1], w[2], w[3]), 1) << "the worker's answer";
    for (int k = 0; k < 4; ++k) EXPECT_EQ(w[k], pos[2 + k]) << what;
  }
}

TEST(SectionBoundary, TypesWithoutABoundaryAnswerZeros) {
  zyrtest::AssertRecorder asserts;
  for (int nType : {5, 6, 7, 17, 101, 102}) {
    ZYR_GSEC_SHAPE_D s = record(nType, "H", {400, 200, 10, 15});
    double b[4] = {9, 9, 9, 9};
    EXPECT_EQ(F::Get_SectionBoundary(s, b[0], b[1], b[2], b[3]), 0) << nType;
    for (double v : b) EXPECT_EQ(v, 0) << nType;
  }
  EXPECT_EQ(asserts.count(), 4) << "types 5, 6, 101 and 102 assert";
  // An outline that is refused: no boundary either.
  double b[4] = {9, 9, 9, 9};
  EXPECT_EQ(F::Get_SectionBoundary(record(1, "CL", {100, 100, 10, 10}), b[0], b[1], b[2], b[3]), 0);
  EXPECT_EQ(b[0], 0);
}

// ---- Simple form ----

TEST(RecordOutline, SimpleFormByType) {
  const ZYR_GSEC_SHAPE_D cases[] = {record(1, "H", {400, 200, 10, 15}), general(), girder(),
                                    record(4, "2H", {300, 200, 10, 15}, {300, 200, 10, 15})};
  for (const ZYR_GSEC_SHAPE_D& s : cases) {
    Polys out, in, wOut, wIn;
    double pos[6], wPos[6];
    ASSERT_EQ(F::Get_SectionPolygonData(s, out, in, pos, 10, 20), 1) << s.nType;
    switch (s.nType) {
      case 1: T::Get_SectionPolygonData_Regular(s, wOut, wIn, wPos, 10, 20, 1); break;
      case 3: T::Get_SectionPolygonData_General(s, wOut, wIn, wPos, 10, 20); break;
      case 11: T::Get_SectionPolygonData_PSC(s, wOut, wIn, wPos, 10, 20); break;
      default: T::Get_SectionPolygonData_Combined(s, wOut, wIn, wPos, 10, 20);
    }
    EXPECT_EQ(out.GetSize(), wOut.GetSize());
    EXPECT_EQ(in.GetSize(), wIn.GetSize());
    EXPECT_DOUBLE_EQ(zyrtest::shoelace(out, in), zyrtest::shoelace(wOut, wIn));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(pos[k], wPos[k]) << s.nType;
  }
  // Another type: nothing touched.
  zyrtest::AssertRecorder asserts;
  Polys out, in;
  out.SetSize(2);
  double pos[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_EQ(F::Get_SectionPolygonData(record(2, "RBC", {300, 200, 10, 12}, {500, 400}), out, in, pos, 0, 0), 0);
  EXPECT_EQ(out.GetSize(), 2);
  EXPECT_EQ(pos[0], 7);
  EXPECT_EQ(asserts.count(), 1);
}

// ---- Full form ----

struct Full {
  Kinds kinds;
  Polys out, in, out2, in2, plates;
  Lines lines;
  Segs segs;
  double pos[6] = {-1, -1, -1, -1, -1, -1};
  int result = -1;
  // Every array holds something from an earlier call.
  Full() {
    kinds.Add(9);
    out.SetSize(1), in.SetSize(1), out2.SetSize(1), in2.SetSize(1), plates.SetSize(1);
    lines.SetSize(1), segs.SetSize(1);
  }
  Full& run(const ZYR_GSEC_SHAPE_D& s, double x0, double y0, int bPlate) {
    result = F::Get_SectionPolygonData(s, kinds, out, in, out2, in2, lines, segs, plates, pos, x0, y0, bPlate);
    return *this;
  }
  int total() const {
    return kinds.GetSize() + out.GetSize() + in.GetSize() + out2.GetSize() + in2.GetSize() + plates.GetSize() +
           lines.GetSize() + segs.GetSize();
  }
};

// A thin-walled general section: two outer polygons, three lines on the first one's vertices.
ZYR_GSEC_SHAPE_D thinWalled() {
  ZYR_GSEC_SHAPE_D s = record(1, "GEN", {});
  ZYR_GSEC_POLYGON a = zyrtest::polygonOf({{10, 0}, {110, 0}, {60, 0}, {60, 200}});
  ZYR_GSEC_POLYGON b = rect(500, 500, 600, 600);
  s.arOutPoly.Add(a);
  s.arOutPoly.Add(b);
  const ZYR_GSEC_LINE l[3] = {{0, 2, 4, 0, {0, 0}}, {2, 1, 4, 0, {0, 0}}, {2, 3, 3, 0, {0, 0}}};
  for (ZYR_GSEC_LINE x : l) s.arLine.Add(x);
  return s;
}

TEST(RecordOutlineFull, ThinWalledSectionFromItsLines) {
  Full f;
  f.run(thinWalled(), 100, 50, 1);
  ASSERT_EQ(f.result, 1);
  ASSERT_EQ(f.lines.GetSize(), 3);
  ASSERT_EQ(f.segs.GetSize(), 3);
  EXPECT_EQ(f.plates.GetSize(), 3);
  EXPECT_EQ(f.kinds.GetSize() + f.out.GetSize() + f.in.GetSize() + f.out2.GetSize() + f.in2.GetSize(), 0);
  // Only the first polygon's vertices; nothing moves; the box is the segments'.
  const ZYR_GSEC_VERTEXLINE last = f.segs[2];
  const double x1 = last.Start.dX, y2 = last.End.dY;
  EXPECT_EQ(x1, 60);
  EXPECT_EQ(y2, 200);
  const double want[6] = {100, 50, 110, 10, 200, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(f.pos[k], want[k]) << k;
  double area = 0;
  for (int i = 0; i < 3; ++i) area += std::fabs(zyrtest::signedArea(f.plates[i]));
  EXPECT_NEAR(area, 50 * 4 + 50 * 4 + 200 * 3, 1e-9);
  // Without plates asked, the plate array stays empty.
  Full g;
  g.run(thinWalled(), 0, 0, 0);
  EXPECT_EQ(g.plates.GetSize(), 0);
  EXPECT_EQ(g.segs.GetSize(), 3);
}

// The box of a thin-walled section is every segment's: an extreme held by the first segment
// only, by a middle one only, or by the one segment there is; a line may end on vertex 0. No
// position array is asked for in the last case.
TEST(RecordOutlineFull, ThinWalledBoxTakesEverySegment) {
  const auto section = [](std::vector<std::pair<double, double>> pts, std::vector<std::pair<int, int>> ends) {
    ZYR_GSEC_SHAPE_D s = record(1, "GEN", {});
    ZYR_GSEC_POLYGON poly = zyrtest::polygonOf(pts);
    s.arOutPoly.Add(poly);
    for (auto [a, b] : ends) {
      ZYR_GSEC_LINE l{a, b, 2, 0, {0, 0}};
      s.arLine.Add(l);
    }
    return s;
  };
  struct Case {
    const char* what;
    ZYR_GSEC_SHAPE_D shape;
    double box[4];  // xmax, xmin, ymax, ymin
  };
  const Case cases[] = {
      {"first segment spans the box",
       section({{0, 0}, {200, 300}, {50, 100}, {150, 120}}, {{1, 0}, {2, 3}, {3, 2}}),
       {200, 0, 300, 0}},
      {"a middle segment spans the box",
       section({{50, 50}, {60, 60}, {0, -20}, {300, 400}, {55, 45}}, {{0, 1}, {2, 3}, {4, 0}}),
       {300, 0, 400, -20}},
      {"one segment", section({{30, 40}, {-10, 90}}, {{0, 1}}), {30, -10, 90, 40}},
  };
  zyrtest::AssertRecorder asserts;
  for (const Case& c : cases) {
    Full f;
    f.run(c.shape, 7, 8, 0);
    ASSERT_EQ(f.result, 1) << c.what;
    EXPECT_EQ(f.segs.GetSize(), c.shape.arLine.GetSize()) << c.what;
    const double want[6] = {7, 8, c.box[0], c.box[1], c.box[2], c.box[3]};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f.pos[k], want[k]) << c.what << " " << k;
  }
  Kinds kinds;
  Polys o1, i1, o2, i2, plates;
  Lines lines;
  Segs segs;
  EXPECT_EQ(F::Get_SectionPolygonData(cases[0].shape, kinds, o1, i1, o2, i2, lines, segs, plates, nullptr, 0, 0, 1), 1);
  EXPECT_EQ(segs.GetSize(), 3);
  EXPECT_EQ(plates.GetSize(), 3);
  EXPECT_EQ(asserts.count(), 0) << "every line and vertex is read within its array";
}

// Lines without a polygon to carry their vertices are no thin-walled section: the record is
// the general outline of its (no) polygons.
TEST(RecordOutlineFull, LinesWithoutAPolygonAreTheGeneralOutline) {
  ZYR_GSEC_SHAPE_D s = record(1, "GEN", {});
  ZYR_GSEC_LINE l{0, 1, 2, 0, {0, 0}};
  s.arLine.Add(l);
  zyrtest::AssertRecorder asserts;
  Full f;
  f.run(s, 7, 8, 1);
  EXPECT_EQ(f.result, 1);
  EXPECT_EQ(f.lines.GetSize() + f.segs.GetSize() + f.plates.GetSize() + f.out.GetSize(), 0);
  EXPECT_EQ(asserts.count(), 0);
}

// A general SRC record may have only steel or only concrete: the box is the one material's,
// drawn with its corner at the target, and the missing one's empty box takes no part.
TEST(RecordOutlineFull, SrcOfOneMaterialIsBoxedByIt) {
  for (bool steel : {true, false}) {
    ZYR_GSEC_SHAPE_D s = record(2, "GEN", {});
    ZYR_GSEC_POLYGON r = rect(100, 50, 300, 150);
    (steel ? s.arSteelOutPoly : s.arOutPoly).Add(r);
    const char* what = steel ? "steel only" : "concrete only";
    Full f;
    f.run(s, 10, 20, 0);
    ASSERT_EQ(f.result, 1) << what;
    EXPECT_EQ((steel ? f.out2 : f.out).GetSize(), 1) << what;
    EXPECT_EQ((steel ? f.out : f.out2).GetSize(), 0) << what;
    const double want[6] = {10, 20, 210, 10, 120, 20};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f.pos[k], want[k]) << what << " " << k;
    double b[4];
    ASSERT_EQ(F::Get_SectionBoundary(s, b[0], b[1], b[2], b[3]), 1) << what;
    const double boundary[4] = {200, 0, 100, 0};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(b[k], boundary[k]) << what << " " << k;
  }
}

TEST(RecordOutlineFull, ALineOffItsPolygonRefusesAndLeavesNothing) {
  ZYR_GSEC_SHAPE_D s = thinWalled();
  s.arLine[1].nEnd = 4;
  Full f;
  f.run(s, 100, 50, 1);
  EXPECT_EQ(f.result, 0);
  EXPECT_EQ(f.total(), 0);
  EXPECT_EQ(f.pos[2], -1) << "no box";
  s.arLine[1].nEnd = 1;
  s.arLine[0].nStart = -1;
  EXPECT_EQ(Full().run(s, 0, 0, 0).result, 0);
  s.arLine[0].nStart = 4;  // one past the last vertex
  EXPECT_EQ(Full().run(s, 0, 0, 0).result, 0);
}

TEST(RecordOutlineFull, RegularGeneralCombinedAndGirderAsTheSimpleForm) {
  const ZYR_GSEC_SHAPE_D cases[] = {record(1, "B", {300, 200, 10, 12}), general(), girder(),
                                    record(4, "HC1", {300, 200, 10, 15}, {250, 90, 9, 14})};
  for (const ZYR_GSEC_SHAPE_D& s : cases) {
    Full f;
    f.run(s, 5, 6, 1);
    Polys out, in;
    double pos[6];
    ASSERT_EQ(F::Get_SectionPolygonData(s, out, in, pos, 5, 6), 1);
    ASSERT_EQ(f.result, 1) << s.nType;
    EXPECT_EQ(f.out.GetSize(), out.GetSize());
    EXPECT_EQ(f.in.GetSize(), in.GetSize());
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f.pos[k], pos[k]);
    // Mended: kinds and segments of an earlier call used to stay.
    EXPECT_EQ(f.kinds.GetSize() + f.segs.GetSize() + f.plates.GetSize() + f.lines.GetSize() + f.out2.GetSize() +
                  f.in2.GetSize(),
              0)
        << s.nType;
  }
}

TEST(RecordOutlineFull, SrcConcreteFirstSteelSecond) {
  const ZYR_GSEC_SHAPE_D s = record(2, "RBC", {300, 200, 10, 12, 190, 12}, {500, 400});
  Full f;
  f.run(s, 10, 20, 0);
  ASSERT_EQ(f.result, 1);
  Polys co, ci, so, si;
  double cp[6], sp[6];
  ASSERT_EQ(T::Get_SectionPolygonData_SRC(s, co, ci, so, si, cp, sp, 10, 20), 1);
  EXPECT_EQ(f.out.GetSize(), co.GetSize());
  EXPECT_EQ(f.out2.GetSize(), so.GetSize());
  EXPECT_DOUBLE_EQ(zyrtest::shoelace(f.out2, f.in2), zyrtest::shoelace(so, si));
  EXPECT_EQ(f.pos[0], 10);
  EXPECT_EQ(f.pos[1], 20);
  Box b;
  b.add(f.out);
  b.add(f.out2);
  expectBox(f.pos, b, "RBC");
}

TEST(RecordOutlineFull, CompositeGirderFirstSlabSecondAndItsPlates) {
  // Plate girder and slab: the box of both.
  Full p;
  p.run(record(12, "CP_I", {100, 2, 40, 3, 50, 4}, {200, 20, 5}), 10, 5, 1);
  ASSERT_EQ(p.result, 1);
  EXPECT_EQ(p.out.GetSize(), 3) << "the girder's plates";
  EXPECT_EQ(p.out2.GetSize(), 1) << "the slab";
  EXPECT_EQ(p.segs.GetSize() + p.plates.GetSize(), 0);
  Box b;
  b.add(p.out);
  b.add(p.out2);
  expectBox(p.pos, b, "CP_I");

  // General composite: the slab is two thick lines, whose segments give the plates.
  Full g;
  g.run(generalComposite(), 0, 0, 1);
  ASSERT_EQ(g.result, 1);
  EXPECT_EQ(g.out.GetSize(), 1);
  EXPECT_EQ(g.out2.GetSize(), 0);
  ASSERT_EQ(g.lines.GetSize(), 2);
  ASSERT_EQ(g.segs.GetSize(), 2);
  EXPECT_EQ(g.plates.GetSize(), 2);
  // The box takes the girder (40..60 x 0..50 after the move) and the slab's segments (up to 70).
  EXPECT_NEAR(g.pos[3], 0, 1e-12);
  EXPECT_NEAR(g.pos[2], 100, 1e-12);
  EXPECT_NEAR(g.pos[4], 70, 1e-12);
  EXPECT_NEAR(g.pos[5], 0, 1e-12);

  // Without a slab the zero box of the missing slab takes no part.
  ZYR_GSEC_SHAPE_D noSlab = record(12, "CP_I", {100, 2, 40, 3, 50, 4}, {200, 20, 5});
  noSlab.nSlabFlag = 0;
  Full n;
  n.run(noSlab, 300, 400, 0);
  ASSERT_EQ(n.result, 1);
  Box gb;
  gb.add(n.out);
  expectBox(n.pos, gb, "girder alone");
}

// The box of a general SRC record joins both materials' boxes: steel reaching past the
// concrete on every side, then on one side only (above it), each with the target at the
// lower-left corner of the whole.
TEST(RecordOutlineFull, SrcBoxJoinsBothMaterials) {
  struct Case {
    const char* what;
    ZYR_GSEC_POLYGON conc, steel;
    double box[4];  // xmax, xmin, ymax, ymin before the move to the target
  };
  const Case cases[] = {
      {"steel round the concrete", rect(140, 40, 160, 60), rect(100, 0, 200, 100), {200, 100, 100, 0}},
      {"steel above the concrete", rect(100, 0, 200, 100), rect(140, 80, 160, 150), {200, 100, 150, 0}},
      {"steel below the concrete", rect(100, 0, 200, 100), rect(140, -50, 160, 20), {200, 100, 100, -50}},
      {"steel left of the concrete", rect(100, 0, 200, 100), rect(60, 40, 160, 60), {200, 60, 100, 0}},
      {"steel right of the concrete", rect(100, 0, 200, 100), rect(140, 40, 260, 60), {260, 100, 100, 0}},
  };
  for (const Case& c : cases) {
    ZYR_GSEC_SHAPE_D s = record(2, "GEN", {});
    ZYR_GSEC_POLYGON conc = c.conc, steel = c.steel;
    s.arOutPoly.Add(conc);
    s.arSteelOutPoly.Add(steel);
    const double dx = c.box[1], dy = c.box[3];  // the move puts (xmin, ymin) at the target
    Full f;
    f.run(s, 10, 20, 0);
    ASSERT_EQ(f.result, 1) << c.what;
    const double want[6] = {10, 20, c.box[0] - dx + 10, 10, c.box[2] - dy + 20, 20};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f.pos[k], want[k]) << c.what << " " << k;
    double b[4];
    ASSERT_EQ(F::Get_SectionBoundary(s, b[0], b[1], b[2], b[3]), 1) << c.what;
    const double boundary[4] = {c.box[0] - dx, 0, c.box[2] - dy, 0};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(b[k], boundary[k]) << c.what << " " << k;
  }
}

// A general composite whose girder part draws nothing: the box is the slab's alone, the slab
// moved with its lower-left corner to the target.
TEST(RecordOutlineFull, CompositeWithoutAGirderIsBoxedByItsSlab) {
  ZYR_GSEC_SHAPE_D s = record(16, "CP_G", {});
  ZYR_GSEC_POLYGON slab = rect(50, 20, 150, 30);
  s.arOutPoly.Add(slab);
  ZYR_GSEC_PART girder, deck;
  girder.nFirst[0] = girder.nLast[0] = 0;  // no polygon
  deck.nFirst[0] = 0, deck.nLast[0] = 1;
  s.arPart.Add(girder);
  s.arPart.Add(deck);
  s.nGirderPartNum = 1;
  Full f;
  f.run(s, 10, 20, 0);
  ASSERT_EQ(f.result, 1);
  EXPECT_EQ(f.out.GetSize(), 0) << "no girder";
  EXPECT_EQ(f.out2.GetSize(), 1) << "the slab";
  const double want[6] = {10, 20, 110, 10, 30, 20};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(f.pos[k], want[k]) << k;
  double b[4];
  ASSERT_EQ(F::Get_SectionBoundary(s, b[0], b[1], b[2], b[3]), 1);
  const double boundary[4] = {100, 0, 10, 0};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(b[k], boundary[k]) << k;
}

TEST(RecordOutlineFull, StiffenedGirderIntoTheSecondArraysWithItsKinds) {
  const ZYR_GSEC_SHAPE_D s = stiffenedBox();
  Full f;
  f.run(s, 5, 6, 1);
  ASSERT_EQ(f.result, 1);
  EXPECT_EQ(f.out.GetSize() + f.in.GetSize(), 0);
  ASSERT_EQ(f.out2.GetSize(), 5);
  EXPECT_EQ(f.kinds.GetSize(), 5);
  EXPECT_EQ(f.plates.GetSize() + f.segs.GetSize() + f.lines.GetSize(), 0) << "no lines, no plates";
  Kinds kinds;
  Polys out, in;
  Lines lines;
  Segs segs;
  double pos[6];
  ASSERT_EQ(T::Get_SectionPolygonData_SOD(s, kinds, out, in, lines, segs, pos, 5, 6), 1);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(f.pos[k], pos[k]);
}

TEST(RecordOutlineFull, OtherTypesAnswerZeroWithEverythingEmpty) {
  for (int nType : {5, 7, 0}) {
    Full f;
    f.run(record(nType, "H", {400, 200, 10, 15}), 0, 0, 1);
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(f.total(), 0);
  }
  // A general composite with a line off its polygon: nothing either.
  {
    ZYR_GSEC_SHAPE_D comp = generalComposite();
    comp.arLine[0].nEnd = 9;
    Full f;
    f.run(comp, 0, 0, 1);
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(f.total(), 0);
  }
  // An SRC record whose code has no outline: nothing either.
  {
    zyrtest::AssertRecorder asserts;
    Full f;
    f.run(record(2, "XYZ", {300, 200, 10, 12}, {500, 400}), 0, 0, 0);
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(f.total(), 0);
  }
  // A girder whose outline is refused: nothing either.
  ZYR_GSEC_SHAPE_D bad = girder();
  bad.strShape = "NONE";
  Full f;
  f.run(bad, 0, 0, 0);
  EXPECT_EQ(f.result, 0);
  EXPECT_EQ(f.total(), 0);
}

TEST(RecordOutlineForms, ReducedAndOrthotropicDeckAreTheFullFormWithoutWhatTheyLack) {
  const ZYR_GSEC_SHAPE_D cases[] = {stiffenedBox(), generalComposite(), record(1, "B", {300, 200, 10, 12})};
  for (const ZYR_GSEC_SHAPE_D& s : cases) {
    Full f;
    f.run(s, 3, 4, 0);
    Polys o1, i1, o2, i2;
    Lines lines;
    double pos[6];
    ASSERT_EQ(F::Get_SectionPolygonData(s, o1, i1, o2, i2, lines, pos, 3, 4), f.result);
    EXPECT_EQ(o1.GetSize(), f.out.GetSize());
    EXPECT_EQ(o2.GetSize(), f.out2.GetSize());
    EXPECT_EQ(lines.GetSize(), f.lines.GetSize());
    for (int k = 0; k < 6; ++k) EXPECT_EQ(pos[k], f.pos[k]);
    F tool;
    Kinds kinds;
    ASSERT_EQ(tool.Get_SectionPolygonData_OrthotropicDeck(s, kinds, o1, i1, o2, i2, lines, pos, 3, 4), f.result);
    EXPECT_EQ(kinds.GetSize(), f.kinds.GetSize());
    EXPECT_EQ(o2.GetSize(), f.out2.GetSize());
  }
}

// ---- Built-up entries behind their type checks ----

TEST(BuiltUpRows, SameAsTheWorkerForTheirTypes) {
  ZYR_GSEC_SHAPE_D srcGen = general();
  srcGen.nType = 3;
  Polys a[4], b[4];
  double p[4][6];
  EXPECT_EQ(F::Get_SectionPolygonData_SRC(srcGen, a[0], a[1], a[2], a[3], p[0], p[1], 1, 2),
            T::Get_SectionPolygonData_SRC(srcGen, b[0], b[1], b[2], b[3], p[2], p[3], 1, 2));
  EXPECT_EQ(a[0].GetSize(), b[0].GetSize());

  const ZYR_GSEC_SHAPE_D comp = generalComposite();
  Lines l[4];
  Segs g[4];
  ASSERT_EQ(F::Get_SectionPolygonData_Composite(comp, a[0], a[1], a[2], a[3], l[0], l[1], g[0], g[1], p[0], p[1], 0, 0),
            1);
  ASSERT_EQ(T::Get_SectionPolygonData_Composite(comp, b[0], b[1], b[2], b[3], l[2], l[3], g[2], g[3], p[2], p[3], 0, 0),
            1);
  EXPECT_EQ(g[0].GetSize(), g[2].GetSize());
  for (int k = 0; k < 6; ++k) EXPECT_EQ(p[0][k], p[2][k]);
  ASSERT_EQ(F::Get_SectionPolygonData_Composite(comp, a[0], a[1], a[2], a[3], l[0], l[1], p[0], p[1], 0, 0), 1);
  EXPECT_EQ(l[0].GetSize(), 2);

  ZYR_GSEC_SHAPE_D sod = stiffenedBox();
  Kinds kinds;
  ASSERT_EQ(F::Get_SectionPolygonData_SOD(sod, kinds, a[0], a[1], l[0], g[0], p[0], 0, 0), 1);
  EXPECT_EQ(kinds.GetSize(), 5);
  ST_SECT_SECTBASE_D base;
  base.arCalcFlag.Add(9);
  ASSERT_EQ(F::Get_SectionPolygonDataIsCalcStiffSOD(sod, base), 1);
  ASSERT_EQ(base.arCalcFlag.GetSize(), 5);
  EXPECT_EQ(base.arCalcFlag[4], 7);
  EXPECT_EQ(sod.SectBase.arCalcFlag.GetSize(), 0) << "the record is only read";

  double v[12];
  const double d1[6] = {1, 2, 3, 4, 5, 6}, d2[6] = {7, 8, 9, 10, 11, 12};
  F::GetCombinedSize(d1, d2, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(v[k], k + 1);
}

// The I-shaped stiffened girder (type 18) passes every facade entry of the stiffened girders:
// three plates, as the worker draws them.
TEST(BuiltUpRows, StiffenedIGirderThroughTheFacade) {
  const ZYR_GSEC_SHAPE_D s = record(18, "", {100, 100, 50, 50, 400, 10, 12, 8}, {0, 50});
  Kinds kinds, wKinds;
  Polys out, in, wOut, wIn;
  Lines lines;
  Segs segs;
  double pos[6], wPos[6];
  ASSERT_EQ(F::Get_SectionPolygonData_SOD(s, kinds, out, in, lines, segs, pos, 5, 6), 1);
  ASSERT_EQ(T::Get_SectionPolygonData_SOD(s, wKinds, wOut, wIn, lines, segs, wPos, 5, 6), 1);
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_EQ(kinds.GetSize(), 3);
  EXPECT_DOUBLE_EQ(zyrtest::shoelace(out, in), zyrtest::shoelace(wOut, wIn));
  for (int k = 0; k < 6; ++k) EXPECT_EQ(pos[k], wPos[k]) << k;
  ST_SECT_SECTBASE_D base;
  ASSERT_EQ(F::Get_SectionPolygonDataIsCalcStiffSOD(s, base), 1);
  EXPECT_EQ(base.arCalcFlag.GetSize(), 3);
  Full f;
  f.run(s, 5, 6, 0);
  ASSERT_EQ(f.result, 1);
  EXPECT_EQ(f.out2.GetSize(), 3);
  EXPECT_EQ(f.kinds.GetSize(), 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(f.pos[k], wPos[k]) << k;
}

TEST(BuiltUpRows, WrongTypesAnswerZeroWithEveryOutputUntouched) {
  zyrtest::AssertRecorder asserts;
  const ZYR_GSEC_SHAPE_D h = record(1, "H", {400, 200, 10, 15});
  Polys a[4];
  for (Polys& x : a) x.SetSize(1);
  Lines l[2];
  l[0].SetSize(1);
  Segs g[2];
  g[0].SetSize(1);
  double p[2][6] = {{7, 7, 7, 7, 7, 7}, {7, 7, 7, 7, 7, 7}};
  Kinds kinds;
  kinds.Add(9);
  ST_SECT_SECTBASE_D base;
  base.arCalcFlag.Add(9);
  EXPECT_EQ(F::Get_SectionPolygonData_SRC(h, a[0], a[1], a[2], a[3], p[0], p[1], 0, 0), 0);
  EXPECT_EQ(F::Get_SectionPolygonData_Composite(h, a[0], a[1], a[2], a[3], l[0], l[1], p[0], p[1], 0, 0), 0);
  EXPECT_EQ(F::Get_SectionPolygonData_Composite(h, a[0], a[1], a[2], a[3], l[0], l[1], g[0], g[1], p[0], p[1], 0, 0),
            0);
  EXPECT_EQ(F::Get_SectionPolygonData_SOD(h, kinds, a[0], a[1], l[0], g[0], p[0], 0, 0), 0);
  EXPECT_EQ(F::Get_SectionPolygonDataIsCalcStiffSOD(h, base), 0);
  for (const Polys& x : a) EXPECT_EQ(x.GetSize(), 1);
  EXPECT_EQ(l[0].GetSize(), 1);
  EXPECT_EQ(g[0].GetSize(), 1);
  EXPECT_EQ(kinds.GetSize(), 1);
  EXPECT_EQ(base.arCalcFlag.GetSize(), 1);
  EXPECT_EQ(p[0][0], 7);
  EXPECT_EQ(p[1][5], 7);
  EXPECT_EQ(asserts.count(), 5) << "one assertion per refusal";
  // An unknown code of the right type is the worker's refusal.
  ZYR_GSEC_SHAPE_D x = record(2, "XYZ", {300, 200, 10, 12}, {500, 400});
  EXPECT_EQ(F::Get_SectionPolygonData_SRC(x, a[0], a[1], a[2], a[3], p[0], p[1], 0, 0), 0);
  EXPECT_EQ(a[0].GetSize(), 0);
}

// A missing dimension block was read through null (a crash); its six sizes now come back 0
// and the other block is still copied.
TEST(BuiltUpRows, CombinedSizeOfAMissingBlockIsZero) {
  zyrtest::AssertRecorder asserts;
  const double d[6] = {1, 2, 3, 4, 5, 6};
  struct Case {
    const double* a;
    const double* b;
    double first;   // expected first size of each half: d[0] or 0
    double second;
  };
  const Case cases[] = {{nullptr, d, 0, 1}, {d, nullptr, 1, 0}, {nullptr, nullptr, 0, 0}};
  for (const Case& c : cases) {
    double v[12];
    for (double& x : v) x = -9;
    F::GetCombinedSize(c.a, c.b, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(v[k], c.first * (k + 1)) << k;
      EXPECT_EQ(v[6 + k], c.second * (k + 1)) << k;
    }
  }
  EXPECT_EQ(asserts.count(), 3);
}

}  // namespace
