// The girder's corner fillet lies in its corner and touches both legs: over random corners of every
// opening from 2 to 178 degrees, turned either way and placed anywhere, the seven points lie on the
// circle of the radius about the point on the bisector at that distance from both legs, the end
// points on the legs at r / tan(half the opening) from the corner, and every point within the
// corner's wedge, in order from the first leg to the second. Checked to 1e-9 of the leg lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

const double kPi = 3.14159265358979323846;

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

}  // namespace

TEST(FilletCornerContainment, RandomCornersGiveArcsTangentToBothLegsInsideTheWedge) {
  std::mt19937 rng(20261230);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int reported = 0;
  for (int it = 0; it < 4000; ++it) {
    const double opening = (2 + 176 * u(rng)) * kPi / 180;
    const double a0 = 2 * kPi * u(rng);
    const double a1 = a0 + (rng() % 2 ? opening : -opening);
    const double L0 = 50 + 500 * u(rng), L2 = 50 + 500 * u(rng);
    const double cx = 2000 * (u(rng) - 0.5), cy = 2000 * (u(rng) - 0.5);
    const double ux = std::cos(a0), uy = std::sin(a0), vx = std::cos(a1), vy = std::sin(a1);
    const double tHalf = std::tan(opening / 2);
    // A radius whose tangent points stay on both legs.
    const double r = (0.05 + 0.9 * u(rng)) * std::min(L0, L2) * tHalf;
    const double ln[6] = {cx + L0 * ux, cy + L0 * uy, cx, cy, cx + L2 * vx, cy + L2 * vy};
    double rd[14];
    ASSERT_EQ(CZyrBase_SectTool::MakePscFilletCorner(r, ln, rd), 1) << it;
    const double tol = 1e-9 * (L0 + L2);
    // The centre on the bisector, r from both legs.
    double bx = ux + vx, by = uy + vy;
    const double bl = std::hypot(bx, by);
    bx /= bl, by /= bl;
    const double ox = cx + r / std::sin(opening / 2) * bx, oy = cy + r / std::sin(opening / 2) * by;
    const double t = r / tHalf;
    std::ostringstream os;
    auto near = [&](double x, double y, double wx, double wy, const char* what) {
      if (!(std::hypot(x - wx, y - wy) <= tol)) os << "  " << what << " (" << x << ", " << y << ") for (" << wx << ", " << wy << ")\n";
    };
    near(rd[0], rd[1], cx + t * ux, cy + t * uy, "first tangent point");
    near(rd[12], rd[13], cx + t * vx, cy + t * vy, "second tangent point");
    double prev = 0;
    for (int k = 0; k < 7; ++k) {
      const double x = rd[2 * k], y = rd[2 * k + 1];
      if (!(std::fabs(std::hypot(x - ox, y - oy) - r) <= tol)) os << "  point " << k << " off the circle\n";
      // Within the wedge: on the second leg's side of the first and the first's side of the second.
      const double s0 = cross(ux, uy, x - cx, y - cy) * cross(ux, uy, vx, vy);
      const double s2 = cross(vx, vy, x - cx, y - cy) * cross(vx, vy, ux, uy);
      if (!(s0 >= -tol * r && s2 >= -tol * r)) os << "  point " << k << " outside the wedge\n";
      // From the first leg to the second: the angle about the centre from the first tangent point grows.
      const double ang = std::fabs(std::atan2(cross(rd[0] - ox, rd[1] - oy, x - ox, y - oy),
                                              (rd[0] - ox) * (x - ox) + (rd[1] - oy) * (y - oy)));
      if (k > 0 && !(ang > prev)) os << "  point " << k << " out of order\n";
      prev = ang;
    }
    if (!os.str().empty() && ++reported <= 3)
      ADD_FAILURE() << "corner " << it << ": opening " << opening * 180 / kPi << ", from " << a0 * 180 / kPi
                    << " degrees, radius " << r << "\n" << os.str();
  }
  EXPECT_EQ(reported, 0);
}
