// Exported point and segment values, and the empty state of the clipper records.
#include <gtest/gtest.h>

#include <memory>

#include "zyrbase/geometry/QRX_Geom.h"
#include "zyrbase/geometry/kpc_polygon.h"

TEST(QRX_3dp, DefaultPointReadsZeroThroughEveryAccessor) {
  QRX_3dp p;
  EXPECT_EQ(p.x(), 0.0);
  EXPECT_EQ(p.y(), 0.0);
  EXPECT_EQ(p.z(), 0.0);
  double x = 1, y = 1, z = 1;
  p.Get(x, y, z);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 0.0);
  double a[3] = {1, 1, 1};
  p.Get(a);
  EXPECT_EQ(a[0], 0.0);
  EXPECT_EQ(a[1], 0.0);
  EXPECT_EQ(a[2], 0.0);
}

TEST(QRX_3dp, ArrayViewsKeepCoordinateOrder) {
  QRX_3dp p;
  double in[3] = {1.5, -2.25, 7.0};
  p.Set3d(in);
  double out[3] = {0, 0, 0};
  p.Get(out);
  EXPECT_EQ(out[0], 1.5);
  EXPECT_EQ(out[1], -2.25);
  EXPECT_EQ(out[2], 7.0);

  double* d = p;
  EXPECT_EQ(d[0], 1.5);
  EXPECT_EQ(d[1], -2.25);
  EXPECT_EQ(d[2], 7.0);
  EXPECT_EQ(static_cast<void*>(p), static_cast<void*>(&p));
  EXPECT_EQ(static_cast<void*>(d), static_cast<void*>(&p));

  // Writing through the array changes the point.
  d[1] = 4.0;
  EXPECT_EQ(p.y(), 4.0);
}

TEST(QRX_3dp, SetCopyAndAssign) {
  QRX_3dp p;
  p.Set(1, 2, 3);
  QRX_3dp q(p);
  const QRX_3dp& cp = p;
  QRX_3dp r(cp);
  QRX_3dp s;
  QRX_3dp& back = (s = p);
  EXPECT_EQ(&back, &s);
  for (QRX_3dp* t : {&q, &r, &s}) {
    EXPECT_EQ(t->x(), 1.0);
    EXPECT_EQ(t->y(), 2.0);
    EXPECT_EQ(t->z(), 3.0);
  }
}

TEST(QRX_Line3d, CopiesBothEndsAndLeavesTheSourceAlone) {
  QRX_Line3d fresh;
  EXPECT_EQ(fresh.p1.x(), 0.0);
  EXPECT_EQ(fresh.p2.z(), 0.0);

  QRX_Line3d src;
  src.p1.Set(1, 2, 3);
  src.p2.Set(4, 5, 6);
  QRX_Line3d dst;
  QRX_Line3d& back = (dst = src);
  EXPECT_EQ(&back, &dst);
  EXPECT_EQ(dst.p1.x(), 1.0);
  EXPECT_EQ(dst.p1.z(), 3.0);
  EXPECT_EQ(dst.p2.x(), 4.0);
  EXPECT_EQ(dst.p2.z(), 6.0);

  dst.p1.Set(9, 9, 9);
  EXPECT_EQ(src.p1.x(), 1.0);
  EXPECT_EQ(src.p2.y(), 5.0);

  QRX_Line3d copy(src);
  EXPECT_EQ(copy.p2.y(), 5.0);
}

TEST(KpcRecords, StartEmptyAndFreeNothing) {
  kpc_polygon fresh;
  EXPECT_EQ(fresh.num_contours, 0);
  EXPECT_EQ(fresh.hole, nullptr);
  EXPECT_EQ(fresh.contour, nullptr);

  // Arrays of constructed records start empty in every slot.
  std::unique_ptr<kpc_vertex_list[]> lists(new kpc_vertex_list[3]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lists[i].num_vertices, 0);
    EXPECT_EQ(lists[i].vertex, nullptr);
  }

  // The records point at arrays they do not own; destroying them must leave the arrays alone
  // (a release here would be a double free under the sanitizers).
  std::unique_ptr<kpc_vertex[]> vertices(new kpc_vertex[2]{{1, 2}, {3, 4}});
  std::unique_ptr<std::int32_t[]> holes(new std::int32_t[1]{1});
  {
    kpc_vertex_list list;
    list.num_vertices = 2;
    list.vertex = vertices.get();
    kpc_polygon poly;
    poly.num_contours = 1;
    poly.hole = holes.get();
    poly.contour = &list;
  }
  EXPECT_EQ(vertices[1].y, 4.0);
  EXPECT_EQ(holes[0], 1);
}
