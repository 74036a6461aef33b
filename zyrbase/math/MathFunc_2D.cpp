// CMathFunc: 2D vectors, lines and segments; point in polygon, outline orientation and
// polyline overlap.
#include <algorithm>
#include <cmath>
#include <memory>

#include "zyrbase/math/MathFunc.h"

namespace {

// Parallelism limit of the line crossing: 10^5 times the class's zero tolerance.
constexpr double kParallelLimit = 1e-10;
// On-segment band of mathIsPointOfLine2D, per unit of segment length: 10^4 times the zero
// tolerance.
constexpr double kOnLineBand = 1e-11;
// Length of the horizontal ray of the point-in-polygon test.
constexpr double kRayLength = 1e11;
// How far the ray end is pushed past a vertex that lies beyond it.
constexpr double kRayMargin = 100.0;
// Offset of the orientation test point from its edge, per unit of edge length.
constexpr double kSideProbe = 1e-6;

// Foot of the perpendicular from p onto the line ab: the foot and its parameter along ab.
void perpendicularFoot(const double a[2], const double b[2], const double p[2], double foot[2],
                       double& t, double& length) {
  length = CMathFunc::mathLength(a[0], a[1], b[0], b[1]);
  double ux = 0.0, uy = 0.0;
  CMathFunc::mathNormalize(b[0] - a[0], b[1] - a[1], ux, uy);
  t = 0.0;
  if (!(std::fabs(ux) < CMathFunc::m_NormalZero && std::fabs(uy) < CMathFunc::m_NormalZero))
    t = ((p[0] - a[0]) * ux + (p[1] - a[1]) * uy) / (ux * ux + uy * uy);
  foot[0] = a[0] + t * ux;
  foot[1] = a[1] + t * uy;
}

bool isPointLike(const double a[2], const double b[2]) {
  return CMathFunc::mathLength(a[0], a[1], b[0], b[1]) < CMathFunc::m_NormalZero;
}

// Whether p, already known to lie on the line of ab, lies within the segment's range: along y for
// a vertical segment, along x otherwise (ends included).
bool inSegmentRange(const double a[2], const double b[2], const double p[2]) {
  if (a[0] == b[0]) return p[1] >= std::min(a[1], b[1]) && p[1] <= std::max(a[1], b[1]);
  return p[0] >= std::min(a[0], b[0]) && p[0] <= std::max(a[0], b[0]);
}

// Lower-left corner and larger side of the bounding box of n rows.
double boxSize(int n, const double pts[][2], double corner[2]) {
  double xmin = pts[0][0], xmax = pts[0][0], ymin = pts[0][1], ymax = pts[0][1];
  for (int i = 1; i < n; ++i) {
    xmin = std::min(xmin, pts[i][0]);
    xmax = std::max(xmax, pts[i][0]);
    ymin = std::min(ymin, pts[i][1]);
    ymax = std::max(ymax, pts[i][1]);
  }
  corner[0] = xmin;
  corner[1] = ymin;
  return std::max(xmax - xmin, ymax - ymin);
}

double boxSize(int n, const double pts[][2]) {
  double corner[2];
  return boxSize(n, pts, corner);
}

// Coordinates of the point-in-polygon test. The crossing test judges collinearity by a fixed
// band on cross products, which shrink with the square of the outline's size: below a size of
// 1 that band swallowed crossings of points well inside, so a small outline is measured from
// its bounding box's corner in units of its size. Larger outlines keep their own coordinates.
class InsideFrame {
 public:
  InsideFrame(int n, const double polygon[][2])
      : m_corner{0.0, 0.0}, m_size(boxSize(n, polygon, m_corner)) {}
  void map(const double in[2], double out[2]) const {
    if (m_size > 0.0 && m_size < 1.0) {
      out[0] = (in[0] - m_corner[0]) / m_size;
      out[1] = (in[1] - m_corner[1]) / m_size;
    } else {
      out[0] = in[0];
      out[1] = in[1];
    }
  }

 private:
  double m_corner[2];
  double m_size;
};

}  // namespace

double CMathFunc::mathCross2D(const double a[2], const double b[2]) {
  return a[0] * b[1] - a[1] * b[0];
}

int CMathFunc::mathNormalize2D(const double in[2], double out[2]) {
  const double x = in[0];
  const double y = in[1];
  return mathNormalize(x, y, out[0], out[1]);
}

void CMathFunc::mathSwap2D(double a[2], double b[2]) {
  std::swap(a[0], b[0]);
  std::swap(a[1], b[1]);
}

void CMathFunc::mathCrossPoint2D(const double a[2], const double b[2], const double p[2],
                                 double out[2]) {
  double foot[2], t, length;
  perpendicularFoot(a, b, p, foot, t, length);
  out[0] = foot[0];
  out[1] = foot[1];
}

double CMathFunc::mathDistanceFromIntersectPointToLine2D(const double a[2], const double b[2],
                                                         const double p[2], int& position) {
  double foot[2], t, length;
  perpendicularFoot(a, b, p, foot, t, length);
  position = t < 0.0 ? 0 : (t > length ? 2 : 1);
  return mathLength(p[0], p[1], foot[0], foot[1]);
}

double CMathFunc::mathCrossAngle2DSign(double x1, double y1, double x2, double y2) {
  double a[3] = {x1, y1, 0.0};
  double b[3] = {x2, y2, 0.0};
  return mathCrossAngle2D(a, b);
}

int CMathFunc::mathIsPointOfLine2D(const double a[2], const double b[2], const double p[2],
                                   int onEnd) {
  double length = mathLength(a[0], a[1], b[0], b[1]);
  if (!(length > m_NormalZero)) length = m_NormalZero;
  const double s = kOnLineBand * length;
  if (std::fabs(p[0] - a[0]) < s && std::fabs(p[1] - a[1]) < s) return onEnd;
  if (std::fabs(p[0] - b[0]) < s && std::fabs(p[1] - b[1]) < s) return onEnd;
  const double toA[2] = {a[0] - p[0], a[1] - p[1]};
  const double toB[2] = {b[0] - p[0], b[1] - p[1]};
  double u[2], v[2];
  mathNormalize2D(toA, u);
  mathNormalize2D(toB, v);
  if (std::fabs(mathCross2D(u, v)) >= s) return 0;
  // On the line: between the ends the two directions point opposite ways, beyond an end the same
  // way. Which of the two is told by the sign of their dot product: a difference of their
  // components beyond the band also came from rounding alone on a short segment, whose band lies
  // below a unit in the last place of a unit vector (a point 0.06 beyond a segment of 5e-6, on
  // its line, was on it).
  return u[0] * v[0] + u[1] * v[1] < 0.0 ? 1 : 0;
}

int CMathFunc::mathIntersect_ccw2D(const double p1[2], const double p2[2], const double p3[2],
                                   const double p4[2]) {
  double a[2] = {p1[0], p1[1]}, b[2] = {p2[0], p2[1]};
  double c[2] = {p3[0], p3[1]}, d[2] = {p4[0], p4[1]};
  if (a[0] > b[0]) mathSwap2D(a, b);
  if (c[0] > d[0]) mathSwap2D(c, d);
  const int o1 = math_ccw(a[0], a[1], b[0], b[1], c[0], c[1]);
  const int o2 = math_ccw(a[0], a[1], b[0], b[1], d[0], d[1]);
  const int o3 = math_ccw(c[0], c[1], d[0], d[1], a[0], a[1]);
  const int o4 = math_ccw(c[0], c[1], d[0], d[1], b[0], b[1]);

  // A segment of no length is a point: it touches the other segment only when it lies on it.
  // (Every point counts as collinear with it, so the range rules below would compare a single
  // coordinate and report contact with far-away segments.)
  const bool abPoint = isPointLike(a, b);
  const bool cdPoint = isPointLike(c, d);
  if (abPoint && cdPoint) return isPointLike(a, c) ? 0 : -1;
  if (abPoint) return (o3 == 0 && inSegmentRange(c, d, a)) ? 0 : -1;
  if (cdPoint) return (o1 == 0 && inSegmentRange(a, b, c)) ? 0 : -1;

  if (o1 * o2 < 0 && o3 * o4 < 0) return 1;
  if (o1 == 0 && o2 == 0) {
    if (a[0] == b[0])
      return (std::min(c[1], d[1]) > std::max(a[1], b[1]) ||
              std::min(a[1], b[1]) > std::max(c[1], d[1]))
                 ? -1
                 : 0;
    return (b[0] < c[0] || d[0] < a[0]) ? -1 : 0;
  }
  if (o1 == 0) return inSegmentRange(a, b, c) ? 0 : -1;
  if (o2 == 0) return inSegmentRange(a, b, d) ? 0 : -1;
  if (o3 == 0) return inSegmentRange(c, d, a) ? 0 : -1;
  if (o4 == 0) return inSegmentRange(c, d, b) ? 0 : -1;
  return -1;
}

int CMathFunc::mathLineLineCross2D(const double line1[2][2], const double line2[2][2],
                                   double out[2]) {
  const double dir1[2] = {line1[0][0] - line1[1][0], line1[0][1] - line1[1][1]};
  const double dir2[2] = {line2[0][0] - line2[1][0], line2[0][1] - line2[1][1]};
  double d1[2], d2[2];
  mathNormalize2D(dir1, d1);
  mathNormalize2D(dir2, d2);
  const double c = mathCross2D(d1, d2);
  if (std::fabs(c) < kParallelLimit) {
    out[0] = 0.0;
    out[1] = 0.0;
    return 0;
  }
  const double w[2] = {line1[0][0] - line2[0][0], line1[0][1] - line2[0][1]};
  const double t = mathCross2D(d2, w) / c;
  const double x = line1[0][0] + t * d1[0];
  const double y = line1[0][1] + t * d1[1];
  out[0] = x;
  out[1] = y;
  return 1;
}

int CMathFunc::mathLineSegCross2D(const double line[2][2], const double s1[2], const double s2[2],
                                  double out[2]) {
  const double segment[2][2] = {{s1[0], s1[1]}, {s2[0], s2[1]}};
  if (mathLineLineCross2D(line, segment, out) == 0) return 0;
  if (mathIsPointOfLine2D(segment[0], segment[1], out, 1) != 0) return 1;
  // The crossing lies on the segment's line but for the rounding of its coordinates, which the
  // on-segment band (1e-11 of the length) does not cover on a short segment away from the origin:
  // whether it lies between the ends decides.
  const double dx = s2[0] - s1[0], dy = s2[1] - s1[1];
  const double along = (out[0] - s1[0]) * dx + (out[1] - s1[1]) * dy;
  return along >= 0.0 && along <= dx * dx + dy * dy ? 1 : 0;
}

int CMathFunc::mathIsInsidePoint2D(const double point[2], int n, const double polygon[][2],
                                   int onEdge) {
  // No vertices, no outline: nothing is inside.
  if (n <= 0) return 0;
  const InsideFrame frame(n, polygon);
  double p[2];
  frame.map(point, p);
  double q[2] = {p[0] + kRayLength, p[1]};
  double e0[2], e1[2];
  for (int i = 0; i < n; ++i) {
    frame.map(polygon[i], e0);
    if (e0[0] > q[0]) q[0] = e0[0] + kRayMargin;
  }

  int count = 0;
  frame.map(polygon[0], e1);
  for (int i = 0; i < n; ++i) {
    e0[0] = e1[0];
    e0[1] = e1[1];
    frame.map(polygon[(i + 1) % n], e1);
    const int r = mathIntersect_ccw2D(p, q, e0, e1);
    if (r == 0 && mathIsPointOfLine2D(e0, e1, p, 1) != 0) return onEdge;
    const double yLow = std::min(e0[1], e1[1]);
    const double yHigh = std::max(e0[1], e1[1]);
    const double* lo = e0[1] < e1[1] ? e0 : e1;
    const double* hi = e0[1] < e1[1] ? e1 : e0;
    // An edge whose ends lie within the zero tolerance of the ray's level, one below it and one
    // above as the crossing test sees them, runs through the ray as well: its neighbours count
    // their ends on those sides.
    const bool throughLevel = math_ccw(p[0], p[1], q[0], q[1], lo[0], lo[1]) < 0 &&
                              math_ccw(p[0], p[1], q[0], q[1], hi[0], hi[1]) > 0;
    if ((p[1] - yLow >= m_NormalZero && yHigh - p[1] >= m_NormalZero) || throughLevel) {
      // The edge runs from below the ray to above it: the ray crosses it exactly when p lies to its
      // left seen upwards. (Within the crossing test's collinearity band of the edge's line, off
      // the edge, that test calls the two touching, or apart when the edge is steep but not quite
      // vertical or nearly level with the ray.)
      if ((hi[0] - lo[0]) * (p[1] - lo[1]) - (hi[1] - lo[1]) * (p[0] - lo[0]) > 0.0) ++count;
    } else if (r == 1) {
      ++count;
    } else if (r == 0) {
      // The ray passes through an end of the edge: count it at the edge's lower end only, so a
      // vertex the outline crosses the ray at counts once and a local top or bottom twice or never.
      // The lower end must be on the ray as the crossing test sees it: an end level within the
      // zero tolerance but below the ray by its sign is below it for the next edge too (a top
      // (0, 0), (2, -1e-16) counted once when the ray touched (0, 0)).
      if (std::fabs(p[1] - yLow) < m_NormalZero && e0[1] != e1[1] &&
          math_ccw(p[0], p[1], q[0], q[1], lo[0], lo[1]) == 0)
        ++count;
    }
  }
  return (count % 2) == 1 ? 1 : 0;
}

namespace {

// Which sides of edge i (from vertex i to the next) lie inside the outline: a point a tiny step
// to the left and one to the right of the edge's middle, each tested against the outline. The
// test runs in the edge's own scale: coordinates from its start, in units of its length. The
// crossing test judges collinearity by a fixed band on a cross product, which shrinks with the
// square of the lengths; in the outline's own units a short edge (a plate 200 x 8 given in
// thousands) let that band swallow the test point's step off the edge.
void insideSides(int n, const double polygon[][2], int i, double (*local)[2], bool& left, bool& right) {
  const double* p0 = polygon[i];
  const double* p1 = polygon[(i + 1) % n];
  const double length = CMathFunc::mathLength(p0[0], p0[1], p1[0], p1[1]);
  for (int k = 0; k < n; ++k) {
    local[k][0] = (polygon[k][0] - p0[0]) / length;
    local[k][1] = (polygon[k][1] - p0[1]) / length;
  }
  const double* q1 = local[(i + 1) % n];
  double dx = 0.0, dy = 0.0;
  CMathFunc::mathNormalize(q1[0], q1[1], dx, dy);
  const double e = kSideProbe * CMathFunc::mathLength(0.0, 0.0, q1[0], q1[1]);
  const double toLeft[2] = {q1[0] / 2.0 - e * dy, q1[1] / 2.0 + e * dx};
  const double toRight[2] = {q1[0] / 2.0 + e * dy, q1[1] / 2.0 - e * dx};
  left = CMathFunc::mathIsInsidePoint2D(toLeft, n, local, 1) != 0;
  right = CMathFunc::mathIsInsidePoint2D(toRight, n, local, 1) != 0;
}

}  // namespace

int CMathFunc::GetRotationType(int n, const double polygon[][2]) {
  // With fewer than two vertices there is no first edge; such an outline answers like one whose
  // first edge has no length (the test point is then on the outline): counter-clockwise.
  if (n < 2) return 1;
  // The outline runs counter-clockwise exactly when the inside lies to the left of its first
  // edge. An edge of no length (a doubled vertex) has no sides, so the first edge with a length
  // is taken; when there is none the test point is the first vertex itself, on the outline.
  int first = -1;
  for (int i = 0; i < n && first < 0; ++i) {
    const double* a = polygon[i];
    const double* b = polygon[(i + 1) % n];
    if (mathLength(a[0], a[1], b[0], b[1]) >= m_NormalZero) first = i;
  }
  if (first < 0) return 1;
  std::unique_ptr<double[][2]> local(new double[n][2]);
  bool left = false, right = false;
  insideSides(n, polygon, first, local.get(), left, right);
  if (left != right) return left ? 1 : 2;
  // The inside on both sides of the first edge or on neither (a slit out to a hole and back, a
  // spike out and back, a sliver thinner than the test step): the edge tells nothing, and the
  // sign of the area decides; an outline of no area is read at the left side of its first edge.
  double twiceArea = 0.0;
  for (int i = 0; i < n; ++i) {
    const int k = (i + 1) % n;
    twiceArea += (polygon[i][0] - polygon[0][0]) * (polygon[k][1] - polygon[0][1]) -
                 (polygon[k][0] - polygon[0][0]) * (polygon[i][1] - polygon[0][1]);
  }
  if (twiceArea > 0.0) return 1;
  if (twiceArea < 0.0) return 2;
  return left ? 1 : 2;
}

namespace {

bool anyVertexInside(int nV, const double vertices[][2], int nPoly, const double polygon[][2]) {
  for (int i = 0; i < nV; ++i)
    if (CMathFunc::mathIsInsidePoint2D(vertices[i], nPoly, polygon, 1) != 0) return true;
  return false;
}

}  // namespace

int CMathFunc::IsOverLap_Polyline(int nP, const double P[][2], int nQ, const double Q[][2]) {
  if (nP <= 0 || nQ <= 0) return 0;
  for (int i = 0; i < nP; ++i)
    for (int k = 0; k < nQ; ++k)
      if (mathIntersect_ccw2D(P[i], P[(i + 1) % nP], Q[k], Q[(k + 1) % nQ]) >= 0) return 1;

  const double s1 = boxSize(nP, P);
  const double s2 = boxSize(nQ, Q);
  if (s2 < s1 || (nP > 1 && nQ == 1)) {
    if (anyVertexInside(nQ, Q, nP, P)) return 1;
  } else if (nQ > 1) {
    if (anyVertexInside(nP, P, nQ, Q)) return 1;
  }
  return 0;
}
