// Properties of general polygon sections: area and centroid from vertex sums, the two second
// moments by slicing each polygon at the reference axes and integrating a linear value over
// every piece.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "zyrbase/geometry/QRX_Geom.h"
#include "zyrbase/math/MathFunc.h"
#include "zyrbase/polygon/PolyMaker.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

// Section box in vertex coordinates; unset until the first polygon.
struct Box {
  bool set = false;
  double xmax = 0.0, xmin = 0.0, ymax = 0.0, ymin = 0.0;

  // A polygon without vertices has no box (its zeros would pull the box to the origin).
  void widen(const ZYR_GSEC_POLYGON& poly) {
    if (poly.arVertex.GetSize() == 0) return;
    double a, b, c, d;
    poly.GetMaxMin(a, b, c, d);
    if (!set) {
      xmax = a, xmin = b, ymax = c, ymin = d;
      set = true;
      return;
    }
    xmax = std::fmax(xmax, a);
    xmin = std::fmin(xmin, b);
    ymax = std::fmax(ymax, c);
    ymin = std::fmin(ymin, d);
  }
};

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;

bool allFinite(const Polys& polys) {
  for (int i = 0; i < polys.GetSize(); ++i)
    for (int j = 0; j < polys[i].arVertex.GetSize(); ++j)
      if (!std::isfinite(polys[i].arVertex[j].dX) || !std::isfinite(polys[i].arVertex[j].dY)) return false;
  return true;
}

// The first vertex of the first outer polygon that has one, else of the first such hole.
ZYR_GSEC_VERTEX firstVertex(const Polys& outer, const Polys& holes) {
  for (const Polys* polys : {&outer, &holes})
    for (int i = 0; i < polys->GetSize(); ++i)
      if ((*polys)[i].arVertex.GetSize() > 0) return (*polys)[i].arVertex[0];
  return ZYR_GSEC_VERTEX(0.0, 0.0);
}

// The polygons with origin moved to (0, 0).
void copyMoved(const Polys& src, const ZYR_GSEC_VERTEX& origin, Polys& dst) {
  const ZYR_GSEC_VERTEX offset(-origin.dX, -origin.dY);
  dst.SetSize(src.GetSize());
  for (int i = 0; i < src.GetSize(); ++i) {
    dst[i] = src[i];
    dst[i].Translate(offset);
  }
}

QRX_Line3d makeLine(double x1, double y1, double x2, double y2) {
  QRX_Line3d l;
  l.p1.Set(x1, y1, 0.0);
  l.p2.Set(x2, y2, 0.0);
  return l;
}

// The integral of (t - ref)^2 over one piece, t being the coordinate in column `axis` (0 x,
// 1 y). The piece lies wholly on one side of the reference line, so the integral of (t - ref)
// over it, times the distance of that linear volume's centroid from the reference, is the
// exact second moment. 0 for a piece of fewer than 3 points.
double pieceMoment(const CArray<QRX_3dp, QRX_3dp&>& piece, int axis, double ref) {
  const int m = piece.GetSize();
  std::unique_ptr<double[][3]> rows(new double[m > 0 ? m : 1][3]);
  for (int j = 0; j < m; ++j) {
    rows[j][0] = piece[j].m_x;
    rows[j][1] = piece[j].m_y;
    rows[j][2] = (axis == 0 ? piece[j].m_x : piece[j].m_y) - ref;
  }
  double cen[3];
  double volume = 0.0;
  if (!CMathFunc::Get_VolmCenter(cen, volume, m, rows.get(), 1)) return 0.0;
  return volume * (cen[axis] - ref);
}

// Slices the cutter's polygon with the three lines and sums the second moments of the pieces.
// A piece can come back with holes (a polygon whose outline runs out to a hole and back along
// one slit, when the strip holds the whole hole): their moments are taken off.
int sliceMoment(CPolyMaker& maker, CArray<QRX_Line3d, QRX_Line3d&>& lines, int axis, double ref, double& sum) {
  maker.RemoveAllCutPolys();
  maker.RemoveAllResult();
  maker.SetSlicingLines(lines);
  if (!maker.MakeSlicedPolygons()) return 0;
  CArray<QRX_3dp, QRX_3dp&> piece;
  for (int i = 0; i < maker.GetResultPolyCount(); ++i) {
    piece.RemoveAll();
    maker.GetResultPoly(i, piece);
    sum += pieceMoment(piece, axis, ref);
  }
  for (int i = 0; i < maker.GetResultHolePolyCount(); ++i) {
    piece.RemoveAll();
    maker.GetResultHolePoly(i, piece);
    sum -= pieceMoment(piece, axis, ref);
  }
  return 1;
}

}  // namespace

int CZyrBase_SectTool::GetAreaCenter(ZYR_GSEC_VERTEX& center, double& dArea, const ZYR_GSEC_POLYGON& poly) {
  center.Set(0.0, 0.0);
  dArea = 0.0;
  const int n = poly.arVertex.GetSize();
  if (n < 3) return 0;
  std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    x[static_cast<size_t>(i)] = poly.arVertex[i].dX;
    y[static_cast<size_t>(i)] = poly.arVertex[i].dY;
  }
  double cx = 0.0, cy = 0.0;
  // A polygon without area keeps the centroid (0, 0).
  if (CMathFunc::mathPolyCentroid(n, x.data(), y.data(), cx, cy, dArea)) center.Set(cx, cy);
  return 1;
}

int CZyrBase_SectTool::GetPolygonInertia(double& dIyy, double& dIzz, const ZYR_GSEC_VERTEX& ref,
                                         const ZYR_GSEC_POLYGON& poly, int bBox, double dXMax, double dXMin,
                                         double dYMax, double dYMin) {
  dIyy = 0.0;
  dIzz = 0.0;
  if (!bBox) poly.GetMaxMin(dXMax, dXMin, dYMax, dYMin);
  // The strips reach past the box by the box's own size. The clipper takes edges closer than
  // its bundling distance for one edge and may keep the strip's: a margin of only the zero
  // tolerance then widened every piece by that margin, an error of margin / (plate size) in the
  // second moments (1e-10 for an 8 mm plate in kilometres, far more with a host tolerance).
  const double margin = CMathFunc::Get_NormalZero() + std::fmax(dXMax - dXMin, dYMax - dYMin);

  CPolyMaker maker;
  CArray<QRX_3dp, QRX_3dp&> outer;
  outer.SetSize(poly.arVertex.GetSize());
  for (int i = 0; i < poly.arVertex.GetSize(); ++i) outer[i].Set(poly.arVertex[i].dX, poly.arVertex[i].dY, 0.0);
  maker.SetOutterPoly(outer);

  // Horizontal axis: strips above and below y = ref.dY.
  CArray<QRX_Line3d, QRX_Line3d&> lines;
  lines.SetSize(3);
  lines[0] = makeLine(dXMax + margin, dYMax + margin, dXMin - margin, dYMax + margin);
  lines[1] = makeLine(dXMax + margin, ref.dY, dXMin - margin, ref.dY);
  lines[2] = makeLine(dXMax + margin, dYMin - margin, dXMin - margin, dYMin - margin);
  if (!sliceMoment(maker, lines, 1, ref.dY, dIyy)) return 0;

  // Vertical axis: strips right and left of x = ref.dX.
  lines[0] = makeLine(dXMax + margin, dYMax + margin, dXMax + margin, dYMin - margin);
  lines[1] = makeLine(ref.dX, dYMax + margin, ref.dX, dYMin - margin);
  lines[2] = makeLine(dXMin - margin, dYMax + margin, dXMin - margin, dYMin - margin);
  if (!sliceMoment(maker, lines, 0, ref.dX, dIzz)) return 0;
  return 1;
}

int CZyrBase_SectTool::Calc_SectGeneral(const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                        const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly,
                                        ZYR_SECT_STIFFNESS& rStiff, int bRefPoint, double dRefY, double dRefZ) {
  // Nothing the caller had in the record may stand beside the new values.
  rStiff.Initialize();
  if (!allFinite(arOutPoly) || !allFinite(arInPoly)) return 0;
  if (bRefPoint && !(std::isfinite(dRefY) && std::isfinite(dRefZ))) return 0;

  // Every polygon is integrated about a local origin on the section (its first vertex), so
  // that coordinates far from the origin (survey coordinates reach 1e9) keep the precision of
  // the section's own size. Centroid offsets from the box, extreme fibres and second moments
  // about the centroid or the moved reference point do not depend on where the origin lies.
  const ZYR_GSEC_VERTEX origin = firstVertex(arOutPoly, arInPoly);
  Polys outPoly, inPoly;
  copyMoved(arOutPoly, origin, outPoly);
  copyMoved(arInPoly, origin, inPoly);

  double A = 0.0, Sy = 0.0, Sz = 0.0;
  Box box;
  for (int pass = 0; pass < 2; ++pass) {
    const Polys& polys = pass == 0 ? outPoly : inPoly;
    const double sign = pass == 0 ? 1.0 : -1.0;
    for (int i = 0; i < polys.GetSize(); ++i) {
      ZYR_GSEC_VERTEX c;
      double a = 0.0;
      GetAreaCenter(c, a, polys[i]);
      box.widen(polys[i]);
      A += sign * a;
      Sy += sign * a * c.dX;
      Sz += sign * a * c.dY;
    }
  }

  // An empty, degenerate or hole-only section has no properties.
  if (!(A > 0.0)) return 0;

  const ZYR_GSEC_VERTEX centroid(Sy / A, Sz / A);
  m_dCy = centroid.dX - box.xmin;
  m_dCz = centroid.dY - box.ymin;
  m_dArea = A;

  const ZYR_GSEC_VERTEX ref = bRefPoint ? ZYR_GSEC_VERTEX(dRefY - origin.dX, dRefZ - origin.dY) : centroid;
  double Iyy = 0.0, Izz = 0.0;
  for (int pass = 0; pass < 2; ++pass) {
    const Polys& polys = pass == 0 ? outPoly : inPoly;
    const double sign = pass == 0 ? 1.0 : -1.0;
    for (int i = 0; i < polys.GetSize(); ++i) {
      double iyy = 0.0, izz = 0.0;
      if (GetPolygonInertia(iyy, izz, ref, polys[i], 1, box.xmax, box.xmin, box.ymax, box.ymin)) {
        Iyy += sign * iyy;
        Izz += sign * izz;
      }
    }
  }
  // Holes that outweigh the material about an axis (a hole outside the outer polygons) leave
  // no section.
  if (!(Iyy >= 0.0 && Izz >= 0.0)) return 0;
  m_dIyy = Iyy;
  m_dIzz = Izz;
  m_dRy = std::sqrt(Iyy / A);
  m_dRz = std::sqrt(Izz / A);

  rStiff.dArea = A;
  rStiff.dCy = m_dCy;
  rStiff.dCz = m_dCz;
  rStiff.dIyy = Iyy;
  rStiff.dIzz = Izz;
  rStiff.dRy = m_dRy;
  rStiff.dRz = m_dRz;
  rStiff.dCyp = (box.xmax - box.xmin) - m_dCy;
  rStiff.dCym = m_dCy;
  rStiff.dCzp = (box.ymax - box.ymin) - m_dCz;
  rStiff.dCzm = m_dCz;
  // Sums that overflow leave no usable figures either.
  const double* p = &rStiff.dArea;
  for (int k = 0; k < 39; ++k) {
    if (!std::isfinite(p[k])) {
      rStiff.Initialize();
      return 0;
    }
  }
  return 1;
}
