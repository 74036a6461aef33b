// CGeomFunc segment crossings and plane points of polylines with a repeated point, worked by hand.
#include <gtest/gtest.h>

#include "zyrbase/geometry/GeomFunc.h"

namespace {

CArray<T_POINT3D> polyline(std::initializer_list<T_POINT3D> pts) {
  CArray<T_POINT3D> a;
  for (const T_POINT3D& p : pts) a.Add(p);
  return a;
}

// A segment whose two ends are the same point shares only that point with a segment that ends
// there, and under the touch rule 0 that is no intersection. Such a point counted as two touching
// ends, and with the other segment's end on it three, which was taken for an overlap along a line:
// every polyline with a doubled vertex crossed itself.
TEST(CGeomFuncExamples, SegmentOfNoLengthAtAnEnd) {
  struct Case {
    const char* what;
    double p1[3], p2[3], p3[3], p4[3];
    int noTouch, withTouch;
  };
  const Case cases[] = {
      {"point at the second end", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, 0, 1},
      {"point at the first end, given first", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 2, 3}, 0, 1},
      {"two equal points", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, 0, 1},
      {"point inside the other segment", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 0, 0}, 1, 1},
      {"point 1e-12 from the end", {0, 0, 0}, {1, 0, 0}, {1 + 1e-12, 0, 0}, {1 + 1e-12, 0, 0}, 1, 1},
      {"points 1e-12 apart", {1, 0, 0}, {1, 0, 0}, {1 + 1e-12, 0, 0}, {1 + 1e-12, 0, 0}, 1, 1},
      {"point off the segment", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CGeomFunc::CheckLineIntersection(c.p1, c.p2, c.p3, c.p4, 0), c.noTouch) << c.what;
    EXPECT_EQ(CGeomFunc::CheckLineIntersection(c.p1, c.p2, c.p3, c.p4, 1), c.withTouch) << c.what;
    EXPECT_EQ(CGeomFunc::CheckLineIntersection(c.p3, c.p4, c.p1, c.p2, 0), c.noTouch) << c.what << ", swapped";
  }

  struct Polyline {
    const char* what;
    CArray<T_POINT3D> points;
    int crosses;
  } polylines[] = {
      {"doubled middle vertex", polyline({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}}), 0},
      {"doubled first vertex", polyline({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), 0},
      {"closed square, closing point twice",
       polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}}),
       0},
      {"figure eight with a doubled vertex",
       polyline({{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}),
       1},
      {"doubled vertex where the polyline folds back", polyline({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {1, 0, 0}}), 1},
  };
  for (const Polyline& p : polylines)
    EXPECT_EQ(CGeomFunc::CheckPolylineSelfIntersection(p.points), p.crosses) << p.what;
}

// A polyline that starts on a doubled point still spans the plane of its other points: the
// first edge of no length has no direction, so the first edge that has one is the line the plane
// is found from. Taken as the first edge itself, every later edge looked parallel to it (an angle
// to a vector of no length is 0) and a square in z = 0 had no plane, was not in one plane and had
// nothing inside it.
TEST(CGeomFuncExamples, PlanePointsAfterADoubledFirstPoint) {
  struct Case {
    const char* what;
    CArray<T_POINT3D> points;
    double plane[3][3];
    T_POINT3D inside, outside;
  } cases[] = {
      {"square in z = 0, first point twice",
       polyline({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
       {0.5, 0.5, 0},
       {1.5, 0.5, 0}},
      {"upright square in x = 2, first point three times",
       polyline({{2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 4, 0}, {2, 4, 4}, {2, 0, 4}}),
       {{2, 0, 0}, {2, 4, 0}, {2, 4, 4}},
       {2, 1, 3},
       {2, 5, 3}},
      {"triangle, first point twice, second edge along the first",
       polyline({{0, 0, 1}, {0, 0, 1}, {2, 0, 1}, {4, 0, 1}, {0, 4, 1}}),
       {{0, 0, 1}, {2, 0, 1}, {0, 4, 1}},
       {1, 1, 1},
       {3, 3, 1}},
  };
  const double tol = 0.001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double plane[3][3] = {};
    ASSERT_EQ(CGeomFunc::GetPlanePoint(c.points, plane), 1);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(plane[r][k], c.plane[r][k]) << "row " << r << " column " << k;
    EXPECT_EQ(CGeomFunc::IsSamePlane(c.points, tol), 1);
    EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(c.inside, c.points, tol), 1);
    EXPECT_EQ(CGeomFunc::IsPointInPolyline3D(c.outside, c.points, tol), 0);
  }

  // Points that all coincide, or lie on one line after the doubled start, span no plane.
  double plane[3][3];
  EXPECT_EQ(CGeomFunc::GetPlanePoint(polyline({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}), plane), 0);
  EXPECT_EQ(CGeomFunc::GetPlanePoint(polyline({{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {3, 3, 3}}), plane), 0);
}

}  // namespace
