// Ownership of the clipper's records and the polygon maker's lists when an allocation fails part
// way: each operation is run with its k-th allocation failing, for every k until it completes,
// and the polygons are released afterwards. The sanitizer build reports what a path leaks or
// releases twice. The binary's operator new is the support allocator, told to fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <array>
#include <initializer_list>

#include "tests/support/AllocationCounter.h"
#include "zyrbase/polygon/PolyMaker.h"
#include "zyrbase/polygon/kpc_clip.h"

namespace {

// A polygon of squares (x0, y0, side) as contours, hole flags alternating.
void addSquares(kpc_polygon& p, std::initializer_list<std::array<double, 3>> squares) {
  int hole = 0;
  for (const auto& s : squares) {
    kpc_vertex v[4] = {{s[0], s[1]}, {s[0] + s[2], s[1]}, {s[0] + s[2], s[1] + s[2]}, {s[0], s[1] + s[2]}};
    kpc_vertex_list c;
    c.num_vertices = 4;
    c.vertex = v;
    kpc_append_contour(&p, &c, hole);
    hole = 1 - hole;
  }
}

}  // namespace

TEST(PolygonOwnership, AppendingAContourWhoseAllocationFails) {
  kpc_polygon p;
  int failures = zyrtest::FailEachAllocation(
      [&p] {
        addSquares(p, {{0, 0, 4}, {1, 1, 1}});
        addSquares(p, {{2, 2, 1}});
      },
      [&p] { kpc_release_polygon(&p); });
  EXPECT_GE(failures, 3);
}

TEST(PolygonOwnership, ClippingWhoseAllocationFails) {
  for (kpc_op op : {kpc_op_difference, kpc_op_intersection, kpc_op_xor, kpc_op_union}) {
    kpc_polygon subject, clip, result;
    addSquares(subject, {{0, 0, 4}, {1, 1, 1}});
    addSquares(clip, {{2, 2, 4}, {3, 3, 1}, {0.5, 3, 1}});
    EXPECT_GT(zyrtest::FailEachAllocation([&] { kpc_clip_polygons(op, &subject, &clip, &result); },
                                 [&] { kpc_release_polygon(&result); }),
              3);
    kpc_strip_set strips;
    EXPECT_GT(zyrtest::FailEachAllocation([&] { kpc_clip_to_strips(op, &subject, &clip, &strips); },
                                 [&] { kpc_release_strips(&strips); }),
              3);
    // The result given as the subject: its old arrays are the clipper's to release.
    kpc_polygon aliased;
    EXPECT_GT(zyrtest::FailEachAllocation(
                  [&] {
                    addSquares(aliased, {{0, 0, 4}, {1, 1, 1}});
                    kpc_clip_polygons(op, &aliased, &clip, &aliased);
                  },
                  [&] { kpc_release_polygon(&aliased); }),
              3);
    kpc_release_polygon(&subject);
    kpc_release_polygon(&clip);
  }
}

TEST(PolygonOwnership, ReadingATextWhoseAllocationFails) {
  FILE* fp = std::tmpfile();
  ASSERT_NE(fp, nullptr);
  std::fputs("3\n4\n0\n0 0\n4 0\n4 4\n0 4\n3\n1\n1 1\n2 1\n1 2\n4\n0\n5 5\n6 5\n6 6\n5 6\n", fp);
  kpc_polygon p;
  EXPECT_GT(zyrtest::FailEachAllocation(
                [&] {
                  std::rewind(fp);
                  kpc_load_polygon_text(fp, 1, &p);
                },
                [&] { kpc_release_polygon(&p); }),
            3);
  std::fclose(fp);
}

TEST(PolygonOwnership, PolygonMakerWhoseAllocationFails) {
  CArray<QRX_3dp, QRX_3dp&> outer, inner, cut;
  const double o[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const double h[4][2] = {{2, 2}, {2, 4}, {4, 4}, {4, 2}};
  const double c[4][2] = {{5, -1}, {12, -1}, {12, 11}, {5, 11}};
  for (int i = 0; i < 4; ++i) {
    QRX_3dp p;
    p.m_x = o[i][0], p.m_y = o[i][1], p.m_z = 0.0;
    outer.Add(p);
    p.m_x = h[i][0], p.m_y = h[i][1];
    inner.Add(p);
    p.m_x = c[i][0], p.m_y = c[i][1];
    cut.Add(p);
  }
  QRX_3dp a, b;
  a.m_x = 5, a.m_y = 0, a.m_z = 0;
  b.m_x = 5, b.m_y = 10, b.m_z = 0;
  CArray<QRX_Line3d, QRX_Line3d&> slices;
  for (int i = 0; i < 4; ++i) {
    QRX_Line3d l;
    l.p1.m_x = 3.0 * i - 1.0, l.p1.m_y = -1, l.p1.m_z = 0;
    l.p2.m_x = 3.0 * i - 1.0, l.p2.m_y = 11, l.p2.m_z = 0;
    slices.Add(l);
  }
  const std::function<void(CPolyMaker&)> operations[] = {
      [&](CPolyMaker& m) {
        m.SetCuttingLine(a, b);
        m.MakeResult();
      },
      [&](CPolyMaker& m) {
        m.SetSlicingLines(slices);
        m.MakeSlicedPolygons();
        m.MakeSlicedPolygons2();
      },
      [&](CPolyMaker& m) {
        m.AddCuttingPoly(cut);
        m.MakeCuttingResult_Intersect();
        m.MakeCuttingResult_Extract();
        m.MakeCuttingResult_Merge();
      },
  };
  for (const auto& operation : operations) {
    EXPECT_GT(zyrtest::FailEachAllocation(
                  [&] {
                    CPolyMaker maker;
                    maker.SetOutterPoly(outer);
                    maker.AddInnerPoly(inner);
                    operation(maker);
                  },
                  [] {}),
              3);
  }
}
