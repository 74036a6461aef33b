// The section engine at every scale: the same sections given in millimetres, metres, inches and
// kilometres. General sections are checked against second moments worked by hand from their
// rectangles (parallel-axis sums), so a tolerance that is absolute in the caller's length unit
// shows as an error that grows as the section shrinks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;

// Millimetres to metres, inches and kilometres, and millimetres themselves.
const double kScales[] = {1.0, 1e-3, 1.0 / 25.4, 1e-6};

struct Rect {
  double x1, y1, x2, y2;
};

// Area, centroid and centroidal second moments of rectangles that do not overlap.
struct HandSums {
  double A = 0, cy = 0, cz = 0, Iyy = 0, Izz = 0;
};

HandSums handSums(const std::vector<Rect>& parts) {
  HandSums h;
  double Sy = 0, Sz = 0;
  for (const Rect& r : parts) {
    const double a = (r.x2 - r.x1) * (r.y2 - r.y1);
    h.A += a;
    Sy += a * (r.x1 + r.x2) / 2;
    Sz += a * (r.y1 + r.y2) / 2;
  }
  h.cy = Sy / h.A;
  h.cz = Sz / h.A;
  for (const Rect& r : parts) {
    const double b = r.x2 - r.x1, d = r.y2 - r.y1, a = b * d;
    const double ey = (r.y1 + r.y2) / 2 - h.cz, ez = (r.x1 + r.x2) / 2 - h.cy;
    h.Iyy += b * d * d * d / 12 + a * ey * ey;
    h.Izz += d * b * b * b / 12 + a * ez * ez;
  }
  return h;
}

ZYR_GSEC_POLYGON polygon(const std::vector<std::pair<double, double>>& pts, double s) {
  ZYR_GSEC_POLYGON p;
  for (const auto& [x, y] : pts) {
    ZYR_GSEC_VERTEX v(x * s, y * s);
    p.arVertex.Add(v);
  }
  return p;
}

struct GeneralCase {
  const char* name;
  std::vector<std::pair<double, double>> outline;  // millimetres
  std::vector<Rect> parts;                         // the same area as rectangles
};

const GeneralCase kGeneralCases[] = {
    {"plate 8 x 300", {{0, 0}, {8, 0}, {8, 300}, {0, 300}}, {{0, 0, 8, 300}}},
    {"angle 300 x 200 x 20",
     {{0, 0}, {300, 0}, {300, 20}, {20, 20}, {20, 200}, {0, 200}},
     {{0, 0, 300, 20}, {0, 20, 20, 200}}},
    {"tee 250 x 400, plates 12 and 9",
     {{120.5, 0}, {129.5, 0}, {129.5, 388}, {250, 388}, {250, 400}, {0, 400}, {0, 388}, {120.5, 388}},
     {{120.5, 0, 129.5, 388}, {0, 388, 250, 400}}},
};

// The strips that cut a polygon at its reference axes once reached past the section's box by
// the zero tolerance alone. The clipper takes edges that close for one, so every piece came
// back widened by that margin: the second moments of an 8 mm plate were off by 1.25e-10 in
// kilometres and by 1.25e-5 with a host tolerance of 1e-10 (the areas, from vertex sums, stayed
// right). The second moments now agree with the hand sums to rounding at every scale.
TEST(SectGeneralScale, SecondMomentsAtEveryScaleMatchTheHandSums) {
  const double saved = CMathFunc::m_NormalZero;
  for (const double zero : {saved, 1e-10}) {
    CMathFunc::m_NormalZero = zero;
    for (const GeneralCase& c : kGeneralCases) {
      for (const double s : kScales) {
        SCOPED_TRACE(testing::Message() << c.name << ", scale " << s << ", zero tolerance " << zero);
        Polys out, in;
        ZYR_GSEC_POLYGON p = polygon(c.outline, s);
        out.Add(p);
        const HandSums h = handSums(c.parts);
        ZYR_SECT_STIFFNESS r;
        ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(out, in, r, 0, 0, 0), 1);
        EXPECT_NEAR(r.dArea, h.A * s * s, 1e-13 * h.A * s * s);
        EXPECT_NEAR(r.dCy, h.cy * s, 1e-13 * h.cy * s);
        EXPECT_NEAR(r.dCz, h.cz * s, 1e-13 * h.cz * s);
        const double s4 = s * s * s * s;
        EXPECT_NEAR(r.dIyy, h.Iyy * s4, 1e-13 * h.Iyy * s4);
        EXPECT_NEAR(r.dIzz, h.Izz * s4, 1e-13 * h.Izz * s4);

        // About the box corner as the reference point: the parallel-axis shift of the whole.
        ASSERT_EQ(CZyrBase_Tool::Calc_SectGeneral(out, in, r, 1, 0, 0), 1);
        const double Iyy0 = h.Iyy + h.A * h.cz * h.cz, Izz0 = h.Izz + h.A * h.cy * h.cy;
        EXPECT_NEAR(r.dIyy, Iyy0 * s4, 1e-13 * Iyy0 * s4);
        EXPECT_NEAR(r.dIzz, Izz0 * s4, 1e-13 * Izz0 * s4);
      }
    }
  }
  CMathFunc::m_NormalZero = saved;
}

}  // namespace
