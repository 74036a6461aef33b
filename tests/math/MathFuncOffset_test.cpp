// CMathFunc: parallel offset of a closed outline. Results are checked by hand values and by the
// distance of every moved edge from its original edge, on the outside found by the shoelace sum.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "zyrbase/math/MathFunc.h"

namespace {

using Pts = std::vector<std::array<double, 2>>;

double (*rows(Pts& p))[2] { return reinterpret_cast<double(*)[2]>(p.data()); }

double signedArea(const Pts& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    s += a[0] * b[1] - b[0] * a[1];
  }
  return s / 2;
}

// Every new vertex pair of a real edge lies on the parallel at distance dist on the outside.
void expectEdgesMovedBy(const Pts& before, const Pts& after, double dist) {
  const bool ccw = signedArea(before) > 0;
  const size_t n = before.size();
  for (size_t i = 0; i < n; ++i) {
    const auto& p = before[i];
    const auto& q = before[(i + 1) % n];
    const double len = std::hypot(q[0] - p[0], q[1] - p[1]);
    if (len == 0) continue;
    // Outward unit normal: to the right of travel on a counter-clockwise outline.
    const double nx = (ccw ? (q[1] - p[1]) : -(q[1] - p[1])) / len;
    const double ny = (ccw ? -(q[0] - p[0]) : (q[0] - p[0])) / len;
    for (size_t k : {i, (i + 1) % n}) {
      const double d = (after[k][0] - p[0]) * nx + (after[k][1] - p[1]) * ny;
      EXPECT_NEAR(d, dist, 1e-9) << "edge " << i << " vertex " << k;
    }
  }
}

void expectPoints(const Pts& actual, const Pts& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i][0], expected[i][0], 1e-12) << "vertex " << i;
    EXPECT_NEAR(actual[i][1], expected[i][1], 1e-12) << "vertex " << i;
  }
}

const Pts kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Pts kSquareCw = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

TEST(MathFuncOffset, SquaresGrowAndShrink) {
  struct Case {
    const char* what;
    Pts in;
    double dist;
    int rotType;
    Pts expected;
  };
  const Case cases[] = {
      {"grows, orientation worked out", kSquare, 1, 0, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}},
      {"shrinks", kSquare, -1, 0, {{1, 1}, {9, 1}, {9, 9}, {1, 9}}},
      {"clockwise grows", kSquareCw, 1, 0, {{-1, -1}, {-1, 11}, {11, 11}, {11, -1}}},
      {"orientation given as 1", kSquare, 1, 1, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}},
      {"wrong orientation given: shrinks", kSquare, 1, 2, {{1, 1}, {9, 1}, {9, 9}, {1, 9}}},
      {"any code above 1 is clockwise", kSquareCw, 1, 5, {{-1, -1}, {-1, 11}, {11, 11}, {11, -1}}},
      {"closing point repeats the first",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
       1,
       0,
       {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}}},
      {"collinear middle point",
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},
       1,
       0,
       {{-1, -1}, {5, -1}, {11, -1}, {11, 11}, {-1, 11}}},
      {"two equal consecutive points",
       {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}},
       1,
       0,
       {{-1, -1}, {11, -1}, {11, -1}, {11, 11}, {-1, 11}}},
      {"first two points equal",
       {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}},
       1,
       0,
       {{-1, -1}, {-1, -1}, {11, -1}, {11, 11}, {-1, 11}}},
      {"clockwise, first two points equal",
       {{0, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 0}},
       1,
       0,
       {{-1, -1}, {-1, -1}, {-1, 11}, {11, 11}, {11, -1}}},
      {"a plate 200 x 8 in thousands, orientation worked out",
       {{0.2, 0}, {0.2, 0.008}, {0, 0.008}, {0, 0}},
       0.001,
       0,
       {{0.201, -0.001}, {0.201, 0.009}, {-0.001, 0.009}, {-0.001, -0.001}}},
      {"no distance", kSquare, 0, 0, kSquare},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pts p = c.in;
    EXPECT_EQ(
        CMathFunc::mathOffsetOfPolyline(c.dist, static_cast<int>(p.size()), rows(p), c.rotType), 1);
    expectPoints(p, c.expected);
  }
}

TEST(MathFuncOffset, EveryEdgeMovesByTheDistance) {
  const std::vector<Pts> shapes = {
      {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}},                  // L, one reflex corner
      {{0, 0}, {6, 0}, {6, 3}, {4, 3}, {4, 1}, {2, 1}, {2, 3}, {0, 3}},  // U
      {{0, 0}, {7, 1}, {3, 5}},                                          // triangle
      {{1, 1}, {3, 0.5}, {5, 2}, {4.5, 4}, {2, 4.2}, {0.3, 3}},          // irregular hexagon
  };
  for (const Pts& shape : shapes)
    for (bool reverse : {false, true})
      for (double dist : {0.25, -0.1}) {
        Pts before = reverse ? Pts(shape.rbegin(), shape.rend()) : shape;
        Pts after = before;
        ASSERT_EQ(
            CMathFunc::mathOffsetOfPolyline(dist, static_cast<int>(after.size()), rows(after), 0),
            1);
        expectEdgesMovedBy(before, after, dist);
      }

  // The reflex corner of the L moves inward-diagonally: (1, 1) to (1.5, 1.5) for dist 0.5.
  Pts l = shapes[0];
  ASSERT_EQ(CMathFunc::mathOffsetOfPolyline(0.5, 6, rows(l), 0), 1);
  expectPoints(l, {{-0.5, -0.5}, {4.5, -0.5}, {4.5, 1.5}, {1.5, 1.5}, {1.5, 3.5}, {-0.5, 3.5}});
}

// A corner that bends by a few 1e-11 rad: the moved edges are too close to parallel for the line
// crossing, yet they run the same way and the corner is sound. Such corners come from points
// meant to lie on an edge and rounded off it; the whole outline was refused.
TEST(MathFuncOffset, NearlyStraightCornerIsMoved) {
  for (double sag : {5e-11, 1.5e-10})
    for (bool reverse : {false, true})
      for (double dist : {1.0, -1.0}) {
        SCOPED_TRACE(testing::Message()
                     << "sag " << sag << " reverse " << reverse << " dist " << dist);
        const Pts shape = {{0, 0}, {5, -sag}, {10, 0}, {10, 10}, {0, 10}};
        Pts before = reverse ? Pts(shape.rbegin(), shape.rend()) : shape;
        Pts after = before;
        ASSERT_EQ(CMathFunc::mathOffsetOfPolyline(dist, 5, rows(after), 0), 1);
        expectEdgesMovedBy(before, after, dist);
      }
}

TEST(MathFuncOffset, RefusalsLeaveTheOutlineAsItWas) {
  Pts two = {{0, 0}, {5, 5}};
  EXPECT_EQ(CMathFunc::mathOffsetOfPolyline(1, 2, rows(two), 0), 0);
  expectPoints(two, {{0, 0}, {5, 5}});

  // The outline runs back along itself at (10, 0): the moved edges there are parallel and apart.
  // The vertex before it has been worked out already, yet the caller's outline stays whole.
  const Pts turnBack = {{0, 0}, {10, 0}, {5, 0}, {5, 5}};
  Pts p = turnBack;
  EXPECT_EQ(CMathFunc::mathOffsetOfPolyline(1, 4, rows(p), 1), 0);
  expectPoints(p, turnBack);
}

}  // namespace
