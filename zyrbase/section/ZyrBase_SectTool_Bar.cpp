// Bar positions: the six placement primitives (line end to end or with free ends, by count, by
// spacing, full circle, left and right half circles), the beam, column and girder layouts built
// on them, and the edge segments of "H" and "B" outlines.
#include <cmath>
#include <vector>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

using BarArray = CZyrBase_SectTool::BarArray;
using PolygonArray = CZyrBase_SectTool::PolygonArray;

namespace {

constexpr double kZeroLength = 1e-7;
// A bar count from a double is taken only below this bound (2^31, one past the int range).
constexpr double kCountLimit = 2147483648.0;

void addBar(BarArray& arBar, double x, double y, double dDia, double dArea) {
  ZYR_GSEC_MBAR_GEN bar;
  bar.dX = x;
  bar.dY = y;
  bar.dDia = dDia;
  bar.dArea = dArea;
  arBar.Add(bar);
}

// The checks every primitive starts with: a row of no length, or without a first diameter, is
// empty; a second diameter of 0 means the first one, written back into the caller's pair.
bool startRow(double dLength, double* pDia, double* pArea) {
  if (!(dLength >= kZeroLength) || pDia[0] == 0.0) return false;
  if (pDia[1] == 0.0) {
    pDia[1] = pDia[0];
    pArea[1] = pArea[0];
  }
  return true;
}

void moveBars(BarArray& arBar, double dx, double dy) {
  if (dx == 0.0 && dy == 0.0) return;
  for (int i = 0; i < arBar.GetSize(); ++i) {
    arBar[i].dX += dx;
    arBar[i].dY += dy;
  }
}

// A layout of bad dimensions (NaN, infinite, overflowing) gives no bars rather than bars at NaN
// or infinite positions; 1 when the list holds a bar and every bar is finite.
int finishBars(BarArray& arBar) {
  for (int i = 0; i < arBar.GetSize(); ++i)
    if (!std::isfinite(arBar[i].dX) || !std::isfinite(arBar[i].dY)) arBar.RemoveAll();
  return arBar.GetSize() > 0 ? 1 : 0;
}

// ---- Column layouts as rows of primitive calls ----

enum class RowKind { LineEnds, LineFree, Circle, HalfLeft, HalfRight };

// One primitive call. The coordinates are indices into the layer's value list: lines from
// (x1, y1) to (x2, y2); circles and half circles start at (x1, y1) with centre (x2, y2) and
// straight length v[len]. nGroup picks the bar count and the diameter pair of the layer.
struct ColumnRow {
  RowKind kind;
  int nGroup;
  int x1, x2, y1, y2, len;
};

// The values one layer of cover d is laid out from; dims H = dSize[0], B = dSize[1].
using ValueFn = void (*)(double H, double B, double d, double Ox, double Oy, double* v);

struct ColumnLayout {
  const char* szCode[2];
  bool bSkipZeroCover;  // a layer of cover 0 is skipped (else it ends the layers)
  ValueFn values;
  int nRows;
  ColumnRow rows[4];
  bool bRound = false;  // H is the diameter and B not a width (a pipe's wall, say)
};

// Box: v = {B - d, d, H - d}.
void boxValues(double H, double B, double d, double, double, double* v) {
  v[0] = B - d, v[1] = d, v[2] = H - d;
}
// Round: D = H; v = {D / 2, D - d}.
void roundValues(double D, double, double d, double, double, double* v) { v[0] = D / 2.0, v[1] = D - d; }
// Track: v = {Ox + s, Ox - s, H - d, d, Ox, Oy, B - H} with s = (B - H) / 2.
void trackValues(double H, double B, double d, double Ox, double Oy, double* v) {
  const double s = (B - H) / 2.0;
  v[0] = Ox + s, v[1] = Ox - s, v[2] = H - d, v[3] = d, v[4] = Ox, v[5] = Oy, v[6] = B - H;
}
// Half track (square left end): its own Ox; v = {B - H/2, d, H - d, Ox, Oy, B - H/2}.
void halfTrackValues(double H, double B, double d, double, double Oy, double* v) {
  const double L = B - H / 2.0;
  v[0] = L, v[1] = d, v[2] = H - d, v[3] = L / 2.0, v[4] = Oy, v[5] = L;
}

constexpr ColumnLayout kColumnLayouts[] = {
    // Top row right to left, left side down, bottom row, right side up.
    {{"B", "SB"},
     false,
     boxValues,
     4,
     {{RowKind::LineEnds, 0, 0, 1, 2, 2, 0},
      {RowKind::LineFree, 1, 1, 1, 2, 1, 0},
      {RowKind::LineEnds, 0, 1, 0, 1, 1, 0},
      {RowKind::LineFree, 1, 0, 0, 1, 2, 0}}},
    {{"P", "SR"}, true, roundValues, 1, {{RowKind::Circle, 0, 0, 0, 1, 0, 0}}, true},
    // Top row, left half circle, bottom row, right half circle.
    {{"TRK", "STRK"},
     false,
     trackValues,
     4,
     {{RowKind::LineEnds, 0, 0, 1, 2, 2, 0},
      {RowKind::HalfLeft, 1, 4, 4, 2, 5, 6},
      {RowKind::LineEnds, 0, 1, 0, 3, 3, 0},
      {RowKind::HalfRight, 1, 4, 4, 3, 5, 6}}},
    // Top row, left side down, bottom row, right half circle.
    {{"HTRK", nullptr},
     false,
     halfTrackValues,
     4,
     {{RowKind::LineEnds, 0, 0, 1, 2, 2, 0},
      {RowKind::LineFree, 2, 1, 1, 2, 1, 0},
      {RowKind::LineEnds, 0, 1, 0, 1, 1, 0},
      {RowKind::HalfRight, 1, 3, 3, 1, 4, 5}}},
};

// The diameter and area pair of one group of a column layer. The layer record is packed, so its
// doubles may be misaligned for a pointer: the primitives work on these aligned copies, and
// store() puts a filled-in second entry back into the caller's layer.
struct GroupPairs {
  ZYR_GSEC_MBAR_COLUMN& layer;
  int g;
  double dia[2];
  double area[2];

  GroupPairs(ZYR_GSEC_MBAR_COLUMN& l, int group) : layer(l), g(group) {
    dia[0] = l.dDia[g][0], dia[1] = l.dDia[g][1];
    area[0] = l.dArea[g][0], area[1] = l.dArea[g][1];
  }
  void store() {
    layer.dDia[g][1] = dia[1];
    layer.dArea[g][1] = area[1];
  }
};

void placeRow(const ColumnRow& row, const double* v, ZYR_GSEC_MBAR_COLUMN& layer, BarArray& arBar) {
  using T = CZyrBase_SectTool;
  const int n = layer.nNum[row.nGroup];
  GroupPairs pairs(layer, row.nGroup);
  double* pDia = pairs.dia;
  double* pArea = pairs.area;
  const double a = v[row.x1], b = v[row.x2], c = v[row.y1], e = v[row.y2];
  switch (row.kind) {
    case RowKind::LineEnds: T::Get_RebarPosi_Line(1, n, a, b, c, e, pDia, pArea, arBar); break;
    case RowKind::LineFree: T::Get_RebarPosi_Line(0, n, a, b, c, e, pDia, pArea, arBar); break;
    case RowKind::Circle: T::Get_RebarPosi_Circle(n, a, b, c, e, pDia, pArea, arBar); break;
    case RowKind::HalfLeft: T::Get_RebarPosi_HalfCircleLeft(n, a, b, c, e, v[row.len], pDia, pArea, arBar); break;
    case RowKind::HalfRight: T::Get_RebarPosi_HalfCircleRight(n, a, b, c, e, v[row.len], pDia, pArea, arBar); break;
  }
  pairs.store();
}

// Half track whose cover d is past its square part's width L = B - H/2: at the cover the top
// and bottom faces have no length, and the left side's cover line x = d crosses the arc's cover
// circle (radius |d - Oy| about (L, Oy)) short of its ends. The face rows are empty, the side row
// (group 2, ends free) runs between the two crossings, and the arc's bars (group 1) divide the
// arc between them, from the bottom up, its ends free as on the whole half circle. false, placing
// nothing, for a cover whose side line misses the circle (half the width or more), as the
// octagons refuse a cover of half the section.
bool placeShortHalfTrackLayer(double H, double B, double Oy, ZYR_GSEC_MBAR_COLUMN& layer, BarArray& arBar) {
  const double d = layer.dCover, L = B - H / 2.0;
  const double r = std::fabs(d - Oy), w = d - L;
  if (!(d < Oy) || !(w < r)) return false;
  const double h = std::sqrt(r * r - w * w);
  GroupPairs side(layer, 2);
  CZyrBase_SectTool::Get_RebarPosi_Line(0, layer.nNum[2], d, d, Oy + h, Oy - h, side.dia, side.area, arBar);
  side.store();
  GroupPairs arc(layer, 1);
  if (startRow(r, arc.dia, arc.area)) {
    // From the bottom of the circle: the crossings at a0 and pi - a0.
    const double a0 = std::asin(w / r), span = CMathFunc::Get_pi() - 2.0 * a0;
    const int n = layer.nNum[1];
    for (int i = 0; i < n; ++i) {
      const double a = a0 + span * (i + 1.0) / (n + 1.0);
      addBar(arBar, L + r * std::sin(a), Oy - r * std::cos(a), arc.dia[i % 2], arc.area[i % 2]);
    }
  }
  arc.store();
  return true;
}

const ColumnLayout* findLayout(const CString& strCode) {
  for (const ColumnLayout& layout : kColumnLayouts)
    for (const char* code : layout.szCode)
      if (code != nullptr && strCode == code) return &layout;
  return nullptr;
}

// ---- Octagon ----

// The eight corners counter-clockwise from the top right, as signs of the half lengths: (p1,
// p2) on the horizontal faces' ends, (p3, p4) on the vertical faces' ends. Line i runs from
// corner i to corner i + 1: the faces (groups 0 and 2) end to end, the chamfers (group 1) with
// free ends.
struct OctCorner {
  double sx, sy;
  bool bVertical;  // (p3, p4) rather than (p1, p2)
};
constexpr OctCorner kOctCorners[8] = {{1, 1, false},  {-1, 1, false}, {-1, 1, true}, {-1, -1, true},
                                      {-1, -1, false}, {1, -1, false}, {1, -1, true}, {1, 1, true}};
constexpr int kOctGroup[8] = {0, 1, 2, 1, 0, 1, 2, 1};

// Corner shifts of an octagon: how far the layer's corners on the horizontal (e1) and the
// vertical faces (e2) move back along those faces from the outline's corners.
struct OctShift {
  double k1, k2;  // hollow: the wall's shifts per unit cover; solid: 1 / tan of the half angles
};

// false, placing nothing, for a cover of at least half the height or the width, or of at least the
// chamfer's distance from the centre: the rows at that cover meet or pass each other, and the
// chamfer rows' crossings divide by their rounding.
bool placeOctagonLayer(const OctShift& shift, double H, double B, double c1, double c2, double Ox, double Oy,
                       ZYR_GSEC_MBAR_COLUMN& layer, BarArray& arBar) {
  const double d = layer.dCover;
  const double e1 = shift.k1 * d, e2 = shift.k2 * d;
  double p1 = B / 2.0 - c1 - e1, p4 = H / 2.0 - c2 - e2;
  double p2 = H / 2.0 - d, p3 = B / 2.0 - d;
  if (!(p2 > 0.0) || !(p3 > 0.0)) return false;
  // A chamfer shorter than the cover leaves no chamfer at the cover: its row would run back past
  // the corner and put the face rows' end bars nearer the other face than the cover. The faces'
  // rows then meet at a square corner, as without chamfers, and the chamfer rows are empty. Both
  // ends run back together, or, for a chamfer of one leg 0 (along a face), one runs back and the
  // other stays level with the corner (to the last bits of the shift); a chamfer row of no length
  // is a square corner too. A chamfer longer than the cover keeps its row.
  if (p1 > p3 - kZeroLength && p4 > p2 - kZeroLength) {
    p1 = p3;
    p4 = p2;
  } else if (p3 > p1 && p2 > p4) {
    // A face shorter than its two corner shifts leaves no face at the cover: its row would run
    // back past the axis, the end bars beyond the neighbouring chamfer's cover line (out of the
    // concrete when the chamfers are steep). The two chamfer rows then meet on the axis, where
    // their cover lines cross, and the face row has no length. Both crossings are taken on the
    // chamfer line through (p1, p2) and (p3, p4) as it stands.
    const double q1 = p1, q2 = p2, q3 = p3, q4 = p4;
    if (q1 < 0.0) {
      p1 = 0.0;
      p2 = q2 - q1 * (q4 - q2) / (q3 - q1);
    }
    if (q4 < 0.0) {
      p4 = 0.0;
      p3 = q3 - q4 * (q1 - q3) / (q2 - q4);
    }
    // Both faces used up and the crossings past the axes: the cover is beyond the chamfer's
    // distance from the centre, and no line at that cover lies inside the chamfer.
    if (!(p2 > 0.0) || !(p3 > 0.0)) return false;
  }
  int nStart[9];  // the layer's bars of line i are nStart[i] .. nStart[i + 1] - 1
  for (int i = 0; i < 8; ++i) {
    nStart[i] = arBar.GetSize();
    const OctCorner& a = kOctCorners[i];
    const OctCorner& b = kOctCorners[(i + 1) % 8];
    const double ax = Ox + a.sx * (a.bVertical ? p3 : p1), ay = Oy + a.sy * (a.bVertical ? p4 : p2);
    const double bx = Ox + b.sx * (b.bVertical ? p3 : p1), by = Oy + b.sy * (b.bVertical ? p4 : p2);
    const int g = kOctGroup[i];
    GroupPairs pairs(layer, g);
    CZyrBase_SectTool::Get_RebarPosi_Line(g == 1 ? 0 : 1, layer.nNum[g], ax, bx, ay, by, pairs.dia, pairs.area,
                                          arBar);
    pairs.store();
  }
  nStart[8] = arBar.GetSize();
  // Square corners (no chamfer, or chamfers the cover uses up): the face rows meet, and both the
  // horizontal and the vertical row end on each corner. The corner bar belongs to the horizontal
  // row, as in a box; the vertical rows drop their end bars where one lies already.
  if (p1 != p3 || p2 != p4) return true;
  auto taken = [&](int k) {
    for (int h : {0, 4})
      for (int j = nStart[h]; j < nStart[h + 1]; ++j)
        if (CMathFunc::mathLength(arBar[k].dX, arBar[k].dY, arBar[j].dX, arBar[j].dY) < kZeroLength) return true;
    return false;
  };
  // All found before any is removed (a removal moves the bars after it), then from the back.
  std::vector<int> drop;
  for (int line : {6, 2})
    for (int k = nStart[line + 1] - 1; k >= nStart[line]; --k)
      if (taken(k)) drop.push_back(k);
  for (int k : drop) arBar.RemoveAt(k);
  return true;
}

// 0 when the hollow octagon has no wall or no inside octagon.
bool octagonShift(bool bHollow, const double* dSize, OctShift& shift) {
  const double H = dSize[0], B = dSize[1], c1 = dSize[2], c2 = dSize[3], t = dSize[4];
  if (bHollow) {
    // The corner shift of the wall scales with the cover; without a wall there is no scale.
    if (!(t > 0.0)) return false;
    double H1, B1, a1, b1, d0, alpha;
    if (CZyrBase_SectTool::GetInnerOctagonSize(dSize, H1, B1, a1, b1, d0, alpha) == 0) return false;
    shift.k1 = ((B / 2.0 - c1) - (B1 / 2.0 - a1)) / t;
    shift.k2 = ((H / 2.0 - c2) - (H1 / 2.0 - b1)) / t;
    return true;
  }
  // Square corners (no chamfer at all) shift by the cover; atan(0 / 0) has no angle.
  if (c1 == 0.0 && c2 == 0.0) {
    shift.k1 = shift.k2 = 1.0;
    return true;
  }
  const double pi = CMathFunc::Get_pi();
  const double th1 = (pi - std::atan(c2 / c1)) / 2.0;
  const double th2 = (pi - std::atan(c1 / c2)) / 2.0;
  shift.k1 = 1.0 / std::tan(th1);
  shift.k2 = 1.0 / std::tan(th2);
  return true;
}

}  // namespace

// ---- Primitives ----

int CZyrBase_SectTool::Get_RebarPosi_Line(int bEnds, int n, double x1, double x2, double y1, double y2, double* pDia,
                                          double* pArea, BarArray& arBar) {
  if (!startRow(CMathFunc::mathLength(x1, y1, x2, y2), pDia, pArea)) return 0;
  // In doubles: n + 1 must not overflow.
  const double m = bEnds != 0 ? static_cast<double>(n) - 1.0 : static_cast<double>(n) + 1.0;
  for (int i = 0; i < n; ++i) {
    const double t = m == 0.0 ? 0.0 : (bEnds != 0 ? i : i + 1.0) / m;
    addBar(arBar, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, pDia[i % 2], pArea[i % 2]);
  }
  return 1;
}

int CZyrBase_SectTool::Get_RebarPosi_LineByNum(double dNum, double x1, double x2, double y1, double y2,
                                               double* pDia, double* pArea, BarArray& arBar) {
  const double L = CMathFunc::mathLength(x1, y1, x2, y2);
  // The integer part of the count must be an int.
  if (!(dNum < kCountLimit)) return 0;
  if (!startRow(L, pDia, pArea)) return 0;
  if (dNum <= 1.0) {
    addBar(arBar, x1, y1, pDia[0], pArea[0] * dNum);
    return 1;
  }
  const int n = static_cast<int>(dNum);
  const double m = dNum - 1.0;
  for (int i = 0; i < n; ++i) {
    const double t = i / m;
    addBar(arBar, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, pDia[i % 2], pArea[i % 2]);
  }
  const double step = L / m;
  const double placed = (n - 1) * step;
  if (L > placed + kZeroLength) addBar(arBar, x2, y2, pDia[n % 2], pArea[n % 2] * (L - placed) / step);
  return 1;
}

int CZyrBase_SectTool::Get_RebarPosi_LineBySpace(double dSpace, double x1, double x2, double y1, double y2,
                                                 double* pDia, double* pArea, BarArray& arBar) {
  const double L = CMathFunc::mathLength(x1, y1, x2, y2);
  // A spacing must be positive: a negative one gives a negative cell count, whose remainder bar
  // would lie beyond the row's end and take its size from before the pair.
  if (!(dSpace >= kZeroLength)) return 0;
  // The number of whole cells must be an int (a spacing near the zero tolerance over a long row).
  const double cells = L / dSpace;
  if (!(std::fabs(cells) < kCountLimit)) return 0;
  if (!startRow(L, pDia, pArea)) return 0;
  double ux, uy;
  CMathFunc::mathNormalize(x2 - x1, y2 - y1, ux, uy);
  const int n = static_cast<int>(cells);
  for (int i = 0; i < n; ++i) {
    const double s = dSpace * (i + 0.5);
    addBar(arBar, x1 + s * ux, y1 + s * uy, pDia[i % 2], pArea[i % 2]);
  }
  if (dSpace > L) {
    addBar(arBar, (x1 + x2) / 2.0, (y1 + y2) / 2.0, pDia[0], pArea[0] * L / dSpace);
  } else if (L > n * dSpace + kZeroLength) {
    const double s = 0.5 * dSpace;
    addBar(arBar, x2 - s * ux, y2 - s * uy, pDia[n % 2], pArea[n % 2] * (L - n * dSpace) / dSpace);
  }
  return 1;
}

int CZyrBase_SectTool::Get_RebarPosi_Circle(int n, double xs, double xc, double ys, double yc, double* pDia,
                                            double* pArea, BarArray& arBar) {
  const double r = CMathFunc::mathLength(xs, ys, xc, yc);
  if (!startRow(r, pDia, pArea)) return 0;
  const double pi = CMathFunc::Get_pi();
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * pi * i / n;
    addBar(arBar, xc - r * std::sin(a), yc + r * std::cos(a), pDia[i % 2], pArea[i % 2]);
  }
  return 1;
}

namespace {

// Half circle of radius r about (cx, cy): side -1 the left one from the top down, +1 the right
// one from the bottom up; n bars, the ends free.
int halfCircle(int nSide, int n, double xs, double xc, double ys, double yc, double dLen, double* pDia,
               double* pArea, BarArray& arBar) {
  const double r = CMathFunc::mathLength(xs, ys, xc, yc);
  if (!startRow(r, pDia, pArea)) return 0;
  const double pi = CMathFunc::Get_pi();
  const double parts = static_cast<double>(n) + 1.0;
  for (int i = 0; i < n; ++i) {
    const double a = pi * (i + 1.0) / parts;
    addBar(arBar, xc + nSide * (r * std::sin(a) + dLen / 2.0), yc - nSide * r * std::cos(a), pDia[i % 2],
           pArea[i % 2]);
  }
  return 1;
}

}  // namespace

int CZyrBase_SectTool::Get_RebarPosi_HalfCircleLeft(int n, double xs, double xc, double ys, double yc, double dLen,
                                                    double* pDia, double* pArea, BarArray& arBar) {
  return halfCircle(-1, n, xs, xc, ys, yc, dLen, pDia, pArea, arBar);
}

int CZyrBase_SectTool::Get_RebarPosi_HalfCircleRight(int n, double xs, double xc, double ys, double yc, double dLen,
                                                     double* pDia, double* pArea, BarArray& arBar) {
  return halfCircle(1, n, xs, xc, ys, yc, dLen, pDia, pArea, arBar);
}

// ---- Beam and column layouts ----

int CZyrBase_SectTool::Get_RebarPosiData_Beam(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_BEAM& rebar,
                                              BarArray& arBar, double dx, double dy) {
  arBar.RemoveAll();
  const bool bTee = shape.strShape == "T";
  if (shape.nType != 1 || !(bTee || shape.strShape == "SB")) return 0;
  const double H = shape.dSize[0], B = shape.dSize[1], tw = shape.dSize[2];
  const double xL = bTee ? (B - tw) / 2.0 : 0.0;
  const double xR = bTee ? (B + tw) / 2.0 : B;

  // Bottom layers first, each at its distance from its own face.
  for (int side = 0; side < 2; ++side) {
    auto& layers = side == 0 ? rebar.arBotBar : rebar.arTopBar;
    for (int i = 0; i < layers.GetSize(); ++i) {
      ZYR_GSEC_MBAR_BEAM& layer = layers[i];
      if (!(layer.dDist > 0.0)) continue;
      const double y = side == 0 ? layer.dDist : H - layer.dDist;
      if (rebar.nMode == 0) {
        if (layer.dNum > 0.0) Get_RebarPosi_LineByNum(layer.dNum, xL, xR, y, y, layer.dDia, layer.dArea, arBar);
      } else if (layer.dSpace > 0.0) {
        Get_RebarPosi_LineBySpace(layer.dSpace, xL, xR, y, y, layer.dDia, layer.dArea, arBar);
      }
    }
  }
  if (arBar.GetSize() == 0) return 0;
  moveBars(arBar, dx, dy);
  return finishBars(arBar);
}

int CZyrBase_SectTool::Get_RebarPosiData_Column(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_COLUMN& rebar,
                                                BarArray& arBar, double dx, double dy) {
  arBar.RemoveAll();
  const CString& code = shape.strShape;
  const double Ox = shape.dRefPos[0], Oy = shape.dRefPos[1];
  const double H = shape.dSize[0], B = shape.dSize[1];

  if (code == "GEN") {
    arBar.Copy(rebar.arUserBar);
    if (rebar.nAbsPos == 0) moveBars(arBar, Ox, Oy);
  } else {
    if (rebar.arMBar.GetSize() == 0) return 0;
    const bool bOct = code == "OCT";
    if (bOct || code == "SOCT") {
      OctShift shift;
      if (!octagonShift(bOct, shape.dSize, shift)) return 0;
      for (int i = 0; i < rebar.arMBar.GetSize(); ++i) {
        ZYR_GSEC_MBAR_COLUMN& layer = rebar.arMBar[i];
        if (!(layer.dCover > 0.0)) break;
        if (!placeOctagonLayer(shift, H, B, shape.dSize[2], shape.dSize[3], Ox, Oy, layer, arBar)) {
          arBar.RemoveAll();
          return 0;
        }
      }
    } else {
      const ColumnLayout* layout = findLayout(code);
      if (layout == nullptr) return 0;
      for (int i = 0; i < rebar.arMBar.GetSize(); ++i) {
        ZYR_GSEC_MBAR_COLUMN& layer = rebar.arMBar[i];
        if (!(layer.dCover > 0.0)) {
          if (layout->bSkipZeroCover) continue;
          break;
        }
        // At half the section or more the rows meet or pass each other, the top one below the
        // bottom one, and bars lie on the centre or outside the concrete: refused, as an
        // octagon's cover of half its section is.
        if (!(layer.dCover < (layout->bRound ? H : std::min(H, B)) / 2.0)) {
          arBar.RemoveAll();
          return 0;
        }
        if (code == "HTRK" && layer.dCover > B - H / 2.0) {
          if (!placeShortHalfTrackLayer(H, B, Oy, layer, arBar)) {
            arBar.RemoveAll();
            return 0;
          }
          continue;
        }
        double v[7];
        layout->values(H, B, layer.dCover, Ox, Oy, v);
        for (int r = 0; r < layout->nRows; ++r) placeRow(layout->rows[r], v, layer, arBar);
      }
    }
  }
  if (arBar.GetSize() == 0) return 0;
  moveBars(arBar, dx, dy);
  return finishBars(arBar);
}

// ---- Girder bars and edge lines ----

int CZyrBase_SectTool::Get_RebarPosiData_PSC(const ZYR_GSEC_SHAPE_D& shape, const ZYR_GSEC_REBAR_PSC& rebar,
                                             BarArray& arBar, double dx, double dy) {
  arBar.RemoveAll();
  const double Ox = shape.dRefPos[0];
  PolygonArray arOut, arIn;
  double box[6];
  // Without an outline there is no height to measure the top rows from.
  if (Get_SectionPolygonData_PSC(shape, arOut, arIn, box, 0.0, 0.0) == 0) return 0;
  const double H = box[4] - box[5];

  for (int i = 0; i < rebar.arMBar.GetSize(); ++i) {
    const ZYR_GSEC_MBAR_PSC& row = rebar.arMBar[i];
    const double y = row.nYType == 0 ? H - row.dDist : row.dDist;
    const double x0 = row.nXType == 0 ? row.dX - row.dSpace * (row.nNum - 1.0) / 2.0 + Ox : row.dX;
    for (int j = 0; j < row.nNum; ++j) addBar(arBar, x0 + j * row.dSpace, y, row.dDia, row.dArea);
  }
  if (arBar.GetSize() == 0) return 0;
  moveBars(arBar, dx, dy);
  return finishBars(arBar);
}

namespace {

void appendEdges(const PolygonArray& arPoly, CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&>& arLine) {
  for (int p = 0; p < arPoly.GetSize(); ++p) {
    const auto& v = arPoly[p].arVertex;
    const int m = v.GetSize();
    for (int j = 0; j < m; ++j) {
      ZYR_GSEC_VERTEXLINE line;
      line.Start = v[j];
      line.End = v[(j + 1) % m];
      line.dThick = 0.0;
      line.nPlateSide = 1;
      arLine.Add(line);
    }
  }
}

}  // namespace

int CZyrBase_SectTool::Get_ConvertPolygonToLine(CString strShape, const PolygonArray& arOutPoly,
                                                const PolygonArray& arInPoly,
                                                CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&>& arLine) {
  const bool bBox = strShape == "B";
  if (!(bBox || strShape == "H")) return 0;
  if (arOutPoly.GetSize() == 0) return 0;
  if (bBox && arInPoly.GetSize() == 0) return 0;
  CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> lines;
  appendEdges(arOutPoly, lines);
  appendEdges(arInPoly, lines);
  arLine = lines;
  return 1;
}
