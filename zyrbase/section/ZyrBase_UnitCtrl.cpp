// Record unit conversion: each converter divides the fields of a record by the factor of their
// kind (length, area, second moment, ...) between two unit settings.
#include "zyrbase/section/ZyrBase_UnitCtrl.h"

#include <iterator>

namespace {

// Length factor of two settings: a length in the source unit divided by it is in the target
// unit. 0 for an unknown unit.
double lengthFactor(const T_ZYR_UNIT_INDEX& src, const T_ZYR_UNIT_INDEX& tgt) {
  // Callers compare the result with 0 before dividing by it. With a factor of 1000, a length of
  // 2500 becomes 2.5.
  return CZyrBaseUnit::Change_Flen(src.nLengthUnit, tgt.nLengthUnit);
}

// Same convention as the length factor, 0 included. No record here has a field divided by it; the
// shape converter uses it only to test the force units.
double forceFactor(const T_ZYR_UNIT_INDEX& src, const T_ZYR_UNIT_INDEX& tgt) {
  return CZyrBaseUnit::Change_Ffor(src.nForceUnit, tgt.nForceUnit);
}

// Repeated multiplication, so n = 0 gives 1.0 and the field would keep its value; powerOf(10, 4)
// is 10000.
double powerOf(double L, int n) {
  double f = 1.0;
  for (int i = 0; i < n; ++i) f *= L;
  return f;
}

// Powers of length of the property record's scalar fields; the stress-check offsets (L^1)
// are arrays and are converted apart.
struct StiffnessField {
  // A pointer to member names the field without tying it to a record, so one constant table serves
  // whichever record is being converted.
  double ZYR_SECT_STIFFNESS::*field;
  int power;
};

// Rows are independent, so their order is free, but each field may stand here only once: a second
// row would divide it a second time. Fields without a length dimension are listed with power 0 so
// that the count below still covers them.
constexpr StiffnessField kStiffnessFields[] = {
    {&ZYR_SECT_STIFFNESS::dArea, 2},     {&ZYR_SECT_STIFFNESS::dCy, 1},      {&ZYR_SECT_STIFFNESS::dCz, 1},
    {&ZYR_SECT_STIFFNESS::dIyy, 4},      {&ZYR_SECT_STIFFNESS::dIzz, 4},     {&ZYR_SECT_STIFFNESS::dRy, 1},
    {&ZYR_SECT_STIFFNESS::dRz, 1},       {&ZYR_SECT_STIFFNESS::dAsy, 2},     {&ZYR_SECT_STIFFNESS::dAsz, 2},
    {&ZYR_SECT_STIFFNESS::dJ, 4},        {&ZYR_SECT_STIFFNESS::dCyp, 1},     {&ZYR_SECT_STIFFNESS::dCym, 1},
    {&ZYR_SECT_STIFFNESS::dCzp, 1},      {&ZYR_SECT_STIFFNESS::dCzm, 1},     {&ZYR_SECT_STIFFNESS::dQyb, 2},
    {&ZYR_SECT_STIFFNESS::dQzb, 2},      {&ZYR_SECT_STIFFNESS::dExtra, 0},   {&ZYR_SECT_STIFFNESS::dRmin, 1},
    {&ZYR_SECT_STIFFNESS::dZy, 3},       {&ZYR_SECT_STIFFNESS::dZz, 3},      {&ZYR_SECT_STIFFNESS::dZpy, 3},
    {&ZYR_SECT_STIFFNESS::dZpz, 3},      {&ZYR_SECT_STIFFNESS::dPeriOut, 1}, {&ZYR_SECT_STIFFNESS::dPeriIn, 1},
    {&ZYR_SECT_STIFFNESS::dTanTheta, 0}, {&ZYR_SECT_STIFFNESS::dCw, 6},      {&ZYR_SECT_STIFFNESS::dPnaYp, 1},
    {&ZYR_SECT_STIFFNESS::dPnaYm, 1},    {&ZYR_SECT_STIFFNESS::dPnaZp, 1},   {&ZYR_SECT_STIFFNESS::dPnaZm, 1},
    {&ZYR_SECT_STIFFNESS::dIyz, 4},
};
// The table holds 31 scalar rows, and the 8 are the four dStressY and four dStressZ offsets.
// Adding or dropping a row stops the build until the 39 is changed with it.
static_assert(std::size(kStiffnessFields) + 8 == 39, "every field of the property record has its power");

// Runs a converter over an array in place and passes its 0 on. An empty array answers 1 without
// calling the converter, so the units are not tested in that case.
template <class Poly, class Fn>
int convertEach(CArray<Poly, Poly&>& ar, Fn&& convertOne) {
  // Stops at the first element that is refused; the later ones are not touched.
  for (int i = 0; i < ar.GetSize(); ++i)
    if (!convertOne(ar[i])) return 0;
  return 1;
}

}  // namespace

// The converters read and write no member of the object; their result depends only on the record
// and the two settings passed in.
CZyrBase_UnitCtrl::CZyrBase_UnitCtrl() = default;
CZyrBase_UnitCtrl::CZyrBase_UnitCtrl(const CZyrBase_UnitCtrl& other) = default;
CZyrBase_UnitCtrl& CZyrBase_UnitCtrl::operator=(const CZyrBase_UnitCtrl& other) = default;
CZyrBase_UnitCtrl::~CZyrBase_UnitCtrl() = default;

// ---- Outline and section records ----

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_VERTEX(ZYR_GSEC_VERTEX& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt) {
  // The factor is tested before the first write, so a refused vertex keeps both coordinates.
  // Nothing marks a record as converted: a second call with the same settings divides it again.
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  rec.dX /= L;
  rec.dY /= L;
  return 1;
}

// Has no length of its own and leaves the unit test to the vertices, so a polygon without vertices
// answers 1 for any units.
int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_POLYGON(ZYR_GSEC_POLYGON& rec, T_ZYR_UNIT_INDEX src,
                                                    T_ZYR_UNIT_INDEX tgt) {
  return convertEach(rec.arVertex, [&](ZYR_GSEC_VERTEX& v) { return ConvertUnit_ZYR_GSEC_VERTEX(v, src, tgt); });
}

// Only the thickness is scaled; whatever else the line record holds stays as it is.
int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_LINE(ZYR_GSEC_LINE& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  rec.dThick /= L;
  return 1;
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_SHAPE_D(ZYR_GSEC_SHAPE_D& rec, T_ZYR_UNIT_INDEX src,
                                                    T_ZYR_UNIT_INDEX tgt) {
  // Both factors are tested before anything is written. The nested converters get the same two
  // settings, so units refused here leave the whole shape untouched, and empty lists cannot hide
  // an unknown unit.
  const double L = lengthFactor(src, tgt);
  const double F = forceFactor(src, tgt);
  if (L == 0.0 || F == 0.0) return 0;  // an unknown force unit is refused as well
  for (double& d : rec.dSize) d /= L;
  for (double& d : rec.dSize2) d /= L;
  for (double& d : rec.dRefPos) d /= L;
  // Shared by the six polygon lists, the outer and inner ones of both outlines and of the steel
  // part.
  auto polygon = [&](ZYR_GSEC_POLYGON& p) { return ConvertUnit_ZYR_GSEC_POLYGON(p, src, tgt); };
  if (!convertEach(rec.arVertex, [&](ZYR_GSEC_VERTEX& v) { return ConvertUnit_ZYR_GSEC_VERTEX(v, src, tgt); }))
    return 0;
  if (!convertEach(rec.arOutPoly, polygon)) return 0;
  if (!convertEach(rec.arInPoly, polygon)) return 0;
  if (!convertEach(rec.arLine, [&](ZYR_GSEC_LINE& l) { return ConvertUnit_ZYR_GSEC_LINE(l, src, tgt); })) return 0;
  if (!convertEach(rec.arOutPoly2, polygon)) return 0;
  if (!convertEach(rec.arInPoly2, polygon)) return 0;
  if (!convertEach(rec.arSteelOutPoly, polygon)) return 0;
  if (!convertEach(rec.arSteelInPoly, polygon)) return 0;
  // The stiffened girders' stiffener dimensions and running distances are lengths that the
  // outline lays out with the plates; the rest of SectBase is the host's.
  for (int i = 0; i < rec.SectBase.arStiffShape.GetSize(); ++i)
    for (double& d : rec.SectBase.arStiffShape[i].dSize) d /= L;
  for (int i = 0; i < rec.SectBase.arStiffSub.GetSize(); ++i) {
    // Must be a reference: dividing in a copy of the group would leave the record in the old unit.
    ST_SECT_SOD_STIFF_SUB_D& group = rec.SectBase.arStiffSub[i];
    for (int k = 0; k < group.arData.GetSize(); ++k) group.arData[k].dValue /= L;
  }
  // dMatl holds ratios (the transformed web's width is its thickness times m0 (1 + m2) / (1 + m1)),
  // which no unit changes.
  return 1;
}

// ---- Property records ----

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_SECT_STIFFNESS(ZYR_SECT_STIFFNESS& rec, T_ZYR_UNIT_INDEX src,
                                                      T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  // Each field gets its own power: with L = 10 an area of 500 becomes 5 and an inertia of 20000
  // becomes 2. The power test passes over dExtra and dTanTheta.
  for (const StiffnessField& f : kStiffnessFields)
    if (f.power > 0) rec.*(f.field) /= powerOf(L, f.power);
  // These are the eight offsets missing from the table, plain lengths.
  for (int i = 0; i < 4; ++i) {
    rec.dStressY[i] /= L;
    rec.dStressZ[i] /= L;
  }
  return 1;
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_SPSC_SECT_STIFFNESS(ZYR_SPSC_SECT_STIFFNESS& rec, T_ZYR_UNIT_INDEX src,
                                                           T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  for (int i = 0; i < 4; ++i) rec.dLen[i] /= L;
  for (int i = 0; i < 3; ++i) rec.dArea[i] /= L * L;
  // Fourth power of L: with L = 10 the divisor is 10000, against 100 for the areas above.
  for (int i = 0; i < 3; ++i) rec.dInertia[i] /= L * L * L * L;
  return 1;
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_SPSC_COOR(ZYR_SPSC_COOR& rec, T_ZYR_UNIT_INDEX src, T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  // The sizes are compared before any division, so lists of unequal length stay unchanged. Two
  // empty lists are accepted. The answer 0 does not tell an unknown unit from a mismatch.
  if (L == 0.0 || rec.arCoor[0].GetSize() != rec.arCoor[1].GetSize()) return 0;
  for (CArray<double, double&>& list : rec.arCoor)
    for (int i = 0; i < list.GetSize(); ++i) list[i] /= L;
  return 1;
}

// ---- Bar records ----

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_MBAR_GEN(ZYR_GSEC_MBAR_GEN& rec, T_ZYR_UNIT_INDEX src,
                                                     T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  rec.dX /= L;
  rec.dY /= L;
  rec.dDia /= L;
  // The area is stored beside the diameter, not computed from it, so both must be scaled to stay
  // consistent: with L = 10 a diameter of 20 becomes 2 and an area of 314 becomes 3.14.
  rec.dArea /= L * L;
  return 1;
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_MBAR_BEAM(ZYR_GSEC_MBAR_BEAM& rec, T_ZYR_UNIT_INDEX src,
                                                      T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  rec.dSpace /= L;
  rec.dDist /= L;
  for (int i = 0; i < 2; ++i) {
    // Each of the two entries pairs a diameter with its area, so both are scaled in the same pass.
    rec.dDia[i] /= L;
    rec.dArea[i] /= L * L;
  }
  return 1;  // dNum is a count
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_HBAR_BEAM(ZYR_GSEC_HBAR_BEAM& rec, T_ZYR_UNIT_INDEX src,
                                                      T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  for (int i = 0; i < 4; ++i) rec.dLength[i] /= L;
  rec.dArea /= L * L;
  return 1;
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_STBAR_BEAM(ZYR_GSEC_STBAR_BEAM& rec, T_ZYR_UNIT_INDEX src,
                                                       T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  for (int i = 0; i < 4; ++i) rec.dLength[i] /= L;
  rec.dArea /= L * L;
  return 1;
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_REBAR_BEAM(ZYR_GSEC_REBAR_BEAM& rec, T_ZYR_UNIT_INDEX src,
                                                       T_ZYR_UNIT_INDEX tgt) {
  // Needed for dLength, and it also refuses an unknown unit when both bar lists are empty.
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  auto layer = [&](ZYR_GSEC_MBAR_BEAM& b) { return ConvertUnit_ZYR_GSEC_MBAR_BEAM(b, src, tgt); };
  if (!convertEach(rec.arTopBar, layer)) return 0;
  if (!convertEach(rec.arBotBar, layer)) return 0;
  rec.dLength /= L;
  // Both calls are made before their results are joined, so a refusal by the first does not skip
  // the second.
  const int hbar = ConvertUnit_ZYR_GSEC_HBAR_BEAM(rec.HBar, src, tgt);
  const int stbar = ConvertUnit_ZYR_GSEC_STBAR_BEAM(rec.StBar, src, tgt);
  return hbar && stbar ? 1 : 0;
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_MBAR_COLUMN(ZYR_GSEC_MBAR_COLUMN& rec, T_ZYR_UNIT_INDEX src,
                                                        T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  rec.dCover /= L;
  // Three groups of two entries; the diameter and area at the same indices belong together.
  for (int g = 0; g < 3; ++g) {
    for (int k = 0; k < 2; ++k) {
      rec.dDia[g][k] /= L;
      rec.dArea[g][k] /= L * L;
    }
  }
  return 1;
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_STBAR_COLUMN(ZYR_GSEC_STBAR_COLUMN& rec, T_ZYR_UNIT_INDEX src,
                                                         T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  for (int i = 0; i < 2; ++i) rec.dLength[i] /= L;
  rec.dArea /= L * L;
  return 1;
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_REBAR_COLUMN(ZYR_GSEC_REBAR_COLUMN& rec, T_ZYR_UNIT_INDEX src,
                                                         T_ZYR_UNIT_INDEX tgt) {
  if (!convertEach(rec.arMBar, [&](ZYR_GSEC_MBAR_COLUMN& b) { return ConvertUnit_ZYR_GSEC_MBAR_COLUMN(b, src, tgt); }))
    return 0;
  if (!convertEach(rec.arUserBar, [&](ZYR_GSEC_MBAR_GEN& b) { return ConvertUnit_ZYR_GSEC_MBAR_GEN(b, src, tgt); }))
    return 0;
  // This last call tests the length units itself, so an unknown one is refused even when both bar
  // lists are empty.
  return ConvertUnit_ZYR_GSEC_STBAR_COLUMN(rec.StBar, src, tgt);
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_MBAR_PSC(ZYR_GSEC_MBAR_PSC& rec, T_ZYR_UNIT_INDEX src,
                                                     T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  // Position, distance, spacing and diameter are plain lengths; only the area takes the square.
  rec.dX /= L;
  rec.dDist /= L;
  rec.dSpace /= L;
  rec.dDia /= L;
  rec.dArea /= L * L;
  return 1;
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_SBAR_PSC(ZYR_GSEC_SBAR_PSC& rec, T_ZYR_UNIT_INDEX src,
                                                     T_ZYR_UNIT_INDEX tgt) {
  const double L = lengthFactor(src, tgt);
  if (L == 0.0) return 0;
  rec.dDia /= L;
  rec.dArea /= L * L;
  return 1;
}

int CZyrBase_UnitCtrl::ConvertUnit_ZYR_GSEC_REBAR_PSC(ZYR_GSEC_REBAR_PSC& rec, T_ZYR_UNIT_INDEX src,
                                                      T_ZYR_UNIT_INDEX tgt) {
  if (!convertEach(rec.arMBar, [&](ZYR_GSEC_MBAR_PSC& b) { return ConvertUnit_ZYR_GSEC_MBAR_PSC(b, src, tgt); }))
    return 0;
  // As with the column, the single SBar record is converted last and its answer becomes the
  // result, which covers an empty arMBar as well.
  return ConvertUnit_ZYR_GSEC_SBAR_PSC(rec.SBar, src, tgt);
}
