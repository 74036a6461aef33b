// Arcs, ellipses, quadratic, cubic and Bezier curves: every point against values worked out
// here (distances from circle centres found by the circumcentre formula, the ellipse
// equation, polynomials solved by exact rational elimination, de Casteljau's construction),
// in rotated and shifted UCSs; the three-point arc through its second point for every order
// of random triangles; the refusals (state unchanged) and the journal round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddPoint;
using zyrtest::DumpModeller;
using zyrtest::RecordingMessageHandler;
using zyrtest::UndoRedoRoundTrip;

namespace {

const double kPi = std::acos(-1.0);

// Global to local of a UCS, the inverse of zyrtest::UcsToGlobal, worked out here.
void toLocal(const UCS& u, const double g[2], double local[2]) {
  if (u.id == 0) {
    local[0] = g[0];
    local[1] = g[1];
    return;
  }
  const double a = -u.gcs_angle * kPi / 180.0;
  const double dx = g[0] - u.gcs_translation[0], dy = g[1] - u.gcs_translation[1];
  local[0] = dx * std::cos(a) - dy * std::sin(a);
  local[1] = dx * std::sin(a) + dy * std::cos(a);
}

// The local positions of a curve's points, in curve order.
std::vector<std::array<double, 2>> localPoints(const Section_Modeler& doc, const Curve* curve, const UCS& u) {
  std::vector<std::array<double, 2>> out;
  for (const int id : curve->point_ids) {
    const Point* p = doc.GetPoint(id);
    const double g[2] = {p->x, p->y};
    std::array<double, 2> l;
    toLocal(u, g, l.data());
    out.push_back(l);
  }
  return out;
}

// An exact fraction of small integers.
struct Frac {
  long long n = 0, d = 1;
  Frac(long long num = 0, long long den = 1) : n(num), d(den) {
    if (d < 0) n = -n, d = -d;
    const long long g = std::gcd(n < 0 ? -n : n, d);
    if (g > 1) n /= g, d /= g;
  }
  double value() const { return double(n) / double(d); }
};
Frac operator-(Frac a, Frac b) { return Frac(a.n * b.d - b.n * a.d, a.d * b.d); }
Frac operator*(Frac a, Frac b) { return Frac(a.n * b.n, a.d * b.d); }
Frac operator/(Frac a, Frac b) { return Frac(a.n * b.d, a.d * b.n); }

// The coefficients (highest power first) of the polynomial of degree n - 1 through n points
// with integer coordinates, by Gaussian elimination on exact fractions.
std::vector<double> exactFit(const std::vector<std::array<long long, 2>>& pts) {
  const size_t n = pts.size();
  std::vector<std::vector<Frac>> m(n, std::vector<Frac>(n + 1));
  for (size_t i = 0; i < n; ++i) {
    long long power = 1;
    for (size_t k = n; k-- > 0;) {
      m[i][k] = Frac(power);
      power *= pts[i][0];
    }
    m[i][n] = Frac(pts[i][1]);
  }
  for (size_t c = 0; c < n; ++c) {
    size_t pivot = c;
    while (m[pivot][c].n == 0) ++pivot;
    std::swap(m[c], m[pivot]);
    for (size_t r = 0; r < n; ++r) {
      if (r == c || m[r][c].n == 0) continue;
      const Frac f = m[r][c] / m[c][c];
      for (size_t k = c; k <= n; ++k) m[r][k] = m[r][k] - f * m[c][k];
    }
  }
  std::vector<double> coef;
  for (size_t c = 0; c < n; ++c) coef.push_back((m[c][n] / m[c][c]).value());
  return coef;
}

double evalAt(const std::vector<double>& coef, double x) {
  double v = 0.0;
  for (const double c : coef) v = v * x + c;
  return v;
}

// The circumcentre of a triangle by the textbook formula.
void circumcentre(const double a[2], const double b[2], const double c[2], double o[2]) {
  const double d = 2.0 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]));
  const double a2 = a[0] * a[0] + a[1] * a[1], b2 = b[0] * b[0] + b[1] * b[1], c2 = c[0] * c[0] + c[1] * c[1];
  o[0] = (a2 * (b[1] - c[1]) + b2 * (c[1] - a[1]) + c2 * (a[1] - b[1])) / d;
  o[1] = (a2 * (c[0] - b[0]) + b2 * (a[0] - c[0]) + c2 * (b[0] - a[0])) / d;
}

double distanceToSegment(const std::array<double, 2>& a, const std::array<double, 2>& b, const double p[2]) {
  const double vx = b[0] - a[0], vy = b[1] - a[1];
  double t = ((p[0] - a[0]) * vx + (p[1] - a[1]) * vy) / (vx * vx + vy * vy);
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a[0] + t * vx - p[0], a[1] + t * vy - p[1]);
}

// The interpolating curves pass through their given points: each is a sample.
void expectSample(const std::vector<std::array<double, 2>>& pts, const double q[2]) {
  EXPECT_TRUE(std::any_of(pts.begin(), pts.end(),
                          [&](const std::array<double, 2>& s) { return std::hypot(s[0] - q[0], s[1] - q[1]) < 1e-9; }))
      << "(" << q[0] << ", " << q[1] << ") is no sample";
}

// The level of the first line printed: a command's closing line is printed at level 0.
int firstPrintLevel(const RecordingMessageHandler& rec) {
  for (const auto& call : rec.calls())
    if (call.hook == "Print") return call.number;
  return -1;
}

std::string arcLine(int id, double radius, double sweep) {
  char line[200];
  std::snprintf(line, sizeof line, "New curve (arc) [%d] is created with a radius %.3f and an angle %.2f degree..", id,
                radius, sweep);
  return line;
}

// Runs a refused command and checks its one Error text and that nothing changed.
void expectRefused(Section_Modeler& doc, RecordingMessageHandler& rec, const std::function<bool()>& run,
                   const std::string& text) {
  const std::string before = DumpModeller(doc);
  const int undo = doc.undo_count, nextPoint = doc.next_point_id, nextCurve = doc.next_curve_id;
  rec.clear();
  EXPECT_FALSE(run()) << text;
  EXPECT_EQ(rec.texts("Error"), std::vector<std::string>{text});
  EXPECT_EQ(DumpModeller(doc), before) << text;
  EXPECT_EQ(doc.undo_count, undo) << text;
  EXPECT_EQ(doc.next_point_id, nextPoint) << text;
  EXPECT_EQ(doc.next_curve_id, nextCurve) << text;
}

}  // namespace

TEST(ModelerArcByCenter, SweepsCounterClockwiseFromStartToEnd) {
  struct Case {
    double start[2], end[2], step;
    double sweep, startAngle;
    size_t ids;
  } cases[] = {
      // Steps that do not divide the sweep: n = trunc(sweep / step) segments of sweep / n.
      {{1, 0}, {0, 1}, 25, 90, 0, 4},
      {{1, 0}, {0, -1}, 80, 270, 0, 4},      // counter-clockwise through (0, 1) and (-1, 0)
      {{0, 2}, {-2, 0}, 40, 90, 90, 3},      // radius 2 from 90 degrees
      {{1, 0}, {1, 0}, 90, 360, 0, 5},       // end in the start's direction: a full turn
      {{2, 0}, {2, 0.0005}, 90, 360, 0, 5},  // end within the tolerance of the start: a full turn
      {{-1, -1}, {1, -1}, 40, 90, -135, 3},  // from -135 to -45 degrees
  };
  // About the origin and about (3, -2), with the start and end points moved along.
  for (const double dx : {0.0, 3.0}) {
    const double dy = -2.0 / 3.0 * dx;
    for (const bool rotated : {false, true}) {
      for (const Case& t : cases) {
        RecordingMessageHandler rec;
        Section_Modeler doc(0.001, rec);
        if (rotated) doc.SetCurrentUCS(zyrtest::AddUCS(doc, 4, -3, 25));
        const UCS& u = *doc.GetCurrentUCS();
        const double c[2] = {dx, dy};
        const double start[2] = {t.start[0] + dx, t.start[1] + dy}, end[2] = {t.end[0] + dx, t.end[1] + dy};
        const double r = std::hypot(t.start[0], t.start[1]);
        ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateArcByCenterPoints(c, start, end, t.step, 2, 0.5); }));
        const Curve* curve = doc.GetCurve(1);
        ASSERT_NE(curve, nullptr);
        ASSERT_EQ(curve->point_ids.size(), t.ids) << t.sweep;
        const auto pts = localPoints(doc, curve, u);
        for (size_t i = 0; i < pts.size(); ++i) {
          EXPECT_NEAR(std::hypot(pts[i][0] - dx, pts[i][1] - dy), r, 1e-9);
          const double a = (t.startAngle + t.sweep * double(i) / double(pts.size() - 1)) * kPi / 180.0;
          EXPECT_NEAR(pts[i][0], dx + r * std::cos(a), 1e-9);
          EXPECT_NEAR(pts[i][1], dy + r * std::sin(a), 1e-9);
        }
        EXPECT_NEAR(pts.front()[0], start[0], 1e-9);
        EXPECT_NEAR(pts.front()[1], start[1], 1e-9);
        if (t.sweep == 360) {
          EXPECT_EQ(curve->point_ids.front(), curve->point_ids.back());
        }
        EXPECT_EQ(curve->alignment, 2);
        EXPECT_EQ(curve->width, 0.5);
        EXPECT_EQ(rec.texts("Print").front(), arcLine(1, r, t.sweep));
      }
    }
  }
}

// Ends a fraction of a degree off an axis or off each other: the arc still starts on its start
// point and ends on its end point (checked against the positions given), and a near-full or
// very flat arc is not turned into a full circle.
TEST(ModelerArcByCenter, EndsOnItsPointsNearTheAxesAndNearAFullTurn) {
  struct Case {
    double start[2], end[2];
  } cases[] = {
      {{1000, 1}, {0, 1000}},                      // start 0.057 degree above the x axis
      {{-1000, 0.5}, {0, -1000}},                  // start near 180 degrees
      {{1000, 0}, {999.99928, -1.2}},              // end 0.07 degree before the start: 359.93 degrees
      {{1000, 0}, {999.9995, 1.0}},                // end 0.057 degree past the start: a flat arc
  };
  for (const Case& t : cases) {
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    const double c[2] = {0, 0};
    const double r = std::hypot(t.start[0], t.start[1]);
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateArcByCenterPoints(c, t.start, t.end, 0.01, 1, 0); }));
    const Curve* curve = doc.GetCurve(1);
    ASSERT_NE(curve, nullptr);
    const Point* first = doc.GetPoint(curve->point_ids.front());
    const Point* last = doc.GetPoint(curve->point_ids.back());
    const double re = std::hypot(t.end[0], t.end[1]);
    EXPECT_LT(std::hypot(first->x - t.start[0], first->y - t.start[1]), 1e-9) << t.start[0] << " " << t.start[1];
    EXPECT_LT(std::hypot(last->x - t.end[0] * r / re, last->y - t.end[1] * r / re), 1e-9) << t.end[0] << " " << t.end[1];
    EXPECT_NE(curve->point_ids.front(), curve->point_ids.back());
  }
}

TEST(ModelerArcByCenter, Refusals) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.01, rec);
  const double c[2] = {0, 0}, s[2] = {10, 0};
  const std::string pre = "Cannot create a new curve (arc).\n\n";
  // Within the tolerance the distances count as equal; the radius is the start distance.
  const double nearEnd[2] = {0, 10.005};
  ASSERT_TRUE(doc.CreateArcByCenterPoints(c, s, nearEnd, 10, 1, 0));
  EXPECT_EQ(rec.texts("Print").back(), arcLine(1, 10, 90));
  const double farEnd[2] = {0, 10.02};
  expectRefused(
      doc, rec, [&] { return doc.CreateArcByCenterPoints(c, s, farEnd, 10, 1, 0); },
      "Cennot create a new curve (arc).\n\nDistances from the center to the start [10.000] and to the end [10.020] are "
      "different.");
  expectRefused(
      doc, rec, [&] { return doc.CreateArcByCenterPoints(c, c, s, 10, 1, 0); },
      pre + "Center and start points are identical.");
  expectRefused(
      doc, rec, [&] { return doc.CreateArcByCenterPoints(c, s, c, 10, 1, 0); },
      pre + "Center and end points are identical.");
  const double quarter[2] = {0, 10};
  expectRefused(
      doc, rec, [&] { return doc.CreateArcByCenterPoints(c, s, quarter, 100, 1, 0); },
      pre + "Angle step is greater than angle.");
  const double tiny[2] = {0.005, 0}, tinyEnd[2] = {0, 0.005};
  expectRefused(
      doc, rec, [&] { return doc.CreateArcByCenterPoints(c, tiny, tinyEnd, 10, 1, 0); },
      pre + "Radius is too small. It is less than the tolerance.");
}

TEST(ModelerArcBy3Points, TheHandWorkedTriangle) {
  // (2, 0), (1, 1), (0, 0): centre (1, 0), radius 1, counter-clockwise from 0 degrees over
  // 180. Mended: in the order (0, 0), (1, 1), (2, 0) the arc ran from 180 degrees through
  // (1, -1); it now sweeps clockwise over -180 and passes through (1, 1) as well.
  struct Case {
    double p1[2], p2[2], p3[2];
    double startAngle, sweep;
  } cases[] = {{{2, 0}, {1, 1}, {0, 0}, 0, 180}, {{0, 0}, {1, 1}, {2, 0}, 180, -180}};
  for (const Case& t : cases) {
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateArcBy3Points(t.p1, t.p2, t.p3, 45, 1, 0); }));
    const auto pts = localPoints(doc, doc.GetCurve(1), *doc.GetCurrentUCS());
    ASSERT_EQ(pts.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      const double a = (t.startAngle + t.sweep * double(i) / 4.0) * kPi / 180.0;
      EXPECT_NEAR(pts[i][0], 1 + std::cos(a), 1e-12);
      EXPECT_NEAR(pts[i][1], std::sin(a), 1e-12);
    }
    // The middle sample is the second point itself.
    EXPECT_NEAR(pts[2][0], 1.0, 1e-12);
    EXPECT_NEAR(pts[2][1], 1.0, 1e-12);
    EXPECT_EQ(rec.texts("Print").front(), arcLine(1, 1, t.sweep));
  }
}

TEST(ModelerArcBy3Points, PassesThroughTheSecondPointForEveryOrder) {
  std::mt19937 rng(32);
  std::uniform_real_distribution<double> coord(-10.0, 10.0);
  int triangles = 0;
  while (triangles < 6) {
    double p[3][2];
    for (auto& q : p) q[0] = coord(rng), q[1] = coord(rng);
    const double area2 = (p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0]);
    if (std::fabs(area2) < 4.0) continue;
    ++triangles;
    int order[3] = {0, 1, 2};
    do {
      const double *a = p[order[0]], *b = p[order[1]], *c = p[order[2]];
      for (const bool rotated : {false, true}) {
        Section_Modeler doc(0.001);
        if (rotated) doc.SetCurrentUCS(zyrtest::AddUCS(doc, -7, 2.5, 140));
        const double step = 3.0;
        ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateArcBy3Points(a, b, c, step, 1, 0); }));
        const auto pts = localPoints(doc, doc.GetCurve(1), *doc.GetCurrentUCS());
        double o[2];
        circumcentre(a, b, c, o);
        const double r = std::hypot(a[0] - o[0], a[1] - o[1]);
        for (const auto& q : pts) EXPECT_NEAR(std::hypot(q[0] - o[0], q[1] - o[1]), r, 1e-9 * r);
        EXPECT_NEAR(pts.front()[0], a[0], 1e-9);
        EXPECT_NEAR(pts.front()[1], a[1], 1e-9);
        EXPECT_NEAR(pts.back()[0], c[0], 1e-9);
        EXPECT_NEAR(pts.back()[1], c[1], 1e-9);
        // Within the sagitta of the longest chord of the polyline.
        double nearest = 1e300, chord = 0.0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
          nearest = std::min(nearest, distanceToSegment(pts[i], pts[i + 1], b));
          chord = std::max(chord, std::hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]));
        }
        EXPECT_LE(chord, 2.0 * r * std::sin(step * kPi / 180.0));
        EXPECT_LE(nearest, r - std::sqrt(r * r - chord * chord / 4.0) + 1e-9);
      }
    } while (std::next_permutation(order, order + 3));
  }
}

// A start point a fraction of a degree off the centre's x axis, a semicircle's end a fraction
// off the diameter and three nearly collinear points: the arc runs from the start point to the
// end point (the circle through the three worked out here), not around a full circle.
TEST(ModelerArcBy3Points, EndsOnItsPointsForNearlyStraightAndNearlyHalfArcs) {
  struct Case {
    double p1[2], p2[2], p3[2];
  } cases[] = {
      {{0, 0}, {500, 0.1}, {1000, 0}},      // sagitta 0.1 over 1000: radius 1.25e6, sweep 0.046 degree
      {{1000, 0}, {500, 0.1}, {0, 0}},      // the same the other way round
      {{10, 0.01}, {0, 10}, {-10, 0}},      // start 0.057 degree above the x axis of the centre
      {{10, 0}, {0, 10}, {-10, -0.012}},    // end 0.07 degree past the half turn
  };
  for (const Case& t : cases) {
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateArcBy3Points(t.p1, t.p2, t.p3, 0.01, 1, 0); }));
    const Curve* curve = doc.GetCurve(1);
    ASSERT_NE(curve, nullptr);
    const Point* first = doc.GetPoint(curve->point_ids.front());
    const Point* last = doc.GetPoint(curve->point_ids.back());
    EXPECT_LT(std::hypot(first->x - t.p1[0], first->y - t.p1[1]), 1e-6) << t.p1[0];
    EXPECT_LT(std::hypot(last->x - t.p3[0], last->y - t.p3[1]), 1e-6) << t.p1[0];
    // Every point on the circumcircle, in long double from the perpendicular bisectors.
    const long double bx = t.p2[0] - t.p1[0], by = t.p2[1] - t.p1[1], cx = t.p3[0] - t.p1[0], cy = t.p3[1] - t.p1[1];
    const long double d = 2 * (bx * cy - by * cx);
    const long double ox = t.p1[0] + (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d;
    const long double oy = t.p1[1] + (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d;
    const long double r = std::hypot(t.p1[0] - ox, t.p1[1] - oy);
    for (const int id : curve->point_ids) {
      const Point* p = doc.GetPoint(id);
      EXPECT_LT(std::fabs(std::hypot(p->x - ox, p->y - oy) - r), 1e-6 * std::max(1.0L, r / 1e3)) << t.p1[0];
    }
  }
}

// The arc through three points of a unit circle far from the origin: it starts and ends on its
// points and keeps to the circle worked by hand (the squares of the coordinates had put the
// circle about (20000, -30000) at radius 4.78).
TEST(ModelerArcBy3Points, FarFromTheOrigin) {
  const double centres[][2] = {{1234, 5678}, {20000, -30000}, {-1e5, 4e5}};
  for (const auto& c : centres) {
    Section_Modeler doc(0.001);
    const double p1[2] = {c[0] + 0.6, c[1] + 0.8}, p2[2] = {c[0] - 1, c[1]}, p3[2] = {c[0] + 0.8, c[1] - 0.6};
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateArcBy3Points(p1, p2, p3, 10, 1, 0); })) << c[0];
    const Curve* curve = doc.GetCurve(1);
    ASSERT_NE(curve, nullptr);
    const Point* first = doc.GetPoint(curve->point_ids.front());
    const Point* last = doc.GetPoint(curve->point_ids.back());
    EXPECT_LT(std::hypot(first->x - p1[0], first->y - p1[1]), 1e-9) << c[0];
    EXPECT_LT(std::hypot(last->x - p3[0], last->y - p3[1]), 1e-9) << c[0];
    for (const int id : curve->point_ids) {
      const Point* p = doc.GetPoint(id);
      EXPECT_NEAR(std::hypot(p->x - c[0], p->y - c[1]), 1.0, 1e-9) << c[0];
    }
  }
}

TEST(ModelerArcBy3Points, HalfAndQuarterArcsGetTheirWholeSteps) {
  // A half circle through the ends of a diameter and the top, and a quarter arc from its centre,
  // at centres and radii of a model in metres (tolerance 1e-6), in millimetres and in inches:
  // the sweep of 180 or 90 degrees divided by steps of 10, 15, 30 and 45 gives that many steps,
  // each point on the circle through the three points.
  const double centres[][2] = {{0.35, 0.0}, {0.0, 3.3}, {1.7, 0.45}, {12.3, 77.7}, {1000.1, 0.2}};
  const double radii[] = {0.01, 0.0125, 0.075, 0.3};
  for (const double unit : {1.0, 1000.0, 1.0 / 0.0254}) {
    for (const auto& c : centres)
      for (const double r : radii)
        for (const double step : {10.0, 15.0, 30.0, 45.0}) {
          SCOPED_TRACE(::testing::Message() << "unit " << unit << " centre " << c[0] << ", " << c[1] << " radius " << r
                                            << " step " << step);
          const double cx = unit * c[0], cy = unit * c[1], rr = unit * r;
          {
            Section_Modeler doc(1e-6 * unit);
            const double p1[2] = {cx + rr, cy}, p2[2] = {cx, cy + rr}, p3[2] = {cx - rr, cy};
            ASSERT_TRUE(doc.CreateArcBy3Points(p1, p2, p3, step, 1, 0));
            const Curve* curve = doc.GetCurve(1);
            ASSERT_NE(curve, nullptr);
            EXPECT_EQ(curve->point_ids.size(), size_t(180 / step) + 1);
            for (const int id : curve->point_ids) {
              const Point* p = doc.GetPoint(id);
              EXPECT_NEAR(std::hypot(p->x - cx, p->y - cy), rr, 1e-9 * unit);
            }
          }
          {
            Section_Modeler doc(1e-6 * unit);
            const double centre[2] = {cx, cy}, start[2] = {cx, cy + rr}, end[2] = {cx - rr, cy};
            ASSERT_TRUE(doc.CreateArcByCenterPoints(centre, start, end, step, 1, 0));
            EXPECT_EQ(doc.GetCurve(1)->point_ids.size(), size_t(90 / step) + 1);
          }
        }
  }
}

TEST(ModelerArcBy3Points, Refusals) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.5, rec);
  const std::string pre = "Cannot create a new curve (arc).\n\n";
  const double o[2] = {0, 0}, a[2] = {1, 1}, b[2] = {2, 2}, h1[2] = {1, 0}, h2[2] = {2, 0}, v1[2] = {0, 1},
               v2[2] = {0, 2}, n1[2] = {0.2, 0.1}, n2[2] = {0.4, 0};
  struct Case {
    const double *p1, *p2, *p3;
    std::string text;
  } cases[] = {
      {o, o, b, "Start and second point are identical."},
      {o, a, o, "Start and end point are identical."},
      {o, a, a, "Second and end point are identical."},
      {o, a, b, "Given three points are collinear."},
      // The distance from a horizontal or vertical line is 0 on it: collinear as well.
      {o, h1, h2, "Given three points are collinear."},
      {o, v1, v2, "Given three points are collinear."},
      {o, n1, n2, "Radius.is less than the tolerance"},
  };
  for (const Case& t : cases)
    expectRefused(
        doc, rec, [&] { return doc.CreateArcBy3Points(t.p1, t.p2, t.p3, 10, 1, 0); }, pre + t.text);
}

TEST(ModelerArcBy3Points, CollinearBelowAMillionthFromTheLine) {
  // The end lies h above the line through (0, 0) and (10, 0): refused as collinear below
  // h = 1e-6, whatever the modelling tolerance; just above it the arc (radius about 1e8, sweep
  // about 1e-5 degree) is made.
  const double p1[2] = {0, 0}, p2[2] = {10, 0};
  for (const double h : {0.995e-6, 1.005e-6}) {
    SCOPED_TRACE(h);
    RecordingMessageHandler rec;
    Section_Modeler doc(1e-9, rec);
    const double p3[2] = {20, h};
    if (h < 1e-6) {
      expectRefused(
          doc, rec, [&] { return doc.CreateArcBy3Points(p1, p2, p3, 1e-6, 1, 0); },
          "Cannot create a new curve (arc).\n\nGiven three points are collinear.");
    } else {
      EXPECT_TRUE(doc.CreateArcBy3Points(p1, p2, p3, 1e-6, 1, 0));
      EXPECT_TRUE(rec.texts("Error").empty());
      EXPECT_NE(doc.GetCurve(1), nullptr);
    }
  }
}

TEST(ModelerEllipse, SamplesOnTheEllipseAtEvenAngles) {
  // The last step is just over 45 degrees: seven steps of 360 / 7.
  struct Case {
    double a, b, step;
    int n;
  } cases[] = {{3, 2, 120, 3}, {3, 2, 7, 51}, {0.5, 4, 90, 4}, {2, 2, 45, 8}, {2, 1, 45.03, 7}};
  for (const bool rotated : {false, true}) {
    for (const Case& t : cases) {
      RecordingMessageHandler rec;
      Section_Modeler doc(0.001, rec);
      if (rotated) doc.SetCurrentUCS(zyrtest::AddUCS(doc, 2, 9, -35));
      const double c[2] = {1.5, -2};
      ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateEllipse(c, t.a, t.b, t.step, 3, 0.25); }));
      const Curve* curve = doc.GetCurve(1);
      ASSERT_EQ(curve->point_ids.size(), size_t(t.n + 1)) << t.step;
      EXPECT_EQ(curve->point_ids.front(), curve->point_ids.back());
      const auto pts = localPoints(doc, curve, *doc.GetCurrentUCS());
      for (int k = 0; k < t.n; ++k) {
        EXPECT_EQ(curve->point_ids[size_t(k)], k + 1);
        const double x = (pts[size_t(k)][0] - c[0]) / t.a, y = (pts[size_t(k)][1] - c[1]) / t.b;
        EXPECT_NEAR(x * x + y * y, 1.0, 1e-12);
        // The eccentric angle advances by 360 / n.
        double theta = std::atan2(y, x) * 180.0 / kPi;
        if (theta < -1e-9) theta += 360.0;
        EXPECT_NEAR(theta, 360.0 / t.n * k, 1e-9);
      }
      EXPECT_EQ(curve->alignment, 3);
      EXPECT_EQ(curve->width, 0.25);
      EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new curve (ellipse) [1]");
      char line[200];
      std::snprintf(line, sizeof line, "New curve (ellipse) [1] is created with a x-radius %.3f and a y-radius %.3f.",
                    t.a, t.b);
      EXPECT_EQ(rec.texts("Print").front(), line);
      EXPECT_EQ(firstPrintLevel(rec), 0);
    }
  }
}

TEST(ModelerEllipse, ReusesExistingPointsAndKeepsTheSelectionWhenNoneIsNew) {
  Section_Modeler doc(0.01);
  AddPoint(doc, 3.004, 0);  // within the tolerance of the sample at 0 degrees
  AddPoint(doc, 50, 50);
  doc.SelectPoints({2}, true);
  const double c[2] = {0, 0};
  ASSERT_TRUE(doc.CreateEllipse(c, 3, 1, 90, 1, 0));
  EXPECT_EQ(doc.GetCurve(1)->point_ids, (std::vector<int>{1, 3, 4, 5, 1}));
  EXPECT_EQ(doc.selected_points, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(doc.selected_curves, (std::vector<int>{1}));
  // The same ellipse again makes no point: the point selection stays.
  ASSERT_TRUE(doc.CreateEllipse(c, 3, 1, 90, 1, 0));
  EXPECT_EQ(doc.GetCurve(2)->point_ids, (std::vector<int>{1, 3, 4, 5, 1}));
  EXPECT_EQ(doc.selected_points, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(doc.selected_curves, (std::vector<int>{2}));
}

TEST(ModelerEllipse, Refusals) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.1, rec);
  const std::string pre = "Cannot create a new curve (ellipse).\n\n";
  const double c[2] = {0, 0};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double a, b, step;
    std::string text;
  } cases[] = {
      {0, 1, 10, "x-radius should be greater than 0."},
      {nan, 1, 10, "x-radius should be greater than 0."},
      {0.05, 1, 10, "x-radius is too small. It is less than the tolerance."},
      {1, -1, 10, "y-radius should be greater than 0."},
      {1, 0.05, 10, "y-radius is too small. It is less than the tolerance."},
      // Mended: steps that give no sample, and steps that give one or two points (a
      // there-and-back curve).
      {1, 1, 0, "Angle step should be greater than 0 and at most 360."},
      {1, 1, -30, "Angle step should be greater than 0 and at most 360."},
      {1, 1, 400, "Angle step should be greater than 0 and at most 360."},
      {1, 1, nan, "Angle step should be greater than 0 and at most 360."},
      {1, 1, 1e-300, "Angle step is too small."},
      {1, 1, 360, "The ellipse comes to fewer than three distinct points."},
      {1, 1, 200, "The ellipse comes to fewer than three distinct points."},
      {1, 1, 180, "The ellipse comes to fewer than three distinct points."},
  };
  for (const Case& t : cases)
    expectRefused(
        doc, rec, [&] { return doc.CreateEllipse(c, t.a, t.b, t.step, 1, 0); }, pre + t.text);
  // Three samples, of which the two off the x axis both go to one existing point: [a, b, b]
  // is the line [a, b].
  AddPoint(doc, -0.5, 0);
  expectRefused(
      doc, rec, [&] { return doc.CreateEllipse(c, 1, 0.1, 120, 1, 0); },
      pre + "The ellipse comes to fewer than three distinct points.");
  // A radius equal to the tolerance is accepted.
  EXPECT_TRUE(doc.CreateEllipse(c, 0.1, 1, 90, 1, 0));
}

TEST(ModelerQuadratic, ThroughThePointsInXOrder) {
  struct Case {
    std::vector<std::array<long long, 2>> pts;
    std::vector<double> xs;  // the 21 sample abscissae worked by hand, when given
    std::string line;
  } cases[] = {
      {{{0, 1}, {1, 2}, {2, 1}}, {}, "(y = (-1)x^2 + (2)x + (1))."},
      {{{2, 1}, {0, 1}, {1, 2}}, {}, "(y = (-1)x^2 + (2)x + (1))."},
      {{{-1, 3}, {4, 5}, {2, -1}}, {}, ""},
      {{{0, 0}, {3, 1}, {1, 5}}, {}, ""},
      // The second and third abscissae are opposite: y = x^2.
      {{{0, 0}, {1, 1}, {-1, 1}}, {}, "(y = (1)x^2 + (0)x + (0))."},
  };
  // (0, 1), (1, 2), (2, 1): ten samples 1/9 apart from 0 to 1, then eleven 1/11 apart.
  for (int i = 0; i < 10; ++i) cases[0].xs.push_back(i / 9.0);
  for (int j = 1; j <= 11; ++j) cases[0].xs.push_back(1 + j / 11.0);
  cases[1].xs = cases[0].xs;
  for (const bool rotated : {false, true}) {
    for (const Case& t : cases) {
      RecordingMessageHandler rec;
      Section_Modeler doc(0.001, rec);
      if (rotated) doc.SetCurrentUCS(zyrtest::AddUCS(doc, -3, 1, 70));
      double p[3][2];
      for (int i = 0; i < 3; ++i) p[i][0] = double(t.pts[size_t(i)][0]), p[i][1] = double(t.pts[size_t(i)][1]);
      ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateQuadraticCurve(p[0], p[1], p[2], 1, 0); }));
      const Curve* curve = doc.GetCurve(1);
      ASSERT_EQ(curve->point_ids.size(), 21u);
      const auto pts = localPoints(doc, curve, *doc.GetCurrentUCS());
      const std::vector<double> coef = exactFit(t.pts);
      for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(pts[i][1], evalAt(coef, pts[i][0]), 1e-9);
        if (i > 0) {
          EXPECT_GT(pts[i][0], pts[i - 1][0]);
        }
        if (!t.xs.empty()) {
          EXPECT_NEAR(pts[i][0], t.xs[i], 1e-12);
        }
      }
      for (const auto& q : p) expectSample(pts, q);
      char line[200];
      std::snprintf(line, sizeof line, "(y = (%.2g)x^2 + (%.2g)x + (%.2g)).", coef[0], coef[1], coef[2]);
      if (!t.line.empty()) {
        EXPECT_EQ(line, t.line);
      }
      EXPECT_EQ(rec.texts("Print").front(), std::string("New curve (quadratic curve) [1] is created ") + line);
      EXPECT_EQ(firstPrintLevel(rec), 0);
      EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new curve (quadratic curve) [1]");
    }
  }
}

TEST(ModelerQuadratic, RefusalsAndTheAbsoluteDeterminantLimit) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  const std::string pre = "Cannot create a new curve (quadratic curve).\n\n";
  const double o[2] = {0, 0}, a[2] = {1, 1}, b[2] = {2, 2}, h1[2] = {1, 0}, h2[2] = {2, 0}, v[2] = {0, 1},
               w[2] = {1, 5};
  const double s1[2] = {0.005, 1}, s2[2] = {0.01, 0};
  struct Case {
    const double *p1, *p2, *p3;
    std::string text;
  } cases[] = {
      {o, o, a, "Point 1 and 2 are identical."},
      {o, a, o, "Point 1 and 3 are identical."},
      {o, a, a, "Point 2 and 3 are identical."},
      {o, a, b, "Given three points are collinear."},
      {o, h1, h2, "Given three points are collinear."},
      {o, v, w, "Condition seems quite improper."},
      // |det| = 2.5e-7 below the absolute limit, although the points are far apart.
      {o, s1, s2, "Condition seems quite improper."},
  };
  for (const Case& t : cases)
    expectRefused(
        doc, rec, [&] { return doc.CreateQuadraticCurve(t.p1, t.p2, t.p3, 1, 0); }, pre + t.text);
  // A position that is no number, or infinite, makes no curve of NaN points.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double n1[2] = {nan, 1}, n2[2] = {1, nan}, i1[2] = {2, inf}, i2[2] = {-inf, 3};
  for (const double* bad : {n1, n2, i1, i2})
    expectRefused(
        doc, rec, [&] { return doc.CreateQuadraticCurve(o, bad, w, 1, 0); }, pre + "Condition seems quite improper.");
  // |det| = 2e-6 passes.
  const double t1[2] = {0.01, 1}, t2[2] = {0.02, 0};
  EXPECT_TRUE(doc.CreateQuadraticCurve(o, t1, t2, 1, 0));
}

TEST(ModelerQuadratic, SamplesMergingIntoTwoPointsMakeAStraightCurve) {
  // y = 75 x (x - 0.1) through (0, 0), (0.1, 0) and (0.2, 1.5) with a tolerance of 1: the ten
  // samples up to x = 0.1 and the next eight lie within 1 of (0, 0); the sample at
  // x = 0.1 + 9 / 110 = 2 / 11, y = 75 (2 / 11) (9 / 110) = 135 / 121 is the first beyond, and
  // the last two lie within 1 of it. Two distinct points are enough for a curve.
  RecordingMessageHandler rec;
  Section_Modeler doc(1.0, rec);
  const double p1[2] = {0, 0}, p2[2] = {0.1, 0}, p3[2] = {0.2, 1.5};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateQuadraticCurve(p1, p2, p3, 1, 0); }));
  const Curve* curve = doc.GetCurve(1);
  ASSERT_NE(curve, nullptr);
  const auto pts = localPoints(doc, curve, *doc.GetCurrentUCS());
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_EQ(pts[0][0], 0.0);
  EXPECT_EQ(pts[0][1], 0.0);
  EXPECT_NEAR(pts[1][0], 2.0 / 11.0, 1e-12);
  EXPECT_NEAR(pts[1][1], 135.0 / 121.0, 1e-12);
  EXPECT_EQ(rec.texts("Print").front(), "New curve (quadratic curve) [1] is created (y = (75)x^2 + (-7.5)x + (0)).");
}

TEST(ModelerCubic, ThroughThePointsInXOrder) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  doc.SetCurrentUCS(zyrtest::AddUCS(doc, 5, 5, 15));
  const std::vector<std::array<long long, 2>> given = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
  const double p[4][2] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateCubicCurve(p[3], p[1], p[0], p[2], 1, 0); }));
  const auto pts = localPoints(doc, doc.GetCurve(1), *doc.GetCurrentUCS());
  ASSERT_EQ(pts.size(), 31u);
  // m1 = 10 samples on [0, 1], then m2 = 10 on (1, 2] and m3 = 11 on (2, 3].
  std::vector<double> xs;
  for (int i = 0; i < 10; ++i) xs.push_back(i / 9.0);
  for (int j = 1; j <= 10; ++j) xs.push_back(1 + j / 10.0);
  for (int j = 1; j <= 11; ++j) xs.push_back(2 + j / 11.0);
  const std::vector<double> coef = exactFit(given);  // 2/3 x^3 - 3 x^2 + 10/3 x
  for (size_t i = 0; i < 31; ++i) {
    EXPECT_NEAR(pts[i][0], xs[i], 1e-12);
    EXPECT_NEAR(pts[i][1], evalAt(coef, pts[i][0]), 1e-9);
  }
  for (const auto& q : p) expectSample(pts, q);
  EXPECT_EQ(rec.texts("Print").front(),
            "New curve (cubic curve) [1] is created (y = (0.67)x^3 + (-3)x^2 + (3.3)x + (0)).");
  EXPECT_EQ(firstPrintLevel(rec), 0);
}

// x = 0, 1, 1.05 and 3: m1 = trunc(31 / 3) = 10 samples on [0, 1], the middle interval's share
// trunc(31 * 0.05 / 3) = 0 raised to the one sample at 1.05, and the remaining 20 on (1.05, 3].
TEST(ModelerCubic, ShortMiddleIntervalHasOneSample) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  const double p[4][2] = {{0, 0}, {1, 1}, {1.05, 1}, {3, 0}};
  ASSERT_TRUE(doc.CreateCubicCurve(p[0], p[1], p[2], p[3], 1, 0));
  const auto pts = localPoints(doc, doc.GetCurve(1), *doc.GetCurrentUCS());
  std::vector<double> xs;
  for (int i = 0; i < 10; ++i) xs.push_back(i / 9.0);
  xs.push_back(1.05);
  for (int j = 1; j <= 20; ++j) xs.push_back(1.05 + j * 1.95 / 20);
  ASSERT_EQ(pts.size(), xs.size());
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(pts[i][0], xs[i], 1e-12) << i;
}

// The hand-worked curves above moved ten thousand along x: the samples keep to the moved
// polynomials, y = 2 - (x - 10001)^2 and y = q(x - 10000) with q(t) = 2/3 t^3 - 3 t^2 + 10/3 t.
// Fitted with the powers of x itself, the cubic's samples were off by up to 0.78 and its
// coefficients were told as 0.00022, -6.5, 6.5e+04 and -2.2e+08.
TEST(ModelerCubic, QuadraticAndCubicFarFromTheOrigin) {
  struct Case {
    std::vector<std::array<double, 2>> pts;
    std::function<double(double)> y;
    std::vector<int> runs;  // samples per interval, the first with both ends
    std::string line;
  } cases[] = {
      {{{10000, 1}, {10001, 2}, {10002, 1}},
       [](double x) { return 2 - (x - 10001) * (x - 10001); },
       {10, 11},
       "New curve (quadratic curve) [1] is created (y = (-1)x^2 + (2e+04)x + (-1e+08))."},
      {{{10000, 0}, {10001, 1}, {10002, 0}, {10003, 1}},
       [](double x) {
         const double t = x - 10000;
         return 2.0 / 3.0 * t * t * t - 3 * t * t + 10.0 / 3.0 * t;
       },
       {10, 10, 11},
       "New curve (cubic curve) [1] is created (y = (0.67)x^3 + (-2e+04)x^2 + (2e+08)x + (-6.7e+11))."},
  };
  for (const Case& t : cases) {
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    const auto& p = t.pts;
    ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] {
      return p.size() == 3 ? doc.CreateQuadraticCurve(p[0].data(), p[1].data(), p[2].data(), 1, 0)
                           : doc.CreateCubicCurve(p[0].data(), p[1].data(), p[2].data(), p[3].data(), 1, 0);
    }));
    const auto pts = localPoints(doc, doc.GetCurve(1), *doc.GetCurrentUCS());
    std::vector<double> xs;
    for (int i = 0; i < t.runs[0]; ++i) xs.push_back(10000 + i / double(t.runs[0] - 1));
    for (size_t k = 1; k < t.runs.size(); ++k)
      for (int j = 1; j <= t.runs[k]; ++j) xs.push_back(10000 + double(k) + j / double(t.runs[k]));
    ASSERT_EQ(pts.size(), xs.size()) << t.line;
    for (size_t i = 0; i < xs.size(); ++i) {
      EXPECT_NEAR(pts[i][0], xs[i], 1e-9) << t.line;
      EXPECT_NEAR(pts[i][1], t.y(xs[i]), 1e-9) << t.line << " x " << xs[i];
    }
    for (const auto& q : p) expectSample(pts, q.data());
    EXPECT_EQ(rec.texts("Print").front(), t.line);
  }
}

TEST(ModelerCubic, TwoEqualAbscissaeTurnTheFitAndTheCurveRunsDownInY) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  const double p[4][2] = {{0, 0}, {0, 1}, {1, 2}, {2, 3}};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateCubicCurve(p[0], p[1], p[2], p[3], 1, 0); }));
  const auto pts = localPoints(doc, doc.GetCurve(1), *doc.GetCurrentUCS());
  ASSERT_EQ(pts.size(), 31u);
  // Turned by 90 degrees, (x, y) is (-y, x): the cubic y' = q(x') through the turned points.
  const std::vector<double> coef = exactFit({{0, 0}, {-1, 0}, {-2, 1}, {-3, 2}});
  for (size_t i = 0; i < pts.size(); ++i) {
    EXPECT_NEAR(pts[i][0], evalAt(coef, -pts[i][1]), 1e-9);
    if (i > 0) {
      EXPECT_LT(pts[i][1], pts[i - 1][1]);
    }
  }
  for (const auto& q : p) expectSample(pts, q);
  EXPECT_NEAR(pts.front()[0], 2, 1e-9);
  EXPECT_NEAR(pts.front()[1], 3, 1e-9);
  EXPECT_NEAR(pts.back()[0], 0, 1e-9);
  EXPECT_NEAR(pts.back()[1], 0, 1e-9);
  char line[200];
  std::snprintf(line, sizeof line,
                "New curve (cubic curve) [1] is created (y = (%.2g)x^3 + (%.2g)x^2 + (%.2g)x + (%.2g)).", coef[0],
                coef[1], coef[2], coef[3]);
  EXPECT_EQ(rec.texts("Print").front(), line);
}

TEST(ModelerCubic, Refusals) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  const std::string pre = "Cannot create a new curve (cubic curve).\n\n";
  const double a[2] = {0, 0}, b[2] = {1, 1}, c[2] = {2, 0}, d[2] = {3, 1};
  const double* pts[4] = {a, b, c, d};
  // Each pair in turn made equal, in the order the pairs are checked.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      const double* q[4] = {pts[0], pts[1], pts[2], pts[3]};
      q[j] = q[i];
      char text[100];
      std::snprintf(text, sizeof text, "Point %d and %d are identical.", i + 1, j + 1);
      expectRefused(
          doc, rec, [&] { return doc.CreateCubicCurve(q[0], q[1], q[2], q[3], 1, 0); }, pre + text);
    }
  const double s[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  expectRefused(
      doc, rec, [&] { return doc.CreateCubicCurve(s[0], s[1], s[2], s[3], 1, 0); },
      pre + "Condition seems quite improper.");
  // A position that is no number, or infinite, makes no curve of NaN points.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const double n1[2] = {nan, 1}, n2[2] = {5, nan}, i1[2] = {6, inf}, i2[2] = {-inf, 3};
  for (const double* bad : {n1, n2, i1, i2})
    expectRefused(
        doc, rec, [&] { return doc.CreateCubicCurve(a, b, c, bad, 1, 0); }, pre + "Condition seems quite improper.");
  // Mended: a tolerance that takes in the whole curve leaves one point.
  Section_Modeler coarse(10.0, rec);
  expectRefused(
      coarse, rec, [&] { return coarse.CreateCubicCurve(a, b, c, d, 1, 0); },
      pre + "The curve comes to fewer than two distinct points.");
}

TEST(ModelerCubic, AbscissaeCountAsRepeatedBelowTheDeterminantLimit) {
  // Abscissae 0, e, 1, 2: the determinant of the fit is 2 e (1 - e) (2 - e). Just below the
  // zero limit 1e-6 (e = 2.4875e-7) the x are taken for repeated and the points are turned,
  // where their y (0, 1, 0, 1) repeat as well: refused. Just above it the fit in x is made.
  for (const double e : {2.4875e-7, 2.5125e-7}) {
    SCOPED_TRACE(e);
    RecordingMessageHandler rec;
    Section_Modeler doc(0.001, rec);
    const double p1[2] = {0, 0}, p2[2] = {e, 1}, p3[2] = {1, 0}, p4[2] = {2, 1};
    if (2 * e * (1 - e) * (2 - e) < 1e-6) {
      expectRefused(
          doc, rec, [&] { return doc.CreateCubicCurve(p1, p2, p3, p4, 1, 0); },
          "Cannot create a new curve (cubic curve).\n\nCondition seems quite improper.");
    } else {
      EXPECT_TRUE(doc.CreateCubicCurve(p1, p2, p3, p4, 1, 0));
      EXPECT_TRUE(rec.texts("Error").empty());
      EXPECT_NE(doc.GetCurve(1), nullptr);
    }
  }
}

TEST(ModelerBezier, SamplesAgainstDeCasteljau) {
  RecordingMessageHandler rec;
  Section_Modeler doc(0.001, rec);
  const int u = zyrtest::AddUCS(doc, -2, 6, 110);
  doc.SetCurrentUCS(u);
  const double p[4][2] = {{0, 0}, {1, 3}, {4, 3}, {5, -1}};
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateBezierCurve(p[0], p[1], p[2], p[3], 2, 1.5); }));
  const Curve* curve = doc.GetCurve(1);
  ASSERT_EQ(curve->point_ids.size(), 21u);
  double g[4][2];
  for (int i = 0; i < 4; ++i) zyrtest::UcsToGlobal(*doc.GetUCS(u), p[i], g[i]);
  for (int k = 0; k <= 20; ++k) {
    // de Casteljau: repeated linear interpolation of the control polygon.
    const double t = k / 20.0;
    double q[4][2];
    std::copy(&g[0][0], &g[0][0] + 8, &q[0][0]);
    for (int level = 3; level > 0; --level)
      for (int i = 0; i < level; ++i)
        for (int c = 0; c < 2; ++c) q[i][c] = (1 - t) * q[i][c] + t * q[i + 1][c];
    const Point* s = doc.GetPoint(curve->point_ids[size_t(k)]);
    EXPECT_NEAR(s->x, q[0][0], 1e-9) << k;
    EXPECT_NEAR(s->y, q[0][1], 1e-9) << k;
  }
  // At the last control point.
  const Point* last = doc.GetPoint(curve->point_ids.back());
  EXPECT_NEAR(last->x, g[3][0], 1e-12);
  EXPECT_NEAR(last->y, g[3][1], 1e-12);
  EXPECT_EQ(curve->alignment, 2);
  EXPECT_EQ(curve->width, 1.5);
  EXPECT_EQ(doc.GetCurrentUndoStep()->message, "Create new curve (cubic Bezier curve) [1]");
  EXPECT_EQ(rec.texts("Print").front(), "New curve (cubic Bezier curve) [1] is created.");
  EXPECT_EQ(firstPrintLevel(rec), 0);
}

TEST(ModelerBezier, RepeatsEnterOnceAndAPointIsNoCurve) {
  // Mended: samples in the tolerance of the one before entered their point again, and four
  // equal control points made a curve of 21 equal ids.
  RecordingMessageHandler rec;
  Section_Modeler doc(0.5, rec);
  const double o[2] = {0, 0}, e[2] = {10, 0};
  // x = 10 t^3: the samples up to t = 0.35 lie within 0.43 of the first.
  ASSERT_TRUE(UndoRedoRoundTrip(doc, [&] { return doc.CreateBezierCurve(o, o, o, e, 1, 0); }));
  const std::vector<int>& ids = doc.GetCurve(1)->point_ids;
  EXPECT_LT(ids.size(), 21u);
  EXPECT_EQ(ids.front(), 1);
  for (size_t i = 1; i < ids.size(); ++i) EXPECT_NE(ids[i], ids[i - 1]);
  EXPECT_EQ(doc.GetPoint(ids.back())->x, 10.0);
  expectRefused(
      doc, rec, [&] { return doc.CreateBezierCurve(e, e, e, e, 1, 0); },
      "Cannot create a new curve (cubic Bezier curve).\n\nThe curve comes to fewer than two distinct points.");
}

// Positions, sizes and angles that are no finite number are refused like missing or zero ones:
// stored, they would put NaN or inf points in the document.
TEST(ModelerSmoothCurves, NonFiniteInputRefused) {
  using namespace zyrtest::nonfinite;
  using D = Section_Modeler;
  const std::vector<zyrtest::ErrorRefusal> cases = {
      {"arc by centre, NaN start", [](D& d) { return d.CreateArcByCenterPoints(p, nanX, q, 30.0, 1, 0.0); },
       "Cannot create a new curve (arc).\n\nA position is missing."},
      {"arc by centre, inf centre", [](D& d) { return d.CreateArcByCenterPoints(infY, p, q, 30.0, 1, 0.0); },
       "Cannot create a new curve (arc).\n\nA position is missing."},
      {"arc by 3 points, NaN", [](D& d) { return d.CreateArcBy3Points(p, nanX, r, 30.0, 1, 0.0); },
       "Cannot create a new curve (arc).\n\nA position is missing."},
      {"ellipse centre NaN", [](D& d) { return d.CreateEllipse(nanX, 2.0, 1.0, 30.0, 1, 0.0); },
       "Cannot create a new curve (ellipse).\n\nA position is missing."},
      {"ellipse x-radius inf", [](D& d) { return d.CreateEllipse(p, kInf, 1.0, 30.0, 1, 0.0); },
       "Cannot create a new curve (ellipse).\n\nx-radius should be greater than 0."},
      {"ellipse y-radius inf", [](D& d) { return d.CreateEllipse(p, 2.0, kInf, 30.0, 1, 0.0); },
       "Cannot create a new curve (ellipse).\n\ny-radius should be greater than 0."},
      {"Bezier NaN control", [](D& d) { return d.CreateBezierCurve(p, nanX, q, r, 1, 0.0); },
       "Cannot create a new curve (cubic Bezier curve).\n\nA position is missing."},
      {"Bezier inf end", [](D& d) { return d.CreateBezierCurve(p, q, r, infY, 1, 0.0); },
       "Cannot create a new curve (cubic Bezier curve).\n\nA position is missing."},
  };
  zyrtest::ExpectErrorRefusals(cases);
}
