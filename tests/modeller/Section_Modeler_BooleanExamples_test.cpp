// Section Booleans of operands whose corner lies within the tolerance of a side of the other,
// checked against the scan-beam clipper: a pair of quadrilaterals worked through every
// operation, and turned rectangles and regular polygons through the polygon exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/GeomRings.h"
#include "tests/support/PolygonIntegrator.h"
#include "tests/support/RecordingMessageHandler.h"
#include "tests/support/ScanBeamClip.h"
#include "zyrbase/geometry/GeomFunc.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::Ring;

namespace {

double areaOf(const Section_Modeler& doc, int id) {
  const Section* s = doc.GetSection(id);
  double a = 0.0;
  for (const auto& d : s->domains)
    if (d.second->active) a += zyrtest::DomainArea(*s, *d.second);
  return a;
}

// Corner B2 of the second lies 0.0001 outside the left side of the first, 0.0057 above its
// corner A4; the side B2 B3 passes that corner 0.00084 inside, 8.5 degrees off the left side
// (tolerance 0.001). The cut of the side at A4 leaves it at that angle from the side it was.
const Ring kFirst = {{-0.0014290765739, 0.01510161451925611},
                     {-0.0004507860995, 0.06163612187652167},
                     {-0.0180268547501, 0.062005621877818863},
                     {-0.0190051452246, 0.01547111452055331}};
const Ring kSecond = {{0.027396201593, 0.02798141251689629},
                      {-0.0189897078744, 0.021148838146378388},
                      {-0.0121571335039, -0.025237071319347014},
                      {0.034228775963, -0.018404496948829119}};

}  // namespace

// The two pieces of the left side from B2 were judged by the sides of the operands' outlines
// that pass through their middles in line; the cut piece B2 A4 lies in line with neither, and
// counted as shared with both areas on one side of it and went: the union, the intersection and
// the first less the second were refused as not connected at B2.
TEST(ModelerBooleanExamples, ACornerWithinTheToleranceOfASide) {
  static const kpc_op kOps[4] = {kpc_op_union, kpc_op_intersection, kpc_op_difference, kpc_op_difference};
  for (int op = 0; op < 4; ++op) {
    SCOPED_TRACE(op);
    zyrtest::RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    const int color[3] = {0, 0, 0};
    const int a = doc.GenerateSection("A", 1, zyrtest::AddRingCurves(doc, kFirst, false), false, 0.0, color, "");
    const int b = doc.GenerateSection("B", 1, zyrtest::AddRingCurves(doc, kSecond, false), false, 0.0, color, "");
    ASSERT_TRUE(a && b);
    bool done = false;
    if (op == 0) done = doc.UniteSections(a, b, false);
    if (op == 1) done = doc.IntersectSections(a, b);
    if (op == 2) done = doc.SubtractSection(a, b);
    if (op == 3) done = doc.SubtractSection(b, a);
    const std::vector<std::string> errors = h.texts("Error");
    EXPECT_TRUE(done) << (errors.empty() ? "" : errors.back());
    if (!done) continue;
    const int result = op == 3 ? b : a;
    const double expected = op == 3 ? zyrtest::ScanBeamClip(kOps[op], {{kSecond}, {}}, {{kFirst}, {}}).area
                                    : zyrtest::ScanBeamClip(kOps[op], {{kFirst}, {}}, {{kSecond}, {}}).area;
    // Within the tolerance times the outlines' length.
    EXPECT_NEAR(areaOf(doc, result), expected, 0.001 * (zyrtest::perimeter(kFirst) + zyrtest::perimeter(kSecond)));
    EXPECT_TRUE(zyrtest::FacetsCover(*doc.GetSection(result), areaOf(doc, result)));
  }
}

namespace {

// A rectangle turned by a random angle or a regular polygon of 3 to 22 corners, about a random
// centre within 0.8 scale of the origin, either way round.
Ring randomShape(std::mt19937& rng, double scale) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0), turn(0.0, 2.0 * M_PI), size(0.3, 1.5);
  const double cx = unit(rng) * scale * 0.8;
  const double cy = unit(rng) * scale * 0.8;
  const double th = turn(rng);
  Ring r;
  if (rng() % 2) {
    const double w = size(rng) * scale;
    const double h = size(rng) * scale;
    const double xs[4] = {-w / 2, w / 2, w / 2, -w / 2}, ys[4] = {-h / 2, -h / 2, h / 2, h / 2};
    for (int i = 0; i < 4; ++i)
      r.push_back({cx + xs[i] * std::cos(th) - ys[i] * std::sin(th), cy + xs[i] * std::sin(th) + ys[i] * std::cos(th)});
  } else {
    const int n = 3 + int(rng() % 20);
    const double radius = size(rng) * scale * 0.7;
    for (int i = 0; i < n; ++i) {
      const double t = th + 2.0 * M_PI * i / n;
      r.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t)});
    }
  }
  if (rng() % 2) std::reverse(r.begin(), r.end());
  return r;
}

}  // namespace

// Pairs of shapes 0.05 across (one in five 1 across), the tolerance 0.001: every result the
// exports give has the clipper's area, and they refuse few. The refusals are pairs with a corner
// within the tolerance of a side of the other: 12 of the 450 operations were refused, now 3,
// intersections narrower than the tolerance among them.
TEST(ModelerBooleanExamples, TurnedShapesAgreeWithTheClipper) {
  const int kPairs = 150, kMostRefused = 6;
  std::mt19937 rng(12345);
  int refused = 0;
  for (int it = 0; it < kPairs; ++it) {
    const double scale = it % 5 == 0 ? 1.0 : 0.05;
    const Ring a = randomShape(rng, scale);
    const Ring b = randomShape(rng, scale);
    T_COMPLEX_POLYGON2D pa, pb;
    pa.outer = zyrtest::ClosedRing(a);
    pb.outer = zyrtest::ClosedRing(b);
    for (int op = 0; op < 3; ++op) {
      SCOPED_TRACE(::testing::Message() << "pair " << it << " operation " << op);
      CArray<T_COMPLEX_POLYGON2D> out;
      const int rc = op == 0   ? CGeomFunc::Union2Polygon(pa, pb, out)
                     : op == 1 ? CGeomFunc::Intersect2Polygon(pa, pb, out)
                               : CGeomFunc::Subtract2Polygon(pa, pb, out, 0.001);
      if (rc == 0) {
        ++refused;
        continue;
      }
      static const kpc_op kOps[3] = {kpc_op_union, kpc_op_intersection, kpc_op_difference};
      const double expected = zyrtest::ScanBeamClip(kOps[op], {{a}, {}}, {{b}, {}}).area;
      double got = 0.0;
      for (int k = 0; k < out.GetSize(); ++k) {
        got += zyrtest::RingArea(out[k].outer);
        for (int hole = 0; hole < out[k].holes.GetSize(); ++hole) got -= zyrtest::RingArea(out[k].holes[hole]);
      }
      // Within the tolerance times the outlines' length.
      EXPECT_NEAR(got, expected, 0.001 * (zyrtest::perimeter(a) + zyrtest::perimeter(b)));
    }
  }
  EXPECT_LE(refused, kMostRefused);
}
