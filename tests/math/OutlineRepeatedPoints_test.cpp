// Outline functions given outlines with repeated points: a vertex given twice in a row, a
// closing vertex that repeats the first, a run of three equal points. Each must answer as for
// the same outline without them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/RepeatedPoints.h"
#include "zyrbase/math/MathFunc.h"

namespace {

struct P {
  double x, y;
};
using Ring = std::vector<P>;

using Variant = zyrtest::RepeatedPointVariant<Ring::value_type>;
// Each variant holds a name for messages, the ring with its repeats, and source, which gives for
// each vertex the index of the vertex in r it stands for.
std::vector<Variant> variants(const Ring& r) { return zyrtest::RepeatedPointVariants(r); }

// Returns a fresh copy, which matters to the offset test because the offset overwrites its input.
std::vector<std::array<double, 2>> rows(const Ring& r) {
  std::vector<std::array<double, 2>> a;
  for (const P& p : r) a.push_back({p.x, p.y});
  return a;
}

// The pointer looks into a's storage and is valid only while a lives and is not resized. Taking a
// non-const reference stops a temporary from being passed.
const double (*data(std::vector<std::array<double, 2>>& a))[2] {
  return reinterpret_cast<const double(*)[2]>(a.data());
}

// A square, an L listed counter-clockwise, the same L clockwise, a triangle away from the origin,
// and a diamond with only sloping edges. Both orientations are needed, as the functions must not
// depend on the listing direction.
std::vector<Ring> rings() {
  return {
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
      {{0, 0}, {30, 0}, {30, 4}, {4, 4}, {4, 20}, {0, 20}},
      {{0, 20}, {4, 20}, {4, 4}, {30, 4}, {30, 0}, {0, 0}},
      {{1, 0.5}, {41, 0.5}, {11, 30.5}},
      {{5, 0}, {10, 5}, {5, 10}, {0, 5}},
  };
}

TEST(OutlineRepeatedPoints, RotationType) {
  for (const Ring& r : rings()) {
    auto clean = rows(r);
    // The expected value comes from the same function on the clean ring, so this checks agreement
    // between the two, not the orientation itself.
    const int want = CMathFunc::GetRotationType(static_cast<int>(r.size()), data(clean));
    for (const Variant& v : variants(r)) {
      auto a = rows(v.ring);
      EXPECT_EQ(CMathFunc::GetRotationType(static_cast<int>(v.ring.size()), data(a)), want) << v.name;
    }
  }
}

TEST(OutlineRepeatedPoints, PointInside) {
  for (const Ring& r : rings()) {
    auto clean = rows(r);
    for (const Variant& v : variants(r)) {
      auto a = rows(v.ring);
      // Multiples of 0.5 are exact in binary, so the grid hits vertices and many edge points
      // exactly. There the onEdge setting can decide the answer, so both settings are compared.
      for (double x = -1.0; x <= 42.0; x += 0.5) {
        for (double y = -1.0; y <= 32.0; y += 0.5) {
          const double p[2] = {x, y};
          for (int onEdge = 0; onEdge <= 1; ++onEdge) {
            const int want = CMathFunc::mathIsInsidePoint2D(p, static_cast<int>(r.size()), data(clean), onEdge);
            EXPECT_EQ(CMathFunc::mathIsInsidePoint2D(p, static_cast<int>(v.ring.size()), data(a), onEdge), want)
                << v.name << " at " << x << ", " << y << " onEdge " << onEdge;
          }
        }
      }
    }
  }
}

TEST(OutlineRepeatedPoints, AreaAndCentroid) {
  for (const Ring& r : rings()) {
    std::vector<double> x, y;
    for (const P& p : r) x.push_back(p.x), y.push_back(p.y);
    // want also scales the tolerance, so it has to be positive for the clockwise L too: a negative
    // bound would fail every comparison. Both L rings have area 184, giving a tolerance of
    // 1.84e-7.
    const double want = CMathFunc::mathArea2d(static_cast<int>(r.size()), x.data(), y.data());
    double cx0, cy0, a0;
    ASSERT_EQ(CMathFunc::mathPolyCentroid(static_cast<int>(r.size()), x.data(), y.data(), cx0, cy0, a0), 1);
    for (const Variant& v : variants(r)) {
      std::vector<double> vx, vy;
      for (const P& p : v.ring) vx.push_back(p.x), vy.push_back(p.y);
      const int n = static_cast<int>(v.ring.size());
      EXPECT_NEAR(CMathFunc::mathArea2d(n, vx.data(), vy.data()), want, 1e-9 * want) << v.name;
      double cx, cy, a;
      EXPECT_EQ(CMathFunc::mathPolyCentroid(n, vx.data(), vy.data(), cx, cy, a), 1) << v.name;
      EXPECT_NEAR(a, a0, 1e-9 * a0) << v.name;
      // The added 1 keeps the tolerance from vanishing for a centroid coordinate near 0.
      EXPECT_NEAR(cx, cx0, 1e-9 * (1 + std::fabs(cx0))) << v.name;
      EXPECT_NEAR(cy, cy0, 1e-9 * (1 + std::fabs(cy0))) << v.name;
    }
  }
}

TEST(OutlineRepeatedPoints, VolumeCentre) {
  for (const Ring& r : rings()) {
    // Lifts each vertex onto the plane z = 2 + 0.1x + 0.05y, so (10, 10) gets height 3.5. Equal
    // points get equal heights and so remain exact repeats in 3D.
    auto make = [](const Ring& q) {
      std::vector<std::array<double, 3>> a;
      for (const P& p : q) a.push_back({p.x, p.y, 2.0 + 0.1 * p.x + 0.05 * p.y});
      return a;
    };
    auto clean = make(r);
    double c0[3], v0 = 0.0;
    ASSERT_EQ(CMathFunc::Get_VolmCenter(c0, v0, static_cast<int>(r.size()),
                                        reinterpret_cast<const double(*)[3]>(clean.data()), 1),
              1);
    for (const Variant& v : variants(r)) {
      auto a = make(v.ring);
      double c[3], vol = 0.0;
      EXPECT_EQ(CMathFunc::Get_VolmCenter(c, vol, static_cast<int>(v.ring.size()),
                                          reinterpret_cast<const double(*)[3]>(a.data()), 1),
                1)
          << v.name;
      // The magnitude is used for the tolerance, so a volume of either sign can be compared.
      EXPECT_NEAR(vol, v0, 1e-9 * std::fabs(v0)) << v.name;
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[k], c0[k], 1e-9 * (1 + std::fabs(c0[k]))) << v.name << " " << k;
    }
  }
}

TEST(OutlineRepeatedPoints, Offset) {
  for (const Ring& r : rings()) {
    for (double dist : {0.5, -0.5}) {
      auto clean = rows(r);
      // The offset works in place: from here on clean holds the moved corners that the variants
      // are checked against.
      ASSERT_EQ(CMathFunc::mathOffsetOfPolyline(dist, static_cast<int>(r.size()),
                                                reinterpret_cast<double(*)[2]>(clean.data()), 0),
                1);
      for (const Variant& v : variants(r)) {
        auto a = rows(v.ring);
        EXPECT_EQ(CMathFunc::mathOffsetOfPolyline(dist, static_cast<int>(v.ring.size()),
                                                  reinterpret_cast<double(*)[2]>(a.data()), 0),
                  1)
            << v.name;
        // Every copy of a repeated vertex must land on the same moved corner. If the square's (10,
        // 0) is given twice and grown by 0.5, both copies belong at (10.5, -0.5).
        for (size_t i = 0; i < v.ring.size(); ++i) {
          EXPECT_NEAR(a[i][0], clean[v.source[i]][0], 1e-9) << v.name << " vertex " << i;
          EXPECT_NEAR(a[i][1], clean[v.source[i]][1], 1e-9) << v.name << " vertex " << i;
        }
      }
    }
  }
}

TEST(OutlineRepeatedPoints, PolylineOverlap) {
  // The first shape lies in the notch of the L, where the bounding boxes overlap but the outlines
  // do not. The second sits wholly inside the square, with no edges crossing, and the third is
  // clear of every ring.
  const Ring other[] = {{{20, 8}, {40, 8}, {40, 30}, {20, 30}},
                        {{2, 2}, {3, 2}, {3, 3}, {2, 3}},
                        {{50, 50}, {60, 50}, {60, 60}}};
  for (const Ring& r : rings()) {
    auto clean = rows(r);
    for (const Ring& q : other) {
      auto b = rows(q);
      const int want = CMathFunc::IsOverLap_Polyline(static_cast<int>(r.size()), data(clean),
                                                     static_cast<int>(q.size()), data(b));
      for (const Variant& v : variants(r)) {
        auto a = rows(v.ring);
        EXPECT_EQ(CMathFunc::IsOverLap_Polyline(static_cast<int>(v.ring.size()), data(a),
                                                static_cast<int>(q.size()), data(b)),
                  want)
            << v.name;
        // Overlap does not depend on which outline comes first, so the swapped call must match the
        // same want. It also puts the repeated points in the second argument.
        EXPECT_EQ(CMathFunc::IsOverLap_Polyline(static_cast<int>(q.size()), data(b),
                                                static_cast<int>(v.ring.size()), data(a)),
                  want)
            << v.name;
      }
    }
  }
}

}  // namespace
