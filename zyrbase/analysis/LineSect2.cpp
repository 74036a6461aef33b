// Line-section analysis: gross properties of the plate rectangles, open-plate torsion and the
// multi-cell thin-walled flow equations, stress-check points and the owner's entry.
#include "zyrbase/analysis/LineSect2.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <utility>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

constexpr double kNegligibleArea = 1e-10;
constexpr double kStressPointMargin = 0.0001;

// The plate of a segment: corners +side first end, -side first end, -side second end, +side
// second end. Side codes other than 2 and 3 centre the plate (the corners are always written).
// A segment of no length has no direction to lay its thickness across: its corners are its
// point, as for a plate of no thickness (laid across +x, it reached past the section's fibres).
void segmentRectangle(const T_POINT& p1, const T_POINT& p2, int align, double width, double uv[4][2]) {
  const double a[2] = {p1.x, p1.y};
  const double b[2] = {p2.x, p2.y};
  const bool noLength = p1.x == p2.x && p1.y == p2.y;
  math_lib::line_rectangle_2d(a, b, (align == 2 || align == 3) ? align : 1, noLength ? 0.0 : width, uv[0], uv[1],
                              uv[2], uv[3]);
}

double segmentLength(const T_POINT& p1, const T_POINT& p2) { return math_lib::distance_2d(p1.x, p1.y, p2.x, p2.y); }

double wallThickness(const T_CURVE& c) { return c.has_effective_thickness ? c.effective_thickness : c.thickness; }

bool samePoint(const T_SECTION& s, int i, int j) {
  return i == j || (s.points[i].x == s.points[j].x && s.points[i].y == s.points[j].y);
}

// One curve of a cell loop in the direction the loop runs it.
struct LoopCurve {
  int curve;
  bool reversed;
};

int firstPoint(const T_SECTION& s, const LoopCurve& c) {
  const std::vector<int>& p = s.curves[c.curve].point_index;
  return c.reversed ? p.back() : p.front();
}
int lastPoint(const T_SECTION& s, const LoopCurve& c) {
  const std::vector<int>& p = s.curves[c.curve].point_index;
  return c.reversed ? p.front() : p.back();
}

// The cell's curves with their directions. A negative index runs the curve backwards; curve 0
// has no negative form, so its direction comes from its joints: its first point meets the end
// of the previous curve, or (failing that) its last point meets the start of the next one.
std::vector<LoopCurve> cellLoop(const T_SECTION& s, const T_CELL& cell) {
  std::vector<LoopCurve> loop;
  loop.reserve(cell.curve_index.size());
  for (int idx : cell.curve_index) loop.push_back({std::abs(idx), idx < 0});
  const size_t n = loop.size();
  for (size_t k = 0; k < n && n > 1; ++k) {
    if (cell.curve_index[k] != 0) continue;
    const LoopCurve& prev = loop[(k + n - 1) % n];
    const LoopCurve& next = loop[(k + 1) % n];
    const std::vector<int>& p = s.curves[0].point_index;
    if (cell.curve_index[(k + n - 1) % n] != 0) {
      const int joint = lastPoint(s, prev);
      if (samePoint(s, joint, p.front())) continue;
      if (samePoint(s, joint, p.back())) {
        loop[k].reversed = true;
        continue;
      }
    }
    if (cell.curve_index[(k + 1) % n] != 0) {
      const int joint = firstPoint(s, next);
      if (!samePoint(s, joint, p.back()) && samePoint(s, joint, p.front())) loop[k].reversed = true;
    }
  }
  return loop;
}

// True when every curve of the loop starts where the one before it ends, the last closing
// onto the first: the loop is a polygon with a sense and a signed area.
bool joinsHeadToTail(const T_SECTION& s, const std::vector<LoopCurve>& loop) {
  for (size_t k = 0; k < loop.size(); ++k)
    if (!samePoint(s, lastPoint(s, loop[k]), firstPoint(s, loop[(k + 1) % loop.size()]))) return false;
  return true;
}

// The curve's points in loop order.
std::vector<int> loopPoints(const T_SECTION& s, const LoopCurve& c) {
  std::vector<int> p = s.curves[c.curve].point_index;
  if (c.reversed) std::reverse(p.begin(), p.end());
  return p;
}

bool cellContains(const T_CELL& cell, int curve) {
  for (int idx : cell.curve_index)
    if (std::abs(idx) == curve) return true;
  return false;
}

// Everything the analysis indexes or divides by, checked before anything is written.
bool isAnalysable(const T_SECTION& s) {
  const int nPoints = static_cast<int>(s.points.size());
  const int nCurves = static_cast<int>(s.curves.size());
  for (const T_POINT& p : s.points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  for (const T_CURVE& c : s.curves) {
    // A negative thickness would take L t^3 / 3 off J while its plate adds no area.
    if (!std::isfinite(c.thickness) || c.thickness < 0.0) return false;
    for (int p : c.point_index)
      if (p < 0 || p >= nPoints) return false;
  }
  for (const T_CELL& cell : s.cells) {
    if (cell.curve_index.empty()) return false;
    for (int idx : cell.curve_index) {
      if (idx <= -nCurves || idx >= nCurves) return false;
      const T_CURVE& c = s.curves[std::abs(idx)];
      if (c.point_index.size() < 2 || !(c.thickness > 0.0)) return false;
    }
  }
  for (const std::vector<T_DESIGN>& list : s.designs)
    for (const T_DESIGN& d : list)
      for (const std::vector<int>* ids : {&d.merged_curve_index, &d.design_curve_index})
        for (int i : *ids)
          if (i < 0 || i >= nCurves) return false;
  return true;
}

// Gaussian elimination with partial pivoting, in place; false for a singular system.
bool solveDense(std::vector<double>& k, std::vector<double>& b, int n) {
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(k[r * n + col]) > std::fabs(k[pivot * n + col])) pivot = r;
    if (!(std::fabs(k[pivot * n + col]) > 0.0)) return false;
    if (pivot != col) {
      for (int c = 0; c < n; ++c) std::swap(k[col * n + c], k[pivot * n + c]);
      std::swap(b[col], b[pivot]);
    }
    for (int r = col + 1; r < n; ++r) {
      const double f = k[r * n + col] / k[col * n + col];
      for (int c = col; c < n; ++c) k[r * n + c] -= f * k[col * n + c];
      b[r] -= f * b[col];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    double v = b[r];
    for (int c = r + 1; c < n; ++c) v -= k[r * n + c] * b[c];
    b[r] = v / k[r * n + r];
    if (!std::isfinite(b[r])) return false;
  }
  return true;
}

}  // namespace

double TriangleSecondMoment(double area, double c, double a, double b, double d) {
  return area * (a * a + b * b + d * d + 9.0 * c * c) / 12.0;
}

double TriangleProductMoment(double area, const double* c, const double* p1, const double* p2, const double* p3) {
  return area * (p1[0] * p1[1] + p2[0] * p2[1] + p3[0] * p3[1] + 9.0 * c[0] * c[1]) / 12.0;
}

double GetCurveArea(const T_SECTION& section, const T_CURVE& curve) {
  double area = 0.0;
  const int nPoints = static_cast<int>(section.points.size());
  for (size_t k = 1; k < curve.point_index.size(); ++k) {
    const int i = curve.point_index[k - 1], j = curve.point_index[k];
    if (i < 0 || i >= nPoints || j < 0 || j >= nPoints) continue;
    double uv[4][2];
    segmentRectangle(section.points[i], section.points[j], curve.align, curve.thickness, uv);
    area += math_lib::triangle_area_2d(uv[0], uv[1], uv[2]) + math_lib::triangle_area_2d(uv[0], uv[2], uv[3]);
  }
  return area;
}

bool IsDesignCurve(const T_SECTION& section, int curveIndex) {
  for (const std::vector<T_DESIGN>& list : section.designs)
    for (const T_DESIGN& d : list)
      for (int i : d.design_curve_index)
        if (i == curveIndex) return true;
  return false;
}

int ApplyDesignThickness(T_SECTION& section) {
  const int nCurves = static_cast<int>(section.curves.size());
  auto sumArea = [&](const std::vector<int>& ids) {
    double a = 0.0;
    for (int i : ids)
      if (i >= 0 && i < nCurves) a += GetCurveArea(section, section.curves[i]);
    return a;
  };
  for (const std::vector<T_DESIGN>& list : section.designs) {
    for (const T_DESIGN& d : list) {
      if (d.merged_curve_index.empty() || d.design_curve_index.empty()) continue;
      const double a1 = sumArea(d.merged_curve_index);
      const double a2 = sumArea(d.design_curve_index);
      // Design curves without area cannot carry the merged area.
      if (!(a2 > 0.0)) continue;
      const double factor = (a1 + a2) / a2;
      for (int i : d.design_curve_index) {
        if (i < 0 || i >= nCurves) continue;
        section.curves[i].effective_thickness = section.curves[i].thickness * factor;
        section.curves[i].has_effective_thickness = true;
      }
    }
  }
  return 1;
}

bool AnalyzeSection(T_SECTION& section) {
  if (!isAnalysable(section)) return false;
  T_SECTION& s = section;
  T_RESULT r;

  // Gross properties of the plate rectangles, then about the centroid. The sums are taken about
  // the first point of the first plate that has area: about the origin, a section far from it has
  // second moments that are nearly all parallel-axis term, and the reduction to the centroid lost
  // their digits. A line of no thickness or no length adds nothing and may lie anywhere (a line
  // from a datum vertex at the origin), so it gives no reference.
  T_POINT ref;
  bool haveRef = false;
  for (const T_CURVE& c : s.curves) {
    for (size_t k = 1; k < c.point_index.size() && !haveRef; ++k) {
      double uv[4][2];
      segmentRectangle(s.points[c.point_index[k - 1]], s.points[c.point_index[k]], c.align, c.thickness, uv);
      const double a =
          math_lib::triangle_area_2d(uv[0], uv[1], uv[2]) + math_lib::triangle_area_2d(uv[0], uv[2], uv[3]);
      if (std::fabs(a) >= kNegligibleArea) {
        ref = s.points[c.point_index[k - 1]];
        haveRef = true;
      }
    }
    if (haveRef) break;
  }
  auto local = [&ref](const T_POINT& p) { return T_POINT{p.x - ref.x, p.y - ref.y}; };
  double area = 0.0, sx = 0.0, sy = 0.0, ixx = 0.0, iyy = 0.0, ixy = 0.0;
  for (const T_CURVE& c : s.curves) {
    for (size_t k = 1; k < c.point_index.size(); ++k) {
      double uv[4][2];
      segmentRectangle(local(s.points[c.point_index[k - 1]]), local(s.points[c.point_index[k]]), c.align,
                       c.thickness, uv);
      const double a123 = math_lib::triangle_area_2d(uv[0], uv[1], uv[2]);
      const double a134 = math_lib::triangle_area_2d(uv[0], uv[2], uv[3]);
      const double a = a123 + a134;
      if (std::fabs(a) < kNegligibleArea) continue;
      const double c123[2] = {(uv[0][0] + uv[1][0] + uv[2][0]) / 3.0, (uv[0][1] + uv[1][1] + uv[2][1]) / 3.0};
      const double c134[2] = {(uv[0][0] + uv[2][0] + uv[3][0]) / 3.0, (uv[0][1] + uv[2][1] + uv[3][1]) / 3.0};
      area += a;
      sx += (c123[0] * a123 + c134[0] * a134);
      sy += (c123[1] * a123 + c134[1] * a134);
      ixx += TriangleSecondMoment(a123, c123[1], uv[0][1], uv[1][1], uv[2][1]) +
             TriangleSecondMoment(a134, c134[1], uv[0][1], uv[2][1], uv[3][1]);
      iyy += TriangleSecondMoment(a123, c123[0], uv[0][0], uv[1][0], uv[2][0]) +
             TriangleSecondMoment(a134, c134[0], uv[0][0], uv[2][0], uv[3][0]);
      ixy += TriangleProductMoment(a123, c123, uv[0], uv[1], uv[2]) +
             TriangleProductMoment(a134, c134, uv[0], uv[2], uv[3]);
    }
  }
  // No area: the centroid is undefined.
  if (!(area > 0.0)) return false;
  r.area = area;
  const double ox = sx / area, oy = sy / area;
  r.centroid_x = ref.x + ox;
  r.centroid_y = ref.y + oy;
  r.inertia_x = ixx - area * oy * oy;
  r.inertia_y = iyy - area * ox * ox;
  r.product = ixy - area * ox * oy;

  // Extreme fibres over every rectangle corner, negligible plates included.
  for (const T_CURVE& c : s.curves) {
    for (size_t k = 1; k < c.point_index.size(); ++k) {
      double uv[4][2];
      segmentRectangle(s.points[c.point_index[k - 1]], s.points[c.point_index[k]], c.align, c.thickness, uv);
      for (const double* corner : uv) {
        r.fibre_px = std::max(r.fibre_px, corner[0] - r.centroid_x);
        r.fibre_py = std::max(r.fibre_py, corner[1] - r.centroid_y);
        r.fibre_mx = std::max(r.fibre_mx, r.centroid_x - corner[0]);
        r.fibre_my = std::max(r.fibre_my, r.centroid_y - corner[1]);
      }
    }
  }

  // Counted afresh: a model analysed before (or filled by its caller) holds counts already, and
  // a shared wall counted twice over loses its coupling between the cells.
  for (T_CURVE& c : s.curves) c.cell_count = 0;
  for (const T_CELL& cell : s.cells)
    for (int idx : cell.curve_index) ++s.curves[std::abs(idx)].cell_count;

  // Open plates: L t^3 / 3 each; design curves are listed but add nothing.
  const int nCurves = static_cast<int>(s.curves.size());
  double openJ = 0.0;
  std::vector<int> openCurves;
  for (int i = 0; i < nCurves; ++i) {
    const T_CURVE& c = s.curves[i];
    if (IsDesignCurve(s, i)) {
      openCurves.push_back(i);
    } else if (c.cell_count == 0) {
      for (size_t k = 1; k < c.point_index.size(); ++k)
        openJ += segmentLength(s.points[c.point_index[k - 1]], s.points[c.point_index[k]]) * c.thickness *
                 c.thickness * c.thickness / 3.0;
      openCurves.push_back(i);
    }
  }

  double J = openJ;
  if (!s.cells.empty()) {
    if (ApplyDesignThickness(s) == 0) return false;
    const int n = static_cast<int>(s.cells.size());
    std::vector<double> K(static_cast<size_t>(n) * n, 0.0), q(n, 0.0), enclosed(n, 0.0);
    for (int i = 0; i < n; ++i) {
      std::vector<LoopCurve> loop = cellLoop(s, s.cells[i]);
      // The loop's points: the first curve whole, each later one without its first point.
      std::vector<int> pts;
      for (size_t k = 0; k < loop.size(); ++k) {
        const std::vector<int> p = loopPoints(s, loop[k]);
        pts.insert(pts.end(), p.begin() + (k == 0 ? 0 : 1), p.end());
      }
      double centre[2] = {0.0, 0.0};
      const size_t m = pts.size() > 1 ? pts.size() - 1 : pts.size();
      for (size_t k = 0; k < m; ++k) {
        centre[0] += s.points[pts[k]].x;
        centre[1] += s.points[pts[k]].y;
      }
      centre[0] /= static_cast<double>(m);
      centre[1] /= static_cast<double>(m);
      // Run the loop counter-clockwise. A loop joined head to tail takes its sense from its
      // signed area and sums signed triangles: a non-convex cell (an L, a U) need not surround
      // its centre, and the triangles of walls its centre sees from outside come off. A loop
      // whose walls do not join keeps the turn about the centre and unsigned triangles.
      const bool polygon = joinsHeadToTail(s, loop);
      double sense = 0.0;
      for (size_t k = 1; k < pts.size(); ++k) {
        const double a[2] = {s.points[pts[k - 1]].x, s.points[pts[k - 1]].y};
        const double b[2] = {s.points[pts[k]].x, s.points[pts[k]].y};
        sense += polygon ? math_lib::signed_triangle_area_2d(centre, a, b) : math_lib::angle_2d(centre, a, b);
      }
      if (sense < 0.0) {
        std::reverse(loop.begin(), loop.end());
        for (LoopCurve& c : loop) c.reversed = !c.reversed;
      }
      for (const LoopCurve& lc : loop) {
        const T_CURVE& c = s.curves[lc.curve];
        const std::vector<int>& p = c.point_index;
        double length = 0.0;
        for (size_t k = 1; k < p.size(); ++k) {
          const T_POINT& p1 = s.points[p[k - 1]];
          const T_POINT& p2 = s.points[p[k]];
          length += segmentLength(p1, p2);
          // The plate lies where its line puts it, as in the gross properties: its rectangle is
          // built in the curve's own direction, and only its mid-line is run the way the loop
          // runs the curve. Built in loop order, a side plate of a wall the loop runs backwards
          // (every wall of a box drawn clockwise) moved to the other side of its line.
          double uv[4][2];
          segmentRectangle(p1, p2, c.align, c.thickness, uv);
          const double m12[2] = {(uv[0][0] + uv[1][0]) / 2.0, (uv[0][1] + uv[1][1]) / 2.0};
          const double m34[2] = {(uv[2][0] + uv[3][0]) / 2.0, (uv[2][1] + uv[3][1]) / 2.0};
          const double* from = lc.reversed ? m34 : m12;
          const double* to = lc.reversed ? m12 : m34;
          enclosed[i] += polygon ? math_lib::signed_triangle_area_2d(centre, from, to)
                                 : math_lib::triangle_area_2d(centre, from, to);
        }
        const double t = wallThickness(c);
        if (!(t > 0.0)) return false;
        K[i * n + i] += length / t;
        if (c.cell_count == 2)
          for (int j = 0; j < n; ++j)
            if (j != i && cellContains(s.cells[j], lc.curve)) K[i * n + j] -= length / t;
      }
      q[i] = 2.0 * enclosed[i];
    }
    if (!solveDense(K, q, n)) return false;
    for (int i = 0; i < n; ++i) J += 2.0 * q[i] * enclosed[i];
    if (!(J > 0.0)) return false;
    for (int i = 0; i < n; ++i) {
      for (int idx : s.cells[i].curve_index) {
        T_CURVE& c = s.curves[std::abs(idx)];
        const double tau = (q[i] / J) / wallThickness(c);
        if (!std::isfinite(tau)) return false;  // J of practically nothing
        if (tau > c.torsion_stress) c.torsion_stress = tau;
      }
    }
  }
  if (!(J > 0.0) || !std::isfinite(J)) return false;
  // A J of practically nothing (walls of no thickness) gives no finite stress.
  for (int i : openCurves)
    if (!std::isfinite(s.curves[i].thickness / J)) return false;
  // Plates far beyond any structure (1e154, say) overflow the moments: no section to report.
  const double figures[] = {r.centroid_x, r.centroid_y, r.inertia_x, r.inertia_y, r.product,
                            r.fibre_px, r.fibre_mx, r.fibre_py, r.fibre_my};
  if (!std::all_of(std::begin(figures), std::end(figures), [](double v) { return std::isfinite(v); })) return false;
  for (int i : openCurves) s.curves[i].torsion_stress = s.curves[i].thickness / J;
  r.torsion = J;
  s.result = r;
  return true;
}

int CalcStressPoints(const CLineSectOwner& owner, double cx, double cy, double points[4][2]) {
  for (int i = 0; i < 4; ++i) points[i][0] = points[i][1] = 0.0;
  if (owner.arPolygon.GetSize() == 0) return 1;
  const ZYR_GSEC_POLYGON& poly = owner.arPolygon[0];
  const int n = poly.arVertex.GetSize();
  if (n == 0) return 1;
  double minx = poly.arVertex[0].dX, miny = poly.arVertex[0].dY;
  for (int k = 1; k < n; ++k) {
    minx = std::min(minx, poly.arVertex[k].dX);
    miny = std::min(miny, poly.arVertex[k].dY);
  }
  double best[4] = {0.0, 0.0, 0.0, 0.0}, bestAbsY[4] = {0.0, 0.0, 0.0, 0.0};
  bool bestInZone[4] = {false, false, false, false};
  for (int k = 0; k < n; ++k) {
    const ZYR_GSEC_VERTEX& v = poly.arVertex[k];
    const bool upper = v.dY - miny > cy;
    const double value[4] = {-v.dX + v.dY, v.dX + v.dY, v.dX - v.dY, -v.dX - v.dY};
    for (int i = 0; i < 4; ++i) {
      const bool inZone = (i < 2) == upper;
      bool take = (k == 0);
      if (!take) {
        if (bestInZone[i] && !inZone)
          take = false;
        else if (inZone && !bestInZone[i])
          take = true;
        else
          take = value[i] - best[i] > kStressPointMargin ||
                 (std::fabs(value[i] - best[i]) < kStressPointMargin && std::fabs(v.dY) > bestAbsY[i]);
      }
      if (!take) continue;
      bestInZone[i] = inZone;
      best[i] = value[i];
      bestAbsY[i] = std::fabs(v.dY);
      points[i][0] = v.dX - minx - cx;
      points[i][1] = v.dY - miny - cy;
    }
  }
  return 1;
}

int CLineSectOwner::CalcLineSection() {
  if (arPolygon.GetSize() == 0) return 0;
  const ZYR_GSEC_POLYGON& poly = arPolygon[0];
  const int nv = poly.arVertex.GetSize();
  if (nv == 0) return 0;

  T_SECTION s;
  s.points.resize(nv);
  double minx = poly.arVertex[0].dX, miny = poly.arVertex[0].dY;
  for (int k = 0; k < nv; ++k) {
    s.points[k].x = poly.arVertex[k].dX;
    s.points[k].y = poly.arVertex[k].dY;
    minx = std::min(minx, s.points[k].x);
    miny = std::min(miny, s.points[k].y);
  }
  const int nLines = arLine.GetSize();
  for (int k = 0; k < nLines; ++k) {
    const ZYR_GSEC_LINE& line = arLine[k];
    if (line.nStart < 0 || line.nStart >= nv || line.nEnd < 0 || line.nEnd >= nv) return 0;
    T_CURVE c;
    c.point_index = {line.nStart, line.nEnd};
    c.thickness = line.dThick;
    c.align = line.nPlateSide;
    c.line_value = line.dReserved[0];
    c.torsion_stress = line.dReserved[1];
    s.curves.push_back(c);
  }
  const int nCell = arCell.GetSize();
  for (int k = 0; k < nCell;) {
    const int count = arCell[k++];
    // A cell needs lines, and the list must hold every index it announces.
    if (count <= 0 || count > nCell - k) return 0;
    T_CELL cell;
    for (int m = 0; m < count; ++m) {
      const int idx = arCell[k++];
      if (idx <= -nLines || idx >= nLines) return 0;
      cell.curve_index.push_back(idx);
    }
    s.cells.push_back(cell);
  }
  if (!AnalyzeSection(s)) return 0;
  const double cx = s.result.centroid_x - minx;
  const double cy = s.result.centroid_y - miny;
  double pts[4][2];
  if (CalcStressPoints(*this, cx, cy, pts) == 0) return 0;

  // The shear areas are not computed: they are written as 0, so a reused record does not carry
  // another section's. The product of inertia is not written.
  SectProp.dArea = s.result.area;
  SectProp.dExtra = s.result.area;
  SectProp.dAsy = 0.0;
  SectProp.dAsz = 0.0;
  SectProp.dIyy = s.result.inertia_x;
  SectProp.dIzz = s.result.inertia_y;
  SectProp.dJ = s.result.torsion;
  SectProp.dCyp = s.result.fibre_px;
  SectProp.dCym = s.result.fibre_mx;
  SectProp.dCzp = s.result.fibre_py;
  SectProp.dCzm = s.result.fibre_my;
  dCentroid[0] = cx;
  dCentroid[1] = cy;
  for (int i = 0; i < 4; ++i) {
    SectProp.dStressY[i] = pts[i][0];
    SectProp.dStressZ[i] = pts[i][1];
  }
  ZYR_ASSERT(static_cast<int>(s.curves.size()) == nLines);
  for (int k = 0; k < nLines && k < static_cast<int>(s.curves.size()); ++k) {
    const T_CURVE& c = s.curves[k];
    ZYR_GSEC_LINE& line = arLine[k];
    line.nStart = c.point_index[0];
    line.nEnd = c.point_index[1];
    line.dThick = c.thickness;
    line.nPlateSide = c.align;
    line.dReserved[0] = c.line_value;
    line.dReserved[1] = c.torsion_stress;
  }
  return 1;
}
