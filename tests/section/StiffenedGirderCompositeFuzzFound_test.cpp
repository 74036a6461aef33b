// Stiffened girders whose web has no height but carries a web stiffener (found by fuzzing the
// stiffened-girder outline with its plates checked against their own sizes).
#include <gtest/gtest.h>

#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

// One flat bar 20 high and 1.2 thick on the given web, 30 down from the top plate.
ZYR_GSEC_SHAPE_D girderWithWebBar(int nType, const double* d, int nDims, int nPlate, int nSide) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = nType;
  for (int i = 0; i < nDims; ++i) s.dSize[i] = d[i];
  ST_STIFF_SHAPE_D bar;
  bar.strName = "F";
  bar.nKind = 0;
  bar.dSize[0] = 20;
  bar.dSize[1] = 1.2;
  s.SectBase.arStiffShape.Add(bar);
  ST_SECT_SOD_STIFF_SUB_D group;
  group.nKind = nPlate;
  group.nNum = 1;
  ST_SECT_SOD_STIFF_DATA_D item;
  item.dValue = 30;
  item.strShape = "F";
  item.nSide = nSide;
  group.arData.Add(item);
  s.SectBase.arStiffSub.Add(group);
  return s;
}

}  // namespace

// A web of no height turns a stiffener on it along the web line (the angle is pi) and its
// distance down the web was laid off horizontally through 1 / tan(pi), about -8e15: the bar went
// 2.4e17 to the side, the box spanned that far, and the plates placed against it collapsed onto
// a few representable values (the top plate, 0..120, came out 128 wide at x = 2.4e17), with the
// answer 1. Without a web height there is nothing to lay the distance off along: the bar's base
// stays on the web's face, as on a web whose angle is 0.
TEST(StiffenedGirderCompositeFuzzFound, StiffenerOnAWebWithoutHeightStaysOnTheWebFace) {
  // Box: top plate 10 + 100 + 10, bottom plate 20 + 100 + 10, no web height, plates 2 and 3
  // thick, webs 1.2: the left web's line runs from x = 10 at the top to 20 at the bottom and the
  // right web's from 110 to 120 (both leaning right: side 0 gives the angle pi).
  const double box[11] = {10, 100, 10, 20, 100, 10, 0, 2, 3, 1.2, 1.2};
  // I girder: top plate 50 + 50, bottom plate 40 + 60, no web height; the web line from x = 50 at
  // the top to 40 at the bottom (leaning in, side 1 gives the angle pi).
  const double igirder[8] = {50, 50, 40, 60, 0, 2, 3, 1.2};
  struct Case {
    const char* what;
    int nType;
    const double* d;
    int nDims, nPlate, nSide;
    double xFace, width;  // the web face the bar stands on, the girder's overall width
  };
  const Case cases[] = {
      {"box, left web, side 0", 17, box, 11, 1, 0, 10, 130},
      {"box, right web, side 0", 17, box, 11, 2, 0, 110, 130},
      {"I girder, web, side 1", 18, igirder, 8, 1, 1, 50, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ZYR_GSEC_SHAPE_D s = girderWithWebBar(c.nType, c.d, c.nDims, c.nPlate, c.nSide);
    CArray<int, int> arKind;
    CZyrBase_Tool::PolygonArray arOut, arIn;
    CZyrBase_Tool::LineArray arLine;
    CZyrBase_Tool::VertexLineArray arSeg;
    double pos[6];
    ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData_SOD(s, arKind, arOut, arIn, arLine, arSeg, pos, 0, 0), 1);
    const int nPlates = c.nType == 17 ? 4 : 3;
    ASSERT_EQ(arOut.GetSize(), nPlates + 1);
    // The top plate keeps its own size: its upper-left corner (0, 0) in the girder's frame.
    double xmax, xmin, ymax, ymin;
    arOut[0].GetMaxMin(xmax, xmin, ymax, ymin);
    const double top = c.nType == 17 ? 120 : 100;
    EXPECT_DOUBLE_EQ(xmax - xmin, top);
    EXPECT_DOUBLE_EQ(ymax - ymin, 2);
    const double x0 = xmin, y0 = ymax;  // where the frame's origin went
    // The bar hangs along the web line from the face, 30 below the top plate: base (xFace, -32),
    // tip 20 further down, 1.2 wide.
    const ZYR_GSEC_POLYGON& bar = arOut[nPlates];
    ASSERT_EQ(bar.arVertex.GetSize(), 4);
    bar.GetMaxMin(xmax, xmin, ymax, ymin);
    EXPECT_NEAR((xmax + xmin) / 2 - x0, c.xFace, 1e-9);
    EXPECT_NEAR(xmax - xmin, 1.2, 1e-9);
    EXPECT_NEAR(ymax - y0, -32, 1e-9);
    EXPECT_NEAR(ymin - y0, -52, 1e-9);
    // The box is the girder's own: its width, from the top plate down to the bar's tip.
    EXPECT_NEAR(pos[2] - pos[3], c.width, 1e-9);
    EXPECT_NEAR(pos[4] - pos[5], 52, 1e-9);
  }
}
