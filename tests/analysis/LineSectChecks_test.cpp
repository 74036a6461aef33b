// Open line sections of plates laid to one side of their lines against their rectangles summed by
// hand (own moments plus parallel axes): a channel drawn along its outer faces and a Z.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "zyrbase/analysis/LineSect2.h"

namespace {

struct Line {
  int start, end;
  double t;
  int align;
};

T_SECTION section(const std::vector<T_POINT>& pts, const std::vector<Line>& lines) {
  T_SECTION s;
  s.points = pts;
  for (const Line& l : lines) {
    T_CURVE c;
    c.point_index = {l.start, l.end};
    c.thickness = l.t;
    c.align = l.align;
    s.curves.push_back(c);
  }
  return s;
}

}  // namespace

TEST(LineSectChecks, ChannelAndZOfSidePlatesMatchTheirRectangles) {
  struct Case {
    const char* name;
    std::vector<T_POINT> pts;
    std::vector<Line> lines;
    double area, cx, cy, ixx, iyy, ixy, px, mx, py, my;
  };
  // Flanges 100 x 10, web 200 x 6, J = 2 x 100 x 10^3 / 3 + 200 x 6^3 / 3 = 81066.67 for both.
  // Channel, lines on the outer faces, every plate inside (code 2 left of the line, 3 right):
  // rectangles [0, 100] x [0, 10], [0, 6] x [0, 200], [0, 100] x [190, 200]; A = 3200,
  // centroid (32.375, 100);
  //   Ixx = 2 (100 x 10^3 / 12 + 1000 x 95^2) + 6 x 200^3 / 12 = 22066666.67
  //   Iyy = 2 (10 x 100^3 / 12 + 1000 x 17.625^2) + 200 x 6^3 / 12 + 1200 x 29.375^2 = 3327016.67
  //   Ixy = 1000 x 17.625 x (-95) + 1000 x 17.625 x 95 = 0
  // Z, bottom flange to the left above its line, web centred, top flange to the right below its
  // line: rectangles [-100, 0] x [0, 10], [-3, 3] x [0, 200], [0, 100] x [190, 200]; centroid
  // (0, 100); Ixx as the channel's;
  //   Iyy = 2 (10 x 100^3 / 12 + 1000 x 50^2) + 200 x 6^3 / 12 = 6670266.67
  //   Ixy = 1000 x (-50) x (-95) + 1000 x 50 x 95 = 9500000
  const Case cases[] = {
      {"channel",
       {{100, 0}, {0, 0}, {0, 200}, {100, 200}},
       {{1, 0, 10, 2}, {1, 2, 6, 3}, {2, 3, 10, 3}},
       3200, 32.375, 100, 22066666.0 + 2.0 / 3, 3327016.0 + 2.0 / 3, 0, 67.625, 32.375, 100, 100},
      {"Z",
       {{-100, 0}, {0, 0}, {0, 200}, {100, 200}},
       {{0, 1, 10, 2}, {1, 2, 6, 1}, {2, 3, 10, 3}},
       3200, 0, 100, 22066666.0 + 2.0 / 3, 6670266.0 + 2.0 / 3, 9500000, 100, 100, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(reversed ? "lines drawn the other way, sides swapped" : "as drawn");
      std::vector<Line> lines = c.lines;
      if (reversed)
        for (Line& l : lines) {
          std::swap(l.start, l.end);
          if (l.align != 1) l.align = 5 - l.align;
        }
      T_SECTION s = section(c.pts, lines);
      ASSERT_TRUE(AnalyzeSection(s));
      const T_RESULT& r = s.result;
      EXPECT_NEAR(r.area, c.area, 1e-9 * c.area);
      EXPECT_NEAR(r.centroid_x, c.cx, 1e-9);
      EXPECT_NEAR(r.centroid_y, c.cy, 1e-9);
      EXPECT_NEAR(r.inertia_x, c.ixx, 1e-9 * c.ixx);
      EXPECT_NEAR(r.inertia_y, c.iyy, 1e-9 * c.iyy);
      EXPECT_NEAR(r.product, c.ixy, 1e-9 * c.ixx);
      EXPECT_NEAR(r.torsion, 2 * 100 * 1000 / 3.0 + 200 * 216 / 3.0, 1e-9 * 81066.67);
      EXPECT_NEAR(r.fibre_px, c.px, 1e-9);
      EXPECT_NEAR(r.fibre_mx, c.mx, 1e-9);
      EXPECT_NEAR(r.fibre_py, c.py, 1e-9);
      EXPECT_NEAR(r.fibre_my, c.my, 1e-9);
    }
  }
}
