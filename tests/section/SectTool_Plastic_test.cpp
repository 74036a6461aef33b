// The straight-edged regular calculators over random sound dimension sets, against the polygon
// integrator on outlines drawn here: plastic moduli and the plastic neutral axes (each must
// halve the area), perimeters, elastic moduli and extreme fibres. And every calculator on
// random dimensions, degenerate ones among them: a record it computes holds finite, positive
// figures.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/section/RolledSectionCheck.h"

namespace {

using rolledtest::calc;
using zyrtest::Ring;

using Pts = std::vector<std::pair<double, double>>;

// The points moved by (dy, dz), mirrored within a band of width w first when asked.
Ring ring(const Pts& pts, double dy = 0, double dz = 0, bool mirrored = false, double w = 0) {
  zyrtest::RingBuilder b;
  for (const auto& p : pts) b.to(dy + (mirrored ? w - p.first : p.first), dz + p.second);
  return b.ring();
}

Ring turnedHalfAbout(const Ring& r, double cy, double cz) {
  Ring out;
  for (const zyrtest::Pt& p : r) out.push_back({2 * cy - p.x, 2 * cz - p.y});
  return out;
}

// Whether the series of the rectangle rule still corrects for a plate len long and t thick.
bool seriesHolds(double len, double t) { return t * t * t * t <= 12 * (len * len * len * len); }

double perimeterOf(const std::vector<Ring>& rings) {
  double p = 0;
  for (const Ring& r : rings) p += zyrtest::perimeter(r);
  return p;
}

// Exact outline: the figures agree to rounding, the plastic ones to the given tolerance.
void expectOutline(const rolledtest::Calc& c, const std::vector<Ring>& solids, const std::vector<Ring>& holes,
                   double plasticTol) {
  ASSERT_GT(c.s.dArea, 0.0);
  rolledtest::expectMatchesOutline(c.s, zyrtest::integrate(solids, holes), 1e-9);
  rolledtest::expectPlasticMatches(c.s, solids, holes, plasticTol);
}

class Dims {
 public:
  explicit Dims(unsigned seed) : g_(seed) {}
  double operator()(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g_); }

 private:
  std::mt19937 g_;
};

}  // namespace

// Tees, angles, channels, H sections with either flange the wider, boxes with webs set in and
// solid octagons, in proportions from stocky to slender, so that each plastic axis falls in
// every plate it can lie in.
TEST(SectPlastic, RandomSingleShapesMatchTheirOutlines) {
  Dims U(23);
  for (int k = 0; k < 300; ++k) {
    const double H = U(20, 600), B = U(20, 600);
    const double tw = U(0.02, 0.5) * B, tf = U(0.02, 0.45) * H;
    const double B2 = U(20, 600), tf2 = U(0.02, 0.45) * H, tw2 = U(0.02, 0.9) * std::min(B, B2);
    SCOPED_TRACE(testing::Message() << "set " << k << ": " << H << " " << B << " " << tw << " " << tf << " " << B2
                                    << " " << tf2 << " " << tw2);
    const Ring tee = ring({{B / 2 - tw / 2, 0}, {B / 2 + tw / 2, 0}, {B / 2 + tw / 2, H - tf}, {B, H - tf}, {B, H},
                           {0, H}, {0, H - tf}, {B / 2 - tw / 2, H - tf}});
    // A plate the rectangle series of the thick-plate torsion rule cannot take (t^4 > 12 len^4;
    // a stem as half of a rectangle twice its length) is refused where that rule would be taken
    // (its J ran far past the polar moment).
    const bool platesFit = seriesHolds(2 * (H - tf), tw) && seriesHolds(B, tf);
    const auto t = calc("T", {H, B, tw, tf});
    if (t.result == 1 || platesFit) {
      expectOutline(t, {tee}, {}, 1e-9);
      EXPECT_NEAR(t.s.dPeriOut, zyrtest::perimeter(tee), 1e-9 * t.s.dPeriOut);
    }

    const Ring angle = ring({{0, 0}, {tw, 0}, {tw, H - tf}, {B, H - tf}, {B, H}, {0, H}});
    const auto l = calc("L", {H, B, tw, tf});
    if (l.result == 1 || platesFit) {
      expectOutline(l, {angle}, {}, 1e-9);
      EXPECT_NEAR(l.s.dPeriOut, zyrtest::perimeter(angle), 1e-9 * l.s.dPeriOut);
    }

    if (tf + tf2 < H) {
      const Ring channel = ring({{0, 0}, {B2, 0}, {B2, tf2}, {tw2, tf2}, {tw2, H - tf}, {B, H - tf}, {B, H}, {0, H}});
      const auto c = calc("C", {H, B, tw2, tf, B2, tf2});
      // Unequal flanges put the vertical axis by bisection to 1e-5 of half the area.
      if (c.result == 1) {
        expectOutline(c, {channel}, {}, 2e-5);
        EXPECT_NEAR(c.s.dPeriOut, zyrtest::perimeter(channel), 1e-9 * c.s.dPeriOut);
      }

      const double W = std::max(B, B2), o1 = (W - B) / 2, o2 = (W - B2) / 2, m = W / 2;
      const Ring eye = ring({{o2, 0}, {o2 + B2, 0}, {o2 + B2, tf2}, {m + tw2 / 2, tf2}, {m + tw2 / 2, H - tf},
                             {o1 + B, H - tf}, {o1 + B, H}, {o1, H}, {o1, H - tf}, {m - tw2 / 2, H - tf},
                             {m - tw2 / 2, tf2}, {o2, tf2}});
      const auto h = calc("H", {H, B, tw2, tf, B2, tf2, 0, 0});
      if (h.result == 1) {
        expectOutline(h, {eye}, {}, 1e-9);
        EXPECT_NEAR(h.s.dPeriOut, zyrtest::perimeter(eye), 1e-9 * h.s.dPeriOut);
      }

      // Webs flush with the flange edges (C given as 0) or set in.
      const double btw = tw2 / 2.1;
      const double C = k % 3 == 0 ? 0 : U(btw * 1.01, B - btw);
      const double Ce = C == 0 ? B - btw : C, e = (B - Ce) / 2;
      if (Ce > btw) {
        const Ring out = ring({{0, 0}, {B, 0}, {B, tf2}, {e + Ce + btw / 2, tf2}, {e + Ce + btw / 2, H - tf},
                               {B, H - tf}, {B, H}, {0, H}, {0, H - tf}, {e - btw / 2, H - tf}, {e - btw / 2, tf2},
                               {0, tf2}});
        const Ring in = ring({{e + btw / 2, tf2}, {e + Ce - btw / 2, tf2}, {e + Ce - btw / 2, H - tf},
                              {e + btw / 2, H - tf}});
        const auto b = calc("B", {H, B, btw, tf, C, tf2});
        expectOutline(b, {out}, {in}, 1e-9);
        EXPECT_NEAR(b.s.dPeriOut, zyrtest::perimeter(out), 1e-9 * b.s.dPeriOut);
        EXPECT_NEAR(b.s.dPeriIn, zyrtest::perimeter(in), 1e-9 * b.s.dPeriOut);
      }
    }

    const double a = U(0.01, 0.49) * B, b = U(0.01, 0.49) * H;
    const Ring oct = ring({{a, 0}, {B - a, 0}, {B, b}, {B, H - b}, {B - a, H}, {a, H}, {0, H - b}, {0, b}});
    const auto s = calc("SOCT", {H, B, a, b});
    rolledtest::expectMatchesOutline(s.s, zyrtest::integrate({oct}), 1e-9);
    EXPECT_NEAR(s.s.dZpy, zyrtest::plastic({oct}).zp, 1e-9 * s.s.dZpy);
    EXPECT_NEAR(s.s.dZpz, zyrtest::plastic({oct}).zpVert, 1e-9 * s.s.dZpz);
    EXPECT_NEAR(s.s.dPeriOut, zyrtest::perimeter(oct), 1e-9 * s.s.dPeriOut);
  }
}

// Double angles and channels touching and apart, starred angles apart: with a gap, any line in
// it halves the area, and the outline is the two shapes' together.
TEST(SectPlastic, RandomPairsMatchTheirOutlines) {
  Dims U(11);
  for (int k = 0; k < 200; ++k) {
    const double H = U(60, 400), B = U(40, 300), tw = U(0.03, 0.4) * B, tf = U(0.02, 0.3) * H;
    const double S = k % 2 ? U(1, 40) : 0;
    SCOPED_TRACE(testing::Message() << "set " << k << ": " << H << " " << B << " " << tw << " " << tf << " S " << S);
    const Pts angle = {{0, 0}, {tw, 0}, {tw, H - tf}, {B, H - tf}, {B, H}, {0, H}};
    const std::vector<Ring> twoL = {ring(angle, 0, 0, true, B), ring(angle, B + S)};
    // A pair is refused with its single shape, or where the tee of two angles back to back has a
    // stem the series cannot take.
    const int single = calc("L", {H, B, tw, tf}).result;
    const auto l2 = calc("2L", {H, B, tw, tf, S});
    if (l2.result == 1 || (single == 1 && (S > 0 || seriesHolds(2 * (H - tf), 2 * tw)))) {
      expectOutline(l2, twoL, {}, 1e-9);
      EXPECT_NEAR(l2.s.dPeriOut, perimeterOf(twoL) - (S == 0 ? 2 * H : 0), 1e-9 * l2.s.dPeriOut);
    }

    const Pts channel = {{0, 0}, {B, 0}, {B, tf}, {tw, tf}, {tw, H - tf}, {B, H - tf}, {B, H}, {0, H}};
    const std::vector<Ring> twoC = {ring(channel, 0, 0, true, B), ring(channel, B + S)};
    const auto c2 = calc("2C", {H, B, tw, tf, S});
    if (c2.result == 1 || calc("C", {H, B, tw, tf}).result == 1) {
      expectOutline(c2, twoC, {}, 1e-9);
      EXPECT_NEAR(c2.s.dPeriOut, perimeterOf(twoC) - (S == 0 ? 2 * H : 0), 1e-9 * c2.s.dPeriOut);
    }

    if (S > 0 && single == 1) {
      const Ring r = ring(angle, B + S);
      const std::vector<Ring> star = {r, turnedHalfAbout(r, B + S / 2, H + S / 2)};
      const auto cl = calc("CL", {H, B, tw, tf, S});
      rolledtest::expectMatchesOutline(cl.s, zyrtest::integrate(star), 1e-9);
      EXPECT_NEAR(cl.s.dZpy, zyrtest::plastic(star).zp, 1e-9 * cl.s.dZpy);
      EXPECT_NEAR(cl.s.dZpz, zyrtest::plastic(star).zpVert, 1e-9 * cl.s.dZpz);
      EXPECT_NEAR(cl.s.dPeriOut, perimeterOf(star), 1e-9 * cl.s.dPeriOut);
    }
  }
}

// Random entries for every calculator, a tenth of them 0 and a tenth tiny beside the others,
// and every arrangement of cold-formed channels: whatever a calculator computes (rather than
// refuses) has a positive area, second moments, perimeter and fibre distances, no negative
// modulus, factor or constant, and no figure that is not finite.
TEST(SectPlastic, ComputedRecordsOfRandomDimensionsAreSound) {
  std::mt19937 g(5);
  const auto U = [&g](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g); };
  const char* codes[] = {"L",  "C",   "H",    "T",   "B",    "P",    "SR", "SB", "2L", "2C",
                         "CC", "URIB", "OCT", "SOCT", "TRK", "STRK", "HTRK", "CL", "CB"};
  const char* options[] = {"", "1", "2I", "2T", "3I", "3T", "4", "4IX"};
  int computed = 0;
  for (int k = 0; k < 40000; ++k) {
    const char* code = codes[k % 19];
    double d[8];
    const double scale = U(1, 1000);
    for (double& v : d) {
      const unsigned m = g() % 10;
      v = m == 0 ? 0.0 : m == 1 ? U(0, 0.01) * scale : U(0, 1) * scale;
    }
    const char* option = std::string(code) == "CC" ? options[g() % 8] : "";
    ZYR_SECT_STIFFNESS s = rolledtest::filledWith(7.0);
    CZyrBase_Tool::Calc_SectRegular(CString(code), d, s, CString(option));
    if (rolledtest::allFieldsEqual(s, 7.0) || (s.dArea == 0.0 && s.dIyy == 0.0)) continue;  // refused
    ++computed;
    SCOPED_TRACE(testing::Message() << code << " [" << option << "] " << d[0] << " " << d[1] << " " << d[2] << " "
                                    << d[3] << " " << d[4] << " " << d[5] << " " << d[6] << " " << d[7]);
    const double* f = &s.dArea;
    for (int i = 0; i < 39; ++i) ASSERT_TRUE(std::isfinite(f[i])) << "field " << i;
    for (double v : {s.dArea, s.dIyy, s.dIzz, s.dPeriOut, s.dCyp, s.dCym, s.dCzp, s.dCzm}) ASSERT_GT(v, 0.0);
    for (double v : {s.dZpy, s.dZpz, s.dJ, s.dCw, s.dPeriIn, s.dAsy, s.dAsz, s.dQyb, s.dQzb, s.dPnaYm, s.dPnaYp,
                     s.dPnaZm, s.dPnaZp})
      ASSERT_GE(v, 0.0);
  }
  EXPECT_GT(computed, 1000);  // the draw reaches the calculators, not only their guards
}
