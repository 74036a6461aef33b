// Column ties: the tie polygons through the centres of a column's outermost bars. Regular
// sections offset their outline by the layers' covers; general sections offset theirs by the
// least bar distance and fit the result to the bars (snap, wrap the bars left outside, drop
// redundant vertices).
#include <algorithm>
#include <cmath>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

using BarArray = CZyrBase_SectTool::BarArray;
using PolygonArray = CZyrBase_SectTool::PolygonArray;
using T = CZyrBase_SectTool;

namespace {

constexpr int kTieCircleDensity = 3;     // 216 vertices per circle
constexpr double kRedundantTol = 1e-7;   // of the box size; in degrees: 360 times it
constexpr double kAngleTol = 360.0 * kRedundantTol;

void toXY(const ZYR_GSEC_VERTEX& v, double* p) {
  p[0] = v.dX;
  p[1] = v.dY;
}

// Offsets every polygon of arFrom by dDist and appends those that offset to arTo.
void appendOffset(const PolygonArray& arFrom, double dDist, PolygonArray& arTo) {
  for (int i = 0; i < arFrom.GetSize(); ++i) {
    ZYR_GSEC_POLYGON poly = arFrom[i];
    if (T::OffsetPolygon(dDist, poly, 0) != 0) arTo.Add(poly);
  }
}

// The wall a second and further layer is measured across, by code; false for a code without
// that rule.
bool wallThickness(const ZYR_GSEC_SHAPE_D& shape, double& t) {
  const CString& code = shape.strShape;
  const double* d = shape.dSize;
  if (code == "B") {
    t = std::min(d[2], d[3]);
    if (d[4] != 0.0) t = std::min(t, d[4]);
  } else if (code == "P") {
    t = d[1];
  } else if (code == "OCT") {
    t = d[4];
  } else if (code == "TRK") {
    t = d[2];
  } else {
    return false;
  }
  return true;
}

// Bars inside (or on) an outer polygon and not strictly inside a hole.
int selectBars(const PolygonArray& arOut, const PolygonArray& arIn, const BarArray& arBarIn, BarArray& arBarOut) {
  arBarOut.RemoveAll();
  for (int b = 0; b < arBarIn.GetSize(); ++b) {
    const ZYR_GSEC_VERTEX p = arBarIn[b].GetVertex();
    bool bIn = false;
    for (int i = 0; i < arOut.GetSize() && !bIn; ++i) bIn = T::IsInsidePolygon(p, arOut[i], 1) != 0;
    for (int i = 0; i < arIn.GetSize() && bIn; ++i) bIn = T::IsInsidePolygon(p, arIn[i], 0) == 0;
    if (bIn) {
      ZYR_GSEC_MBAR_GEN bar = arBarIn[b];
      arBarOut.Add(bar);
    }
  }
  return arBarOut.GetSize();
}

// The least distance from the bar centres to the polygons' edges: to an edge where the foot of
// the perpendicular lies on it, or, for a point facing a vertex from beyond the end of one edge
// and before the start of the next, the nearer of their two lines. 0 when nothing qualifies.
double leastDistance(const PolygonArray& arPoly, const BarArray& arBar) {
  bool bHave = false;
  double dCover = 0.0;
  for (int p = 0; p < arPoly.GetSize(); ++p) {
    const auto& v = arPoly[p].arVertex;
    const int m = v.GetSize();
    if (m == 0) continue;
    for (int b = 0; b < arBar.GetSize(); ++b) {
      double pt[2] = {arBar[b].dX, arBar[b].dY};
      double dPrev = 0.0;
      int sPrev = -1;
      // Edge k runs from vertex k to k + 1; k = -1 is the closing edge, seen first for its code.
      for (int k = -1; k < m; ++k) {
        double a[2], e[2];
        toXY(v[(k + m) % m], a);
        toXY(v[(k + 1) % m], e);
        int s = 0;
        const double d = CMathFunc::mathDistanceFromIntersectPointToLine2D(a, e, pt, s);
        if (k >= 0) {
          const bool bCand = s == 1 || (s == 0 && sPrev == 2);
          const double c = s == 1 ? d : std::min(dPrev, d);
          if (bCand && (!bHave || c < dCover)) {
            dCover = c;
            bHave = true;
          }
        }
        dPrev = d;
        sPrev = s;
      }
    }
  }
  return dCover;
}

// The general-section cover rules: a type 1 or 3 "GEN" record without plate lines.
bool isPlainGeneral(const ZYR_GSEC_SHAPE_D& shape) {
  const bool bOk = (shape.nType == 1 || shape.nType == 3) && shape.strShape == "GEN" && shape.arLine.GetSize() == 0;
  ZYR_ASSERT(bOk);
  return bOk;
}

ZYR_GSEC_VERTEX unitVector(const ZYR_GSEC_VERTEX& from, const ZYR_GSEC_VERTEX& to) {
  ZYR_GSEC_VERTEX u;
  CMathFunc::mathNormalize(to.dX - from.dX, to.dY - from.dY, u.dX, u.dY);
  return u;
}

// The fit of one tie polygon against the section outline arOut, arIn (the frame of the bars).
int fitTie(const PolygonArray& arOut, const PolygonArray& arIn, ZYR_GSEC_POLYGON& poly, const BarArray& arBar,
           int bOuter) {
  const int nBars = arBar.GetSize();
  if (nBars == 0) return 0;
  auto& v = poly.arVertex;
  // Snap every vertex onto its nearest bar (of equally near ones the first).
  for (int i = 0; i < v.GetSize(); ++i) {
    int best = 0;
    double dBest = 0.0;
    for (int b = 0; b < nBars; ++b) {
      const double d = CMathFunc::mathLength(v[i].dX, v[i].dY, arBar[b].dX, arBar[b].dY);
      if (b == 0 || d < dBest) best = b, dBest = d;
    }
    v[i] = arBar[best].GetVertex();
  }
  if (T::RemoveRedundantVertex(poly) == 0) return 0;

  const bool bOut = bOuter != 0;
  // Which sign of the angle from an edge to a bar points away from the tie's material side.
  const bool bPositive = (T::GetRotationType(poly) == 1) != bOut;
  // Every bar is taken in at most once in total, so the wrap ends on any outline.
  int nInserted = 0;
  for (int i = 0; i < v.GetSize() && nInserted < nBars; ++i) {
    const ZYR_GSEC_VERTEX A = v[i];
    const ZYR_GSEC_VERTEX B = v[(i + 1) % v.GetSize()];
    const ZYR_GSEC_VERTEX u = unitVector(A, B);
    double dBest = 0.0;
    int nPick = -1;
    for (int b = 0; b < nBars; ++b) {
      const ZYR_GSEC_VERTEX P = arBar[b].GetVertex();
      if (P.IsSame(A) || P.IsSame(B)) continue;
      double dDist = 0.0;
      if (T::Get_NearestEdgeIndex(P, poly, dDist, i, 0) != i) continue;
      if (T::IsCrossSectionLine(arOut, arIn, A, P) != 0 || T::IsCrossSectionLine(arOut, arIn, B, P) != 0) continue;
      if ((T::IsInsidePolygon(P, poly, 0) != 0) == bOut) continue;
      const ZYR_GSEC_VERTEX w = unitVector(A, P);
      const double a = CMathFunc::mathCrossAngle2DSign(u.dX, u.dY, w.dX, w.dY);
      if ((a > 0.0) == bPositive && std::fabs(a) > dBest) {
        dBest = std::fabs(a);
        nPick = b;
      }
    }
    if (nPick >= 0) {
      ZYR_GSEC_VERTEX vertex = arBar[nPick].GetVertex();
      v.InsertAt(i + 1, vertex);
      ++nInserted;
    }
  }
  return T::RemoveRedundantVertex(poly);
}

// Least bar distances to a general section's outline (in the bars' frame); false without a bar.
bool generalCovers(const PolygonArray& arOut, const PolygonArray& arIn, const BarArray& arBar, double& dOutCover,
                   double& dInCover) {
  dOutCover = dInCover = 0.0;
  if (arBar.GetSize() == 0) return false;
  dOutCover = leastDistance(arOut, arBar);
  dInCover = leastDistance(arIn, arBar);
  return true;
}

}  // namespace

// ---- Tie polygons ----

int CZyrBase_SectTool::Get_TiePolygonData_Column(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_COLUMN& rebar,
                                                 PolygonArray& arOutTie, PolygonArray& arInTie, double* pBox,
                                                 double x, double y) {
  arOutTie.RemoveAll();
  arInTie.RemoveAll();
  const int n = rebar.arMBar.GetSize();
  const double Ox = shape.dRefPos[0], Oy = shape.dRefPos[1];
  const bool bGen = shape.strShape == "GEN";
  PolygonArray arOut, arIn;
  bool bRefused = false;

  if (shape.nType == 1 && !bGen) {
    if (Get_SectionPolygonData_Regular(shape, arOut, arIn, pBox, -Ox, -Oy, kTieCircleDensity) == 0) return 0;
    if (n > 0) {
      const double c0 = rebar.arMBar[0].dCover;
      appendOffset(arOut, -c0, arOutTie);
      // Holes: at the cover of a single layer; with several, the innermost layer lies at its
      // cover from the outer face, inside the wall. Only a hole needs the wall.
      double dHole = c0;
      double t = 0.0;
      if (n >= 2 && arIn.GetSize() > 0) {
        bRefused = !wallThickness(shape, t);
        ZYR_ASSERT(!bRefused);
        dHole = std::max(t - rebar.arMBar[n - 1].dCover, 0.0);
      }
      if (!bRefused) appendOffset(arIn, dHole, arInTie);
    }
  } else if ((shape.nType == 1 || shape.nType == 3) && bGen) {
    // One frame for all: the outline placed at -dRefPos and the bars as the column layout
    // places them, moved by -dRefPos.
    Get_SectionPolygonData_General(shape, arOut, arIn, pBox, -Ox, -Oy);
    BarArray arPlaced, arBar;
    Get_RebarPosiData_Column(shape, rebar, arPlaced, -Ox, -Oy);
    double co = 0.0, ci = 0.0;
    if (selectBars(arOut, arIn, arPlaced, arBar) > 0 && isPlainGeneral(shape) &&
        generalCovers(arOut, arIn, arBar, co, ci)) {
      PolygonArray arOffOut, arOffIn;
      appendOffset(arOut, -co, arOffOut);
      appendOffset(arIn, ci, arOffIn);
      for (int i = 0; i < arOffOut.GetSize(); ++i)
        if (fitTie(arOut, arIn, arOffOut[i], arBar, 1) != 0) arOutTie.Add(arOffOut[i]);
      for (int i = 0; i < arOffIn.GetSize(); ++i)
        if (fitTie(arOut, arIn, arOffIn[i], arBar, 0) != 0) arInTie.Add(arOffIn[i]);
    }
  }

  // A refusal leaves no partial output.
  if (bRefused) {
    arOutTie.RemoveAll();
    arInTie.RemoveAll();
    return 0;
  }
  if (pBox != nullptr) {
    double xmax, xmin, ymax, ymin;
    GetPolygonArrayMaxMin(arOutTie, xmax, xmin, ymax, ymin);
    pBox[0] = x;
    pBox[1] = y;
    pBox[2] = xmax;
    pBox[3] = xmin;
    pBox[4] = ymax;
    pBox[5] = ymin;
  }
  if (arOutTie.GetSize() == 0) {
    arInTie.RemoveAll();
    return 0;
  }
  return 1;
}

// ---- General sections: bars, covers, fitting (on the record's stored polygons) ----

int CZyrBase_SectTool::Get_RebarInSection(const ZYR_GSEC_SHAPE_D& shape, const BarArray& arBarIn, BarArray& arBarOut) {
  return selectBars(shape.arOutPoly, shape.arInPoly, arBarIn, arBarOut);
}

int CZyrBase_SectTool::Get_MinCoverData_General(const ZYR_GSEC_SHAPE_D& shape, const BarArray& arBar,
                                                double& dOutCover, double& dInCover, int bSelect) {
  dOutCover = dInCover = 0.0;
  if (!isPlainGeneral(shape)) return 0;
  BarArray arSel;
  if (bSelect != 0)
    selectBars(shape.arOutPoly, shape.arInPoly, arBar, arSel);
  else
    arSel.Copy(arBar);
  return generalCovers(shape.arOutPoly, shape.arInPoly, arSel, dOutCover, dInCover) ? 1 : 0;
}

int CZyrBase_SectTool::FitTiePolygonToRebar(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_POLYGON& poly,
                                            const BarArray& arBar, int bOuter) {
  return fitTie(shape.arOutPoly, shape.arInPoly, poly, arBar, bOuter);
}

// ---- Polygon helpers ----

int CZyrBase_SectTool::RemoveRedundantVertex(ZYR_GSEC_POLYGON& poly) {
  auto& v = poly.arVertex;
  if (v.GetSize() < 2) return 0;
  double xmax, xmin, ymax, ymin;
  poly.GetMaxMin(xmax, xmin, ymax, ymin);
  const double tol = kRedundantTol * std::max(xmax - xmin, ymax - ymin);

  // Coincident neighbours (an exact repeat too, which a box of no size gives no tolerance for).
  for (int i = v.GetSize() - 1; i >= 0 && v.GetSize() > 1; --i) {
    const ZYR_GSEC_VERTEX& prev = v[i > 0 ? i - 1 : v.GetSize() - 1];
    const double dx = std::fabs(v[i].dX - prev.dX), dy = std::fabs(v[i].dY - prev.dY);
    if ((dx < tol && dy < tol) || (dx == 0.0 && dy == 0.0)) v.RemoveAt(i);
  }
  if (v.GetSize() < 2) return 0;

  // Vertices inside a straight run; the successor is the vertex visited before, as it stood.
  ZYR_GSEC_VERTEX succ = v[0];
  for (int i = v.GetSize() - 1; i >= 0; --i) {
    const ZYR_GSEC_VERTEX cur = v[i];
    const ZYR_GSEC_VERTEX& prev = v[i > 0 ? i - 1 : v.GetSize() - 1];
    const ZYR_GSEC_VERTEX a = unitVector(cur, prev);
    const ZYR_GSEC_VERTEX b = unitVector(succ, cur);
    if (std::fabs(CMathFunc::mathCrossAngle2DSign(a.dX, a.dY, b.dX, b.dY)) < kAngleTol) v.RemoveAt(i);
    succ = cur;
  }
  return v.GetSize() >= 2 ? 1 : 0;
}

int CZyrBase_SectTool::IsCrossSectionLine(const PolygonArray& arOutPoly, const PolygonArray& arInPoly,
                                          ZYR_GSEC_VERTEX p1, ZYR_GSEC_VERTEX p2) {
  double a[2], b[2], e0[2], e1[2];
  toXY(p1, a);
  toXY(p2, b);
  for (const PolygonArray* arr : {&arOutPoly, &arInPoly})
    for (int p = 0; p < arr->GetSize(); ++p) {
      const auto& v = (*arr)[p].arVertex;
      const int m = v.GetSize();
      for (int j = 0; j < m; ++j) {
        toXY(v[j], e0);
        toXY(v[(j + 1) % m], e1);
        if (CMathFunc::mathIntersect_ccw2D(a, b, e0, e1) >= 0) return 1;
      }
    }
  return 0;
}

int CZyrBase_SectTool::Get_NearestEdgeIndex(ZYR_GSEC_VERTEX point, const ZYR_GSEC_POLYGON& poly, double& dDist,
                                            int nStart, int nMode) {
  dDist = 0.0;
  const auto& v = poly.arVertex;
  const int m = v.GetSize();
  const double pt[2] = {point.dX, point.dY};
  int nAnswer = -1;
  double dBest = 0.0;
  for (int i = std::max(nStart, 0); i < m; ++i) {
    double a[2], b[2];
    toXY(v[i], a);
    toXY(v[(i + 1) % m], b);
    int s = 0;
    const double d = CMathFunc::mathDistanceFromIntersectPointToLine2D(a, b, pt, s);
    if (s != 1) continue;
    const double L = CMathFunc::mathLength(a[0], a[1], b[0], b[1]);
    const double rank = nMode == 0 ? d : (nMode == 1 ? L * d : (L == 0.0 ? 0.0 : d / L));
    if (nAnswer < 0 || rank < dBest) {
      nAnswer = i;
      dBest = rank;
      dDist = d;
    }
  }
  return nAnswer;
}
