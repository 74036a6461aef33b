// Clipper adapter: result selection and index guards, Boolean operations that leave their
// input alone, the pieces of a cutting line inside the material, and the point and distance
// helpers it stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "tests/polygon/PolygonSupport.h"
#include "zyrbase/polygon/GClipPolybyVatti.h"

namespace {

using polygontest::area;
using polygontest::resultArea;
using polygontest::square;
using polygontest::XY;

CArray<QRX_3dp, QRX_3dp&> qrx(const XY& pts) {
  CArray<QRX_3dp, QRX_3dp&> a;
  for (auto [x, y] : pts) {
    QRX_3dp p;
    p.Set(x, y, 7.0);  // z is dropped on the way in
    a.Add(p);
  }
  return a;
}

struct Probe : GClipPolybyVatti {
  using GClipPolybyVatti::ComparePointX;
  using GClipPolybyVatti::ComparePointY;
  using GClipPolybyVatti::GetLineIntersection;
  using GClipPolybyVatti::PointInPolygon;
};

void expectEdge(const CuttingEdge& e, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(e.p1.x, x1, 1e-12);
  EXPECT_NEAR(e.p1.y, y1, 1e-12);
  EXPECT_NEAR(e.p2.x, x2, 1e-12);
  EXPECT_NEAR(e.p2.y, y2, 1e-12);
  EXPECT_EQ(e.p1.z, 0.0);
  EXPECT_EQ(e.p2.z, 0.0);
}

}  // namespace

TEST(ClipAdapter, ResultSelectionAndIndexGuards) {
  GClipPolybyVatti clip;
  auto outer = qrx(square(0, 0, 4, 4));
  auto hole = qrx(square(1, 1, 3, 3));
  auto window = qrx(square(-1, -1, 5, 5));
  clip.AddSubjectContour(outer, 0);
  clip.AddSubjectContour(hole, 5);  // any non-zero flag is stored as 1
  EXPECT_EQ(clip.m_SubjectPolygon.hole[1], 1);
  clip.AddClipContour(window);
  clip.Intersect();

  CArray<int, int> idx;
  idx.Add(42);
  EXPECT_EQ(clip.GetResultContourIndices(2, idx), 0);
  EXPECT_EQ(idx.GetSize(), 0);
  EXPECT_EQ(clip.GetResultContourIndices(0, idx), 1);
  EXPECT_EQ(clip.GetResultContourIndices(1, idx), 1);

  CArray<QRX_3dp, QRX_3dp&> pts = qrx({{9, 9}});
  const int count = clip.m_ResultPolygon.num_contours;
  EXPECT_EQ(clip.GetResultContour(-1, pts), 0);
  EXPECT_EQ(clip.GetResultContour(count, pts), 0);
  ASSERT_EQ(pts.GetSize(), 1);
  EXPECT_EQ(pts[0].m_x, 9.0);

  CArray<GPoint3D, GPoint3D> gpts;
  ASSERT_EQ(clip.GetResultContour(idx[0], gpts), 1);
  EXPECT_EQ(gpts.GetSize(), 4);
  for (int i = 0; i < gpts.GetSize(); ++i) EXPECT_EQ(gpts[i].z, 0.0);
  EXPECT_DOUBLE_EQ(resultArea(clip), 16.0 - 4.0);
}

TEST(ClipAdapter, OperationsLeaveTheirInputForTheNext) {
  GClipPolybyVatti clip;
  auto a = qrx(square(0, 0, 2, 2));
  auto b = qrx(square(1, 1, 3, 3));
  clip.AddSubjectContour(a, 0);
  clip.AddClipContour(b);
  clip.Intersect();
  const double inter = resultArea(clip);
  clip.Difference();
  const double diff = resultArea(clip);
  clip.Union();
  const double uni = resultArea(clip);
  EXPECT_DOUBLE_EQ(inter, 1.0);
  EXPECT_DOUBLE_EQ(inter + diff, 4.0);
  EXPECT_DOUBLE_EQ(uni, 4.0 + 4.0 - inter);

  // Series against one subject with changing clip contours.
  clip.FreeClipPolygon();
  clip.FreeResultPolygon();
  EXPECT_EQ(clip.m_ResultPolygon.num_contours, 0);
  auto apart = qrx(square(10, 10, 11, 11));
  clip.AddClipContour(apart);
  clip.Intersect();
  EXPECT_EQ(clip.m_ResultPolygon.num_contours, 0);
  clip.Union();
  EXPECT_EQ(clip.m_ResultPolygon.num_contours, 2);
  EXPECT_DOUBLE_EQ(resultArea(clip), 5.0);
}

TEST(ClipAdapter, GPointContoursDropZ) {
  GClipPolybyVatti clip;
  CArray<GPoint3D, GPoint3D&> s;
  CArray<GPoint3D, GPoint3D> c;
  for (auto [x, y] : square(0, 0, 2, 2)) {
    GPoint3D p(x, y, 3.0);
    s.Add(p);
  }
  for (auto [x, y] : square(1, 0, 3, 2)) c.Add(GPoint3D(x, y, -3.0));
  clip.AddSubjectContour(s, 0);
  clip.AddClipContour(c);
  clip.Intersect();
  CArray<GPoint3D, GPoint3D&> out;
  ASSERT_EQ(clip.GetResultContour(0, out), 1);
  double sum = 0;
  for (int i = 0; i < out.GetSize(); ++i) {
    EXPECT_EQ(out[i].z, 0.0);
    sum += out[i].x;
  }
  EXPECT_DOUBLE_EQ(resultArea(clip), 2.0);
  EXPECT_DOUBLE_EQ(sum, 1 + 2 + 2 + 1);
}

TEST(ClipAdapter, CuttingEdgesOfASquareWithAndWithoutHole) {
  auto outer = qrx(square(0, 0, 4, 4));
  auto hole = qrx(square(1, 1, 3, 3));
  {
    GClipPolybyVatti clip;
    clip.AddSubjectContour(outer, 0);
    CArray<CuttingEdge, CuttingEdge&> edges;
    ASSERT_TRUE(clip.GetCuttingEdges(edges, GLine3D(GPoint3D(-4, 2, 0), GPoint3D(8, 2, 0))));
    ASSERT_EQ(edges.GetSize(), 1);
    expectEdge(edges[0], 0, 2, 4, 2);
  }
  GClipPolybyVatti clip;
  clip.AddSubjectContour(outer, 0);
  clip.AddSubjectContour(hole, 1);
  CArray<CuttingEdge, CuttingEdge&> edges;
  // Given right to left: the pieces still come in ascending x.
  ASSERT_TRUE(clip.GetCuttingEdges(edges, GLine3D(GPoint3D(8, 2, 0), GPoint3D(-4, 2, 0))));
  ASSERT_EQ(edges.GetSize(), 2);
  expectEdge(edges[0], 0, 2, 1, 2);
  expectEdge(edges[1], 3, 2, 4, 2);

  // A vertical line, given downwards, comes out in ascending y.
  ASSERT_TRUE(clip.GetCuttingEdges(edges, GLine3D(GPoint3D(2, 9, 0), GPoint3D(2, -9, 0))));
  ASSERT_EQ(edges.GetSize(), 2);
  expectEdge(edges[0], 2, 0, 2, 1);
  expectEdge(edges[1], 2, 3, 2, 4);

  // A line that misses the material.
  ASSERT_TRUE(clip.GetCuttingEdges(edges, GLine3D(GPoint3D(-4, 6, 0), GPoint3D(8, 6, 0))));
  EXPECT_EQ(edges.GetSize(), 0);
}

TEST(ClipAdapter, CuttingEdgesSplitAtEdgeExtensionsAndRefuseBadSubjects) {
  // An L: the supporting line of the inner vertical edge x = 2 crosses the cut y = 1 inside
  // the material, so the piece from 0 to 4 comes in two parts.
  GClipPolybyVatti clip;
  auto ell = qrx({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
  clip.AddSubjectContour(ell, 0);
  CArray<CuttingEdge, CuttingEdge&> edges;
  ASSERT_TRUE(clip.GetCuttingEdges(edges, GLine3D(GPoint3D(-1, 1, 0), GPoint3D(5, 1, 0))));
  ASSERT_EQ(edges.GetSize(), 2);
  expectEdge(edges[0], 0, 1, 2, 1);
  expectEdge(edges[1], 2, 1, 4, 1);

  GClipPolybyVatti empty;
  CuttingEdge keep;
  edges.RemoveAll();
  edges.Add(keep);
  EXPECT_FALSE(empty.GetCuttingEdges(edges, GLine3D(GPoint3D(0, 0, 0), GPoint3D(1, 0, 0))));
  EXPECT_EQ(edges.GetSize(), 1);  // untouched

  auto twoPoints = qrx({{0, 0}, {1, 1}});
  clip.AddSubjectContour(twoPoints, 1);
  EXPECT_FALSE(clip.GetCuttingEdges(edges, GLine3D(GPoint3D(-1, 1, 0), GPoint3D(5, 1, 0))));
  EXPECT_EQ(edges.GetSize(), 0);
}

double totalLength(const CArray<CuttingEdge, CuttingEdge&>& edges) {
  double sum = 0;
  for (int i = 0; i < edges.GetSize(); ++i) sum += std::hypot(edges[i].p2.x - edges[i].p1.x, edges[i].p2.y - edges[i].p1.y);
  return sum;
}

// A line that runs along the boundary touches the material without passing through it: no
// piece of it is material. Points on such a line lie a rounding error off the edge or off a
// collinear vertex; they once counted as inside by chance (a straight angle seen through acos
// came out 1e-8 short of pi, and a vertex a rounding error away took a random direction): 23
// of these 2000 cuts along an edge gave a piece.
TEST(ClipAdapter, CuttingLinesAlongTheBoundaryHaveNoPieces) {
  // Turned rectangles w x h with a vertex on the bottom edge: a cut along the bottom edge has
  // no piece, a parallel cut at h / 3 one piece of total length w.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int along = 0, across = 0;
  for (int n = 0; n < 2000; ++n) {
    const double x0 = 10 * u(rng), y0 = 10 * u(rng), w = 0.1 + 10 * u(rng), h = 0.1 + 10 * u(rng);
    const double turn = 6.283185307179586 * u(rng), c = std::cos(turn), s = std::sin(turn), t = 0.2 + 0.6 * u(rng);
    auto at = [&](double p, double q) { return std::make_pair(x0 + p * c - q * s, y0 + p * s + q * c); };
    XY ring = {at(0, 0), at(t * w, 0), at(w, 0), at(w, h), at(0, h)};
    ring[1] = {ring[0].first + (ring[2].first - ring[0].first) * t, ring[0].second + (ring[2].second - ring[0].second) * t};
    auto contour = qrx(ring);
    GClipPolybyVatti clip;
    clip.AddSubjectContour(contour, 0);
    CArray<CuttingEdge, CuttingEdge&> edges;
    const GPoint3D p(ring[0].first, ring[0].second, 0), q(ring[2].first, ring[2].second, 0);
    ASSERT_TRUE(clip.GetCuttingEdges(edges, GLine3D(p, q)));
    if (edges.GetSize() != 0) ++along;
    const auto [ax, ay] = at(-w, h / 3);
    const auto [bx, by] = at(2 * w, h / 3);
    ASSERT_TRUE(clip.GetCuttingEdges(edges, GLine3D(GPoint3D(ax, ay, 0), GPoint3D(bx, by, 0))));
    if (std::fabs(totalLength(edges) - w) > 1e-9 * w) ++across;
  }
  EXPECT_EQ(along, 0);
  EXPECT_EQ(across, 0);
}

// Far from the origin a rounding error off an edge is several 1e-10, which near a vertex is
// more than 1e-9 of angle: convex polygons of radius 1 to 101 about (1e6 .. 2e6, 1e6 .. 2e6),
// cut along one of their edges, have no piece of material on the line (17 of these 2000 once
// gave one).
TEST(ClipAdapter, CuttingLinesAlongAnEdgeFarFromTheOriginHaveNoPieces) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int withPieces = 0;
  for (int n = 0; n < 2000; ++n) {
    const double cx = 1e6 * (1 + u(rng)), cy = 1e6 * (1 + u(rng)), r = 1 + 100 * u(rng);
    const int k = 5 + n % 8;
    std::vector<double> turn(static_cast<size_t>(k));
    for (double& a : turn) a = 6.283185307179586 * u(rng);
    std::sort(turn.begin(), turn.end());
    XY ring;
    for (double a : turn) ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    auto contour = qrx(ring);
    GClipPolybyVatti clip;
    clip.AddSubjectContour(contour, 0);
    const auto [ax, ay] = ring[static_cast<size_t>(n % k)];
    const auto [bx, by] = ring[static_cast<size_t>((n + 1) % k)];
    CArray<CuttingEdge, CuttingEdge&> edges;
    ASSERT_TRUE(clip.GetCuttingEdges(edges, GLine3D(GPoint3D(ax, ay, 0), GPoint3D(bx, by, 0))));
    if (edges.GetSize() != 0) ++withPieces;
  }
  EXPECT_EQ(withPieces, 0);
}

// Lines a hair (1e-12, below the engine's 1e-9 tolerance) to either side of an edge cut like
// the edge itself: along the hole's side only the material above and below the hole, along
// the outer side nothing. The line just outside the hole once took the hole's whole side as
// material (4 in place of 2), because the hole's box let it pass as far outside.
TEST(ClipAdapter, CuttingLinesWithinTheToleranceOfAnEdgeCutAsTheEdge) {
  auto outer = qrx(square(0, 0, 4, 4));
  auto hole = qrx(square(1, 1, 3, 3));
  GClipPolybyVatti clip;
  clip.AddSubjectContour(outer, 0);
  clip.AddSubjectContour(hole, 1);
  struct Case {
    double x, length;
  } cases[] = {{1.0, 2.0}, {1.0 + 1e-12, 2.0}, {1.0 - 1e-12, 2.0}, {3.0 - 1e-12, 2.0}, {3.0 + 1e-12, 2.0},
               {0.0, 0.0}, {1e-12, 0.0},       {-1e-12, 0.0},      {4.0 + 1e-12, 0.0}, {4.0 - 1e-12, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x = " << c.x);
    CArray<CuttingEdge, CuttingEdge&> edges;
    ASSERT_TRUE(clip.GetCuttingEdges(edges, GLine3D(GPoint3D(c.x, -5, 0), GPoint3D(c.x, 9, 0))));
    EXPECT_NEAR(totalLength(edges), c.length, 1e-9);
  }
}

// A cut through a vertex whose next edge rises from the line at a shallow slope: the piece
// ends at that vertex, however far the region lies from the origin. The crossing with the
// shallow edge's line was worked from products of absolute coordinates, which cancelled its
// digits away: about (1234567.891, 1234567.891) the piece of 10 came out 4.7e-7 short at
// the slope 1e-3 and 9.3e-5 short at the slope 1e-5.
TEST(ClipAdapter, CuttingEdgeEndsAtAVertexBesideAShallowEdgeFarFromTheOrigin) {
  for (double rise : {1e-3, 1e-5}) {
    for (double off : {0.0, 123456.789, 1234567.891, 3210987.654}) {
      SCOPED_TRACE(testing::Message() << "rise " << rise << " at " << off);
      auto quad = qrx({{off, off}, {off + 10, off}, {off + 10, off + 4}, {off, off + 4 + rise}});
      GClipPolybyVatti clip;
      clip.AddSubjectContour(quad, 0);
      CArray<CuttingEdge, CuttingEdge&> edges;
      ASSERT_TRUE(clip.GetCuttingEdges(edges, GLine3D(GPoint3D(off - 20, off + 4, 0), GPoint3D(off + 30, off + 4, 0))));
      ASSERT_EQ(edges.GetSize(), 1);
      EXPECT_NEAR(edges[0].p1.x - off, 0.0, 1e-9);
      EXPECT_NEAR(edges[0].p2.x - off, 10.0, 1e-9);
      EXPECT_EQ(edges[0].p2.y, off + 4);
    }
  }
}

// A cut that leaves a 10 mm square through its top face at a slope of 1e-5 or 1e-6 (the line
// y = 10 + k (x - 7)): the piece inside runs from (0, 10 - 7k) to (7, 10), in millimetres, in
// metres and in inches alike. The crossing with the top face was dropped as parallel when the
// product of the two directions' lengths fell below the zero tolerance, an area that shrinks
// with the square of the unit: in metres the piece at the slope 1e-6 came out from x = 0 to
// x = 10, 3 mm past the material.
TEST(ClipAdapter, ShallowCutLeavesASmallRegionWhereItCrossesTheFace) {
  for (double k : {1e-5, 1e-6}) {
    for (double unit : {1.0, 1e-3, 1 / 25.4}) {
      SCOPED_TRACE(testing::Message() << "slope " << k << " unit " << unit);
      auto sq = square(0, 0, 10, 10);
      for (auto& [x, y] : sq) x *= unit, y *= unit;
      GClipPolybyVatti clip;
      auto c = qrx(sq);
      clip.AddSubjectContour(c, 0);
      CArray<CuttingEdge, CuttingEdge&> edges;
      const GLine3D cut(GPoint3D(-1 * unit, (10 - 8 * k) * unit, 0), GPoint3D(11 * unit, (10 + 4 * k) * unit, 0));
      ASSERT_TRUE(clip.GetCuttingEdges(edges, cut));
      ASSERT_EQ(edges.GetSize(), 1);
      EXPECT_NEAR(edges[0].p1.x / unit, 0.0, 1e-8);
      EXPECT_NEAR(edges[0].p1.y / unit, 10 - 7 * k, 1e-10);
      EXPECT_NEAR(edges[0].p2.x / unit, 7.0, 1e-8);
      EXPECT_NEAR(edges[0].p2.y / unit, 10.0, 1e-10);
    }
  }
}

TEST(ClipAdapter, PointInPolygonAndItsOnEdgeFlag) {
  Probe probe;
  kpc_vertex v[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  kpc_vertex_list contour;
  contour.num_vertices = 4;
  contour.vertex = v;
  struct Case {
    double x, y;
    bool inside, onEdge;
  } cases[] = {
      {2, 2, true, false},    // inside
      {4, 2, false, true},    // on an edge
      {2, 0, false, true},    // on the bottom edge
      {4, 4, false, false},   // on a vertex
      {4, 4.5, false, true},  // outside the box: the flag stays as it was (true here)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    bool onEdge = true;
    EXPECT_EQ(probe.PointInPolygon(&contour, GPoint3D(c.x, c.y, 0), &onEdge), c.inside);
    EXPECT_EQ(onEdge, c.onEdge);
  }
  // Three vertices are a contour: the triangle (0, 0), (4, 0), (4, 4) holds (3, 1), not (1, 3).
  contour.num_vertices = 3;
  bool inTriangle = true;
  EXPECT_TRUE(probe.PointInPolygon(&contour, GPoint3D(3, 1, 0), &inTriangle));
  EXPECT_FALSE(inTriangle);
  EXPECT_FALSE(probe.PointInPolygon(&contour, GPoint3D(1, 3, 0), &inTriangle));
  contour.num_vertices = 2;
  bool flag = true;
  EXPECT_FALSE(probe.PointInPolygon(&contour, GPoint3D(1, 0, 0), &flag));
  EXPECT_TRUE(flag);
  contour.vertex = nullptr;
}

TEST(ClipAdapter, LineIntersectionComparisonsAndDistance) {
  Probe probe;
  GPoint3D p(5, 5, 5);
  EXPECT_TRUE(probe.GetLineIntersection(GLine3D(GPoint3D(0, 0, 1), GPoint3D(1, 1, 1)),
                                        GLine3D(GPoint3D(4, 0, 0), GPoint3D(4, 1, 0)), p));
  EXPECT_DOUBLE_EQ(p.x, 4.0);
  EXPECT_DOUBLE_EQ(p.y, 4.0);
  EXPECT_EQ(p.z, 0.0);
  EXPECT_FALSE(probe.GetLineIntersection(GLine3D(GPoint3D(0, 0, 0), GPoint3D(1, 1, 0)),
                                         GLine3D(GPoint3D(0, 1, 0), GPoint3D(2, 3, 0)), p));
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, 0.0);

  const GPoint3D a(1, 2, 3), b(1 + 1e-10, 3, 2), c(2, 1, 3 + 5e-10);
  EXPECT_EQ(Probe::ComparePointX(&a, &b), 0);
  EXPECT_EQ(Probe::ComparePointX(&a, &c), -1);
  EXPECT_EQ(Probe::ComparePointX(&c, &a), 1);
  EXPECT_EQ(Probe::ComparePointY(&a, &b), -1);
  EXPECT_EQ(GClipPolybyVatti::ComparePointZ(&a, &c), 0);
  EXPECT_EQ(GClipPolybyVatti::ComparePointZ(&a, &b), 1);

  GClipPolybyVatti clip;
  double d = -1;
  EXPECT_TRUE(clip.GetDistanceToSegment(GPoint3D(0, 0, 0), GPoint3D(10, 0, 0), GPoint3D(3, -4, 0), d));
  EXPECT_DOUBLE_EQ(d, 4.0);
  d = -1;
  EXPECT_FALSE(clip.GetDistanceToSegment(GPoint3D(0, 0, 0), GPoint3D(10, 0, 0), GPoint3D(12, 1, 0), d));
  EXPECT_EQ(d, -1.0);  // foot beyond the end: not written
  EXPECT_FALSE(clip.GetDistanceToSegment(GPoint3D(1, 1, 0), GPoint3D(1, 1, 0), GPoint3D(4, 5, 9), d));
  EXPECT_DOUBLE_EQ(d, 5.0);

  // A slanted segment away from the origin, (2, 1) to (8, 9): 10 long along (0.6, 0.8). Both
  // points at 5 from it have their foot at the middle (5, 5); points whose foot falls before
  // the start or beyond the end are refused, in either direction of the segment.
  struct Case {
    double x, y;
    bool between;
  };
  const Case cases[] = {{1, 8, true}, {9, 2, true}, {-4, -7, false}, {14, 9, false}, {2 - 8, 1 + 6, false}};
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")" << (reversed ? " reversed" : ""));
      const GPoint3D p1(2, 1, 0), p2(8, 9, 0);
      d = -1;
      EXPECT_EQ(clip.GetDistanceToSegment(reversed ? p2 : p1, reversed ? p1 : p2, GPoint3D(c.x, c.y, 0), d), c.between);
      EXPECT_NEAR(d, c.between ? 5.0 : -1.0, 1e-12);
    }
  }
}

// The same slanted segment far from the origin, with points 5 and 1e-6 from its middle: the
// distance keeps to the shift's own rounding. The line's constant was a product of absolute
// coordinates: about 1234567.891 the distances of 5 came out 1.8e-6 off and the point 1e-6
// off the segment was told 2.8e-6 off; about 12345678.9 both came out 1.25e-3.
TEST(ClipAdapter, DistanceToASegmentFarFromTheOrigin) {
  GClipPolybyVatti clip;
  for (double off : {123456.789, 1234567.891, 12345678.9}) {
    const GPoint3D p1(off + 2, off + 1, 0), p2(off + 8, off + 9, 0);
    struct Case {
      double x, y, distance;
    };
    const Case cases[] = {{1, 8, 5.0}, {9, 2, 5.0}, {5 + 0.8e-6, 5 - 0.6e-6, 1e-6}};
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") about " << off);
      double d = -1;
      EXPECT_TRUE(clip.GetDistanceToSegment(p1, p2, GPoint3D(off + c.x, off + c.y, 0), d));
      EXPECT_NEAR(d, c.distance, 1e-8);
    }
  }
}
