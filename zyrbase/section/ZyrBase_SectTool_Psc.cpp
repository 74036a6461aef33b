// Girder outlines: the outline entry with its conversion table (which points of the builder's
// lists make which polygon), the builder's dispatch by girder code with its debugging dump, and
// the steps that the family generators share (feet on a line, fills, mirror, frame mapping,
// piece counts).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/platform/OutputDir.h"
#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

using PolygonArray = CZyrBase_SectTool::PolygonArray;
using PscPointArray = CZyrBase_SectTool::PscPointArray;
using T = CZyrBase_SectTool;

namespace {

// ---- Builder dispatch ----

using PscGenFn = void (*)(const ZYR_GSEC_SHAPE_D&, const double*, const double*, int, PscPointArray&,
                          PscPointArray&);

template <void (*Gen)(const ZYR_GSEC_SHAPE_D&, const double*, const double*, int, PscPointArray&, PscPointArray&,
                      int)>
void withForm1(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin, int nCell,
               PscPointArray& arOut, PscPointArray& arInn) {
  Gen(shape, pFrame, pOrigin, nCell, arOut, arInn, 1);
}

struct PscGenRow {
  const char* szCode;
  PscGenFn pGen;  // null: no generator (yet)
};

// In the order codes are compared; the first match wins.
constexpr PscGenRow kPscGenerators[] = {
    {"1CEL", &T::MakePscOutline_1CEL2CEL},
    {"2CEL", &T::MakePscOutline_1CEL2CEL},
    {"3CEL", withForm1<&T::MakePscOutline_3CEL>},
    {"NCEL", &T::MakePscOutline_NCEL},
    {"PSCM", withForm1<&T::MakePscOutline_PSCM>},
    {"PSCH", &T::MakePscOutline_PSCH},
    {"PSCT", withForm1<&T::MakePscOutline_PSCT>},
    {"PSCB", withForm1<&T::MakePscOutline_PSCB>},
    {"PSCI", withForm1<&T::MakePscOutline_PSCI>},
    {"NCE2", &T::MakePscOutline_NCE2},
    {"ROCT", &T::MakePscOutline_ROCT},
    {"CMPW", withForm1<&T::MakePscOutline_CMPW>},
};

// The girders of a chosen number of cells build up to 42 points per cell (an NCE2 web unit) and
// up to 88 points of side parts (NCE2 web sides). A count past what the lists' int sizes hold
// can only be bad input: it is refused before anything is built, where building towards it
// would overflow the sizes and exhaust memory.
constexpr int64_t kPscMaxCellPoints = 42;
constexpr int64_t kPscMaxSidePoints = 88;

bool pscCellCountFits(const ZYR_GSEC_SHAPE_D& shape) {
  const std::string& code = shape.strShape.str();
  if (code != "NCEL" && code != "NCE2" && code != "ROCT") return true;
  return shape.nPscOption[3] <= (INT_MAX - kPscMaxSidePoints) / kPscMaxCellPoints;
}

// The dump of the two lists: "*NODE", then every point numbered from 1, outer first.
void dumpPscOutline(const PscPointArray& arOut, const PscPointArray& arInn) {
  FILE* f = ZyrOpenDumpFile("Sec_Psc_OutLine.txt");
  if (f == nullptr) return;
  std::fputs("*NODE\n", f);
  int nNo = 0;
  CString strLine;  // formats in the "C" locale whatever the host's
  for (const PscPointArray* arr : {&arOut, &arInn})
    for (int i = 0; i < arr->GetSize(); ++i) {
      const T_ZYR_SECT_POLYGON& p = (*arr)[i];
      strLine.Format(" %d, %g, %g, %g \n", ++nNo, p.dX, p.dY, p.dZ);
      std::fputs(strLine, f);
    }
  std::fclose(f);
}

// ---- Conversion table of the entry ----

// k0 + kc * c + kk * k + kn * n + kh * h, with c = option 3, k the repeat counter, n the outer
// list's size and h half the inner list's size (rounded down).
struct Lin {
  int k0, kc, kk, kn, kh;
};
constexpr Lin lin(int k0, int kc = 0, int kk = 0, int kn = 0, int kh = 0) { return Lin{k0, kc, kk, kn, kh}; }

struct LinArgs {
  int64_t c, k, n, h;
};
int64_t eval(const Lin& e, const LinArgs& a) { return e.k0 + e.kc * a.c + e.kk * a.k + e.kn * a.n + e.kh * a.h; }

// The points first..last of a list, downwards when first > last.
struct Seg {
  Lin first, last;
};

enum When { kAlways, kOpt5Set };

// One polygon of segments (joined in order), built nRepeat times with k = 0, 1, ...
struct RingLayout {
  int nSegs;
  Seg segs[5];
  Lin repeat;
  When when;
};

enum CondOp { kAny, kEq, kNe };
struct Cond {
  int nOption;  // index into nPscOption
  CondOp op;
  int nValue;
};
constexpr Cond kNoCond{0, kAny, 0};

// "whole list": the family's list length varies with its subtype; the row reads all of it.
constexpr Lin kWhole = lin(-1);

struct ConvRow {
  const char* szCode;
  Cond cond[2];
  Lin outSize, innSize;  // the points the lists hold exactly (kWhole: any count above 0)
  RingLayout outer;
  int nInner;
  RingLayout inner[3];
};

constexpr Seg seg(Lin a, Lin b) { return Seg{a, b}; }
constexpr Seg seg(int a, int b) { return Seg{lin(a), lin(b)}; }
constexpr RingLayout ring(Seg s, When w = kAlways) { return RingLayout{1, {s}, lin(1), w}; }
constexpr RingLayout ring2(Seg s1, Seg s2) { return RingLayout{2, {s1, s2}, lin(1), kAlways}; }
constexpr RingLayout ring5(Seg s1, Seg s2, Seg s3, Seg s4, Seg s5) {
  return RingLayout{5, {s1, s2, s3, s4, s5}, lin(1), kAlways};
}
constexpr RingLayout repeated(Seg s, Lin nRepeat) { return RingLayout{1, {s}, nRepeat, kAlways}; }
// The whole outer list, last point first.
constexpr RingLayout kWholeBackwards = ring(seg(lin(-1, 0, 0, 1), lin(0)));

constexpr Cond opt(int nOption, CondOp op, int nValue) { return Cond{nOption, op, nValue}; }

const ConvRow kConvRows[] = {
    {"1CEL", {kNoCond, kNoCond}, lin(36), lin(20), ring(seg(0, 35)), 1, {ring(seg(19, 0))}},
    {"2CEL", {kNoCond, kNoCond}, lin(36), lin(20), ring(seg(0, 35)), 2, {ring(seg(9, 1)), ring(seg(19, 11))}},
    {"3CEL", {kNoCond, kNoCond}, lin(40), lin(40), ring(seg(37, 0)), 3,
     {ring(seg(0, 11)), ring(seg(39, 24)), ring(seg(23, 12))}},
    {"PSCM", {kNoCond, kNoCond}, kWhole, lin(0), kWholeBackwards, 0, {}},
    {"PSCI", {kNoCond, kNoCond}, lin(32), lin(0), kWholeBackwards, 0, {}},
    {"PSCH", {kNoCond, kNoCond}, kWhole, lin(0), kWholeBackwards, 0, {}},
    {"PSCT", {kNoCond, kNoCond}, lin(26), lin(0), kWholeBackwards, 0, {}},
    {"PSCB", {opt(2, kEq, 0), opt(3, kNe, 0)}, lin(30), lin(0), ring(seg(lin(0), lin(-1, 0, 0, 1))), 0, {}},
    {"PSCB", {opt(2, kEq, 0), opt(3, kEq, 0)}, lin(30), lin(0), kWholeBackwards, 0, {}},
    {"PSCB", {opt(2, kEq, 1), opt(3, kEq, 1)}, lin(34), lin(26), ring(seg(33, 0)), 1, {ring(seg(25, 0))}},
    {"PSCB", {opt(2, kEq, 1), kNoCond}, lin(22), lin(10), ring(seg(21, 0)), 1, {ring(seg(9, 0))}},
    {"PSCB", {opt(2, kEq, 2), kNoCond}, lin(50), lin(48), kWholeBackwards, 2,
     {ring(seg(lin(-1, 0, 0, 0, 1), lin(0))), ring(seg(lin(0, 0, 0, 0, 1), lin(-1, 0, 0, 0, 2)))}},
    {"NCEL", {opt(3, kEq, 1), kNoCond}, lin(30), lin(18), ring(seg(0, 29)), 2, {ring(seg(0, 8)), ring(seg(17, 9))}},
    {"NCEL", {kNoCond, kNoCond}, lin(18, 12), lin(10, 8), ring(seg(lin(0), lin(17, 12))), 3,
     {ring(seg(0, 8)), repeated(seg(lin(25, 0, 8), lin(18, 0, 8)), lin(-1, 1)), ring(seg(17, 9))}},
    {"NCE2", {opt(2, kEq, 0), opt(3, kEq, 1)}, lin(68), lin(32), ring(seg(0, 67)), 1,
     {ring2(seg(0, 15), seg(31, 16))}},
    {"NCE2", {opt(2, kEq, 0), opt(3, kEq, 2)}, lin(68), lin(32), ring(seg(0, 67)), 2,
     {ring(seg(0, 15)), ring(seg(31, 16))}},
    {"NCE2", {opt(2, kEq, 0), kNoCond}, lin(44, 12), lin(16, 8), ring(seg(lin(0), lin(43, 12))), 3,
     {ring(seg(0, 15)), repeated(seg(lin(39, 0, 8), lin(32, 0, 8)), lin(-2, 1)), ring(seg(31, 16))}},
    {"NCE2", {opt(2, kEq, 1), kNoCond}, lin(46, 16), lin(48, 26), ring(seg(lin(0), lin(45, 16))), 3,
     {ring(seg(23, 0), kOpt5Set), repeated(seg(lin(49, 0, 26), lin(24, 0, 26)), lin(0, 1)),
      ring(seg(lin(47, 26), lin(24, 26)), kOpt5Set)}},
    {"ROCT", {kNoCond, kNoCond}, lin(6, 12), lin(0, 8), ring(seg(lin(0), lin(5, 12))), 1,
     {repeated(seg(lin(0, 0, 8), lin(7, 0, 8)), lin(0, 1))}},
    {"CMPW", {opt(5, kNe, 0), kNoCond}, lin(44), lin(28), ring(seg(0, 43)), 1, {ring(seg(27, 0))}},
    {"CMPW", {kNoCond, kNoCond}, lin(44), lin(28),
     ring5(seg(0, 3), seg(5, 7), seg(9, 34), seg(36, 38), seg(40, 43)), 1,
     {ring5(seg(27, 23), seg(21, 19), seg(17, 10), seg(8, 6), seg(4, 0))}},
};

bool holds(const Cond& cond, const ZYR_GSEC_SHAPE_D& shape) {
  const int v = shape.nPscOption[cond.nOption];
  return cond.op == kAny || (cond.op == kEq ? v == cond.nValue : v != cond.nValue);
}

const ConvRow* findConvRow(const ZYR_GSEC_SHAPE_D& shape) {
  for (const ConvRow& row : kConvRows)
    if (shape.strShape.str() == row.szCode && holds(row.cond[0], shape) && holds(row.cond[1], shape)) return &row;
  return nullptr;
}

bool sizeMatches(const Lin& expected, int nSize, const LinArgs& args) {
  if (expected.k0 == kWhole.k0 && expected.kc == 0 && expected.kk == 0 && expected.kn == 0 && expected.kh == 0)
    return nSize > 0;
  return eval(expected, args) == nSize;
}

// Appends the polygons of one ring layout; false when a point it names lies outside the list.
bool buildRings(const RingLayout& layout, const PscPointArray& pts, LinArgs args, int nOpt5, PolygonArray& arPoly) {
  if (layout.when == kOpt5Set && nOpt5 == 0) return true;
  const int64_t nSize = pts.GetSize();
  const int64_t nRepeat = eval(layout.repeat, args);
  for (args.k = 0; args.k < nRepeat; ++args.k) {
    ZYR_GSEC_POLYGON poly;
    for (int s = 0; s < layout.nSegs; ++s) {
      const int64_t a = eval(layout.segs[s].first, args), b = eval(layout.segs[s].last, args);
      if (a < 0 || b < 0 || a >= nSize || b >= nSize) return false;
      const int64_t step = a <= b ? 1 : -1;
      for (int64_t i = a;; i += step) {
        ZYR_GSEC_VERTEX v(pts[static_cast<int>(i)].dY, pts[static_cast<int>(i)].dZ);
        poly.arVertex.Add(v);
        if (i == b) break;
      }
    }
    arPoly.Add(poly);
  }
  return true;
}

bool convertLists(const ConvRow& row, const ZYR_GSEC_SHAPE_D& shape, const PscPointArray& arOut,
                  const PscPointArray& arInn, PolygonArray& arOutPoly, PolygonArray& arInPoly) {
  const LinArgs args{shape.nPscOption[3], 0, arOut.GetSize(), arInn.GetSize() / 2};
  if (!sizeMatches(row.outSize, arOut.GetSize(), args) || !sizeMatches(row.innSize, arInn.GetSize(), args))
    return false;
  const int nOpt5 = shape.nPscOption[5];
  if (!buildRings(row.outer, arOut, args, nOpt5, arOutPoly)) return false;
  for (int r = 0; r < row.nInner; ++r)
    if (!buildRings(row.inner[r], arInn, args, nOpt5, arInPoly)) return false;
  return true;
}

// Cell count handed to the builder.
int pscCellCount(const ZYR_GSEC_SHAPE_D& shape) {
  const std::string& code = shape.strShape.str();
  if (code == "1CEL" || code == "CMPW") return 1;
  if (code == "2CEL") return 2;
  if (code == "3CEL") return 3;
  if (code == "NCE2") return shape.nPscOption[3];
  return 0;
}

}  // namespace

// ---- Entry ----

int CZyrBase_SectTool::Get_SectionPolygonData_PSC(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arOutPoly,
                                                  PolygonArray& arInPoly, double* pPos, double x0, double y0) {
  // The outputs are emptied first: a record whose own arrays are among them is read from a copy.
  std::optional<ZYR_GSEC_SHAPE_D> copy;
  const ZYR_GSEC_SHAPE_D& record = RecordToRead(shape, {&arOutPoly, &arInPoly}, copy);
  arOutPoly.RemoveAll();
  arInPoly.RemoveAll();
  bool bOutline = false;
  if (shape.strShape.str() == "VALU") {
    arOutPoly.Copy(record.arOutPoly);
    arInPoly.Copy(record.arInPoly);
    bOutline = arOutPoly.GetSize() > 0 || arInPoly.GetSize() > 0;
  } else {
    static constexpr double kFrame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    static constexpr double kOrigin[3] = {0, 0, 0};
    PscPointArray arOut, arInn;
    MakePscOutline(shape, kFrame, kOrigin, pscCellCount(shape), arOut, arInn);
    const ConvRow* row = findConvRow(shape);
    ZYR_ASSERT(row != nullptr);
    bOutline = row != nullptr && convertLists(*row, shape, arOut, arInn, arOutPoly, arInPoly);
  }
  // Dimensions or a target that are not numbers or overflow give no outline rather than one of
  // NaN or infinite vertices.
  bOutline = bOutline && hasFiniteVertices(arOutPoly) && hasFiniteVertices(arInPoly) && isFiniteTarget(x0, y0);
  if (bOutline && shape.nMirror != 0) {
    ZYR_ASSERT(shape.nMirror == 0);
    for (PolygonArray* arr : {&arOutPoly, &arInPoly})
      for (int i = 0; i < arr->GetSize(); ++i)
        for (int j = 0; j < (*arr)[i].arVertex.GetSize(); ++j) (*arr)[i].arVertex[j].dY = -(*arr)[i].arVertex[j].dY;
  }
  // The move onto the target is judged on the outline as it will be moved, mirrored or not.
  bOutline = bOutline && placesFinite(arOutPoly, arInPoly, x0, y0, true);
  if (!bOutline) {
    arOutPoly.RemoveAll();
    arInPoly.RemoveAll();
  }
  placeOutline(arOutPoly, arInPoly, pPos, x0, y0, true);
  return bOutline ? 1 : 0;
}

// ---- Builder ----

void CZyrBase_SectTool::MakePscOutline(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                       int nCell, PscPointArray& arOut, PscPointArray& arInn) {
  const PscGenRow* found = nullptr;
  for (const PscGenRow& row : kPscGenerators)
    if (shape.strShape.str() == row.szCode) {
      found = &row;
      break;
    }
  ZYR_ASSERT(found != nullptr);
  if (found != nullptr && found->pGen != nullptr && pscCellCountFits(shape))
    found->pGen(shape, pFrame, pOrigin, nCell, arOut, arInn);
  dumpPscOutline(arOut, arInn);
}

// ---- Shared steps ----

int CZyrBase_SectTool::PscLine::Set(const double* pA, const double* pB) {
  for (int i = 0; i < 3; ++i) a[i] = pA[i];
  return CMathFunc::mathNormalize(pB[0] - pA[0], pB[1] - pA[1], pB[2] - pA[2], d[0], d[1], d[2]);
}

void CZyrBase_SectTool::PscLine::Foot(const double* pP, double* pFoot) const {
  CMathFunc::mathPLCrossPoint(a[0], a[1], a[2], d[0], d[1], d[2], pP[0], pP[1], pP[2], pFoot[0], pFoot[1],
                              pFoot[2]);
}

void CZyrBase_SectTool::fillPscRuns(double (*pts)[3], const bool* bGiven, const PscRun* pRuns, int nRuns) {
  for (int r = 0; r < nRuns; ++r) {
    const PscRun& run = pRuns[r];
    int from = 0;
    for (int j = 1; j < run.nCount; ++j) {
      if (!bGiven[run.nIdx[j]] && j != run.nCount - 1) continue;
      // Points from + 1 .. j - 1 lie evenly between the given points from and j.
      const double* a = pts[run.nIdx[from]];
      const double* b = pts[run.nIdx[j]];
      const int nParts = j - from;
      for (int s = 1; s < nParts; ++s)
        for (int c = 0; c < 3; ++c) pts[run.nIdx[from + s]][c] = a[c] + (b[c] - a[c]) * s / nParts;
      from = j;
    }
  }
}

void CZyrBase_SectTool::footPscPoints(const PscLine& line, double (*pts)[3], const PscFoot* pFeet, int nFeet) {
  for (int i = 0; i < nFeet; ++i) line.Foot(pts[pFeet[i].nFrom], pts[pFeet[i].nTarget]);
}

void CZyrBase_SectTool::limitPscPoint(double* pP, const double* pA, const double* pB) {
  double t = 0.0, len2 = 0.0;
  for (int c = 0; c < 3; ++c) {
    t += (pP[c] - pA[c]) * (pB[c] - pA[c]);
    len2 += (pB[c] - pA[c]) * (pB[c] - pA[c]);
  }
  if (t > len2)
    for (int c = 0; c < 3; ++c) pP[c] = pB[c];
}

void CZyrBase_SectTool::orderPscPoints(double (*pts)[3], int* pFlags, int nFirst, int nLast, const double* pA,
                                       const double* pB, bool bClamp) {
  struct Row {
    double p[3];
    int nFlag;
    double t;  // position along the line, in units of |B - A|^2
  };
  const auto along = [&](const double* p) {
    double t = 0.0;
    for (int c = 0; c < 3; ++c) t += (p[c] - pA[c]) * (pB[c] - pA[c]);
    return t;
  };
  std::vector<Row> rows;
  for (int i = nFirst; i <= nLast; ++i)
    rows.push_back(Row{{pts[i][0], pts[i][1], pts[i][2]}, pFlags ? pFlags[i] : 0, along(pts[i])});
  std::stable_sort(rows.begin(), rows.end(), [](const Row& l, const Row& r) { return l.t < r.t; });
  const double dEnd = along(pB);
  for (int i = nFirst; i <= nLast; ++i) {
    const Row& row = rows[i - nFirst];
    const double* q = !bClamp ? row.p : (row.t < 0.0 ? pA : (row.t > dEnd ? pB : row.p));
    for (int c = 0; c < 3; ++c) pts[i][c] = q[c];
    if (pFlags) pFlags[i] = row.nFlag;
  }
}

void CZyrBase_SectTool::mirrorPscSide(PscValueArray& arY) {
  for (int i = 0; i < arY.GetSize(); ++i) arY[i] = -arY[i];
}

void CZyrBase_SectTool::mapPscPoint(const double* pFrame, const double* pOrigin, double u, double v, int nFlag,
                                    T_ZYR_SECT_POLYGON& point) {
  point.dX = pOrigin[0] + u * pFrame[3] + v * pFrame[6];
  point.dY = pOrigin[1] + u * pFrame[4] + v * pFrame[7];
  point.dZ = pOrigin[2] + u * pFrame[5] + v * pFrame[8];
  point.nFlag = nFlag;
}

bool CZyrBase_SectTool::hasPscPieceCount(const PscValueArray& arY, const PscValueArray& arZ,
                                         const PscFlagArray& arFlag, int nCount) {
  return arY.GetSize() == nCount && arZ.GetSize() == nCount && arFlag.GetSize() == nCount;
}

void CZyrBase_SectTool::storePscPlanePoints(const double (*pts)[3], int nCount, PscValueArray& arY,
                                            PscValueArray& arZ) {
  arY.SetSize(nCount);
  arZ.SetSize(nCount);
  for (int i = 0; i < nCount; ++i) {
    arY[i] = pts[i][1];
    arZ[i] = pts[i][2];
  }
}
