// math_lib: scalar zero tests and rounding, vector and matrix primitives, angles and
// transforms in the plane and in space, point tests and distances, intersections and
// projections, and element measures.
#include "zyrbase/math/math_lib.h"

#include <climits>
#include <cmath>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/RescaledLength.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// The one zero tolerance of the namespace: absolute, never scaled by the operands.
constexpr double kZeroTol = 1e-6;

void sub3(const double* a, const double* b, double* out) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

double dot3(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Truncation toward zero. The rounding functions' domain ends where the integer part leaves
// the int range: beyond it the value saturates and NaN gives 0, so the conversion is always
// defined.
int truncateToInt(double v) {
  const double t = std::trunc(v);
  const bool inRange = t >= static_cast<double>(INT_MIN) && t <= static_cast<double>(INT_MAX);
  ZYR_ASSERT(inRange);
  if (inRange) return static_cast<int>(t);
  if (std::isnan(v)) return 0;
  return (t > 0.0) ? INT_MAX : INT_MIN;
}

}  // namespace

namespace math_lib {

// ---- Scalar tolerances, rounding and angle units ----

bool is_zero(double v) { return kZeroTol > std::fabs(v); }

bool is_not_zero(double v) { return std::fabs(v) > kZeroTol; }

bool approximate(double v, double target, double tol) { return target - tol <= v && v <= target + tol; }

void chop(double& v) {
  if (std::fabs(v) < kZeroTol) v = 0.0;
}

// The last integer of the range stays itself rather than overflow.
int round_off(double v) {
  const int i = truncateToInt(v);
  return (v - i > 0.5 - kZeroTol && i < INT_MAX) ? i + 1 : i;
}

int round_up(double v) {
  const int i = truncateToInt(v);
  return (v - i > kZeroTol && i < INT_MAX) ? i + 1 : i;
}

double radian(double degrees) { return degrees * (4.0 * std::atan(1.0)) / 180.0; }

double degree(double radians) { return radians * 180.0 / (4.0 * std::atan(1.0)); }

double factorial(int n) {
  double result = 1.0;
  // Once the product has overflowed to infinity further factors change nothing.
  for (int k = n; k > 1 && std::isfinite(result); --k) result *= k;
  return result;
}

bool is_equal3(double a, double b, double c) { return !is_not_zero(a - b) && is_zero(a - c); }

double minimum3(double a, double b, double c) {
  const double m = (a < b) ? a : b;
  return (m < c) ? m : c;
}

double maximum3(double a, double b, double c) {
  const double m = (b < a) ? a : b;
  return (c < m) ? m : c;
}

void bound3(double a, double b, double c, double& lo, double& hi) {
  lo = minimum3(a, b, c);
  hi = maximum3(a, b, c);
}

// ---- Clearing and copying ----

void zero_vector_2x1(double v[2]) { v[0] = v[1] = 0.0; }

void zero_vector_3x1(double v[3]) { v[0] = v[1] = v[2] = 0.0; }

void zero_matrix_2x2(double m[2][2]) {
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) m[i][j] = 0.0;
}

void zero_matrix_3x3(double m[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = 0.0;
}

void identity_matrix_2x2(double m[2][2]) {
  zero_matrix_2x2(m);
  m[0][0] = m[1][1] = 1.0;
}

void identity_matrix_3x3(double m[3][3]) {
  zero_matrix_3x3(m);
  m[0][0] = m[1][1] = m[2][2] = 1.0;
}

void copy_vector_2x1(const double src[2], double dst[2]) {
  dst[0] = src[0];
  dst[1] = src[1];
}

void copy_vector_3x1(const double src[3], double dst[3]) {
  dst[0] = src[0];
  dst[1] = src[1];
  dst[2] = src[2];
}

void copy_matrix_2x2(const double src[2][2], double dst[2][2]) {
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) dst[i][j] = src[i][j];
}

void copy_matrix_3x3(const double src[3][3], double dst[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) dst[i][j] = src[i][j];
}

// ---- Products and inverses ----

void multiply_matrix_2x2_vector_2x1(const double m[2][2], const double v[2], double out[2]) {
  zero_vector_2x1(out);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) out[i] += m[i][j] * v[j];
}

void multiply_matrix_3x3_vector_3x1(const double m[3][3], const double v[3], double out[3]) {
  zero_vector_3x1(out);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i] += m[i][j] * v[j];
}

void multiply_matrix_2x2_matrix_2x2(const double a[2][2], const double b[2][2], double c[2][2]) {
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      c[i][j] = 0.0;
      for (int k = 0; k < 2; ++k) c[i][j] += a[i][k] * b[k][j];
    }
}

void multiply_matrix_3x3_matrix_3x3(const double a[3][3], const double b[3][3], double c[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      c[i][j] = 0.0;
      for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
    }
}

void inverse_matrix_2x2(const double a[2][2], double b[2][2]) {
  // The entries are read before B is written: B may be A itself, as for the 3x3 inverse.
  const double a00 = a[0][0], a01 = a[0][1], a10 = a[1][0], a11 = a[1][1];
  const double det = a00 * a11 - a01 * a10;
  if (is_zero(det)) {
    zero_matrix_2x2(b);
    return;
  }
  b[0][0] = a11 / det;
  b[0][1] = -a01 / det;
  b[1][0] = -a10 / det;
  b[1][1] = a00 / det;
}

void inverse_matrix_3x3(const double a[3][3], double b[3][3]) {
  // Cofactors of the first row give the determinant; the adjugate is the transposed matrix
  // of all cofactors.
  const double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  const double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  const double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  if (is_zero(det)) {
    zero_matrix_3x3(b);
    return;
  }
  const double c10 = a[0][2] * a[2][1] - a[0][1] * a[2][2];
  const double c11 = a[0][0] * a[2][2] - a[0][2] * a[2][0];
  const double c12 = a[0][1] * a[2][0] - a[0][0] * a[2][1];
  const double c20 = a[0][1] * a[1][2] - a[0][2] * a[1][1];
  const double c21 = a[0][2] * a[1][0] - a[0][0] * a[1][2];
  const double c22 = a[0][0] * a[1][1] - a[0][1] * a[1][0];
  b[0][0] = c00 / det;
  b[0][1] = c10 / det;
  b[0][2] = c20 / det;
  b[1][0] = c01 / det;
  b[1][1] = c11 / det;
  b[1][2] = c21 / det;
  b[2][0] = c02 / det;
  b[2][1] = c12 / det;
  b[2][2] = c22 / det;
}

// ---- Lengths, distances, cross products, normals and basis ----

double distance_2d(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  return rescaled_length::Length(std::sqrt(std::pow(dx, 2) + std::pow(dy, 2)), dx, dy, 0.0);
}

double distance_2d(const double* p, const double* q) { return distance_2d(p[0], p[1], q[0], q[1]); }

double distance_3d(double x1, double y1, double z1, double x2, double y2, double z2) {
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return rescaled_length::Length(std::sqrt(std::pow(dx, 2) + std::pow(dy, 2) + std::pow(dz, 2)),
                                 dx, dy, dz);
}

double distance_3d(const double* p, const double* q) { return distance_3d(p[0], p[1], p[2], q[0], q[1], q[2]); }

double norm_2d(double x, double y) { return distance_2d(0.0, 0.0, x, y); }

double norm_2d(const double* v) { return norm_2d(v[0], v[1]); }

double norm_3d(double x, double y, double z) { return distance_3d(0.0, 0.0, 0.0, x, y, z); }

double norm_3d(const double* v) { return norm_3d(v[0], v[1], v[2]); }

double normal_2d(const double* a, const double* b) { return a[0] * b[1] - b[0] * a[1]; }

void cross_product_3d(const double* u, const double* v, double* w) {
  w[0] = u[1] * v[2] - v[1] * u[2];
  w[1] = v[0] * u[2] - u[0] * v[2];
  w[2] = u[0] * v[1] - v[0] * u[1];
}

void cross_product_3d(const double* p0, const double* p1, const double* p2, double* w) {
  double u[3], v[3];
  sub3(p1, p0, u);
  sub3(p2, p0, v);
  cross_product_3d(u, v, w);
}

void normal_3d(const double* u, const double* v, double* n) {
  double w[3];
  cross_product_3d(u, v, w);
  // Vectors beyond about 1e154 have a cross product that overflows although its direction is
  // sound: each is then taken over a power of two near its largest component, which keeps it.
  if (std::isinf(w[0]) || std::isinf(w[1]) || std::isinf(w[2])) {
    double su[3], sv[3];
    const double scaleU = rescaled_length::PowerOfTwoScale(rescaled_length::Largest(u[0], u[1], u[2]));
    const double scaleV = rescaled_length::PowerOfTwoScale(rescaled_length::Largest(v[0], v[1], v[2]));
    for (int i = 0; i < 3; ++i) {
      su[i] = u[i] * scaleU;
      sv[i] = v[i] * scaleV;
    }
    cross_product_3d(su, sv, w);
  }
  const double len = norm_3d(w);
  if (kZeroTol > len) {
    zero_vector_3x1(n);
    return;
  }
  for (int i = 0; i < 3; ++i) n[i] = w[i] / len;
}

void normal_3d(const double* p1, const double* p2, const double* p3, double* n) {
  double u[3], v[3];
  sub3(p2, p1, u);
  sub3(p3, p1, v);
  normal_3d(u, v, n);
}

void gram_schmidt_orthonormal_basis_3d(const double* a, const double* b, double* u, double* v) {
  const double la = norm_3d(a);
  if (is_not_zero(la))
    for (int i = 0; i < 3; ++i) u[i] = a[i] / la;
  const double d = dot3(b, u);
  for (int i = 0; i < 3; ++i) v[i] = b[i] - d * u[i];
  const double lv = norm_3d(v);
  if (is_not_zero(lv))
    for (int i = 0; i < 3; ++i) v[i] /= lv;
}

}  // namespace math_lib

namespace {

// Steps shared by angle_2d and angle_3d: the unsigned angle in degrees of the triangle with
// sides la and lb at the vertex and lc opposite it (law of cosines). Angles within the zero
// tolerance of the cosine's ends snap to exactly 0 or 180.
double unsignedAngle(double la, double lb, double lc) {
  double den = 2.0 * la * lb;
  if (kZeroTol > den) return 0.0;
  // Sides beyond about 1e154 square to inf (the cosine came out inf - inf, NaN). The cosine is
  // the same at any scale: such sides are taken over a power of two near the largest.
  if (!std::isfinite(la * la + lb * lb + lc * lc) || !std::isfinite(den)) {
    const double far = std::fmax(la, std::fmax(lb, lc));
    if (std::isfinite(far)) {
      const double scale = rescaled_length::PowerOfTwoScale(far);
      la *= scale;
      lb *= scale;
      lc *= scale;
      den = 2.0 * la * lb;
    }
  }
  const double c = (la * la + lb * lb - lc * lc) / den;
  if (c > 1.0 - kZeroTol) return 0.0;
  if (c < -1.0 + kZeroTol) return 180.0;
  return std::fabs(math_lib::degree(std::acos(c)));
}

// M = M * B, through a copy of M so that no product writes into one of its inputs.
void postMultiply(double m[3][3], const double b[3][3]) {
  double copy[3][3];
  math_lib::copy_matrix_3x3(m, copy);
  math_lib::multiply_matrix_3x3_matrix_3x3(copy, b, m);
}

// p = M p, through a copy of the point.
void applyMatrix(const double m[3][3], double* p) {
  double copy[3];
  math_lib::copy_vector_3x1(p, copy);
  math_lib::multiply_matrix_3x3_vector_3x1(m, copy, p);
}

}  // namespace

namespace math_lib {

// ---- Angles between vectors ----

double angle_2d(double ax, double ay, double bx, double by) {
  const double theta = unsignedAngle(norm_2d(ax, ay), norm_2d(bx, by), norm_2d(bx - ax, by - ay));
  // 0 and 180 carry no sign; the sign of any other angle is the turn from a to b.
  if (theta == 0.0 || theta == 180.0) return theta;
  double cross = ax * by - bx * ay;
  // Vectors beyond about 1e154 can overflow both products (inf - inf is NaN, which read as a
  // turn to the left): each vector is then taken over a power of two near its larger component,
  // which keeps the turn's sign.
  if (std::isnan(cross) && std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by)) {
    const double scaleA = rescaled_length::PowerOfTwoScale(rescaled_length::Largest(ax, ay));
    const double scaleB = rescaled_length::PowerOfTwoScale(rescaled_length::Largest(bx, by));
    cross = (ax * scaleA) * (by * scaleB) - (bx * scaleB) * (ay * scaleA);
  }
  return (cross < 0.0) ? -theta : theta;
}

double angle_2d(const double* a, const double* b) { return angle_2d(a[0], a[1], b[0], b[1]); }

double angle_2d(double x0, double y0, double x1, double y1, double x2, double y2) {
  return angle_2d(x1 - x0, y1 - y0, x2 - x0, y2 - y0);
}

double angle_2d(const double* p0, const double* p1, const double* p2) {
  return angle_2d(p0[0], p0[1], p1[0], p1[1], p2[0], p2[1]);
}

double angle_3d(double ax, double ay, double az, double bx, double by, double bz) {
  return unsignedAngle(norm_3d(ax, ay, az), norm_3d(bx, by, bz), norm_3d(bx - ax, by - ay, bz - az));
}

double angle_3d(const double* a, const double* b) { return angle_3d(a[0], a[1], a[2], b[0], b[1], b[2]); }

double angle_3d(const double* p0, const double* p1, const double* p2) {
  return angle_3d(p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2], p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]);
}

// ---- Plane transforms ----

void translate_2d(double& x, double& y, double dx, double dy) {
  x += dx;
  y += dy;
}

void translate_2d(double* p, double dx, double dy) { translate_2d(p[0], p[1], dx, dy); }

void rotate_2d(double& x, double& y, double angle) {
  double p[2] = {x, y};
  rotate_2d(p, angle);
  x = p[0];
  y = p[1];
}

void rotate_2d(double* p, double angle) {
  const double r = radian(angle);
  const double m[2][2] = {{std::cos(r), -std::sin(r)}, {std::sin(r), std::cos(r)}};
  double copy[2];
  copy_vector_2x1(p, copy);
  multiply_matrix_2x2_vector_2x1(m, copy, p);
}

void rotate_2d(double* p, const double* centre, double angle) {
  // The centre is read before the point is written: it may be the point's own array.
  const double cx = centre[0], cy = centre[1];
  const double r = radian(angle);
  const double dx = p[0] - cx, dy = p[1] - cy;
  p[0] = std::cos(r) * dx - std::sin(r) * dy + cx;
  p[1] = std::sin(r) * dx + std::cos(r) * dy + cy;
}

void mirror_2d(double* p, const double* a, const double* b) {
  if (is_zero(distance_2d(a, b))) return;
  double foot[2];
  // Only an exactly vertical or horizontal line keeps the point's own coordinate: one whose ends
  // differ across by less than the zero tolerance is a tilt that a model in small units sees (at
  // the tolerance 1e-7 a line 1e-3 long rising 1e-7 sent the image of a point 0.01 off it 2e-6
  // off its place), and the projection below serves it.
  if (b[0] - a[0] == 0.0) {
    foot[0] = a[0];
    foot[1] = p[1];
  } else if (b[1] - a[1] == 0.0) {
    foot[0] = p[0];
    foot[1] = a[1];
  } else {
    // Projection onto the line from a: a slope and intercept would lose the foot of a steep
    // line far from the origin (the intercept cancels against m x to all its digits).
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy);
    foot[0] = a[0] + t * dx;
    foot[1] = a[1] + t * dy;
  }
  // Half a turn about the foot of the perpendicular is the reflection.
  rotate_2d(p, foot, 180.0);
}

void transform_2d(double* p, double dx, double dy, double angle) {
  rotate_2d(p, angle);
  translate_2d(p, dx, dy);
}

void inverse_transform_2d(double* p, double dx, double dy, double angle) {
  translate_2d(p, -dx, -dy);
  rotate_2d(p, -angle);
}

// ---- Rotations, mirrors and rigid transforms in space ----

void translate_3d(double* p, double dx, double dy, double dz) {
  p[0] += dx;
  p[1] += dy;
  p[2] += dz;
}

void rotation_matrix_about_x_axis_3d(double m[3][3], double angle) {
  const double r = radian(angle);
  zero_matrix_3x3(m);
  m[0][0] = 1.0;
  m[1][1] = std::cos(r);
  m[1][2] = -std::sin(r);
  m[2][1] = std::sin(r);
  m[2][2] = std::cos(r);
}

void rotation_matrix_about_y_axis_3d(double m[3][3], double angle) {
  const double r = radian(angle);
  zero_matrix_3x3(m);
  m[0][0] = std::cos(r);
  m[0][2] = std::sin(r);
  m[1][1] = 1.0;
  m[2][0] = -std::sin(r);
  m[2][2] = std::cos(r);
}

void rotation_matrix_about_z_axis_3d(double m[3][3], double angle) {
  const double r = radian(angle);
  zero_matrix_3x3(m);
  m[0][0] = std::cos(r);
  m[0][1] = -std::sin(r);
  m[1][0] = std::sin(r);
  m[1][1] = std::cos(r);
  m[2][2] = 1.0;
}

void rotation_matrix_about_general_axis_3d(double m[3][3], const double* a, const double* b, double angle) {
  const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  // Rescaled where the squares overflow (an axis beyond about 1e154 long), as the norms are.
  const double dyz = rescaled_length::Length(std::sqrt(d[1] * d[1] + d[2] * d[2]), 0.0, d[1], d[2]);
  const double len = rescaled_length::Length(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), d[0], d[1], d[2]);
  // An axis of no length has no direction to turn about: the point stays where it is.
  ZYR_ASSERT(!is_zero(len));
  if (is_zero(len)) {
    identity_matrix_3x3(m);
    return;
  }
  // T = Rx Ry carries +z onto the axis direction, so T Rz inverse(T) turns about the axis.
  // An axis along x (no y or z part) needs Ry alone. Any y or z part, however small, takes Rx:
  // without it Ry carries that part as a z part, and the axis (0.001, 7e-7, -7e-7) was turned
  // about a direction 1e-3 off it.
  const bool useRx = dyz > 0.0;
  double rx[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  if (useRx) {
    const double s = d[1] / dyz, c = d[2] / dyz;
    const double r[3][3] = {{1.0, 0.0, 0.0}, {0.0, c, s}, {0.0, -s, c}};
    copy_matrix_3x3(r, rx);
  }
  const double ry[3][3] = {{dyz / len, 0.0, d[0] / len}, {0.0, 1.0, 0.0}, {-d[0] / len, 0.0, dyz / len}};
  if (useRx)
    multiply_matrix_3x3_matrix_3x3(rx, ry, m);
  else
    copy_matrix_3x3(ry, m);
  double work[3][3];
  rotation_matrix_about_z_axis_3d(work, angle);
  postMultiply(m, work);
  inverse_matrix_3x3(ry, work);
  postMultiply(m, work);
  if (useRx) {
    inverse_matrix_3x3(rx, work);
    postMultiply(m, work);
  }
}

void rotation_matrix_from_euler_angle(double m[3][3], double ax, double ay, double az) {
  double rx[3][3], ry[3][3], rz[3][3];
  rotation_matrix_about_x_axis_3d(rx, ax);
  rotation_matrix_about_y_axis_3d(ry, ay);
  rotation_matrix_about_z_axis_3d(rz, az);
  multiply_matrix_3x3_matrix_3x3(rz, ry, m);
  postMultiply(m, rx);
}

void euler_angle_from_rotation_matrix(const double m[3][3], double& ax, double& ay, double& az) {
  // cos(ay), taken from the two entries that carry it without cancellation. Below this bound
  // (ay within about 6e-7 degrees of +-90) ax and az are no longer separable: the general
  // angles lose about eps / cos(ay) and the pole split about cos(ay), both near 1e-8. A band
  // on M[2][0] is no such test: within 1e-4 of -+1 it reached 0.8 degrees from the poles, and
  // the split angles rebuilt a matrix turned that far from the given one.
  constexpr double kPoleCos = 1e-8;
  const double cosY = std::sqrt(m[2][1] * m[2][1] + m[2][2] * m[2][2]);
  const bool nearPlus = cosY < kPoleCos && m[2][0] > 0.0;
  if (cosY >= kPoleCos) {
    ax = degree(std::atan2(m[2][1], m[2][2]));
    ay = degree(std::atan2(-m[2][0], cosY));
    az = degree(std::atan2(m[1][0], m[0][0]));
    return;
  }
  // At ay = +90 the matrix fixes only ax - az, at ay = -90 only ax + az, both through
  // (M[1][1], -M[1][2]) = (cos, sin) of that combination; it is split evenly between ax and az.
  const double half = 0.5 * degree(std::atan2(-m[1][2], m[1][1]));
  ax = half;
  if (!nearPlus) {
    ay = 90.0;
    az = -half;
  } else {
    ay = -90.0;
    az = half;
  }
}

void rotate_about_x_axis_3d(double* p, double angle) {
  double m[3][3];
  rotation_matrix_about_x_axis_3d(m, angle);
  applyMatrix(m, p);
}

void rotate_about_y_axis_3d(double* p, double angle) {
  double m[3][3];
  rotation_matrix_about_y_axis_3d(m, angle);
  applyMatrix(m, p);
}

void rotate_about_z_axis_3d(double* p, double angle) {
  double m[3][3];
  rotation_matrix_about_z_axis_3d(m, angle);
  applyMatrix(m, p);
}

void rotate_about_general_axis_3d(double* p, const double* a, const double* b, double angle) {
  double m[3][3];
  rotation_matrix_about_general_axis_3d(m, a, b, angle);
  // The axis point is read before the point is written (it may be the point's own array).
  const double base[3] = {a[0], a[1], a[2]};
  translate_3d(p, -base[0], -base[1], -base[2]);
  applyMatrix(m, p);
  translate_3d(p, base[0], base[1], base[2]);
}

void mirror_through_xy_plane(double* p, double z0) { p[2] = -(p[2] - z0) + z0; }

void mirror_through_yz_plane(double* p, double x0) { p[0] = -(p[0] - x0) + x0; }

void mirror_through_zx_plane(double* p, double y0) { p[1] = -(p[1] - y0) + y0; }

void mirror_matrix_through_xy_plane(double m[3][3]) {
  identity_matrix_3x3(m);
  m[2][2] = -1.0;
}

void mirror_matrix_through_yz_plane(double m[3][3]) {
  identity_matrix_3x3(m);
  m[0][0] = -1.0;
}

void mirror_matrix_through_zx_plane(double m[3][3]) {
  identity_matrix_3x3(m);
  m[1][1] = -1.0;
}

void transform_3d(double* p, const double* t, const double r[3][3]) {
  applyMatrix(r, p);
  translate_3d(p, t[0], t[1], t[2]);
}

void inverse_transform_3d(double* p, const double* t, const double r[3][3]) {
  double q[3];
  copy_vector_3x1(p, q);
  translate_3d(q, -t[0], -t[1], -t[2]);
  double inv[3][3];
  inverse_matrix_3x3(r, inv);
  multiply_matrix_3x3_vector_3x1(inv, q, p);
}

}  // namespace math_lib

namespace {

// Distance returned for a line or segment of no length.
constexpr double kNoLengthDistance = 1e35;

// The angle at P between the directions to A and B, the measure of every segment test.
// Answers true when P coincides with A or B (within the zero tolerance); otherwise writes
// the angle's cosine and answers false.
bool endPointOrCosine(const double* a, const double* b, const double* p, double& cosine) {
  double u[3], w[3];
  sub3(a, p, u);
  sub3(b, p, w);
  const double lu = math_lib::norm_3d(u), lw = math_lib::norm_3d(w);
  if (math_lib::is_zero(lu) || math_lib::is_zero(lw)) return true;
  cosine = dot3(u, w) / (lu * lw);
  return false;
}

// The segment tests take 2D points as 3D points in the plane z = 0.
struct Point3 {
  double v[3];
};

Point3 lift(double x, double y) { return Point3{{x, y, 0.0}}; }

Point3 lift(const double* p) { return Point3{{p[0], p[1], 0.0}}; }

Point3 point3(double x, double y, double z) { return Point3{{x, y, z}}; }

bool onLine2d(const double* a, const double* b, const double* p, double tol) {
  double cosine = 0.0;
  if (endPointOrCosine(a, b, p, cosine)) return true;
  return std::fabs(cosine + 1.0) < tol;
}

bool onLine3d(const double* a, const double* b, const double* p, double tol) {
  double cosine = 0.0;
  if (endPointOrCosine(a, b, p, cosine)) return true;
  return math_lib::approximate(cosine, -1.0, tol);
}

bool inLine(const double* a, const double* b, const double* p, double tol) {
  double cosine = 0.0;
  if (endPointOrCosine(a, b, p, cosine)) return false;
  return math_lib::approximate(cosine, -1.0, tol);
}

// Distance from P to the segment AB in the plane, for a segment of some length.
double segmentPointDistance(double ax, double ay, double bx, double by, double px, double py) {
  const double toEnds = std::fmin(math_lib::distance_2d(px, py, ax, ay), math_lib::distance_2d(px, py, bx, by));
  const double q = -std::pow(ax - bx, 2) - std::pow(ay - by, 2);
  // The callers refuse segments shorter than the zero tolerance, so q is at least 1e-12 in size:
  // a short segment still has its foot of the perpendicular (the nearer end is up to half its
  // length off for a point beside its middle).
  if (q == 0.0) return toEnds;
  // Position of the foot of the perpendicular along AB: 0 at A, 1 at B.
  double t = ((px - ax) * (ax - bx) + (py - ay) * (ay - by)) / q;
  // A segment beyond about 1e154 long squares to inf, and t came out 0 for any point. The ratio
  // is the same at any scale: the differences are then taken over a power of two near the
  // segment's largest one.
  if (std::isinf(q)) {
    const double scale = rescaled_length::PowerOfTwoScale(rescaled_length::Largest(ax - bx, ay - by));
    const double ux = (px - ax) * scale, uy = (py - ay) * scale;
    const double vx = (ax - bx) * scale, vy = (ay - by) * scale;
    t = -(ux * vx + uy * vy) / (vx * vx + vy * vy);
  }
  if (t <= -kZeroTol || t >= 1.0 + kZeroTol) return toEnds;
  return math_lib::distance_2d(px, py, ax + t * (bx - ax), ay + t * (by - ay));
}

// Distance from P to a segment that the on-segment test accepts, so that the foot of the
// perpendicular lies between the ends. That test bounds an angle, which lets a point stray
// from a long segment by up to 0.00035 of its length: only a point within the zero tolerance
// of the line counts as on it.
double onSegmentDistance(const double* a, const double* b, const double* p) {
  const double d = math_lib::distance_line_point_3d(a, b, p);
  return math_lib::is_zero(d) ? 0.0 : d;
}

// Plane coordinates of X in the basis (u, v) with origin O.
void planeCoordinates(const double* o, const double* u, const double* v, const double* x, double* out) {
  double d[3];
  sub3(x, o, d);
  out[0] = dot3(d, u);
  out[1] = dot3(d, v);
}

}  // namespace

namespace math_lib {

// ---- Point tests ----

bool is_on_line_2d(double ax, double ay, double bx, double by, double px, double py, double tol) {
  return onLine2d(lift(ax, ay).v, lift(bx, by).v, lift(px, py).v, tol);
}

bool is_on_line_2d(const double* a, const double* b, const double* p, double tol) {
  return onLine2d(lift(a).v, lift(b).v, lift(p).v, tol);
}

bool is_on_line_3d(double ax, double ay, double az, double bx, double by, double bz, double px, double py,
                   double pz, double tol) {
  return onLine3d(point3(ax, ay, az).v, point3(bx, by, bz).v, point3(px, py, pz).v, tol);
}

bool is_on_line_3d(const double* a, const double* b, double px, double py, double pz, double tol) {
  return onLine3d(a, b, point3(px, py, pz).v, tol);
}

bool is_on_line_3d(const double* a, const double* b, const double* p, double tol) {
  return onLine3d(a, b, p, tol);
}

bool is_in_line_2d(double ax, double ay, double bx, double by, double px, double py, double tol) {
  return inLine(lift(ax, ay).v, lift(bx, by).v, lift(px, py).v, tol);
}

bool is_in_line_2d(const double* a, const double* b, const double* p, double tol) {
  return inLine(lift(a).v, lift(b).v, lift(p).v, tol);
}

bool is_in_line_3d(double ax, double ay, double az, double bx, double by, double bz, double px, double py,
                   double pz, double tol) {
  return inLine(point3(ax, ay, az).v, point3(bx, by, bz).v, point3(px, py, pz).v, tol);
}

bool is_in_line_3d(const double* a, const double* b, double px, double py, double pz, double tol) {
  return inLine(a, b, point3(px, py, pz).v, tol);
}

bool is_in_line_3d(const double* a, const double* b, const double* p, double tol) { return inLine(a, b, p, tol); }

bool is_on_segment_3d(const double* a, const double* b, const double* p, double tol, double& t) {
  const double len = distance_3d(a, b);
  if (is_zero(len)) return false;
  if (distance_3d(a, p) < tol) {
    t = 0.0;
    return true;
  }
  if (distance_3d(b, p) < tol) {
    t = 1.0;
    return true;
  }
  if (!is_in_line_3d(a, b, p, kZeroTol)) return false;
  t = distance_3d(a, p) / len;
  return true;
}

bool is_in_triangle_2d(const double* p1, const double* p2, const double* p3, const double* p, double tol) {
  if (distance_2d(p, p1) < tol || distance_2d(p, p2) < tol || distance_2d(p, p3) < tol) return true;
  if (is_on_line_2d(p1, p2, p, tol) || is_on_line_2d(p2, p3, p, tol) || is_on_line_2d(p3, p1, p, tol)) return true;
  // The edges seen from P turn through a full circle when P is inside, and not at all when
  // it is outside.
  // angle_2d answers 0 for directions whose lengths multiply to less than half the zero
  // tolerance, so every edge of a triangle below about a millimetre turned through nothing seen
  // from a point inside it: there the turn is the exact one.
  const auto turn = [p](const double* a, const double* b) {
    return exact_angles::AngleNearShortSides(p[0], p[1], a[0], a[1], b[0], b[1]);
  };
  const double a12 = turn(p1, p2), a23 = turn(p2, p3), a31 = turn(p3, p1);
  // An edge seen at exactly 180 degrees has P on it within the angle's own snap, which drops
  // the turn's sign: added as +180 to the negative turns of a clockwise triangle it would cancel
  // them. P lies on the boundary there, as it does for the edge test with a wider tol.
  if (a12 == 180.0 || a23 == 180.0 || a31 == 180.0) return true;
  const double sum = a12 + a23 + a31;
  return std::fabs(sum) > 350.0;
}

bool is_in_triangle_3d(const double* p1, const double* p2, const double* p3, const double* p, double tol) {
  double e1[3], e2[3];
  sub3(p2, p1, e1);
  sub3(p3, p1, e2);
  double u[3] = {0.0, 0.0, 0.0}, v[3] = {0.0, 0.0, 0.0};
  gram_schmidt_orthonormal_basis_3d(e1, e2, u, v);
  if (is_not_zero(norm_3d(u) - 1.0) || is_not_zero(norm_3d(v) - 1.0)) {
    // Vertices in a line, or coinciding, span no plane and leave a basis vector short of unit
    // length: every point was then measured as if it lay on the triangle's line, and (1, 5, 0)
    // was inside (0, 0, 0), (2, 0, 0), (1, 0, 0). Such a triangle is measured in the plane
    // through its longest edge and P, in which P keeps its distance from the triangle.
    double e3[3], w[3];
    sub3(p3, p2, e3);
    const double* longest = e1;
    if (norm_3d(e2) > norm_3d(longest)) longest = e2;
    if (norm_3d(e3) > norm_3d(longest)) longest = e3;
    sub3(p, p1, w);
    zero_vector_3x1(u);
    zero_vector_3x1(v);
    if (is_not_zero(norm_3d(longest)))
      gram_schmidt_orthonormal_basis_3d(longest, w, u, v);
    else
      gram_schmidt_orthonormal_basis_3d(w, longest, u, v);
  }
  const double q1[2] = {0.0, 0.0};
  double q2[2], q3[2], q[2];
  planeCoordinates(p1, u, v, p2, q2);
  planeCoordinates(p1, u, v, p3, q3);
  planeCoordinates(p1, u, v, p, q);
  return is_in_triangle_2d(q1, q2, q3, q, tol);
}

bool are_coplanar_3d(const double* p1, const double* p2, const double* p3, const double* q1, const double* q2,
                     const double* q3, double tol) {
  const double d1 = distance_plane_point_3d(p1, p2, p3, q1);
  const double d2 = distance_plane_point_3d(p1, p2, p3, q2);
  const double d3 = distance_plane_point_3d(p1, p2, p3, q3);
  return !(d1 > tol || d2 > tol || d3 > tol);
}

// ---- Distances ----

double distance_line_point_2d(const double* a, const double* b, const double* p) {
  // Two coincident points fix no line.
  if (is_zero(distance_2d(a, b))) return kNoLengthDistance;
  if (is_zero(b[0] - a[0])) return std::fabs(p[0] - a[0]);
  if (is_zero(b[1] - a[1])) return std::fabs(p[1] - a[1]);
  const double m = (b[1] - a[1]) / (b[0] - a[0]);
  const double k = a[1] - m * a[0];
  return std::fabs(m * p[0] - p[1] + k) / std::sqrt(m * m + 1.0);
}

double distance_line_point_3d(const double* a, const double* b, const double* p) {
  double u[3], w[3], c[3];
  sub3(b, a, u);
  sub3(p, a, w);
  const double lu = norm_3d(u);
  if (is_zero(lu)) return kNoLengthDistance;
  cross_product_3d(u, w, c);
  return norm_3d(c) / lu;
}

double distance_segment_point_2d(const double* a, const double* b, const double* p) {
  if (is_zero(distance_2d(a, b))) return kNoLengthDistance;
  if (is_on_line_2d(a, b, p, kZeroTol)) return onSegmentDistance(lift(a).v, lift(b).v, lift(p).v);
  return segmentPointDistance(a[0], a[1], b[0], b[1], p[0], p[1]);
}

double distance_segment_point_3d(const double* a, const double* b, const double* p) {
  if (is_zero(distance_3d(a, b))) return kNoLengthDistance;
  if (is_on_line_3d(a, b, p, kZeroTol)) return onSegmentDistance(a, b, p);
  // The segment and P span a plane: measure in its coordinates, with A at the origin.
  double ab[3], ap[3];
  sub3(b, a, ab);
  sub3(p, a, ap);
  double u[3] = {0.0, 0.0, 0.0}, v[3];
  gram_schmidt_orthonormal_basis_3d(ab, ap, u, v);
  double qb[2], qp[2];
  planeCoordinates(a, u, v, b, qb);
  planeCoordinates(a, u, v, p, qp);
  return segmentPointDistance(0.0, 0.0, qb[0], qb[1], qp[0], qp[1]);
}

double distance_plane_point_3d(const double* p1, const double* p2, const double* p3, const double* q) {
  double n[3];
  normal_3d(p1, p2, p3, n);
  return distance_plane_point_3d(n, p1, q);
}

double distance_plane_point_3d(const double* n, const double* p0, const double* q) {
  double d[3];
  sub3(q, p0, d);
  return std::fabs(dot3(n, d));
}

double distance_plane_point_normal_3d(const double* p1, const double* p2, const double* p3, const double* q) {
  return distance_plane_point_3d(p1, p2, p3, q);
}

}  // namespace math_lib

namespace {

// Tolerance of the 3D line intersection on coplanarity and skewness: lengths, not cosines.
constexpr double kSkewTol = 0.001;

// (U - W) x (V - W) in the plane: its sign tells on which side of the line UV the point W lies.
double turn(const double* u, const double* v, const double* w) {
  return (u[0] - w[0]) * (v[1] - w[1]) - (u[1] - w[1]) * (v[0] - w[0]);
}

// Unit direction from p to q, for points at least the zero tolerance apart.
bool unitDirection(const double* p, const double* q, double* dir) {
  double d[3];
  sub3(q, p, d);
  const double len = math_lib::norm_3d(d);
  if (math_lib::is_zero(len)) return false;
  for (int i = 0; i < 3; ++i) dir[i] = d[i] / len;
  return true;
}

// Crossing of the infinite 3D lines P1P2 and P3P4: written to x when the segments have a
// length and the lines are neither skew nor parallel.
bool crossLines3d(const double* p1, const double* p2, const double* p3, const double* p4, double* x) {
  double u[3], v[3];
  if (!unitDirection(p1, p2, u) || !unitDirection(p3, p4, v)) return false;
  double d[3], uv[3];
  sub3(p3, p1, d);
  math_lib::cross_product_3d(u, v, uv);
  if (std::fabs(dot3(d, uv)) > kSkewTol) return false;
  // X = P3 + k v on the line P1 + m u: k from the coordinate plane in which the two
  // directions are least parallel (ties: XY, XZ, YZ). Lines within the skew tolerance do not
  // quite meet, and a plane in which the projected directions are nearly parallel divides that
  // skew by the small sine between them: it moved X far down the second line.
  const double c1 = v[0] * u[1] - u[0] * v[1];
  const double c2 = v[0] * u[2] - u[0] * v[2];
  const double c3 = v[1] * u[2] - u[1] * v[2];
  const double a1 = std::fabs(c1), a2 = std::fabs(c2), a3 = std::fabs(c3);
  if (!math_lib::is_not_zero(std::fmax(a1, std::fmax(a2, a3)))) return false;
  double k = 0.0;
  if (a1 >= a2 && a1 >= a3)
    k = (u[0] * d[1] - u[1] * d[0]) / c1;
  else if (a2 >= a3)
    k = (u[0] * d[2] - u[2] * d[0]) / c2;
  else
    k = (u[1] * d[2] - u[2] * d[1]) / c3;
  for (int i = 0; i < 3; ++i) x[i] = p3[i] + k * v[i];
  return true;
}

}  // namespace

namespace math_lib {

// ---- Line intersections ----

bool check_line_line_intersection_2d(const double* a, const double* b, const double* c, const double* d) {
  if (turn(a, b, c) * turn(a, b, d) >= 0.0) return false;
  if (turn(c, d, a) * turn(c, d, b) >= 0.0) return false;
  return true;
}

bool intersect_line_line_2d(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                            double& s, double& t) {
  if (is_zero(distance_2d(x1, y1, x2, y2)) || is_zero(distance_2d(x3, y3, x4, y4))) return false;
  // Cross product of the two unnormalised directions: the parallel test scales with both lengths.
  const double den = (x3 - x4) * (y1 - y2) - (x1 - x2) * (y3 - y4);
  if (is_zero(den)) return false;
  s = ((x4 - x3) * (y3 - y1) + (x3 - x1) * (y3 - y4)) / den;
  t = ((x3 - x1) * (y1 - y2) + (x2 - x1) * (y3 - y1)) / den;
  return -kZeroTol < s && s < 1.0 + kZeroTol && -kZeroTol < t && t < 1.0 + kZeroTol;
}

bool intersect_line_line_2d(const double* p1, const double* p2, const double* p3, const double* p4, double& s,
                            double& t) {
  return intersect_line_line_2d(p1[0], p1[1], p2[0], p2[1], p3[0], p3[1], p4[0], p4[1], s, t);
}

bool intersect_line_line_2d(const double* p1, const double* p2, const double* p3, const double* p4,
                            double* point) {
  double s = 0.0, t = 0.0;
  if (!intersect_line_line_2d(p1, p2, p3, p4, s, t)) return false;
  const double x = p1[0] + s * (p2[0] - p1[0]);
  const double y = p1[1] + s * (p2[1] - p1[1]);
  point[0] = x;
  point[1] = y;
  return true;
}

bool intersect_line_line_2d_extension(const double* p1, const double* p2, const double* p3, const double* p4,
                                      double* point) {
  const double l12 = distance_2d(p1, p2), l34 = distance_2d(p3, p4);
  if (is_zero(l12) || is_zero(l34)) return false;
  const double u[2] = {(p2[0] - p1[0]) / l12, (p2[1] - p1[1]) / l12};
  const double v[2] = {(p4[0] - p3[0]) / l34, (p4[1] - p3[1]) / l34};
  // The sine of the angle between the unit directions.
  const double den = v[0] * u[1] - u[0] * v[1];
  if (is_zero(den)) return false;
  const double k = (u[0] * (p3[1] - p1[1]) - u[1] * (p3[0] - p1[0])) / den;
  const double x = p3[0] + k * v[0];
  const double y = p3[1] + k * v[1];
  // Points that are no finite numbers, or lines that meet beyond the range, meet at no point.
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  point[0] = x;
  point[1] = y;
  return true;
}

bool intersect_line_line_3d(const double* p1, const double* p2, const double* p3, const double* p4,
                            double* point) {
  // P4 must lie within the skew tolerance of the plane through the first line and P3. A P3
  // within that tolerance of the first line fixes no such plane (its normal turns with the
  // hair P3 is off the line, and a P4 out of the line's plane always failed), and the lines
  // then pass within the tolerance anyway: the skew test below decides.
  if (!(distance_line_point_3d(p1, p2, p3) <= kSkewTol) && !are_coplanar_3d(p1, p2, p3, p1, p2, p4, kSkewTol))
    return false;
  double x[3];
  if (!crossLines3d(p1, p2, p3, p4, x)) return false;
  // Tested before the point is written: it may be one of the segments' ends.
  const bool onBoth = is_on_line_3d(p1, p2, x, kZeroTol) && is_on_line_3d(p3, p4, x, kZeroTol);
  copy_vector_3x1(x, point);
  return onBoth;
}

bool intersect_line_line_3d(const double* p1, const double* p2, const double* p3, const double* p4, double& s,
                            double& t) {
  double x[3];
  if (!intersect_line_line_3d(p1, p2, p3, p4, x)) return false;
  s = distance_3d(x, p1) / distance_3d(p1, p2);
  t = distance_3d(x, p3) / distance_3d(p3, p4);
  return true;
}

bool intersect_line_line_3d_extension(const double* p1, const double* p2, const double* p3, const double* p4,
                                      double* point) {
  double x[3];
  if (!crossLines3d(p1, p2, p3, p4, x)) return false;
  copy_vector_3x1(x, point);
  return true;
}

bool intersect_triangle_line_3d(const double* p1, const double* p2, const double* p3, const double* a,
                                const double* b) {
  if (is_zero(distance_3d(p1, p2)) || is_zero(distance_3d(p2, p3)) || is_zero(distance_3d(p3, p1))) return false;
  double n[3];
  normal_3d(p1, p2, p3, n);
  double ab[3];
  sub3(b, a, ab);
  const double d = dot3(n, p1);
  const double den = dot3(n, ab);
  // A segment parallel to the plane, or a collinear triangle (zero normal), meets nothing.
  if (is_zero(std::fabs(den))) return false;
  const double t = (d - dot3(n, a)) / den;
  if (t < -kZeroTol || t > 1.0 + kZeroTol) return false;
  const double x[3] = {a[0] + t * ab[0], a[1] + t * ab[1], a[2] + t * ab[2]};
  return is_in_triangle_3d(p1, p2, p3, x, kZeroTol);
}

bool intersect_quadrilateral_line_3d(const double* p1, const double* p2, const double* p3, const double* p4,
                                     const double* a, const double* b) {
  const bool first = intersect_triangle_line_3d(p1, p2, p3, a, b);
  const bool second = intersect_triangle_line_3d(p1, p3, p4, a, b);
  return first || second;
}

// ---- Projections ----

void project_on_line(const double* a, const double* b, const double* p, double* out) {
  if (is_on_line_3d(a, b, p, kZeroTol)) {
    copy_vector_3x1(p, out);
    return;
  }
  // In the plane of the line and P, with A at the origin, the foot lies along u at the
  // length of P's projection.
  double ab[3], ap[3];
  sub3(b, a, ab);
  sub3(p, a, ap);
  double u[3] = {0.0, 0.0, 0.0}, v[3];
  gram_schmidt_orthonormal_basis_3d(ab, ap, u, v);
  const double bp[2] = {dot3(ab, u), dot3(ab, v)};
  const double pp[2] = {dot3(ap, u), dot3(ap, v)};
  // angle_2d answers 0 for vectors whose lengths multiply to less than half the zero tolerance,
  // which put the foot of a point behind A of a line shorter than about a millimetre ahead of
  // A. There the foot is taken from the point's component along u, which is r cos(theta).
  const double r = norm_2d(pp);
  const bool angleSeen = !(kZeroTol > 2.0 * norm_2d(bp) * r);
  const double along = angleSeen ? r * std::cos(radian(angle_2d(0.0, 0.0, bp[0], bp[1], pp[0], pp[1]))) : pp[0];
  const double base[3] = {a[0], a[1], a[2]};
  for (int i = 0; i < 3; ++i) out[i] = base[i] + along * u[i];
}

void project_on_plane_normal(const double* p1, const double* p2, const double* p3, double* q) {
  double n[3];
  cross_product_3d(p1, p2, p3, n);
  project_on_plane_normal(n, p1, q);
}

void project_on_plane_normal(const double* n, const double* p0, double* q) {
  // Only a normal shorter than the zero tolerance fixes no plane, as for normal_3d. Its squared
  // length against the tolerance refused every normal below 0.001, so a plane through three
  // points 0.03 apart left the point where it was, off the plane.
  const double nn = dot3(n, n);
  if (is_zero(std::sqrt(nn))) return;
  const double lambda = (dot3(n, p0) - dot3(n, q)) / nn;
  for (int i = 0; i < 3; ++i) q[i] += lambda * n[i];
}

void project_on_plane_vector(const double* p1, const double* p2, const double* p3, const double* direction,
                             double* q) {
  const double len = norm_3d(direction);
  if (is_zero(len)) {
    project_on_plane_normal(p1, p2, p3, q);
    return;
  }
  double n[3];
  normal_3d(p1, p2, p3, n);
  const double w[3] = {direction[0] / len, direction[1] / len, direction[2] / len};
  const double den = dot3(n, w);
  // A direction parallel to the plane never reaches it; plane points that span no plane
  // give the zero normal and land here too.
  if (is_zero(den)) return;
  const double lambda = (dot3(n, p1) - dot3(n, q)) / den;
  for (int i = 0; i < 3; ++i) q[i] += lambda * w[i];
}

double distance_plane_point_vector_3d(const double* p1, const double* p2, const double* p3,
                                      const double* direction, const double* q) {
  double moved[3];
  copy_vector_3x1(q, moved);
  project_on_plane_vector(p1, p2, p3, direction, moved);
  return distance_3d(q, moved);
}

}  // namespace math_lib

namespace {

// Heron's formula on the three side lengths; the absolute value keeps nearly collinear
// triangles, whose product may come out slightly negative, at a small non-negative area.
double heron(double a, double b, double c) {
  double scale = 1.0;
  const double product = rescaled_length::HeronProduct(a, b, c, scale);
  return std::sqrt(std::fabs(product)) / scale / scale;
}

// Moves each 3D point toward the points' centroid to the fraction f of its distance.
void shrinkToCentroid(double* const* points, int count, double f) {
  if (f < kZeroTol || f > 1.0 - kZeroTol) return;
  for (int axis = 0; axis < 3; ++axis) {
    double c = 0.0;
    for (int i = 0; i < count; ++i) c += points[i][axis];
    c /= count;
    for (int i = 0; i < count; ++i) points[i][axis] = c + f * (points[i][axis] - c);
  }
}

}  // namespace

namespace math_lib {

// ---- Areas ----

double triangle_area_2d(const double* p1, const double* p2, const double* p3) {
  return heron(distance_2d(p1, p2), distance_2d(p2, p3), distance_2d(p3, p1));
}

double signed_triangle_area_2d(const double* p1, const double* p2, const double* p3) {
  return 0.5 * (p1[0] * (p2[1] - p3[1]) + p2[0] * (p3[1] - p1[1]) + p3[0] * (p1[1] - p2[1]));
}

double triangle_area_3d(const double* p1, const double* p2, const double* p3) {
  return heron(distance_3d(p1, p2), distance_3d(p2, p3), distance_3d(p3, p1));
}

double quadrilateral_area_2d(const double* p1, const double* p2, const double* p3, const double* p4) {
  return triangle_area_2d(p1, p2, p3) + triangle_area_2d(p3, p4, p1);
}

double quadrilateral_area_3d(const double* p1, const double* p2, const double* p3, const double* p4) {
  return triangle_area_3d(p1, p2, p3) + triangle_area_3d(p3, p4, p1);
}

// ---- Circles ----

void circumscribed_circle_2d(const double* p1, const double* p2, const double* p3, double* centre,
                             double& radius) {
  double cx = 0.0, cy = 0.0, r = 0.0;
  const double m12[2] = {(p1[0] + p2[0]) / 2.0, (p1[1] + p2[1]) / 2.0};
  const double m23[2] = {(p2[0] + p3[0]) / 2.0, (p2[1] + p3[1]) / 2.0};
  const double num = (m12[0] - m23[0]) * (p2[0] - p1[0]) + (m12[1] - m23[1]) * (p2[1] - p1[1]);
  const double den = (p2[0] - p1[0]) * (p3[1] - p2[1]) - (p3[0] - p2[0]) * (p2[1] - p1[1]);
  // Collinear points have no circle: the zeros stay. den is the cross product of two sides, so
  // within the zero tolerance it still leaves the sine of the turn at P2 to tell: three points
  // on a circle of 0.0005 gave a den of 1e-7 and were taken as collinear. Points within the
  // zero tolerance in that sine are collinear; a den beyond the tolerance gives its circle.
  const double sides = distance_2d(p1, p2) * distance_2d(p2, p3);
  const bool collinear = den == 0.0 || (is_zero(den) && std::fabs(den) < kZeroTol * sides);
  if (!collinear) {
    // The point of the bisector of P2P3 that also lies on the bisector of P1P2.
    const double k = num / den;
    cx = m23[0] + k * (p3[1] - p2[1]);
    cy = m23[1] - k * (p3[0] - p2[0]);
    r = distance_2d(p1[0], p1[1], cx, cy);
  }
  centre[0] = cx;
  centre[1] = cy;
  radius = r;
}

void inscribed_circle_2d(const double* p1, const double* p2, const double* p3, double* centre, double& radius) {
  double cx = 0.0, cy = 0.0, r = 0.0;
  // Each side is named after the vertex opposite it.
  const double a = distance_2d(p2, p3), b = distance_2d(p3, p1), c = distance_2d(p1, p2);
  const double perimeter = a + b + c;
  // Three coincident points have no sides to touch: the zeros stay.
  if (!is_zero(perimeter)) {
    cx = (a * p1[0] + b * p2[0] + c * p3[0]) / perimeter;
    cy = (a * p1[1] + b * p2[1] + c * p3[1]) / perimeter;
    // Twice the signed area over the perimeter: negative for clockwise vertices.
    r = (p1[0] * (p2[1] - p3[1]) - p2[0] * (p1[1] - p3[1]) + p3[0] * (p1[1] - p2[1])) / perimeter;
  }
  centre[0] = cx;
  centre[1] = cy;
  radius = r;
}

// ---- Shrinking ----

void line_shrinkage(double* p1, double* p2, double f) {
  double* const points[] = {p1, p2};
  shrinkToCentroid(points, 2, f);
}

void triangle_shrinkage(double* p1, double* p2, double* p3, double f) {
  double* const points[] = {p1, p2, p3};
  shrinkToCentroid(points, 3, f);
}

void quadrilateral_shrinkage(double* p1, double* p2, double* p3, double* p4, double f) {
  double* const points[] = {p1, p2, p3, p4};
  shrinkToCentroid(points, 4, f);
}

void tetrahedron_shrinkage(double* p1, double* p2, double* p3, double* p4, double f) {
  double* const points[] = {p1, p2, p3, p4};
  shrinkToCentroid(points, 4, f);
}

void pentahedron_shrinkage(double* p1, double* p2, double* p3, double* p4, double* p5, double* p6, double f) {
  double* const points[] = {p1, p2, p3, p4, p5, p6};
  shrinkToCentroid(points, 6, f);
}

void hexahedron_shrinkage(double* p1, double* p2, double* p3, double* p4, double* p5, double* p6, double* p7,
                          double* p8, double f) {
  double* const points[] = {p1, p2, p3, p4, p5, p6, p7, p8};
  shrinkToCentroid(points, 8, f);
}

// ---- Line rectangles ----

void line_rectangle_2d(const double* p1, const double* p2, int alignment, double width, double* c1, double* c2,
                       double* c3, double* c4) {
  // The ends are copied first, so a corner array may be one of them.
  const double a[2] = {p1[0], p1[1]};
  const double b[2] = {p2[0], p2[1]};
  double corners[4][2];
  if (width < kZeroTol) {
    copy_vector_2x1(a, corners[0]);
    copy_vector_2x1(a, corners[1]);
    copy_vector_2x1(b, corners[2]);
    copy_vector_2x1(b, corners[3]);
  } else {
    // Lay the segment along +x from the first end, build the corners there, turn them back.
    const double theta = angle_2d(a[0], a[1], a[0] + 1.0, a[1], b[0], b[1]);
    double q2[2] = {b[0], b[1]};
    rotate_2d(q2, a, -theta);
    double minusSide = 0.0, plusSide = 0.0;  // offsets of the two long sides from the segment
    switch (alignment) {
      case 1:
        minusSide = -width / 2.0;
        plusSide = width / 2.0;
        break;
      case 2:
        plusSide = width;
        break;
      case 3:
        minusSide = -width;
        break;
      default:
        return;
    }
    const double rect[4][2] = {{a[0], a[1] + plusSide}, {a[0], a[1] + minusSide}, {q2[0], q2[1] + minusSide}, {q2[0], q2[1] + plusSide}};
    for (int i = 0; i < 4; ++i) {
      copy_vector_2x1(rect[i], corners[i]);
      rotate_2d(corners[i], a, theta);
    }
  }
  copy_vector_2x1(corners[0], c1);
  copy_vector_2x1(corners[1], c2);
  copy_vector_2x1(corners[2], c3);
  copy_vector_2x1(corners[3], c4);
}

}  // namespace math_lib
