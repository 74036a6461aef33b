// Section and bar records: defaults, copy rules and the polygon operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "zyrbase/section/ZyrBase_BarRecord.h"
#include "zyrbase/section/ZyrBase_SectRecord.h"

namespace {

// Vertices are appended in list order and the first is not repeated at the end, so four points
// give four vertices. Elements of an initializer list are const; the loop takes each by value, so
// Add gets a modifiable local.
ZYR_GSEC_POLYGON polygonOf(std::initializer_list<ZYR_GSEC_VERTEX> pts) {
  ZYR_GSEC_POLYGON p;
  for (ZYR_GSEC_VERTEX v : pts) p.arVertex.Add(v);
  return p;
}

// Marks a stiffener record with a name and a value that later show which shape it came from.
// Callers pass a non-zero value, because a cleared or default record holds 0 in dValue[0].
ST_SECT_SECTBASE_D stiffenerData(const char* name, double value) {
  ST_SECT_SECTBASE_D base;
  base.dValue[0] = value;
  ST_STIFF_SHAPE_D shape;
  shape.strName = name;
  base.arStiffShape.Add(shape);
  ST_SECT_SOD_STIFF_SUB_D group;
  group.nNum = 1;
  base.arStiffSub.Add(group);
  return base;
}

}  // namespace

// Plain records keep the 4-byte packed layout hosts and files rely on.
TEST(SectRecords, PackedLayouts) {
  EXPECT_EQ(offsetof(ZYR_GSEC_VERTEXLINE, dThick), 32u);
  EXPECT_EQ(offsetof(ZYR_GSEC_VERTEXLINE, nPlateSide), 40u);
  EXPECT_EQ(offsetof(ZYR_GSEC_LINE, dThick), 8u);
  // Two 4-byte ints, an 8-byte double and another int end at byte 20. With doubles aligned to 8
  // the compiler would pad to 24, so this offset is what detects lost packing; dThick at 8 would
  // fit either layout.
  EXPECT_EQ(offsetof(ZYR_GSEC_LINE, dReserved), 20u);
  EXPECT_EQ(offsetof(ZYR_SECT_STIFFNESS, dStressY), 17 * sizeof(double));
  EXPECT_EQ(offsetof(ZYR_SECT_STIFFNESS, dIyz), 38 * sizeof(double));
  // The offsets 12, 4 and 20 are not multiples of 8 either, so each of these three records would
  // shift if its packing were dropped.
  EXPECT_EQ(offsetof(ZYR_GSEC_MBAR_COLUMN, dCover), 12u);
  EXPECT_EQ(offsetof(ZYR_GSEC_SBAR_PSC, dDia), 4u);
  EXPECT_EQ(offsetof(ZYR_GSEC_HBAR_BEAM, dLength), 20u);
}

TEST(SectRecords, ShapeDefaults) {
  const ZYR_GSEC_SHAPE_D s;
  EXPECT_EQ(s.nType, 1);
  EXPECT_EQ(s.nReserved, 1);
  EXPECT_TRUE(s.strShape.IsEmpty());
  for (double d : s.dSize) EXPECT_EQ(d, 0.0);
  for (double d : s.dSize2) EXPECT_EQ(d, 0.0);
  // Only element 4 starts at 1. The NCE2 girder record reads it as its symmetry flag, so a girder
  // built on a default shape has equal sides unless the caller clears it.
  const int psc[6] = {0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.nPscOption[i], psc[i]) << i;
  EXPECT_EQ(s.nSlabFlag, 1);
  EXPECT_EQ(s.nGirderPartNum, 0);
  EXPECT_EQ(s.nMirror, 0);
  EXPECT_EQ(s.dMatl[0], 0.0);
  EXPECT_TRUE(s.arOutPoly.IsEmpty());
  EXPECT_TRUE(s.arPart.IsEmpty());
  EXPECT_TRUE(s.SectBase.arStiffShape.IsEmpty());
}

// Assignment replaces everything up to the parts, and the target keeps its stiffener data;
// a copy starts with default stiffener data.
TEST(SectRecords, ShapeAssignmentKeepsTheTargetsStiffeners) {
  ZYR_GSEC_SHAPE_D src;
  src.nType = 17;
  src.strShape = "BSTF";
  // Elements 59 and 15 are the last of their arrays, so a copy that stops short shows up.
  src.dSize[59] = 3.5;
  src.dSize2[15] = 2.5;
  src.dMatl[2] = 0.3;
  src.nPscOption[4] = 0;
  src.nGirderPartNum = 1;
  ZYR_GSEC_POLYGON square = polygonOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  src.arOutPoly.Add(square);
  src.arSteelInPoly.Add(square);
  ZYR_GSEC_PART part;
  part.nLast[0] = 1;
  src.arPart.Add(part);
  src.SectBase = stiffenerData("source", 1.0);

  ZYR_GSEC_SHAPE_D dst;
  dst.arInPoly.Add(square);  // replaced by the source's empty array
  // Name and value differ from the source's, which keeps three outcomes apart: kept ("target", 2),
  // overwritten ("source", 1) and cleared (empty, 0).
  dst.SectBase = stiffenerData("target", 2.0);
  dst = src;
  EXPECT_EQ(dst.nType, 17);
  EXPECT_STREQ(dst.strShape, "BSTF");
  EXPECT_EQ(dst.dSize[59], 3.5);
  EXPECT_EQ(dst.dSize2[15], 2.5);
  EXPECT_EQ(dst.dMatl[2], 0.3);
  EXPECT_EQ(dst.nPscOption[4], 0);
  EXPECT_EQ(dst.nGirderPartNum, 1);
  ASSERT_EQ(dst.arOutPoly.GetSize(), 1);
  EXPECT_EQ(dst.arOutPoly[0].arVertex.GetSize(), 4);
  EXPECT_EQ(dst.arSteelInPoly.GetSize(), 1);
  EXPECT_TRUE(dst.arInPoly.IsEmpty());
  ASSERT_EQ(dst.arPart.GetSize(), 1);
  EXPECT_EQ(dst.arPart[0].nLast[0], 1);
  ASSERT_EQ(dst.SectBase.arStiffShape.GetSize(), 1);
  EXPECT_STREQ(dst.SectBase.arStiffShape[0].strName, "target");
  EXPECT_EQ(dst.SectBase.dValue[0], 2.0);

  // The copy's arrays are its own.
  dst.arOutPoly[0].arVertex[0].dX = 9;
  // The copy has to be deep through two levels, the polygon array and the vertex array inside each
  // polygon; sharing at either level would turn this 0 into 9.
  EXPECT_EQ(src.arOutPoly[0].arVertex[0].dX, 0.0);

  // Copy construction has no earlier stiffener data to keep, so it yields neither the source's nor
  // a target's. A shape passed by value arrives without stiffeners; code that needs them must
  // assign SectBase separately.
  const ZYR_GSEC_SHAPE_D copy(src);
  EXPECT_STREQ(copy.strShape, "BSTF");
  EXPECT_TRUE(copy.SectBase.arStiffShape.IsEmpty());
  EXPECT_EQ(copy.SectBase.dValue[0], 0.0);

  // Initialize restores the defaults up to the parts and leaves the stiffener data.
  dst.Initialize();
  EXPECT_EQ(dst.nType, 1);
  EXPECT_EQ(dst.nPscOption[4], 1);
  EXPECT_TRUE(dst.arOutPoly.IsEmpty());
  EXPECT_TRUE(dst.arPart.IsEmpty());
  EXPECT_EQ(dst.SectBase.arStiffShape.GetSize(), 1);
}

// Every field from the type through the parts reaches the target, each with a value other
// than its default; the stiffener records start from zeros again when initialised.
TEST(SectRecords, ShapeAssignmentCopiesEveryField) {
  ZYR_GSEC_SHAPE_D src;
  src.nType = 12;
  src.nReserved = 5;
  src.strShape = "CP_I";
  // Each element gets its own value, so one landing at the wrong index is noticed. Halves and
  // quarters are exact in binary, which allows EXPECT_EQ; the negative values below cannot be
  // mistaken for these.
  for (int i = 0; i < 60; ++i) src.dSize[i] = i + 0.5;
  for (int i = 0; i < 16; ++i) src.dSize2[i] = -i - 0.25;
  src.dRefPos[0] = 11.5;
  src.dRefPos[1] = -7.25;
  for (int i = 0; i < 4; ++i) src.nStiffNum[i] = 3 + i;
  src.nMirror = 1;
  ZYR_GSEC_VERTEX v(4, 5);
  src.arVertex.Add(v);
  ZYR_GSEC_POLYGON tri = polygonOf({{0, 0}, {2, 0}, {0, 3}});
  src.arOutPoly2.Add(tri);
  // Two triangles here against one in arOutPoly2, so swapping the two arrays would show in the
  // counts.
  src.arInPoly2.Add(tri);
  src.arInPoly2.Add(tri);
  src.arSteelOutPoly.Add(tri);
  // Aggregate initialisation relies on the field order: 2, 0.75 and 3 must land in nEnd, dThick
  // and nPlateSide, which are read back below.
  ZYR_GSEC_LINE line{1, 2, 0.75, 3, {0, 0}};
  src.arLine.Add(line);
  for (int i = 0; i < 6; ++i) src.nPscOption[i] = 10 + i;
  for (int i = 0; i < 3; ++i) src.dMatl[i] = 0.1 * (i + 1);
  src.nReserved2 = 8;
  src.nSlabFlag = 0;

  ZYR_GSEC_SHAPE_D dst;
  dst = src;
  EXPECT_EQ(dst.nType, 12);
  EXPECT_EQ(dst.nReserved, 5);
  EXPECT_STREQ(dst.strShape, "CP_I");
  for (int i = 0; i < 60; ++i) EXPECT_EQ(dst.dSize[i], i + 0.5) << i;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(dst.dSize2[i], -i - 0.25) << i;
  EXPECT_EQ(dst.dRefPos[0], 11.5);
  EXPECT_EQ(dst.dRefPos[1], -7.25);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dst.nStiffNum[i], 3 + i) << i;
  EXPECT_EQ(dst.nMirror, 1);
  ASSERT_EQ(dst.arVertex.GetSize(), 1);
  EXPECT_TRUE(dst.arVertex[0].IsSame(v));
  EXPECT_EQ(dst.arOutPoly2.GetSize(), 1);
  EXPECT_EQ(dst.arInPoly2.GetSize(), 2);
  EXPECT_EQ(dst.arSteelOutPoly.GetSize(), 1);
  ASSERT_EQ(dst.arLine.GetSize(), 1);
  EXPECT_EQ(dst.arLine[0].nEnd, 2);
  EXPECT_EQ(dst.arLine[0].dThick, 0.75);
  EXPECT_EQ(dst.arLine[0].nPlateSide, 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(dst.nPscOption[i], 10 + i) << i;
  // The expression repeats the one that filled the source, so both round alike. A literal 0.3
  // would fail, since 0.1 * 3 is not the same double.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dst.dMatl[i], 0.1 * (i + 1)) << i;
  EXPECT_EQ(dst.nReserved2, 8);
  EXPECT_EQ(dst.nSlabFlag, 0);

  // The target now holds non-default values throughout, so each check below proves a reset and not
  // merely an untouched field.
  dst.Initialize();
  EXPECT_EQ(dst.nReserved, 1);
  const int psc[6] = {0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(dst.nPscOption[i], psc[i]) << i;
  EXPECT_EQ(dst.dRefPos[0], 0.0);
  EXPECT_EQ(dst.dRefPos[1], 0.0);
  for (int n : dst.nStiffNum) EXPECT_EQ(n, 0);
  EXPECT_EQ(dst.nReserved2, 0);
  EXPECT_EQ(dst.nSlabFlag, 1);
  EXPECT_TRUE(dst.arVertex.IsEmpty());
  EXPECT_TRUE(dst.arLine.IsEmpty());
  EXPECT_TRUE(dst.arOutPoly2.IsEmpty() && dst.arInPoly2.IsEmpty() && dst.arSteelOutPoly.IsEmpty());

  ST_STIFF_SHAPE_D stiff;
  stiff.strName = "FB";
  stiff.nKind = 4;
  stiff.dSize[9] = 2;
  stiff.Prop.dArea = 3;
  stiff.Initialize();
  EXPECT_TRUE(stiff.strName.IsEmpty());
  EXPECT_EQ(stiff.nKind, 0);
  EXPECT_EQ(stiff.dSize[9], 0.0);
  EXPECT_EQ(stiff.Prop.dArea, 0.0);
  EXPECT_EQ(ST_STIFF_SHAPE_D().nKind, 0);
}

// Records held in an array: growing it, removing or inserting before a record moves the
// record whole, stiffener data included, as the platform's array moves its memory. The array
// used to shift records by assignment, which leaves the stiffener data where it was: after
// removing the first of three records the second carried the first one's stiffeners, and
// growth dropped every record's stiffeners.
TEST(SectRecords, ShapesInAnArrayKeepTheirOwnStiffeners) {
  using Shapes = CArray<ZYR_GSEC_SHAPE_D, ZYR_GSEC_SHAPE_D&>;
  // Record k: type 10 + k with stiffener data named after it.
  const auto fill = [](Shapes& a, int n) {
    // Also called on an array left over from an earlier step, longer or shorter than n. The loop
    // rewrites the type and stiffener data of each record, so leftovers do not affect the next
    // check.
    a.SetSize(n);
    for (int k = 0; k < n; ++k) {
      a[k].nType = 10 + k;
      // The value is k + 1 so that record 0 does not carry the default 0.
      a[k].SectBase = stiffenerData(("s" + std::to_string(k)).c_str(), k + 1.0);
    }
  };
  const auto expectOwn = [](const ZYR_GSEC_SHAPE_D& s, const char* what) {
    // The type tells which stiffener data belongs here: type 11 must carry "s1" and 2. Shifting by
    // assignment would move the type but not the stiffeners, and the two would disagree.
    const int k = s.nType - 10;
    // A failed ASSERT leaves only this lambda, before element 0 of an empty array is read; the
    // test itself goes on.
    ASSERT_EQ(s.SectBase.arStiffShape.GetSize(), 1) << what << " type " << s.nType;
    EXPECT_STREQ(s.SectBase.arStiffShape[0].strName, ("s" + std::to_string(k)).c_str()) << what;
    EXPECT_EQ(s.SectBase.dValue[0], k + 1.0) << what;
  };

  Shapes a;
  fill(a, 3);
  a.RemoveAt(0);
  ASSERT_EQ(a.GetSize(), 2);
  EXPECT_EQ(a[0].nType, 11);
  for (int i = 0; i < 2; ++i) expectOwn(a[i], "after RemoveAt");

  fill(a, 3);
  ZYR_GSEC_SHAPE_D inserted;
  inserted.nType = 99;
  inserted.SectBase = stiffenerData("inserted", 9.0);
  // Two copies go to positions 1 and 2, giving s0, inserted, inserted, s1, s2; hence the old
  // records are looked for at 0, 3 and 4.
  a.InsertAt(1, inserted, 2);
  ASSERT_EQ(a.GetSize(), 5);
  for (int i : {0, 3, 4}) expectOwn(a[i], "after InsertAt");
  // An inserted record is a copy: its stiffener data starts at the default, as a copy's does.
  for (int i : {1, 2}) {
    EXPECT_EQ(a[i].nType, 99);
    EXPECT_TRUE(a[i].SectBase.arStiffShape.IsEmpty());
    EXPECT_EQ(a[i].SectBase.dValue[0], 0.0);
  }

  fill(a, 2);
  Shapes more;
  more.Add(inserted);
  a.InsertAt(0, &more);
  ASSERT_EQ(a.GetSize(), 3);
  for (int i : {1, 2}) expectOwn(a[i], "after InsertAt of an array");

  fill(a, 2);
  // The array grows in many small steps to 102 records, then in one jump to 1000; the first two
  // records must survive both.
  for (int i = 0; i < 100; ++i) a.Add(inserted);
  a.SetSize(1000);
  for (int i = 0; i < 2; ++i) expectOwn(a[i], "after growth");
}

TEST(SectRecords, PolygonBounds) {
  // Starting from 1 shows that an empty polygon writes zeros instead of leaving the outputs alone.
  // The order is x max, x min, y max, y min; four double references swap without a compile error.
  double xMax = 1, xMin = 1, yMax = 1, yMin = 1;
  ZYR_GSEC_POLYGON().GetMaxMin(xMax, xMin, yMax, yMin);
  EXPECT_EQ(xMax, 0.0);
  EXPECT_EQ(xMin, 0.0);
  EXPECT_EQ(yMax, 0.0);
  EXPECT_EQ(yMin, 0.0);
  polygonOf({{5, -2}}).GetMaxMin(xMax, xMin, yMax, yMin);
  EXPECT_EQ(xMax, 5.0);
  EXPECT_EQ(xMin, 5.0);
  EXPECT_EQ(yMax, -2.0);
  EXPECT_EQ(yMin, -2.0);
  // All-negative coordinates: the bounds start from the first vertex, not from 0.
  polygonOf({{-3, -4}, {-1, -9}, {-7, -5}}).GetMaxMin(xMax, xMin, yMax, yMin);
  EXPECT_EQ(xMax, -1.0);
  EXPECT_EQ(xMin, -7.0);
  EXPECT_EQ(yMax, -4.0);
  EXPECT_EQ(yMin, -9.0);

  ZYR_GSEC_VERTEXLINE line;
  // Start has the larger x but the smaller y, so neither end can supply both maxima; the axes must
  // be compared separately.
  line.Start.Set(4, -1);
  line.End.Set(-2, 3);
  line.GetMaxMin(xMax, xMin, yMax, yMin);
  EXPECT_EQ(xMax, 4.0);
  EXPECT_EQ(xMin, -2.0);
  EXPECT_EQ(yMax, 3.0);
  EXPECT_EQ(yMin, -1.0);
}

TEST(SectRecords, PolygonMirrorRotateTranslate) {
  ZYR_GSEC_POLYGON p = polygonOf({{1, 2}, {-3, 4}});
  // Mode 2 leaves the points alone, 0 negates y and 1 negates x. The modes accumulate here: (1, 2)
  // stays, becomes (1, -2), then (-1, -2).
  p.Mirror(2);
  EXPECT_EQ(p.arVertex[0].dX, 1.0);
  EXPECT_EQ(p.arVertex[0].dY, 2.0);
  p.Mirror(0);
  EXPECT_EQ(p.arVertex[1].dX, -3.0);
  EXPECT_EQ(p.arVertex[1].dY, -4.0);
  p.Mirror(1);
  EXPECT_EQ(p.arVertex[0].dX, -1.0);
  EXPECT_EQ(p.arVertex[0].dY, -2.0);
  // Keeping the vertex order means a single mirror reverses the winding: a counter-clockwise
  // outline comes out clockwise.
  EXPECT_EQ(p.arVertex[1].dX, 3.0);  // order kept

  p.Translate(ZYR_GSEC_VERTEX(10, 20));
  EXPECT_EQ(p.arVertex[0].dX, 9.0);
  EXPECT_EQ(p.arVertex[0].dY, 18.0);

  // 90 degrees with pi as 3.14159265358979: x is about 1.6e-15, not exactly 0.
  ZYR_GSEC_POLYGON unit = polygonOf({{1, 0}});
  unit.Rotate(90);
  // Exact comparison needs the same truncated pi and the same order of operations as the rotation.
  const double a = 90 * 3.14159265358979 / 180;
  EXPECT_EQ(unit.arVertex[0].dX, std::cos(a));
  EXPECT_EQ(unit.arVertex[0].dY, std::sin(a));
  // The lower bound rules out pi at full double precision, whose cosine at 90 degrees is about
  // 6e-17.
  EXPECT_GT(unit.arVertex[0].dX, 1e-16);
  EXPECT_LT(unit.arVertex[0].dX, 1e-14);
  // Counter-clockwise about the origin.
  ZYR_GSEC_POLYGON q = polygonOf({{2, 1}});
  q.Rotate(30);
  const double b = 30 * 3.14159265358979 / 180;
  // About (1.232, 1.866); a clockwise turn would give (2.232, -0.134).
  EXPECT_DOUBLE_EQ(q.arVertex[0].dX, 2 * std::cos(b) - std::sin(b));
  EXPECT_DOUBLE_EQ(q.arVertex[0].dY, 2 * std::sin(b) + std::cos(b));
}

TEST(SectRecords, VertexOperations) {
  ZYR_GSEC_VERTEX v;
  EXPECT_EQ(v.dX, 0.0);
  EXPECT_EQ(v.dY, 0.0);
  EXPECT_EQ(&v.Set(1, 2), &v);
  // The comparison has no tolerance: 0.1 + 0.2 differs from 0.3 in the last bit. It compares
  // numbers, not bytes, so -0.0 equals 0.0 below.
  EXPECT_FALSE(ZYR_GSEC_VERTEX(0.1 + 0.2, 0).IsSame(ZYR_GSEC_VERTEX(0.3, 0)));
  EXPECT_TRUE(ZYR_GSEC_VERTEX(0.5, -0.0).IsSame(ZYR_GSEC_VERTEX(0.5, 0.0)));
  ZYR_GSEC_VERTEX_EX e;
  e.dBulge = 0.5;
  // Set also clears the bulge, so a bulge has to be assigned after the coordinates.
  e.Set(3, 4);
  EXPECT_EQ(e.dBulge, 0.0);
  EXPECT_EQ(e.dX, 3.0);
}

TEST(SectRecords, StiffnessCopyIncludesEveryField) {
  ZYR_SECT_STIFFNESS a;
  a.dExtra = 4.0;
  a.dStressZ[3] = 5.0;
  a.dIyz = 6.0;
  ZYR_SECT_STIFFNESS b;
  b = a;
  EXPECT_EQ(b.dExtra, 4.0);
  EXPECT_EQ(b.dStressZ[3], 5.0);
  EXPECT_EQ(b.dIyz, 6.0);
  b.Initialize();
  EXPECT_EQ(b.dExtra, 0.0);
  EXPECT_EQ(b.dStressZ[3], 0.0);
  EXPECT_EQ(b.dIyz, 0.0);
}

TEST(BarRecords, PlacedBarVertexAndGirderRowCopy) {
  ZYR_GSEC_MBAR_GEN bar;
  EXPECT_EQ(bar.dArea, 0.0);
  bar.dX = 3;
  bar.dY = 4;
  bar.dDia = 16;
  bar.dArea = 201;
  const ZYR_GSEC_VERTEX v = bar.GetVertex();
  EXPECT_EQ(v.dX, 3.0);
  EXPECT_EQ(v.dY, 4.0);

  ZYR_GSEC_MBAR_PSC row;
  EXPECT_EQ(row.dX, 0.0);
  row.strName = "row A";
  row.nNum = 5;
  row.dArea = 113;
  ZYR_GSEC_MBAR_PSC copy(row);
  // The copied row owns its name: renaming it must leave the original's text unchanged.
  copy.strName = "row B";
  EXPECT_STREQ(row.strName, "row A");
  EXPECT_EQ(copy.nNum, 5);
  EXPECT_EQ(copy.dArea, 113.0);
}
