// CMathFunc: projections of a point onto cylinders, cones, spheres and spheroids about the Z
// axis, onto the plane through three points and onto the parabola through three points,
// along the surface normal or along a given direction.
#include <cmath>

#include "zyrbase/math/MathFunc.h"

namespace {

void copy3(const double src[3], double dst[3]) {
  dst[0] = src[0];
  dst[1] = src[1];
  dst[2] = src[2];
}

// The point's meridian half-plane: its azimuth and its distance from the axis.
struct Meridian {
  double rho;    // distance from the Z axis
  double theta;  // azimuth in radians
  double u;      // radial coordinate in the half-plane
  double z;

  Meridian(const double p[3], double tol) {
    rho = std::sqrt(p[0] * p[0] + p[1] * p[1]);
    // acos(x / rho), taken through atan2 of the two sides: beside 0 and 180 degrees the arc
    // cosine of a ratio rounded to its last bit is off by up to 1.5e-8, so a point beside the
    // XZ plane was projected as if turned by that much ((1000, 1e-5, 3) onto a cylinder of
    // radius 500 came out at y = 7.45e-6 for 5e-6, and (1, 1e-9, 0) at y = 0 for 5e-7).
    theta = std::fabs(p[0]) < tol ? CMathFunc::m_pi / 2.0 : std::atan2(std::fabs(p[1]), p[0]);
    if (p[1] < 0.0) theta = -theta;
    u = p[0] * std::cos(-theta) - p[1] * std::sin(-theta);
    z = p[2];
  }

  // The half-plane point (r, zz) back in space.
  void toSpace(double r, double zz, double out[3]) const {
    out[0] = r * std::cos(theta);
    out[1] = r * std::sin(theta);
    out[2] = zz;
  }
};

// The line p + s*v against a*x^2 + b*y^2 + c*z^2 + 2*f*z + g = 0: the crossing nearer to p.
// v is taken at unit length, so that tol judges the quadratic's leading coefficient by the
// direction alone: a short direction (any length is allowed) would otherwise drop into the
// linear branch and answer a point off the surface. A direction of no length is refused.
bool lineQuadric(const double p[3], const double dir[3], double a, double b, double c,
                 double f, double g, double tol, double out[3]) {
  double v[3];
  if (!CMathFunc::mathNormalize(dir, v)) return false;
  const double A = a * v[0] * v[0] + b * v[1] * v[1] + c * v[2] * v[2];
  const double B = a * p[0] * v[0] + b * p[1] * v[1] + (c * p[2] + f) * v[2];
  const double C = a * p[0] * p[0] + b * p[1] * p[1] + c * p[2] * p[2] + 2.0 * f * p[2] + g;
  double s;
  if (std::fabs(A) >= tol) {
    const double D = B * B - A * C;
    if (D < 0.0) return false;
    const double s1 = (-B + std::sqrt(D)) / A;
    const double s2 = (-B - std::sqrt(D)) / A;
    double d1 = 0.0, d2 = 0.0;
    for (int i = 0; i < 3; ++i) {
      d1 += (s1 * v[i]) * (s1 * v[i]);
      d2 += (s2 * v[i]) * (s2 * v[i]);
    }
    s = d1 < d2 ? s1 : s2;
  } else {
    if (std::fabs(B) < tol) return false;
    // A line nearly parallel to an asymptotic direction: the crossing near p is C / q, which
    // is -C / (2 B) when A is exactly 0 and stays exact for a tiny A, where -C / (2 B) lies off
    // the surface; a negative discriminant means the line misses the surface.
    const double D = B * B - A * C;
    if (D < 0.0) return false;
    const double q = -(B + std::copysign(std::sqrt(D), B));
    s = C / q;
  }
  const double pt[3] = {p[0] + s * v[0], p[1] + s * v[1], p[2] + s * v[2]};
  copy3(pt, out);
  return true;
}

// The parabola's three points and the point to project, about A. The powers of absolute
// abscissae in the matrix with rows (x^2, x, 1) cancel the curve's digits away far from the
// origin: a curve 200 wide a kilometre off projected 45 off itself, and two points of one x
// there left a determinant of rounding noise (no parabola) above the tolerance. The curve,
// its determinant, slopes and discriminants are the same about any origin; only the answer
// is moved back.
struct ParabolaFrame {
  double ox, oy;
  double A[3], B[3], C[3], p[3];

  ParabolaFrame(const double a[3], const double b[3], const double c[3], const double q[3])
      : ox(a[0]), oy(a[1]) {
    local(a, A);
    local(b, B);
    local(c, C);
    local(q, p);
  }
  void local(const double in[3], double out[3]) const {
    out[0] = in[0] - ox;
    out[1] = in[1] - oy;
    out[2] = in[2];
  }
  void global(double x, double y, double& gx, double& gy) const {
    gx = ox + x;
    gy = oy + y;
  }
};

// Coefficients of y = a*x^2 + b*x + c through three points, by the inverse of the matrix
// with rows (x^2, x, 1); false when its determinant is below tol.
bool parabolaThrough(const double A[3], const double B[3], const double C[3], double tol,
                     double& a, double& b, double& c) {
  const double m[3][3] = {{A[0] * A[0], A[0], 1.0}, {B[0] * B[0], B[0], 1.0},
                          {C[0] * C[0], C[0], 1.0}};
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (!(std::fabs(det) >= tol)) return false;
  // Adjugate over the determinant, applied to the y values.
  double inv[3][3];
  inv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
  inv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
  inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  inv[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
  inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  inv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
  inv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
  inv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
  inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  const double y[3] = {A[1], B[1], C[1]};
  a = inv[0][0] * y[0] + inv[0][1] * y[1] + inv[0][2] * y[2];
  b = inv[1][0] * y[0] + inv[1][1] * y[1] + inv[1][2] * y[2];
  c = inv[2][0] * y[0] + inv[2][1] * y[1] + inv[2][2] * y[2];
  return true;
}

// The line y = m*x + q against the parabola: of the crossings, the one nearer to (px, py)
// (the second root when equally near); false when the discriminant is below tol.
bool lineParabola(double a, double b, double c, double m, double q, double px, double py,
                  double tol, double& x, double& y) {
  const double bb = b - m;
  const double cc = c - q;
  const double D = bb * bb - 4.0 * a * cc;
  if (D < tol) return false;
  if (a == 0.0) {
    // Three collinear points: the "parabola" is a straight line with a single crossing.
    if (bb == 0.0) return false;
    x = -cc / bb;
    y = m * x + q;
    return true;
  }
  // The root on the side of -bb first and the other from the product of the roots, so a
  // nearly straight curve (a close to 0) loses no digits to cancellation.
  const double sq = std::sqrt(D);
  double x1 = (-bb + sq) / (2.0 * a);
  double x2 = (-bb - sq) / (2.0 * a);
  const bool negative = std::signbit(bb);
  const double half = -0.5 * (bb + (negative ? -sq : sq));
  if (half != 0.0) {
    if (!negative) {
      x2 = half / a;
      x1 = cc / half;
    } else {
      x1 = half / a;
      x2 = cc / half;
    }
  }
  const double y1 = m * x1 + q, y2 = m * x2 + q;
  const double d1 = (x1 - px) * (x1 - px) + (y1 - py) * (y1 - py);
  const double d2 = (x2 - px) * (x2 - px) + (y2 - py) * (y2 - py);
  if (d1 < d2) {
    x = x1;
    y = y1;
  } else {
    x = x2;
    y = y2;
  }
  return true;
}

bool planeAlong(const double p[3], const double v[3], const double A[3], const double B[3],
                const double C[3], double limit, double out[3]) {
  double n[3], w[3];
  CMathFunc::mathNormal(A, B, C, n);
  CMathFunc::mathNormalize(n[0], n[1], n[2], n[0], n[1], n[2]);
  CMathFunc::mathNormalize(v[0], v[1], v[2], w[0], w[1], w[2]);
  const double k = CMathFunc::mathVecDot(n, w);
  if (!(std::fabs(k) >= limit)) return false;
  const double s = (CMathFunc::mathVecDot(n, A) - CMathFunc::mathVecDot(n, p)) / k;
  for (int i = 0; i < 3; ++i) out[i] = p[i] + s * w[i];
  return true;
}

}  // namespace

bool CMathFunc::project_on_cylinder_normal(const double p[3], double R, double H, double tol,
                                           double out[3]) {
  if (H <= 0.0) return false;
  const Meridian mer(p, tol);
  if (mer.rho < tol) return false;
  mer.toSpace(R, p[2], out);
  return true;
}

bool CMathFunc::project_on_cylinder_vector(const double p[3], const double v[3], double R,
                                           double /*H*/, double tol, double out[3]) {
  double w[3];
  mathNormalize(v[0], v[1], v[2], w[0], w[1], w[2]);
  // After the scaling these limits together hold only for a direction of no length.
  if (std::fabs(w[0]) < tol && std::fabs(w[1]) < tol && std::fabs(w[2]) < 0.17452) return false;
  return lineQuadric(p, w, 1.0, 1.0, 0.0, 0.0, -R * R, tol, out);
}

bool CMathFunc::project_on_cone_normal(const double p[3], double r1, double r2, double h,
                                       double tol, double out[3]) {
  if (h <= 0.0) return false;
  if (std::fabs(r1 - r2) < tol) return project_on_cylinder_normal(p, r1, h, tol, out);
  const Meridian mer(p, tol);
  if (mer.rho < tol) return false;
  // Foot of the perpendicular on the generator z = m * (r - r1).
  const double m = h / (r2 - r1);
  const double r = (mer.z + mer.u / m + m * r1) / (m + 1.0 / m);
  const double z = m * r - m * r1;
  const double along = (r - r1) / (r2 - r1);
  if (along < 0.0 || along > 1.0 || z / h < 0.0 || z / h > 1.0) return false;
  mer.toSpace(r, z, out);
  return true;
}

bool CMathFunc::project_on_cone_vector(const double p[3], const double v[3], double r1,
                                       double r2, double h, double tol, double out[3]) {
  // A cone of no height has no slope.
  if (h == 0.0) return false;
  const double k = (r2 - r1) / h;
  return lineQuadric(p, v, 1.0, 1.0, -k * k, -r1 * k, -r1 * r1, tol, out);
}

bool CMathFunc::project_on_sphere_normal(const double p[3], double R, double tol,
                                         double out[3]) {
  if (R <= 0.0) return false;
  const Meridian mer(p, tol);
  if (mer.rho >= tol) {
    // The sphere's point on the ray from the centre through p.
    const double len = std::sqrt(mer.u * mer.u + mer.z * mer.z);
    double z = R * std::fabs(mer.z) / len;
    if (mer.z <= 0.0) z = -z;
    const double r = std::sqrt(std::fmax(R * R - z * z, 0.0));
    mer.toSpace(r, z, out);
    return true;
  }
  if (std::fabs(p[2]) < tol) return false;
  out[0] = 0.0;
  out[1] = 0.0;
  out[2] = p[2] <= 0.0 ? -R : R;
  return true;
}

bool CMathFunc::project_on_sphere_vector(const double p[3], const double v[3], double R,
                                         double tol, double out[3]) {
  return lineQuadric(p, v, 1.0, 1.0, 1.0, 0.0, -R * R, tol, out);
}

bool CMathFunc::project_on_ellipsoid_normal(const double p[3], double a, double c, double tol,
                                            double out[3]) {
  if (a <= 0.0 || c <= 0.0) return false;
  const Meridian mer(p, tol);
  if (mer.rho < tol) {
    out[0] = 0.0;
    out[1] = 0.0;
    out[2] = p[2] < 0.0 ? -c : c;
    return true;
  }
  const double u = mer.u, z = mer.z;
  // The normal's slope from the bisector of the point's two focal radii.
  double t;
  if (a <= c) {
    const double e = std::sqrt(c * c - a * a);
    const double d1 = std::sqrt(u * u + (z - e) * (z - e));
    const double d2 = std::sqrt(u * u + (z + e) * (z + e));
    const double a1 = std::acos((z - e) / d1);
    const double a2 = std::acos((z + e) / d2);
    t = std::tan(m_pi / 2.0 - (a1 + a2) / 2.0);
  } else {
    const double e = std::sqrt(a * a - c * c);
    const double d1 = std::sqrt((u - e) * (u - e) + z * z);
    const double d2 = std::sqrt((u + e) * (u + e) + z * z);
    // The focal radii's angles from the equator carry the point's side: an arc cosine alone
    // would send a point below the equator to the upper half.
    double a2 = std::acos((u + e) / d2);
    // A point on a focus has no first focal radius: the second one alone gives the slope.
    double a1 = d1 > 0.0 ? std::acos((u - e) / d1) : a2;
    if (z < 0.0) {
      a1 = -a1;
      a2 = -a2;
    }
    t = std::tan((a1 + a2) / 2.0);
  }
  const double ca = c / a;
  const double r = a / std::sqrt((ca * t) * (ca * t) + 1.0);
  mer.toSpace(r, ca * ca * t * r, out);
  return true;
}

bool CMathFunc::project_on_ellipsoid_vector(const double p[3], const double v[3], double a,
                                            double c, double tol, double out[3]) {
  // A semi-axis of no length leaves no surface to meet: its coefficient would be infinite.
  const double ka = 1.0 / (a * a), kc = 1.0 / (c * c);
  if (!std::isfinite(ka) || !std::isfinite(kc)) return false;
  return lineQuadric(p, v, ka, ka, kc, 0.0, -1.0, tol, out);
}

bool CMathFunc::project_on_plane_normal(const double p[3], const double A[3], const double B[3],
                                        const double C[3], double tol, double out[3]) {
  double n[3];
  mathNormal(A, B, C, n);
  const double d = mathVecDot(n, A);
  const double L2 = mathVecDot(n, n);
  if (std::fabs(L2) < tol) return false;
  const double s = (d - mathVecDot(n, p)) / L2;
  double pt[3];
  for (int i = 0; i < 3; ++i) pt[i] = p[i] + s * n[i];
  copy3(pt, out);
  return true;
}

bool CMathFunc::project_on_plane_vector(const double p[3], const double v[3], const double A[3],
                                        const double B[3], const double C[3], double /*tol*/,
                                        double out[3]) {
  // Directions within about one degree of the plane are refused.
  return planeAlong(p, v, A, B, C, 0.0174524, out);
}

bool CMathFunc::project_on_plane_vector_for_CuttingPlane(const double p[3], const double v[3],
                                                         const double A[3], const double B[3],
                                                         const double C[3], double out[3]) {
  return planeAlong(p, v, A, B, C, 1e-10, out);
}

bool CMathFunc::check_quad_curve(const double A[3], const double B[3], const double C[3],
                                 double tol) {
  const ParabolaFrame f(A, B, C, A);
  double a, b, c;
  return parabolaThrough(f.A, f.B, f.C, tol, a, b, c);
}

bool CMathFunc::project_on_quad_curve_vector(const double A[3], const double B[3],
                                             const double C[3], const double p[3],
                                             const double v[3], double tol, double out[3]) {
  if (v[0] * v[0] + v[1] * v[1] + v[2] * v[2] < tol) return false;
  const ParabolaFrame f(A, B, C, p);
  double a, b, c;
  if (!parabolaThrough(f.A, f.B, f.C, tol, a, b, c)) return false;
  const double pz = p[2];
  if (std::fabs(v[0]) < tol) {
    const double x = f.p[0];
    f.global(x, a * x * x + b * x + c, out[0], out[1]);
    out[2] = pz;
    return true;
  }
  const double m = v[1] / v[0];
  double x, y;
  if (!lineParabola(a, b, c, m, f.p[1] - m * f.p[0], f.p[0], f.p[1], tol, x, y)) return false;
  f.global(x, y, out[0], out[1]);
  out[2] = pz;
  return true;
}

bool CMathFunc::project_on_quad_curve_normal(const double A[3], const double B[3],
                                             const double C[3], const double p[3], double tol,
                                             double out[3]) {
  const ParabolaFrame f(A, B, C, p);
  double a, b, c;
  if (!parabolaThrough(f.A, f.B, f.C, tol, a, b, c)) return false;
  const double xmin = std::fmin(f.A[0], std::fmin(f.B[0], f.C[0]));
  const double xmax = std::fmax(f.A[0], std::fmax(f.B[0], f.C[0]));
  // Search the curve's span for the nearest foot of a normal through p. When no normal of the
  // span reaches p there is no foot: refused, with out untouched. The best foot is kept aside
  // and written last, so that out may be p itself.
  const double px = f.p[0], py = f.p[1], pz = p[2];
  double best = 1e35, bestX = 0.0, bestY = 0.0;
  bool found = false;
  for (int i = 0; i <= 100; ++i) {
    const double xi = xmin + i * (xmax - xmin) / 100.0;
    const double slope = 2.0 * a * xi + b;
    double x, y;
    if (std::fabs(slope) >= tol) {
      const double m = -1.0 / slope;
      if (!lineParabola(a, b, c, m, py - m * px, px, py, tol, x, y)) continue;
    } else {
      x = xi;
      y = a * xi * xi + b * xi + c;
    }
    const double d = (x - px) * (x - px) + (y - py) * (y - py);
    if (d < best) {
      best = d;
      found = true;
      bestX = x;
      bestY = y;
    }
  }
  if (!found) return false;
  f.global(bestX, bestY, out[0], out[1]);
  out[2] = pz;
  return true;
}
