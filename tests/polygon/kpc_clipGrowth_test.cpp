// Clipper with many bounds starting at one height: a plate sliced by hundreds of strips that all
// start on one line, and strips sharing their bottom corners, give exactly the pieces worked by
// hand, whichever order the strips are given in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tests/support/ScanBeamClip.h"
#include "zyrbase/polygon/kpc_clip.h"

namespace {

using Box = std::array<double, 4>;  // x0, y0, x1, y1

void addBox(kpc_polygon& p, const Box& b) {
  kpc_vertex v[4] = {{b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {b[0], b[3]}};
  kpc_vertex_list c;
  c.num_vertices = 4;
  c.vertex = v;
  kpc_append_contour(&p, &c, 0);
}

kpc_polygon empty() {
  kpc_polygon p;
  p.num_contours = 0;
  p.hole = nullptr;
  p.contour = nullptr;
  return p;
}

// The boxes of a result whose contours are all axis-aligned rectangles, sorted.
std::vector<Box> boxesOf(const kpc_polygon& r) {
  std::vector<Box> out;
  for (int c = 0; c < r.num_contours; ++c) {
    const kpc_vertex_list& v = r.contour[c];
    EXPECT_EQ(v.num_vertices, 4) << "contour " << c;
    EXPECT_EQ(r.hole[c], 0) << "contour " << c;
    Box b = {v.vertex[0].x, v.vertex[0].y, v.vertex[0].x, v.vertex[0].y};
    for (int i = 1; i < v.num_vertices; ++i) {
      b[0] = std::min(b[0], v.vertex[i].x);
      b[1] = std::min(b[1], v.vertex[i].y);
      b[2] = std::max(b[2], v.vertex[i].x);
      b[3] = std::max(b[3], v.vertex[i].y);
    }
    out.push_back(b);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(KpcClipGrowth, StripsStartingOnOneLine) {
  const int n = 600;
  // Strip i runs from x = i + 0.25 to i + 0.75 and from y = -1 to 11, over the plate 0..n x 0..10.
  std::vector<Box> strips;
  for (int i = 0; i < n; ++i) strips.push_back({i + 0.25, -1.0, i + 0.75, 11.0});
  for (bool reversed : {false, true}) {
    kpc_polygon plate = empty(), cut = empty(), inter = empty(), diff = empty();
    addBox(plate, {0.0, 0.0, double(n), 10.0});
    for (int k = 0; k < n; ++k) addBox(cut, strips[static_cast<size_t>(reversed ? n - 1 - k : k)]);
    kpc_clip_polygons(kpc_op_intersection, &plate, &cut, &inter);
    kpc_clip_polygons(kpc_op_difference, &plate, &cut, &diff);
    std::vector<Box> pieces, gaps;
    for (int i = 0; i < n; ++i) pieces.push_back({i + 0.25, 0.0, i + 0.75, 10.0});
    gaps.push_back({0.0, 0.0, 0.25, 10.0});
    for (int i = 0; i + 1 < n; ++i) gaps.push_back({i + 0.75, 0.0, i + 1.25, 10.0});
    gaps.push_back({n - 0.25, 0.0, double(n), 10.0});
    EXPECT_EQ(boxesOf(inter), pieces) << (reversed ? "reversed" : "in order");
    EXPECT_EQ(boxesOf(diff), gaps) << (reversed ? "reversed" : "in order");
    for (kpc_polygon* p : {&plate, &cut, &inter, &diff}) kpc_release_polygon(p);
  }
}

// Strips in pairs sharing their bottom edge's corners and parting above (equal bottom x and
// different slopes), and pairs that are one strip given twice (equal x and slope): their union
// is the outline of each pair.
TEST(KpcClipGrowth, StripsSharingTheirBottomCorners) {
  const int n = 300;
  kpc_polygon a = empty(), b = empty(), uni = empty();
  for (int i = 0; i < n; ++i) {
    const double x = 5.0 * i;
    kpc_vertex left[4] = {{x, 0}, {x + 1, 0}, {x + 1, 4}, {x - 1, 4}};
    kpc_vertex right[4] = {{x, 0}, {x + 1, 0}, {x + 3, 4}, {x + 1, 4}};
    kpc_vertex_list c;
    c.num_vertices = 4;
    c.vertex = left;
    kpc_append_contour(&a, &c, 0);
    c.vertex = i % 2 == 0 ? right : left;
    kpc_append_contour(&b, &c, 0);
  }
  kpc_clip_polygons(kpc_op_union, &a, &b, &uni);
  ASSERT_EQ(uni.num_contours, n);
  double area = 0.0;
  for (int c = 0; c < uni.num_contours; ++c) area += zyrtest::ContourArea(uni.contour[c]);
  // Each strip covers 6 (widths 1 at the bottom, 2 at the top, 4 high); a parting pair shares
  // the part of width 1 - y / 4 at height y, 2 in all: 10. A strip given twice covers 6.
  EXPECT_NEAR(area, n / 2 * 10.0 + n / 2 * 6.0, 1e-9);
  for (kpc_polygon* p : {&a, &b, &uni}) kpc_release_polygon(p);
}
