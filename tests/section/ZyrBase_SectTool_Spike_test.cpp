// Regular outlines on sound sections: no ring crosses itself or runs straight back over its own
// edge, and no vertex leaves the section's box.
#include <gtest/gtest.h>

#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;

// Toe arcs as large as the flange is thick round the whole toe: the arc must end on the flange's
// outer face, not a rounding above it (which left a step back down to the face, a crossing).
TEST(SectOutlineSpikes, ToeArcAsThickAsTheFlangeEndsOnTheFace) {
  struct Case {
    int code;
    double H, B1, tw, tf1, B2, tf2, r1;
  };
  const Case cases[] = {
      {2, 453.47519285298853, 819.05135456756591, 8.4781901478489488, 8.4781901478489488, 76.063454590441452,
       76.063454590441452, 19.811166867463971},
      {2, 453.47519285298853, 300, 8.4781901478489488, 8.4781901478489488, 0, 0, 12},
      {1, 453.47519285298853, 120, 8.4781901478489488, 8.4781901478489488, 0, 0, 12},
      {2, 612.7, 228.9, 11.9, 19.6, 0, 0, 12.7},
      {1, 301.3, 89.7, 9.1, 13.7, 0, 0, 13.7},
  };
  int nMoved = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " H " << c.H << " tf1 " << c.tf1);
    const double d[16] = {c.H, c.B1, c.tw, c.tf1, c.B2, c.tf2, c.r1, c.tf1};
    T::PolygonArray out, in;
    double pos[6];
    ASSERT_EQ(T::Get_SectionPolygonData16(c.code, d, out, in, pos, 0, 0, 0, 0, 0, 1), 1);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_FALSE(zyrtest::crossesItself(out[0]));
    EXPECT_EQ(zyrtest::runsBackAt(out[0]), -1);
    for (int i = 0; i < out[0].arVertex.GetSize(); ++i) {
      EXPECT_LE(out[0].arVertex[i].dY, c.H) << "vertex " << i;
      EXPECT_GE(out[0].arVertex[i].dY, 0.0) << "vertex " << i;
    }
    nMoved += pos[4] != c.H;
  }
  EXPECT_EQ(nMoved, 0);  // the box's top is the section's height
}

}  // namespace

// The ends of root and toe arcs lie on the faces they round into: a toe arc ending a rounding
// off the flange's tip or bottom face left a step of no width back onto the face (a spike).
TEST(SectOutlineSpikes, FilletEndsLieOnTheirFaces) {
  struct Case {
    int code;
    double d[8];
  };
  const Case cases[] = {
      // H with a bottom flange narrower than the top, toe arcs as large as the flanges are thick
      {2, {745.18339291368454, 978.42025272342596, 108.28994096403184, 18.564934547100762, 157.88062668521363,
           18.564934547100762, 0, 18.564934547100762}},
      // H with a thin bottom flange rounded at its toes, root and toe arcs of its thickness
      {2, {898.27689560068973, 389.97361343394317, 146.06387605188675, 155.81978125411547, 0, 18.053925740851724,
           18.053925740851724, 18.053925740851724}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " H " << c.d[0]);
    double d[16] = {};
    for (int k = 0; k < 8; ++k) d[k] = c.d[k];
    T::PolygonArray out, in;
    double pos[6];
    ASSERT_EQ(T::Get_SectionPolygonData16(c.code, d, out, in, pos, 0, 0, 0, 0, 0, 1), 1);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(zyrtest::runsBackAt(out[0]), -1);
    EXPECT_FALSE(zyrtest::crossesItself(out[0]));
  }
}
