// CArcUtil: circles through three points, swept angles and the division of arcs.
#include "zyrbase/geometry/ArcUtil.h"

#include <cmath>

#include "zyrbase/geometry/GeomFunc.h"
#include "zyrbase/math/CompFunc.h"
#include "zyrbase/math/MathFunc.h"
#include "zyrbase/math/WholeSteps.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

void difference(const double a[3], const double b[3], double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

double length3(const double v[3]) { return CMathFunc::mathLength(v[0], v[1], v[2]); }

// Most steps of one arc, a multiple of 8. Steps of a full circle this fine leave a chord
// 5e-12 of the radius off the arc, below the rounding that a million successive turns of a
// point gather, so no finer division is more accurate in double precision.
constexpr int kMaxStepCount = 1000000;

}  // namespace

CArcUtil::CArcUtil() = default;
CArcUtil::~CArcUtil() = default;

int CArcUtil::CalcCurvInfoFrom3P(const double p1[3], const double p2[3], const double p3[3],
                                 double centre[3], double axes[3][3]) {
  double P12[3], P23[3], P13[3], P21[3], P32[3], P31[3];
  difference(p1, p2, P12);
  difference(p2, p3, P23);
  difference(p1, p3, P13);
  difference(p2, p1, P21);
  difference(p3, p2, P32);
  difference(p3, p1, P31);
  const double L12 = length3(P12), L23 = length3(P23), L13 = length3(P13);

  double C[3];
  CMathFunc::mathCross(P12, P23, C);
  const double d = 2.0 * length3(C);
  if (std::fabs(d) < 1e-10) return 0;  // collinear or coinciding points
  const double R = L12 * L23 * L13 / d;
  ZYR_ASSERT(std::fabs(R) >= 1e-10);
  if (std::fabs(R) < 1e-10) return 0;

  // The circumcentre from its barycentric weights. They add up to 1, so the centre is p1 moved
  // by the other two weights along the offsets from p1: for close points the weights run into
  // the thousands, and weighting the absolute coordinates carried the rounding of such large
  // products into the centre.
  const double D = 2.0 * NormSquare(C);
  const double beta = NormSquare(P13) * VectorDot(P21, P23) / D;
  const double gamma = NormSquare(P12) * VectorDot(P31, P32) / D;

  double x[3], y[3], z[3];
  difference(p3, p1, x);
  if (!CMathFunc::mathNormalize(x, x)) return 0;
  z[0] = C[0];
  z[1] = C[1];
  z[2] = C[2];
  if (!CMathFunc::mathNormalize(z, z)) return 0;
  CMathFunc::mathCross(z, x, y);
  if (!CMathFunc::mathNormalize(y, y)) return 0;

  double c[3];
  for (int i = 0; i < 3; ++i) c[i] = p1[i] + beta * P21[i] + gamma * P31[i];
  // Points that are no finite numbers, or whose squared offsets overflow, give no circle: the
  // centre or the axes would be NaN.
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(c[i]) || !std::isfinite(x[i]) || !std::isfinite(y[i]) || !std::isfinite(z[i])) return 0;
  for (int i = 0; i < 3; ++i) {
    centre[i] = c[i];
    axes[0][i] = x[i];
    axes[1][i] = y[i];
    axes[2][i] = z[i];
  }
  return 1;
}

int CArcUtil::CalcCurvInfoFrom3P(const double p1[3], const double p2[3], const double p3[3],
                                 double centre[3], double normal[3]) {
  double axes[3][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
  const int found = CalcCurvInfoFrom3P(p1, p2, p3, centre, axes);
  ZYR_ASSERT(found);
  if (!found) return 0;
  for (int i = 0; i < 3; ++i) normal[i] = axes[2][i];
  return 1;
}

int CArcUtil::CalcCurvInfoFrom3P(const double p1[3], const double p2[3], const double p3[3],
                                 double& rise, double& planeAngle) {
  double centre[3] = {0.0, 0.0, 0.0};
  double axes[3][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
  const int found = CalcCurvInfoFrom3P(p1, p2, p3, centre, axes);
  ZYR_ASSERT(found);
  if (!found) return 0;

  // The arc from p1 to p3 counter-clockwise about the turn's normal passes through p2.
  const T_POINT3D start(p1), end(p3);
  T_LINE_G arc;
  arc.Set(start, end, 1, T_POINT3D(centre), T_POINT3D(axes[2]));
  if (arc.bArc == 0) {
    // Setting it up about the centre takes ends within 1e-4 of each other for a straight
    // segment, whose middle lies on the chord: the arc through the three points is kept.
    arc.bArc = 1;
    arc.pc = T_POINT3D(centre);
    arc.vecNormal = T_POINT3D(axes[2]);
    arc.dRadius = CMathFunc::mathLength(p1[0], p1[1], p1[2], centre[0], centre[1], centre[2]);
  }
  T_POINT3D middle;
  const int hasMiddle = arc.GetLineCenter(middle);
  ZYR_ASSERT(hasMiddle);
  if (!hasMiddle) return 0;

  // The rise is taken across the chord: the arc's middle lies on the chord's bisector, but the
  // angle that finds it is an arc cosine, which for a flat arc is off by enough to move the
  // middle along the chord by far more than the rise (a rise of 1e-4 over a chord of 1000 came
  // out 0.23, and one of 1e-6 half the chord, the middle then being p1).
  double offset[3] = {middle.x - (p1[0] + p3[0]) / 2.0, middle.y - (p1[1] + p3[1]) / 2.0,
                      middle.z - (p1[2] + p3[2]) / 2.0};
  const double along = VectorDot(offset, axes[0]);
  for (int i = 0; i < 3; ++i) offset[i] -= along * axes[0][i];
  double angle = CGeomFunc::calcLineLocalAngle(start, end, axes);
  // A plane half a turn from the chord member's comes out as +180 or -180 by the rounding of
  // the two normals, which are opposite only to their last bits: either is the same turn, 180.
  if (CCompFunc::CompRealTol(angle, 180.0, 1e-4) == 0 || CCompFunc::CompRealTol(angle, -180.0, 1e-4) == 0)
    angle = 180.0;
  else if (CCompFunc::CompRealTol(angle, 0.0, 1e-4) == 0)
    angle = 0.0;
  rise = length3(offset);
  planeAngle = angle;
  return 1;
}

double CArcUtil::CalcAngleBetween(T_POINT3D P1, T_POINT3D P2, T_POINT3D centre,
                                  const double normal[3]) {
  const double a[3] = {P1.x, P1.y, P1.z}, b[3] = {P2.x, P2.y, P2.z};
  const double c[3] = {centre.x, centre.y, centre.z};
  return CalcAngleBetween(a, b, c, normal);
}

double CArcUtil::CalcAngleBetween(const double P1[3], const double P2[3],
                                  const double centre[3], const double normal[3]) {
  double r1[3], r2[3], c[3];
  difference(P1, centre, r1);
  difference(P2, centre, r2);
  CMathFunc::mathCross(r1, r2, c);
  // The angle from its sine and cosine together: the arc cosine of the directions' cosine alone
  // loses a flat arc's angle in the rounding of a cosine next to 1 (a chord of 10000 with a
  // rise of 1e-4 swept 2% too far, and with a rise of 1e-5 it swept nothing, an arc of no
  // length). An end point on the centre has no direction: 0, as from the arc cosine.
  double a = 0.0;
  if (length3(r1) >= 1e-10 && length3(r2) >= 1e-10)
    a = std::atan2(length3(c), VectorDot(r1, r2)) * CMathFunc::m_trang;
  else
    a = CMathFunc::mathCrossAngleNormalize(r1, r2);
  if (VectorDot(c, normal) < 0.0) a = 360.0 - a;
  ZYR_ASSERT(a != 0.0);
  return a;
}

void CArcUtil::CalcArcUnitAngle(double arcAngle, double maxStep, double& stepAngle,
                                int& stepCount) {
  ZYR_ASSERT(maxStep > 0.0);
  if (!(maxStep > 0.0)) return;
  // An angle worked out from points comes a hair long as often as not (a quarter circle in
  // inches off the origin swept a hair over 90 degrees: 9 steps of 11.25, rounded up to 16).
  const double steps = whole_steps::Covering(arcAngle, maxStep);
  int n;
  if (!(steps >= 8.0)) {
    // Fewer than 8 steps, and an arc of no angle too (which would divide by a count of 0).
    n = 8;
  } else if (steps > kMaxStepCount) {
    // A step too small to be met: the points would fill memory without being any closer.
    ZYR_ASSERT(!"arc step finer than double precision can use");
    n = kMaxStepCount;
  } else {
    n = static_cast<int>(steps);
    if (n % 8 != 0) n += 8 - n % 8;
  }
  stepCount = n;
  stepAngle = arcAngle / n;
}

int CArcUtil::MakeCurvPoints(T_POINT3D P1, T_POINT3D P2, T_POINT3D centre,
                             const double normal[3], CArray<T_POINT3D>& points, int withEnds,
                             double maxStep, CArray<double>* lengths) {
  points.RemoveAll();
  if (lengths != nullptr) lengths->RemoveAll();

  const double A = CalcAngleBetween(P1, P2, centre, normal);
  ZYR_ASSERT(A > 0.0);
  int count = 8;
  double step = A / 8.0;
  CalcArcUnitAngle(A, maxStep, step, count);

  const double R = CMathFunc::mathLength(P1.x, P1.y, P1.z, centre.x, centre.y, centre.z);
  double running = 0.0;
  T_POINT3D Q = P1;
  if (withEnds != 0) {
    points.Add(P1);
    if (lengths != nullptr) lengths->Add(0.0);
  }
  // An arc of no angle has no interior points: only its end points are given.
  if (A > 0.0) {
    for (int k = 1; k < count; ++k) {
      CMathFunc::mathRotate(step, centre.x, centre.y, centre.z, normal[0], normal[1], normal[2],
                            Q.x, Q.y, Q.z);
      points.Add(Q);
      running += R * step * CMathFunc::m_trrad;
      if (lengths != nullptr) lengths->Add(running);
    }
  }
  if (withEnds != 0) {
    points.Add(P2);
    if (lengths != nullptr) lengths->Add(R * A * CMathFunc::m_trrad);
  }
  ZYR_ASSERT(lengths == nullptr || lengths->GetSize() == points.GetSize());
  return 1;
}

int CArcUtil::MakeCurvPoints_inner(T_POINT3D P1, T_POINT3D P2, double startLength,
                                   double endLength, T_POINT3D centre, const double normal[3],
                                   CArray<T_POINT3D>& output, int withEnds, double maxStep) {
  CArray<T_POINT3D> points;
  CArray<double> lengths;
  if (!MakeCurvPoints(P1, P2, centre, normal, points, withEnds, maxStep, &lengths)) return 0;
  const int n = lengths.GetSize();
  ZYR_ASSERT(n >= 1);
  if (n < 1) return 0;
  ZYR_ASSERT(n == points.GetSize());
  if (n != points.GetSize()) return 0;

  const double tol = 1e-4;
  const double t0 = startLength, t1 = endLength;
  const bool before = CCompFunc::CompRealTol(t0, lengths[0], tol) < 0;
  bool started = false, ended = false;
  // Collected apart and appended only when the whole stretch could be formed.
  CArray<T_POINT3D> stretch;
  T_POINT3D boundary;
  for (int k = 0; k < n; ++k) {
    const double Lk = lengths[k];
    const int startSide = CCompFunc::CompRealTol(t0, Lk, tol);
    if (startSide > 0) continue;
    if (startSide == 0 || before) started = true;
    if (!started && k > 0 && Lk > t0) {
      const double ratio = (t0 - lengths[k - 1]) / (Lk - lengths[k - 1]);
      // A stretch of no length between coinciding points: refused, nothing appended.
      if (!GetMiddlePosByRatio(ratio, points[k - 1], points[k], boundary)) return 0;
      stretch.Add(boundary);
      started = true;
    }
    if (CCompFunc::CompRealTol(t1, Lk, tol) == 0) ended = true;
    if (!ended && k > 0 && Lk > t1) {
      const double ratio = (t1 - lengths[k - 1]) / (Lk - lengths[k - 1]);
      if (!GetMiddlePosByRatio(ratio, points[k - 1], points[k], boundary)) return 0;
      stretch.Add(boundary);
      break;
    }
    stretch.Add(points[k]);
    if (ended) break;
  }
  output.Append(stretch);
  return 1;
}

int CArcUtil::GetMiddlePosByRatio(double ratio, const T_POINT3D& A, const T_POINT3D& B,
                                  T_POINT3D& result) {
  double u[3] = {B.x - A.x, B.y - A.y, B.z - A.z};
  const double d = length3(u) * ratio;
  const int hasUnit = CMathFunc::mathNormalize(u, u);
  ZYR_ASSERT(hasUnit);
  if (!hasUnit) return 0;
  result.Set(A.x + u[0] * d, A.y + u[1] * d, A.z + u[2] * d);
  return 1;
}

double CArcUtil::NormSquare(const double v[3]) { return VectorDot(v, v); }

double CArcUtil::VectorDot(const double u[3], const double v[3]) {
  return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}
