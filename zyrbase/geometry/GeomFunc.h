// CGeomFunc: geometric predicates on segments, polylines, regions and planes, member and
// plane local axes, and the Boolean operations on polygons with holes. Angles are in degrees;
// a point is three doubles; local axes are three rows (x, y, z) of unit vectors.
#pragma once

#include "zyrbase/geometry/UserDefType.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API CGeomFunc {
 public:
  CGeomFunc();
  CGeomFunc(const CGeomFunc& other);
  virtual ~CGeomFunc();
  CGeomFunc& operator=(const CGeomFunc& other);

  // ---- Segment and polyline intersection. An end point closer than 1e-10 to the other
  //      segment touches it; touch != 0 counts every touch as an intersection.
  static int CheckLineIntersection(const double p1[3], const double p2[3], const double p3[3],
                                   const double p4[3], int touch);
  static int CheckPolylineSelfIntersection(const CArray<T_POINT3D>& polyline);
  static int CheckPolylineCrossIntersection(const CArray<T_POINT3D>& a,
                                            const CArray<T_POINT3D>& b);
  static int CheckPolylineCrossIntersection(const CArray<T_POINT2D>& a,
                                            const CArray<T_POINT2D>& b, int touch);

  // ---- Regions, areas, planes and the convex hull
  static int GetMBR(const CArray<T_POINT2D>& points, T_REGION2D& region);
  // Strictly inside.
  static int IsPointInRegion(const T_POINT2D& point, const T_REGION2D& region);
  // Inclusive != 0: inside or within 1e-6 of the boundary.
  static int IsPointInRegion2(const T_POINT2D& point, const T_REGION2D& region, int inclusive);
  // Inside the part of the arc's disc that lies on the arc's side of its chord (plan).
  static int IsPointInArc(const T_POINT2D& point, const T_LINE_G& arc, int inclusive);
  // Inside or on the convex hull of the vertices (any order).
  static int CheckInsideConvexHull(const CArray<T_POINT2D>& vertices, const T_POINT2D& point);
  // Area of the outer ring less the holes; each ring repeats its first point at the end.
  static double CalcPolyArea(const T_COMPLEX_POLYGON2D& polygon);
  // Three points of the list that span its plane.
  static int GetPlanePoint(const CArray<T_POINT3D>& points, double plane[3][3]);
  static int IsSamePlane(const CArray<T_POINT3D>& points, const double& tol);
  static int IsPointInPolyline3D(const T_POINT3D& point, const CArray<T_POINT3D>& polyline,
                                 const double& tol);

  // ---- Member and plane local axes
  // x along the member; z the global Z (X for a vertical member) turned by beta about x.
  static int calcLineLocalVector(const double start[3], const double end[3], double beta,
                                 double axes[3][3]);
  static int calcLineLocalVector(const T_POINT3D& start, const T_POINT3D& end, double beta,
                                 double axes[3][3]);
  // Horizontal length below 0.01 of the length.
  static int IsVerticalLine(const double start[3], const double end[3]);
  // The beta angle that turns the default axes' z onto the given z; 0 on failure.
  static double calcLineLocalAngle(const T_POINT3D& start, const T_POINT3D& end,
                                   const double axes[3][3]);
  // The member moved sideways in plan, positive to its left.
  static int GetOffsetPoints(const double start[3], const double end[3], double offset,
                             double offsetStart[3], double offsetEnd[3]);
  // Axes of the plane through 3 or 4 points.
  static int calcPlaneLocalVector(int count, const double points[][3], double axes[3][3]);

  // ---- Boolean operations on polygons with holes: union, intersection and subtraction
  //      (GeomFunc_Boolean.cpp). Input rings repeat their first point at the end, in either
  //      orientation; the pieces of the result are appended to the output (rings without the
  //      repeated point). 1 when the result was computed (possibly empty), 0 when an input
  //      polygon was refused or the operation failed; nothing is appended then. Union and
  //      intersection merge vertices closer than 0.001, subtraction closer than the tolerance.
  static int Union2Polygon(const T_COMPLEX_POLYGON2D& first, const T_COMPLEX_POLYGON2D& second,
                           CArray<T_COMPLEX_POLYGON2D>& result);
  static int Intersect2Polygon(const T_COMPLEX_POLYGON2D& first, const T_COMPLEX_POLYGON2D& second,
                               CArray<T_COMPLEX_POLYGON2D>& result);
  // The second polygon taken away from the first.
  static int Subtract2Polygon(const T_COMPLEX_POLYGON2D& first, const T_COMPLEX_POLYGON2D& second,
                              CArray<T_COMPLEX_POLYGON2D>& result, double tolerance);
};
