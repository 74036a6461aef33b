// Column ties and confined cores of regular concrete columns lie where they must: over random sound
// dimension sets of every concrete code with one or two bar layers (bars at most 80 to 150 apart,
// as a sound layout spaces them, so that no arch reaches past a wall), each outer tie lies inside the
// outline at least the cover in from it and runs through the outer layer's bars, each hole's tie
// lies in the wall, outside its hole, and neither crosses itself; each core polygon lies inside its
// tie (an outer core) or outside it (the core about a hole), inside the concrete, without crossing
// itself. Distances are checked to 1e-9 of the section's size; bars on round faces to the sagitta
// of the drawn circle's chords as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/OutlineArea.h"
#include "tests/support/SegmentDistance.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using Polys = T::PolygonArray;
using Bars = T::BarArray;

const double kPi = 3.14159265358979323846;

double toSegment(const ZYR_GSEC_VERTEX& a, const ZYR_GSEC_VERTEX& b, double x, double y) {
  return zyrtest::DistanceToSegment(a.dX, a.dY, b.dX, b.dY, x, y);
}

double toPolygon(const ZYR_GSEC_POLYGON& p, double x, double y) {
  double d = std::numeric_limits<double>::infinity();
  const int m = p.arVertex.GetSize();
  for (int j = 0; j < m; ++j) d = std::min(d, toSegment(p.arVertex[j], p.arVertex[(j + 1) % m], x, y));
  return d;
}

double toPolygons(const Polys& ps, double x, double y) {
  double d = std::numeric_limits<double>::infinity();
  for (int i = 0; i < ps.GetSize(); ++i) d = std::min(d, toPolygon(ps[i], x, y));
  return d;
}

// Even-odd test; the callers ask it only of points off the edges by more than their tolerance.
bool inside(const ZYR_GSEC_POLYGON& p, double x, double y) {
  bool in = false;
  const int m = p.arVertex.GetSize();
  for (int i = 0, j = m - 1; i < m; j = i++) {
    const ZYR_GSEC_VERTEX& a = p.arVertex[i];
    const ZYR_GSEC_VERTEX& b = p.arVertex[j];
    if ((a.dY > y) != (b.dY > y) && x < a.dX + (y - a.dY) * (b.dX - a.dX) / (b.dY - a.dY)) in = !in;
  }
  return in;
}

// Turns straight back along an edge (a spike of no width) by more than the band: the outlines and
// their offsets may hold points a rounding apart, whose edges of 1e-14 turn any way.
bool runsBack(const ZYR_GSEC_POLYGON& p, double band) {
  const int n = p.arVertex.GetSize();
  double inX = 0, inY = 0;
  bool bIn = false;
  for (int k = 0; k <= n; ++k) {
    const ZYR_GSEC_VERTEX& a = p.arVertex[k % n];
    const ZYR_GSEC_VERTEX& b = p.arVertex[(k + 1) % n];
    const double dx = b.dX - a.dX, dy = b.dY - a.dY, len = std::hypot(dx, dy);
    if (!(len > band)) continue;
    if (bIn && inX * dx + inY * dy < 0 && std::fabs(inX * dy - inY * dx) <= 1e-9 * std::hypot(inX, inY) * len)
      return true;
    inX = dx, inY = dy, bIn = true;
  }
  return false;
}

// Crosses itself or runs back.
bool misshapen(const ZYR_GSEC_POLYGON& p, double band) { return zyrtest::crossesItself(p) || runsBack(p, band); }

struct Code {
  const char* code;
  int nDims;
  bool bHollow;
  bool bRound;  // faces drawn as chords of circles
};
const Code kCodes[] = {{"SB", 2, false, false},  {"B", 4, true, false},     {"P", 2, true, true},
                       {"SR", 1, false, true},   {"OCT", 5, true, false},   {"SOCT", 4, false, false},
                       {"TRK", 3, true, true},   {"STRK", 2, false, true},  {"HTRK", 2, false, true}};

// Sound dimensions of the code for bars of covers c0 (and cL) and diameter dia: walls at least
// three covers thick.
bool soundDims(const std::string& code, std::mt19937& rng, double c0, double* d) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double H = 400 + 1200 * u(rng), B = 400 + 1200 * u(rng);
  const double wall = 3 * c0 + 200 * u(rng);
  if (code == "SB") {
    d[0] = H, d[1] = B;
  } else if (code == "B") {
    d[0] = H, d[1] = B, d[2] = wall, d[3] = rng() % 2 ? wall : 3 * c0 + 200 * u(rng);
    if (2 * d[2] > 0.8 * B || 2 * d[3] > 0.8 * H) return false;
  } else if (code == "P" || code == "SR") {
    d[0] = H, d[1] = wall;
    if (2 * wall > 0.8 * H) return false;
  } else if (code == "OCT" || code == "SOCT") {
    d[0] = H, d[1] = B, d[2] = (0.05 + 0.35 * u(rng)) * B, d[3] = (0.05 + 0.35 * u(rng)) * H, d[4] = wall;
    // Some solid octagons with chamfers the cover uses up, one leg or both.
    if (code == "SOCT" && rng() % 3 == 0) {
      d[2] = rng() % 4 ? 1.2 * c0 * u(rng) : 0.0;
      d[3] = rng() % 4 ? 1.2 * c0 * u(rng) : 0.0;
    }
    if (code == "OCT" && 2 * wall > 0.6 * std::min(H, B)) return false;
  } else if (code == "TRK" || code == "STRK" || code == "HTRK") {
    d[0] = std::min(H, B), d[1] = std::max(H, B) + 100, d[2] = wall;
    if (code == "TRK" && 2 * wall > 0.8 * d[0]) return false;
  }
  return true;
}

// The wall thickness a second layer's cover is measured against.
double wallOf(const std::string& code, const double* d) {
  if (code == "B") return std::min(d[2], d[3]);
  if (code == "P") return d[1];
  if (code == "OCT") return d[4];
  return d[2];
}

// Bar counts of a sound layout at cover c: rows with bars at both ends get at least two, and no
// two neighbouring bars lie farther apart than the spacing.
void barCounts(const std::string& code, const double* d, double c, double spacing, int& n0, int& n1, int& n2) {
  auto ends = [&](double len) { return static_cast<int>(std::ceil(len / spacing)) + 1; };
  auto free = [&](double len) { return std::max(0, static_cast<int>(std::ceil(len / spacing)) - 1); };
  const double H = d[0], B = d[1];
  n0 = n1 = n2 = 0;
  if (code == "SB" || code == "B") {
    n0 = ends(B - 2 * c), n1 = free(H - 2 * c);
  } else if (code == "P" || code == "SR") {
    n0 = static_cast<int>(std::ceil(kPi * (H - 2 * c) / spacing));
  } else if (code == "OCT" || code == "SOCT") {
    n0 = ends(B - 2 * d[2]), n1 = free(std::hypot(d[2], d[3])), n2 = ends(H - 2 * d[3]);
  } else if (code == "TRK" || code == "STRK") {
    n0 = ends(B - H), n1 = free(kPi * (H / 2 - c));
  } else if (code == "HTRK") {
    n0 = ends(B - H / 2 - c), n1 = free(kPi * (H / 2 - c)), n2 = free(H - 2 * c);
  }
}

}  // namespace

TEST(ColumnTieContainment, RandomRegularColumnsKeepTiesAndCoresInTheConcrete) {
  std::mt19937 rng(20261230);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (const Code& code : kCodes) {
    int made = 0, reported = 0;
    for (int it = 0; it < 6; ++it) {
      const double c0 = 30 + 50 * u(rng);
      double d[16] = {};
      if (!soundDims(code.code, rng, c0, d)) continue;
      const double H = d[0];
      const double B = std::string(code.code) == "P" || std::string(code.code) == "SR" ? d[0] : d[1];
      ZYR_GSEC_SHAPE_D shape = zyrtest::regularSection(code.code, {}, B / 2, H / 2);
      for (int i = 0; i < code.nDims; ++i) shape.dSize[i] = d[i];
      CString msg;
      if (T::CheckRegularDims(T::Get_SectShapeIndex(shape.strShape), shape.dSize, msg) == 0) continue;
      int n0, n1, n2;
      const double spacing = 80 + 70 * u(rng);
      barCounts(code.code, d, c0, spacing, n0, n1, n2);
      const double dia = 13 + 20 * u(rng);
      ZYR_GSEC_REBAR_COLUMN rebar = zyrtest::columnRebar({zyrtest::columnLayer(c0, n0, n1, n2, dia)});
      // With walls of unequal thickness the hole's tie of several layers lies at the thinner wall's
      // cover, apart from the bars in the thicker one: such boxes get one layer.
      if (code.bHollow && rng() % 2 && !(code.code == std::string("B") && d[2] != d[3])) {
        // A second layer nearer the hole, measured from the outer face.
        ZYR_GSEC_MBAR_COLUMN l = zyrtest::columnLayer(wallOf(code.code, d) - c0 * (0.5 + u(rng)), n0, n1, n2, dia);
        rebar.arMBar.Add(l);
      }
      rebar.StBar.dLength[0] = 100 + 200 * u(rng);
      rebar.StBar.dLength[1] = rebar.StBar.dLength[0] * u(rng);

      std::ostringstream os;
      os.precision(17);
      os << code.code << " {";
      for (int i = 0; i < code.nDims; ++i) os << (i ? ", " : "") << d[i];
      os << "}, covers";
      for (int i = 0; i < rebar.arMBar.GetSize(); ++i) os << " " << rebar.arMBar[i].dCover;
      os << ", bars " << n0 << " " << n1 << " " << n2 << " of " << dia << ", lengths " << rebar.StBar.dLength[0]
         << " " << rebar.StBar.dLength[1] << "\n";
      const std::string what = os.str();
      std::ostringstream bad;

      Polys out, in;
      double pos[6];
      ASSERT_EQ(T::Get_SectionPolygonData_Regular(shape, out, in, pos, -B / 2, -H / 2, 3), 1) << what;
      const double size = std::max(H, B), tol = 1e-9 * size;
      const double sag = code.bRound ? size / 2 * (1 - std::cos(kPi / 216)) : 0.0;
      auto inConcrete = [&](double x, double y) {
        bool ok = false;
        for (int i = 0; i < out.GetSize(); ++i) ok = ok || inside(out[i], x, y);
        for (int i = 0; i < in.GetSize(); ++i) ok = ok && !inside(in[i], x, y);
        return ok;
      };

      Polys tieOut, tieIn;
      double box[6];
      ZYR_GSEC_REBAR_COLUMN r = rebar;
      ASSERT_EQ(T().Get_TiePolygonData_Column(shape, r, tieOut, tieIn, box, 0, 0), 1) << what;
      ++made;
      const double cL = rebar.arMBar[rebar.arMBar.GetSize() - 1].dCover;
      for (int t = 0; t < tieOut.GetSize(); ++t) {
        if (misshapen(tieOut[t], tol)) bad << "  outer tie " << t << " crosses itself or runs back\n";
        for (int k = 0; k < tieOut[t].arVertex.GetSize(); ++k) {
          const ZYR_GSEC_VERTEX& v = tieOut[t].arVertex[k];
          if (!inConcrete(v.dX, v.dY) || toPolygons(out, v.dX, v.dY) < c0 - tol)
            bad << "  outer tie vertex (" << v.dX << ", " << v.dY << ") is " << toPolygons(out, v.dX, v.dY)
                << " from the outline\n";
        }
      }
      for (int t = 0; t < tieIn.GetSize(); ++t) {
        if (misshapen(tieIn[t], tol)) bad << "  hole tie " << t << " crosses itself or runs back\n";
        // One layer: its cover from the hole; several: the last one's from the outer face.
        const double want = rebar.arMBar.GetSize() == 1 ? c0 : std::max(wallOf(code.code, d) - cL, 0.0);
        for (int k = 0; k < tieIn[t].arVertex.GetSize(); ++k) {
          const ZYR_GSEC_VERTEX& v = tieIn[t].arVertex[k];
          if (!inConcrete(v.dX, v.dY) || toPolygons(in, v.dX, v.dY) < want - tol)
            bad << "  hole tie vertex (" << v.dX << ", " << v.dY << ") is " << toPolygons(in, v.dX, v.dY)
                << " from the hole\n";
        }
      }
      // The outer layer's bars lie on the outer tie, no two on one spot. (Bars may overlap: the two
      // ends of a chamfer row that the cover leaves a little longer than nothing hold a bar each.)
      Bars bars;
      ZYR_GSEC_REBAR_COLUMN rb = rebar;
      rb.arMBar.SetSize(1);
      if (T().Get_RebarPosiData_Column(shape, rb, bars, -B / 2, -H / 2) == 1) {
        for (int i = 0; i < bars.GetSize(); ++i) {
          const double dt = toPolygons(tieOut, bars[i].dX, bars[i].dY);
          if (dt > tol + sag) bad << "  bar (" << bars[i].dX << ", " << bars[i].dY << ") is " << dt << " off the tie\n";
          for (int j = 0; j < i; ++j)
            if (std::hypot(bars[i].dX - bars[j].dX, bars[i].dY - bars[j].dY) < tol)
              bad << "  bars " << j << " and " << i << " coincide at (" << bars[i].dX << ", " << bars[i].dY << ")\n";
        }
      }
      // Cores.
      Polys coreOut, coreIn;
      r = rebar;
      if (T().Get_ConfinedConcretePolygonData_Column(shape, r, coreOut, coreIn, 0, 0) == 1) {
        for (int c = 0; c < coreOut.GetSize(); ++c) {
          if (misshapen(coreOut[c], tol)) bad << "  outer core " << c << " crosses itself or runs back\n";
          for (int k = 0; k < coreOut[c].arVertex.GetSize(); ++k) {
            const ZYR_GSEC_VERTEX& v = coreOut[c].arVertex[k];
            bool inTie = toPolygons(tieOut, v.dX, v.dY) <= tol + sag;
            for (int t = 0; t < tieOut.GetSize() && !inTie; ++t) inTie = inside(tieOut[t], v.dX, v.dY);
            // An arch may reach over a hole where the core about the hole takes that part out.
            bool held = inConcrete(v.dX, v.dY) || toPolygons(coreIn, v.dX, v.dY) <= tol + sag;
            for (int h = 0; h < coreIn.GetSize() && !held; ++h) held = inside(coreIn[h], v.dX, v.dY);
            if (!inTie || !held)
              bad << "  outer core vertex (" << v.dX << ", " << v.dY << ") lies outside its tie\n";
          }
        }
        for (int c = 0; c < coreIn.GetSize(); ++c) {
          if (misshapen(coreIn[c], tol)) bad << "  hole core " << c << " crosses itself or runs back\n";
          for (int k = 0; k < coreIn[c].arVertex.GetSize(); ++k) {
            const ZYR_GSEC_VERTEX& v = coreIn[c].arVertex[k];
            bool inTie = false;
            // The core about a hole follows the chords between its bars, which on a round face run
            // inside the tie by up to their sagitta.
            const double chordSag = code.bRound ? spacing * spacing / (8 * (H / 2 - cL)) : 0.0;
            for (int t = 0; t < tieIn.GetSize(); ++t)
              inTie = inTie || (inside(tieIn[t], v.dX, v.dY) && toPolygon(tieIn[t], v.dX, v.dY) > tol + sag + chordSag);
            if (inTie || !inConcrete(v.dX, v.dY))
              bad << "  hole core vertex (" << v.dX << ", " << v.dY << ") lies " << (inTie ? "inside its tie " : "")
                  << (inConcrete(v.dX, v.dY) ? "" : "out of the concrete ") << toPolygons(tieIn, v.dX, v.dY)
                  << " from it\n";
          }
        }
      }
      if (!bad.str().empty() && ++reported <= 3) ADD_FAILURE() << what << bad.str().substr(0, 1500);
    }
    EXPECT_EQ(reported, 0) << code.code;
    EXPECT_GT(made, 0) << code.code;
  }
}

TEST(ColumnTieContainment, SolidOctagonChamfersOfOneLegShorterThanTheCoverGiveSquareTies) {
  // A chamfer with one leg 0 lies along a face; shorter than the cover, the cover uses it up and
  // the tie has square corners, through the corner bars. The offset of its outline turned back
  // along the face there instead: of a 600 x 400 column with 5 x 0 chamfers at cover 50 the tie
  // ran out along the top and bottom to (195, 200) and back, 5 from the side faces. Each case:
  // the rectangle at the cover, every vertex at least the cover inside the outline.
  struct Case {
    double c1, c2;
  };
  const Case cases[] = {{5, 0}, {0, 5}, {20, 0}, {0, 49}, {50, 0}, {0, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "chamfers " << c.c1 << " x " << c.c2);
    const ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("SOCT", {600, 400, c.c1, c.c2}, 200, 300);
    ZYR_GSEC_REBAR_COLUMN r = zyrtest::columnRebar({zyrtest::columnLayer(50, 3, 2, 4)});
    Polys out, in, tieOut, tieIn;
    double pos[6], box[6];
    ASSERT_EQ(T::Get_SectionPolygonData_Regular(s, out, in, pos, -200, -300, 3), 1);
    ASSERT_EQ(T().Get_TiePolygonData_Column(s, r, tieOut, tieIn, box, 0, 0), 1);
    ASSERT_EQ(tieOut.GetSize(), 1);
    EXPECT_FALSE(zyrtest::crossesItself(tieOut[0]));
    EXPECT_LT(zyrtest::runsBackAt(tieOut[0]), 0);
    EXPECT_NEAR(std::fabs(zyrtest::signedArea(tieOut[0])), 300.0 * 500.0, 1e-6);
    for (int k = 0; k < tieOut[0].arVertex.GetSize(); ++k) {
      const ZYR_GSEC_VERTEX& v = tieOut[0].arVertex[k];
      EXPECT_LE(std::fabs(v.dX), 150 + 1e-9) << "vertex " << k;
      EXPECT_LE(std::fabs(v.dY), 250 + 1e-9) << "vertex " << k;
      EXPECT_GE(toPolygons(out, v.dX, v.dY), 50 - 1e-9) << "vertex " << k;
    }
  }
}
