// Curves of the modeller that follow a smooth shape: circular arcs given by their centre and
// end points or by three points (both handed to CreateArc), the ellipse, the quadratic and
// cubic polynomials through given points and the cubic Bezier curve. The last four sample
// their shape and build the curve through buildSampledCurve, as the circle does.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/WholeSteps.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_Finite.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

bool refuse(Section_Modeler& doc, const char* text) { return doc.message_handler.Error(text); }

double det3(const double m[3][3]) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

double det4(const double m[4][4]) {
  double sum = 0.0;
  for (int col = 0; col < 4; ++col) {
    double minor[3][3];
    for (int r = 1; r < 4; ++r)
      for (int c = 0, k = 0; c < 4; ++c)
        if (c != col) minor[r - 1][k++] = m[r][c];
    sum += (col % 2 ? -1.0 : 1.0) * m[0][col] * det3(minor);
  }
  return sum;
}

// Coefficients of the polynomial of degree N - 1 (highest power first) through the N points
// (x, y), by Cramer's rule on the system sum_k coef_k x_i^(N-1-k) = y_i.
template <int N>
void fitPolynomial(const double (&x)[N], const double (&y)[N], double (&coef)[N]) {
  double m[N][N];
  for (int i = 0; i < N; ++i) {
    double power = 1.0;
    for (int k = N - 1; k >= 0; --k) {
      m[i][k] = power;
      power *= x[i];
    }
  }
  auto det = [](const double(&a)[N][N]) {
    if constexpr (N == 3)
      return det3(a);
    else
      return det4(a);
  };
  const double d = det(m);
  for (int k = 0; k < N; ++k) {
    double mk[N][N];
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) mk[i][j] = j == k ? y[i] : m[i][j];
    coef[k] = det(mk) / d;
  }
}

// Positions and fitted coefficients that are all numbers: a NaN or an infinity (given, or
// from an overflow in the fit) would reach the int sample counts and the stored points.
template <int N>
bool allFinite(const double (&v)[N]) {
  return std::all_of(v, v + N, [](double a) { return std::isfinite(a); });
}

// Cramer's rule about the given abscissa of smallest magnitude, which is returned (far from
// the origin the powers of x swallow the curve's digits: a cubic about x = 100 missed its own
// points by 23), then the coefficients of the same polynomial in x, highest power first.
template <int N>
double fitPolynomialAbout(const double (&x)[N], const double (&y)[N], double (&about)[N], double (&coef)[N]) {
  const double shift =
      *std::min_element(x, x + N, [](double a, double b) { return std::fabs(a) < std::fabs(b); });
  double moved[N];
  for (int i = 0; i < N; ++i) moved[i] = x[i] - shift;
  fitPolynomial(moved, y, about);
  double low[N] = {};  // lowest power first: about(x - shift) expanded by Horner's scheme
  for (int k = 0; k < N; ++k) {
    for (int j = N - 1; j >= 1; --j) low[j] = low[j - 1] - shift * low[j];
    low[0] = about[k] - shift * low[0];
  }
  for (int k = 0; k < N; ++k) coef[k] = low[N - 1 - k];
  return shift;
}

double evalPolynomial(const double* coef, int n, double x) {
  double v = 0.0;
  for (int k = 0; k < n; ++k) v = v * x + coef[k];
  return v;
}

// Appends `count` abscissae from `from` (included when `withFirst`) to `to`, evenly spaced.
void appendRun(std::vector<double>& xs, double from, double to, int count, bool withFirst) {
  if (withFirst) {
    for (int i = 0; i < count; ++i) xs.push_back(from + i * (to - from) / (count - 1));
  } else {
    for (int j = 1; j <= count; ++j) xs.push_back(from + j * (to - from) / count);
  }
}

}  // namespace

bool Section_Modeler::CreateArcByCenterPoints(const double* centre, const double* start, const double* end, double step,
                                              int alignment, double width) {
  if (!modeler_finite::Given({centre, start, end}))
    return refuse(*this, "Cannot create a new curve (arc).\n\nA position is missing.");
  const double ds = math_lib::distance_2d(centre, start);
  const double de = math_lib::distance_2d(centre, end);
  if (math_lib::is_zero(ds))
    return refuse(*this, "Cannot create a new curve (arc).\n\nCenter and start points are identical.");
  if (math_lib::is_zero(de))
    return refuse(*this, "Cannot create a new curve (arc).\n\nCenter and end points are identical.");
  if (std::fabs(ds - de) > tolerance) {
    char text[kModelerMessageBufferSize];
    PrintfToBuffer(text,
                   "Cennot create a new curve (arc).\n\nDistances from the center to the start [%.3lf] and to the end "
                   "[%.3lf] are different.",
                   ds, de);
    return refuse(*this, text);
  }
  // Counter-clockwise from the start to the end direction; an end whose point on the arc's
  // circle falls within the tolerance of the start point is the same direction, a full turn.
  // The angles are exact (ExactAngles.h).
  const double vs[2] = {start[0] - centre[0], start[1] - centre[1]};
  const double ve[2] = {end[0] - centre[0], end[1] - centre[1]};
  const double onCircle[2] = {centre[0] + ve[0] * ds / de, centre[1] + ve[1] * ds / de};
  double sweep = exact_angles::Between(vs, ve);
  if (tolerance > math_lib::distance_2d(start, onCircle))
    sweep = 360.0;
  else if (sweep < 1e-6)
    sweep = 360.0 - std::fabs(sweep);
  const double startAngle = exact_angles::Direction(vs);
  return CreateArc(centre, ds, sweep, step, alignment, width, startAngle);
}

bool Section_Modeler::CreateArcBy3Points(const double* p1, const double* p2, const double* p3, double step,
                                         int alignment, double width) {
  if (!modeler_finite::Given({p1, p2, p3}))
    return refuse(*this, "Cannot create a new curve (arc).\n\nA position is missing.");
  if (math_lib::is_zero(math_lib::distance_2d(p1, p2)))
    return refuse(*this, "Cannot create a new curve (arc).\n\nStart and second point are identical.");
  if (math_lib::is_zero(math_lib::distance_2d(p1, p3)))
    return refuse(*this, "Cannot create a new curve (arc).\n\nStart and end point are identical.");
  if (math_lib::is_zero(math_lib::distance_2d(p2, p3)))
    return refuse(*this, "Cannot create a new curve (arc).\n\nSecond and end point are identical.");
  if (math_lib::distance_line_point_2d(p1, p2, p3) < 1e-6)
    return refuse(*this, "Cannot create a new curve (arc).\n\nGiven three points are collinear.");
  double centre[2], radius;
  const double det = circleThrough(p1, p2, p3, centre, radius);
  if (math_lib::is_zero(det))
    return refuse(*this, "Cannot create a new curve (arc).\n\nCondition seems quite improper.");
  if (!(radius >= tolerance))
    return refuse(*this, "Cannot create a new curve (arc).\n\nRadius.is less than the tolerance");
  const double v1[2] = {p1[0] - centre[0], p1[1] - centre[1]};
  const double v3[2] = {p3[0] - centre[0], p3[1] - centre[1]};
  const double a = exact_angles::Between(v1, v3);
  double sweep = a < 1e-6 ? a + 360.0 : a;
  // The arc from p1 to p3 through p2: counter-clockwise when the three turn counter-clockwise,
  // else the clockwise sweep (a zero angle being the full turn either way).
  if (det > 0.0) sweep = math_lib::is_zero(a) ? -360.0 : sweep - 360.0;
  return CreateArc(centre, radius, sweep, step, alignment, width, exact_angles::Direction(v1));
}

bool Section_Modeler::CreateEllipse(const double* centre, double xRadius, double yRadius, double step, int alignment,
                                    double width) {
  const char* pre = "Cannot create a new curve (ellipse).\n\n";
  char text[kModelerMessageBufferSize];
  auto fail = [&](const char* why) {
    PrintfToBuffer(text, "%s%s", pre, why);
    return refuse(*this, text);
  };
  if (!modeler_finite::Given({centre})) return fail("A position is missing.");
  if (!modeler_finite::Positive(xRadius)) return fail("x-radius should be greater than 0.");
  if (tolerance > xRadius) return fail("x-radius is too small. It is less than the tolerance.");
  if (!modeler_finite::Positive(yRadius)) return fail("y-radius should be greater than 0.");
  if (tolerance > yRadius) return fail("y-radius is too small. It is less than the tolerance.");
  // A step outside (0, 360] gives no sample at all.
  if (!(step > 0.0 && step <= 360.0)) return fail("Angle step should be greater than 0 and at most 360.");
  // Whole steps with a billionth to spare, as for circles and arcs (360.0 / 169 gave 168).
  const double count = whole_steps::Within(360.0, step);
  if (count > INT_MAX) return fail("Angle step is too small.");
  const int n = static_cast<int>(count);
  const double spacing = 360.0 / n;
  const UCS* ucs = GetCurrentUCS();
  std::vector<double> samples(size_t(n) * 2);
  for (int k = 0; k < n; ++k) {
    const double theta = math_lib::radian(k * spacing);
    const double local[2] = {centre[0] + xRadius * std::cos(theta), centre[1] + yRadius * std::sin(theta)};
    ucs->ToGlobal(local, &samples[size_t(k) * 2]);
  }
  // A centre and radii that overflow leave the positions unknown, as for circles: stored, they
  // would be inf or NaN points.
  if (!std::all_of(samples.begin(), samples.end(), [](double v) { return std::isfinite(v); }))
    return fail("A position is missing.");
  // Steps of 180 degrees and more give one or two points: no closed curve.
  bool answer = false;
  const int curveId = buildSampledCurve(
      samples, true, 3, alignment, width,
      "Cannot create a new curve (ellipse).\n\nThe ellipse comes to fewer than three distinct points.", answer);
  if (curveId == 0) return answer;
  PrintfToBuffer(text, "Create new curve (ellipse) [%d]", curveId);
  SetUndoMessage(text);
  PrintfToBuffer(text, "New curve (ellipse) [%d] is created with a x-radius %.3lf and a y-radius %.3lf.", curveId,
                 xRadius, yRadius);
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::CreateQuadraticCurve(const double* p1, const double* p2, const double* p3, int alignment,
                                           double width) {
  if (!p1 || !p2 || !p3) return refuse(*this, "Cannot create a new curve (quadratic curve).\n\nA position is missing.");
  if (math_lib::is_zero(math_lib::distance_2d(p1, p2)))
    return refuse(*this, "Cannot create a new curve (quadratic curve).\n\nPoint 1 and 2 are identical.");
  if (math_lib::is_zero(math_lib::distance_2d(p1, p3)))
    return refuse(*this, "Cannot create a new curve (quadratic curve).\n\nPoint 1 and 3 are identical.");
  if (math_lib::is_zero(math_lib::distance_2d(p2, p3)))
    return refuse(*this, "Cannot create a new curve (quadratic curve).\n\nPoint 2 and 3 are identical.");
  if (math_lib::distance_line_point_2d(p1, p2, p3) < tolerance)
    return refuse(*this, "Cannot create a new curve (quadratic curve).\n\nGiven three points are collinear.");
  const double x[3] = {p1[0], p2[0], p3[0]};
  const double y[3] = {p1[1], p2[1], p3[1]};
  if (math_lib::is_zero((x[0] - x[1]) * (x[1] - x[2]) * (x[2] - x[0])) || !allFinite(x) || !allFinite(y))
    return refuse(*this, "Cannot create a new curve (quadratic curve).\n\nCondition seems quite improper.");
  double coef[3], fit[3];
  const double shift = fitPolynomialAbout(x, y, fit, coef);
  if (!allFinite(coef) || !allFinite(fit))
    return refuse(*this, "Cannot create a new curve (quadratic curve).\n\nCondition seems quite improper.");
  // A zero coefficient is printed as 0, not -0.
  for (double& k : coef) k += 0.0;

  double u[3] = {x[0], x[1], x[2]};
  std::sort(u, u + 3);
  // 21 samples from the smallest to the largest x, shared between the two intervals by length
  // (a share of a whole number of samples keeps it in every unit, see whole_steps::Within).
  const int m1 = std::max(2, static_cast<int>(whole_steps::Within(21.0 * (u[1] - u[0]), u[2] - u[0])));
  const int m2 = std::max(1, 21 - m1);
  std::vector<double> xs;
  appendRun(xs, u[0], u[1], m1, true);
  appendRun(xs, u[1], u[2], m2, false);

  const UCS* ucs = GetCurrentUCS();
  std::vector<double> samples(xs.size() * 2);
  for (size_t i = 0; i < xs.size(); ++i) {
    const double local[2] = {xs[i], evalPolynomial(fit, 3, xs[i] - shift)};
    ucs->ToGlobal(local, &samples[i * 2]);
  }
  bool answer = false;
  const int curveId = buildSampledCurve(
      samples, false, 2, alignment, width,
      "Cannot create a new curve (quadratic curve).\n\nThe curve comes to fewer than two distinct points.", answer);
  if (curveId == 0) return answer;
  char text[kModelerMessageBufferSize];
  PrintfToBuffer(text, "Create new curve (quadratic curve) [%d]", curveId);
  SetUndoMessage(text);
  PrintfToBuffer(text, "New curve (quadratic curve) [%d] is created (y = (%.2g)x^2 + (%.2g)x + (%.2g)).", curveId,
                 coef[0], coef[1], coef[2]);
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::CreateCubicCurve(const double* p1, const double* p2, const double* p3, const double* p4,
                                       int alignment, double width) {
  const double* p[4] = {p1, p2, p3, p4};
  if (!p1 || !p2 || !p3 || !p4)
    return refuse(*this, "Cannot create a new curve (cubic curve).\n\nA position is missing.");
  char text[kModelerMessageBufferSize];
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (math_lib::is_zero(math_lib::distance_2d(p[i], p[j]))) {
        PrintfToBuffer(text, "Cannot create a new curve (cubic curve).\n\nPoint %d and %d are identical.", i + 1,
                       j + 1);
        return refuse(*this, text);
      }
  double x[4], y[4];
  for (int i = 0; i < 4; ++i) {
    x[i] = p[i][0];
    y[i] = p[i][1];
  }
  auto vandermonde = [&] {
    double d = 1.0;
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) d *= x[i] - x[j];
    return d;
  };
  if (!allFinite(x) || !allFinite(y))
    return refuse(*this, "Cannot create a new curve (cubic curve).\n\nCondition seems quite improper.");
  // Two equal x: the fit is tried with the points turned by 90 degrees (y as the abscissa).
  const bool rotated = math_lib::is_zero(vandermonde());
  if (rotated) {
    for (int i = 0; i < 4; ++i) math_lib::rotate_2d(x[i], y[i], 90.0);
    if (math_lib::is_zero(vandermonde()))
      return refuse(*this, "Cannot create a new curve (cubic curve).\n\nCondition seems quite improper.");
  }
  double coef[4], fit[4];
  const double shift = fitPolynomialAbout(x, y, fit, coef);
  if (!allFinite(coef) || !allFinite(fit))
    return refuse(*this, "Cannot create a new curve (cubic curve).\n\nCondition seems quite improper.");
  for (double& k : coef) k += 0.0;

  double u[4] = {x[0], x[1], x[2], x[3]};
  std::sort(u, u + 4);
  const double span = u[3] - u[0];
  const int m1 = std::max(2, static_cast<int>(whole_steps::Within(31.0 * (u[1] - u[0]), span)));
  const int m2 = std::max(1, static_cast<int>(whole_steps::Within(31.0 * (u[2] - u[1]), span)));
  const int m3 = std::max(1, 31 - m1 - m2);
  std::vector<double> xs;
  appendRun(xs, u[0], u[1], m1, true);
  appendRun(xs, u[1], u[2], m2, false);
  appendRun(xs, u[2], u[3], m3, false);

  const UCS* ucs = GetCurrentUCS();
  std::vector<double> samples(xs.size() * 2);
  for (size_t i = 0; i < xs.size(); ++i) {
    double local[2] = {xs[i], evalPolynomial(fit, 4, xs[i] - shift)};
    if (rotated) math_lib::rotate_2d(local[0], local[1], -90.0);
    ucs->ToGlobal(local, &samples[i * 2]);
  }
  bool answer = false;
  const int curveId = buildSampledCurve(
      samples, false, 2, alignment, width,
      "Cannot create a new curve (cubic curve).\n\nThe curve comes to fewer than two distinct points.", answer);
  if (curveId == 0) return answer;
  PrintfToBuffer(text, "Create new curve (cubic curve) [%d]", curveId);
  SetUndoMessage(text);
  PrintfToBuffer(text, "New curve (cubic curve) [%d] is created (y = (%.2g)x^3 + (%.2g)x^2 + (%.2g)x + (%.2g)).",
                 curveId, coef[0], coef[1], coef[2], coef[3]);
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::CreateBezierCurve(const double* p1, const double* p2, const double* p3, const double* p4,
                                        int alignment, double width) {
  if (!modeler_finite::Given({p1, p2, p3, p4}))
    return refuse(*this, "Cannot create a new curve (cubic Bezier curve).\n\nA position is missing.");
  // The control points in global coordinates; the curve is evaluated there.
  const UCS* ucs = GetCurrentUCS();
  double g[4][2];
  ucs->ToGlobal(p1, g[0]);
  ucs->ToGlobal(p2, g[1]);
  ucs->ToGlobal(p3, g[2]);
  ucs->ToGlobal(p4, g[3]);
  std::vector<double> samples(21 * 2);
  for (int k = 0; k <= 20; ++k) {
    const double t = 0.05 * k;
    const double s = 1.0 - t;
    const double b[4] = {s * s * s, 3.0 * t * s * s, 3.0 * t * t * s, t * t * t};
    for (int c = 0; c < 2; ++c)
      samples[size_t(k) * 2 + size_t(c)] = b[0] * g[0][c] + b[1] * g[1][c] + b[2] * g[2][c] + b[3] * g[3][c];
  }
  // Repeated points enter once, as in every curve: equal control points give no curve.
  bool answer = false;
  const int curveId = buildSampledCurve(
      samples, false, 2, alignment, width,
      "Cannot create a new curve (cubic Bezier curve).\n\nThe curve comes to fewer than two distinct points.", answer);
  if (curveId == 0) return answer;
  char text[kModelerMessageBufferSize];
  PrintfToBuffer(text, "Create new curve (cubic Bezier curve) [%d]", curveId);
  SetUndoMessage(text);
  PrintfToBuffer(text, "New curve (cubic Bezier curve) [%d] is created.", curveId);
  message_handler.Print(text, 0);
  return true;
}
