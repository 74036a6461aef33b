// Regular outlines nest as drawn: over random sound dimension sets of every regular code, no ring
// crosses itself or runs back, every hole lies inside an outer ring (each vertex inside it or on
// it, no edge of the hole crossing an edge of it), holes lie outside each other and outer rings
// outside each other (no vertex of one strictly inside another, no edges crossing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/OutlineArea.h"
#include "tests/support/RandomDimensions.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;

using zyrtest::kSoundShapes;
using Shape = zyrtest::SoundShape;

double cross(const ZYR_GSEC_VERTEX& o, const ZYR_GSEC_VERTEX& a, const ZYR_GSEC_VERTEX& b) {
  return (a.dX - o.dX) * (b.dY - o.dY) - (a.dY - o.dY) * (b.dX - o.dX);
}

// Two rings have edges that cross properly.
bool edgesCross(const ZYR_GSEC_POLYGON& p, const ZYR_GSEC_POLYGON& q) {
  const int n = p.arVertex.GetSize(), m = q.arVertex.GetSize();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      const auto &a = p.arVertex[i], &b = p.arVertex[(i + 1) % n];
      const auto &c = q.arVertex[j], &d = q.arVertex[(j + 1) % m];
      if (cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0) return true;
    }
  return false;
}

}  // namespace

TEST(RegularOutlineContainment, RandomSoundSectionsOfEveryCodeNestTheirRings) {
  std::mt19937 rng(20261230);
  for (const Shape& sh : kSoundShapes) {
    int drawn = 0, reported = 0;
    for (int it = 0; it < 60; ++it) {
      double d[8];
      zyrtest::DrawDimensions(sh.base, sh.nOptional, rng, d);
      if (CZyrBase_Tool::CheckData_RegularSection(CString(sh.code), d, 0, 0) != 2) continue;
      Polys out, in;
      double pos[6] = {};
      if (CZyrBase_Tool::Get_SectionPolygonData(CString(sh.code), d, out, in, pos, 0, 0, 0, 1) != 1) continue;
      ++drawn;
      std::ostringstream os;
      for (Polys* rings : {&out, &in})
        for (int k = 0; k < rings->GetSize(); ++k)
          if (zyrtest::crossesItself((*rings)[k]) || zyrtest::runsBackAt((*rings)[k]) >= 0)
            os << "  " << (rings == &out ? "outer" : "inner") << " ring " << k << " crosses itself or runs back\n";
      for (int h = 0; h < in.GetSize(); ++h) {
        bool held = false;
        for (int o = 0; o < out.GetSize() && !held; ++o) {
          bool all = !edgesCross(in[h], out[o]);
          for (int k = 0; k < in[h].arVertex.GetSize() && all; ++k)
            all = CZyrBase_SectTool::IsInsidePolygon(in[h].arVertex[k], out[o], 1) != 0;
          held = all;
        }
        if (!held) os << "  hole " << h << " lies in no outer ring\n";
        for (int g = h + 1; g < in.GetSize(); ++g) {
          bool apart = !edgesCross(in[h], in[g]);
          for (int k = 0; k < in[g].arVertex.GetSize() && apart; ++k)
            apart = CZyrBase_SectTool::IsInsidePolygon(in[g].arVertex[k], in[h], 0) == 0;
          if (!apart) os << "  holes " << h << " and " << g << " overlap\n";
        }
      }
      for (int o = 0; o < out.GetSize(); ++o)
        for (int g = 0; g < out.GetSize(); ++g) {
          if (g == o) continue;
          bool apart = !edgesCross(out[o], out[g]);
          for (int k = 0; k < out[g].arVertex.GetSize() && apart; ++k)
            apart = CZyrBase_SectTool::IsInsidePolygon(out[g].arVertex[k], out[o], 0) == 0;
          if (!apart) os << "  outer rings " << o << " and " << g << " overlap\n";
        }
      if (!os.str().empty() && ++reported <= 3) ADD_FAILURE() << zyrtest::DimensionsText(sh.code, d) << "\n" << os.str();
    }
    EXPECT_EQ(reported, 0) << sh.code;
    EXPECT_GT(drawn, 5) << sh.code;
  }
}
