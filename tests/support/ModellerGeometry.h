// Geometry helpers for modeller tests: plane positions, the distance between them, a turn and checks
// of where a point of a document lies.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "zyrbase/modeller/Section_Modeler.h"

namespace zyrtest {

constexpr double kPi = 3.14159265358979323846;

struct XY {
  double x;
  double y;
};

inline double Distance(XY a, XY b) { return std::hypot(a.x - b.x, a.y - b.y); }

// p turned about c by the angle in degrees, counter-clockwise positive.
inline XY Rotated(XY p, XY c, double degrees) {
  const double r = degrees * kPi / 180.0;
  return {c.x + std::cos(r) * (p.x - c.x) - std::sin(r) * (p.y - c.y),
          c.y + std::sin(r) * (p.x - c.x) + std::cos(r) * (p.y - c.y)};
}

// The global position of a point of the document (NaN, and a failure, when it is missing).
inline XY PointAt(const Section_Modeler& doc, int pointId) {
  const Point* p = doc.GetPoint(pointId);
  EXPECT_NE(p, nullptr) << "point " << pointId;
  return p ? XY{p->x, p->y} : XY{NAN, NAN};
}

inline void ExpectPointAt(const Section_Modeler& doc, int pointId, XY want, double tol = 1e-9) {
  const XY got = PointAt(doc, pointId);
  EXPECT_NEAR(got.x, want.x, tol) << "point " << pointId;
  EXPECT_NEAR(got.y, want.y, tol) << "point " << pointId;
}

}  // namespace zyrtest
