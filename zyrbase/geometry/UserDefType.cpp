// Plain points and vectors, the plan segment and its rectangle, and the 3D line-or-arc
// segment: construction, measures, positions, distances, comparison and sorting.
#include "zyrbase/geometry/UserDefType.h"

#include <cmath>
#include <utility>
#include <vector>

#include "zyrbase/geometry/ArcUtil.h"
#include "zyrbase/geometry/GeomFunc.h"
#include "zyrbase/math/CompFunc.h"
#include "zyrbase/math/MathFunc.h"
#include "zyrbase/math/Qsort.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Builds and measures points, plane vectors, plan segments and spatial segments that are either
// straight or circular arcs. For a spatial segment the Set overloads derive radius, beta angle and
// normal together, and the measuring methods then rely on those fields agreeing. The arc methods
// meet in one angle in degrees about the normal: GetAngleOf produces it, lengths, areas and rises
// are computed from it, and a rotation of p1 followed by a correction of the radius turns it back
// into a point. The plan rectangle is found by converting the spatial segment into a temporary
// plan segment.
void toArray(const T_POINT3D& p, double a[3]) {
  a[0] = p.x;
  a[1] = p.y;
  a[2] = p.z;
}

T_POINT3D minus(const T_POINT3D& a, const T_POINT3D& b) {
  return T_POINT3D(a.x - b.x, a.y - b.y, a.z - b.z);
}

double distance3(const T_POINT3D& a, const T_POINT3D& b) {
  return CMathFunc::mathLength(a.x, a.y, a.z, b.x, b.y, b.z);
}

double dot3(const T_POINT3D& a, const T_POINT3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

T_POINT3D cross3(const T_POINT3D& a, const T_POINT3D& b) {
  return T_POINT3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

T_POINT3D midpoint(const T_POINT3D& a, const T_POINT3D& b) {
  return T_POINT3D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

// Unit vector of v; 0 (out untouched) below the zero length of CMathFunc.
int unit(const T_POINT3D& v, T_POINT3D& out) {
  // Working in a local array lets v and out be the same object, which calls such as unit(d, d)
  // depend on.
  double a[3];
  toArray(v, a);
  if (!CMathFunc::mathNormalize(a, a)) return 0;
  out.Set(a[0], a[1], a[2]);
  return 1;
}

// p turned by angle degrees about the axis through centre along axis (right-handed).
T_POINT3D turned(const T_POINT3D& p, double angle, const T_POINT3D& centre,
                 const T_POINT3D& axis) {
  // The rotation writes its result into the coordinates it is given, so it works on a copy and p
  // stays as it was.
  T_POINT3D q = p;
  CMathFunc::mathRotate(angle, centre.x, centre.y, centre.z, axis.x, axis.y, axis.z, q.x, q.y,
                        q.z);
  return q;
}

// Puts q on the circle of radius r about c along the ray from c; 0 when q lies on c.
int ontoCircle(const T_POINT3D& c, double r, T_POINT3D& q) {
  // Only the distance from c is corrected, not the direction: with c at the origin and r = 5, the
  // point (6, 8, 0) has the unit ray (0.6, 0.8, 0) and becomes (3, 4, 0). A point outside the
  // circle's plane therefore stays outside it. After a rotation this step removes the rounding
  // drift of the radius.
  T_POINT3D u;
  if (!unit(minus(q, c), u)) return 0;
  q.Set(c.x + r * u.x, c.y + r * u.y, c.z + r * u.z);
  return 1;
}

// The angle at centre from a to b in degrees, 0 to 180; clockwise is set when it runs clockwise
// about normal. The angle comes from its sine and cosine together: the arc cosine of the
// directions' cosine alone loses a flat arc's angle in the rounding of a cosine next to 1 (a
// chord of 1000 with a rise of 1e-4 ran 1000.47 long, and with a rise of 1e-6 it swept nothing).
// The sine's cross product u x v is taken as u x (b - a), the same vector, so that it does not
// cancel from products of the radius when the chord is short beside it. A point on the centre
// has no direction: 0, as from the arc cosine.
double angleAtCentre(const T_POINT3D& centre, const T_POINT3D& normal, const T_POINT3D& a, const T_POINT3D& b,
                     bool& clockwise) {
  double u[3], v[3], n[3], ab[3], c[3];
  toArray(minus(a, centre), u);
  toArray(minus(b, centre), v);
  toArray(minus(b, a), ab);
  toArray(normal, n);
  CMathFunc::mathCross(u, ab, c);
  const double lu = CMathFunc::mathLength(u[0], u[1], u[2]), lv = CMathFunc::mathLength(v[0], v[1], v[2]);
  double t = 0.0;
  if (lu >= 1e-10 && lv >= 1e-10)
    t = std::atan2(CMathFunc::mathLength(c[0], c[1], c[2]), CMathFunc::mathVecDot(u, v)) * CMathFunc::m_trang;
  else
    t = CMathFunc::mathCrossAngleNormalize(u, v);
  clockwise = CMathFunc::mathVecDot(c, n) < 0.0;
  return t;
}

// The direction of (x, y) from +x in degrees, -180 to 180, counter-clockwise positive. It comes
// from atan2: the arc cosine of the unit vector's x, signed by its y, tells no directions apart
// within 1.5e-8 radians of +x or of -x, so an arc whose ends lie that close on either side of
// them took the rectangle of its ends where it runs the long way round. A vector of no length
// keeps the arc cosine's answer, -90.
double directionFromX(double x, double y) {
  double e[3] = {x, y, 0.0};
  const double xAxis[3] = {1.0, 0.0, 0.0};
  if (!CMathFunc::mathNormalize(e, e)) return CMathFunc::mathCrossAngle2D(xAxis, e);
  return std::atan2(e[1], e[0]) * CMathFunc::m_trang;
}

// t - sin t for 0 <= t < 0.5 from its series t^3/3! - t^5/5! + ..., which has no cancellation;
// the terms fall by a factor of at least 80 each, so ten reach the last digit.
double angleLessSine(double t) {
  double term = t * t * t / 6.0, sum = 0.0;
  for (int k = 0; k < 10; ++k) {
    sum += term;
    term *= -t * t / ((2.0 * k + 4.0) * (2.0 * k + 5.0));
  }
  return sum;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// T_POINT3D

T_POINT3D::T_POINT3D() : x(0.0), y(0.0), z(0.0) {}
T_POINT3D::T_POINT3D(double px, double py, double pz) : x(0.0), y(0.0), z(0.0) {
  Set(px, py, pz);
}
T_POINT3D::T_POINT3D(const double* p) : x(p[0]), y(p[1]), z(p[2]) {}
T_POINT3D::T_POINT3D(const T_POINT3D& other) : x(other.x), y(other.y), z(other.z) {}

T_POINT3D& T_POINT3D::operator=(const T_POINT3D& other) {
  x = other.x;
  y = other.y;
  z = other.z;
  return *this;
}

int T_POINT3D::operator==(const T_POINT3D& other) const {
  return (x == other.x && y == other.y && z == other.z) ? 1 : 0;
}

double& T_POINT3D::operator[](int i) {
  if (i == 0) return x;
  if (i == 1) return y;
  if (i == 2) return z;
  ZYR_ASSERT(i >= 0 && i <= 2);
  thread_local double scratch = 0.0;
  // Cleared on every bad index, so a value written through an earlier scratch reference is not
  // read back later. Each thread has its own scratch value.
  scratch = 0.0;
  return scratch;
}

T_POINT3D& T_POINT3D::Set(double px, double py, double pz) {
  x = px;
  y = py;
  z = pz;
  return *this;
}

int T_POINT3D::IsSame(const T_POINT3D& other, double tol) const {
  if (std::fabs(x - other.x) > tol) return 0;
  if (std::fabs(y - other.y) > tol) return 0;
  if (std::fabs(z - other.z) > tol) return 0;
  return 1;
}

// ---------------------------------------------------------------------------------------
// T_VECTOR2D

T_VECTOR2D::T_VECTOR2D() : x(0.0), y(0.0) {}
T_VECTOR2D::T_VECTOR2D(const T_VECTOR2D& other) : x(0.0), y(0.0) { Set(other.x, other.y); }
T_VECTOR2D::T_VECTOR2D(double px, double py) : x(0.0), y(0.0) { Set(px, py); }

T_VECTOR2D& T_VECTOR2D::operator=(const T_VECTOR2D& other) {
  x = other.x;
  y = other.y;
  return *this;
}

int T_VECTOR2D::operator==(const T_VECTOR2D& other) const {
  return zyr::isWithinPlaneTolerance(x, other.x) && zyr::isWithinPlaneTolerance(y, other.y) ? 1 : 0;
}

T_VECTOR2D T_VECTOR2D::operator*(double factor) const {
  T_VECTOR2D r(*this);
  r *= factor;
  return r;
}
T_VECTOR2D T_VECTOR2D::operator/(double divisor) const {
  T_VECTOR2D r(*this);
  r /= divisor;
  return r;
}
T_VECTOR2D T_VECTOR2D::operator+(const T_VECTOR2D& other) const {
  T_VECTOR2D r(*this);
  r += other;
  return r;
}
T_VECTOR2D T_VECTOR2D::operator-(const T_VECTOR2D& other) const {
  T_VECTOR2D r(*this);
  r -= other;
  return r;
}

T_VECTOR2D& T_VECTOR2D::operator*=(double factor) {
  x *= factor;
  y *= factor;
  return *this;
}
// The divisor is not tested here, which is why normal() looks at the length before it divides.
T_VECTOR2D& T_VECTOR2D::operator/=(double divisor) {
  x /= divisor;
  y /= divisor;
  return *this;
}
T_VECTOR2D& T_VECTOR2D::operator+=(const T_VECTOR2D& other) {
  x += other.x;
  y += other.y;
  return *this;
}
T_VECTOR2D& T_VECTOR2D::operator-=(const T_VECTOR2D& other) {
  x -= other.x;
  y -= other.y;
  return *this;
}

T_VECTOR2D& T_VECTOR2D::Set(double px, double py) {
  x = px;
  y = py;
  return *this;
}

double T_VECTOR2D::length() const { return std::pow(x * x + y * y, 0.5); }

T_VECTOR2D T_VECTOR2D::normal() const {
  const double len = length();
  // The zero vector has no direction: it stays zero instead of becoming NaN.
  if (len == 0.0) return T_VECTOR2D(0.0, 0.0);
  return *this / len;
}

double T_VECTOR2D::Angle() const { return CMathFunc::GetAngle(0.0, 0.0, x, y, 1); }

T_VECTOR2D& T_VECTOR2D::rotateBy(double angle) {
  // The rotation routine takes three coordinates by reference; this z only fills the third place
  // and is dropped.
  double z = 0.0;
  CMathFunc::mathRotateZ(angle, x, y, z);
  return *this;
}

// ---------------------------------------------------------------------------------------
// T_LINE2D_G

T_LINE2D_G::T_LINE2D_G() : bArc(0), dRadius(0.0), nDir(1) { Initialize(); }

T_LINE2D_G::T_LINE2D_G(const T_LINE2D_G& other)
    : p1(other.p1),
      p2(other.p2),
      bArc(other.bArc),
      pc(other.pc),
      dRadius(other.dRadius),
      nDir(other.nDir) {}

T_LINE2D_G& T_LINE2D_G::operator=(const T_LINE2D_G& other) {
  p1 = other.p1;
  p2 = other.p2;
  bArc = other.bArc;
  pc = other.pc;
  dRadius = other.dRadius;
  nDir = other.nDir;
  return *this;
}

void T_LINE2D_G::Initialize() {
  p1.Set(0.0, 0.0);
  p2.Set(0.0, 0.0);
  bArc = 0;
  pc.Set(0.0, 0.0);
  dRadius = 0.0;
  nDir = 1;
}

T_LINE2D_G& T_LINE2D_G::Set(const T_POINT2D& start, const T_POINT2D& end) {
  const T_POINT2D s = start, e = end;  // the arguments may be fields of this record
  Initialize();
  p1 = s;
  p2 = e;
  return *this;
}

T_LINE2D_G& T_LINE2D_G::Set(const T_POINT2D& start, const T_POINT2D& end,
                            const T_ARC2D_INFO& info) {
  const T_ARC2D_INFO arc = info;
  Set(start, end);
  bArc = arc.bArc;
  pc = arc.pc;
  dRadius = arc.dRadius;
  nDir = arc.nDir;
  return *this;
}

T_LINE2D_G& T_LINE2D_G::Set(const T_POINT2D& start, const T_POINT2D& end, int kind,
                            const T_POINT2D& centre, int dir) {
  // Radius and centre are both captured before Set clears the record, so centre may be this
  // record's own pc. Only start determines the radius: start (3, 4) about the origin gives 5, and
  // end is stored as given even if its distance differs.
  const double r = CMathFunc::mathLength(start.x, start.y, centre.x, centre.y);
  T_ARC2D_INFO info;
  info.Set(centre, r, dir, kind);
  return Set(start, end, info);
}

int T_LINE2D_G::GetMBR2D(T_REGION2D& out, double margin) const {
  ZYR_ASSERT(margin >= 0.0);
  out.Set(std::fmin(p1.x, p2.x), std::fmin(p1.y, p2.y), std::fmax(p1.x, p2.x),
          std::fmax(p1.y, p2.y));
  if (bArc != 0) {
    const double cMinX = pc.x - dRadius, cMinY = pc.y - dRadius;
    const double cMaxX = pc.x + dRadius, cMaxY = pc.y + dRadius;
    double a1 = directionFromX(p1.x - pc.x, p1.y - pc.y);
    double a2 = directionFromX(p2.x - pc.x, p2.y - pc.y);
    // A clockwise arc spans the same points as the counter-clockwise one from p2 to p1.
    if (nDir == 0) std::swap(a1, a2);
    if (a1 < 0.0) a1 += 360.0;
    if (a2 < 0.0) a2 += 360.0;
    if (a2 < a1) a2 += 360.0;
    // Every axis direction inside the span pushes one side out to the circle's side.
    for (int k = 0; k <= 8; ++k) {
      const double angle = 90.0 * k;
      if (angle < a1 || angle > a2) continue;
      switch (k % 4) {
        case 0:
          if (cMaxX > out.ptMax.x) out.ptMax.x = cMaxX;
          break;
        case 1:
          if (cMaxY > out.ptMax.y) out.ptMax.y = cMaxY;
          break;
        case 2:
          if (cMinX < out.ptMin.x) out.ptMin.x = cMinX;
          break;
        default:
          if (cMinY < out.ptMin.y) out.ptMin.y = cMinY;
          break;
      }
    }
  }
  out.ptMin.x -= margin;
  out.ptMin.y -= margin;
  out.ptMax.x += margin;
  out.ptMax.y += margin;
  return 1;
}

// ---------------------------------------------------------------------------------------
// T_LINE_G: construction and measures

T_LINE_G::T_LINE_G() : bArc(0), dRadius(0.0), dBetaAng(0.0) { Initialize(); }

T_LINE_G::T_LINE_G(const T_LINE_G& other)
    : p1(other.p1),
      p2(other.p2),
      bArc(other.bArc),
      dRadius(other.dRadius),
      dBetaAng(other.dBetaAng),
      pc(other.pc),
      vecNormal(other.vecNormal) {}

T_LINE_G& T_LINE_G::operator=(const T_LINE_G& other) {
  p1 = other.p1;
  p2 = other.p2;
  bArc = other.bArc;
  dRadius = other.dRadius;
  dBetaAng = other.dBetaAng;
  pc = other.pc;
  vecNormal = other.vecNormal;
  return *this;
}

void T_LINE_G::Initialize() {
  p1.Set(0.0, 0.0, 0.0);
  p2.Set(0.0, 0.0, 0.0);
  bArc = 0;
  dRadius = 0.0;
  dBetaAng = 0.0;
  pc.Set(0.0, 0.0, 0.0);
  vecNormal.Set(0.0, 0.0, 1.0);
}

// The points are taken by value so that callers may pass this record's own fields; through
// references, Initialize would zero them before they were stored.
T_LINE_G& T_LINE_G::Set(T_POINT3D start, T_POINT3D end) {
  Initialize();
  p1 = start;
  p2 = end;
  return *this;
}

namespace {

// The edge about centre in the plane normal to normal, whatever the distance of its ends.
void setAboutCentre(T_LINE_G& g, const T_POINT3D& start, const T_POINT3D& end, int kind, const T_POINT3D& centre,
                    const T_POINT3D& normal) {
  g.Initialize();
  const double r = distance3(start, centre);

  double axes[3][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
  const int framed = CGeomFunc::calcLineLocalVector(start, end, 0.0, axes);
  ZYR_ASSERT(framed);

  double beta = 0.0;
  if (CMathFunc::mathLength(normal.x, normal.y, normal.z) != 0.0) {
    if (start.z == end.z && normal.x == 0.0 && normal.y == 0.0) {
      beta = normal.z > 0.0 ? 0.0 : 180.0;
    } else {
      // The member frame whose z is the normal: y = n x x, z = x x y. Both rows are made unit
      // so that a normal of any length gives the same beta angle.
      double n[3];
      toArray(normal, n);
      double y[3], z[3];
      CMathFunc::mathCross(n, axes[0], y);
      CMathFunc::mathNormalize(y, y);
      CMathFunc::mathCross(axes[0], y, z);
      CMathFunc::mathNormalize(z, z);
      for (int i = 0; i < 3; ++i) {
        axes[1][i] = y[i];
        axes[2][i] = z[i];
      }
      beta = CGeomFunc::calcLineLocalAngle(start, end, axes);
    }
  }

  g.p1 = start;
  g.p2 = end;
  g.bArc = kind;
  g.pc = centre;
  g.vecNormal = normal;
  if (kind != 0) {
    double n[3];
    toArray(normal, n);
    if (CMathFunc::mathNormalize(n, n)) g.vecNormal.Set(n[0], n[1], n[2]);
  }
  g.dRadius = r;
  g.dBetaAng = beta;
}

}  // namespace

T_LINE_G& T_LINE_G::Set(T_POINT3D start, T_POINT3D end, int kind, T_POINT3D centre,
                        T_POINT3D normal) {
  if (start.IsSame(end, 1e-4)) return Set(start, end);
  setAboutCentre(*this, start, end, kind, centre, normal);
  return *this;
}

T_LINE_G& T_LINE_G::Set(T_POINT3D start, T_POINT3D end, int kind, double width, double beta) {
  // Without a chord there is no local y to measure the width along, so width and beta are dropped
  // as well. The limit is tighter here than in the overload that takes a centre.
  if (start.IsSame(end, 1e-8)) return Set(start, end);
  Initialize();
  double axes[3][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
  const int framed = CGeomFunc::calcLineLocalVector(start, end, beta, axes);
  ZYR_ASSERT(framed);

  // The arc is fixed by three points: both ends and the crown q, which lies width from the chord's
  // middle against the local y. For a chord from (0, 0, 0) to (8, 0, 0), width 2 and local y = (0,
  // 1, 0), q is (4, -2, 0), which gives the centre (4, 3, 0) and the radius 5.
  const T_POINT3D m = midpoint(start, end);
  const double q[3] = {m.x - width * axes[1][0], m.y - width * axes[1][1],
                       m.z - width * axes[1][2]};
  double s[3], e[3];
  toArray(start, s);
  toArray(end, e);
  // Collinear points (no rise) have no circle: the centre stays at the origin.
  double c[3] = {0.0, 0.0, 0.0};
  double arcAxes[3][3];
  const int circle = CArcUtil::CalcCurvInfoFrom3P(s, q, e, c, arcAxes);
  // An arc without a circle would run about the origin: it is the straight chord instead.
  ZYR_ASSERT(circle || kind == 0);

  p1 = start;
  p2 = end;
  bArc = circle ? kind : 0;
  pc.Set(c[0], c[1], c[2]);
  // Read this value only while bArc is nonzero: without a circle pc is the origin, and this is
  // merely the start's distance from there.
  dRadius = distance3(pc, start);
  dBetaAng = beta;
  // The frame's z serves as the normal. In the example above it is (0, 0, 1), and a
  // counter-clockwise turn about it leads from the start through q to the end.
  vecNormal.Set(axes[2][0], axes[2][1], axes[2][2]);
  return *this;
}

double T_LINE_G::GetRadius() const { return dRadius; }

int T_LINE_G::GetLineBetaAng(double& out) const {
  out = dBetaAng;
  return 1;
}

double T_LINE_G::GetAngleOf(const T_POINT3D& a, const T_POINT3D& b) const {
  ZYR_ASSERT(bArc != 0);
  if (bArc == 0) return 0.0;
  bool clockwise = false;
  const double t = angleAtCentre(pc, vecNormal, a, b, clockwise);
  return clockwise ? 360.0 - t : t;
}

double T_LINE_G::GetLineAngleFromP1(const T_POINT3D& q) const { return GetAngleOf(p1, q); }

double T_LINE_G::GetLineAngle() const { return GetLineAngleFromP1(p2); }

double T_LINE_G::GetLineLength() const {
  if (bArc == 0) return distance3(p1, p2);
  // The arc's share of the full circumference: radius 5 and 180 degrees give about 15.71.
  return 2.0 * CMathFunc::m_pi * dRadius * (GetLineAngle() / 360.0);
}

double T_LINE_G::GetLineArea() const {
  ZYR_ASSERT(bArc != 0);
  if (bArc == 0) return 0.0;
  const double theta = GetLineAngle();
  ZYR_ASSERT(theta != 0.0);
  if (theta == 0.0) return 0.0;
  const double R = dRadius;
  ZYR_ASSERT(R > 0.0);
  const double sector = R * R * theta * 0.5 * CMathFunc::m_trrad;
  const double c = distance3(p1, p2);
  // A chord a rounding longer than the diameter gives a triangle of no height, not NaN.
  const double h = CMathFunc::mathSqrt(R * R - (c / 2.0) * (c / 2.0));
  const double triangle = c * 0.5 * h;
  switch (CCompFunc::CompRealTol(theta, 180.0, 1e-8)) {
    case 0:
      return sector;
    case -1:
      // A flat arc's segment is a sliver: sector and triangle agree in all but their last digits,
      // so their difference kept only the rounding of the sector (a chord of 1000 with a rise of
      // 1e-4 had 0.06689 for 0.06667, with a rise of 1e-6 none). It is R^2 (t - sin t) / 2, the
      // same area, with t - sin t from its series.
      if (theta * CMathFunc::m_trrad < 0.5) return R * R * 0.5 * angleLessSine(theta * CMathFunc::m_trrad);
      return sector - triangle;
    default:
      return sector + triangle;
  }
}

int T_LINE_G::GetLineWidth(double& out) const {
  out = 0.0;
  if (bArc == 0) return 1;
  const double R = dRadius;
  const double half = distance3(p1, p2) / 2.0;
  if (CCompFunc::CompRealTol(half, R, 1e-12) == 0) {
    out = R;
    return 1;
  }
  double d = 0.0;
  if (R - half >= 0.0) {
    d = std::sqrt(R * R - half * half);
  } else {
    ZYR_ASSERT(R - half >= 0.0);
  }
  const double theta = GetLineAngle();
  ZYR_ASSERT(theta != 0.0);
  if (theta == 0.0) return 0;
  switch (CCompFunc::CompRealTol(theta, 180.0, 1e-12)) {
    case 0:
      out = R;
      break;
    case -1:
      // R - d, as the square of the half chord over R + d: the difference cancels to the
      // rounding of the radius on a flat arc, whose rise is far smaller.
      out = R - half >= 0.0 ? half * half / (R + d) : R - d;
      break;
    default:
      out = R + d;
      break;
  }
  return 1;
}

int T_LINE_G::GetLineCenter(T_POINT3D& out) const {
  if (bArc == 0) {
    out = midpoint(p1, p2);
    return 1;
  }
  // Half the running angle from p1 gives the crown also for arcs over 180 degrees, where the
  // chord's middle would point to the wrong side of the centre.
  out = turned(p1, GetLineAngle() / 2.0, pc, vecNormal);
  return ontoCircle(pc, dRadius, out);
}

int T_LINE_G::GetLineLocalAxis(double axes[3][3]) const {
  // A straight edge reports its frame for beta 0; dBetaAng is not applied here.
  if (bArc == 0) return CGeomFunc::calcLineLocalVector(p1, p2, 0.0, axes);
  T_POINT3D x, z;
  const int hasX = unit(minus(p2, p1), x);
  ZYR_ASSERT(hasX);
  if (!hasX) return 0;
  const int hasZ = unit(vecNormal, z);
  ZYR_ASSERT(hasZ);
  if (!hasZ) return 0;
  // The normal is only the first approximation of z. Computing y across it and then z from x and y
  // makes the rows perpendicular; y and z are of unit length when the normal is perpendicular to
  // the chord.
  const T_POINT3D y = cross3(z, x);
  z = cross3(x, y);
  const T_POINT3D rows[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    axes[i][0] = rows[i].x;
    axes[i][1] = rows[i].y;
    axes[i][2] = rows[i].z;
  }
  return 1;
}

void T_LINE_G::ReverseDir() {
  const T_POINT3D start = p2, end = p1, centre = pc, normal(-vecNormal.x, -vecNormal.y, -vecNormal.z);
  // Setting an arc about its centre takes ends within 1e-4 of each other for a straight segment,
  // but an arc so small (set from its rise, or filled in by its caller) is a sound record: it
  // stays the same arc, run the other way, while its chord has local axes.
  if (bArc != 0 && start.IsSame(end, 1e-4) && distance3(start, end) >= 1e-8) {
    setAboutCentre(*this, start, end, bArc, centre, normal);
    return;
  }
  Set(start, end, bArc, centre, normal);
}

int T_LINE_G::MoveTo(const T_POINT3D& start, const T_POINT3D& end) {
  if (bArc == 0) {
    const T_POINT3D newStart = start, newEnd = end;  // the arguments may be fields of this record
    p1 = newStart;
    p2 = newEnd;
    return 1;
  }
  double w = 0.0;
  if (!GetLineWidth(w)) return 0;
  ZYR_ASSERT(w != 0.0);
  if (w == 0.0) return 0;
  double axes[3][3];
  const int framed = CGeomFunc::calcLineLocalVector(start, end, dBetaAng, axes);
  ZYR_ASSERT(framed);
  if (!framed) return 0;
  const T_POINT3D m = midpoint(start, end);
  const double q[3] = {m.x - w * axes[1][0], m.y - w * axes[1][1], m.z - w * axes[1][2]};
  double s[3], e[3], c[3], n[3];
  toArray(start, s);
  toArray(end, e);
  if (!CArcUtil::CalcCurvInfoFrom3P(s, q, e, c, n)) return 0;
  const T_POINT3D newStart = start, newEnd = end;  // the arguments may be fields of this record
  p1 = newStart;
  p2 = newEnd;
  pc.Set(c[0], c[1], c[2]);
  vecNormal.Set(n[0], n[1], n[2]);
  dRadius = distance3(newStart, pc);
  return 1;
}

// ---------------------------------------------------------------------------------------
// T_LINE_G: positions, tangents and distances

int T_LINE_G::ProjectToLine(T_POINT3D& p) const {
  if (bArc == 0) {
    T_POINT3D dir;
    if (!unit(minus(p2, p1), dir)) return 0;
    double fx, fy, fz;
    CMathFunc::mathPLCrossPoint(p1.x, p1.y, p1.z, dir.x, dir.y, dir.z, p.x, p.y, p.z, fx, fy,
                                fz);
    p.Set(fx, fy, fz);
    return 1;
  }
  T_POINT3D q = p;
  if (!ontoCircle(pc, dRadius, q)) return 0;
  p = q;
  return 1;
}

int T_LINE_G::GetPosByLength(T_POINT3D& out, double length, int plan) const {
  if (bArc == 0) {
    const T_POINT3D full = minus(p2, p1);
    T_POINT3D d = full;
    // Without z, d becomes the unit direction in plan, and a vertical segment is refused because
    // it has no length there. For p1 at the origin, p2 = (3, 4, 10) and length 2.5, the plan
    // length is 5, so the point is (1.5, 2) in plan and z is 10 * 2.5 / 5 = 5.
    if (plan != 0) d.z = 0.0;
    if (!unit(d, d)) return 0;
    T_POINT3D q(p1.x + length * d.x, p1.y + length * d.y, p1.z + length * d.z);
    if (plan != 0) {
      // A length in plan is a fraction of the plan length; z follows the same fraction so
      // that the point stays on the segment.
      const double planLength = std::hypot(full.x, full.y);
      q.z = p1.z + full.z * length / planLength;
    }
    out = q;
    return 1;
  }
  const double R = dRadius;
  // An arc of no radius has no angle for a length: refused instead of a point of NaNs.
  ZYR_ASSERT(R > 0.0);
  if (!(R > 0.0)) return 0;
  // Length over radius is the angle in radians, converted to degrees for the rotation: 15.708 on a
  // radius of 10 is 90 degrees. plan has no effect on arcs, and the length is not limited to the
  // edge, so a larger one continues along the circle.
  const double theta = length / R * CMathFunc::m_trang;
  out = turned(p1, theta, pc, vecNormal);
  return ontoCircle(pc, R, out);
}

int T_LINE_G::GetPosByRatio(T_POINT3D& out, double ratio) const {
  // Only negative ratios are refused; a ratio above 1 gives a point beyond p2, which
  // GetTagentVectorByRatio does not accept.
  if (ratio < 0.0) return 0;
  return GetPosByLength(out, ratio * GetLineLength(), 0);
}

int T_LINE_G::GetPosByAngle(T_POINT3D& out, double angle) const {
  if (bArc == 0) return 0;
  // The angle is turned into an arc length, from which GetPosByLength recovers the same angle.
  return GetPosByLength(out, 2.0 * CMathFunc::m_pi * dRadius * angle / 360.0, 1);
}

int T_LINE_G::GetTagentVectorByLength(double length, T_POINT3D& out) const {
  T_POINT3D t;
  if (bArc == 0) {
    t = minus(p2, p1);
  } else {
    T_POINT3D q;
    const int placed = GetPosByLength(q, length, 0);
    ZYR_ASSERT(placed);
    if (!placed) return 0;
    // The order of the factors sets the running direction. With the centre at the origin, q = (1,
    // 0, 0) and the normal (0, 0, 1), the product of (-1, 0, 0) and the normal is (0, 1, 0), the
    // counter-clockwise tangent; exchanged factors would point backwards.
    t = cross3(minus(pc, q), vecNormal);
  }
  const int hasUnit = unit(t, t);
  ZYR_ASSERT(hasUnit);
  if (!hasUnit) return 0;
  out = t;
  return 1;
}

int T_LINE_G::GetTagentVectorByRatio(double ratio, T_POINT3D& out) const {
  if (ratio < 0.0 || ratio > 1.0) return 0;
  return GetTagentVectorByLength(ratio * GetLineLength(), out);
}

int T_LINE_G::GetDistOnChordFromP1_2D(const T_POINT3D& p, double& out) const {
  T_POINT3D q = p;
  // Projecting first also serves as a check: an edge of no length, or a point at the arc's centre,
  // has no position along the edge and is refused even if p equals p1.
  if (!ProjectToLine(q)) {
    out = 0.0;
    return 0;
  }
  if (p == p1) {
    out = 0.0;
    return 1;
  }
  if (bArc == 0) {
    T_POINT3D dir;
    if (!unit(minus(p2, p1), dir)) return 0;
    // Negative for a point behind p1.
    out = dot3(minus(q, p1), dir);
    return 1;
  }
  // p can be used instead of q, since projection along the ray does not change the angle. The
  // result is not negative: on a radius of 10, a point 90 degrees before p1 counts as 270 degrees
  // after it, about 47.12.
  out = 2.0 * CMathFunc::m_pi * dRadius * GetLineAngleFromP1(p) / 360.0;
  return 1;
}

int T_LINE_G::GetDistOnChord_2D(const T_POINT3D& a, const T_POINT3D& b, double& out) const {
  out = 0.0;
  double da = 0.0, db = 0.0;
  if (!GetDistOnChordFromP1_2D(a, da) || !GetDistOnChordFromP1_2D(b, db)) return 0;
  // Both distances start at p1, so the result is negative when b comes before a.
  out = db - da;
  return 1;
}

int T_LINE_G::GetDistOnChord_2D(double ax, double ay, double az, double bx, double by,
                                double bz, double& out) const {
  return GetDistOnChord_2D(T_POINT3D(ax, ay, az), T_POINT3D(bx, by, bz), out);
}

double T_LINE_G::GetDistance(const T_POINT3D& p) const {
  if (bArc == 0) {
    double a[3], b[3], q[3];
    toArray(p1, a);
    toArray(p2, b);
    toArray(p, q);
    return CMathFunc::mathDistanceToLine(a, b, q);
  }
  return std::fabs(dRadius - distance3(p, pc));
}

// ---------------------------------------------------------------------------------------
// T_LINE_G: comparison, sorting and extreme points

int T_LINE_G::IsSameLine(const T_LINE_G& other, double tol, int sameDir) const {
  ZYR_ASSERT(tol >= 0.0);
  if (bArc != other.bArc) return 0;
  bool opposite = false;
  if (p1.IsSame(other.p1, tol)) {
    if (!p2.IsSame(other.p2, tol)) return 0;
  } else {
    if (sameDir != 0) return 0;
    if (!p1.IsSame(other.p2, tol) || !p2.IsSame(other.p1, tol)) return 0;
    opposite = true;
  }
  if (bArc == 0) return 1;

  const double Rb = std::fmax(dRadius, other.dRadius);
  const double Rs = std::fmin(dRadius, other.dRadius);
  // Two circles of no radius have the same radius; one of no radius differs from any other.
  const double relative = Rs != 0.0 ? std::fabs((Rb - Rs) / Rs) : (Rb == 0.0 ? 0.0 : 1.0);
  if (relative > 0.05) return 0;

  T_POINT3D n1 = vecNormal, n2 = other.vecNormal;
  unit(n1, n1);
  unit(n2, n2);
  if (opposite) n2.Set(-n2.x, -n2.y, -n2.z);
  if (!n1.IsSame(n2, tol)) return 0;

  // One radius and normal over one chord still leave two circles, mirrored in the chord: the
  // minor arc of one and the major arc of the other. Centres on opposite sides of the chord
  // (each farther off it than tol) are two different edges.
  T_POINT3D side;
  if (unit(cross3(n1, minus(p2, p1)), side)) {
    const T_POINT3D m = midpoint(p1, p2);
    const double d1 = dot3(minus(pc, m), side), d2 = dot3(minus(other.pc, m), side);
    if ((d1 > tol && d2 < -tol) || (d1 < -tol && d2 > tol)) return 0;
  }
  return 1;
}

int T_LINE_G::IsContinuousLine(const T_LINE_G& other, double tol, int sameDir) const {
  if (bArc != other.bArc) return 0;
  // The first pair that meets decides, so the order of the tests matters when more than one pair
  // lies within tol.
  int join = 0;
  if (p1.IsSame(other.p1, tol))
    join = 1;
  else if (p1.IsSame(other.p2, tol))
    join = 2;
  else if (p2.IsSame(other.p1, tol))
    join = 3;
  else if (p2.IsSame(other.p2, tol))
    join = 4;
  if (join == 0) return 0;

  T_POINT3D middle;
  const int hasMiddle = other.GetLineCenter(middle);
  ZYR_ASSERT(hasMiddle);
  if (!hasMiddle) return 0;
  // An arc's projection runs along the ray from its centre, so it keeps every point of the
  // circle's sphere: the probes must lie in the arc's plane too, or an arc in another plane
  // through the same sphere would count as continuing this one.
  T_POINT3D axis;
  const bool inPlane = bArc != 0 && unit(vecNormal, axis);
  // The ends alone would not tell two arcs apart, since circles of different radius can cross at
  // two shared points. The middle point settles it: a probe that projection moves by more than tol
  // on some axis is not on this line or circle.
  const T_POINT3D probes[3] = {other.p1, other.p2, middle};
  for (const T_POINT3D& probe : probes) {
    T_POINT3D q = probe;
    const int projected = ProjectToLine(q);
    ZYR_ASSERT(projected);
    if (!projected) return 0;
    if (!q.IsSame(probe, tol)) return 0;
    if (inPlane && std::fabs(dot3(minus(probe, pc), axis)) > tol) return 0;
  }
  // Joins 2 and 3 connect one edge's end with the other's start, so both run the same way. Start
  // to start and end to end are accepted only when the direction does not matter.
  const bool headToTail = join == 2 || join == 3;
  if (sameDir != 0) return headToTail ? 1 : 0;
  return 1;
}

int T_LINE_G::SortByDist(CArray<T_POINT3D>& points, double tol, CArray<int>& order) const {
  const int n = points.GetSize();
  ZYR_ASSERT(n > 0);
  if (n <= 0) return 0;
  if (n == 1) {
    // order receives the indices of the points handed in, whatever it held before.
    order.RemoveAll();
    order.Add(0);
    return 1;
  }
  std::vector<double> keys(static_cast<size_t>(n));
  std::vector<int> index(static_cast<size_t>(n));
  if (bArc == 0) {
    T_POINT3D dir;
    if (!unit(minus(p2, p1), dir)) return 0;
    for (int i = 0; i < n; ++i) keys[static_cast<size_t>(i)] = dot3(points[i], dir);
  } else {
    for (int i = 0; i < n; ++i) {
      // The angle from p1 about the arc's own normal, so that the points come in the arc's
      // running order whichever way the normal points; a point on p1 keeps its key near 0.
      bool clockwise = false;
      double key = angleAtCentre(pc, vecNormal, p1, points[i], clockwise);
      if (clockwise) key = -key;
      if (key < 0.0 && distance3(points[i], p1) > std::fabs(tol)) key += 360.0;
      keys[static_cast<size_t>(i)] = key;
    }
  }
  for (int i = 0; i < n; ++i) index[static_cast<size_t>(i)] = i;
  CQSortD::QSortDblWithIndex(index.data(), keys.data(), static_cast<size_t>(n));

  const CArray<T_POINT3D> copy(points);
  order.RemoveAll();
  for (int i = 0; i < n; ++i) {
    const int from = index[static_cast<size_t>(i)];
    points[i] = copy[from];
    order.Add(from);
  }
  return 1;
}

int T_LINE_G::GetLineBreadth(const double* dir, CArray<T_POINT3D>& out) const {
  out.RemoveAll();
  // A straight edge gives its ends in their own order, whatever dir is.
  if (bArc == 0) {
    out.Add(p1);
    out.Add(p2);
    return 1;
  }
  T_POINT3D u(dir);
  unit(u, u);
  // The direction across dir in the arc's plane, made unit so that the extreme points lie on
  // the circle also for a dir that leaves the plane (a plan direction of an arc that is not in
  // plan). A dir along the normal (or none) has no direction across it in the plane: refused.
  T_POINT3D v;
  if (!unit(cross3(vecNormal, u), v)) return 0;
  // b is the point of the full circle farthest across dir. A point at angle t from b lies R *
  // cos(t) to that side, so the search reduces to the largest and smallest cosine within the arc's
  // span.
  const T_POINT3D b(pc.x + dRadius * v.x, pc.y + dRadius * v.y, pc.z + dRadius * v.z);

  double a1 = GetAngleOf(b, p1);
  const double a2 = GetAngleOf(b, p2);
  // Keeps the span rising when the arc passes through b: 300 to 60 becomes -60 to 60. The loop
  // below then adds 0, with cosine 1 as the maximum, and stops before -180; the minimum, 0.5, lies
  // at the ends.
  if (a1 > a2) a1 -= 360.0;
  // The two ends, then every multiple of 180 degrees inside the span.
  std::vector<double> candidates = {a1, a2};
  for (double t = a2 - std::fmod(a2, 180.0); t > a1; t -= 180.0) candidates.push_back(t);

  double best = -1.7976931348623157e308, worst = 1.7976931348623157e308;
  double bestAngle = a1, worstAngle = a1;
  for (double angle : candidates) {
    const double c = std::cos(angle * CMathFunc::m_trrad);
    if (c > best) {
      best = c;
      bestAngle = angle;
    }
    if (c < worst) {
      worst = c;
      worstAngle = angle;
    }
  }
  // The first point is the farthest along v, the second the farthest against it.
  out.Add(turned(b, bestAngle, pc, vecNormal));
  out.Add(turned(b, worstAngle, pc, vecNormal));
  return 1;
}

int T_LINE_G::GetLineBreadth(double angle, CArray<T_POINT3D>& out) const {
  // The angle is in degrees in plan, counter-clockwise from +x.
  const double a = angle * CMathFunc::m_trrad;
  const double dir[3] = {CMathFunc::mathCos(a), CMathFunc::mathSin(a), 0.0};
  return GetLineBreadth(dir, out);
}

int T_LINE_G::GetMBR2D(T_REGION2D& out, double margin) const {
  T_LINE2D_G plan;
  // A normal pointing up makes the arc run counter-clockwise in plan, one pointing down clockwise.
  // The radius is measured again from the plan coordinates of p1 and pc instead of being taken
  // from dRadius.
  plan.Set(T_POINT2D(p1.x, p1.y), T_POINT2D(p2.x, p2.y), bArc, T_POINT2D(pc.x, pc.y),
           vecNormal.z >= 0.0 ? 1 : 0);
  return plan.GetMBR2D(out, margin);
}
