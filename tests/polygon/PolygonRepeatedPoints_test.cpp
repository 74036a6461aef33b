// The cutter, slicer, shrinker and clipper given outlines with repeated points: a vertex given
// twice in a row, a closing vertex that repeats the first, a run of three equal points. Each
// must answer as for the same outline without them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/polygon/PolygonSupport.h"
#include "tests/support/RepeatedPoints.h"
#include "zyrbase/polygon/GClipPolybyVatti.h"
#include "zyrbase/polygon/PolyMaker.h"

namespace {

using namespace polygontest;

using Variant = zyrtest::RepeatedPointVariant<XY::value_type>;
std::vector<Variant> variants(const XY& r) { return zyrtest::RepeatedPointVariants(r); }

// Sums the cutting edges' lengths in the xy plane, ignoring z, and gives 0 when there are none.
// The maker must already have run its cut.
double edgeLength(CPolyMaker& m) {
  double total = 0;
  for (int i = 0; i < m.GetCuttingEdgeCount(); ++i) {
    QRX_3dp a, b;
    m.GetCuttingEdge(i, a, b);
    total += std::hypot(b.m_x - a.m_x, b.m_y - a.m_y);
  }
  return total;
}

// Rings are stored open, without a closing vertex, so the repeated points come only from the
// variants. The hole runs in the same direction as the outer ring.
struct Shape {
  const char* name;
  XY outer;
  XY hole;  // empty for none
};

// By the shoelace formula the net areas are 100 for the square, 184 for the L, 1500 - 1144 = 356
// for the box and 600 for the triangle.
std::vector<Shape> shapes() {
  return {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}},
      {"L", {{0, 0}, {30, 0}, {30, 4}, {4, 4}, {4, 20}, {0, 20}}, {}},
      {"box", {{0, 0}, {30, 0}, {30, 50}, {0, 50}}, {{2, 3}, {28, 3}, {28, 47}, {2, 47}}},
      {"triangle", {{1, 0.5}, {41, 0.5}, {11, 30.5}}, {}},
  };
}

// Every way of giving each ring of the shape with repeated points.
template <class Fn>
void forEachVariant(const Shape& s, Fn&& fn) {
  // One ring varies at a time while the other stays clean, so a failure message points at a single
  // altered ring.
  for (const Variant& v : variants(s.outer)) fn(std::string("outer ") + v.name, v.ring, s.hole);
  if (!s.hole.empty())
    for (const Variant& v : variants(s.hole)) fn(std::string("hole ") + v.name, s.outer, v.ring);
}

// Slices and polygon cuts leave edges and edgeLength at 0; only the line cut fills them, and
// expectSamePieces does not look at them.
struct Cut {
  int result = 0;
  int polys = 0;
  int holes = 0;
  int edges = 0;
  double area = 0;
  double edgeLength = 0;
};

// The outline and its hole (when there is one) given to the cutter.
void load(CPolyMaker& m, const XY& outer, const XY& hole) {
  Points o = pts(outer);
  m.SetOutterPoly(o);
  if (!hole.empty()) {
    Points h = pts(hole);
    m.AddInnerPoly(h);
  }
}

// The operation's answer and the pieces it left.
Cut pieces(CPolyMaker& m, int result) {
  // The operation has to run first: the counts and the area are read from the maker's current
  // results. The area is net, outer pieces minus holes.
  Cut c;
  c.result = result;
  c.polys = m.GetResultPolyCount();
  c.holes = m.GetResultHolePolyCount();
  c.area = resultArea(m);
  return c;
}

// The same pieces as the clean outline's, to rounding.
void expectSamePieces(const Cut& got, const Cut& clean, const std::string& msg) {
  EXPECT_EQ(got.polys, clean.polys) << msg;
  EXPECT_EQ(got.holes, clean.holes) << msg;
  // The 1 + keeps the tolerance above zero when no piece is left: an area of 0 allows 1e-9, an
  // area of 100 allows 1.01e-7.
  EXPECT_NEAR(got.area, clean.area, 1e-9 * (1 + clean.area)) << msg;
}

// Each call builds its own maker, so no result of an earlier outline can reach the next
// comparison.
Cut cutBy(const XY& outer, const XY& hole, double x1, double y1, double x2, double y2) {
  CPolyMaker m;
  load(m, outer, hole);
  QRX_3dp a, b;
  a.Set(x1, y1, 0);
  b.Set(x2, y2, 0);
  m.SetCuttingLine(a, b);
  const int result = m.MakeResult();
  Cut c = pieces(m, result);
  c.edges = m.GetCuttingEdgeCount();
  c.edgeLength = edgeLength(m);
  return c;
}

TEST(PolygonRepeatedPoints, CutterGivesTheSamePiecesAndEdges) {
  // A nearly level line, a nearly upright one, a slanted one and one exactly level. On the box the
  // first two pass beside the hole, the third crosses it, and the last starts and ends on the
  // outline and runs along the hole's bottom edge at y = 3.
  const double lines[][4] = {{-5, 2, 40, 2.5}, {1, -5, 1.5, 60}, {-5, -5, 40, 45}, {0, 3, 30, 3}};
  for (const Shape& s : shapes()) {
    for (const auto& l : lines) {
      const Cut clean = cutBy(s.outer, s.hole, l[0], l[1], l[2], l[3]);
      forEachVariant(s, [&](const std::string& what, const XY& outer, const XY& hole) {
        const Cut got = cutBy(outer, hole, l[0], l[1], l[2], l[3]);
        const std::string msg = std::string(s.name) + " " + what + " line " + std::to_string(l[0]) + "," +
                                std::to_string(l[1]) + " " + std::to_string(l[2]) + "," + std::to_string(l[3]);
        // The return code is compared with the clean outline's rather than with a fixed value, so
        // a refused cut must be refused for the variants too.
        EXPECT_EQ(got.result, clean.result) << msg;
        expectSamePieces(got, clean, msg);
        EXPECT_EQ(got.edges, clean.edges) << msg;
        EXPECT_NEAR(got.edgeLength, clean.edgeLength, 1e-9 * (1 + clean.edgeLength)) << msg;
      });
    }
  }
}

Cut sliceBy(const XY& outer, const XY& hole, bool second) {
  CPolyMaker m;
  load(m, outer, hole);
  CArray<QRX_Line3d, QRX_Line3d&> lines;
  // The lines run from x = 50 to x = -10, past both sides of every shape. Those at -1 and 60 miss
  // all the shapes; on the box, 2 passes below the hole while 3.5 and 7.25 cross it.
  for (double y : {-1.0, 2.0, 3.5, 7.25, 60.0}) {
    QRX_Line3d l;
    l.p1.Set(50, y, 0);
    l.p2.Set(-10, y, 0);
    lines.Add(l);
  }
  m.SetSlicingLines(lines);
  const int result = second ? m.MakeSlicedPolygons2() : m.MakeSlicedPolygons();
  return pieces(m, result);
}

TEST(PolygonRepeatedPoints, SlicerGivesTheSamePieces) {
  for (bool second : {false, true}) {
    for (const Shape& s : shapes()) {
      const Cut clean = sliceBy(s.outer, s.hole, second);
      forEachVariant(s, [&](const std::string& what, const XY& outer, const XY& hole) {
        const Cut got = sliceBy(outer, hole, second);
        const std::string msg = std::string(s.name) + " " + what + (second ? " (2)" : "");
        EXPECT_EQ(got.result, clean.result) << msg;
        expectSamePieces(got, clean, msg);
      });
    }
  }
}

// Mode 1 intersects, 2 extracts, and any other value merges.
Cut cutByPolygon(const XY& outer, const XY& hole, const XY& cutter, int mode) {
  CPolyMaker m;
  load(m, outer, hole);
  Points c = pts(cutter);
  m.AddCuttingPoly(c);
  const int result = mode == 1 ? m.MakeCuttingResult_Intersect()
                               : (mode == 2 ? m.MakeCuttingResult_Extract() : m.MakeCuttingResult_Merge());
  return pieces(m, result);
}

TEST(PolygonRepeatedPoints, PolygonCutsGiveTheSamePieces) {
  // This overlaps the square in x 5 to 10 over its full height, an area of 50. On the box its top
  // edge, y = 15, lies inside the hole, so it covers only a 20 by 3 stretch of the bottom wall.
  const XY cutter = {{5, -2}, {25, -2}, {25, 15}, {5, 15}};
  for (int mode = 1; mode <= 3; ++mode) {
    for (const Shape& s : shapes()) {
      const Cut clean = cutByPolygon(s.outer, s.hole, cutter, mode);
      forEachVariant(s, [&](const std::string& what, const XY& outer, const XY& hole) {
        const Cut got = cutByPolygon(outer, hole, cutter, mode);
        const std::string msg = std::string(s.name) + " " + what + " mode " + std::to_string(mode);
        EXPECT_EQ(got.result, clean.result) << msg;
        expectSamePieces(got, clean, msg);
      });
      // The cutting polygon with repeated points, too.
      for (const Variant& v : variants(cutter)) {
        // Here the shape stays clean and only the cutter varies, so the same clean answer serves
        // as reference.
        const Cut got = cutByPolygon(s.outer, s.hole, v.ring, mode);
        const std::string msg = std::string(s.name) + " cutter " + v.name + " mode " + std::to_string(mode);
        expectSamePieces(got, clean, msg);
      }
    }
  }
}

// The shrinker is a protected member.
class Shrinker : public CPolyMaker {
 public:
  using CPolyMaker::PolygonShrink;
};

// The shrinker: every vertex of a repeated run goes to the corner of the clean outline.
TEST(PolygonRepeatedPoints, ShrinkerMovesRepeatsToTheirCorner) {
  for (const Shape& s : shapes()) {
    Points clean = pts(s.outer), cleanOut;
    Shrinker m;
    ASSERT_EQ(m.PolygonShrink(clean, cleanOut, 0.5, 0), 1) << s.name;
    for (const Variant& v : variants(s.outer)) {
      Points in = pts(v.ring), out;
      const std::string msg = std::string(s.name) + " " + v.name;
      ASSERT_EQ(m.PolygonShrink(in, out, 0.5, 0), 1) << msg;
      // Repeated vertices must be kept in the output, because the loop below pairs out[i] with
      // in[i].
      ASSERT_EQ(out.GetSize(), in.GetSize()) << msg;
      for (int i = 0; i < in.GetSize(); ++i) {
        // Finds the clean corner with exactly the same coordinates. For the square closed by a
        // second (0, 0), input vertex 4 gives k = 0, so out[4] must match cleanOut[0].
        int k = -1;
        for (int j = 0; j < clean.GetSize(); ++j)
          if (clean[j].m_x == in[i].m_x && clean[j].m_y == in[i].m_y) k = j;
        // Stops the test before -1 could be used as an index into cleanOut.
        ASSERT_GE(k, 0);
        EXPECT_NEAR(out[i].m_x, cleanOut[k].m_x, 1e-9) << msg << " vertex " << i;
        EXPECT_NEAR(out[i].m_y, cleanOut[k].m_y, 1e-9) << msg << " vertex " << i;
      }
    }
  }
}

}  // namespace
