// CMathFunc: parallel offset of a closed 2D outline, vertex by vertex.
#include <cmath>
#include <vector>

#include "zyrbase/math/MathFunc.h"

namespace {

// Two moved edges whose ends lie closer than this, relative to their lengths, continue each
// other: 1000 times the class's zero tolerance.
constexpr double kJoinBand = 1e-12;

struct Point2 {
  double x, y;
};

// An edge moved parallel to itself, by dist to its right (counter-clockwise outline) or to its
// left (clockwise): the outside in both cases.
struct MovedEdge {
  double line[2][2];
  double length;
  double dir[2];    // unit direction of the edge (zero for an edge of no length)
  double shift[2];  // the move, dist times the normal
  Point2 to;        // the edge's end before the move
};

MovedEdge moveEdge(const Point2& from, const Point2& to, double dist, int rotType) {
  double dx = 0.0, dy = 0.0;
  CMathFunc::mathNormalize(to.x - from.x, to.y - from.y, dx, dy);
  const double mx = rotType == 1 ? dy : -dy;
  const double my = rotType == 1 ? -dx : dx;
  MovedEdge e;
  e.dir[0] = dx;
  e.dir[1] = dy;
  e.shift[0] = dist * mx;
  e.shift[1] = dist * my;
  e.to = to;
  e.line[0][0] = from.x + dist * mx;
  e.line[0][1] = from.y + dist * my;
  e.line[1][0] = to.x + dist * mx;
  e.line[1][1] = to.y + dist * my;
  e.length = CMathFunc::mathLength(e.line[0][0], e.line[0][1], e.line[1][0], e.line[1][1]);
  return e;
}

// Whether two moved edges run the same way (a straight or nearly straight corner between them).
bool sameDirection(const MovedEdge& a, const MovedEdge& b) {
  const double ax = a.line[1][0] - a.line[0][0], ay = a.line[1][1] - a.line[0][1];
  const double bx = b.line[1][0] - b.line[0][0], by = b.line[1][1] - b.line[0][1];
  return ax * bx + ay * by > 0.0;
}

// The crossing of the lines of a (arriving at the corner) and b (leaving it), worked about the
// corner: each line through its moved corner along its unit direction. The same lines, but the
// coordinates far from the origin no longer carry their rounding into the crossing, which for a
// corner bent by a rounding slid along the lines by as much as the edges are long.
int crossAboutCorner(const MovedEdge& a, const MovedEdge& b, const Point2& corner, double out[2]) {
  const double ax = (a.to.x - corner.x) + a.shift[0], ay = (a.to.y - corner.y) + a.shift[1];
  const double lineA[2][2] = {{ax, ay}, {ax + a.dir[0], ay + a.dir[1]}};
  const double lineB[2][2] = {{b.shift[0], b.shift[1]}, {b.shift[0] + b.dir[0], b.shift[1] + b.dir[1]}};
  double local[2];
  if (CMathFunc::mathLineLineCross2D(lineA, lineB, local) == 0) return 0;
  out[0] = corner.x + local[0];
  out[1] = corner.y + local[1];
  return 1;
}

}  // namespace

int CMathFunc::mathOffsetOfPolyline(double dist, int n, double points[][2], int rotType) {
  if (n < 3) return 0;
  // The geometry comes from the input copy; the new vertices are gathered apart and written to
  // the caller's array only once every vertex has one, so a refused outline stays as it was.
  std::vector<Point2> src(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) src[i] = {points[i][0], points[i][1]};
  std::vector<Point2> dst(src);
  if (rotType < 1) rotType = GetRotationType(n, points);

  // The edge arriving at vertex 0 comes from the last point that is not a repeat of point 0.
  int j = n - 1;
  while (j >= 1 && mathLength(src[j].x, src[j].y, src[0].x, src[0].y) < m_NormalZero) --j;
  if (j < 1) j = n - 1;
  MovedEdge a = moveEdge(src[j], src[0], dist, rotType);

  // Vertices whose outgoing edge has no length take the new position of the next real vertex.
  std::vector<int> pending;
  for (int i = 0; i < n; ++i) {
    const int next = (i + 1) % n;
    const MovedEdge b = moveEdge(src[i], src[next], dist, rotType);
    if (b.length < m_NormalZero) {
      pending.push_back(i);
      if (i == n - 1) {
        for (int k : pending) dst[k] = dst[0];
        pending.clear();
      }
      continue;
    }
    const double gap = mathLength(a.line[1][0], a.line[1][1], b.line[0][0], b.line[0][1]);
    const bool apart = gap > kJoinBand * (a.length + b.length);
    double cross[2];
    if (apart && crossAboutCorner(a, b, src[i], cross) != 0) {
      dst[i] = {cross[0], cross[1]};
    } else if (apart && !sameDirection(a, b)) {
      // Parallel moved edges that run opposite ways: the outline turns back on itself here.
      return 0;
    } else {
      // The moved edges continue each other, or bend too little for the line crossing to
      // resolve (a nearly straight corner): the next edge's moved start is the new vertex.
      dst[i] = {b.line[0][0], b.line[0][1]};
    }
    for (int k : pending) dst[k] = dst[i];
    pending.clear();
    a = b;
  }

  for (int i = 0; i < n; ++i) {
    points[i][0] = dst[i].x;
    points[i][1] = dst[i].y;
  }
  return 1;
}
