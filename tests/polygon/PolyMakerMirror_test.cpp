// The polygon cutter on a region reflected in an axis or turned by quarter turns: the same cut
// seen another way keeps its pieces (their count and area), its cutting edges (count and
// length), its slices and its shrunk outline. A reflection turns a line's left into its right,
// so the cutting line of a reflected region runs the other way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/polygon/PolygonSupport.h"

namespace {

using polygontest::area;
using polygontest::pts;
using polygontest::resultArea;
using polygontest::XY;

// Brings PolygonShrink into public reach, so the outline test can call it directly on rings of its
// own.
struct Probe : CPolyMaker {
  using CPolyMaker::PolygonShrink;
};

// One way of seeing the plane again. The flag must be true exactly when the map reverses
// orientation, because cutBy relies on it to keep the same side of a line.
struct Image {
  const char* name;
  std::function<std::pair<double, double>(std::pair<double, double>)> map;
  bool reflects;
};

// The unchanged view must stay first: the tests take images()[0] as their reference. Each map only
// swaps or negates coordinates, so it adds no rounding; turn 90 takes (10, 3) to (-3, 10).
std::vector<Image> images() {
  using P = std::pair<double, double>;
  return {
      {"as given", [](P p) { return p; }, false},
      {"x -> -x", [](P p) { return P{-p.first, p.second}; }, true},
      {"y -> -y", [](P p) { return P{p.first, -p.second}; }, true},
      {"turn 90", [](P p) { return P{-p.second, p.first}; }, false},
      {"turn 180", [](P p) { return P{-p.first, -p.second}; }, false},
      {"turn 270", [](P p) { return P{p.second, -p.first}; }, false},
  };
}

// Works on its own copy, so the shared rings stay as they are. Corner order is kept, which means a
// reflected counter-clockwise ring comes out clockwise.
XY mapped(XY xy, const Image& im) {
  for (auto& p : xy) p = im.map(p);
  return xy;
}

// A concave region with a hole, none of it symmetric.
const XY kOuter = {{0, 0}, {10, 0}, {10, 3}, {4, 3.5}, {4.5, 8}, {0, 7}};
const XY kHole = {{1, 1}, {2.5, 1.2}, {2.2, 2}, {1.1, 2.3}};

// Figures that do not depend on where the region lies, so those of two images compare without
// mapping anything back.
struct Cut {
  int pieces = 0, holes = 0, edges = 0;
  double area = 0, edgeLength = 0;
};

Cut cutBy(const Image& im, std::pair<double, double> a, std::pair<double, double> b) {
  CPolyMaker m;
  polygontest::Points outer = pts(mapped(kOuter, im)), hole = pts(mapped(kHole, im));
  m.SetOutterPoly(outer);
  m.AddInnerPoly(hole);
  XY line = mapped({a, b}, im);
  // Example for x -> -x: the line up x = 5 keeps x < 5. Mapped, it runs up x = -5 and would keep x
  // < -5, the image of the wrong part; run downwards, it keeps x > -5.
  if (im.reflects) std::swap(line[0], line[1]);
  QRX_3dp p, q;
  p.Set(line[0].first, line[0].second, 0);
  q.Set(line[1].first, line[1].second, 0);
  m.SetCuttingLine(p, q);
  Cut c;
  // EXPECT, since a fatal ASSERT returns without a value and cannot be used in a function that
  // returns a Cut.
  EXPECT_EQ(m.MakeResult(), 1) << im.name;
  c.pieces = m.GetResultPolyCount();
  c.holes = m.GetResultHolePolyCount();
  c.edges = m.GetCuttingEdgeCount();
  c.area = resultArea(m);
  for (int i = 0; i < c.edges; ++i) {
    QRX_3dp s, e;
    m.GetCuttingEdge(i, s, e);
    // A sum, so the order and direction in which an image reports its edges do not matter.
    c.edgeLength += std::hypot(e.m_x - s.m_x, e.m_y - s.m_y);
  }
  return c;
}

TEST(PolyMakerMirror, CutsOfAReflectedOrTurnedRegionKeepTheirPieces) {
  // Lines through the hole, along an edge's line, through a vertex, and across the notch.
  const std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> lines = {
      {{-1, 1.5}, {12, 1.7}}, {{0, -1}, {0, 9}}, {{4, 3.5}, {4.5, 8}}, {{-2, 5}, {12, 2}},
      {{10, 3}, {0, 3}},       {{1, 1}, {2.2, 2}}, {{5, -1}, {5, 10}},
  };
  for (const auto& [a, b] : lines) {
    const Cut ref = cutBy(images()[0], a, b);
    for (const Image& im : images()) {
      const Cut c = cutBy(im, a, b);
      const std::string what = std::string(im.name) + ", line (" + std::to_string(a.first) + ", " +
                               std::to_string(a.second) + ") to (" + std::to_string(b.first) + ", " +
                               std::to_string(b.second) + ")";
      EXPECT_EQ(c.pieces, ref.pieces) << what;
      EXPECT_EQ(c.holes, ref.holes) << what;
      EXPECT_EQ(c.edges, ref.edges) << what;
      EXPECT_NEAR(c.area, ref.area, 1e-9) << what;
      EXPECT_NEAR(c.edgeLength, ref.edgeLength, 1e-9) << what;
    }
  }
}

TEST(PolyMakerMirror, SlicesAndCuttingPolygonsOfAReflectedOrTurnedRegion) {
  const XY cutter = {{3, -1}, {12, 2}, {8, 10}, {2, 6}};
  struct Figures {
    int slices = 0;
    double sliceArea = 0, inter = 0, extract = 0, merge = 0;
    int nInter = 0, nExtract = 0, nMerge = 0;
  };
  // Takes one cutter through slicing and then the three polygon operations. Each operation
  // replaces the results of the one before, so its figures are read before the next call.
  auto figures = [&](const Image& im) {
    CPolyMaker m;
    polygontest::Points outer = pts(mapped(kOuter, im)), hole = pts(mapped(kHole, im));
    m.SetOutterPoly(outer);
    m.AddInnerPoly(hole);
    // Slicing lines across the region at x = -1, 2, 4.25, 7 and 11 (mapped with it).
    CArray<QRX_Line3d, QRX_Line3d&> lines;
    // The line x = 4.25 crosses the slanted side from (4, 3.5) to (4.5, 8), so the strip 4.25 to 7
    // holds two separate parts: a small triangle at the top and the foot below. Ends are not
    // swapped for reflections, because a strip lies between neighbouring lines whichever way they
    // run.
    for (double x : {-1.0, 2.0, 4.25, 7.0, 11.0}) {
      XY l = mapped({{x, -2}, {x, 10}}, im);
      QRX_Line3d q;
      q.p1.Set(l[0].first, l[0].second, 0);
      q.p2.Set(l[1].first, l[1].second, 0);
      lines.Add(q);
    }
    m.SetSlicingLines(lines);
    Figures f;
    EXPECT_EQ(m.MakeSlicedPolygons(), 1) << im.name;
    f.slices = m.GetResultPolyCount();
    f.sliceArea = resultArea(m);
    // The slicing lines left their strips among the cutting polygons; kept there, they would take
    // part in the operations below.
    m.RemoveAllCutPolys();
    polygontest::Points cut = pts(mapped(cutter, im));
    m.AddCuttingPoly(cut);
    EXPECT_EQ(m.MakeCuttingResult_Intersect(), 1) << im.name;
    f.nInter = m.GetResultPolyCount();
    f.inter = resultArea(m);
    EXPECT_EQ(m.MakeCuttingResult_Extract(), 1) << im.name;
    f.nExtract = m.GetResultPolyCount();
    f.extract = resultArea(m);
    EXPECT_EQ(m.MakeCuttingResult_Merge(), 1) << im.name;
    f.nMerge = m.GetResultPolyCount();
    f.merge = resultArea(m);
    return f;
  };
  const Figures ref = figures(images()[0]);
  for (const Image& im : images()) {
    const Figures f = figures(im);
    EXPECT_EQ(f.slices, ref.slices) << im.name;
    EXPECT_NEAR(f.sliceArea, ref.sliceArea, 1e-9) << im.name;
    EXPECT_EQ(f.nInter, ref.nInter) << im.name;
    EXPECT_EQ(f.nExtract, ref.nExtract) << im.name;
    EXPECT_EQ(f.nMerge, ref.nMerge) << im.name;
    EXPECT_NEAR(f.inter, ref.inter, 1e-9) << im.name;
    EXPECT_NEAR(f.extract, ref.extract, 1e-9) << im.name;
    EXPECT_NEAR(f.merge, ref.merge, 1e-9) << im.name;
  }
}

TEST(PolyMakerMirror, ShrunkOutlineOfAReflectedOrTurnedPolygon) {
  for (double d : {0.2, 0.5, -0.4}) {
    Probe m;
    polygontest::Points src = pts(kOuter), ref;
    // With 0 as last argument d is a distance; with 1 it would be a fraction of the perimeter.
    ASSERT_EQ(m.PolygonShrink(src, ref, d, 0), 1);
    for (const Image& im : images()) {
      polygontest::Points s = pts(mapped(kOuter, im)), out;
      ASSERT_EQ(m.PolygonShrink(s, out, d, 0), 1) << im.name;
      // Must hold before the loop, which indexes ref by the corners of out.
      ASSERT_EQ(out.GetSize(), ref.GetSize()) << im.name << ", " << d;
      EXPECT_NEAR(area(out), area(ref), 1e-9) << im.name << ", " << d;
      for (int i = 0; i < out.GetSize(); ++i) {
        // Stricter than equal area: corner i of the image's outline must be the image of corner i
        // of the reference, so the starting corner and order have to survive a reversed winding
        // too.
        const auto want = im.map({ref[i].m_x, ref[i].m_y});
        EXPECT_NEAR(out[i].m_x, want.first, 1e-12) << im.name << ", " << d << ", corner " << i;
        EXPECT_NEAR(out[i].m_y, want.second, 1e-12) << im.name << ", " << d << ", corner " << i;
      }
    }
  }
}

}  // namespace
