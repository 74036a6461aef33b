// Stiffened steel girders (box and I): the plates as quadrilaterals, inclined webs where the top
// and bottom plates are offset, and the longitudinal stiffeners placed on their plates by
// running distances. One walk over the stiffener groups serves both the outline and the
// calculation flags, so that flags and polygons always correspond one for one.
#include <algorithm>
#include <cmath>

#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

using PolygonArray = CZyrBase_SectTool::PolygonArray;
using T = CZyrBase_SectTool;

namespace {

const double kPi = 4.0 * std::atan(1.0);

// Horizontal width of a web of normal thickness t, height h and horizontal offset dx.
double webWidth(double t, double h, double dx) { return h > 0 ? t * std::sqrt(h * h + dx * dx) / h : 0.0; }

// The girder's plates in the frame of the outline, for either family.
struct Girder {
  bool bBox;
  double S0, S1;
  const double* D;
  double h, tT;     // web height, top plate thickness
  double w1, w2;    // horizontal widths of the (left, right) web; I girder: w1
  explicit Girder(const ZYR_GSEC_SHAPE_D& s)
      : bBox(s.nType == 17), S0(s.dSize2[0]), S1(s.dSize2[1]), D(s.dSize) {
    if (bBox) {
      h = D[6];
      tT = D[7];
      w1 = webWidth(D[9], h, std::fabs((S0 + D[0]) - (S1 + D[3])));
      w2 = webWidth(D[10], h, std::fabs((S0 + D[0] + D[1]) - (S1 + D[3] + D[4])));
    } else {
      h = D[4];
      tT = D[5];
      w1 = w2 = webWidth(D[7], h, std::fabs((S0 + D[0]) - (S1 + D[2])));
    }
  }
  int plateCount() const { return bBox ? 4 : 3; }
  bool isHorizontal(int nPlate) const { return nPlate == 0 || nPlate == (bBox ? 3 : 2); }

  // Reference line on a horizontal plate; false for a base line the plate does not have.
  bool referenceLine(int nPlate, int nBase, bool bReverse, double& R) const {
    const int nLines = bBox ? 3 : 2;
    if (nBase < 0 || nBase >= nLines) return false;
    const bool bTop = nPlate == 0;
    const double start = bTop ? S0 : S1;
    // Segment lengths along the plate: box D0, D1, D2 (top) or D3, D4, D5 (bottom); I D0, D1
    // (top) or D2, D3 (bottom).
    const int k0 = bBox ? (bTop ? 0 : 3) : (bTop ? 0 : 2);
    R = start;
    const int nSum = bReverse ? nBase + 1 : nBase;
    for (int k = 0; k < nSum; ++k) R += D[k0 + k];
    return true;
  }
  double plateFace(int nPlate) const {
    if (nPlate == 0) return -tT;
    return -(tT + h);
  }

  // x of a web's reference line at the top and at the bottom.
  void webLine(int nPlate, double& xTop, double& xBot) const {
    if (!bBox) {
      xTop = S0 + D[0];
      xBot = S1 + D[2];
    } else if (nPlate == 1) {
      xTop = S0 + D[0];
      xBot = S1 + D[3];
    } else {
      xTop = S0 + D[0] + D[1];
      xBot = S1 + D[3] + D[4];
    }
  }
  // Left (side 0) or right (side 1) face of a web at the top or the bottom.
  double webFace(int nPlate, int nSide, bool bBottom) const {
    double xTop, xBot;
    webLine(nPlate, xTop, xBot);
    const double x = bBottom ? xBot : xTop;
    if (!bBox) return x + (nSide == 0 ? -w1 / 2 : w1 / 2);
    if (nPlate == 1) return nSide == 0 ? x - w1 : x;
    return nSide == 0 ? x : x + w2;
  }
};

// The shape an item names; an empty record (flat bar of size 0) when none matches.
const ST_STIFF_SHAPE_D& findShape(const ST_SECT_SECTBASE_D& base, const CString& strName) {
  for (int i = 0; i < base.arStiffShape.GetSize(); ++i)
    if (base.arStiffShape[i].strName == strName) return base.arStiffShape[i];
  static const ST_STIFF_SHAPE_D kEmpty;
  return kEmpty;
}

bool isDrawable(const ST_STIFF_SHAPE_D& shape) { return shape.nKind >= 0 && shape.nKind <= 2; }

// Walks the stiffeners that the outline draws, in its order: for each copy, visit(group, item,
// shape, a, X, Y). A group whose plate or base line the girder lacks is skipped.
template <class Visit>
void walkStiffeners(const ZYR_GSEC_SHAPE_D& s, Visit visit) {
  const Girder g(s);
  const ST_SECT_SECTBASE_D& base = s.SectBase;
  for (int ig = 0; ig < base.arStiffSub.GetSize(); ++ig) {
    const ST_SECT_SOD_STIFF_SUB_D& group = base.arStiffSub[ig];
    const int nPlate = group.nKind;
    const bool bReverse = group.nFlag != 0;
    bool bValid = nPlate >= 0 && nPlate < g.plateCount();
    double R = 0;
    if (bValid && g.isHorizontal(nPlate)) bValid = g.referenceLine(nPlate, group.nPos, bReverse, R);
    ZYR_ASSERT(bValid && "stiffener group on a plate and base line of its girder");
    if (!bValid) continue;
    const int nItems = std::max(0, std::min(group.nNum, group.arData.GetSize()));
    double dist = 0;
    for (int j = 0; j < nItems; ++j) {
      const ST_SECT_SOD_STIFF_DATA_D& item = group.arData[j];
      dist += bReverse ? -item.dValue : item.dValue;
      const ST_STIFF_SHAPE_D& shape = findShape(base, item.strShape);
      if (!isDrawable(shape)) continue;
      const int nCopies = item.nSide == 2 ? 2 : 1;
      for (int c = 0; c < nCopies; ++c) {
        const int nSide = item.nSide == 2 ? c : (item.nSide == 1 ? 1 : 0);
        double a, X, Y;
        if (g.isHorizontal(nPlate)) {
          a = nSide == 0 ? 0.0 : kPi;
          X = R + dist;
          Y = g.plateFace(nPlate);
        } else {
          double xTop, xBot;
          g.webLine(nPlate, xTop, xBot);
          const double dx = xTop - xBot;
          if (dx > 0)
            a = nSide == 0 ? -std::atan(g.h / dx) : kPi - std::atan(g.h / dx);
          else if (dx < 0)
            a = nSide == 0 ? kPi - std::atan(g.h / dx) : -std::atan(g.h / dx);
          else
            a = nSide == 0 ? -kPi / 2 : kPi / 2;
          // A vertical distance: the base point stays on the face line of an inclined web. A web
          // without height (a is 0 or pi, whose tangent is 0 but for rounding) has no line to lay
          // it off along: the base stays on the face.
          X = g.webFace(nPlate, nSide, bReverse) + (a == 0.0 || g.h == 0.0 ? 0.0 : dist / std::tan(a));
          Y = bReverse ? -(g.tT + g.h + dist) : -(g.tT + dist);
        }
        visit(group, item, shape, a, X, Y);
      }
    }
  }
}

// Turns the shape drawn at the origin so that its +y axis points along (sin a, cos a), moves
// it to (X, Y) and appends it to poly.
void placeShape(ZYR_GSEC_POLYGON& local, double a, double X, double Y, ZYR_GSEC_POLYGON& poly) {
  local.Rotate(-a * 180.0 / kPi);
  local.Translate(ZYR_GSEC_VERTEX(X, Y));
  poly.arVertex.Append(local.arVertex);
}

void setLocal(ZYR_GSEC_POLYGON& local, const double (*pts)[2], int n) {
  local.arVertex.SetSize(n);
  for (int i = 0; i < n; ++i) local.arVertex[i].Set(pts[i][0], pts[i][1]);
}

void addPlate(PolygonArray& arOut, CArray<int, int>& arPlate, int nPlate, double xa, double ya, double xb, double yb,
              double xc, double yc, double xd, double yd) {
  const double x[4] = {xa, xb, xc, xd}, y[4] = {ya, yb, yc, yd};
  T::addQuadrilateral(arOut, x, y);
  arPlate.Add(nPlate);
}

// Empties the three outputs and gives the girder's frame.
Girder startGirder(const ZYR_GSEC_SHAPE_D& s, CArray<int, int>& arPlate, PolygonArray& arOut, PolygonArray& arIn) {
  arPlate.RemoveAll();
  arOut.RemoveAll();
  arIn.RemoveAll();
  return Girder(s);
}

void addStiffeners(const ZYR_GSEC_SHAPE_D& s, CArray<int, int>& arPlate, PolygonArray& arOut) {
  walkStiffeners(s, [&](const ST_SECT_SOD_STIFF_SUB_D& group, const ST_SECT_SOD_STIFF_DATA_D&,
                        const ST_STIFF_SHAPE_D& shape, double a, double X, double Y) {
    const double* d = shape.dSize;
    ZYR_GSEC_POLYGON poly;
    if (shape.nKind == 0)
      T::Get_PolygonData_StiffFlat(d[0], d[1], a, X, Y, poly);
    else if (shape.nKind == 1)
      T::Get_PolygonData_StiffTee(d[0], d[1], d[2], d[3], a, X, Y, poly);
    else
      T::Get_PolygonData_StiffURib(d[0], d[1], d[2], d[3], d[4], a, X, Y, poly);
    arOut.Add(poly);
    arPlate.Add(group.nKind);
  });
}

}  // namespace

void CZyrBase_SectTool::Get_PolygonData_StiffFlat(double h, double t, double a, double X, double Y,
                                                  ZYR_GSEC_POLYGON& poly) {
  const double pts[4][2] = {{t / 2, 0}, {t / 2, h}, {-t / 2, h}, {-t / 2, 0}};
  ZYR_GSEC_POLYGON local;
  setLocal(local, pts, 4);
  placeShape(local, a, X, Y, poly);
}

void CZyrBase_SectTool::Get_PolygonData_StiffTee(double h, double b, double tw, double tf, double a, double X,
                                                 double Y, ZYR_GSEC_POLYGON& poly) {
  const double pts[8][2] = {{tw / 2, 0},      {tw / 2, h - tf},  {b / 2, h - tf},  {b / 2, h},
                            {-b / 2, h},      {-b / 2, h - tf}, {-tw / 2, h - tf}, {-tw / 2, 0}};
  ZYR_GSEC_POLYGON local;
  setLocal(local, pts, 8);
  placeShape(local, a, X, Y, poly);
}

void CZyrBase_SectTool::Get_PolygonData_StiffURib(double H, double B1, double B2, double t, double r, double a,
                                                  double X, double Y, ZYR_GSEC_POLYGON& poly) {
  // Sides inclined by theta from the vertical, bends of phi, outer bend radius R; y = 0 at the
  // outside of the bottom, y = H at the plate.
  const double theta = std::fabs(H) < 1e-10 ? 0.0 : std::atan((B1 - B2) / (2 * H));
  const double phi = kPi / 2 - theta;
  const double R = r + t;
  const double L = B2 - 2 * R * std::tan(phi / 2);
  double pts[20][2] = {
      {L / 2, t},
      {L / 2 + r * std::sin(phi / 3), R - r * std::cos(phi / 3)},
      {L / 2 + r * std::sin(2 * phi / 3), R - r * std::cos(2 * phi / 3)},
      {L / 2 + r * std::sin(phi), R - r * std::cos(phi)},
      {B1 / 2 - t / std::cos(theta), H},
      {B1 / 2 - t * std::sin(theta) * std::tan(theta), H - t * std::sin(theta)},
      {L / 2 + R * std::sin(phi), R - R * std::cos(phi)},
      {L / 2 + R * std::sin(2 * phi / 3), R - R * std::cos(2 * phi / 3)},
      {L / 2 + R * std::sin(phi / 3), R - R * std::cos(phi / 3)},
      {L / 2, 0},
  };
  // Points 10 to 19 mirror 9 down to 0.
  for (int i = 10; i < 20; ++i) {
    pts[i][0] = -pts[19 - i][0];
    pts[i][1] = pts[19 - i][1];
  }
  // Opening onto the plate at local y = 0, reaching y = H.
  for (auto& p : pts) p[1] = H - p[1];
  ZYR_GSEC_POLYGON local;
  setLocal(local, pts, 20);
  placeShape(local, a, X, Y, poly);
}

void CZyrBase_SectTool::Get_PolygonData_SOD_Box(const ZYR_GSEC_SHAPE_D& s, CArray<int, int>& arPlate,
                                                PolygonArray& arOutPoly, PolygonArray& arInPoly) {
  const Girder g = startGirder(s, arPlate, arOutPoly, arInPoly);
  const double* D = g.D;
  const double S0 = g.S0, S1 = g.S1;
  const double xTopEnd = S0 + D[0] + D[1] + D[2], xBotEnd = S1 + D[3] + D[4] + D[5];
  const double yTop = -D[7], yBot = -(D[7] + D[6]);
  addPlate(arOutPoly, arPlate, 0, S0, 0, xTopEnd, 0, xTopEnd, yTop, S0, yTop);
  addPlate(arOutPoly, arPlate, 3, S1, yBot, xBotEnd, yBot, xBotEnd, yBot - D[8], S1, yBot - D[8]);
  addPlate(arOutPoly, arPlate, 1, S0 + D[0] - g.w1, yTop, S0 + D[0], yTop, S1 + D[3], yBot, S1 + D[3] - g.w1, yBot);
  addPlate(arOutPoly, arPlate, 2, S0 + D[0] + D[1], yTop, S0 + D[0] + D[1] + g.w2, yTop, S1 + D[3] + D[4] + g.w2,
           yBot, S1 + D[3] + D[4], yBot);
  addStiffeners(s, arPlate, arOutPoly);
}

void CZyrBase_SectTool::Get_PolygonData_SOD_I(const ZYR_GSEC_SHAPE_D& s, CArray<int, int>& arPlate,
                                              PolygonArray& arOutPoly, PolygonArray& arInPoly) {
  const Girder g = startGirder(s, arPlate, arOutPoly, arInPoly);
  const double* D = g.D;
  const double S0 = g.S0, S1 = g.S1;
  const double yTop = -D[5], yBot = -(D[5] + D[4]);
  addPlate(arOutPoly, arPlate, 0, S0, 0, S0 + D[0] + D[1], 0, S0 + D[0] + D[1], yTop, S0, yTop);
  addPlate(arOutPoly, arPlate, 2, S1, yBot, S1 + D[2] + D[3], yBot, S1 + D[2] + D[3], yBot - D[6], S1,
           yBot - D[6]);
  const double xt = S0 + D[0], xb = S1 + D[2], hw = g.w1 / 2;
  addPlate(arOutPoly, arPlate, 1, xt - hw, yTop, xt + hw, yTop, xb + hw, yBot, xb - hw, yBot);
  addStiffeners(s, arPlate, arOutPoly);
}

int CZyrBase_SectTool::Get_SectionPolygonDataIsCalcStiffSOD(const ZYR_GSEC_SHAPE_D& shape, ST_SECT_SECTBASE_D& base) {
  const bool bType = shape.nType == 17 || shape.nType == 18;
  ZYR_ASSERT(bType);
  if (!bType) return 0;
  // Only the flag array of base is written; the walk reads the groups and shapes of
  // shape.SectBase, so the two may be one record.
  CArray<int, int>& flags = base.arCalcFlag;
  flags.RemoveAll();
  const Girder g(shape);
  for (int i = 0; i < g.plateCount(); ++i) flags.Add(1);
  // The outline's own walk: one flag per stiffener polygon it draws.
  walkStiffeners(shape, [&](const ST_SECT_SOD_STIFF_SUB_D&, const ST_SECT_SOD_STIFF_DATA_D& item,
                            const ST_STIFF_SHAPE_D&, double, double, double) { flags.Add(item.nKind); });
  return 1;
}
