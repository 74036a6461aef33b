// Geometric value types exchanged across the library: plain points and vectors, 3D and 2D
// line-or-arc segments, the arc description, the plan rectangle and the polygon rings.
// An arc runs counter-clockwise about its plane normal (3D) or in the direction of its flag
// (2D) from its start point to its end point.
#pragma once

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"

// Coordinates equal within 0.001 of the plane types: each lies in the open interval of 0.001
// about the other, so that a coordinate written 0.001 away (1.001 against 1) counts as apart
// although its rounded difference is smaller, whichever side is asked. Equal coordinates are
// always equal: beyond about 1.8e13 the interval rounds away to the coordinate itself.
namespace zyr {
inline bool isWithinPlaneTolerance(double a, double b) {
  return a == b || (b > a - 0.001 && b < a + 0.001 && a > b - 0.001 && a < b + 0.001);
}
}  // namespace zyr

// A point of the plane; used inline only. Equality is within 0.001 on each coordinate.
struct T_POINT2D {
  double x;
  double y;

  T_POINT2D() : x(0.0), y(0.0) {}
  T_POINT2D(double px, double py) : x(0.0), y(0.0) { Set(px, py); }
  T_POINT2D(const T_POINT2D& other) : x(0.0), y(0.0) { Set(other.x, other.y); }
  T_POINT2D& operator=(const T_POINT2D& other) {
    x = other.x;
    y = other.y;
    return *this;
  }
  T_POINT2D& Set(double px, double py) {
    x = px;
    y = py;
    return *this;
  }
  int operator==(const T_POINT2D& other) const {
    return zyr::isWithinPlaneTolerance(x, other.x) && zyr::isWithinPlaneTolerance(y, other.y) ? 1 : 0;
  }
};

// A point or free vector in space. operator== is exact; IsSame takes a tolerance.
struct ZYRBASE_API T_POINT3D {
  double x;
  double y;
  double z;

  T_POINT3D();
  T_POINT3D(double px, double py, double pz);
  // p[0], p[1], p[2] as x, y, z.
  explicit T_POINT3D(const double* p);
  T_POINT3D(const T_POINT3D& other);
  T_POINT3D& operator=(const T_POINT3D& other);

  // 1 when all three coordinates are exactly equal.
  int operator==(const T_POINT3D& other) const;
  // x, y, z for 0, 1, 2. Any other index is a caller error: it is reported, and the answer
  // is a scratch value, so that nothing of the point is overwritten.
  double& operator[](int i);
  T_POINT3D& Set(double px, double py, double pz);
  // 1 unless the difference of x, y or z exceeds tol (a difference equal to tol is the same).
  int IsSame(const T_POINT3D& other, double tol) const;
};

// A free vector of the plane with arithmetic; equality is within 0.001 on each component.
// Angles are in degrees.
struct ZYRBASE_API T_VECTOR2D {
  double x;
  double y;

  T_VECTOR2D();
  T_VECTOR2D(const T_VECTOR2D& other);
  T_VECTOR2D(double px, double py);
  T_VECTOR2D& operator=(const T_VECTOR2D& other);

  int operator==(const T_VECTOR2D& other) const;
  T_VECTOR2D operator*(double factor) const;
  T_VECTOR2D operator/(double divisor) const;
  T_VECTOR2D operator+(const T_VECTOR2D& other) const;
  T_VECTOR2D operator-(const T_VECTOR2D& other) const;
  T_VECTOR2D& operator*=(double factor);
  T_VECTOR2D& operator/=(double divisor);
  T_VECTOR2D& operator+=(const T_VECTOR2D& other);
  T_VECTOR2D& operator-=(const T_VECTOR2D& other);
  T_VECTOR2D& Set(double px, double py);

  double length() const;
  // The unit vector of the same direction; the zero vector gives the zero vector.
  T_VECTOR2D normal() const;
  // Direction counter-clockwise from +x in [0, 360); 0 for a vector shorter than 0.001.
  double Angle() const;
  // Turns the vector counter-clockwise about the origin; components below 1e-10 become 0.
  T_VECTOR2D& rotateBy(double angle);
};

// Axis-parallel rectangle of the plane from its lower-left to its upper-right corner.
struct T_REGION2D {
  T_POINT2D ptMin;
  T_POINT2D ptMax;

  T_REGION2D() { Set(0.0, 0.0, 0.0, 0.0); }
  T_REGION2D& Set(double minX, double minY, double maxX, double maxY) {
    ptMin.Set(minX, minY);
    ptMax.Set(maxX, maxY);
    return *this;
  }
};

// The arc part of a plan segment. Both Set members take the direction before the kind.
struct T_ARC2D_INFO {
  int bArc;         // 0 straight, otherwise an arc
  T_POINT2D pc;     // centre
  double dRadius;   // radius
  int nDir;         // 0 clockwise, otherwise counter-clockwise

  T_ARC2D_INFO() : bArc(1), dRadius(0.0), nDir(1) { Initialize(); }
  void Initialize() { Set(0.0, 0.0, 0.0, 1, 1); }
  T_ARC2D_INFO& Set(const T_POINT2D& centre, double radius, int dir, int kind) {
    pc = centre;
    dRadius = radius;
    nDir = dir;
    bArc = kind;
    return *this;
  }
  T_ARC2D_INFO& Set(double cx, double cy, double radius, int dir, int kind) {
    return Set(T_POINT2D(cx, cy), radius, dir, kind);
  }
};

// A straight segment or circular arc of the plane.
struct ZYRBASE_API T_LINE2D_G {
  T_POINT2D p1;    // start point
  T_POINT2D p2;    // end point
  int bArc;        // 0 straight, otherwise an arc
  T_POINT2D pc;    // centre of the arc's circle
  double dRadius;  // radius of the arc's circle
  int nDir;        // 0 clockwise, otherwise counter-clockwise from p1 to p2

  T_LINE2D_G();
  T_LINE2D_G(const T_LINE2D_G& other);
  T_LINE2D_G& operator=(const T_LINE2D_G& other);

  void Initialize();
  // A straight segment.
  T_LINE2D_G& Set(const T_POINT2D& start, const T_POINT2D& end);
  T_LINE2D_G& Set(const T_POINT2D& start, const T_POINT2D& end, const T_ARC2D_INFO& info);
  // The radius is the distance from start to the centre.
  T_LINE2D_G& Set(const T_POINT2D& start, const T_POINT2D& end, int kind,
                  const T_POINT2D& centre, int dir);
  // Bounding rectangle, bulges of an arc included, grown by margin on every side; always 1.
  int GetMBR2D(T_REGION2D& out, double margin) const;
};

// A straight segment or circular arc in space, with the beta angle that turns a member's
// local axes about its chord. Integer results: 1 done, 0 refused (the record unchanged).
struct ZYRBASE_API T_LINE_G {
  T_POINT3D p1;         // start point
  T_POINT3D p2;         // end point
  int bArc;             // 0 straight, otherwise an arc
  double dRadius;       // radius of the arc's circle
  double dBetaAng;      // beta angle in degrees
  T_POINT3D pc;         // centre of the arc's circle
  T_POINT3D vecNormal;  // normal of the arc's plane (unit for arcs); the member's z reference

  T_LINE_G();
  T_LINE_G(const T_LINE_G& other);
  T_LINE_G& operator=(const T_LINE_G& other);
  void Initialize();

  // ---- Construction
  // A straight segment.
  T_LINE_G& Set(T_POINT3D start, T_POINT3D end);
  // An edge about a centre in the plane normal to normal; end points the same within 1e-4
  // give a straight segment. The beta angle is the turn that brings the member's z onto the
  // normal.
  T_LINE_G& Set(T_POINT3D start, T_POINT3D end, int kind, T_POINT3D centre, T_POINT3D normal);
  // An edge whose middle point lies width off the chord's middle, on the member's -y side
  // for this beta angle. A width of 0 has no circle: the straight chord, whatever the kind.
  T_LINE_G& Set(T_POINT3D start, T_POINT3D end, int kind, double width, double beta);

  // ---- Measures
  double GetRadius() const;
  int GetLineBetaAng(double& out) const;
  // Angle at the centre from a to b, counter-clockwise about the normal, in [0, 360).
  double GetAngleOf(const T_POINT3D& a, const T_POINT3D& b) const;
  double GetLineAngleFromP1(const T_POINT3D& q) const;
  double GetLineAngle() const;
  double GetLineLength() const;
  // Area between an arc and its chord.
  double GetLineArea() const;
  // Rise of an arc over its chord (0 for a straight segment).
  int GetLineWidth(double& out) const;
  // Middle point along the edge.
  int GetLineCenter(T_POINT3D& out) const;
  int GetLineLocalAxis(double axes[3][3]) const;

  // ---- Rebuilding
  void ReverseDir();
  // New end points, the same rise and beta angle.
  int MoveTo(const T_POINT3D& start, const T_POINT3D& end);

  // ---- Positions, tangents and distances along the edge
  // Moves p onto the infinite line or the full circle.
  int ProjectToLine(T_POINT3D& p) const;
  // plan != 0 measures a straight segment's length in plan: the point at plan distance L is
  // p1 + (p2 - p1) L / planLength.
  int GetPosByLength(T_POINT3D& out, double length, int plan) const;
  int GetPosByRatio(T_POINT3D& out, double ratio) const;
  int GetPosByAngle(T_POINT3D& out, double angle) const;
  int GetTagentVectorByLength(double length, T_POINT3D& out) const;
  int GetTagentVectorByRatio(double ratio, T_POINT3D& out) const;
  // Signed distance along the edge from p1 to the projection of p.
  int GetDistOnChordFromP1_2D(const T_POINT3D& p, double& out) const;
  int GetDistOnChord_2D(const T_POINT3D& a, const T_POINT3D& b, double& out) const;
  int GetDistOnChord_2D(double ax, double ay, double az, double bx, double by, double bz,
                        double& out) const;
  // Distance from the segment, or from the full circle's sphere for an arc.
  double GetDistance(const T_POINT3D& p) const;

  // ---- Comparison, sorting and extreme points
  // 1 for the same edge: the ends within tol (either way round unless sameDir); arcs also of
  // radii within 5 %, with the same normal and their centres on one side of the chord.
  int IsSameLine(const T_LINE_G& other, double tol, int sameDir) const;
  int IsContinuousLine(const T_LINE_G& other, double tol, int sameDir) const;
  // Sorts the points along the edge; order receives the original index of each.
  int SortByDist(CArray<T_POINT3D>& points, double tol, CArray<int>& order) const;
  // The edge's points farthest to either side of the direction, across it in the edge's
  // plane; an arc refuses a direction along its normal (out stays empty).
  int GetLineBreadth(const double* dir, CArray<T_POINT3D>& out) const;
  int GetLineBreadth(double angle, CArray<T_POINT3D>& out) const;

  // ---- Plan rectangle
  int GetMBR2D(T_REGION2D& out, double margin) const;
};

// One closed ring; a ring handed in repeats its first point at the end.
struct T_POLYGON2D {
  CArray<T_POINT2D> points;
};

// A polygon with holes; outer boundary and holes are told apart by their field only.
struct T_COMPLEX_POLYGON2D {
  T_POLYGON2D outer;
  CArray<T_POLYGON2D> holes;
};
