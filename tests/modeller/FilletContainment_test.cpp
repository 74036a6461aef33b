// A fillet between two lines lies in their corner and touches both: over random corners of every
// opening from 4 to 176 degrees, turned either way, with the lines given in either direction and
// their near ends short of the crossing or past it, the fillet curve runs from a tangent point on
// the first line to one on the second, each the tangent length r / tan(half the opening) from the
// crossing, every point of it lies on the circle of the radius about the bisector point r from
// both lines, inside the wedge that holds the far ends, and its points turn one way round the
// centre. Checked to 1e-9 of the line lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "zyrbase/modeller/Section_Modeler.h"

namespace {

const double kPi = 3.14159265358979323846;

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

}  // namespace

TEST(FilletContainment, RandomCornersGiveArcsTangentToBothLinesInsideTheWedge) {
  std::mt19937 rng(20261230);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int made = 0, reported = 0;
  for (int it = 0; it < 600; ++it) {
    const double opening = (4 + 172 * u(rng)) * kPi / 180;
    const double a1 = 2 * kPi * u(rng);
    const double a2 = a1 + (rng() % 2 ? opening : -opening);
    const double ux = std::cos(a1), uy = std::sin(a1), vx = std::cos(a2), vy = std::sin(a2);
    const double xx = 200 * (u(rng) - 0.5), xy = 200 * (u(rng) - 0.5);
    const double r = 0.5 + 3 * u(rng);
    const double t = r / std::tan(opening / 2);
    // Near ends within r of the crossing (before or past it), far ends beyond the tangent points.
    const double n1 = r * (u(rng) - 0.3), n2 = r * (u(rng) - 0.3);
    const double f1 = t + 1 + 20 * u(rng), f2 = t + 1 + 20 * u(rng);
    Section_Modeler doc(0.001);
    const double p1[2] = {xx + n1 * ux, xy + n1 * uy}, q1[2] = {xx + f1 * ux, xy + f1 * uy};
    const double p2[2] = {xx + n2 * vx, xy + n2 * vy}, q2[2] = {xx + f2 * vx, xy + f2 * vy};
    const int l1 = rng() % 2 ? doc.AddLine(p1[0], p1[1], q1[0], q1[1]) : doc.AddLine(q1[0], q1[1], p1[0], p1[1]);
    const int l2 = rng() % 2 ? doc.AddLine(p2[0], p2[1], q2[0], q2[1]) : doc.AddLine(q2[0], q2[1], p2[0], p2[1]);
    ASSERT_GT(l1, 0);
    ASSERT_GT(l2, 0);
    const double step = 1 + 9 * u(rng);
    if (!doc.FilletLines(l1, l2, r, step, 1, 0.0)) continue;  // an arc of fewer degrees than the step
    const Curve* fillet = doc.GetCurve(std::max(l1, l2) + 1);
    ASSERT_NE(fillet, nullptr) << it;
    ++made;
    const double tol = 1e-9 * (f1 + f2 + 200);
    double bx = ux + vx, by = uy + vy;
    const double bl = std::hypot(bx, by);
    const double ox = xx + r / std::sin(opening / 2) * bx / bl, oy = xy + r / std::sin(opening / 2) * by / bl;
    std::ostringstream os;
    const std::vector<int>& ids = fillet->point_ids;
    auto at = [&](int k, double& x, double& y) {
      const Point* p = doc.GetPoint(ids[k]);
      x = p->x, y = p->y;
    };
    double x0, y0, xe, ye;
    at(0, x0, y0);
    at(static_cast<int>(ids.size()) - 1, xe, ye);
    if (!(std::hypot(x0 - (xx + t * ux), y0 - (xy + t * uy)) <= tol)) os << "  first point off its tangent point\n";
    if (!(std::hypot(xe - (xx + t * vx), ye - (xy + t * vy)) <= tol)) os << "  last point off its tangent point\n";
    double turn = 0;
    for (size_t k = 0; k < ids.size(); ++k) {
      double x, y;
      at(static_cast<int>(k), x, y);
      if (!(std::fabs(std::hypot(x - ox, y - oy) - r) <= tol)) os << "  point " << k << " off the circle\n";
      const double s1 = cross(ux, uy, x - xx, y - xy) * cross(ux, uy, vx, vy);
      const double s2 = cross(vx, vy, x - xx, y - xy) * cross(vx, vy, ux, uy);
      if (!(s1 >= -tol * r && s2 >= -tol * r)) os << "  point " << k << " (" << x << ", " << y << ") outside the wedge\n";
      if (k > 0) {
        double px, py;
        at(static_cast<int>(k) - 1, px, py);
        const double c = cross(px - ox, py - oy, x - ox, y - oy);
        if (turn == 0) turn = c;
        if (!(c * turn > 0)) os << "  point " << k << " turns back\n";
      }
    }
    if (!os.str().empty() && ++reported <= 3)
      ADD_FAILURE() << "corner " << it << ": opening " << opening * 180 / kPi << ", radius " << r << ", step " << step
                    << ", near ends " << n1 << " " << n2 << "\n" << os.str();
  }
  EXPECT_EQ(reported, 0);
  EXPECT_GT(made, 400);
}
