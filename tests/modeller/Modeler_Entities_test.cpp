// Modeller entities: constructed values, deep copies and the UCS conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "zyrbase/modeller/Modeler_Entities.h"

TEST(ModelerEntities, ConstructedValues) {
  // A const object without an initialiser compiles only if its type sets its own defaults, so
  // these declarations also guard against members left unset.
  const Curve c;
  EXPECT_EQ(c.id, 0);
  EXPECT_EQ(c.mark, 0);
  EXPECT_EQ(c.alignment, 1);
  EXPECT_EQ(c.width, 0.0);
  EXPECT_EQ(c.section_id, 0);
  EXPECT_TRUE(c.closed_loop_ids.empty());
  EXPECT_TRUE(c.point_ids.empty());
  const Point p;
  EXPECT_EQ(p.id + p.mark, 0);
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, 0.0);
  const Material m;
  EXPECT_EQ(m.id, 0);
  EXPECT_TRUE(m.name.empty());
  EXPECT_EQ(m.elastic_modulus + m.poisson_ratio, 0.0);
  const UCS u;
  EXPECT_EQ(u.definition_method, 0);
  EXPECT_EQ(u.gcs_translation[0] + u.gcs_translation[1] + u.gcs_angle + u.input_angle, 0.0);
}

TEST(ModelerEntities, CopiesAreDeep) {
  Group g;
  g.id = 3;
  g.name = "G";
  g.section_ids = {1};
  g.curve_ids = {2, 3};
  g.point_ids = {4};
  Group copy = g;
  // The copy is changed after it was made: if both groups shared vector storage, the 9 would show
  // up in g as well.
  copy.curve_ids.push_back(9);
  copy.name = "H";
  EXPECT_EQ(g.curve_ids, (std::vector<int>{2, 3}));
  EXPECT_EQ(g.name, "G");
  // Assignment to an existing group is a separate path from the copy construction above.
  Group assigned;
  assigned = g;
  EXPECT_EQ(assigned.point_ids, g.point_ids);
  EXPECT_EQ(assigned.section_ids, g.section_ids);
}

TEST(UCS, ConvertsAgainstTheRotationMatrix) {
  UCS u;
  // The id must not be 0, because system 0 passes coordinates through unconverted.
  u.id = 1;
  u.gcs_translation[0] = 10.0;
  u.gcs_angle = 90.0;
  double local[2] = {1.0, 0.0};
  double global[2];
  // Turning (1, 0) by 90 degrees gives (0, 1), and adding the origin (10, 0) gives (10, 1).
  u.ToGlobal(local, global);
  EXPECT_NEAR(global[0], 10.0, 1e-12);
  EXPECT_NEAR(global[1], 1.0, 1e-12);
  u.ToLocal(global, local);
  EXPECT_NEAR(local[0], 1.0, 1e-12);
  EXPECT_NEAR(local[1], 0.0, 1e-12);

  // The fixed seed repeats the same cases on each run; angles cover a full turn either way.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pos(-1000.0, 1000.0);
  std::uniform_real_distribution<double> ang(-360.0, 360.0);
  for (int i = 0; i < 200; ++i) {
    u.gcs_translation[0] = pos(rng);
    u.gcs_translation[1] = pos(rng);
    u.gcs_angle = ang(rng);
    const double t = u.gcs_angle * std::acos(-1.0) / 180.0;
    const double l[2] = {pos(rng), pos(rng)};
    // global = R(angle) local + origin
    const double gx = std::cos(t) * l[0] - std::sin(t) * l[1] + u.gcs_translation[0];
    const double gy = std::sin(t) * l[0] + std::cos(t) * l[1] + u.gcs_translation[1];
    double g[2];
    u.ToGlobal(l, g);
    EXPECT_NEAR(g[0], gx, 1e-9);
    EXPECT_NEAR(g[1], gy, 1e-9);
    double back[2];
    u.ToLocal(g, back);
    EXPECT_NEAR(back[0], l[0], 1e-9);
    EXPECT_NEAR(back[1], l[1], 1e-9);
    // In place.
    double same[2] = {l[0], l[1]};
    // Input and output are one array, so both coordinates must be read before either is written;
    // otherwise y would be computed from the new x.
    u.ToGlobal(same, same);
    EXPECT_EQ(same[0], g[0]);
    EXPECT_EQ(same[1], g[1]);
  }
}

TEST(UCS, GlobalSystemCopiesWhateverItsValues) {
  UCS u;  // id 0
  // With these values a real conversion would move the point, so exact equality shows that id 0
  // alone decides.
  u.gcs_translation[0] = 5.0;
  u.gcs_translation[1] = -3.0;
  u.gcs_angle = 30.0;
  const double in[2] = {1.25, -7.5};
  double out[2];
  u.ToGlobal(in, out);
  EXPECT_EQ(out[0], in[0]);
  EXPECT_EQ(out[1], in[1]);
  u.ToLocal(in, out);
  EXPECT_EQ(out[0], in[0]);
  EXPECT_EQ(out[1], in[1]);
}
