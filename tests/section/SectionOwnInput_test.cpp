// Outline entries handed the record's own polygon and line arrays as their outputs, as a host
// placing a record's outline in place does: the call must give what it gives into separate
// arrays, though it empties its outputs before it reads the record.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/section/BuiltUpSupport.h"
#include "tests/support/OutlineArea.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using T = CZyrBase_SectTool;
using Tool = CZyrBase_Tool;
using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
using Lines = CArray<ZYR_GSEC_LINE, ZYR_GSEC_LINE&>;

// The arrays an entry writes: where they are the record's own, the record's fields.
struct Outputs {
  // Borrowed pointers: the arrays belong to the test body or to a record, which must outlive this
  // struct and stay where it is. out with in is the first outer and inner pair, out2 with in2 the
  // second.
  Polys* out;
  Polys* in;
  Polys* out2;
  Polys* in2;
  Lines* line;
};

struct OwnCase {
  const char* label;
  // Called twice per case, once for each run, so the aliased run starts from a full record of its
  // own.
  std::function<ZYR_GSEC_SHAPE_D()> record;
  // The arrays of the record that the host hands as outputs.
  std::function<Outputs(ZYR_GSEC_SHAPE_D&)> own;
  // Returns the entry's result, which the test needs to be 1, and passes it pos for the six values
  // it may write.
  std::function<int(const ZYR_GSEC_SHAPE_D&, const Outputs&, double* pos)> run;
  // The area the outline encloses (outer less inner, both pairs), worked by hand.
  double area;
};

// Numbers are written with the six decimals of std::to_string, so differences below that do not
// show. The bar closes each polygon, so the same vertices split differently give different text;
// an empty array gives an empty string.
std::string dump(const Polys& polys) {
  std::string s;
  for (int i = 0; i < polys.GetSize(); ++i) {
    for (int k = 0; k < polys[i].arVertex.GetSize(); ++k)
      s += std::to_string(polys[i].arVertex[k].dX) + "," + std::to_string(polys[i].arVertex[k].dY) + " ";
    s += "| ";
  }
  return s;
}

std::string dump(const Lines& lines) {
  std::string s;
  for (int i = 0; i < lines.GetSize(); ++i)
    s += std::to_string(lines[i].nStart) + "-" + std::to_string(lines[i].nEnd) + " ";
  return s;
}

// Sums both pairs whatever the entry writes. For an entry that fills only the first, the second
// must stay empty and add 0, or the hand-worked area is missed.
double enclosed(const Outputs& o) {
  return zyrtest::outlineIntegrals(*o.out, *o.in).area + zyrtest::outlineIntegrals(*o.out2, *o.in2).area;
}

// A 300 x 500 box with a 100 x 200 hole, corner at (40, -20): area 150000 - 20000.
ZYR_GSEC_SHAPE_D boxWithHole(int nType, const char* code) {
  // The dimension list is empty: the shape is carried by the polygons added below.
  ZYR_GSEC_SHAPE_D s = zyrtest::record(nType, code, {});
  ZYR_GSEC_POLYGON outer, hole;
  T::MakePolygon_Rect(40, -20, 340, 480, outer);
  T::MakePolygon_Rect(140, 130, 240, 330, hole);
  s.arOutPoly.Add(outer);
  s.arInPoly.Add(hole);
  return s;
}

// The same box as concrete around a 100 x 200 steel tube 10 thick: concrete 150000 - 20000,
// steel 20000 - 80 x 180.
ZYR_GSEC_SHAPE_D srcGeneral() {
  // The steel's outer ring has the same corners as the concrete's hole, so the two materials meet
  // without overlapping and their areas simply add: 130000 + 5600 = 135600.
  ZYR_GSEC_SHAPE_D s = boxWithHole(3, "GEN");
  ZYR_GSEC_POLYGON steel, steelHole;
  T::MakePolygon_Rect(140, 130, 240, 330, steel);
  T::MakePolygon_Rect(150, 140, 230, 320, steelHole);
  s.arSteelOutPoly.Add(steel);
  s.arSteelInPoly.Add(steelHole);
  return s;
}

// The second pair is empty in a record from boxWithHole, while srcPair below points at the steel
// arrays that srcGeneral fills, so there all four polygon arrays are both input and output.
Outputs plainPair(ZYR_GSEC_SHAPE_D& s) { return {&s.arOutPoly, &s.arInPoly, &s.arOutPoly2, &s.arInPoly2, &s.arLine}; }
Outputs srcPair(ZYR_GSEC_SHAPE_D& s) {
  return {&s.arOutPoly, &s.arInPoly, &s.arSteelOutPoly, &s.arSteelInPoly, &s.arLine};
}

// The kinds, segments and plates go to locals and are dropped; only the arrays in Outputs and pos
// are compared.
int fullForm(const ZYR_GSEC_SHAPE_D& s, const Outputs& o, double* pos) {
  CArray<int, int> kinds;
  CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> segments;
  Polys plates;
  return Tool::Get_SectionPolygonData(s, kinds, *o.out, *o.in, *o.out2, *o.in2, *o.line, segments, plates, pos, 5, 7,
                                      0);
}

std::vector<OwnCase> ownCases() {
  const double box = 150000.0 - 20000.0, tube = 20000.0 - 80.0 * 180.0;
  return {
      {"GeneralSimpleForm", [] { return boxWithHole(3, "GEN"); }, plainPair,
       [](const ZYR_GSEC_SHAPE_D& s, const Outputs& o, double* pos) {
         return Tool::Get_SectionPolygonData(s, *o.out, *o.in, pos, 5, 7);
       },
       box},
      {"GirderOutlineSimpleForm", [] { return boxWithHole(11, "VALU"); }, plainPair,
       [](const ZYR_GSEC_SHAPE_D& s, const Outputs& o, double* pos) {
         // The same overload as in the case above: only the record's type and code differ. The
         // next case takes this record straight to the function in T.
         return Tool::Get_SectionPolygonData(s, *o.out, *o.in, pos, 5, 7);
       },
       box},
      {"GirderOutlineWorker", [] { return boxWithHole(11, "VALU"); }, plainPair,
       [](const ZYR_GSEC_SHAPE_D& s, const Outputs& o, double* pos) {
         return T::Get_SectionPolygonData_PSC(s, *o.out, *o.in, pos, 5, 7);
       },
       box},
      {"GeneralFullForm", [] { return boxWithHole(3, "GEN"); }, plainPair, fullForm, box},
      {"GirderOutlineFullForm", [] { return boxWithHole(11, "VALU"); }, plainPair, fullForm, box},
      {"GeneralSrc", srcGeneral, srcPair,
       [](const ZYR_GSEC_SHAPE_D& s, const Outputs& o, double* pos) {
         // The steel's six values stay in this local and are not compared.
         double steel[6];
         return Tool::Get_SectionPolygonData_SRC(s, *o.out, *o.in, *o.out2, *o.in2, pos, steel, 5, 7);
       },
       box + tube},
      {"GeneralSrcGenerator", srcGeneral, srcPair,
       [](const ZYR_GSEC_SHAPE_D& s, const Outputs& o, double*) {
         // No result is taken from this call, so a fixed 1 stands in for it. pos is not passed on,
         // and the final loop compares zeros with zeros.
         T::Get_PolygonData_SRC_GEN(s, *o.out, *o.in, *o.out2, *o.in2);
         return 1;
       },
       box + tube},
      {"GirderPolygonsOfAComposite",
       [] {
         ZYR_GSEC_SHAPE_D s = boxWithHole(14, "CPPC");
         // A slab 600 wide and 50 thick over the girder.
         s.dSize2[0] = 600;
         s.dSize2[1] = 50;
         return s;
       },
       [](ZYR_GSEC_SHAPE_D& s) -> Outputs {
         return {&s.arOutPoly, &s.arInPoly, &s.arOutPoly2, &s.arInPoly2, &s.arLine};
       },
       [](const ZYR_GSEC_SHAPE_D& s, const Outputs& o, double* pos) {
         Lines slabLines;
         double girder[6];
         // The second pair goes ahead of the first here, so the record's filled arOutPoly and
         // arInPoly take the girder's places and the slab goes to the other two. The areas add to
         // 130000 + 30000 = 160000.
         return Tool::Get_SectionPolygonData_Composite(s, *o.out2, *o.out, *o.in2, *o.in, slabLines, *o.line, pos,
                                                       girder, 5, 7);
       },
       box + 600.0 * 50.0},
  };
}

}  // namespace

TEST(SectionOwnInput, OutlinesWrittenIntoTheRecordsOwnArrays) {
  for (const OwnCase& c : ownCases()) {
    SCOPED_TRACE(c.label);
    ZYR_GSEC_SHAPE_D given = c.record();
    Polys out, in, out2, in2;
    Lines line;
    const Outputs separate{&out, &in, &out2, &in2, &line};
    double pos[6] = {0, 0, 0, 0, 0, 0};
    const int expected = c.run(given, separate, pos);
    // A failure here ends the whole test, so the later cases do not run. The area check after it
    // ties the reference run to a figure worked by hand; otherwise two equally wrong runs would
    // agree.
    ASSERT_EQ(expected, 1);
    EXPECT_NEAR(enclosed(separate), c.area, 1e-6);

    ZYR_GSEC_SHAPE_D own = c.record();
    // aliased holds addresses inside own, so own must not be moved or replaced from here on. The
    // entry then gets own as a const reference while its outputs reach the same arrays.
    const Outputs aliased = c.own(own);
    double ownPos[6] = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(c.run(own, aliased, ownPos), expected);
    EXPECT_EQ(dump(*aliased.out), dump(out));
    EXPECT_EQ(dump(*aliased.in), dump(in));
    EXPECT_EQ(dump(*aliased.out2), dump(out2));
    EXPECT_EQ(dump(*aliased.in2), dump(in2));
    EXPECT_EQ(dump(*aliased.line), dump(line));
    // Exact equality, tighter than the six decimals of the dumps: both runs must do the same
    // arithmetic on the same input.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(ownPos[k], pos[k]) << k;
  }
}
