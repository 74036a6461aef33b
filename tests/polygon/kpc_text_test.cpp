// Text form of clipper polygons: exact layout, round trips and refused texts.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "zyrbase/polygon/kpc_clip.h"

namespace {

std::string writeText(const kpc_polygon& p, int holes) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* f = open_memstream(&buf, &len);
  kpc_save_polygon_text(f, holes, &p);
  std::fclose(f);
  std::string out(buf, len);
  std::free(buf);
  return out;
}

kpc_polygon readText(const std::string& text, int holes) {
  FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  kpc_polygon p;
  kpc_load_polygon_text(f, holes, &p);
  std::fclose(f);
  return p;
}

kpc_polygon sample() {
  kpc_polygon p;
  kpc_vertex a[] = {{1, 0}, {-2.5, 0.125}, {0, 3}};
  kpc_vertex_list c;
  c.num_vertices = 3;
  c.vertex = a;
  kpc_append_contour(&p, &c, 1);
  c.vertex = nullptr;
  return p;
}

}  // namespace

TEST(KpcText, WritesTheFixedLayout) {
  kpc_polygon empty;
  EXPECT_EQ(writeText(empty, 1), "0\n");
  for (int holes : {0, 1}) {
    kpc_polygon back = readText("0\n", holes);
    EXPECT_EQ(back.num_contours, 0);
    EXPECT_EQ(back.hole, nullptr);
    EXPECT_EQ(back.contour, nullptr);
  }
  kpc_polygon p = sample();
  EXPECT_EQ(writeText(p, 1),
            "1\n3\n1\n"
            " 1.000000000000000  0.000000000000000\n"
            "-2.500000000000000  0.125000000000000\n"
            " 0.000000000000000  3.000000000000000\n");
  kpc_release_polygon(&p);
}

TEST(KpcText, RoundTripsWithAndWithoutHoleFlags) {
  kpc_polygon p = sample();
  for (int holes : {0, 1}) {
    kpc_polygon q = readText(writeText(p, holes), holes);
    ASSERT_EQ(q.num_contours, 1);
    EXPECT_EQ(q.hole[0], holes ? 1 : 0);
    ASSERT_EQ(q.contour[0].num_vertices, 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(q.contour[0].vertex[i].x, p.contour[0].vertex[i].x);
      EXPECT_DOUBLE_EQ(q.contour[0].vertex[i].y, p.contour[0].vertex[i].y);
    }
    kpc_release_polygon(&q);
  }
  kpc_release_polygon(&p);
}

TEST(KpcText, MalformedTextLeavesAnEmptyPolygon) {
  const char* const texts[] = {
      "",                                // nothing
      "x",                               // not a number
      "-1\n",                            // negative contour count
      "2\n3\n0 0\n1 0\n0 1\n",           // second contour missing
      "1\n-4\n",                         // negative vertex count
      "1\n2000000000\n0 0\n1 1\n",       // huge count, short text
      "1\n3\n0 0\n1 zz\n",               // unreadable coordinate
      // Counts beyond the int range, which wrapped to 1 and 3 and read the rest as a triangle.
      "4294967297\n3\n0 0\n1 0\n0 1\n",
      "1\n4294967299\n0 0\n1 0\n0 1\n",
      "1\n-4294967293\n0 0\n1 0\n0 1\n",
  };
  for (const char* t : texts) {
    kpc_polygon q = readText(t, 0);
    EXPECT_EQ(q.num_contours, 0) << t;
    EXPECT_EQ(q.contour, nullptr) << t;
    EXPECT_EQ(q.hole, nullptr) << t;
  }
  // A hole flag beyond the int range (it was stored wrapped, as 1215752191); the int limits
  // themselves are flags like any other.
  kpc_polygon q = readText("1\n3\n99999999999\n0 0\n1 0\n0 1\n", 1);
  EXPECT_EQ(q.num_contours, 0);
  EXPECT_EQ(q.hole, nullptr);
  for (const char* flag : {"2147483647", "-2147483648"}) {
    q = readText(std::string("1\n3\n") + flag + "\n0 0\n1 0\n0 1\n", 1);
    ASSERT_EQ(q.num_contours, 1) << flag;
    EXPECT_EQ(std::to_string(q.hole[0]), flag);
    kpc_release_polygon(&q);
  }
}

TEST(KpcText, HoleFlagMismatchMisreadsAsTheFormatSays) {
  kpc_polygon p = sample();
  kpc_polygon q = readText(writeText(p, 1), 0);
  // The flag 1 is read as the first x; what follows shifts by one number.
  ASSERT_EQ(q.num_contours, 1);
  EXPECT_DOUBLE_EQ(q.contour[0].vertex[0].x, 1.0);
  EXPECT_DOUBLE_EQ(q.contour[0].vertex[0].y, 1.0);
  kpc_release_polygon(&q);
  kpc_release_polygon(&p);
}
