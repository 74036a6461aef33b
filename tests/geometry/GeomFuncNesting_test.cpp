// CGeomFunc polygon Booleans on nested rings: rings inside holes, holes inside rings, holes given
// with either winding, islands that come out of a union inside another piece's hole. Every area
// is worked by hand from the rectangles (outline less holes plus islands).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "tests/support/GeomRings.h"
#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/geometry/GeomFunc.h"

using zyrtest::Pt;
using zyrtest::Ring;

namespace {

using Result = CArray<T_COMPLEX_POLYGON2D>;

Ring reversed(Ring r) {
  std::reverse(r.begin(), r.end());
  return r;
}

struct Shape {
  Ring outer;
  std::vector<Ring> holes;
};

T_COMPLEX_POLYGON2D polygon(const Shape& s, bool flipHoles) {
  T_COMPLEX_POLYGON2D p;
  p.outer = zyrtest::ClosedRing(s.outer);
  for (const Ring& h : s.holes) p.holes.Add(zyrtest::ClosedRing(flipHoles ? reversed(h) : h));
  return p;
}

Ring rect(double x0, double y0, double x1, double y1) { return zyrtest::rectangle(x0, y0, x1, y1); }

double ringArea(const T_POLYGON2D& ring) {
  T_POLYGON2D c = ring;
  if (ring.points.GetSize() > 0) c.points.Add(ring.points[0]);
  T_COMPLEX_POLYGON2D p;
  p.outer = c;
  return CGeomFunc::CalcPolyArea(p);
}

double outputArea(const Result& r) {
  double a = 0.0;
  for (int k = 0; k < r.GetSize(); ++k) {
    a += ringArea(r[k].outer);
    for (int h = 0; h < r[k].holes.GetSize(); ++h) a -= ringArea(r[k].holes[h]);
  }
  return a;
}

int holeCount(const Result& r) {
  int n = 0;
  for (int k = 0; k < r.GetSize(); ++k) n += r[k].holes.GetSize();
  return n;
}

enum Op { kUnite, kIntersect, kSubtract };

int run(Op op, const T_COMPLEX_POLYGON2D& a, const T_COMPLEX_POLYGON2D& b, Result& out) {
  switch (op) {
    case kUnite: return CGeomFunc::Union2Polygon(a, b, out);
    case kIntersect: return CGeomFunc::Intersect2Polygon(a, b, out);
    default: return CGeomFunc::Subtract2Polygon(a, b, out, 0.001);
  }
}

// The frame 0..10 with the hole 2..8 (area 64).
const Shape kFrame{rect(0, 0, 10, 10), {rect(2, 2, 8, 8)}};

}  // namespace

TEST(GeomFuncNesting, RingsInsideAndAcrossEachOthersHoles) {
  const struct Case {
    const char* name;
    Shape a, b;
    Op op;
    double area;
    int pieces, holes;  // holes -1: not counted
  } cases[] = {
      // A square in the frame's hole: an island of its own beside the frame.
      {"island", kFrame, {rect(4, 4, 6, 6), {}}, kUnite, 68, 2, 1},
      // A frame in the frame's hole: two frames, one inside the other's hole.
      {"frame in hole", kFrame, {rect(3, 3, 7, 7), {rect(4, 4, 6, 6)}}, kUnite, 76, 2, 2},
      // Two frames whose rings overlap: 0..10 less 3..7, and the band 1..9 less 2..8.
      {"frames union", kFrame, {rect(1, 1, 9, 9), {rect(3, 3, 7, 7)}}, kUnite, 84, 1, 1},
      {"frames intersection", kFrame, {rect(1, 1, 9, 9), {rect(3, 3, 7, 7)}}, kIntersect, 28, 1, 1},
      {"frames difference", kFrame, {rect(1, 1, 9, 9), {rect(3, 3, 7, 7)}}, kSubtract, 36, 1, 1},
      {"frames difference back", {rect(1, 1, 9, 9), {rect(3, 3, 7, 7)}}, kFrame, kSubtract, 20, 1, 1},
      // A frame taken out of a square: the square less the frame keeps the frame's hole as an
      // island inside the new hole.
      {"frame out of a square", {rect(0, 0, 10, 10), {}}, {rect(2, 2, 8, 8), {rect(4, 4, 6, 6)}}, kSubtract, 68, 2, 1},
      // A frame less a wider frame whose hole holds it but for its outer band: the band
      // 0.5..9.5 less 1..9.
      {"frame out of a frame", {rect(0, 0, 10, 10), {rect(1, 1, 9, 9)}}, {rect(-1, -1, 11, 11), {rect(0.5, 0.5, 9.5, 9.5)}},
       kSubtract, 17, 1, 1},
      // A square that fills part of the frame's hole, sharing three of its sides.
      {"fills the left", kFrame, {rect(2, 2, 5, 8), {}}, kUnite, 82, 1, 1},
      // A square that covers the hole and more: the frame less it is the band 0..10 less 1..9.
      {"covers the hole", kFrame, {rect(1, 1, 9, 9), {}}, kSubtract, 36, 1, 1},
      {"covers the hole, union", kFrame, {rect(1, 1, 9, 9), {}}, kUnite, 100, 1, 0},
      // Two triangular holes meeting at their apex (5, 5), areas 9 each, beside a far square
      // (the holes may come back as one ring passing the apex twice).
      {"holes meeting at a vertex",
       {rect(0, 0, 10, 10), {{{2, 2}, {5, 5}, {2, 8}}, {{8, 2}, {8, 8}, {5, 5}}}},
       {rect(20, 0, 21, 1), {}},
       kUnite,
       83,
       2,
       -1},
      // The frame less a square inside its ring only (in the band 0..2).
      {"hole in the ring", kFrame, {rect(0.5, 3, 1.5, 7), {}}, kSubtract, 60, 1, 2},
  };
  for (const Case& c : cases) {
    for (const bool flip : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.name << (flip ? ", holes run the other way" : ""));
      Result out;
      ASSERT_EQ(run(c.op, polygon(c.a, flip), polygon(c.b, flip), out), 1);
      EXPECT_NEAR(outputArea(out), c.area, 1e-9);
      EXPECT_EQ(out.GetSize(), c.pieces);
      if (c.holes >= 0) {
        EXPECT_EQ(holeCount(out), c.holes);
      }
    }
  }
}

TEST(GeomFuncNesting, TwoHolesAndABarAcrossThem) {
  // 0..10 with the holes 1..4 x 1..9 and 6..9 x 1..9 (area 52); the bar 2..8 x 4..6 (area 12)
  // crosses both holes and the web between them.
  const Shape twoHoles{rect(0, 0, 10, 10), {rect(1, 1, 4, 9), rect(6, 1, 9, 9)}};
  const Shape bar{rect(2, 4, 8, 6), {}};
  const struct Case {
    Shape a, b;
    Op op;
    double area;
    int pieces, holes;
  } cases[] = {
      {twoHoles, bar, kUnite, 60, 1, 2},      // each hole bitten into by the bar
      {twoHoles, bar, kIntersect, 4, 1, 0},   // the web's middle 4..6 x 4..6
      {twoHoles, bar, kSubtract, 48, 1, 1},   // both holes joined through the web
      {bar, twoHoles, kSubtract, 8, 2, 0},    // the bar's pieces inside the holes
  };
  for (const Case& c : cases) {
    for (const bool flip : {false, true}) {
      SCOPED_TRACE(::testing::Message() << int(c.op) << " area " << c.area << (flip ? ", flipped holes" : ""));
      Result out;
      ASSERT_EQ(run(c.op, polygon(c.a, flip), polygon(c.b, flip), out), 1);
      EXPECT_NEAR(outputArea(out), c.area, 1e-9);
      EXPECT_EQ(out.GetSize(), c.pieces);
      EXPECT_EQ(holeCount(out), c.holes);
    }
  }
}

TEST(GeomFuncNesting, HolesThatAreNoPlainHolesOfTheirOutline) {
  // A hole crossing its outline bounds no material of the polygon and is refused. A hole inside
  // another hole takes nothing more away, and of two holes that overlap the material is the
  // outline less both: refused or not, no other area may come back. Each is united with a far
  // unit square.
  const struct Case {
    const char* name;
    Shape shape;
    double area;  // with the far square; 0 where only a refusal is right
  } cases[] = {
      {"crossing its outline", {rect(0, 0, 10, 10), {rect(8, 4, 12, 6)}}, 0},
      // The L 0..10 less its notch 4..10 x 4..10; the hole's vertices all lie in the L, but its
      // side from (9, 3) to (3, 9) runs through the notch.
      {"crossing the notch of its outline",
       {{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, {{{2, 2}, {9, 2}, {9, 3}, {3, 9}, {2, 9}}}},
       0},
      {"a hole in the hole", {rect(0, 0, 10, 10), {rect(2, 2, 8, 8), rect(4, 4, 6, 6)}}, 64 + 1},
      {"overlapping holes", {rect(0, 0, 10, 10), {rect(2, 2, 6, 6), rect(4, 4, 8, 8)}}, 100 - 28 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result out;
    const int answer = CGeomFunc::Union2Polygon(polygon(c.shape, false), polygon({rect(20, 0, 21, 1), {}}, false), out);
    if (answer == 0) {
      EXPECT_EQ(out.GetSize(), 0);
    } else {
      EXPECT_NE(c.area, 0) << "answered with " << out.GetSize() << " pieces of area " << outputArea(out);
      EXPECT_NEAR(outputArea(out), c.area, 1e-9);
    }
  }
}

namespace {

// A rectangle of whole coordinates, and a point test strictly inside it.
struct IRect {
  int x0, y0, x1, y1;
  bool holds(double x, double y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
  Ring ring() const { return rect(x0, y0, x1, y1); }
};

struct Frame {
  IRect outer;
  std::vector<IRect> holes;
  // Material at a point clear of every side: inside the outline and in no hole.
  bool holds(double x, double y) const {
    if (!outer.holds(x, y)) return false;
    for (const IRect& h : holes)
      if (h.holds(x, y)) return false;
    return true;
  }
  Shape shape() const {
    Shape s{outer.ring(), {}};
    for (const IRect& h : holes) s.holes.push_back(h.ring());
    return s;
  }
};

int pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// A rectangle inside the box [x0, x1] x [y0, y1], at least 1 clear of its sides.
bool innerRect(std::mt19937& rng, const IRect& box, IRect& r) {
  if (box.x1 - box.x0 < 3 || box.y1 - box.y0 < 3) return false;
  r.x0 = pick(rng, box.x0 + 1, box.x1 - 2);
  r.x1 = pick(rng, r.x0 + 1, box.x1 - 1);
  r.y0 = pick(rng, box.y0 + 1, box.y1 - 2);
  r.y1 = pick(rng, r.y0 + 1, box.y1 - 1);
  return true;
}

// A frame on the grid 0..14: an outline with up to two holes clear of it and of each other.
Frame randomFrame(std::mt19937& rng) {
  Frame f;
  f.outer.x0 = pick(rng, 0, 9);
  f.outer.x1 = pick(rng, f.outer.x0 + 1, 14);
  f.outer.y0 = pick(rng, 0, 9);
  f.outer.y1 = pick(rng, f.outer.y0 + 1, 14);
  const int holes = pick(rng, 0, 2);
  for (int k = 0; k < holes; ++k) {
    IRect h;
    if (!innerRect(rng, f.outer, h)) break;
    bool apart = true;
    for (const IRect& o : f.holes) apart = apart && (h.x1 < o.x0 || o.x1 < h.x0 || h.y1 < o.y0 || o.y1 < h.y0);
    if (apart) f.holes.push_back(h);
  }
  return f;
}

// A frame inside a hole of the given frame half the time, else anywhere.
Frame partner(std::mt19937& rng, const Frame& a) {
  if (!a.holes.empty() && pick(rng, 0, 1)) {
    Frame f;
    if (innerRect(rng, a.holes[static_cast<size_t>(pick(rng, 0, int(a.holes.size()) - 1))], f.outer)) {
      IRect h;
      if (pick(rng, 0, 1) && innerRect(rng, f.outer, h)) f.holes.push_back(h);
      return f;
    }
  }
  return randomFrame(rng);
}

}  // namespace

TEST(GeomFuncNesting, FramesOnAGridGiveTheAreaOfTheirCells) {
  // Random frames on a whole-number grid, the second often inside a hole of the first, either
  // one first; every unit cell lies wholly in or out of each, so the area of a result is the
  // number of cells whose middle the operation keeps (fixed seed).
  std::mt19937 rng(20261230);
  int computed = 0, refused = 0;
  for (int trial = 0; trial < 30; ++trial) {
    Frame a = randomFrame(rng), b = partner(rng, a);
    if (pick(rng, 0, 1)) std::swap(a, b);
    for (const Op op : {kUnite, kIntersect, kSubtract}) {
      int cells = 0;
      for (int x = 0; x < 14; ++x)
        for (int y = 0; y < 14; ++y) {
          const bool inA = a.holds(x + 0.5, y + 0.5), inB = b.holds(x + 0.5, y + 0.5);
          cells += op == kUnite ? (inA || inB) : op == kIntersect ? (inA && inB) : (inA && !inB);
        }
      SCOPED_TRACE(::testing::Message() << "trial " << trial << " op " << int(op) << " cells " << cells);
      Result out;
      const bool flip = pick(rng, 0, 1) != 0;
      if (run(op, polygon(a.shape(), flip), polygon(b.shape(), flip), out) != 1) {
        // No common area is an empty answer; a refusal otherwise must be rare.
        EXPECT_EQ(out.GetSize(), 0);
        refused += cells > 0;
        continue;
      }
      ++computed;
      EXPECT_NEAR(outputArea(out), cells, 1e-9);
    }
  }
  EXPECT_LE(refused, 2);
  EXPECT_GT(computed, 60);
}
