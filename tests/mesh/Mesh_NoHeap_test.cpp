// The 2D helpers and the mesh-node utilities allocate nothing on the heap: this binary counts
// every global operator new, the library's included.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/AllocationCounter.h"
#include "zyrbase/mesh/Mesh_GeomUtil.h"
#include "zyrbase/mesh/Mesher_2D.h"
#include "zyrbase/mesh/domain_maker_types.h"

using zyrtest::AllocationCount;

// Takes the allocation counter before and after a stretch of work and compares the two readings.
// The first test proves that the counter notices a string's buffer; without it, a difference of
// zero in the second would mean nothing. The second prepares its nodes, wire and domain before the
// first reading, so only the helper calls are measured.
TEST(MeshNoHeap, CountingWorks) {
  const long before = AllocationCount();
  std::string longText("a text far longer than any small-string buffer can hold");
  EXPECT_GT(AllocationCount(), before);
}

TEST(MeshNoHeap, GeometryHelpersAndNodeUtilities) {
  T_MESH_PAIR a = {0, 0}, b = {2, 0.5}, c = {1.5, 2}, d = {-0.5, 1.5};
  const data_2d::UV uv(0.25, 0.75);
  T_MESH_NODE_D n1, n2, mid;
  n2.x = 4;
  double sink = 0.0, t = 0.0, s = 0.0, smallest = 0.0, largest = 0.0;
  T_MESH_PAIR out = {0, 0};
  data_2d::Node na(a, 0, false, 0), nb(b, 0, false, 0), nc(c, 0, false, 0), nd(d, 0, false, 0);
  const data_2d::Element quad(&na, &nb, &nc, &nd);
  data_2d::Wire ring;
  // Wire and domain are filled here because storing their members may allocate, which must not
  // fall between the readings.
  ring.set_nodes({&na, &nb, &nc, &nd, &na});
  domain_maker::Domain domain;
  domain.add_wire(&ring);

  const long before = AllocationCount();
  // Results are added to sink so that each one is used.
  sink += squared_distance(a, b) + distance(a, uv) + vector_norm(c) + (is_left_turn(b, c) ? 1 : 0);
  sink += deg_to_rad(30) + rad_to_deg(1) + vector_angle(b, c) + vector_angle_360(c, b);
  sink += vertex_angle(a, b, d) + vertex_angle_360(uv, b, d);
  translate_point(out, 1, 2);
  rotate_point(out, 30);
  rotate_point_about(out, a, 45);
  mirror_point_about_line(out, b, c);
  sink += segments_cross(a, c, b, d) + segments_intersect(a, c, b, d) + is_on_segment(a, b, uv);
  sink += segment_intersection_params(a, c, b, d, t, s) + segment_intersection_point(a, c, b, d, out);
  triangle_circumcircle(a, b, c, out, t);
  sink += triangle_quality(a, b, c) + quadrilateral_quality(a, b, c, d);
  sink += quadrilateral_distortion(a, b, c, d, smallest, largest);
  sink += triangle_area(a, b, c) + average(a, c).uv[0] + GF_GetHashSizeByCount(4321);
  sink += quad.distortion() + domain.contains(uv) + ring.node_index(&nc);
  sink += CMeshUtil::GetMidNode(n1, n2, mid) + CMeshUtil::checkESC_interruption();
  // Read before the assertions, so nothing gtest allocates is counted.
  const long after = AllocationCount();

  EXPECT_EQ(after - before, 0);
  // False only for NaN, so this also shows that no summed result was NaN.
  EXPECT_TRUE(sink == sink);
}
