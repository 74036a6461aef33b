// Record unit conversion: each field by its own power of length (and force), every record
// between two unit settings and back, and refusals for unknown units.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/section/BuiltUpSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_Tool.h"
#include "zyrbase/section/ZyrBase_UnitCtrl.h"

// Fields of packed records are read by value (+x): a reference to a double at a 4-byte offset
// would be misaligned.

namespace {

// Packs the two codes into one setting. The codes are table positions, not factors: the constants
// below use length 0 for millimetres, 2 for metres and 3 for inches, and force 2, 3 and 5 for N,
// kN and kips.
T_ZYR_UNIT_INDEX unitOf(int length, int force) {
  T_ZYR_UNIT_INDEX u;
  u.nLengthUnit = length;
  u.nForceUnit = force;
  return u;
}

const T_ZYR_UNIT_INDEX kMmN = unitOf(0, 2);
const T_ZYR_UNIT_INDEX kMKn = unitOf(2, 3);
const T_ZYR_UNIT_INDEX kInKips = unitOf(3, 5);
// Only one half of each bad setting is bad: here length 7 is paired with the known force 2, and
// below force 9 is paired with the known length 0. A refusal can therefore be traced to the code
// that caused it.
const T_ZYR_UNIT_INDEX kUnknownLength = unitOf(7, 2);
const T_ZYR_UNIT_INDEX kUnknownForce = unitOf(0, 9);

// The property record's fields in storage order with their powers of length.
const int kStiffnessPowers[39] = {2, 1, 1, 4, 4, 1, 1, 2, 2, 4, 1, 1, 1, 1, 2, 2, 0, 1, 1, 1,
                                  1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 1, 1, 0, 6, 1, 1, 1, 1, 4};

// The record is 39 doubles in storage order.
std::array<double, 39> fieldsOf(const ZYR_SECT_STIFFNESS& s) {
  // Copying the bytes avoids touching fields by name or by reference. It relies on the record
  // being exactly 39 doubles, because sizeof s sets the byte count: a field added to the record
  // needs this array and the power table extended with it.
  std::array<double, 39> f;
  std::memcpy(f.data(), &s, sizeof s);
  return f;
}

// Field i holds i + 1, so no field is zero and no two are equal; a skipped, swapped or wrongly
// scaled field cannot hide. For example dCw, field 33 with power 6, starts at 34, the value the
// round trip test looks for.
ZYR_SECT_STIFFNESS numbered() {
  std::array<double, 39> f;
  for (int i = 0; i < 39; ++i) f[i] = 1.0 + i;
  ZYR_SECT_STIFFNESS s;
  std::memcpy(static_cast<void*>(&s), f.data(), sizeof s);
  return s;
}

// The tolerance is relative to the larger magnitude, so it works for 1e18 as well as for 1e-12.
// Two zeros are near, zero and a non-zero value are not, and a NaN never is. Both arguments are
// taken by value, so packed fields can be passed without the unary plus.
bool near(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fmax(std::fabs(a), std::fabs(b)); }

ZYR_GSEC_POLYGON polygonOf(std::initializer_list<ZYR_GSEC_VERTEX> pts) {
  ZYR_GSEC_POLYGON p;
  // Elements of an initializer list are const; the loop variable is a copy, which gives Add a
  // modifiable vertex.
  for (ZYR_GSEC_VERTEX v : pts) p.arVertex.Add(v);
  return p;
}

// Every vertex of got, times scale, on the vertex of want.
void expectScaled(const CZyrBase_Tool::PolygonArray& got, const CZyrBase_Tool::PolygonArray& want, double scale,
                  const char* what) {
  // The sizes are asserted before any indexing. A failed ASSERT leaves only this helper and the
  // calling test runs on. Two empty arrays pass without a single comparison, so callers have to
  // check for themselves that something was drawn. The tolerance of 1e-9 is in the unit of want,
  // which is millimetres in the tests here.
  ASSERT_EQ(got.GetSize(), want.GetSize()) << what;
  for (int i = 0; i < want.GetSize(); ++i) {
    ASSERT_EQ(got[i].arVertex.GetSize(), want[i].arVertex.GetSize()) << what << " polygon " << i;
    for (int k = 0; k < want[i].arVertex.GetSize(); ++k) {
      EXPECT_NEAR(got[i].arVertex[k].dX * scale, want[i].arVertex[k].dX, 1e-9) << what << " " << i << " " << k;
      EXPECT_NEAR(got[i].arVertex[k].dY * scale, want[i].arVertex[k].dY, 1e-9) << what << " " << i << " " << k;
    }
  }
}

}  // namespace

// Millimetres to metres: each field divided by 1000 to its power; the tangent and dExtra
// have no unit. Fields 25 to 38 (minimum radius, moduli, perimeters, warping constant, plastic
// axes, product of inertia) are converted too.
TEST(UnitCtrl, StiffnessFieldsByTheirOwnPowers) {
  CZyrBase_UnitCtrl ctrl;
  ZYR_SECT_STIFFNESS s = numbered();
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_SECT_STIFFNESS(s, kMmN, kMKn), 1);
  // The expected value is (i + 1) / 1000^power. Field 3 has power 4, so 4 becomes 4e-12; field 16
  // has power 0 and stays 17.
  for (int i = 0; i < 39; ++i)
    EXPECT_TRUE(near(fieldsOf(s)[i], (1.0 + i) / std::pow(1000.0, kStiffnessPowers[i])))
        << "field " << i << " = " << fieldsOf(s)[i];

  // The loop above goes by position in storage; this part goes by member name, which ties the
  // names to the powers. The inputs are picked so that the metre values are simple: a warping
  // constant of 1.0e18 divided by 1000^6 is 1.
  ZYR_SECT_STIFFNESS t;
  t.dArea = 1.0e6;
  t.dIyy = 1.0e12;
  t.dCy = 1000;
  t.dQyb = 1.0e6;
  t.dZy = 1.0e9;
  t.dZpy = 2.0e9;
  t.dCw = 1.0e18;
  t.dRmin = 50;
  t.dTanTheta = 0.5;
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_SECT_STIFFNESS(t, kMmN, kMKn), 1);
  EXPECT_DOUBLE_EQ(t.dArea, 1.0);
  EXPECT_DOUBLE_EQ(t.dIyy, 1.0);
  EXPECT_DOUBLE_EQ(t.dCy, 1.0);
  EXPECT_DOUBLE_EQ(t.dQyb, 1.0);
  EXPECT_DOUBLE_EQ(t.dZy, 1.0);
  EXPECT_DOUBLE_EQ(t.dZpy, 2.0);
  EXPECT_DOUBLE_EQ(t.dCw, 1.0);
  EXPECT_DOUBLE_EQ(t.dRmin, 0.05);
  // Compared exactly, not nearly: a ratio must not pass through a multiplication that could round
  // it.
  EXPECT_EQ(t.dTanTheta, 0.5);
}

// A record and its converted copy describe the same section: Zy = Iyy / c in any unit.
TEST(UnitCtrl, ConvertedPropertiesStayConsistent) {
  CZyrBase_UnitCtrl ctrl;
  ZYR_SECT_STIFFNESS s;
  s.dIyy = 237044213.9;
  s.dCzp = 200;
  // Derived in millimetres from the two fields above, about 1185221. After conversion Iyy is about
  // 569.5 and dCzp about 7.874, and their quotient, about 72.33, must be what dZy was converted to
  // on its own.
  s.dZy = s.dIyy / s.dCzp;
  s.dArea = 8411.75;
  s.dRy = std::sqrt(s.dIyy / s.dArea);
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_SECT_STIFFNESS(s, kMmN, kInKips), 1);
  EXPECT_DOUBLE_EQ(s.dZy, s.dIyy / s.dCzp);
  EXPECT_DOUBLE_EQ(s.dRy, std::sqrt(s.dIyy / s.dArea));
  // The two ratio checks above would also hold if nothing had been converted. This one proves that
  // the lengths did move to inches.
  EXPECT_NEAR(s.dCzp, 200 / 25.4, 1e-12);
}

// The second method for every power of length: a section computed in millimetres and then
// converted must equal the same section computed from its dimensions in the target unit
// (the host's road: convert the shape record, then compute). A field converted by a wrong
// power differs by a factor of the length ratio, far outside the rounding allowed here.
TEST(UnitCtrl, ConvertedPropertiesEqualTheSectionComputedInTheTargetUnit) {
  struct Case {
    const char* code;
    // Dimensions that a case does not list are 0. Zero is zero in both units, so omitted entries
    // look the same to the calculator on both roads.
    double dims[8];
    const char* option = "";
  };
  const Case cases[] = {
      {"L", {150, 90, 9, 12}},
      {"C", {220, 400, 10, 10, 200, 10}},
      {"H", {400, 300, 10, 16, 200, 20, 18, 0}},
      {"T", {200, 150, 8, 12}},
      {"B", {500, 300, 12, 20, 200, 16}},
      {"P", {318.5, 10.3}},
      {"SR", {100}},
      {"SB", {300, 120}},
      {"2L", {100, 75, 8, 8, 10}},
      {"2C", {200, 80, 7.5, 11, 10}},
      {"CC", {150, 50, 3.2, 4, 20}},
      {"CC", {150, 50, 3.2, 4, 0}, "2I"},
      {"URIB", {260, 320, 220, 8, 40}},
      {"OCT", {400, 300, 60, 50, 10}},
      {"SOCT", {400, 300, 60, 50}},
      {"TRK", {200, 500, 10}},
      {"STRK", {200, 500}},
      {"HTRK", {200, 300}},
      {"CL", {100, 100, 10, 10, 10}},
      {"CB", {300, 200, 6, 12}},
  };
  struct Target {
    T_ZYR_UNIT_INDEX unit;
    // Not used to convert anything: it only sizes the tolerance and labels the trace. The
    // conversions take their factor from the unit setting, so this is an independent figure.
    double mmPerUnit;
  };
  const Target targets[] = {{kInKips, 25.4}, {kMKn, 1000.0}};
  CZyrBase_UnitCtrl ctrl;
  for (const Target& target : targets) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.code << " " << c.option << " per " << target.mmPerUnit << " mm");
      ZYR_SECT_STIFFNESS inMm;
      ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(c.code), c.dims, inMm, CString(c.option)), 1);
      ZYR_GSEC_SHAPE_D shape;
      shape.strShape = c.code;
      for (int i = 0; i < 8; ++i) shape.dSize[i] = c.dims[i];
      // Converts the dimensions before the second calculation. The option string is no part of
      // this record, so it is passed again below; without it the second \"CC\" case would compare
      // two different sections.
      ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(shape, kMmN, target.unit), 1);
      ZYR_SECT_STIFFNESS direct;
      ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(shape.strShape, shape.dSize, direct, CString(c.option)), 1);

      ZYR_SECT_STIFFNESS converted = inMm;
      ASSERT_EQ(ctrl.ConvertUnit_ZYR_SECT_STIFFNESS(converted, kMmN, target.unit), 1);
      // Largest dimension of the case in the target unit, the length scale for the absolute part
      // of the tolerance below.
      double size = 0;
      for (double d : c.dims) size = std::fmax(size, d / target.mmPerUnit);
      const std::array<double, 39> got = fieldsOf(converted), want = fieldsOf(direct);
      for (int i = 0; i < 39; ++i) {
        // The relative part alone would fail for fields that should be zero, such as the product
        // of inertia of a symmetric section, where only rounding residue is left. The second part
        // allows 1e-12 of the largest dimension raised to the field's power: for the \"H\" case in
        // metres and power 4 that is 1e-12 * 0.4^4 = 2.56e-14.
        const double tol = 1e-9 * std::fabs(want[i]) + 1e-12 * std::pow(size, kStiffnessPowers[i]);
        EXPECT_NEAR(got[i], want[i], tol) << "field " << i;
      }
    }
  }

  // A general section: its polygons converted with the shape record, against the properties
  // converted after the computation.
  ZYR_GSEC_SHAPE_D shape;
  // An unequal angle of 150 by 100 with legs 12 thick, and an 80 by 5 hole inside the long leg. By
  // hand the net area is 1800 + 1056 - 400 = 2456. The shape has no axis of symmetry, so its
  // product of inertia is not zero and power 4 gets a real test there.
  ZYR_GSEC_POLYGON ell = polygonOf({{0, 0}, {150, 0}, {150, 12}, {12, 12}, {12, 100}, {0, 100}});
  ZYR_GSEC_POLYGON hole = polygonOf({{40, 3}, {120, 3}, {120, 8}, {40, 8}});
  shape.arOutPoly.Add(ell);
  shape.arInPoly.Add(hole);
  ZYR_SECT_STIFFNESS converted;
  ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(shape.arOutPoly, shape.arInPoly, converted, 0, 0, 0), 1);
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_SECT_STIFFNESS(converted, kMmN, kInKips), 1);
  // The shape is converted in place, so this has to come after the calculation in millimetres
  // above and before the direct one below.
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(shape, kMmN, kInKips), 1);
  ZYR_SECT_STIFFNESS direct;
  ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(shape.arOutPoly, shape.arInPoly, direct, 0, 0, 0), 1);
  const std::array<double, 39> got = fieldsOf(converted), want = fieldsOf(direct);
  for (int i = 0; i < 39; ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9 * std::fabs(want[i]) + 1e-12 * std::pow(150 / 25.4, kStiffnessPowers[i]))
        << "general, field " << i;
}

// Every record from millimetres and newtons to inches and kips and back is unchanged (up to
// rounding), and the way there changed it.
TEST(UnitCtrl, EveryRecordThereAndBack) {
  CZyrBase_UnitCtrl ctrl;

  ZYR_SECT_STIFFNESS stiff = numbered();
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_SECT_STIFFNESS(stiff, kMmN, kInKips), 1);
  // A conversion that did nothing in either direction would survive the round trip, so the state
  // in between is checked too. With power 6, 34 becomes about 1.27e-7.
  EXPECT_FALSE(near(stiff.dCw, 34.0));
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_SECT_STIFFNESS(stiff, kInKips, kMmN), 1);
  for (int i = 0; i < 39; ++i) EXPECT_TRUE(near(fieldsOf(stiff)[i], 1.0 + i)) << i;

  ZYR_GSEC_SHAPE_D shape;
  shape.dSize[0] = 400;
  // Entry 59 is the last of the 60 read back below, so a conversion that stops short of the end of
  // the array is noticed.
  shape.dSize[59] = 7;
  shape.dSize2[15] = 300;
  shape.dRefPos[1] = -50;
  ZYR_GSEC_VERTEX v(10, -20);
  shape.arVertex.Add(v);
  ZYR_GSEC_POLYGON square = polygonOf({{0, 0}, {100, 0}, {100, 100}});
  // Puts the same three-vertex polygon into the six polygon lists, because a list left out of the
  // conversion would otherwise go unseen. Two of them are read back below: arSteelInPoly in inches
  // and arInPoly2 after the return.
  for (auto* ar : {&shape.arOutPoly, &shape.arInPoly, &shape.arOutPoly2, &shape.arInPoly2, &shape.arSteelOutPoly,
                   &shape.arSteelInPoly})
    ar->Add(square);
  // Only the thickness of 12 is a length here. The integers and the reserved values 5 and 6 have
  // no unit and are expected back exactly, even while the record is in inches.
  ZYR_GSEC_LINE line = {0, 2, 12.0, 3, {5.0, 6.0}};
  shape.arLine.Add(line);
  shape.dMatl[0] = 205000;
  shape.dMatl[1] = 0.3;
  // A copy taken before the first call, since the conversions overwrite the record they are given.
  const ZYR_GSEC_SHAPE_D before = shape;
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(shape, kMmN, kInKips), 1);
  EXPECT_DOUBLE_EQ(shape.dSize[0], 400 / 25.4);
  EXPECT_DOUBLE_EQ(shape.arSteelInPoly[0].arVertex[1].dX, 100 / 25.4);
  EXPECT_DOUBLE_EQ(+shape.arLine[0].dThick, 12 / 25.4);
  EXPECT_EQ(+shape.arLine[0].nEnd, 2);
  EXPECT_EQ(+shape.arLine[0].dReserved[0], 5.0);
  EXPECT_EQ(shape.dMatl[1], 0.3);
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(shape, kInKips, kMmN), 1);
  for (int i = 0; i < 60; ++i) EXPECT_TRUE(near(shape.dSize[i], before.dSize[i])) << i;
  EXPECT_TRUE(near(shape.dSize2[15], 300));
  EXPECT_TRUE(near(shape.dRefPos[1], -50));
  EXPECT_TRUE(near(shape.arVertex[0].dY, -20));
  EXPECT_TRUE(near(shape.arInPoly2[0].arVertex[2].dY, 100));
  EXPECT_TRUE(near(+shape.arLine[0].dThick, 12));
  EXPECT_TRUE(near(shape.dMatl[0], 205000));

  ZYR_GSEC_REBAR_BEAM beam;
  beam.nMode = 1;
  // In order: spacing 150, number 4, distance 50, two diameters and two areas. The number is
  // stored as a double among lengths, so its type does not show that it must be left alone.
  ZYR_GSEC_MBAR_BEAM layer = {150, 4, 50, {22, 19}, {380, 284}};
  beam.arTopBar.Add(layer);
  beam.arBotBar.Add(layer);
  beam.dLength = 6000;
  beam.HBar = {{1, 2, 3, 4, 5}, {100, 200, 300, 400}, 78.5};
  beam.StBar = {{6, 7}, {10, 20, 30, 40}, 113};
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_BEAM(beam, kMmN, kInKips), 1);
  EXPECT_DOUBLE_EQ(+beam.arBotBar[0].dSpace, 150 / 25.4);
  EXPECT_EQ(+beam.arBotBar[0].dNum, 4.0);  // a count
  // Areas go by the square of the ratio: 284 / 645.16 is about 0.44. Scaled like a length it would
  // be about 11.18.
  EXPECT_DOUBLE_EQ(+beam.arTopBar[0].dArea[1], 284 / (25.4 * 25.4));
  EXPECT_EQ(+beam.HBar.nValue[4], 5);
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_BEAM(beam, kInKips, kMmN), 1);
  EXPECT_TRUE(near(beam.arTopBar[0].dDist, 50));
  EXPECT_TRUE(near(beam.arBotBar[0].dDia[0], 22));
  EXPECT_TRUE(near(+beam.dLength, 6000));
  EXPECT_TRUE(near(beam.HBar.dLength[3], 400));
  EXPECT_TRUE(near(beam.HBar.dArea, 78.5));
  EXPECT_TRUE(near(beam.StBar.dLength[0], 10));
  EXPECT_TRUE(near(beam.StBar.dArea, 113));

  ZYR_GSEC_REBAR_COLUMN column;
  column.nAbsPos = 1;
  // In order: three counts, the cover of 60, then diameters and areas as three groups of two. The
  // ring goes to metres, not inches, so the expected cover is simply 0.06.
  ZYR_GSEC_MBAR_COLUMN ring = {{4, 2, 2}, 60, {{25, 22}, {22, 22}, {19, 19}}, {{491, 380}, {380, 380}, {284, 284}}};
  column.arMBar.Add(ring);
  ZYR_GSEC_MBAR_GEN user;
  user.dX = 100;
  user.dY = -100;
  user.dDia = 25;
  user.dArea = 491;
  column.arUserBar.Add(user);
  column.StBar = {{1, 2}, {150, 300}, 78.5};
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_COLUMN(column, kMmN, kMKn), 1);
  EXPECT_DOUBLE_EQ(+column.arMBar[0].dCover, 0.06);
  EXPECT_EQ(+column.arMBar[0].nNum[0], 4);
  EXPECT_DOUBLE_EQ(+column.arUserBar[0].dArea, 491e-6);
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_COLUMN(column, kMKn, kMmN), 1);
  EXPECT_TRUE(near(column.arMBar[0].dDia[2][1], 19));
  EXPECT_TRUE(near(column.arMBar[0].dArea[0][0], 491));
  EXPECT_TRUE(near(column.arUserBar[0].dY, -100));
  EXPECT_TRUE(near(column.StBar.dLength[1], 300));
  EXPECT_TRUE(near(column.StBar.dArea, 78.5));

  ZYR_GSEC_REBAR_PSC psc;
  ZYR_GSEC_MBAR_PSC row;
  // The name and the count travel with the row and must come back as they were, while the four
  // lengths and the area are scaled.
  row.strName = "A";
  row.nNum = 5;
  row.dX = 120;
  row.dDist = 80;
  row.dSpace = 100;
  row.dDia = 15.2;
  row.dArea = 138.7;
  psc.arMBar.Add(row);
  psc.SBar = {3, 13, 127};
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_PSC(psc, kMmN, kInKips), 1);
  EXPECT_DOUBLE_EQ(+psc.arMBar[0].dSpace, 100 / 25.4);
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_PSC(psc, kInKips, kMmN), 1);
  EXPECT_TRUE(near(psc.arMBar[0].dX, 120));
  EXPECT_TRUE(near(psc.arMBar[0].dDist, 80));
  EXPECT_TRUE(near(psc.arMBar[0].dDia, 15.2));
  EXPECT_TRUE(near(psc.arMBar[0].dArea, 138.7));
  EXPECT_EQ(psc.arMBar[0].nNum, 5);
  EXPECT_STREQ(psc.arMBar[0].strName, "A");
  EXPECT_TRUE(near(psc.SBar.dDia, 13));
  EXPECT_TRUE(near(psc.SBar.dArea, 127));
  EXPECT_EQ(+psc.SBar.nNum, 3);

  // Four lengths, three areas and three inertias, with powers 1, 2 and 4. The values are chosen so
  // that they become small whole numbers in metres: 4000 gives 4, 3e6 gives 3 and 2e12 gives 2.
  ZYR_SPSC_SECT_STIFFNESS girder = {{1000, 2000, 3000, 4000}, {1e6, 2e6, 3e6}, {1e12, 2e12, 3e12}};
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_SPSC_SECT_STIFFNESS(girder, kMmN, kMKn), 1);
  EXPECT_DOUBLE_EQ(+girder.dLen[3], 4.0);
  EXPECT_DOUBLE_EQ(+girder.dArea[2], 3.0);
  EXPECT_DOUBLE_EQ(+girder.dInertia[1], 2.0);
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_SPSC_SECT_STIFFNESS(girder, kMKn, kMmN), 1);
  EXPECT_TRUE(near(girder.dInertia[0], 1e12));

  ZYR_SPSC_COOR coor;
  // Both lists are filled in step, because the conversion accepts only lists of equal length; a
  // later test feeds it unequal ones.
  for (double d : {100.0, 200.0, 300.0}) {
    coor.arCoor[0].Add(d);
    coor.arCoor[1].Add(d);
  }
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_SPSC_COOR(coor, kMmN, kMKn), 1);
  EXPECT_DOUBLE_EQ(coor.arCoor[1][2], 0.3);
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_SPSC_COOR(coor, kMKn, kMmN), 1);
  EXPECT_TRUE(near(coor.arCoor[0][1], 200));
}

// The bar records of a column and a girder from millimetres to metres, each field against
// its value worked by hand: lengths by 1e-3, areas by 1e-6, counts as they are. (A round trip
// alone would not see a field scaled twice: it would be scaled back twice.)
TEST(UnitCtrl, BarRecordsMillimetresToMetres) {
  CZyrBase_UnitCtrl ctrl;
  ZYR_GSEC_REBAR_COLUMN column;
  // The six diameters differ from each other, and so do the six areas, so a mixed-up group or
  // column index shows. The array holds its own copy of the ring, which leaves this one in
  // millimetres as the source of the expected values.
  ZYR_GSEC_MBAR_COLUMN ring = {{4, 2, 2}, 60, {{25, 22}, {20, 16}, {19, 13}}, {{491, 380}, {314, 201}, {284, 133}}};
  column.arMBar.Add(ring);
  column.StBar = {{1, 2}, {150, 300}, 78.5};
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_COLUMN(column, kMmN, kMKn), 1);
  const ZYR_GSEC_MBAR_COLUMN& m = column.arMBar[0];
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(+m.nNum[g], ring.nNum[g]) << g;
    for (int k = 0; k < 2; ++k) {
      EXPECT_TRUE(near(m.dDia[g][k], ring.dDia[g][k] * 1e-3)) << g << " " << k;
      // For the last area, 133 becomes 133e-6; treated as a length it would come out as 0.133.
      EXPECT_TRUE(near(m.dArea[g][k], ring.dArea[g][k] * 1e-6)) << g << " " << k;
    }
  }
  EXPECT_TRUE(near(column.StBar.dLength[0], 0.15));
  EXPECT_TRUE(near(column.StBar.dLength[1], 0.3));
  EXPECT_TRUE(near(column.StBar.dArea, 78.5e-6));
  EXPECT_EQ(+column.StBar.nValue[1], 2);

  // The row list is empty here. The call must still answer 1 and convert the bars in SBar.
  ZYR_GSEC_REBAR_PSC psc;
  psc.SBar = {3, 13, 127};
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_PSC(psc, kMmN, kMKn), 1);
  EXPECT_TRUE(near(psc.SBar.dDia, 0.013));
  EXPECT_TRUE(near(psc.SBar.dArea, 127e-6));
  EXPECT_EQ(+psc.SBar.nNum, 3);

  // An unknown unit: the girder's bars are refused unchanged too.
  zyrtest::AssertRecorder asserts;
  ZYR_GSEC_SBAR_PSC bar = {3, 13, 127};
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SBAR_PSC(bar, kMmN, kUnknownLength), 0);
  EXPECT_EQ(+bar.dDia, 13.0);
  EXPECT_EQ(+bar.dArea, 127.0);
}

// Each record's own entry answers exactly 1 when it converts and 0, with the record as it
// was, for an unknown unit; the beam's bar records against values worked by hand.
TEST(UnitCtrl, EachBarRecordAnswersOneOrRefusesUnchanged) {
  CZyrBase_UnitCtrl ctrl;
  zyrtest::AssertRecorder asserts;
  ZYR_GSEC_HBAR_BEAM h = {{1, 2, 3, 4, 5}, {100, 200, 300, 400}, 78.5};
  ZYR_GSEC_STBAR_BEAM st = {{6, 7}, {10, 20, 30, 40}, 113};
  ZYR_GSEC_MBAR_COLUMN ring = {{4, 2, 2}, 60, {{25, 22}, {20, 16}, {19, 13}}, {{491, 380}, {314, 201}, {284, 133}}};
  ZYR_GSEC_STBAR_COLUMN tie = {{1, 2}, {150, 300}, 78.5};
  ZYR_GSEC_MBAR_PSC row;
  row.dX = 120;
  row.dArea = 138.7;
  ZYR_GSEC_REBAR_PSC psc;
  // The record keeps its own copy of the row, so the refusal through psc and the later conversion
  // of row do not affect each other.
  psc.arMBar.Add(row);
  psc.SBar = {3, 13, 127};
  ZYR_GSEC_LINE line = {0, 2, 12.0, 3, {5.0, 6.0}};

  // The refusals come first and the same records are converted further down. A refusal that had
  // already scaled something would therefore spoil the hand-worked values there as well as the
  // checks in between.
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_HBAR_BEAM(h, kMmN, kUnknownLength), 0);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_STBAR_BEAM(st, kMmN, kUnknownLength), 0);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_MBAR_COLUMN(ring, kMmN, kUnknownLength), 0);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_STBAR_COLUMN(tie, kMmN, kUnknownLength), 0);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_MBAR_PSC(row, kMmN, kUnknownLength), 0);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_PSC(psc, kMmN, kUnknownLength), 0);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_LINE(line, kMmN, kUnknownLength), 0);
  EXPECT_EQ(+h.dArea, 78.5);
  EXPECT_EQ(+st.dLength[3], 40.0);
  EXPECT_EQ(+ring.dCover, 60.0);
  EXPECT_EQ(+tie.dArea, 78.5);
  EXPECT_EQ(row.dX, 120.0);
  EXPECT_EQ(psc.arMBar[0].dArea, 138.7);
  EXPECT_EQ(+psc.SBar.dDia, 13.0);
  EXPECT_EQ(+line.dThick, 12.0);
  EXPECT_GT(asserts.count(), 0);

  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_HBAR_BEAM(h, kMmN, kMKn), 1);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_STBAR_BEAM(st, kMmN, kMKn), 1);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_MBAR_COLUMN(ring, kMmN, kMKn), 1);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_STBAR_COLUMN(tie, kMmN, kMKn), 1);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_MBAR_PSC(row, kMmN, kMKn), 1);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_LINE(line, kMmN, kMKn), 1);
  for (int i = 0; i < 4; ++i) {
    // Expected are 0.1, 0.2, 0.3 and 0.4. The comparison is a near one because 0.1 * 3 is not
    // exactly 0.3 in binary floating point.
    EXPECT_TRUE(near(h.dLength[i], 0.1 * (i + 1))) << i;
    EXPECT_TRUE(near(st.dLength[i], 0.01 * (i + 1))) << i;
  }
  EXPECT_TRUE(near(h.dArea, 78.5e-6));
  EXPECT_TRUE(near(st.dArea, 113e-6));
  EXPECT_EQ(+h.nValue[4], 5);
  EXPECT_TRUE(near(row.dX, 0.12));
  EXPECT_TRUE(near(row.dArea, 138.7e-6));
  EXPECT_TRUE(near(line.dThick, 0.012));
}

// The material values are ratios (the modular ratio and two Poisson's ratios the transformed
// web of a girder is drawn with): no unit changes them. The composite parts are the host's.
TEST(UnitCtrl, MaterialValuesAndPartsAreKept) {
  CZyrBase_UnitCtrl ctrl;
  ZYR_GSEC_SHAPE_D shape;
  // The two settings differ in both length and force, so a value treated as a stress would change:
  // 6 N/mm2 would become 6000 kN/m2. The exact comparisons below rule that out.
  shape.dMatl[0] = 6.0;
  shape.dMatl[1] = 0.2;
  shape.dMatl[2] = 1.5;
  ZYR_GSEC_PART part;
  // As an area this would become 1e-4 in square metres. The conversion leaves it at 100, so
  // whoever fills the parts has to convert them.
  part.SectProp[0].dArea = 100;
  shape.arPart.Add(part);
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(shape, kMmN, kMKn), 1);
  EXPECT_EQ(shape.dMatl[0], 6.0);
  EXPECT_EQ(shape.dMatl[1], 0.2);
  EXPECT_EQ(shape.dMatl[2], 1.5);
  EXPECT_EQ(shape.arPart[0].SectProp[0].dArea, 100.0);  // parts are the host's
}

// A girder with transformed webs converted with its record keeps its shape: the outline
// drawn from the record in metres is the outline drawn in millimetres, scaled, web bands
// (thickness times the material ratio) included.
TEST(UnitCtrl, TransformedWebGirderOutlineScalesWithItsRecord) {
  const double side[31] = {500, 0, 0, 0, 3000, 500, 0, 0, 0, 1000, 1000, 0, 0, 3000, 0, 0,
                           1000, 1000, 500, 0, 0, 0, 0, 0, 0, 500, 500, 500, 1000, 500, 500};
  ZYR_GSEC_SHAPE_D inMm;
  inMm.nType = 11;
  inMm.strShape = "CMPW";
  for (int k = 0; k < 31; ++k) inMm.dSize[k] = side[k];
  inMm.dSize[34] = 1500;
  // It sits at the far end of dSize, away from the outline dimensions. Left at 12 in the converted
  // record, it would mean a web 12 metres thick.
  inMm.dSize[59] = 12;  // web thickness
  inMm.nPscOption[5] = 1;
  inMm.dMatl[0] = 6.0;
  inMm.dMatl[1] = 0.3;
  inMm.dMatl[2] = 0.2;
  ZYR_GSEC_SHAPE_D inM = inMm;
  CZyrBase_UnitCtrl ctrl;
  ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(inM, kMmN, kMKn), 1);

  CZyrBase_Tool::PolygonArray outMm, holesMm, outM, holesM;
  double posMm[6], posM[6];
  ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData(inMm, outMm, holesMm, posMm, 0, 0), 1);
  ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData(inM, outM, holesM, posM, 0, 0), 1);
  // One outer outline and one void are required before comparing; otherwise two drawings that both
  // came out empty would agree.
  ASSERT_EQ(outMm.GetSize(), 1);
  ASSERT_EQ(holesMm.GetSize(), 1);
  expectScaled(outM, outMm, 1000, "outer");
  expectScaled(holesM, holesMm, 1000, "void");
}

TEST(UnitCtrl, SameSettingChangesNothing) {
  CZyrBase_UnitCtrl ctrl;
  for (int length = 0; length <= 4; ++length) {
    const T_ZYR_UNIT_INDEX u = unitOf(length, 4);
    ZYR_SECT_STIFFNESS s = numbered();
    const ZYR_SECT_STIFFNESS before = s;
    EXPECT_EQ(ctrl.ConvertUnit_ZYR_SECT_STIFFNESS(s, u, u), 1);
    // Compares bytes instead of using a tolerance: the factor between equal units has to be
    // exactly 1, since even a rounding in the last digit fails here. Length codes 0 to 4 are run,
    // and the call must accept each of them.
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << length;
  }
}

// An unknown unit refuses before anything changes; only the empty polygon (no element to
// convert) answers 1.
TEST(UnitCtrl, UnknownUnitsAreRefusedUnchanged) {
  zyrtest::AssertRecorder asserts;
  CZyrBase_UnitCtrl ctrl;

  ZYR_SECT_STIFFNESS s = numbered();
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_SECT_STIFFNESS(s, kMmN, kUnknownLength), 0);
  for (int i = 0; i < 39; ++i) EXPECT_EQ(fieldsOf(s)[i], 1.0 + i) << i;

  ZYR_GSEC_VERTEX v(5, 6);
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_VERTEX(v, kMmN, kUnknownLength), 0);
  EXPECT_EQ(v.dX, 5.0);

  ZYR_GSEC_SHAPE_D shape;
  shape.dSize[0] = 400;
  shape.dMatl[0] = 1;
  // The length unit is valid here and the force unit is not. No field checked in this record is
  // scaled by force, yet the call must refuse, so both halves of the setting are validated before
  // dSize is touched.
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(shape, kMmN, kUnknownForce), 0);
  EXPECT_EQ(shape.dSize[0], 400.0);
  EXPECT_EQ(shape.dMatl[0], 1.0);

  ZYR_GSEC_REBAR_BEAM beam;
  // This is the beam's own field, next to its nested bar records. It would show a conversion that
  // scaled it first and was refused only when it reached the nested records.
  beam.dLength = 6000;
  beam.HBar = {};
  beam.StBar = {};
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_BEAM(beam, kMmN, kUnknownLength), 0);
  EXPECT_EQ(+beam.dLength, 6000.0);

  ZYR_GSEC_REBAR_COLUMN column;
  column.StBar = {{0, 0}, {150, 300}, 78.5};
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_COLUMN(column, kMmN, kUnknownLength), 0);
  EXPECT_EQ(+column.StBar.dLength[0], 150.0);

  ZYR_SPSC_SECT_STIFFNESS girder = {{1, 2, 3, 4}, {5, 6, 7}, {8, 9, 10}};
  // Here the source unit is the unknown one; the other calls in this test have a bad target. Both
  // ends must be checked.
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_SPSC_SECT_STIFFNESS(girder, kUnknownLength, kMmN), 0);
  EXPECT_EQ(+girder.dLen[0], 1.0);

  ZYR_GSEC_POLYGON empty;
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_GSEC_POLYGON(empty, kMmN, kUnknownLength), 1);
  EXPECT_GT(asserts.count(), 0);
}

TEST(UnitCtrl, CoordinateListsOfDifferentLengthsAreRefused) {
  CZyrBase_UnitCtrl ctrl;
  ZYR_SPSC_COOR coor;
  for (double d : {1.0, 2.0, 3.0}) coor.arCoor[0].Add(d);
  for (double d : {1.0, 2.0, 3.0, 4.0}) coor.arCoor[1].Add(d);
  // Both units are known, so the answer 0 can come only from the lengths, 3 against 4. The last
  // entries are read because a conversion that ran before noticing would have left 0.003 and
  // 0.004.
  EXPECT_EQ(ctrl.ConvertUnit_ZYR_SPSC_COOR(coor, kMmN, kMKn), 0);
  EXPECT_EQ(coor.arCoor[0][2], 3.0);
  EXPECT_EQ(coor.arCoor[1][3], 4.0);
}

// A stiffened girder converted with its record keeps its shape: the outline drawn from the
// record converted to metres is the outline drawn in millimetres, scaled. The stiffeners'
// dimensions and running distances are lengths like the plates' and move with them.
TEST(UnitCtrl, StiffenedGirderOutlineScalesWithItsRecord) {
  // Builds one entry of the stiffener catalogue. The groups refer to it by name, so the name must
  // match the string used in their items. The dimensions fill dSize from the front and must not
  // outnumber its entries.
  auto stiffenerShape = [](const char* name, int kind, std::initializer_list<double> dims) {
    ST_STIFF_SHAPE_D sh;
    sh.strName = name;
    sh.nKind = kind;
    int k = 0;
    for (double d : dims) sh.dSize[k++] = d;
    return sh;
  };
  auto group = [](int plate, int baseLine, int direction, std::initializer_list<std::pair<double, const char*>> items,
                  int side) {
    // Builds the stiffeners on one plate. Each item carries its distance, a length that the
    // conversion has to reach through two nested lists, and the name of its shape. nNum is set to
    // the number of items so that it agrees with arData.
    ST_SECT_SOD_STIFF_SUB_D g;
    g.nKind = plate;
    g.nPos = baseLine;
    g.nFlag = direction;
    for (auto [step, shape] : items) {
      ST_SECT_SOD_STIFF_DATA_D d;
      d.dValue = step;
      d.strShape = shape;
      d.nSide = side;
      g.arData.Add(d);
    }
    g.nNum = int(items.size());
    return g;
  };
  // Takes the record by value, so the bare girder stays as it is. The loop below calls it twice to
  // build the millimetre record and the one to be converted independently of each other.
  auto withStiffeners = [&](ZYR_GSEC_SHAPE_D s) {
    ST_STIFF_SHAPE_D shapes[] = {stiffenerShape("FB", 0, {180, 16}), stiffenerShape("T", 1, {250, 150, 12, 16}),
                                 stiffenerShape("U", 2, {260, 320, 220, 8, 40})};
    for (ST_STIFF_SHAPE_D& sh : shapes) s.SectBase.arStiffShape.Add(sh);
    ST_SECT_SOD_STIFF_SUB_D groups[] = {group(0, 1, 0, {{300, "U"}, {600, "U"}}, 0),
                                        group(1, 0, 0, {{400, "FB"}, {500, "T"}}, 2),
                                        group(2, 0, 1, {{350, "T"}}, 1)};
    for (ST_SECT_SOD_STIFF_SUB_D& g : groups) s.SectBase.arStiffSub.Add(g);
    return s;
  };
  ZYR_GSEC_SHAPE_D box;
  box.nType = 17;
  const double boxDims[] = {1500, 2000, 1500, 300, 1800, 300, 2200, 14, 20, 12, 12};
  for (int k = 0; k < 11; ++k) box.dSize[k] = boxDims[k];
  box.dSize2[0] = 0;
  box.dSize2[1] = 1200;
  ZYR_GSEC_SHAPE_D ig;
  ig.nType = 18;
  const double iDims[] = {400, 400, 300, 300, 1800, 25, 30, 14};
  for (int k = 0; k < 8; ++k) ig.dSize[k] = iDims[k];

  CZyrBase_UnitCtrl ctrl;
  for (const ZYR_GSEC_SHAPE_D& bare : {box, ig}) {
    SCOPED_TRACE(bare.nType);
    const ZYR_GSEC_SHAPE_D inMm = withStiffeners(bare);
    ZYR_GSEC_SHAPE_D inM = withStiffeners(bare);
    ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(inM, kMmN, kMKn), 1);

    CZyrBase_Tool::KindArray kMm, kM;
    CZyrBase_Tool::PolygonArray outMm, inPolyMm, outM, inPolyM;
    CZyrBase_Tool::LineArray lines;
    CZyrBase_Tool::VertexLineArray segs;
    double posMm[6], posM[6];
    ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData_SOD(inMm, kMm, outMm, inPolyMm, lines, segs, posMm, 0, 0), 1);
    ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData_SOD(inM, kM, outM, inPolyM, lines, segs, posM, 0, 0), 1);
    // The box has four plates and the I-girder three. Demanding more polygons than that proves
    // that stiffeners were drawn; with plates alone the comparison would say nothing about them.
    ASSERT_GT(outMm.GetSize(), bare.nType == 17 ? 4 : 3);
    expectScaled(outM, outMm, 1000, "plates and stiffeners");
    for (int k = 2; k < 6; ++k) EXPECT_NEAR(posM[k] * 1000, posMm[k], 1e-9) << "box " << k;
  }
}

// Every section type drawn from its record in millimetres and from the record converted to
// metres: the same outline, scaled. A field the conversion misses or scales wrongly moves or
// resizes some part of it.
TEST(UnitCtrl, OutlinesOfEverySectionTypeScaleWithTheirRecord) {
  std::vector<std::pair<const char*, ZYR_GSEC_SHAPE_D>> cases = {
      {"regular", zyrtest::record(1, "H", {400, 200, 10, 15, 0, 0, 16})},
      {"SRC box", zyrtest::record(2, "RBC", {300, 200, 10, 12, 190, 12}, {500, 400})},
      {"SRC circle", zyrtest::record(2, "CBO", {300, 200, 10, 12, 190, 12}, {700})},
      {"combined", zyrtest::record(4, "HC1", {300, 200, 10, 15}, {250, 90, 9, 14})},
      {"composite I", zyrtest::record(12, "CP_I", {1000, 20, 400, 30, 500, 40}, {2000, 200, 50})},
      {"composite box",
       zyrtest::record(9, "CP_B", {1500, 14, 2000, 300, 20, 1800, 200, 24, 150, 150, 14, 14}, {3500, 250, 80})},
  };
  // These two lines must stay directly behind the list: back() is the composite box only until the
  // girders are appended below.
  cases.back().second.nStiffNum[0] = 3;
  cases.back().second.nStiffNum[1] = 2;
  // Girders on one set of dimensions (not a designed girder, but every value a length).
  for (const char* code : {"1CEL", "3CEL", "NCEL", "NCE2", "PSCI", "PSCH", "PSCT", "ROCT"}) {
    ZYR_GSEC_SHAPE_D s = zyrtest::record(11, code, {});
    // Gives the 60 entries non-zero lengths from 100 to 160, repeating after seven. Whichever
    // entries a girder code reads, one missed by the conversion would stand out, for example as
    // 160 metres instead of 0.16.
    for (int k = 0; k < 60; ++k) s.dSize[k] = 100 + 10 * (k % 7);
    s.nPscOption[3] = 2;
    cases.push_back({code, s});
  }
  ZYR_GSEC_SHAPE_D plates = zyrtest::record(3, "GEN", {});
  ZYR_GSEC_POLYGON strip = polygonOf({{0, 0}, {300, 0}, {300, 20}, {0, 20}});
  plates.arOutPoly.Add(strip);
  ZYR_GSEC_LINE line = {0, 1, 12.0, 2, {0, 0}};
  plates.arLine.Add(line);
  cases.push_back({"general with a plate line", plates});

  CZyrBase_UnitCtrl ctrl;
  for (const auto& [what, inMm] : cases) {
    SCOPED_TRACE(what);
    ZYR_GSEC_SHAPE_D inM = inMm;
    ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(inM, kMmN, kMKn), 1);
    struct Drawn {
      CZyrBase_Tool::KindArray kinds;
      CZyrBase_Tool::PolygonArray out, in, out2, in2, plates;
      CZyrBase_Tool::LineArray lines;
      CZyrBase_Tool::VertexLineArray segs;
      double pos[6];
    } a, b;
    ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData(inMm, a.kinds, a.out, a.in, a.out2, a.in2, a.lines, a.segs,
                                                    a.plates, a.pos, 0, 0, 1), 1);
    ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData(inM, b.kinds, b.out, b.in, b.out2, b.in2, b.lines, b.segs,
                                                    b.plates, b.pos, 0, 0, 1), 1);
    // The types deliver their outline in different lists, so the sum is checked. Without it a case
    // that draws nothing in either unit would pass.
    ASSERT_GT(a.out.GetSize() + a.out2.GetSize() + a.plates.GetSize(), 0);
    expectScaled(b.out, a.out, 1000, "outer");
    expectScaled(b.in, a.in, 1000, "inner");
    expectScaled(b.out2, a.out2, 1000, "second outer");
    expectScaled(b.in2, a.in2, 1000, "second inner");
    expectScaled(b.plates, a.plates, 1000, "plates");
    ASSERT_EQ(b.segs.GetSize(), a.segs.GetSize());
    // The thickness of a plate line is a length stored beside its geometry, so it needs a check of
    // its own: the 12 of the general case must come back as 0.012.
    for (int i = 0; i < a.segs.GetSize(); ++i) EXPECT_NEAR(b.segs[i].dThick * 1000, a.segs[i].dThick, 1e-9) << i;
    for (int k = 2; k < 6; ++k) EXPECT_NEAR(b.pos[k] * 1000, a.pos[k], 1e-9) << "box " << k;
  }
}

// Bars laid out from the section and bar records in millimetres, and from both converted to
// metres: the same bars, positions and diameters scaled by 1/1000 and areas by 1/10^6.
TEST(UnitCtrl, BarLayoutsScaleWithTheirRecords) {
  using Bars = CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&>;
  // A failed ASSERT leaves only the lambda. An empty layout is a failure here, so the callers need
  // no check of their own. Areas are brought back with 1e6, the square of the length factor.
  auto expectBarsScaled = [](const Bars& got, const Bars& want) {
    ASSERT_GT(want.GetSize(), 0);
    ASSERT_EQ(got.GetSize(), want.GetSize());
    for (int i = 0; i < want.GetSize(); ++i) {
      EXPECT_NEAR(got[i].dX * 1000, want[i].dX, 1e-9) << i;
      EXPECT_NEAR(got[i].dY * 1000, want[i].dY, 1e-9) << i;
      EXPECT_NEAR(got[i].dDia * 1000, want[i].dDia, 1e-12) << i;
      EXPECT_NEAR(got[i].dArea * 1e6, want[i].dArea, 1e-9) << i;
    }
  };
  CZyrBase_UnitCtrl ctrl;
  for (int nMode : {0, 1}) {
    SCOPED_TRACE(nMode);
    ZYR_GSEC_SHAPE_D s = zyrtest::record(1, "SB", {600, 400});
    // A non-zero reference position, negative in one direction: a layout that applied it without
    // conversion would put the bars metres away.
    s.dRefPos[0] = 50;
    s.dRefPos[1] = -20;
    ZYR_GSEC_REBAR_BEAM beam;
    beam.nMode = nMode;
    // The number of 4.5 bars is deliberately not whole and must reach the layout unscaled. The
    // bottom layer leaves its second diameter and area at 0, so both one and two bar sizes in a
    // layer are run.
    ZYR_GSEC_MBAR_BEAM top = {120, 4.5, 60, {25, 22}, {491, 380}}, bottom = {100, 3, 50, {29, 0}, {642, 0}};
    beam.arTopBar.Add(top);
    beam.arBotBar.Add(bottom);
    beam.dLength = 6000;
    beam.HBar = {{0, 0, 0, 0, 0}, {40, 0, 0, 0}, 78.5};
    beam.StBar = {{0, 0}, {40, 45, 50, 55}, 113};
    // Section and bars are copied before the conversion, and both must be converted with the same
    // pair of units. The layout combines them, so a distance of 60 left in millimetres would be
    // measured against a depth of 0.6.
    ZYR_GSEC_SHAPE_D sM = s;
    ZYR_GSEC_REBAR_BEAM beamM = beam;
    ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(sM, kMmN, kMKn), 1);
    ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_BEAM(beamM, kMmN, kMKn), 1);
    Bars a, b;
    ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_Beam(s, beam, a, 0, 0), 1);
    ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_Beam(sM, beamM, b, 0, 0), 1);
    expectBarsScaled(b, a);
  }
  for (const char* code : {"SB", "SR", "TRK"}) {
    SCOPED_TRACE(code);
    // The same five numbers serve the three shape codes, so the bar records below can stay the
    // same while the outline changes.
    ZYR_GSEC_SHAPE_D s = zyrtest::record(1, code, {600, 400, 100, 80, 20});
    s.dRefPos[0] = 50;
    s.dRefPos[1] = -20;
    ZYR_GSEC_REBAR_COLUMN column;
    ZYR_GSEC_MBAR_COLUMN outer = {{4, 3, 2}, 60, {{25, 22}, {22, 0}, {19, 19}}, {{491, 380}, {380, 0}, {284, 284}}};
    // A second ring with twice the cover of the first and a single bar size per group, so the
    // layout is compared with more than one ring present.
    ZYR_GSEC_MBAR_COLUMN inner = {{3, 2, 2}, 120, {{19, 0}, {19, 0}, {19, 0}}, {{284, 0}, {284, 0}, {284, 0}}};
    column.arMBar.Add(outer);
    column.arMBar.Add(inner);
    column.nAbsPos = 0;
    column.StBar = {{0, 0}, {10, 0}, 78.5};
    ZYR_GSEC_SHAPE_D sM = s;
    ZYR_GSEC_REBAR_COLUMN columnM = column;
    ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(sM, kMmN, kMKn), 1);
    ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_COLUMN(columnM, kMmN, kMKn), 1);
    Bars a, b;
    ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_Column(s, column, a, 0, 0), 1);
    ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_Column(sM, columnM, b, 0, 0), 1);
    expectBarsScaled(b, a);
    CZyrBase_Tool::PolygonArray coreMm, holesMm, coreM, holesM;
    // The core is derived from the section and the bar record together, so it also reacts to the
    // lengths in the bar record, not just to the outline.
    ASSERT_EQ(CZyrBase_Tool::Get_ConfinedConcretePolygonData_Column(s, column, coreMm, holesMm, 0, 0), 1);
    ASSERT_EQ(CZyrBase_Tool::Get_ConfinedConcretePolygonData_Column(sM, columnM, coreM, holesM, 0, 0), 1);
    expectScaled(coreM, coreMm, 1000, "confined core");
  }
  {
    ZYR_GSEC_SHAPE_D s = zyrtest::record(11, "1CEL", {});
    for (int k = 0; k < 60; ++k) s.dSize[k] = 100 + 10 * (k % 7);
    s.dRefPos[0] = 30;
    ZYR_GSEC_REBAR_PSC psc;
    // Adds four rows, one for each pairing of the two position types, with the same distances of
    // 40 and 80. Each way of measuring a row's position is thus compared within a single record.
    for (int nXType : {0, 1}) {
      for (int nYType : {0, 1}) {
        ZYR_GSEC_MBAR_PSC row;
        row.nNum = 5;
        row.nXType = nXType;
        row.dX = 40;
        row.nYType = nYType;
        row.dDist = 80;
        row.dSpace = 100;
        row.dDia = 15.2;
        row.dArea = 138.7;
        psc.arMBar.Add(row);
      }
    }
    psc.SBar = {2, 13, 127};
    ZYR_GSEC_SHAPE_D sM = s;
    ZYR_GSEC_REBAR_PSC pscM = psc;
    ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_SHAPE_D(sM, kMmN, kMKn), 1);
    ASSERT_EQ(ctrl.ConvertUnit_ZYR_GSEC_REBAR_PSC(pscM, kMmN, kMKn), 1);
    Bars a, b;
    ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_PSC(s, psc, a, 0, 0), 1);
    ASSERT_EQ(CZyrBase_Tool::Get_RebarPosiData_PSC(sM, pscM, b, 0, 0), 1);
    expectBarsScaled(b, a);
  }
}
