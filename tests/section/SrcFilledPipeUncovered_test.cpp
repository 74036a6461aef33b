// The filled pipe without encasement ("EPC") through the host's two routes: the facade's SRC
// entry and the full outline entry of a type-2 record. The concrete is the pipe's void, checked
// against the area of the inscribed 72-gon and the pipe's own box.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/section/BuiltUpSupport.h"
#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
using F = CZyrBase_Tool;
using zyrtest::record;

const double kPi = 4 * std::atan(1.0);

// Area of a regular n-gon inscribed in a circle of radius r.
double ngon(double r, int n = 72) { return 0.5 * n * r * r * std::sin(2 * kPi / n); }

struct Box {
  double xmax, xmin, ymax, ymin;
};
Box boxOf(const Polys& a) {
  Box b{};
  CZyrBase_SectTool::GetPolygonArrayMaxMin(a, b.xmax, b.xmin, b.ymax, b.ymin);
  return b;
}

TEST(SrcFilledPipe, TheVoidOfThePipeIsTheConcrete) {
  // Pipe D 400, t 10, no boundary: concrete is the 72-gon of radius 190 inside the pipe whose
  // box corner lands on the target (5, 7).
  const ZYR_GSEC_SHAPE_D s = record(2, "EPC", {400, 10}, {900, 800});
  Polys concOut, concIn, steelOut, steelIn;
  double concPos[6], steelPos[6];
  ASSERT_EQ(F::Get_SectionPolygonData_SRC(s, concOut, concIn, steelOut, steelIn, concPos, steelPos, 5, 7), 1);
  ASSERT_EQ(concOut.GetSize(), 1);
  EXPECT_EQ(concIn.GetSize(), 0);  // no boundary drawn, nothing cut out
  ASSERT_EQ(steelOut.GetSize(), 1);
  ASSERT_EQ(steelIn.GetSize(), 1);
  EXPECT_EQ(concOut[0].arVertex.GetSize(), 72);
  EXPECT_NEAR(zyrtest::shoelace(concOut, concIn), ngon(190), 1e-6);
  EXPECT_NEAR(zyrtest::shoelace(steelOut, steelIn), ngon(200) - ngon(190), 1e-6);
  // The concrete is the pipe's void itself, vertex for vertex.
  for (int i = 0; i < 72; ++i) {
    EXPECT_EQ(concOut[0].arVertex[i].dX, steelIn[0].arVertex[i].dX) << i;
    EXPECT_EQ(concOut[0].arVertex[i].dY, steelIn[0].arVertex[i].dY) << i;
  }
  // A 72-gon has vertices on both axes: its box is the circle's.
  const Box st = boxOf(steelOut), c = boxOf(concOut);
  EXPECT_NEAR(st.xmin, 5, 1e-9);
  EXPECT_NEAR(st.ymin, 7, 1e-9);
  EXPECT_NEAR(st.xmax, 405, 1e-9);
  EXPECT_NEAR(st.ymax, 407, 1e-9);
  EXPECT_NEAR(c.xmin, 15, 1e-9);
  EXPECT_NEAR(c.xmax, 395, 1e-9);
  EXPECT_NEAR(c.ymin, 17, 1e-9);
  EXPECT_NEAR(c.ymax, 397, 1e-9);
  // Both boxes start with the move (the steel was drawn with its corner at the origin).
  const double wantConc[6] = {5, 7, 395, 15, 397, 17}, wantSteel[6] = {5, 7, 405, 5, 407, 7};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(concPos[i], wantConc[i], 1e-9) << i;
    EXPECT_NEAR(steelPos[i], wantSteel[i], 1e-9) << i;
  }
  EXPECT_EQ(F::IsFillConcret_SRC("EPC"), 1);
}

TEST(SrcFilledPipe, TheFullOutlineEntryGivesTheSameParts) {
  // Type 2 in the full form: concrete into the first pair, steel into the second, and the
  // joint box of both after the target.
  const ZYR_GSEC_SHAPE_D s = record(2, "EPC", {300, 12});
  F::KindArray kinds;
  Polys out, in, out2, in2, plates;
  F::LineArray lines;
  F::VertexLineArray segs;
  double pos[6];
  ASSERT_EQ(F::Get_SectionPolygonData(s, kinds, out, in, out2, in2, lines, segs, plates, pos, -10, 20, 0), 1);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(in.GetSize(), 0);
  ASSERT_EQ(out2.GetSize(), 1);
  ASSERT_EQ(in2.GetSize(), 1);
  EXPECT_NEAR(zyrtest::shoelace(out, in), ngon(138), 1e-6);
  EXPECT_NEAR(zyrtest::shoelace(out2, in2), ngon(150) - ngon(138), 1e-6);
  const double want[6] = {-10, 20, 290, -10, 320, 20};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(pos[i], want[i], 1e-9) << i;
}

}  // namespace
