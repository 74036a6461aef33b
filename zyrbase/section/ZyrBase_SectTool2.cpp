// Column ties: the tie polygons through the centres of a column's outermost bars. Regular
// sections offset their outline by the layers' covers; general sections offset theirs by the
// least bar distance and fit the result to the bars (snap, wrap the bars left outside, drop
// redundant vertices). Then the confined core those ties and bars hold (ties reduced between
// ties, arched between bars, arcs through the general bulge converter) and the centroid of a
// linear compression block.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "zyrbase/geometry/QRX_Geom.h"
#include "zyrbase/math/MathFunc.h"
#include "zyrbase/math/WholeSteps.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/polygon/PolyMaker.h"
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

// Offsets the polygon by dDist; an offset to NaN or infinite vertices (a NaN cover, an outline
// of bad dimensions) counts as one that failed.
bool offsetFinite(double dDist, ZYR_GSEC_POLYGON& poly) {
  ZYR_GSEC_POLYGON moved = poly;
  if (T::OffsetPolygon(dDist, moved, 0) == 0 || !T::hasFiniteVertices(moved)) return false;
  poly = moved;
  return true;
}

// Offsets every polygon of arFrom by dDist and appends those that offset to arTo.
void appendOffset(const PolygonArray& arFrom, double dDist, PolygonArray& arTo) {
  for (int i = 0; i < arFrom.GetSize(); ++i) {
    ZYR_GSEC_POLYGON poly = arFrom[i];
    if (offsetFinite(dDist, poly)) arTo.Add(poly);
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
// and before the start of the next, to that vertex. 0 when nothing qualifies.
double leastDistance(const PolygonArray& arPoly, const BarArray& arBar) {
  bool bHave = false;
  double dCover = 0.0;
  for (int p = 0; p < arPoly.GetSize(); ++p) {
    const auto& v = arPoly[p].arVertex;
    const int m = v.GetSize();
    if (m == 0) continue;
    for (int b = 0; b < arBar.GetSize(); ++b) {
      double pt[2] = {arBar[b].dX, arBar[b].dY};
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
          // Facing the vertex (a re-entrant corner of the material) the vertex is the nearest
          // point: either edge's line passes nearer than the outline does.
          const double c = s == 1 ? d : CMathFunc::mathLength(a[0], a[1], pt[0], pt[1]);
          if (bCand && (!bHave || c < dCover)) {
            dCover = c;
            bHave = true;
          }
        }
        sPrev = s;
      }
    }
  }
  return dCover;
}

bool runsBack(const ZYR_GSEC_POLYGON& poly);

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
      // Only a bar beyond the tie: outside an outer tie, inside a hole's. A bar on the tie lies
      // on it already; taken in again it turned the tie back along an earlier edge.
      if ((T::IsInsidePolygon(P, poly, bOut ? 1 : 0) != 0) == bOut) continue;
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

bool CZyrBase_SectTool::insetTie(const ZYR_GSEC_POLYGON& outline, double d, ZYR_GSEC_POLYGON& tie) {
  tie = outline;
  if (!offsetFinite(-d, tie)) return false;
  if (!(d > 0.0) || !(crossesItself(tie) || runsBack(tie))) return true;
  // An edge shorter than the cover allows (a chamfer within the cover): the offset loops round
  // there, or turns back along the face for a chamfer with one leg 0, and the tie is what lies
  // d inside every edge (none: no tie).
  ZYR_GSEC_POLYGON inset = outline;
  const int shrunk = shrinkPolygon(d, inset);
  if (shrunk == 0) return false;
  if (shrunk > 0) tie = inset;  // else the offset as it was
  return true;
}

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
      for (int i = 0; i < arOut.GetSize(); ++i) {
        ZYR_GSEC_POLYGON tie;
        if (insetTie(arOut[i], c0, tie)) arOutTie.Add(tie);
      }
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
      for (int i = 0; i < arOut.GetSize(); ++i) {
        ZYR_GSEC_POLYGON tie;
        if (insetTie(arOut[i], co, tie)) arOffOut.Add(tie);
      }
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
  // The output is emptied first: bars selected into their own array are read from a copy.
  if (&arBarIn == &arBarOut) {
    const BarArray copy(arBarIn);
    return selectBars(shape.arOutPoly, shape.arInPoly, copy, arBarOut);
  }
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

// ---- Confined core ----

namespace {

constexpr double kZeroLen = 1e-7;       // zero lengths and spacings
constexpr double kOverlapShare = 3.0;   // bars closer than (dia1 + dia2) / 3 overlap
constexpr double kAlongShare = 4.0;     // bars of one edge closer than (dia1 + dia2) / 4 along it are one
constexpr double kTieTolShare = 0.01;   // on-edge tolerance, of the tie's larger box side
constexpr double kArcStep = 5.0;        // degrees per arc point
constexpr int kMinArcPoints = 3;

constexpr double kSqrt2 = 1.4142135623730950488;
// Height of the 45-degree arch over a chord, per unit of chord length.
constexpr double kArchRise = (kSqrt2 - 1.0) / 2.0;

// Strictly inside the circle of radius L / sqrt(2) through the chord's ends whose centre lies
// L / 2 beyond the chord from the point: d the point's distance from the chord's line, e that of
// its foot from the chord's middle.
bool insideArch(double L, double d, double e) {
  return d <= L * kArchRise && std::sqrt((L / 2.0 + d) * (L / 2.0 + d) + e * e) < L * kSqrt2 / 2.0;
}

double barDistance(const ZYR_GSEC_MBAR_GEN& a, const ZYR_GSEC_MBAR_GEN& b) {
  return CMathFunc::mathLength(a.dX, a.dY, b.dX, b.dY);
}

// Two bars closer than a third of their diameters together (or than the zero length) overlap.
bool barsOverlap(const ZYR_GSEC_MBAR_GEN& a, const ZYR_GSEC_MBAR_GEN& b) {
  return barDistance(a, b) < std::max((a.dDia + b.dDia) / kOverlapShare, kZeroLen);
}

// Distance of the point from the line ab, the position of its foot (0 before a, 1 on, 2 beyond
// b) and the foot's distance from the middle of ab.
struct LineFoot {
  double d;
  int c;
  double e;
};
LineFoot footOn(const double* a, const double* b, double px, double py) {
  const double p[2] = {px, py};
  LineFoot f{};
  f.d = CMathFunc::mathDistanceFromIntersectPointToLine2D(a, b, p, f.c);
  double x[2];
  CMathFunc::mathCrossPoint2D(a, b, p, x);
  f.e = CMathFunc::mathLength(x[0], x[1], (a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0);
  return f;
}

// Exchange passes over the list by the key of each bar: for i from the last position down to 1
// and j from i - 1 down to 0, the pair is either merged (pick answers 1 to drop bar i, 2 to drop
// bar j, 0 to keep both) or put in order (bar j after bar i when its key is larger). After a
// drop the pass goes on from the new last position with the next smaller j, so it never reads
// past the shortened list.
template <class KeyFn, class PickFn>
void orderBars(BarArray& list, KeyFn key, PickFn pick) {
  for (int i = list.GetSize() - 1; i >= 1; --i) {
    for (int j = i - 1; j >= 0; --j) {
      const double di = key(list[i]), dj = key(list[j]);
      const int drop = pick(list[i], list[j], di, dj);
      if (drop != 0) {
        list.RemoveAt(drop == 1 ? i : j);
        i = list.GetSize() - 1;
        // j - 1 < i holds here: the list lost one bar and i was at most its old last position.
        continue;
      }
      if (dj > di) {
        const ZYR_GSEC_MBAR_GEN t = list[i];
        list[i] = list[j];
        list[j] = t;
      }
    }
  }
}

double alongLimit(const ZYR_GSEC_MBAR_GEN& a, const ZYR_GSEC_MBAR_GEN& b) {
  return std::max((a.dDia + b.dDia) / kAlongShare, kZeroLen);
}

ZYR_GSEC_MBAR_GEN placeholder(const double* p) {
  ZYR_GSEC_MBAR_GEN bar;
  bar.dX = p[0];
  bar.dY = p[1];
  return bar;
}

bool isAt(const ZYR_GSEC_MBAR_GEN& bar, const double* p) { return bar.dX == p[0] && bar.dY == p[1]; }

// Whether some polygon of arOther has an edge nearer to the point than d.
bool nearerToOther(const PolygonArray& arOther, const ZYR_GSEC_VERTEX& p, double d) {
  for (int k = 0; k < arOther.GetSize(); ++k) {
    double dOther = 0.0;
    if (T::Get_NearestEdgeIndex(p, arOther[k], dOther, 0, 0) >= 0 && dOther < d) return true;
  }
  return false;
}

// The bars of one tie edge a-b in order from a: bars on the edge, bars of its band inserted
// where they fall between them, bars that coincide along the edge kept once.
void collectEdge(const double* a, const double* b, double tol, const PolygonArray& arOther, const BarArray& arBar,
                 BarArray& arEdge) {
  arEdge.RemoveAll();
  const double L = CMathFunc::mathLength(a[0], a[1], b[0], b[1]);
  BarArray arBand;
  for (int k = 0; k < arBar.GetSize(); ++k) {
    ZYR_GSEC_MBAR_GEN bar = arBar[k];
    const LineFoot f = footOn(a, b, bar.dX, bar.dY);
    if (f.d < tol) {
      // A bar at a belongs to the edge before, a bar at b to this one.
      const bool bAtB = CMathFunc::mathLength(b[0], b[1], bar.dX, bar.dY) <= tol;
      if (bAtB || (f.c == 1 && CMathFunc::mathLength(a[0], a[1], bar.dX, bar.dY) > kZeroLen)) arEdge.Add(bar);
    } else if (f.c == 1 && !nearerToOther(arOther, bar.GetVertex(), f.d) && insideArch(L, f.d, f.e)) {
      arBand.Add(bar);
    }
  }

  const auto fromA = [a](const ZYR_GSEC_MBAR_GEN& bar) {
    return CMathFunc::mathLength(a[0], a[1], bar.dX, bar.dY);
  };
  const auto fromLine = [a, b](const ZYR_GSEC_MBAR_GEN& bar) { return footOn(a, b, bar.dX, bar.dY).d; };
  const auto dropLater = [](const ZYR_GSEC_MBAR_GEN& bi, const ZYR_GSEC_MBAR_GEN& bj, double di, double dj) {
    return std::fabs(di - dj) < alongLimit(bi, bj) ? 1 : 0;
  };
  const auto keepAll = [](const ZYR_GSEC_MBAR_GEN&, const ZYR_GSEC_MBAR_GEN&, double, double) { return 0; };
  orderBars(arEdge, fromA, dropLater);
  orderBars(arBand, fromLine, keepAll);

  if (arBand.GetSize() > 0) {
    // The edge's ends frame the band bars while they are inserted.
    const bool bFrontA = arEdge.GetSize() == 0 || !isAt(arEdge[0], a);
    if (bFrontA) {
      ZYR_GSEC_MBAR_GEN pa = placeholder(a);
      arEdge.InsertAt(0, pa);
    }
    const bool bEndB = !isAt(arEdge[arEdge.GetSize() - 1], b);
    if (bEndB) {
      ZYR_GSEC_MBAR_GEN pb = placeholder(b);
      arEdge.Add(pb);
    }
    // Nearest the edge first, so a farther bar meets the segments the nearer ones made.
    for (int k = 0; k < arBand.GetSize(); ++k) T::InsertRebarInArc(arEdge, arBand[k]);
    if (bEndB) arEdge.RemoveAt(arEdge.GetSize() - 1);
    if (bFrontA) arEdge.RemoveAt(0);
    // Of two bars that coincide along the edge the one farther from it goes.
    const auto dropFarther = [&](const ZYR_GSEC_MBAR_GEN& bi, const ZYR_GSEC_MBAR_GEN& bj, double di, double dj) {
      if (!(std::fabs(di - dj) < alongLimit(bi, bj))) return 0;
      return fromLine(bj) > fromLine(bi) ? 2 : 1;
    };
    orderBars(arEdge, fromA, dropFarther);
  }
}

// A band bar of an edge that another edge of the tie took as well (a bar on that edge, or
// inside a thin leg in both edges' bands) stays with the edge it lies on, or else with the
// nearer edge (as near: the first). Listed twice, it made the chain fold back over the leg.
void keepBandBarsOnce(const ZYR_GSEC_POLYGON& tie, double tol, std::vector<BarArray>& arEdges) {
  const auto& v = tie.arVertex;
  const int n = static_cast<int>(arEdges.size());
  // Distance from the bar to the line of edge e, as the edge's collection measured it.
  const auto lineDist = [&](int e, const ZYR_GSEC_MBAR_GEN& bar) {
    double a[2], b[2];
    toXY(v[e], a);
    toXY(v[(e + 1) % n], b);
    return footOn(a, b, bar.dX, bar.dY).d;
  };
  for (int i = 0; i < n; ++i)
    for (int k = arEdges[i].GetSize() - 1; k >= 0; --k) {
      const ZYR_GSEC_MBAR_GEN& bar = arEdges[i][k];
      const double di = lineDist(i, bar);
      if (di < tol) continue;  // on the edge
      bool bElsewhere = false;
      for (int j = 0; j < n && !bElsewhere; ++j) {
        if (j == i) continue;
        for (int m = 0; m < arEdges[j].GetSize() && !bElsewhere; ++m) {
          const ZYR_GSEC_MBAR_GEN& other = arEdges[j][m];
          if (other.dX != bar.dX || other.dY != bar.dY) continue;
          const double dj = lineDist(j, other);
          bElsewhere = dj < tol || dj < di || (dj == di && j < i);
        }
      }
      if (bElsewhere) arEdges[i].RemoveAt(k);
    }
}

// Offsets the polygon by dDist; a polygon that cannot be offset is emptied.
void offsetOrEmpty(double dDist, ZYR_GSEC_POLYGON& poly) {
  if (!offsetFinite(dDist, poly)) poly.Initialize();
}

// A polygon whose box is no wider or no higher than dWidth: moved inward by half of that it
// has no inside left (the offset would turn it inside out).
bool narrowerThan(const ZYR_GSEC_POLYGON& poly, double dWidth) {
  double xmax, xmin, ymax, ymin;
  poly.GetMaxMin(xmax, xmin, ymax, ymin);
  return xmax - xmin <= dWidth || ymax - ymin <= dWidth;
}

// Every polygon of the array but nSkip (-1: none) appended to arTo.
void appendOthers(const PolygonArray& arFrom, int nSkip, PolygonArray& arTo) {
  for (int k = 0; k < arFrom.GetSize(); ++k)
    if (k != nSkip) {
      ZYR_GSEC_POLYGON poly = arFrom[k];
      arTo.Add(poly);
    }
}

void removeEmpty(PolygonArray& arPoly) {
  for (int k = arPoly.GetSize() - 1; k >= 0; --k)
    if (arPoly[k].arVertex.GetSize() == 0) arPoly.RemoveAt(k);
}

// The arched core of one tie polygon in place: bOuter ties shrink by s, holes' ties grow by s;
// a hole's tie that no bar lies on, or too few to arch over, is only offset. true when the core
// was arched over arChain.
bool archTie(ZYR_GSEC_POLYGON& poly, const PolygonArray& arOther, const BarArray& arBar, double s, bool bOuter,
             BarArray& arChain) {
  ZYR_GSEC_POLYGON chainPoly;
  const ZYR_GSEC_POLYGON tie = poly;
  if (T::Get_RebarOnTiePolygon(poly, arOther, arBar, arChain, chainPoly) == 0) {
    if (bOuter)
      poly.Initialize();
    else
      offsetOrEmpty(s, poly);
    return false;
  }
  poly = chainPoly;
  if (T::RemoveOverlapRebar(arChain) == 0 || T::MakeArchedCorePolygon(bOuter ? -s : s, arChain, poly) == 0) {
    if (bOuter) {
      poly.Initialize();
    } else {
      poly = tie;  // emptied, it left the hole's void to the core around it
      offsetOrEmpty(s, poly);
    }
    return false;
  }
  return true;
}

}  // namespace

int CZyrBase_SectTool::Get_ConfinedConcretePolygonData_Column(const ZYR_GSEC_SHAPE_D& shape,
                                                              ZYR_GSEC_REBAR_COLUMN& rebar, PolygonArray& arOutCore,
                                                              PolygonArray& arInCore, double x, double y) {
  double box[6];
  if (Get_TiePolygonData_Column(shape, rebar, arOutCore, arInCore, box, x, y) == 0) {
    arOutCore.RemoveAll();
    arInCore.RemoveAll();
    return 0;
  }
  const double s = (rebar.StBar.dLength[0] - rebar.StBar.dLength[1]) / 4.0;
  const CString& code = shape.strShape;
  if (code == "SR" || code == "P") {
    if (s > 0.0) {
      // A tie narrower than 2s holds no core, as for the arched cores.
      for (int i = 0; i < arOutCore.GetSize(); ++i) {
        if (narrowerThan(arOutCore[i], 2.0 * s))
          arOutCore[i].Initialize();
        else
          offsetOrEmpty(-s, arOutCore[i]);
      }
      for (int j = 0; j < arInCore.GetSize(); ++j) offsetOrEmpty(s, arInCore[j]);
    }
  } else {
    BarArray arBar;
    // A refusal leaves no unreduced tie behind.
    if (Get_RebarPosiData_Column(shape, rebar, arBar, -shape.dRefPos[0], -shape.dRefPos[1]) == 0) {
      arOutCore.RemoveAll();
      arInCore.RemoveAll();
      return 0;
    }
    RemoveOverlapRebar(arBar);
    if (s > 0.0) {
      // Each tie against the other ties, as the tie routine made them. A core made before lies
      // s inside its tie and arches away from the bars on it, so those bars would be nearer to
      // no edge of it and fall into the band of this tie (a hole's core then ran out through
      // the outer bars, beyond the section).
      PolygonArray arOutTie, arInTie;
      arOutTie.Copy(arOutCore);
      arInTie.Copy(arInCore);
      // Pieces of cores whose arches cross, added after the loops.
      PolygonArray arMoreOut, arMoreIn;
      for (int i = 0; i < arOutCore.GetSize(); ++i) {
        PolygonArray arOther;
        appendOthers(arOutTie, i, arOther);
        appendOthers(arInTie, -1, arOther);
        BarArray arChain;
        if (archTie(arOutCore[i], arOther, arBar, s, true, arChain))
          splitCrossedCore(-s, arChain, arOutCore[i], arMoreOut, &arOutTie[i]);
      }
      for (int j = 0; j < arInCore.GetSize(); ++j) {
        PolygonArray arOther;
        appendOthers(arOutTie, -1, arOther);
        appendOthers(arInTie, j, arOther);
        BarArray arChain;
        if (!archTie(arInCore[j], arOther, arBar, s, false, arChain)) continue;
        const int nPieces = arMoreIn.GetSize();
        splitCrossedCore(s, arChain, arInCore[j], arMoreIn);
        // The chain runs from bar to bar: across a gap of the bars along the tie (a hollow
        // track's inner layer without bars on its arcs) it cut through the hole, and the core
        // held part of the void. It keeps at least the tie grown by s, the core of a tie
        // without bars.
        ZYR_GSEC_POLYGON grown = arInTie[j];
        if (arMoreIn.GetSize() == nPieces && offsetFinite(s, grown)) coverHoleTie(arInTie[j], grown, arInCore[j]);
      }
      arOutCore.Append(arMoreOut);
      arInCore.Append(arMoreIn);
    }
  }
  removeEmpty(arOutCore);
  removeEmpty(arInCore);
  if (arOutCore.GetSize() == 0) {
    arInCore.RemoveAll();
    return 0;
  }
  return 1;
}

int CZyrBase_SectTool::RemoveOverlapRebar(BarArray& arBar) {
  // A bar goes when an earlier bar lies within the overlap limit of the two. Removals run from
  // the back, so every bar before the one judged is still there: each bar is judged against the
  // earlier bars as given, and only bars within twice the largest limit can take it out. Cells
  // of that size find them (testing every pair grew with the square of the bars: 10,000 bars
  // along one face took 0.3 s). Bars whose figures are not all finite, or spread over too many
  // cells to number, are judged pair by pair as before.
  const int n = arBar.GetSize();
  bool finite = true;
  double limit = kZeroLen, xmin = 0.0, ymin = 0.0, extent = 0.0;
  for (int i = 0; i < n; ++i) {
    const ZYR_GSEC_MBAR_GEN& b = arBar[i];
    finite = finite && std::isfinite(b.dX) && std::isfinite(b.dY) && std::isfinite(b.dDia);
    if (!finite) break;
    limit = std::max(limit, 2.0 * b.dDia / kOverlapShare);
    xmin = i == 0 ? b.dX : std::min(xmin, b.dX);
    ymin = i == 0 ? b.dY : std::min(ymin, b.dY);
  }
  const double cell = 2.0 * limit;
  for (int i = 0; i < n && finite; ++i)
    extent = std::max(extent, std::max(arBar[i].dX - xmin, arBar[i].dY - ymin));
  if (finite && extent / cell < 1e15) {
    const auto cellOf = [&](const ZYR_GSEC_MBAR_GEN& b) {
      return std::pair<long long, long long>(static_cast<long long>(std::floor((b.dX - xmin) / cell)),
                                             static_cast<long long>(std::floor((b.dY - ymin) / cell)));
    };
    std::map<std::pair<long long, long long>, std::vector<int>> cells;
    for (int i = 0; i < n; ++i) cells[cellOf(arBar[i])].push_back(i);
    std::vector<char> drop(static_cast<size_t>(n), 0);
    for (int i = 1; i < n; ++i) {
      const std::pair<long long, long long> c = cellOf(arBar[i]);
      for (long long dx = -1; dx <= 1 && !drop[static_cast<size_t>(i)]; ++dx) {
        for (long long dy = -1; dy <= 1 && !drop[static_cast<size_t>(i)]; ++dy) {
          const auto at = cells.find({c.first + dx, c.second + dy});
          if (at == cells.end()) continue;
          for (const int j : at->second) {
            if (j >= i) break;  // each cell lists its bars in order
            if (barsOverlap(arBar[i], arBar[j])) {
              drop[static_cast<size_t>(i)] = 1;
              break;
            }
          }
        }
      }
    }
    int kept = 0;
    for (int i = 0; i < n; ++i)
      if (!drop[static_cast<size_t>(i)]) arBar[kept++] = arBar[i];
    arBar.SetSize(kept);
    return kept > 0 ? 1 : 0;
  }
  for (int i = arBar.GetSize() - 1; i >= 1; --i)
    for (int j = i - 1; j >= 0; --j)
      if (barsOverlap(arBar[i], arBar[j])) {
        // The earlier bar stays.
        arBar.RemoveAt(i);
        break;
      }
  return arBar.GetSize() > 0 ? 1 : 0;
}

int CZyrBase_SectTool::Get_RebarOnTiePolygon(ZYR_GSEC_POLYGON tie, const PolygonArray& arOther,
                                             const BarArray& arBar, BarArray& arChain, ZYR_GSEC_POLYGON& polyOut) {
  // The chain is emptied first: bars chained into their own array are read from a copy.
  if (&arBar == &arChain) {
    const BarArray copy(arBar);
    return Get_RebarOnTiePolygon(tie, arOther, copy, arChain, polyOut);
  }
  arChain.RemoveAll();
  polyOut.Initialize();
  const auto& v = tie.arVertex;
  const int n = v.GetSize();
  double xmax, xmin, ymax, ymin;
  tie.GetMaxMin(xmax, xmin, ymax, ymin);
  const double tol = kTieTolShare * std::max(xmax - xmin, ymax - ymin);
  std::vector<BarArray> arEdges(n);
  for (int i = 0; i < n; ++i) {
    double a[2], b[2];
    toXY(v[i], a);
    toXY(v[(i + 1) % n], b);
    collectEdge(a, b, tol, arOther, arBar, arEdges[i]);
  }
  keepBandBarsOnce(tie, tol, arEdges);
  for (int i = 0; i < n; ++i) arChain.Append(arEdges[i]);
  polyOut.arVertex.SetSize(arChain.GetSize());
  for (int k = 0; k < arChain.GetSize(); ++k) polyOut.arVertex[k] = arChain[k].GetVertex();
  RemoveRedundantVertex(polyOut);
  return arChain.GetSize() > 0 ? 1 : 0;
}

int CZyrBase_SectTool::InsertRebarInArc(BarArray& arChain, ZYR_GSEC_MBAR_GEN bar) {
  const int n = arChain.GetSize();
  if (n < 2) return 0;
  const double minLen = 0.001 * barDistance(arChain[0], arChain[n - 1]);
  for (int k = 0; k + 1 < n; ++k) {
    const double p[2] = {arChain[k].dX, arChain[k].dY};
    const double q[2] = {arChain[k + 1].dX, arChain[k + 1].dY};
    const double L = CMathFunc::mathLength(p[0], p[1], q[0], q[1]);
    if (L < minLen) continue;
    const LineFoot f = footOn(p, q, bar.dX, bar.dY);
    if (f.c == 1 && insideArch(L, f.d, f.e)) {
      arChain.InsertAt(k + 1, bar);
      return 1;
    }
  }
  return 0;
}

// ---- Arched core outline and bulged polygons ----

namespace {

using VertexExArray = CArray<ZYR_GSEC_VERTEX_EX, ZYR_GSEC_VERTEX_EX&>;

ZYR_GSEC_VERTEX_EX vertexEx(double x, double y, double dBulge) {
  ZYR_GSEC_VERTEX_EX v;
  v.Set(x, y);
  v.dBulge = dBulge;
  return v;
}

// The arc of a bulged segment a-b: its centre, the number of points between its ends and the
// step between them in degrees (negative: clockwise). false for a straight segment.
struct BulgeArc {
  ZYR_GSEC_VERTEX_EX centre;
  int k;
  double step;
};
bool bulgeArc(const ZYR_GSEC_VERTEX_EX& a, const ZYR_GSEC_VERTEX_EX& b, BulgeArc& arc) {
  const double h = a.dBulge;
  const double chordLen = CMathFunc::mathLength(a.dX, a.dY, b.dX, b.dY);
  if (h == 0.0 || !(chordLen > kZeroLen)) return false;
  const double chord[2][2] = {{a.dX, a.dY}, {b.dX, b.dY}};
  double c[2];
  CMathFunc::GetCenter_Bulge(chord, h, c);
  double ux, uy, wx, wy;
  CMathFunc::mathNormalize(a.dX - c[0], a.dY - c[1], ux, uy);
  CMathFunc::mathNormalize(b.dX - c[0], b.dY - c[1], wx, wy);
  // The angle between the two directions from the arc tangent of its sine and cosine: the arc
  // cosine of a flat arc's dot product, within rounding of 1, kept few of its digits or none (a
  // sagitta of 1e-3 over a chord of 1000 put the points 5e-4 off their places, one of 1e-6 put
  // them all on a). The sine u x w is u x (b - a) / |b - c|, as b - c = |a - c| u + (b - a); u
  // runs nearly square to the chord, so no difference of nearly equal products is left.
  const double sine = (ux * (b.dY - a.dY) - uy * (b.dX - a.dX)) / CMathFunc::mathLength(c[0], c[1], b.dX, b.dY);
  double alpha = std::fabs(std::atan2(sine, ux * wx + uy * wy)) * CMathFunc::m_trang;
  // A sagitta above half the chord makes the arc more than half a circle.
  if (std::fabs(h) > chordLen / 2.0) alpha = 360.0 - alpha;
  // Coordinates or a bulge that are not finite give no arc to count points on.
  if (!std::isfinite(alpha)) return false;
  arc.centre = vertexEx(c[0], c[1], 0.0);
  // The angle between the centre's directions comes a hair short as often as not (a quarter
  // circle of 100 mm given in inches, from (r, 0) to (0, r), gave 16 points, not 17).
  arc.k = std::max(kMinArcPoints, static_cast<int>(whole_steps::Within(alpha, kArcStep)) - 1);
  arc.step = (h > 0.0 ? 1.0 : -1.0) * alpha / (arc.k + 1);
  return true;
}

// Writes the points strictly between the ends of the arc from a, from position nAt on.
int writeArc(const ZYR_GSEC_VERTEX_EX& a, const BulgeArc& arc, VertexExArray& arOut, int nAt) {
  VertexExArray arPts;
  T::Get_ArcPoints(a, arc.centre, arc.step, arc.k + 1, arPts);
  for (int m = 1; m <= arc.k; ++m) arOut[nAt++] = arPts[m];
  return nAt;
}

}  // namespace

namespace {

// Whether the offset polygon (a chain or a tie) turns straight back along the edge it came in on
// somewhere: an edge shorter than the offset between collinear ones (bars in a line, a chamfer
// along a face) folds back onto its neighbour, which no crossing shows. Edges of no length are
// passed over.
bool runsBack(const ZYR_GSEC_POLYGON& poly) {
  const auto& v = poly.arVertex;
  const int n = v.GetSize();
  double inX = 0.0, inY = 0.0;
  bool bIn = false;
  for (int k = 0; k <= n; ++k) {
    const ZYR_GSEC_VERTEX& a = v[k % n];
    const ZYR_GSEC_VERTEX& b = v[(k + 1) % n];
    const double dx = b.dX - a.dX, dy = b.dY - a.dY, len = std::hypot(dx, dy);
    if (len == 0.0) continue;
    if (bIn && inX * dx + inY * dy < 0.0 && std::fabs(inX * dy - inY * dx) <= 1e-9 * std::hypot(inX, inY) * len)
      return true;
    inX = dx, inY = dy, bIn = true;
  }
  return false;
}

// The arch over the clear gap from bar b1 to bar b2 of a chain turning r, reduced by s: its
// start on the offset edge (with the bulge) and its end. false where the bars touch or the
// reduction eats the arch.
bool archOverGap(const ZYR_GSEC_MBAR_GEN& b1, const ZYR_GSEC_MBAR_GEN& b2, double s, int r, ZYR_GSEC_VERTEX_EX& start,
                 ZYR_GSEC_VERTEX_EX& end) {
  const double as = std::fabs(s);
  const double w = barDistance(b1, b2) - (b1.dDia + b2.dDia) / 2.0;
  if (w <= 0.0) return false;
  // The part of the arch (radius w / sqrt(2)) beyond the core line.
  double h = w * kArchRise - as;
  if (h <= 0.0) return false;
  const double c = std::sqrt(kSqrt2 * w * h - h * h);
  // Into the concrete: inward for an outer tie, away from the hole for a hole's.
  if ((r == 1 && s <= 0.0) || (r == 2 && s > 0.0)) h = -h;
  double ux, uy;
  CMathFunc::mathNormalize(b2.dX - b1.dX, b2.dY - b1.dY, ux, uy);
  // Middle of the clear gap between the bar surfaces.
  const double g = -(b2.dDia - b1.dDia) / 4.0;
  const double gx = (b1.dX + b2.dX) / 2.0 + g * ux, gy = (b1.dY + b2.dY) / 2.0 + g * uy;
  const double mx = h > 0.0 ? uy : -uy, my = h > 0.0 ? -ux : ux;
  const double sx = gx - c * ux + as * mx, sy = gy - c * uy + as * my;
  start = vertexEx(sx, sy, h);
  end = vertexEx(sx + 2.0 * c * ux, sy + 2.0 * c * uy, 0.0);
  return true;
}

// The arched outline on the chain's core polygon (the chain shrunk by |s| with the edges too
// short for it dropped): each edge of it, with the arches of the chain edges whose offset line
// it lies on and whose start it holds, in order along it.
void archOnShrunkChain(const ZYR_GSEC_POLYGON& shrunk, const BarArray& arChain, double s, int r,
                       ZYR_GSEC_POLYGON_EX& e) {
  // The clipper can leave a vertex where an edge runs straight on; the arches of that line then
  // fell to the part holding their starts and ran past its end, and the outline came back from
  // the last arch to the vertex left behind. One edge per line.
  ZYR_GSEC_POLYGON p = shrunk;
  T::RemoveRedundantVertex(p);
  const int k = p.arVertex.GetSize(), n = arChain.GetSize();
  double xmax, xmin, ymax, ymin;
  p.GetMaxMin(xmax, xmin, ymax, ymin);
  const double tol = 1e-9 * std::max({xmax - xmin, ymax - ymin, std::fabs(xmax), std::fabs(xmin), std::fabs(ymax),
                                      std::fabs(ymin)});
  const double side = r == 1 ? 1.0 : -1.0;  // the core lies left of a counter-clockwise chain
  e.arVertex.RemoveAll();
  std::vector<std::pair<double, int>> along;
  std::vector<ZYR_GSEC_VERTEX_EX> starts(n), ends(n);
  for (int j = 0; j < k; ++j) {
    const ZYR_GSEC_VERTEX& a = p.arVertex[j];
    const ZYR_GSEC_VERTEX& b = p.arVertex[(j + 1) % k];
    double tx, ty;
    CMathFunc::mathNormalize(b.dX - a.dX, b.dY - a.dY, tx, ty);
    const double len = CMathFunc::mathLength(a.dX, a.dY, b.dX, b.dY);
    along.clear();
    for (int i = 0; i < n; ++i) {
      const ZYR_GSEC_MBAR_GEN& b1 = arChain[i];
      const ZYR_GSEC_MBAR_GEN& b2 = arChain[(i + 1) % n];
      double ux, uy;
      CMathFunc::mathNormalize(b2.dX - b1.dX, b2.dY - b1.dY, ux, uy);
      if (ux * tx + uy * ty <= 0.0) continue;
      const double nx = -side * uy, ny = side * ux;
      const double da = (a.dX - b1.dX) * nx + (a.dY - b1.dY) * ny - std::fabs(s);
      const double db = (b.dX - b1.dX) * nx + (b.dY - b1.dY) * ny - std::fabs(s);
      if (std::fabs(da) > tol || std::fabs(db) > tol) continue;
      if (!archOverGap(b1, b2, s, r, starts[i], ends[i])) continue;
      // An edge of p split where it runs on takes the arch on the part that holds its start.
      const double t = (starts[i].dX - a.dX) * tx + (starts[i].dY - a.dY) * ty;
      if (t < -tol || t > len + tol) continue;
      along.push_back({t, i});
    }
    std::sort(along.begin(), along.end());
    ZYR_GSEC_VERTEX_EX corner = vertexEx(a.dX, a.dY, 0.0);
    e.arVertex.Add(corner);
    for (const auto& [t, i] : along) {
      e.arVertex.Add(starts[i]);
      e.arVertex.Add(ends[i]);
    }
  }
}

}  // namespace

bool CZyrBase_SectTool::ArchedCoreOutline(double s, BarArray& arChain, ZYR_GSEC_POLYGON_EX& e, bool* pFolded) {
  if (pFolded != nullptr) *pFolded = false;
  e.arVertex.RemoveAll();
  const int n = arChain.GetSize();
  if (n < 3) return false;
  ZYR_GSEC_POLYGON q;
  q.arVertex.SetSize(n);
  for (int i = 0; i < n; ++i) q.arVertex[i] = arChain[i].GetVertex();
  // An outer core narrower than nothing.
  if (narrowerThan(q, -2.0 * s)) return false;
  const int r = GetRotationType(q);
  const ZYR_GSEC_POLYGON centres = q;
  // The edges move |s| towards the core; a chain the offset refuses keeps the bar centres.
  const bool bMoved = OffsetPolygon(s, q, r) != 0;
  // A chain with an edge too short for the reduction: the offset loops round there (or folds
  // back along the line of collinear bars), and the core is what lies |s| inside every edge
  // (a chain the shrink splits keeps the offset). Over a web or wall narrower than 2|s| between
  // bar rows in line, the offset folds onto itself without crossing, but comes nearer than |s|
  // to the chain.
  if (s < 0.0) {
    double xmax, xmin, ymax, ymin;
    centres.GetMaxMin(xmax, xmin, ymax, ymin);
    const bool bFolded = bMoved && comesNearer(centres, q, -s - kRedundantTol * std::max(xmax - xmin, ymax - ymin));
    if (bFolded || crossesItself(q) || runsBack(q)) {
      ZYR_GSEC_POLYGON p = centres;
      const int shrunk = shrinkPolygon(-s, p);
      if (shrunk == 0) return false;
      if (shrunk == 1) {
        archOnShrunkChain(p, arChain, s, r, e);
        return true;
      }
      if (pFolded != nullptr) *pFolded = bFolded;
    }
  }

  e.arVertex.SetSize(3 * n);
  int m = 0;
  for (int i = 0; i < n; ++i) {
    e.arVertex[m++] = vertexEx(q.arVertex[i].dX, q.arVertex[i].dY, 0.0);
    ZYR_GSEC_VERTEX_EX start, end;
    if (!archOverGap(arChain[i], arChain[(i + 1) % n], s, r, start, end)) continue;
    e.arVertex[m++] = start;
    e.arVertex[m++] = end;
  }
  e.arVertex.SetSize(m);
  return true;
}

int CZyrBase_SectTool::MakeArchedCorePolygon(double s, BarArray& arChain, ZYR_GSEC_POLYGON& polyOut) {
  polyOut.Initialize();
  ZYR_GSEC_POLYGON_EX e;
  if (!ArchedCoreOutline(s, arChain, e)) return 0;
  ZYR_GSEC_POLYGON_EX f;
  ConvertBulgeToPolyline(e, f, 1);
  polyOut.arVertex.SetSize(f.arVertex.GetSize());
  for (int k = 0; k < f.arVertex.GetSize(); ++k) polyOut.arVertex[k].Set(f.arVertex[k].dX, f.arVertex[k].dY);
  return polyOut.arVertex.GetSize() > 2 ? 1 : 0;
}

void CZyrBase_SectTool::ConvertBulgeToPolyline(ZYR_GSEC_POLYGON_EX src, ZYR_GSEC_POLYGON_EX& result, int bClosed) {
  const auto& v = src.arVertex;
  const int n = v.GetSize();
  if (n < 2) {
    result.arVertex.Copy(v);
    return;
  }
  // Sized first: one entry per vertex and the points of every arc.
  int total = n;
  BulgeArc arc;
  for (int i = 0; i < n; ++i) {
    if (i == n - 1 && bClosed == 0) break;
    if (bulgeArc(v[i], v[(i + 1) % n], arc)) total += arc.k;
  }
  auto& out = result.arVertex;
  out.RemoveAll();
  out.SetSize(total);
  int at = 0;
  for (int i = 0; i + 1 < n; ++i) {
    out[at++] = v[i];
    if (bulgeArc(v[i], v[i + 1], arc)) at = writeArc(v[i], arc, out, at);
  }
  out[at++] = v[n - 1];
  if (bClosed != 0 && bulgeArc(v[n - 1], v[0], arc)) at = writeArc(v[n - 1], arc, out, at);
  ZYR_ASSERT(at == total);
}

void CZyrBase_SectTool::Get_ArcPoints(ZYR_GSEC_VERTEX_EX start, ZYR_GSEC_VERTEX_EX centre, double dStep, int n,
                                      CArray<ZYR_GSEC_VERTEX_EX, ZYR_GSEC_VERTEX_EX&>& arOut) {
  // |n| in a wider type: the most negative int has no int magnitude.
  const long long m = std::llabs(static_cast<long long>(n)) + 1;
  if (m > std::numeric_limits<int>::max()) {
    ZYR_ASSERT(m <= std::numeric_limits<int>::max());
    arOut.RemoveAll();
    return;
  }
  arOut.SetSize(static_cast<int>(m));
  arOut[0] = start;
  const double c[2] = {centre.dX, centre.dY};
  for (int i = 1; i < m; ++i) {
    double p[2] = {start.dX, start.dY};
    math_lib::rotate_2d(p, c, i * dStep);
    arOut[i] = vertexEx(p[0], p[1], 0.0);
  }
}

// ---- Compression block ----

namespace {

constexpr double kSliceTol = 1e-7;  // pieces' y tolerance; the slicing lines reach past the box by more
constexpr int kBlockDensity = 3;    // 216 vertices per circle of the shape's outline

// (x, y) turned clockwise by dAngle degrees (a negative angle turns it back).
void turnPoint(double dAngle, double& x, double& y) {
  double z = 0.0;
  CMathFunc::mathRotate(-dAngle, 0.0, 0.0, 1.0, x, y, z);
}

// The stress block of one polygon of the turned section, its block between yN (stress 0) and
// yTop (stress 1): volume and first moments added with the sign. false when the polygon cannot
// be cut. The slicing lines reach past the box (xmax, xmin) by margin.
bool addBlock(const ZYR_GSEC_POLYGON& poly, double dAngle, double yN, double yTop, double xmax, double xmin,
              double margin, double sign, double& V, double& Sx, double& Sy) {
  CPolyMaker maker;
  CArray<QRX_3dp, QRX_3dp&> pts;
  pts.SetSize(poly.arVertex.GetSize());
  for (int k = 0; k < poly.arVertex.GetSize(); ++k) {
    double x = poly.arVertex[k].dX, y = poly.arVertex[k].dY;
    turnPoint(dAngle, x, y);
    pts[k].Set(x, y, 0.0);
  }
  maker.SetOutterPoly(pts);
  CArray<QRX_Line3d, QRX_Line3d&> lines;
  lines.SetSize(2);
  const double ys[2] = {yTop, yN};
  for (int k = 0; k < 2; ++k) {
    lines[k].p1.Set(xmax + margin, ys[k], 0.0);
    lines[k].p2.Set(xmin - margin, ys[k], 0.0);
  }
  maker.SetSlicingLines(lines);
  if (maker.MakeSlicedPolygons() == 0) {
    ZYR_ASSERT(!"polygon of the compression block could not be cut");
    return false;
  }
  const double depth = yTop - yN;
  if (depth == 0.0) return true;
  CArray<QRX_3dp, QRX_3dp&> piece;
  for (int r = 0; r < maker.GetResultPolyCount(); ++r) {
    maker.GetResultPoly(r, piece);
    const int n = piece.GetSize();
    bool bInZone = n > 0;
    for (int k = 0; k < n && bInZone; ++k) bInZone = piece[k].m_y >= yN - kSliceTol && piece[k].m_y <= yTop + kSliceTol;
    if (!bInZone) continue;
    // Rows (x, y, stress) over the piece.
    const std::unique_ptr<double[][3]> rows(new double[n][3]);
    for (int k = 0; k < n; ++k) {
      rows[k][0] = piece[k].m_x;
      rows[k][1] = piece[k].m_y;
      rows[k][2] = (piece[k].m_y - yN) / depth;
    }
    double centre[3], volume = 0.0;
    if (CMathFunc::Get_VolmCenter(centre, volume, n, rows.get(), 1) == 0) continue;
    V += sign * volume;
    Sx += sign * volume * centre[0];
    Sy += sign * volume * centre[1];
  }
  return true;
}

}  // namespace

int CZyrBase_SectTool::Get_TriangleCompVolmCenter(const PolygonArray& arOutPoly, const PolygonArray& arInPoly,
                                                  double dAngle, double dRatio, double& cx, double& cy, double& f) {
  cx = cy = f = 0.0;
  // Box of the turned section, holes included.
  bool bAny = false;
  double xmax = 0, xmin = 0, ymax = 0, ymin = 0;
  for (const PolygonArray* arr : {&arOutPoly, &arInPoly})
    for (int p = 0; p < arr->GetSize(); ++p)
      for (int k = 0; k < (*arr)[p].arVertex.GetSize(); ++k) {
        double x = (*arr)[p].arVertex[k].dX, y = (*arr)[p].arVertex[k].dY;
        turnPoint(dAngle, x, y);
        // The cut needs finite coordinates.
        if (!std::isfinite(x) || !std::isfinite(y)) return 0;
        if (!bAny || x > xmax) xmax = x;
        if (!bAny || x < xmin) xmin = x;
        if (!bAny || y > ymax) ymax = y;
        if (!bAny || y < ymin) ymin = y;
        bAny = true;
      }
  const double yN = ymin + (ymax - ymin) * dRatio;
  if (!std::isfinite(yN)) return 0;
  // The strips reach past the box by the box's own size. The clipper takes edges closer than
  // its bundling distance (1e-7) for one edge and may keep the strip's: strip ends only 1e-7
  // past the box widened the pieces of a polygon whose side lies on the box's right (or left)
  // edge by 1e-7, an error of 1e-7 / (plate width) in the volume and its centroid (1.25e-5 for
  // an 8 mm plate in metres), on one side of the section and not on its mirror image.
  const double margin = kSliceTol + std::fmax(xmax - xmin, ymax - ymin);
  double V = 0.0, Sx = 0.0, Sy = 0.0;
  // A polygon left out would change the volume (a hole's block lost inflates it): no answer.
  for (int p = 0; p < arOutPoly.GetSize(); ++p)
    if (!addBlock(arOutPoly[p], dAngle, yN, ymax, xmax, xmin, margin, 1.0, V, Sx, Sy)) return 0;
  for (int p = 0; p < arInPoly.GetSize(); ++p)
    if (!addBlock(arInPoly[p], dAngle, yN, ymax, xmax, xmin, margin, -1.0, V, Sx, Sy)) return 0;
  if (!(V > 0.0)) return 0;
  // The centroid is turned back, not the moments: the turn sets components below 1e-10 to 0,
  // a length tolerance that moments (length cubed) of a small section or zone fall under.
  double x = Sx / V, y = Sy / V;
  turnPoint(-dAngle, x, y);
  cx = x;
  cy = y;
  f = 1.0 / V;
  return 1;
}

int CZyrBase_SectTool::Get_TriangleCompVolmCenter_ByShape(CString strShape, const double* pDims, double dAngle,
                                                          double dRatio, double& cx, double& cy, double& f) {
  const int nShape = Get_SectShapeIndex(strShape);
  ZYR_SECT_STIFFNESS stiff;
  if (Calc_SectRegular(nShape, pDims, stiff, "") == 0) return 0;
  PolygonArray arOut, arIn;
  double box[6];
  if (Get_SectionPolygonData(nShape, pDims, arOut, arIn, box, -stiff.dCy, -stiff.dCz, 0, kBlockDensity) == 0)
    return 0;
  return Get_TriangleCompVolmCenter(arOut, arIn, dAngle, dRatio, cx, cy, f);
}
