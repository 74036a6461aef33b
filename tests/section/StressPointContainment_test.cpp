// Stress-check points of the regular calculators lie on the outline the outline entry draws for the
// same dimensions: over random sound dimension sets of every code that gives them, each point (taken
// back from the centroid into the outline's frame) lies within 1e-9 of the section's size of an edge
// of an outer or inner polygon. (The cold-formed box takes its points at the corners of its box,
// outside the rounded corners, and the U-rib at the nominal widths: neither is swept here.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/RandomDimensions.h"
#include "tests/support/SegmentDistance.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;

using zyrtest::kSoundShapes;
using Shape = zyrtest::SoundShape;

double toSegment(double ax, double ay, double bx, double by, double x, double y) {
  return zyrtest::DistanceToSegment(ax, ay, bx, by, x, y);
}

double toOutline(const Polys& polys, double x, double y) {
  double d = std::numeric_limits<double>::infinity();
  for (int p = 0; p < polys.GetSize(); ++p) {
    const auto& v = polys[p].arVertex;
    const int m = v.GetSize();
    for (int j = 0; j < m; ++j) {
      const ZYR_GSEC_VERTEX& a = v[j];
      const ZYR_GSEC_VERTEX& b = v[(j + 1) % m];
      d = std::min(d, toSegment(a.dX, a.dY, b.dX, b.dY, x, y));
    }
  }
  return d;
}

}  // namespace

TEST(StressPointContainment, RandomSoundSectionsOfEveryCodeHaveTheirPointsOnTheOutline) {
  std::mt19937 rng(20261230);
  for (const Shape& sh : kSoundShapes) {
    // The rib's points lie on its opening's nominal width and the cold-formed box's at the corners
    // of its box, outside the rounded corners: neither is on the drawn outline.
    if (std::string(sh.code) == "URIB" || std::string(sh.code) == "CB") continue;
    int computed = 0, reported = 0;
    for (int it = 0; it < 400; ++it) {
      double d[8];
      zyrtest::DrawDimensions(sh.base, sh.nOptional, rng, d);
      if (CZyrBase_Tool::CheckData_RegularSection(CString(sh.code), d, 0, 0) != 2) continue;
      // A half track's points sit at the middle of its width, on the straight top and bottom only
      // while the width reaches the height.
      if (std::string(sh.code) == "HTRK" && d[1] < d[0]) continue;
      ZYR_SECT_STIFFNESS s;
      ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(sh.code), d, s, CString("")), 1) << zyrtest::DimensionsText(sh.code, d);
      Polys out, in;
      double pos[6] = {};
      ASSERT_EQ(CZyrBase_Tool::Get_SectionPolygonData(CString(sh.code), d, out, in, pos, 0, 0, 0, 1), 1)
          << zyrtest::DimensionsText(sh.code, d);
      ++computed;
      const double size = std::max(pos[2] - pos[3], pos[4] - pos[5]);
      std::ostringstream os;
      for (int k = 0; k < 4; ++k) {
        const double x = pos[3] + s.dCy + s.dStressY[k], y = pos[5] + s.dCz + s.dStressZ[k];
        const double dist = std::min(toOutline(out, x, y), toOutline(in, x, y));
        if (!(dist <= 1e-9 * size)) os << "  point " << k << " (" << x << ", " << y << ") is " << dist << " off\n";
      }
      if (!os.str().empty() && ++reported <= 3) ADD_FAILURE() << zyrtest::DimensionsText(sh.code, d) << "\n" << os.str();
    }
    EXPECT_EQ(reported, 0) << sh.code;
    EXPECT_GT(computed, 20) << sh.code;
  }
}
