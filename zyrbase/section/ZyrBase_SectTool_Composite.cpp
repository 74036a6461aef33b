// Composite outlines: a concrete deck slab on a steel girder (plates and flange stiffeners),
// on a prestressed-concrete girder, on a girder given as polygons, or a general composite
// section assembled from parts given as polygons or as thick lines.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "zyrbase/section/ZyrBase_SectTool.h"

using PolygonArray = CZyrBase_SectTool::PolygonArray;
using LineArray = CZyrBase_SectTool::LineArray;
using VertexLineArray = CZyrBase_SectTool::VertexLineArray;
using T = CZyrBase_SectTool;

namespace {

// Top-left, top-right, bottom-right, bottom-left of the rectangle x1..x2, yTop..yBot.
void addRect(PolygonArray& arr, double x1, double yTop, double x2, double yBot) {
  const double x[4] = {x1, x2, x2, x1}, y[4] = {yTop, yTop, yBot, yBot};
  T::addQuadrilateral(arr, x, y);
}

void addQuad(PolygonArray& arr, double xa, double ya, double xb, double yb, double xc, double yc, double xd,
             double yd) {
  const double x[4] = {xa, xb, xc, xd}, y[4] = {ya, yb, yc, yd};
  T::addQuadrilateral(arr, x, y);
}

// Appends a copy of an element that the caller's record keeps.
template <class Array, class Element>
void appendCopy(Array& arr, const Element& e) {
  const int n = arr.GetSize();
  arr.SetSize(n + 1);
  arr[n] = e;
}

// Frame of the steel girders: the slab's top at y = 0, its left edge at x = 0.
struct SteelFrame {
  const double* d;
  double Bc, tc, Hh, y0;
  explicit SteelFrame(const ZYR_GSEC_SHAPE_D& s)
      : d(s.dSize), Bc(s.dSize2[0]), tc(s.dSize2[1]), Hh(s.dSize2[2]), y0(s.dSize2[1] + s.dSize2[2]) {}
};


void startSteel(const ZYR_GSEC_SHAPE_D& s, const SteelFrame& f, PolygonArray& arSlab, PolygonArray& arGirder,
                PolygonArray& arGirderIn) {
  arSlab.RemoveAll();
  arGirder.RemoveAll();
  arGirderIn.RemoveAll();
  if (s.nSlabFlag != 0) addRect(arSlab, 0, 0, f.Bc, -f.tc);
}

// Flange stiffeners of the box and tub girders: n equally spaced over the clear width w from
// x = xStart; the top ones hang from y = yTop (height h, width b), the bottom ones stand on
// y = yBot (height hb, width bb). A width not above 0 disables its row.
void addFlangeStiffeners(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arr, double xTop, double wTop, double yTop,
                         double xBot, double wBot, double yBot) {
  const double* d = s.dSize;
  if (wTop > 0) {
    const int n = s.nStiffNum[0];
    const double sp = wTop / (n + 1);
    for (int i = 0; i < n; ++i) {
      const double xc = xTop + sp * (i + 1);
      addRect(arr, xc - d[10] / 2, -yTop, xc + d[10] / 2, -(yTop + d[8]));
    }
  }
  if (wBot > 0) {
    const int n = s.nStiffNum[1];
    const double sp = wBot / (n + 1);
    for (int i = 0; i < n; ++i) {
      const double xc = xBot + sp * (i + 1);
      addRect(arr, xc - d[11] / 2, -yBot, xc + d[11] / 2, -(yBot - d[9]));
    }
  }
}

// The stiffeners of the rows that the clear widths wTop and wBot enable, beside the girder's
// nPlates plates, must fit the polygon array's int size: counts past it cannot be drawn (and at
// INT_MAX the spacing's n + 1 overflows).
bool stiffenerCountsFit(const ZYR_GSEC_SHAPE_D& s, int nPlates, double wTop, double wBot) {
  std::int64_t nTotal = nPlates;
  if (wTop > 0) nTotal += std::max(s.nStiffNum[0], 0);
  if (wBot > 0) nTotal += std::max(s.nStiffNum[1], 0);
  return nTotal <= INT_MAX;
}

// Box and tub girders: flange widths BT (top, over both flanges) and BB (bottom), their left
// ends xT and xB centred under the slab, the underside y1 of the top flange and the top y2 of
// the bottom flange (as depths below the slab's top).
struct FlangedFrame : SteelFrame {
  double BT, BB, xT, xB, y1, y2;
  explicit FlangedFrame(const ZYR_GSEC_SHAPE_D& s)
      : SteelFrame(s),
        BT(d[2] + 2 * d[3]),
        BB(d[5] + 2 * d[6]),
        xT((Bc - BT) / 2),
        xB((Bc - BB) / 2),
        y1(y0 + d[4]),
        y2(y1 + d[0]) {}
  // The bottom flange, shared by both girders.
  void addBottomFlange(PolygonArray& g) const { addRect(g, xB, -y2, xB + BB, -(y2 + d[7])); }
  // Stiffeners over the clear widths between the webs: D2 at the top from xT + D3, D5 at the
  // bottom from xB + D6.
  void addStiffeners(const ZYR_GSEC_SHAPE_D& s, PolygonArray& g) const {
    addFlangeStiffeners(s, g, xT + d[3], d[2], y1, xB + d[6], d[5], y2);
  }
};

// The slab rectangle centred over a girder box, Hh above its top.
void addSlabOver(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlab, double xmax, double xmin, double ymax) {
  if (s.nSlabFlag == 0) return;
  const double Bc = s.dSize2[0], tc = s.dSize2[1], Hh = s.dSize2[2];
  addRect(arSlab, (xmax + xmin - Bc) / 2, ymax + Hh + tc, (xmax + xmin + Bc) / 2, ymax + Hh);
}

// A concrete girder of the girder code, built from a copy of the record so that the caller's
// record is never changed. 0 when the girder outline is refused.
int concreteGirder(const ZYR_GSEC_SHAPE_D& s, const char* szGirderCode, PolygonArray& arSlab,
                   PolygonArray& arGirder, PolygonArray& arGirderIn) {
  arSlab.RemoveAll();
  arGirder.RemoveAll();
  arGirderIn.RemoveAll();
  ZYR_GSEC_SHAPE_D girder(s);
  girder.nType = 11;
  girder.strShape = szGirderCode;
  double box[6];
  if (T::Get_SectionPolygonData_PSC(girder, arGirder, arGirderIn, box, 0, 0) == 0) return 0;
  addSlabOver(s, arSlab, box[2], box[3], box[4]);
  return 1;
}

}  // namespace

int CZyrBase_SectTool::Get_PolygonData_Composite_CP_B(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                                      PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly) {
  const FlangedFrame f(s);
  startSteel(s, f, arSlabOutPoly, arGirderOutPoly, arGirderInPoly);
  const double* d = f.d;
  if (!stiffenerCountsFit(s, 4, d[2], d[5])) {
    arSlabOutPoly.RemoveAll();
    return 0;
  }
  const double xT = f.xT, xB = f.xB, y1 = f.y1, y2 = f.y2;
  PolygonArray& g = arGirderOutPoly;
  addRect(g, xT, -f.y0, xT + f.BT, -y1);
  f.addBottomFlange(g);
  // Webs from the inner edges of the top flange to those of the bottom flange.
  addQuad(g, xT + d[3], -y1, xT + d[3] - d[1], -y1, xB + d[6] - d[1], -y2, xB + d[6], -y2);
  addQuad(g, xT + d[3] + d[2], -y1, xT + d[3] + d[2] + d[1], -y1, xB + d[6] + d[5] + d[1], -y2, xB + d[6] + d[5],
          -y2);
  f.addStiffeners(s, g);
  return 1;
}

int CZyrBase_SectTool::Get_PolygonData_Composite_CP_T(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                                      PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly) {
  const FlangedFrame f(s);
  startSteel(s, f, arSlabOutPoly, arGirderOutPoly, arGirderInPoly);
  const double* d = f.d;
  if (!stiffenerCountsFit(s, 5, d[2], d[5])) {
    arSlabOutPoly.RemoveAll();
    return 0;
  }
  PolygonArray& g = arGirderOutPoly;
  // Two top flanges D2 apart; each web's outer face D8 in from its flange's outer edge.
  addRect(g, f.xT, -f.y0, f.xT + d[3], -f.y1);
  addRect(g, f.xT + d[3] + d[2], -f.y0, f.xT + 2 * d[3] + d[2], -f.y1);
  f.addBottomFlange(g);
  double a = f.xT + d[8] + d[1], b = f.xB + d[6] + d[1];
  addQuad(g, a, -f.y1, a - d[1], -f.y1, b - d[1], -f.y2, b, -f.y2);
  a = f.xT + 2 * d[3] + d[2] - d[8] - d[1];
  b = f.xB + d[6] + d[5] - d[1];
  addQuad(g, a, -f.y1, a + d[1], -f.y1, b + d[1], -f.y2, b, -f.y2);
  f.addStiffeners(s, g);
  return 1;
}

int CZyrBase_SectTool::Get_PolygonData_Composite_CP_I(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                                      PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly) {
  const SteelFrame f(s);
  startSteel(s, f, arSlabOutPoly, arGirderOutPoly, arGirderInPoly);
  const double* d = f.d;
  const double yWebTop = f.y0 + d[3], yWebBot = yWebTop + d[0];
  addRect(arGirderOutPoly, (f.Bc - d[2]) / 2, -f.y0, (f.Bc + d[2]) / 2, -yWebTop);
  addRect(arGirderOutPoly, (f.Bc - d[4]) / 2, -yWebBot, (f.Bc + d[4]) / 2, -(yWebBot + d[5]));
  addRect(arGirderOutPoly, f.Bc / 2 - d[1] / 2, -yWebTop, f.Bc / 2 + d[1] / 2, -yWebBot);
  return 1;
}

int CZyrBase_SectTool::Get_PolygonData_Composite_CPCI(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                                      PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly) {
  return concreteGirder(s, "PSCI", arSlabOutPoly, arGirderOutPoly, arGirderInPoly);
}

int CZyrBase_SectTool::Get_PolygonData_Composite_CPCT(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                                      PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly) {
  return concreteGirder(s, "PSCT", arSlabOutPoly, arGirderOutPoly, arGirderInPoly);
}

int CZyrBase_SectTool::Get_PolygonData_Composite_CPPC(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                                      PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly) {
  arSlabOutPoly.RemoveAll();
  arGirderOutPoly.Copy(s.arOutPoly);
  arGirderInPoly.Copy(s.arInPoly);
  double xmax, xmin, ymax, ymin;
  GetPolygonArrayMaxMin(arGirderOutPoly, xmax, xmin, ymax, ymin);
  addSlabOver(s, arSlabOutPoly, xmax, xmin, ymax);
  return 1;
}

int CZyrBase_SectTool::Get_PolygonData_Composite_CP_G(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                                      PolygonArray& arGirderOutPoly, PolygonArray& arSlabInPoly,
                                                      PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                                      LineArray& arGirderLine, VertexLineArray& arSlabVertexLine,
                                                      VertexLineArray& arGirderVertexLine) {
  clearCompositeArrays(arSlabOutPoly, arGirderOutPoly, arSlabInPoly, arGirderInPoly, arSlabLine, arGirderLine,
                       arSlabVertexLine, arGirderVertexLine);
  const int nParts = s.arPart.GetSize();
  const int nGirder = std::min(nParts, s.nGirderPartNum);
  // The entries of an array of n that a part's range [first, last) names.
  const auto range = [](int first, int last, int n, int& from, int& to) {
    from = std::max(first, 0);
    to = std::min(last, n);
  };
  for (int k = 0; k < nParts; ++k) {
    const bool bGirder = k < nGirder;
    if (!bGirder && s.nSlabFlag == 0) continue;
    PolygonArray& out = bGirder ? arGirderOutPoly : arSlabOutPoly;
    PolygonArray& in = bGirder ? arGirderInPoly : arSlabInPoly;
    LineArray& lines = bGirder ? arGirderLine : arSlabLine;
    VertexLineArray& segs = bGirder ? arGirderVertexLine : arSlabVertexLine;
    const ZYR_GSEC_PART& part = s.arPart[k];
    int l0, l1, i0, i1, o0, o1;
    range(part.nFirst[2], part.nLast[2], s.arLine.GetSize(), l0, l1);
    range(part.nFirst[1], part.nLast[1], s.arInPoly.GetSize(), i0, i1);
    range(part.nFirst[0], part.nLast[0], s.arOutPoly.GetSize(), o0, o1);
    for (int i = i0; i < i1; ++i) appendCopy(in, s.arInPoly[i]);
    for (int i = o0; i < o1; ++i) {
      const ZYR_GSEC_POLYGON& poly = s.arOutPoly[i];
      if (l0 >= l1) {
        appendCopy(out, poly);
        continue;
      }
      const int nVertex = poly.arVertex.GetSize();
      for (int l = l0; l < l1; ++l) {
        const ZYR_GSEC_LINE& line = s.arLine[l];
        // A vertex the polygon does not have would make a segment at the origin.
        if (line.nStart < 0 || line.nStart >= nVertex || line.nEnd < 0 || line.nEnd >= nVertex) return 0;
        appendCopy(lines, line);
        ZYR_GSEC_VERTEXLINE seg = GetVertexLine(poly.arVertex, line);
        segs.Add(seg);
      }
    }
  }
  return 1;
}

int CZyrBase_SectTool::Get_PolygonData_Composite_CP_G(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                                      PolygonArray& arGirderOutPoly, PolygonArray& arSlabInPoly,
                                                      PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                                      LineArray& arGirderLine) {
  VertexLineArray arSlabSeg, arGirderSeg;
  return Get_PolygonData_Composite_CP_G(s, arSlabOutPoly, arGirderOutPoly, arSlabInPoly, arGirderInPoly, arSlabLine,
                                        arGirderLine, arSlabSeg, arGirderSeg);
}
