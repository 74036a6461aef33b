// Seed counts of an edge asked far beyond what the mesher can ever take: refused before the
// ratio list is made, never a list of billions of entries.
#include <gtest/gtest.h>

#include <climits>

#include "zyrbase/mesh/Mesh_GeomUtil.h"

namespace {

T_LINE_G straightLine(double length) {
  T_LINE_G line;
  line.Set(T_POINT3D(0.0, 0.0, 0.0), T_POINT3D(length, 0.0, 0.0));
  return line;
}

struct SeedCase {
  const char* name;
  int method;
  double length;
  double size;
  int division;
  bool accepted;
};

// The mesher takes at most 5e7 elements, so a line of more than 5e7 + 2 seeds (5e7 + 1
// segments) can never be meshed.
const SeedCase kSeedCases[] = {
    {"count 2e9 directly", 1, 10.0, 0.0, 2000000000, false},
    {"count INT_MAX - 1", 1, 10.0, 0.0, INT_MAX - 1, false},
    {"count just past the element limit", 1, 10.0, 0.0, 50000002, false},
    {"size 1e-5 over 1e4 (1e9 segments)", 0, 1.0e4, 1.0e-5, 0, false},
    {"size 1e-300 over 1", 0, 1.0, 1.0e-300, 0, false},
    {"count 4", 1, 10.0, 0.0, 4, true},
    {"size 3 over 10", 0, 10.0, 3.0, 0, true},
};

TEST(MeshSeedBounds, CountsPastTheElementLimitAreRefused) {
  for (const SeedCase& c : kSeedCases) {
    SCOPED_TRACE(c.name);
    MESHSIZEINFO info;
    info.nMethod = c.method;
    info.dElemSize = c.size;
    info.nDivision = c.division;
    CArray<double, double> ratios;
    ratios.Add(0.5);
    EXPECT_EQ(CMeshGeomUtil::make_RatioArray_Linear(ratios, straightLine(c.length), info, 1), c.accepted);
    if (c.accepted) {
      EXPECT_GE(ratios.GetSize(), 2);
      EXPECT_DOUBLE_EQ(ratios[ratios.GetSize() - 1], 1.0);
    } else {
      EXPECT_EQ(ratios.GetSize(), 0);
    }
    ratios.RemoveAll();
    EXPECT_EQ(CMeshGeomUtil::make_RatioArray(ratios, straightLine(c.length), info), c.accepted);
  }
}

}  // namespace
