// Polygon union, intersection and subtraction applied again to their own result: the union and
// the intersection of a result with itself, and a result combined once more with an operand it
// already contains or is contained in, give that result back, ring for ring. Rings may come
// back from another start vertex; coordinates may move by a few units in the last place, since
// the section construction works in a plane scaled to the polygons' box and scales back.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/support/GeomRings.h"
#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/geometry/GeomFunc.h"

using zyrtest::Ring;

namespace {

using Result = CArray<T_COMPLEX_POLYGON2D>;

double resultArea(const Result& r) {
  double a = 0.0;
  for (int i = 0; i < r.GetSize(); ++i) {
    a += zyrtest::RingArea(r[i].outer);
    for (int h = 0; h < r[i].holes.GetSize(); ++h) a -= zyrtest::RingArea(r[i].holes[h]);
  }
  return a;
}

// The same ring from any start vertex, run either way.
bool sameRing(const T_POLYGON2D& a, const T_POLYGON2D& b, double tol) {
  const int n = a.points.GetSize();
  if (n != b.points.GetSize()) return false;
  for (int dir = 0; dir < 2; ++dir)
    for (int s = 0; s < n; ++s) {
      bool same = true;
      for (int i = 0; i < n && same; ++i) {
        const T_POINT2D& p = a.points[i];
        const T_POINT2D& q = b.points[dir == 0 ? (s + i) % n : ((s - i) % n + n) % n];
        same = std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol;
      }
      if (same) return true;
    }
  return false;
}

bool samePiece(const T_COMPLEX_POLYGON2D& a, const T_COMPLEX_POLYGON2D& b, double tol) {
  if (!sameRing(a.outer, b.outer, tol) || a.holes.GetSize() != b.holes.GetSize()) return false;
  std::vector<bool> used(size_t(b.holes.GetSize()), false);
  for (int i = 0; i < a.holes.GetSize(); ++i) {
    bool found = false;
    for (int j = 0; j < b.holes.GetSize() && !found; ++j)
      if (!used[size_t(j)] && sameRing(a.holes[i], b.holes[j], tol)) used[size_t(j)] = found = true;
    if (!found) return false;
  }
  return true;
}

std::string describe(const Result& r) {
  std::string s = std::to_string(r.GetSize()) + " piece(s)";
  for (int i = 0; i < r.GetSize(); ++i) {
    s += "\n outer:";
    for (int k = 0; k < r[i].outer.points.GetSize(); ++k)
      s += " (" + std::to_string(r[i].outer.points[k].x) + ", " + std::to_string(r[i].outer.points[k].y) + ")";
    s += "  holes: " + std::to_string(r[i].holes.GetSize());
  }
  return s;
}

// The piece alone as the whole answer of a second operation.
void expectPieceAgain(const T_COMPLEX_POLYGON2D& piece, const Result& again, const std::string& what) {
  double scale = 1.0;
  for (int k = 0; k < piece.outer.points.GetSize(); ++k)
    scale = std::max({scale, std::fabs(piece.outer.points[k].x), std::fabs(piece.outer.points[k].y)});
  ASSERT_EQ(again.GetSize(), 1) << what << ": " << describe(again);
  EXPECT_TRUE(samePiece(piece, again[0], 1e-12 * scale)) << what << ": " << describe(again);
}

enum Mode { kUnion, kIntersection, kSubtraction };

Result run(Mode mode, const T_COMPLEX_POLYGON2D& a, const T_COMPLEX_POLYGON2D& b) {
  Result r;
  if (mode == kUnion)
    CGeomFunc::Union2Polygon(a, b, r);
  else if (mode == kIntersection)
    CGeomFunc::Intersect2Polygon(a, b, r);
  else
    CGeomFunc::Subtract2Polygon(a, b, r, 0.001);
  return r;
}

struct Case {
  const char* name;
  Mode mode;
  Ring first;
  std::vector<Ring> firstHoles;
  Ring second;
  std::vector<Ring> secondHoles;
  double area;  // worked by hand
  int pieces;
};

const Ring kSquare = zyrtest::rectangle(0, 0, 10, 10);
// The square's bottom side in two collinear pieces.
const Ring kSquareWithMidpoint = {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
const Ring kShifted = zyrtest::rectangle(5, 5, 15, 15);
const Ring kBig = zyrtest::rectangle(0, 0, 20, 20);
const Ring kSmall = zyrtest::rectangle(5, 5, 10, 10);
const Ring kU = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
const Ring kLid = zyrtest::rectangle(0, 20, 30, 40);
const Ring kL = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};

TEST(BooleanIdempotent, ResultCombinedWithItselfOrItsOperandsComesBackRingForRing) {
  const std::vector<Case> cases = {
      {"identical squares, union", kUnion, kSquare, {}, kSquare, {}, 100, 1},
      {"identical squares, intersection", kIntersection, kSquare, {}, kSquare, {}, 100, 1},
      {"collinear vertex joined away", kUnion, kSquareWithMidpoint, {}, kSquareWithMidpoint, {}, 100, 1},
      {"overlapping squares, union", kUnion, kSquare, {}, kShifted, {}, 175, 1},
      {"overlapping squares, intersection", kIntersection, kSquare, {}, kShifted, {}, 25, 1},
      {"overlapping squares, subtraction", kSubtraction, kSquare, {}, kShifted, {}, 75, 1},
      {"L with itself", kUnion, kL, {}, kL, {}, 64, 1},
      {"square with a hole, union with itself", kUnion, kBig, {kSmall}, kBig, {kSmall}, 375, 1},
      {"square less an inner square", kSubtraction, kBig, {}, kSmall, {}, 375, 1},
      {"U closed by a lid encloses a hole", kUnion, kU, {}, kLid, {}, 1100, 1},
      {"U less a lid", kSubtraction, kU, {}, kLid, {}, 500, 1},
      {"U and a lid meet in two pieces", kIntersection, kU, {}, kLid, {}, 200, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon(c.first, c.firstHoles);
    const T_COMPLEX_POLYGON2D b = zyrtest::ClosedPolygon(c.second, c.secondHoles);
    const Result first = run(c.mode, a, b);
    ASSERT_EQ(first.GetSize(), c.pieces) << describe(first);
    EXPECT_NEAR(resultArea(first), c.area, 1e-9 * c.area);
    for (int i = 0; i < first.GetSize(); ++i) {
      const T_COMPLEX_POLYGON2D piece = zyrtest::Reclosed(first[i]);
      expectPieceAgain(first[i], run(kUnion, piece, piece), "union with itself");
      expectPieceAgain(first[i], run(kIntersection, piece, piece), "intersection with itself");
      // The first operand holds every piece of an intersection or a difference.
      if (c.mode != kUnion) expectPieceAgain(first[i], run(kIntersection, piece, a), "intersection with the first");
    }
    // A union holds both operands: adding either again adds nothing.
    if (c.mode == kUnion && c.pieces == 1) {
      const T_COMPLEX_POLYGON2D whole = zyrtest::Reclosed(first[0]);
      expectPieceAgain(first[0], run(kUnion, whole, a), "union with the first");
      expectPieceAgain(first[0], run(kUnion, whole, b), "union with the second");
    }
  }
}

// A star of n rays about (cx, cy), radii 2 to 8, its vertices on a grid of the given step.
Ring star(std::mt19937& rng, double cx, double cy, int n, double step) {
  std::uniform_real_distribution<double> radius(2.0, 8.0);
  Ring r;
  for (int i = 0; i < n; ++i) {
    const double t = 2.0 * M_PI * i / n, rr = radius(rng);
    const zyrtest::Pt p = {std::round((cx + rr * std::cos(t)) / step) * step,
                           std::round((cy + rr * std::sin(t)) / step) * step};
    if (r.empty() || p.x != r.back().x || p.y != r.back().y) r.push_back(p);
  }
  return r;
}

TEST(BooleanIdempotent, GeneratedStarPairsAgainThroughTheirOwnResult) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> rays(4, 12);
  std::uniform_real_distribution<double> offset(-4.0, 4.0);
  for (int trial = 0; trial < 20; ++trial) {
    const double step = trial % 3 == 0 ? 1.0 : trial % 3 == 1 ? 0.5 : 0.01;
    // Drawn one by one: the order in which arguments are evaluated differs between compilers.
    const int raysA = rays(rng);
    const Ring ra = star(rng, 0, 0, raysA, step);
    const double cx = offset(rng), cy = offset(rng);
    const int raysB = rays(rng);
    const Ring rb = star(rng, cx, cy, raysB, step);
    const T_COMPLEX_POLYGON2D a = zyrtest::ClosedPolygon(ra), b = zyrtest::ClosedPolygon(rb);
    const Mode mode = Mode(trial % 2);  // union and intersection: both operands overlap
    const Result first = run(mode, a, b);
    SCOPED_TRACE("trial " + std::to_string(trial));
    ASSERT_GE(first.GetSize(), 1) << describe(first);
    for (int i = 0; i < first.GetSize(); ++i) {
      const T_COMPLEX_POLYGON2D piece = zyrtest::Reclosed(first[i]);
      expectPieceAgain(first[i], run(kUnion, piece, piece), "union with itself");
      expectPieceAgain(first[i], run(kIntersection, piece, piece), "intersection with itself");
      if (mode == kIntersection) expectPieceAgain(first[i], run(kIntersection, piece, a), "intersection with the first");
    }
    if (mode == kUnion && first.GetSize() == 1)
      expectPieceAgain(first[0], run(kUnion, zyrtest::Reclosed(first[0]), b), "union with the second");
  }
}

}  // namespace
