// Random sweeps of the sampled curves and of the shortest-path lines against figures worked
// out here: the polynomial through the given points by Lagrange's form, the sample abscissae
// and their counts from the interval lengths, the ellipse in its parametric form, the nearest
// point of a polyline by projecting on every segment, and the point-by-point polylines that
// merging, splitting and reversing must keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tests/support/ModellerCommandSupport.h"
#include "tests/support/ModellerSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct XY {
  double x, y;
};

// Lagrange's form of the polynomial through the points, at x.
double lagrange(const std::vector<XY>& pts, double x) {
  double sum = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    double term = pts[i].y;
    for (size_t j = 0; j < pts.size(); ++j)
      if (j != i) term *= (x - pts[j].x) / (pts[i].x - pts[j].x);
    sum += term;
  }
  return sum;
}

// Sample abscissae: `total` shared over the intervals between the sorted u by length, the
// first interval with both ends, the others without their first; every count but the last
// from its share of the span (at least 2 for the first, 1 for the others), the last the rest.
std::vector<double> abscissae(std::vector<double> u, int total) {
  std::sort(u.begin(), u.end());
  const double span = u.back() - u.front();
  std::vector<double> xs;
  int used = 0;
  for (size_t k = 0; k + 1 < u.size(); ++k) {
    const bool last = k + 2 == u.size();
    int m = last ? total - used : int(total * (u[k + 1] - u[k]) / span);
    m = std::max(m, k == 0 ? 2 : 1);
    used += m;
    for (int i = k == 0 ? 0 : 1; i <= (k == 0 ? m - 1 : m); ++i)
      xs.push_back(u[k] + i * (u[k + 1] - u[k]) / (k == 0 ? m - 1 : m));
  }
  return xs;
}

std::vector<XY> globalPolyline(const Section_Modeler& doc, const Curve& c) {
  std::vector<XY> out;
  for (const int id : c.point_ids) out.push_back({doc.GetPoint(id)->x, doc.GetPoint(id)->y});
  return out;
}

XY toGlobal(const Section_Modeler& doc, XY local) {
  const double l[2] = {local.x, local.y};
  double g[2];
  zyrtest::UcsToGlobal(*doc.GetUCS(doc.current_ucs_id), l, g);
  return {g[0], g[1]};
}

}  // namespace

TEST(ModelerSmoothCurveSweep, PolynomialsThroughRandomPointsAtTheirSampleAbscissae) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-20.0, 20.0);
  for (int trial = 0; trial < 300; ++trial) {
    const int n = trial % 2 == 0 ? 3 : 4;
    std::vector<XY> pts;
    // Abscissae at least 0.5 apart, so that the fit is well posed and no samples merge.
    // Every fourth trial lies far from the origin, where the powers of x swallow digits.
    const double away = trial % 4 == 3 ? 5000.0 : 0.0;
    while (int(pts.size()) < n) {
      const XY p{away + coord(rng), away + coord(rng)};
      if (std::all_of(pts.begin(), pts.end(), [&](const XY& q) { return std::fabs(q.x - p.x) > 0.5; }))
        pts.push_back(p);
    }
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(1e-7, rec);
    if (trial % 3 == 0) doc.SetCurrentUCS(zyrtest::AddUCS(doc, 3.5, -2.0, 17.0 * trial));
    const double p[4][2] = {{pts[0].x, pts[0].y}, {pts[1].x, pts[1].y}, {pts[2].x, pts[2].y},
                            {n == 4 ? pts[3].x : 0.0, n == 4 ? pts[3].y : 0.0}};
    const bool made = n == 3 ? doc.CreateQuadraticCurve(p[0], p[1], p[2], 1, 0)
                             : doc.CreateCubicCurve(p[0], p[1], p[2], p[3], 1, 0);
    if (!made) {
      // Only three points close to one line are refused (as collinear).
      ASSERT_EQ(n, 3) << trial;
      ASSERT_EQ(rec.texts("Error").size(), 1u);
      continue;
    }
    std::vector<double> u;
    for (const XY& q : pts) u.push_back(q.x);
    const std::vector<double> xs = abscissae(u, n == 3 ? 21 : 31);
    const Curve* curve = doc.GetCurve(1);
    ASSERT_EQ(curve->point_ids.size(), xs.size()) << trial;
    const std::vector<XY> got = globalPolyline(doc, *curve);
    double scale = 1.0;
    for (const XY& q : pts) scale = std::max({scale, std::fabs(q.x), std::fabs(q.y)});
    for (size_t k = 0; k < xs.size(); ++k) {
      const XY want = toGlobal(doc, {xs[k], lagrange(pts, xs[k])});
      EXPECT_NEAR(got[k].x, want.x, 1e-9 * scale) << trial << " sample " << k;
      EXPECT_NEAR(got[k].y, want.y, 1e-9 * scale) << trial << " sample " << k;
    }
  }
}

TEST(ModelerSmoothCurveSweep, EllipsesAtEvenEccentricAngles) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> radius(0.01, 50.0), centre(-100.0, 100.0), step(0.5, 120.0);
  for (int trial = 0; trial < 200; ++trial) {
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(1e-6, rec);
    if (trial % 2) doc.SetCurrentUCS(zyrtest::AddUCS(doc, -4.0, 9.0, 13.0 * trial));
    const double c[2] = {centre(rng), centre(rng)};
    const double a = radius(rng), b = radius(rng), s = step(rng);
    ASSERT_TRUE(doc.CreateEllipse(c, a, b, s, 1, 0)) << trial << " " << s << " " << (rec.texts("Error").empty() ? "" : rec.texts("Error").front());
    const int count = int(360.0 / s);
    const Curve* curve = doc.GetCurve(1);
    ASSERT_EQ(curve->point_ids.size(), size_t(count) + 1) << trial;
    const std::vector<XY> got = globalPolyline(doc, *curve);
    for (int k = 0; k <= count; ++k) {
      const double t = 2.0 * kPi * (k % count) / count;
      const XY want = toGlobal(doc, {c[0] + a * std::cos(t), c[1] + b * std::sin(t)});
      EXPECT_NEAR(got[size_t(k)].x, want.x, 1e-9) << trial << " sample " << k;
      EXPECT_NEAR(got[size_t(k)].y, want.y, 1e-9) << trial << " sample " << k;
    }
  }
}

namespace {

// The nearest point to p of the polyline, by projecting on every segment (the first of equal
// distances), with the index of its segment.
XY nearestOnPolyline(const std::vector<XY>& poly, XY p, size_t& segment) {
  XY best{0, 0};
  double bestD = 1e300;
  for (size_t k = 0; k + 1 < poly.size(); ++k) {
    const XY a = poly[k], b = poly[k + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const XY f{a.x + t * dx, a.y + t * dy};
    const double d = std::hypot(f.x - p.x, f.y - p.y);
    if (d < bestD - 1e-12) {
      bestD = d;
      best = f;
      segment = k;
    }
  }
  return best;
}

std::vector<XY> randomPolyline(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> coord(-10.0, 10.0);
  std::vector<XY> pts;
  while (int(pts.size()) < n) {
    const XY p{coord(rng), coord(rng)};
    // Neighbours well apart, and no sharp turn back (whose ends would be seen from near the
    // bend at a nearly straight angle).
    if (!pts.empty() && std::hypot(p.x - pts.back().x, p.y - pts.back().y) < 1.0) continue;
    if (pts.size() >= 2) {
      const XY a = pts[pts.size() - 2], b = pts.back();
      const double c = ((a.x - b.x) * (p.x - b.x) + (a.y - b.y) * (p.y - b.y)) /
                       (std::hypot(a.x - b.x, a.y - b.y) * std::hypot(p.x - b.x, p.y - b.y));
      if (c > 0.5) continue;
    }
    pts.push_back(p);
  }
  return pts;
}

}  // namespace

TEST(ModelerShortestPathSweep, FootPointsAreTheNearestPointsOfRandomPolylines) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> coord(-12.0, 12.0);
  for (int trial = 0; trial < 300; ++trial) {
    const bool split = trial % 2 == 1;
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(1e-6, rec);
    const std::vector<XY> poly = randomPolyline(rng, 2 + trial % 5);
    std::vector<int> ids;
    for (const XY& p : poly) ids.push_back(zyrtest::AddPoint(doc, p.x, p.y)->id);
    zyrtest::AddCurve(doc, ids);
    const double base[2] = {coord(rng), coord(rng)};
    size_t segment = 0;
    const XY want = nearestOnPolyline(poly, {base[0], base[1]}, segment);
    ASSERT_TRUE(doc.CreateShortestPathLines({1}, base, split, 1, 0)) << trial;
    // The line from the base point (point 1 + n) to the foot point.
    const Curve* line = nullptr;
    for (const auto& e : doc.curves)
      if (e.second->point_ids.front() == int(poly.size()) + 1) line = e.second;
    ASSERT_NE(line, nullptr) << trial;
    const Point* foot = doc.GetPoint(line->point_ids.back());
    EXPECT_NEAR(foot->x, want.x, 1e-9) << trial;
    EXPECT_NEAR(foot->y, want.y, 1e-9) << trial;
    // The target's points, piece after piece, are the polyline with the foot point in its
    // segment (unless the foot is a vertex).
    std::vector<int> expected = ids;
    if (std::find(ids.begin(), ids.end(), foot->id) == ids.end())
      expected.insert(expected.begin() + std::ptrdiff_t(segment) + 1, foot->id);
    std::vector<int> walked;
    for (const auto& e : doc.curves) {
      if (e.second == line) continue;
      const std::vector<int>& p = e.second->point_ids;
      walked.insert(walked.end(), p.begin() + (walked.empty() ? 0 : 1), p.end());
    }
    EXPECT_EQ(walked, expected) << trial;
    const bool interior = foot->id != ids.front() && foot->id != ids.back();
    EXPECT_EQ(doc.curves.size(), size_t(split && interior ? 3 : 2)) << trial;
  }
}

TEST(ModelerEditSweep, MergingAndSplittingKeepEveryPointInOrder) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 200; ++trial) {
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(1e-6, rec);
    const int n = 3 + trial % 9;
    const std::vector<XY> poly = randomPolyline(rng, n);
    std::vector<int> ids;
    for (const XY& p : poly) ids.push_back(zyrtest::AddPoint(doc, p.x, p.y)->id);
    // Cut at random interior points into curves, each drawn one way or the other, listed in
    // a shuffled order.
    std::vector<size_t> cuts{0};
    for (size_t k = 1; k + 1 < ids.size(); ++k)
      if (rng() % 2) cuts.push_back(k);
    cuts.push_back(ids.size() - 1);
    std::vector<int> listed;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      std::vector<int> piece(ids.begin() + std::ptrdiff_t(cuts[k]), ids.begin() + std::ptrdiff_t(cuts[k + 1]) + 1);
      if (rng() % 2) std::reverse(piece.begin(), piece.end());
      listed.push_back(zyrtest::AddCurve(doc, piece)->id);
    }
    std::shuffle(listed.begin(), listed.end(), rng);
    if (listed.size() < 2) continue;
    ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.MergeCurves(listed); })) << trial;
    ASSERT_EQ(doc.curves.size(), 1u) << trial;
    const Curve* merged = doc.curves.begin()->second;
    std::vector<int> reversed(ids.rbegin(), ids.rend());
    ASSERT_TRUE(merged->point_ids == ids || merged->point_ids == reversed) << trial;

    // Split again at random points, some of them ends or off the curve.
    const int id = merged->id;
    const std::vector<int> polyline = merged->point_ids;
    std::vector<int> at;
    for (int k = 0; k < 1 + trial % 4; ++k) at.push_back(int(1 + rng() % (ids.size() + 1)));
    size_t interior = 0;
    for (size_t k = 1; k + 1 < polyline.size(); ++k)
      if (std::find(at.begin(), at.end(), polyline[k]) != at.end()) ++interior;
    const size_t pieces = std::min(interior, at.size()) + 1;
    if (pieces == 1) {
      EXPECT_FALSE(doc.SplitCurveAtPoints(id, at)) << trial;
      continue;
    }
    ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return doc.SplitCurveAtPoints(id, at); })) << trial;
    ASSERT_EQ(doc.curves.size(), pieces) << trial;
    std::vector<int> walked;
    for (const auto& e : doc.curves) {
      const std::vector<int>& p = e.second->point_ids;
      ASSERT_GE(p.size(), 2u) << trial;
      if (!walked.empty()) {
        EXPECT_EQ(p.front(), walked.back()) << trial;
      }
      walked.insert(walked.end(), p.begin() + (walked.empty() ? 0 : 1), p.end());
    }
    EXPECT_EQ(walked, polyline) << trial;
  }
}

TEST(ModelerEditSweep, ScaledLinesKeepTheirMidpointAndDirection) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> coord(-50.0, 50.0), ratio(-3.0, 3.0);
  for (int trial = 0; trial < 200; ++trial) {
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(1e-6, rec);
    const XY p{coord(rng), coord(rng)}, q{coord(rng), coord(rng)};
    const double r = ratio(rng);
    zyrtest::AddPoint(doc, p.x, p.y);
    zyrtest::AddPoint(doc, q.x, q.y);
    zyrtest::AddCurve(doc, {1, 2});
    ASSERT_TRUE(doc.ScaleLines({1}, r)) << trial;
    const XY m{(p.x + q.x) / 2, (p.y + q.y) / 2};
    const Point* a = doc.GetPoint(1);
    const Point* b = doc.GetPoint(2);
    EXPECT_NEAR(a->x, m.x + (p.x - m.x) * r, 1e-9) << trial;
    EXPECT_NEAR(a->y, m.y + (p.y - m.y) * r, 1e-9) << trial;
    EXPECT_NEAR(b->x, m.x + (q.x - m.x) * r, 1e-9) << trial;
    EXPECT_NEAR(b->y, m.y + (q.y - m.y) * r, 1e-9) << trial;
  }
}

namespace {

// The turn at every vertex of the ring, as the sine of the angle between the sides (the
// cross product of the unit directions in and out).
std::vector<double> turnSines(const std::vector<XY>& ring) {
  std::vector<double> out;
  const size_t n = ring.size();
  for (size_t k = 0; k < n; ++k) {
    const XY a = ring[(k + n - 1) % n], b = ring[k], c = ring[(k + 1) % n];
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    out.push_back((ux * vy - uy * vx) / (std::hypot(ux, uy) * std::hypot(vx, vy)));
  }
  return out;
}

}  // namespace

TEST(ModelerClosedLoopSweep, RandomPolygonsAreTakenExactlyWhenConvex) {
  std::mt19937 rng(13);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int convex = 0, reentrant = 0;
  for (int trial = 0; trial < 400; ++trial) {
    // A star-shaped polygon about the origin: vertices at increasing angles and random radii.
    const int n = 3 + trial % 6;
    std::vector<double> angles;
    for (int k = 0; k < n; ++k) angles.push_back(unit(rng) * 2 * kPi);
    std::sort(angles.begin(), angles.end());
    std::vector<XY> ring;
    const bool round = trial % 2 == 0;
    for (const double a : angles) {
      const double r = round ? 5.0 : 2.0 + 4.0 * unit(rng);
      ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    if (trial % 3 == 0) std::reverse(ring.begin(), ring.end());
    // Ring order must turn one way by more than two degrees at every vertex, or turn back by
    // more than two at some vertex, for the answer to be clear.
    const std::vector<double> s = turnSines(ring);
    const double limit = std::sin(2.0 * kPi / 180.0);
    const bool allOneWay = std::all_of(s.begin(), s.end(), [&](double v) { return v > limit; }) ||
                           std::all_of(s.begin(), s.end(), [&](double v) { return v < -limit; });
    const bool someBack = std::any_of(s.begin(), s.end(), [&](double v) { return v > limit; }) &&
                          std::any_of(s.begin(), s.end(), [&](double v) { return v < -limit; });
    if (!allOneWay && !someBack) continue;
    zyrtest::RecordingMessageHandler rec;
    Section_Modeler doc(1e-6, rec);
    std::vector<int> ids;
    for (const XY& p : ring) ids.push_back(zyrtest::AddPoint(doc, p.x, p.y)->id);
    // Cut the ring into curves at random vertices, each drawn either way, listed shuffled.
    std::vector<size_t> cuts{0};
    for (size_t k = 1; k < ids.size(); ++k)
      if (rng() % 2) cuts.push_back(k);
    std::vector<int> listed;
    for (size_t k = 0; k < cuts.size(); ++k) {
      const size_t from = cuts[k], to = k + 1 < cuts.size() ? cuts[k + 1] : ids.size();
      std::vector<int> piece(ids.begin() + std::ptrdiff_t(from), ids.begin() + std::ptrdiff_t(to));
      piece.push_back(ids[to % ids.size()]);
      if (rng() % 2) std::reverse(piece.begin(), piece.end());
      listed.push_back(zyrtest::AddCurve(doc, piece)->id);
    }
    std::shuffle(listed.begin(), listed.end(), rng);
    const bool made = doc.RegisterClosedLoop(listed);
    EXPECT_EQ(made, allOneWay) << trial << " " << (rec.texts("Error").empty() ? "" : rec.texts("Error").front());
    if (made) {
      ++convex;
      EXPECT_TRUE(zyrtest::WalksClosed(doc, 1)) << trial;
    } else {
      ++reentrant;
      ASSERT_EQ(rec.texts("Error").size(), 1u) << trial;
      EXPECT_EQ(rec.texts("Error").front(),
                "Cannot register a new closed loop.\n\nClosed loop should be convex (It cannot have a re-entrant corner).")
          << trial;
    }
  }
  EXPECT_GT(convex, 50);
  EXPECT_GT(reentrant, 50);
}
