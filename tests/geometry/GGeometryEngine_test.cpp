// GGeometryEngine: point in rectangle, Newell normals, line intersections, polygon offsets.
// Normals, meeting points and offsets are checked against the geometry itself: the normal
// against the polygon's plane and orientation, a meeting point by its distance to both lines,
// an offset edge by its distance from the original edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "zyrbase/geometry/GGeometryEngine.h"

namespace {

typedef CArray<GPoint3D, GPoint3D&> Poly;

// A plane frame: origin and two orthonormal in-plane axes; their cross product is the normal
// that a counter-clockwise (u, v) polygon has.
struct Frame {
  GPoint3D o;
  GVector u, v;
  GVector normal() const { return u ^ v; }
  GPoint3D at(double a, double b) const {
    return GPoint3D(o.x + a * u.x + b * v.x, o.y + a * u.y + b * v.y, o.z + a * u.z + b * v.z);
  }
};

std::vector<Frame> frames() {
  const double s = std::sqrt(0.5);
  const GVector tiltedU = GVector(1, 1, 1).GetNormalized();
  const GVector tiltedV = (GVector(0, 0, 1) ^ tiltedU).GetNormalized() ^ tiltedU;
  return {
      {GPoint3D(0, 0, 0), GVector(1, 0, 0), GVector(0, 1, 0)},      // XY, normal +z
      {GPoint3D(0, 0, 0), GVector(0, 1, 0), GVector(1, 0, 0)},      // XY, normal -z
      {GPoint3D(3, -2, 1), GVector(0, 1, 0), GVector(0, 0, 1)},     // YZ, normal +x
      {GPoint3D(0, 5, 0), GVector(0, 0, 1), GVector(1, 0, 0)},      // ZX, normal +y
      {GPoint3D(1, 1, 1), GVector(s, 0, s), GVector(0, 1, 0)},      // tilted about y
      {GPoint3D(-4, 2, 7), tiltedU, tiltedV.GetNormalized()},       // general tilt
  };
}

Poly polygonIn(const Frame& f, std::initializer_list<std::pair<double, double>> uv) {
  Poly p;
  for (const auto& c : uv) {
    GPoint3D q = f.at(c.first, c.second);
    p.Add(q);
  }
  return p;
}

Poly reversed(const Poly& p) {
  Poly r;
  for (int i = p.GetSize() - 1; i >= 0; --i) {
    GPoint3D q = p[i];
    r.Add(q);
  }
  return r;
}

Poly xy(std::initializer_list<std::pair<double, double>> pts) {
  return polygonIn({GPoint3D(), GVector(1, 0, 0), GVector(0, 1, 0)}, pts);
}

// Distance of p from the infinite line through a and b.
double distanceToLine(const GPoint3D& p, const GPoint3D& a, const GPoint3D& b) {
  const GVector dir = GVector(a, b).GetNormalized();
  return (GVector(a, p) ^ dir).GetLength();
}

void expectPoint(const GPoint3D& p, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

// Every offset edge lies on the interior side of its original edge, parallel to it at the
// distance d (d < 0: outside at |d|).
void expectEdgesOffsetBy(const Poly& in, const Poly& out, double d, const GVector& normal) {
  ASSERT_EQ(out.GetSize(), in.GetSize());
  const int n = in.GetSize();
  for (int i = 0; i < n; ++i) {
    const GPoint3D& a = in[i];
    const GPoint3D& b = in[(i + 1) % n];
    const GVector dir = GVector(a, b).GetNormalized();
    const GVector inward = normal ^ dir;
    for (const GPoint3D* q : {&out[i], &out[(i + 1) % n]}) {
      EXPECT_NEAR(distanceToLine(*q, a, b), std::fabs(d), 1e-9) << "edge " << i;
      EXPECT_NEAR(GVector(a, *q).DotProduct(inward), d, 1e-9) << "edge " << i;
      EXPECT_NEAR(GVector(a, *q).DotProduct(normal), 0.0, 1e-9) << "stays in the plane";
    }
  }
}

}  // namespace

TEST(GGeometryEngine, PointInRectIncludesEdgesAndTakesTheRectangleAsGiven) {
  GGeometryEngine engine;
  const GRect r(0, 0, 4, 2, 0);
  EXPECT_TRUE(engine.IsPointInRect(r, GPoint3D(2, 1, 99)));
  EXPECT_TRUE(engine.IsPointInRect(r, GPoint3D(4, 2, 0)));
  EXPECT_TRUE(engine.IsPointInRect(r, GPoint3D(0, 1, 0)));
  EXPECT_FALSE(engine.IsPointInRect(r, GPoint3D(4.000001, 1, 0)));
  const GRect unordered(4, 2, 0, 0, 0);
  for (const GPoint3D& p : {GPoint3D(2, 1, 0), GPoint3D(0, 0, 0), GPoint3D(4, 2, 0)})
    EXPECT_FALSE(engine.IsPointInRect(unordered, p));
}

TEST(GGeometryEngine, NewellNormalFollowsPlaneAndOrientation) {
  GGeometryEngine engine;
  for (const Frame& f : frames()) {
    const GVector expected = f.normal();
    // A square, a triangle and a non-convex L-shape, counter-clockwise in (u, v).
    const Poly shapes[] = {
        polygonIn(f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}),
        polygonIn(f, {{0, 0}, {5, 1}, {2, 4}}),
        polygonIn(f, {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}),
    };
    for (const Poly& p : shapes) {
      GVector n(9, 9, 9);
      EXPECT_EQ(engine.GetNewellNormal(p, n), 1);
      EXPECT_NEAR(n.x, expected.x, 1e-12);
      EXPECT_NEAR(n.y, expected.y, 1e-12);
      EXPECT_NEAR(n.z, expected.z, 1e-12);
      EXPECT_NEAR(n.GetLength(), 1.0, 1e-12);
      GVector back;
      engine.GetNewellNormal(reversed(p), back);
      EXPECT_NEAR(back.DotProduct(expected), -1.0, 1e-12);
    }
  }
}

TEST(GGeometryEngine, NewellNormalOfDegeneratePolygonsIsZero) {
  GGeometryEngine engine;
  GVector n(1, 1, 1);
  EXPECT_EQ(engine.GetNewellNormal(Poly(), n), 1);
  EXPECT_EQ(n.GetLength(), 0.0);
  n.Set(1, 1, 1);
  EXPECT_EQ(engine.GetNewellNormal(xy({{0, 0}, {1, 1}, {3, 3}}), n), 1);
  EXPECT_EQ(n.GetLength(), 0.0);
}

TEST(GGeometryEngine, IntersectLinesTable) {
  GGeometryEngine engine;
  struct Case {
    GLine3D l1, l2;
    int answer;
    GPoint3D at;
  };
  const Case cases[] = {
      // Crossing beyond the first segment's end.
      {GLine3D(GPoint3D(0, 0, 0), GPoint3D(1, 0, 0)), GLine3D(GPoint3D(5, -1, 0), GPoint3D(5, 1, 0)), 1,
       GPoint3D(5, 0, 0)},
      {GLine3D(GPoint3D(0, 0, 0), GPoint3D(2, 2, 0)), GLine3D(GPoint3D(0, 2, 0), GPoint3D(2, 0, 0)), 1,
       GPoint3D(1, 1, 0)},
      // In the YZ plane (no z component of the cross in XY) and in the XZ plane.
      {GLine3D(GPoint3D(7, 0, 0), GPoint3D(7, 1, 1)), GLine3D(GPoint3D(7, 0, 4), GPoint3D(7, 4, 0)), 1,
       GPoint3D(7, 2, 2)},
      {GLine3D(GPoint3D(0, 3, 0), GPoint3D(1, 3, 2)), GLine3D(GPoint3D(0, 3, 6), GPoint3D(3, 3, 0)), 1,
       GPoint3D(1.5, 3, 3)},
      // A general crossing in space.
      {GLine3D(GPoint3D(1, 2, 3), GPoint3D(2, 4, 7)), GLine3D(GPoint3D(3, 6, 11) + GPoint3D(1, -1, 2),
                                                               GPoint3D(3, 6, 11) + GPoint3D(-1, 1, -2) * 3.0),
       1, GPoint3D(3, 6, 11)},
      // Parallel, collinear, skew and degenerate lines meet nowhere.
      {GLine3D(GPoint3D(0, 0, 0), GPoint3D(1, 0, 0)), GLine3D(GPoint3D(0, 1, 0), GPoint3D(3, 1, 0)), 0,
       GPoint3D()},
      {GLine3D(GPoint3D(0, 0, 0), GPoint3D(1, 1, 1)), GLine3D(GPoint3D(2, 2, 2), GPoint3D(5, 5, 5)), 0,
       GPoint3D()},
      {GLine3D(GPoint3D(0, 0, 0), GPoint3D(1, 0, 0)), GLine3D(GPoint3D(0, 0, 1), GPoint3D(0, 1, 1)), 0,
       GPoint3D()},
      {GLine3D(GPoint3D(1, 1, 1), GPoint3D(1, 1, 1)), GLine3D(GPoint3D(0, 0, 0), GPoint3D(0, 1, 0)), 0,
       GPoint3D()},
  };
  for (const Case& c : cases) {
    GPoint3D out(-7, -7, -7);
    EXPECT_EQ(engine.IntersectLines(c.l1, c.l2, out), c.answer);
    if (c.answer == 1) {
      expectPoint(out, c.at.x, c.at.y, c.at.z, 1e-12);
      EXPECT_NEAR(distanceToLine(out, c.l1.p1, c.l1.p2), 0.0, 1e-12);
      EXPECT_NEAR(distanceToLine(out, c.l2.p1, c.l2.p2), 0.0, 1e-12);
    } else {
      expectPoint(out, -7, -7, -7);  // untouched
    }
  }
}

TEST(GGeometryEngine, OffsetSquareInBothOrientations) {
  GGeometryEngine engine;
  Poly ccw = xy({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  Poly out;
  ASSERT_EQ(engine.OffsetPolygon(ccw, out, 0.1, FALSE), 1);
  ASSERT_EQ(out.GetSize(), 4);
  expectPoint(out[0], 0.1, 0.1, 0);
  expectPoint(out[1], 0.9, 0.1, 0);
  expectPoint(out[2], 0.9, 0.9, 0);
  expectPoint(out[3], 0.1, 0.9, 0);

  Poly cw = xy({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  ASSERT_EQ(engine.OffsetPolygon(cw, out, 0.1, FALSE), 1);
  ASSERT_EQ(out.GetSize(), 4);
  expectPoint(out[0], 0.1, 0.1, 0);
  expectPoint(out[1], 0.1, 0.9, 0);
  expectPoint(out[2], 0.9, 0.9, 0);
  expectPoint(out[3], 0.9, 0.1, 0);

  // A ratio of the perimeter (4): the same square.
  ASSERT_EQ(engine.OffsetPolygon(ccw, out, 0.025, TRUE), 1);
  ASSERT_EQ(out.GetSize(), 4);
  expectPoint(out[0], 0.1, 0.1, 0);
  expectPoint(out[2], 0.9, 0.9, 0);

  // A negative distance grows the polygon.
  ASSERT_EQ(engine.OffsetPolygon(ccw, out, -0.5, FALSE), 1);
  expectPoint(out[0], -0.5, -0.5, 0);
  expectPoint(out[2], 1.5, 1.5, 0);
}

TEST(GGeometryEngine, OffsetEdgesLieAtTheDistanceInEveryPlane) {
  GGeometryEngine engine;
  for (const Frame& f : frames()) {
    const Poly shapes[] = {
        polygonIn(f, {{0, 0}, {5, 1}, {2, 4}}),
        polygonIn(f, {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}),  // non-convex
        polygonIn(f, {{0, 0}, {3, 0}, {4, 2}, {3, 4}, {0, 4}, {-1, 2}}),
    };
    for (const Poly& shape : shapes) {
      for (const Poly& p : {shape, reversed(shape)}) {
        GVector normal;
        engine.GetNewellNormal(p, normal);
        for (double d : {0.2, -0.3}) {
          Poly in(p), out;
          ASSERT_EQ(engine.OffsetPolygon(in, out, d, FALSE), 1);
          expectEdgesOffsetBy(p, out, d, normal);
        }
      }
    }
  }
}

// The offset of a triangle is the triangle shrunk or grown about its incentre by (r - d) / r,
// r the inradius, worked here in the triangle's own plane coordinates (u, v) of the frame.
void expectTriangleOffsetAboutIncentre(const Frame& f, const std::pair<double, double> (&tri)[3],
                                       double d, double tol) {
  auto side = [&](int i, int j) {
    return std::hypot(tri[j].first - tri[i].first, tri[j].second - tri[i].second);
  };
  const double a = side(1, 2), b = side(2, 0), c = side(0, 1), perimeter = a + b + c;
  const double ix = (a * tri[0].first + b * tri[1].first + c * tri[2].first) / perimeter;
  const double iy = (a * tri[0].second + b * tri[1].second + c * tri[2].second) / perimeter;
  const double area = 0.5 * std::fabs((tri[1].first - tri[0].first) * (tri[2].second - tri[0].second) -
                                      (tri[1].second - tri[0].second) * (tri[2].first - tri[0].first));
  const double r = 2.0 * area / perimeter, k = (r - d) / r;

  GGeometryEngine engine;
  Poly in = polygonIn(f, {tri[0], tri[1], tri[2]}), out;
  ASSERT_EQ(engine.OffsetPolygon(in, out, d, FALSE), 1);
  ASSERT_EQ(out.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    const GPoint3D want = f.at(ix + (tri[i].first - ix) * k, iy + (tri[i].second - iy) * k);
    expectPoint(out[i], want.x, want.y, want.z, tol);
  }
}

// A thin triangle far from the origin, off the plane z = 0. The Newell sums of raw coordinates
// near 1e6 tilted the normal by about 1e-11, enough to move the offset edges out of one plane
// by more than the meeting test allows: a sharp corner grown by 214.9 then fell back to one
// edge's moved end, 5893 from its mitre.
TEST(GGeometryEngine, OffsetOfAThinTriangleFarFromTheOrigin) {
  const std::pair<double, double> tri[3] = {
      {0, 0}, {-46.8146477297, -1166.9415884477}, {-164.0548909096, -1445.6663445874}};
  const GPoint3D far(-888464.17474045046, 1253073.1253556935, -929351.72520068078);
  const double s = std::sqrt(0.5);
  const Frame planes[] = {
      {far, GVector(1, 0, 0), GVector(0, 1, 0)},  // level
      {far, GVector(0, 1, 0), GVector(1, 0, 0)},  // level, the other way round
      {far, GVector(s, 0, s), GVector(0, 1, 0)},  // tilted about y
  };
  for (const Frame& f : planes) {
    GVector normal;
    GGeometryEngine().GetNewellNormal(polygonIn(f, {tri[0], tri[1], tri[2]}), normal);
    EXPECT_NEAR((normal ^ f.normal()).GetLength(), 0.0, 1e-12) << "normal to the plane";
    for (double d : {5.0, -214.899}) expectTriangleOffsetAboutIncentre(f, tri, d, 1e-6);
  }
}

// A triangle some metres across (in millimetres) in an upright plane turned in plan: the z
// component of the edges' cross product is a few rounding units there, and the meeting
// parameter taken from it put the corners of a shrink by 500 tens of thousands away (of 2000
// random such triangles 10 m across, 1968 went wrong, by up to 300 times their size).
TEST(GGeometryEngine, OffsetOfATriangleInAnUprightPlane) {
  const std::pair<double, double> tri[3] = {{0, 0}, {20000, 1000}, {6000, 10000}};
  for (double angle : {30.0, 113.0, 200.0, 271.0}) {
    const double a = angle * 3.14159265358979323846 / 180.0;
    const Frame f{GPoint3D(41000, -7300, 0), GVector(std::cos(a), std::sin(a), 0), GVector(0, 0, 1)};
    for (double d : {500.0, -800.0}) expectTriangleOffsetAboutIncentre(f, tri, d, 1e-6);
  }
}

// Rectangles some metres across (in millimetres) in a sloping plane about 10 km from the origin.
// The lines of two offset edges meeting at a corner come out a few units in the last place
// apart there (1.9e-9 at 1e7), past the fixed skew bound of 1e-9: the corner fell back to one
// edge's moved end, 250 from where it belongs (of 20,000 such rectangles shrunk by 250, 1311).
// Each corner of these moves in by d along both sides.
TEST(GGeometryEngine, OffsetOfRectanglesFarFromTheOrigin) {
  const GVector u(2 / 3.0, -2 / 3.0, 1 / 3.0), v(2 / 3.0, 1 / 3.0, -2 / 3.0);
  struct Case {
    double w, h, y, z;
  };
  const Case cases[] = {
      {2000, 5000, 3640000, 8650000},
      {1000, 3000, 9720000, 8480000},
      {3000, 2000, 9190000, 2170000},
      {2000, 5000, 9960000, 3450000},
  };
  GGeometryEngine engine;
  for (const Case& c : cases) {
    const Frame f{GPoint3D(0, c.y, c.z), u, v};
    for (double d : {250.0, -250.0}) {
      Poly in = polygonIn(f, {{0, 0}, {c.w, 0}, {c.w, c.h}, {0, c.h}}), out;
      ASSERT_EQ(engine.OffsetPolygon(in, out, d, FALSE), 1);
      ASSERT_EQ(out.GetSize(), 4);
      const GPoint3D want[4] = {f.at(d, d), f.at(c.w - d, d), f.at(c.w - d, c.h - d), f.at(d, c.h - d)};
      for (int k = 0; k < 4; ++k) expectPoint(out[k], want[k].x, want[k].y, want[k].z, 1e-6);
    }
  }
}

// Seeded triangles 100 to 10000 across, up to 1e5 from the origin, in planes that stand upright
// or lean from upright by 1e-14 to 1e-4 and turn in plan, shrunk and grown: every offset
// corner lies where the incentre homothety puts it.
TEST(GGeometryEngine, OffsetOfRandomTrianglesInNearlyUprightPlanes) {
  std::mt19937 rng(20261228);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int trial = 0; trial < 300; ++trial) {
    const double size = std::pow(10.0, 2.0 + 2.0 * unit(rng));
    // corners on a circle, at least 40 degrees apart, so that no angle is sharp
    const double a0 = 6.283185307179586 * unit(rng);
    const double a1 = a0 + 0.7 + 1.8 * unit(rng);
    const double a2 = a1 + 0.7 + std::fmax(0.0, (6.283185307179586 - (a1 - a0) - 1.4)) * unit(rng);
    const std::pair<double, double> tri[3] = {{size * std::cos(a0), size * std::sin(a0)},
                                              {size * std::cos(a1), size * std::sin(a1)},
                                              {size * std::cos(a2), size * std::sin(a2)}};
    const double turn = 6.283185307179586 * unit(rng);
    const double lean = trial % 5 == 0 ? 0.0 : std::pow(10.0, -14.0 + 10.0 * unit(rng));
    const double c = std::cos(turn), s = std::sin(turn), h = std::sqrt(1.0 + lean * lean);
    const Frame f{GPoint3D(1e5 * (unit(rng) - 0.5), 1e5 * (unit(rng) - 0.5), 1e4 * unit(rng)),
                  GVector(c, s, 0), GVector(-s * lean / h, c * lean / h, 1.0 / h)};
    for (double d : {0.05 * size, -0.2 * size}) {
      SCOPED_TRACE(testing::Message() << "trial " << trial << " d " << d);
      expectTriangleOffsetAboutIncentre(f, tri, d, 1e-6);
    }
  }
}

TEST(GGeometryEngine, OffsetRefusesFewerThanThreeVertices) {
  GGeometryEngine engine;
  Poly two = xy({{0, 0}, {1, 0}});
  Poly out = xy({{5, 5}, {6, 6}, {7, 7}});
  EXPECT_EQ(engine.OffsetPolygon(two, out, 0.1, FALSE), 0);
  EXPECT_EQ(out.GetSize(), 0);
  Poly none;
  EXPECT_EQ(engine.OffsetPolygon(none, out, 0.1, TRUE), 0);
}

TEST(GGeometryEngine, OffsetOfCollinearAndRepeatedVertices) {
  GGeometryEngine engine;
  // A vertex in the middle of an edge stays, moved perpendicular to the edge.
  Poly mid = xy({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}});
  Poly out;
  ASSERT_EQ(engine.OffsetPolygon(mid, out, 0.25, FALSE), 1);
  ASSERT_EQ(out.GetSize(), 5);
  expectPoint(out[0], 0.25, 0.25, 0);
  expectPoint(out[1], 1.0, 0.25, 0);
  expectPoint(out[2], 1.75, 0.25, 0);

  // A vertex given twice in a row yields a point for each copy, both at the mitred corner of
  // the edges on either side. (Each copy used to fall back to one neighbouring edge's moved
  // end, (2, 0.25) and (1.75, 0), which notched the inset outline off the corner (1.75, 0.25).)
  Poly twice = xy({{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}});
  ASSERT_EQ(engine.OffsetPolygon(twice, out, 0.25, FALSE), 1);
  ASSERT_EQ(out.GetSize(), 5);
  expectPoint(out[0], 0.25, 0.25, 0);
  expectPoint(out[1], 1.75, 0.25, 0);
  expectPoint(out[2], 1.75, 0.25, 0);
  expectPoint(out[3], 1.75, 1.75, 0);
  expectPoint(out[4], 0.25, 1.75, 0);
}

// Vertices that lie on a long edge, or on the way back along it, a rounding off its line, in
// millimetres some 1e5 from the origin. The whole edges' cross product passed the parallel test
// there, and the meeting point of their moved lines, which nearly coincide, came out anywhere
// along them: the vertex (-18983.00, -6523.49) on the edge from (-64731.74, -7078.26) to
// (95227.19, -5138.52) shrunk by 1000 went to (609160.9, 2093.7), and the tip of a needle
// doubling back on itself gave a point some 1e17 out. The vertex on the edge moves in by d
// across it; the tip gives no point.
TEST(GGeometryEngine, OffsetOfVerticesARoundingOffALongEdge) {
  GGeometryEngine engine;
  const GVector up(0, 0, 1);
  std::mt19937 rng(20261229);
  std::uniform_real_distribution<double> coord(-1e5, 1e5), part(0.2, 0.8);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    GPoint3D a(-64731.740331757384, -7078.2576908497431, 0), b(95227.188645574002, -5138.523800855648, 0),
        c(-92122.606332621988, 32882.241840666713, 0), m(-18982.996263816014, -6523.4878517379293, 0);
    if (trial > 0) {
      a.Set(coord(rng), coord(rng), 0);
      b.Set(coord(rng), coord(rng), 0);
      c.Set(coord(rng), coord(rng), 0);
      const double f = part(rng);
      m.Set(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), 0);
    }
    const double turn = (GVector(a, b) ^ GVector(a, c)).z;
    if (std::fabs(turn) < 1e9) continue;  // no thin triangles
    Poly in, out;
    for (GPoint3D p : {a, m, b, c}) in.Add(p);
    ASSERT_EQ(engine.OffsetPolygon(in, out, 1000.0, FALSE), 1);
    ASSERT_EQ(out.GetSize(), 4);
    const GVector inward = (turn > 0 ? up : GVector(0, 0, -1)) ^ GVector(a, b).GetNormalized();
    expectPoint(out[1], m.x + 1000.0 * inward.x, m.y + 1000.0 * inward.y, 0, 1e-6);
  }

  // A 2e5 square with a needle from its bottom edge up to a tip and back through a point on
  // the way up, where the outline goes on to the square's corner: grown by 10, the tip gives no
  // point, and every other corner lies near its vertex (no corner here is sharp).
  std::uniform_real_distribution<double> foot(-3e4, 3e4), lean(-2e4, 2e4), height(2e4, 7e4);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(testing::Message() << "needle " << trial);
    const double bx = foot(rng), tx = bx + lean(rng), ty = height(rng), f = part(rng);
    Poly in = xy({{-1e5, 0}, {bx, 0}, {tx, ty}, {bx + f * (tx - bx), f * ty}, {1e5, 0}, {1e5, 1e5}, {-1e5, 1e5}});
    Poly out;
    ASSERT_EQ(engine.OffsetPolygon(in, out, -10.0, FALSE), 1);
    ASSERT_EQ(out.GetSize(), 6);
    for (int i = 0, k = 0; i < out.GetSize(); ++i, ++k) {
      if (k == 2) ++k;  // the tip
      EXPECT_LT(GVector(in[k], out[i]).GetLength(), 100.0) << "corner " << i;
    }
  }
}

// Seeded convex and star-shaped polygons 1e4 across, in tilted planes up to 1e7 from the
// origin, shrunk and grown by up to 3000: every corner lies at the distance from the lines of
// both its edges, on the inner side. The edges' directions carry the rounding of coordinates
// that size, so their moved lines may pass each other by more than 1e-9 and still meet.
TEST(GGeometryEngine, OffsetOfLargePolygonsFarFromTheOrigin) {
  std::mt19937 rng(20261230);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  GGeometryEngine engine;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    const int n = 3 + trial % 7;
    std::vector<double> angle(n);
    for (double& a : angle) a = 6.283185307179586 * unit(rng);
    std::sort(angle.begin(), angle.end());
    bool spread = true;  // no corner sharper than about 3 degrees, none reflex about the middle
    for (int i = 0; i < n; ++i) {
      const double gap = (i + 1 < n ? angle[i + 1] : angle[0] + 6.283185307179586) - angle[i];
      if (gap < 0.05 || gap > 3.09) spread = false;
    }
    if (!spread) continue;
    const GVector tilt = GVector(unit(rng) - 0.5, unit(rng) - 0.5, unit(rng) - 0.5).GetNormalized();
    const GVector u = (tilt ^ GVector(0.3, 0.5, 0.7)).GetNormalized();
    const Frame f{GPoint3D(2e7 * (unit(rng) - 0.5), 2e7 * (unit(rng) - 0.5), 2e7 * (unit(rng) - 0.5)), u, tilt ^ u};
    Poly in, out;
    std::vector<std::pair<double, double>> uv;
    for (int i = 0; i < n; ++i) {
      const double r = trial % 2 == 0 ? 10000.0 : 5000.0 + 5000.0 * unit(rng);
      uv.emplace_back(r * std::cos(angle[i]), r * std::sin(angle[i]));
      GPoint3D p = f.at(uv.back().first, uv.back().second);
      in.Add(p);
    }
    const double d = 6000.0 * unit(rng) - 3000.0;
    ASSERT_EQ(engine.OffsetPolygon(in, out, d, FALSE), 1);
    ASSERT_EQ(out.GetSize(), n);
    for (int i = 0; i < n; ++i) {
      const GVector q(f.o, out[i]);
      const double a = q.DotProduct(f.u), b = q.DotProduct(f.v);
      EXPECT_NEAR(q.DotProduct(f.normal()), 0.0, 1e-6) << "corner " << i << " stays in the plane";
      for (int j : {(i + n - 1) % n, i}) {  // the edges before and after corner i
        const auto& [ax, ay] = uv[j];
        const auto& [bx, by] = uv[(j + 1) % n];
        const double inward = ((bx - ax) * (b - ay) - (by - ay) * (a - ax)) / std::hypot(bx - ax, by - ay);
        EXPECT_NEAR(inward, d, 1e-5) << "corner " << i << " from edge " << j;
      }
    }
  }
}

// Rings that repeat a vertex, or repeat the first point at the end, inset like the plain
// square: every copy lands on the corner of the square 0.1 inside, whichever way it runs.
TEST(GGeometryEngine, OffsetOfRingsWithRepeatedPoints) {
  GGeometryEngine engine;
  struct Case {
    std::vector<std::pair<double, double>> ring;
    const char* what;
  };
  const Case cases[] = {
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, "closing point repeats the first"},
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, "clockwise, closed"},
      {{{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 1}, {0, 1}}, "doubled and tripled vertices"},
  };
  for (const Case& c : cases) {
    Poly in, out;
    for (const auto& [x, y] : c.ring) {
      GPoint3D p(x, y, 0);
      in.Add(p);
    }
    ASSERT_EQ(engine.OffsetPolygon(in, out, 0.1, FALSE), 1) << c.what;
    ASSERT_EQ(out.GetSize(), in.GetSize()) << c.what;
    for (int i = 0; i < in.GetSize(); ++i) {
      // The inset corner of vertex (x, y) of the unit square is 0.1 toward its middle.
      const double x = in[i].x == 0 ? 0.1 : 0.9, y = in[i].y == 0 ? 0.1 : 0.9;
      expectPoint(out[i], x, y, 0);
    }
  }
  // A ring of one point repeated has no edge: no corner at all.
  Poly dot = xy({{1, 1}, {1, 1}, {1, 1}}), out;
  ASSERT_EQ(engine.OffsetPolygon(dot, out, 0.1, FALSE), 1);
  EXPECT_EQ(out.GetSize(), 0);
}

TEST(GGeometryEngine, OffsetVertexFallbacks) {
  GGeometryEngine engine;
  const GVector up(0, 0, 1);
  GPoint3D out(-7, -7, -7);
  // All three points the same: no point.
  EXPECT_EQ(engine.OffsetVertex(GPoint3D(1, 1, 0), GPoint3D(1, 1, 0), GPoint3D(1, 1, 0), up, 0.5, out), 0);
  expectPoint(out, -7, -7, -7);
  // The boundary doubles back on itself: no point.
  EXPECT_EQ(engine.OffsetVertex(GPoint3D(0, 0, 0), GPoint3D(1, 0, 0), GPoint3D(0, 0, 0), up, 0.5, out), 0);
  expectPoint(out, -7, -7, -7);
  // Straight on: the corner moves perpendicular to the edge.
  EXPECT_EQ(engine.OffsetVertex(GPoint3D(0, 0, 0), GPoint3D(1, 0, 0), GPoint3D(3, 0, 0), up, 0.5, out), 1);
  expectPoint(out, 1, 0.5, 0);
  // A right-angle corner is mitred.
  EXPECT_EQ(engine.OffsetVertex(GPoint3D(0, 0, 0), GPoint3D(2, 0, 0), GPoint3D(2, 2, 0), up, 0.5, out), 1);
  expectPoint(out, 1.5, 0.5, 0);
  // A corner on its predecessor moves off the next edge, one on its successor off the edge before.
  EXPECT_EQ(engine.OffsetVertex(GPoint3D(1, 0, 0), GPoint3D(1, 0, 0), GPoint3D(1, 3, 0), up, 0.5, out), 1);
  expectPoint(out, 0.5, 0, 0);
  EXPECT_EQ(engine.OffsetVertex(GPoint3D(0, 0, 0), GPoint3D(2, 0, 0), GPoint3D(2, 0, 0), up, -0.5, out), 1);
  expectPoint(out, 2, -0.5, 0);
}
