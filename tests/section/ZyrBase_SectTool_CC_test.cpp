// Cold-formed channels ("CC") through the facade: against Green's-theorem integrals over the
// true outline (corners as arcs of many chords), against figures worked by hand with the
// linear (centre-line) method, and the option strings that count and arrange the channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

struct CCDims {
  double H, B, t, r, D;
};

ZYR_SECT_STIFFNESS calcCC(const CCDims& d, const char* option, int* pResult = nullptr) {
  const double dims[8] = {d.H, d.B, d.t, d.r, d.D, 0, 0, 0};
  ZYR_SECT_STIFFNESS s;
  const int result = CZyrBase_Tool::Calc_SectRegular(CString("CC"), dims, s, CString(option));
  if (pResult) *pResult = result;
  return s;
}

constexpr int kChords = 1024;  // per quarter arc

// One channel in normal position (web at x = 0, opening towards +x), outer faces at x = 0,
// y = 0 and y = H; inside radius r, outside radius r + t at every corner.
zyrtest::Ring channelRing(const CCDims& d) {
  const double H = d.H, B = d.B, t = d.t, r = d.r, D = d.D, r1 = d.r + d.t;
  zyrtest::RingBuilder b;
  if (D == 0) {
    b.to(B, 0);
    b.arc(r1, r1, r1, 270, 180, kChords);
    b.arc(r1, H - r1, r1, 180, 90, kChords);
    b.to(B, H).to(B, H - t);
    b.arc(r1, H - r1, r, 90, 180, kChords);
    b.arc(r1, r1, r, 180, 270, kChords);
    b.to(B, t);
  } else {
    b.to(B - t, D).to(B, D);
    b.arc(B - r1, r1, r1, 0, -90, kChords);
    b.arc(r1, r1, r1, 270, 180, kChords);
    b.arc(r1, H - r1, r1, 180, 90, kChords);
    b.arc(B - r1, H - r1, r1, 90, 0, kChords);
    b.to(B, H - D).to(B - t, H - D);
    b.arc(B - r1, H - r1, r, 0, 90, kChords);
    b.arc(r1, H - r1, r, 90, 180, kChords);
    b.arc(r1, r1, r, 180, 270, kChords);
    b.arc(B - r1, r1, r, 270, 360, kChords);
  }
  return b.ring();
}

// Channel k of a row: mirrored in its band when turned, then moved to k * B.
zyrtest::Ring placedRing(const CCDims& d, int k, bool turned) {
  zyrtest::Ring ring = channelRing(d);
  for (zyrtest::Pt& p : ring) p.x = k * d.B + (turned ? d.B - p.x : p.x);
  return ring;
}

std::vector<zyrtest::Ring> rowRings(const CCDims& d, const std::vector<bool>& turned) {
  std::vector<zyrtest::Ring> rings;
  for (size_t k = 0; k < turned.size(); ++k) rings.push_back(placedRing(d, static_cast<int>(k), turned[k]));
  return rings;
}

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

// Thin-walled channels (t/H from 1/100 to 1/30), with and without lips and corner radii.
const CCDims kChannels[] = {
    {100, 50, 2, 3, 0},    {200, 75, 2.5, 4, 20}, {150, 60, 1.6, 0, 0},
    {250, 80, 3, 4.5, 25}, {300, 90, 3, 0, 30},   {120, 40, 1.2, 2, 12},
};

}  // namespace

// The centre-line method gives each flat part and corner its exact area (a corner's centre-line
// arc times t is the area of the annular quarter), so the area is exact and the centroid height
// is H/2 by symmetry. It places a corner's area on its centre-line arc (centroid 0.637 R, own
// moment 0.149 R^3 t) rather than on the annular quarter's centroid, a shift of the order
// t^2 / R. About the vertical axis the corners sit close to the centroid (short lever arms,
// small Izz), so that shift weighs most there: up to 7e-4 of Izz for these walls, 2.2e-4 of
// Iyy and 5e-4 of Cy. Hence 1e-3, 3e-4 and 5e-4.
TEST(SectCC, SingleChannelsMatchTheOutlineIntegrals) {
  for (const CCDims& d : kChannels) {
    SCOPED_TRACE(testing::Message() << "CC " << d.H << " x " << d.B << " x " << d.t << " r " << d.r << " D " << d.D);
    int result = 0;
    const ZYR_SECT_STIFFNESS s = calcCC(d, "", &result);
    ASSERT_EQ(result, 1);
    const zyrtest::AreaProps p = zyrtest::integrate({channelRing(d)});
    EXPECT_LT(rel(s.dArea, p.area), 1e-6);
    EXPECT_NEAR(s.dCz, d.H / 2, 1e-9);
    EXPECT_NEAR(p.cy, d.H / 2, 1e-9);
    EXPECT_LT(rel(s.dCy, p.cx), 5e-4);
    EXPECT_LT(rel(s.dIyy, p.ixx), 3e-4);
    EXPECT_LT(rel(s.dIzz, p.iyy), 1e-3);
    EXPECT_NEAR(s.dCyp + s.dCym, d.B, 1e-9);
    EXPECT_DOUBLE_EQ(s.dRy, std::sqrt(s.dIyy / s.dArea));
    EXPECT_DOUBLE_EQ(s.dZy, s.dIyy / (d.H / 2));
    EXPECT_DOUBLE_EQ(s.dZz, s.dIzz / std::max(s.dCyp, s.dCym));
    // Not computed for cold-formed channels.
    EXPECT_EQ(s.dCw, 0.0);
    EXPECT_EQ(s.dZpy, 0.0);
    EXPECT_EQ(s.dZpz, 0.0);
    EXPECT_EQ(s.dIyz, 0.0);
  }
}

// Figures worked by hand with the linear method: the centre line as line elements (flats,
// quarter arcs of radius R = r + t/2 with centroid 0.637 R and own moment 0.149 R^3), the
// line properties multiplied by t, plus the plates' own t^2/12 terms.
TEST(SectCC, LinearMethodFiguresWorkedByHand) {
  struct Case {
    CCDims d;
    double A, Cy, Iyy, Izz, J, Asy, Asz;
  };
  // Plain: a = 90, b = 45, R = 4, u = 2 pi. Lipped: a = 187, b = 62, d = 13.5, R = 5.25.
  const Case cases[] = {
      {{100, 50, 2, 3, 0}, 385.1327412287184, 13.480093811109331, 610598.5546031345, 96945.65115795156,
       513.5103216382912, 162.56637061435917, 192.56637061435917},
      {{200, 75, 2.5, 4, 20}, 927.4668071567322, 21.866017319313446, 5668136.437533926, 673400.1429964125,
       1932.2225149098588, 351.23340357836605, 564.983403578366},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "CC " << c.d.H << " D " << c.d.D);
    const ZYR_SECT_STIFFNESS s = calcCC(c.d, "");
    EXPECT_NEAR(s.dArea, c.A, 1e-9 * c.A);
    EXPECT_NEAR(s.dCy, c.Cy, 1e-9 * c.Cy);
    EXPECT_NEAR(s.dCz, c.d.H / 2, 1e-9);
    EXPECT_NEAR(s.dIyy, c.Iyy, 1e-9 * c.Iyy);
    EXPECT_NEAR(s.dIzz, c.Izz, 1e-9 * c.Izz);
    EXPECT_NEAR(s.dJ, c.J, 1e-9 * c.J);
    EXPECT_NEAR(s.dAsy, c.Asy, 1e-9 * c.Asy);
    EXPECT_NEAR(s.dAsz, c.Asz, 1e-9 * c.Asz);
  }
}

// The outer perimeter is the centre-line length of each channel plus its two end faces, once a
// channel: plain a + 2b + 2u + 2t = 184 + 4 pi, lipped a + 2b + 2d + 4u + 2t = 343 + 10.5 pi
// (the channels of the case above). No inner perimeter, warping or plastic moduli either way.
TEST(SectCC, PerimeterCountsEveryChannelAndTheRestIsZero) {
  struct Case {
    CCDims d;
    const char* option;
    double periOut;
  };
  const Case cases[] = {
      {{100, 50, 2, 3, 0}, "", 196.5663706143592},
      {{100, 50, 2, 3, 0}, "3", 589.6991118430776},
      {{200, 75, 2.5, 4, 20}, "", 375.98672286269283},
      {{200, 75, 2.5, 4, 20}, "2IB", 751.9734457253857},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "CC " << c.d.H << " D " << c.d.D << " option \"" << c.option << "\"");
    int result = 0;
    const ZYR_SECT_STIFFNESS s = calcCC(c.d, c.option, &result);
    ASSERT_EQ(result, 1);
    EXPECT_NEAR(s.dPeriOut, c.periOut, 1e-9 * c.periOut);
    EXPECT_EQ(s.dPeriIn, 0.0);
    EXPECT_EQ(s.dCw, 0.0);
    EXPECT_EQ(s.dZpy, 0.0);
    EXPECT_EQ(s.dZpz, 0.0);
  }
}

// Without lips the 5/6 factor sits on the flanges; with lips on the lips, and the flanges count
// whole. Flange tip r = 0: a = H - 2t, b = B - t.
TEST(SectCC, ShearAreasFollowTheLipRule) {
  const double H = 100, B = 50, t = 2, pi = 4 * std::atan(1.0);
  const ZYR_SECT_STIFFNESS plain = calcCC({H, B, t, 0, 0}, "");
  const double u = pi * (t / 2) / 2, Ar = u * t;
  EXPECT_NEAR(plain.dArea, t * (H - 2 * t + 2 * (B - t) + pi * t / 2), 1e-9);
  EXPECT_NEAR(plain.dAsy, 2 * (B - t) * t * 5.0 / 6.0 + Ar, 1e-9);
  EXPECT_NEAR(plain.dAsz, (H - 2 * t) * t + Ar, 1e-9);

  const double D = 15;
  const ZYR_SECT_STIFFNESS lipped = calcCC({H, B, t, 0, D}, "");
  EXPECT_NEAR(lipped.dAsy, 2 * (B - 2 * t) * t + 2 * Ar, 1e-9);
  EXPECT_NEAR(lipped.dAsz, (H - 2 * t) * t + 2 * Ar + 2 * (D - t) * t * 5.0 / 6.0, 1e-9);
}

// The option string: its first character counts the channels, its last two carry the
// arrangement ("I" first: back to back, else toes together). Back to back, only a pair turns
// its first channel; toes together, the last channel turns. Every placement is checked
// against the integrals over the placed outlines, at the tolerances of the single channel.
TEST(SectCC, OptionStringsCountAndArrangeTheChannels) {
  struct Case {
    const char* option;
    std::vector<bool> turned;  // per channel
  };
  const Case cases[] = {
      {"", {false}},
      {"1", {false}},
      {"1IB", {false}},
      {"2IB", {true, false}},                 // webs touching at y = B
      {"2TT", {false, true}},                 // toes together: a box
      {"2I", {false, true}},                  // the tag is "2I": toes together
      {"2CCI", {false, true}},                // tag "CI"
      {"3", {false, false, true}},            // only the last one turned
      {"3IB", {false, false, false}},         // back to back: none turned
      {"4TT", {false, false, false, true}},
      {"4IB", {false, false, false, false}},
  };
  const CCDims dims[] = {{150, 60, 2, 3, 0}, {150, 60, 2, 3, 18}};
  for (const CCDims& d : dims) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "option \"" << c.option << "\" D " << d.D);
      int result = 0;
      const ZYR_SECT_STIFFNESS s = calcCC(d, c.option, &result);
      ASSERT_EQ(result, 1);
      const zyrtest::AreaProps p = zyrtest::integrate(rowRings(d, c.turned));
      const double n = static_cast<double>(c.turned.size());
      EXPECT_LT(rel(s.dArea, p.area), 1e-6);
      EXPECT_LT(rel(s.dCy, p.cx), 5e-4);
      EXPECT_NEAR(s.dCz, d.H / 2, 1e-9);
      EXPECT_LT(rel(s.dIyy, p.ixx), 3e-4);
      EXPECT_LT(rel(s.dIzz, p.iyy), 1e-3);
      EXPECT_NEAR(s.dCyp, n * d.B - s.dCy, 1e-9);
      EXPECT_DOUBLE_EQ(s.dJ, n * calcCC(d, "").dJ);
    }
  }
}

// Two channels either way are symmetric about y = B: the webs at B -/+ t/2 back to back, at
// t/2 and 2B - t/2 toes together. Three toes together are not symmetric.
TEST(SectCC, PairsAreCentredAndThreeToesTogetherAreNot) {
  const CCDims d{150, 60, 2, 3, 0};
  EXPECT_NEAR(calcCC(d, "2IB").dCy, d.B, 1e-9);
  EXPECT_NEAR(calcCC(d, "2TT").dCy, d.B, 1e-9);
  EXPECT_GT(std::fabs(calcCC(d, "3TT").dCy - 1.5 * d.B), 1.0);
}

// Qyb is the first moment of one channel's upper half over its web, whatever the count.
TEST(SectCC, QybIsThatOfOneChannel) {
  for (const CCDims& d : {CCDims{150, 60, 2, 3, 0}, CCDims{150, 60, 2, 3, 18}}) {
    const ZYR_SECT_STIFFNESS one = calcCC(d, "1");
    EXPECT_DOUBLE_EQ(calcCC(d, "2IB").dQyb, one.dQyb);
    EXPECT_DOUBLE_EQ(calcCC(d, "2TT").dQyb, one.dQyb);
    // Against the integral of the upper half: the centre-line corners again, hence 2e-3.
    // The plastic oracle splits the channel at H/2 by symmetry; half its modulus is the first
    // moment of the upper half.
    const zyrtest::PlasticProps pp = zyrtest::plastic({channelRing(d)});
    EXPECT_NEAR(pp.yNeutral, d.H / 2, 1e-6);
    EXPECT_LT(rel(one.dQyb * d.t, pp.zp / 2), 2e-3);
  }
}

// Qzb of two channels toes together: the box they close is cut by its vertical centroidal line
// through the two flanges where the channels meet, and no element straddles that line, so the
// element sums give the first moment of either half. Against the placed outlines: the first
// moment of the right half about x = B, over the two flanges cut (2t). Only the corners' places
// on their centre-line arcs (0.637 R) stand between the two: below 1e-4 for these walls.
TEST(SectCC, QzbOfTwoChannelsToesTogetherIsTheHalfBoxOverItsFlanges) {
  for (const CCDims& d : {CCDims{150, 60, 2, 3, 0}, CCDims{150, 60, 2, 3, 18}, CCDims{300, 90, 3, 0, 30}}) {
    SCOPED_TRACE(testing::Message() << "CC " << d.H << " x " << d.B << " D " << d.D);
    const ZYR_SECT_STIFFNESS s = calcCC(d, "2TT");
    ASSERT_NEAR(s.dCy, d.B, 1e-9);
    const zyrtest::Ring right = placedRing(d, 1, true);
    const zyrtest::AreaProps p = zyrtest::integrate({right});
    EXPECT_LT(rel(s.dQzb * 2 * d.t, p.area * (p.cx - d.B)), 3e-4);
  }
}

// Stress points, relative to the centroid, by the number of channels.
TEST(SectCC, StressPointsByChannelCount) {
  const CCDims d{150, 60, 2, 3, 18};
  const double H = d.H, B = d.B, D = d.D;
  struct Case {
    const char* option;
    double y[4], z[4];
  };
  const Case cases[] = {
      {"1", {B / 2, B, B / 2, 0}, {H, H - D, 0, H / 2}},
      {"2IB", {B, 2 * B, B / 2, 0}, {H, H - D, 0, H - D}},
      {"3TT", {1.5 * B, 3 * B, 1.5 * B, 0}, {H, H / 2, 0, H / 2}},
      {"4IB", {2 * B, 4 * B, 2 * B, 0}, {H, H / 2, 0, H / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const ZYR_SECT_STIFFNESS s = calcCC(d, c.option);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(s.dStressY[i], c.y[i] - s.dCy, 1e-9);
      EXPECT_NEAR(s.dStressZ[i], c.z[i] - s.dCz, 1e-9);
    }
  }
}

// A count that is not 1 to 4 (a digit 0 or 5 to 9, a letter) is refused: answer 0, the record
// as the caller had it. Counts 5 to 9 have no placement.
TEST(SectCC, CountsOutsideOneToFourAreRefusedUntouched) {
  const CCDims d{150, 60, 2, 3, 18};
  for (const char* option : {"0", "0IB", "5", "5TT", "9IB", "A", "IB", " 2"}) {
    SCOPED_TRACE(option);
    ZYR_SECT_STIFFNESS s;
    s.dArea = 7.0;
    s.dIyy = 7.0;
    s.dStressY[3] = 7.0;
    const double dims[8] = {d.H, d.B, d.t, d.r, d.D, 0, 0, 0};
    EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("CC"), dims, s, CString(option)), 0);
    EXPECT_EQ(s.dArea, 7.0);
    EXPECT_EQ(s.dIyy, 7.0);
    EXPECT_EQ(s.dStressY[3], 7.0);
    EXPECT_EQ(s.dCy, 0.0);
  }
}

// A zero thickness gives no section: the record is cleared but for the centroid of the
// bounding rectangle, as every guard leaves it, and the answer is 0.
TEST(SectCC, ZeroThicknessIsRefused) {
  int result = 1;
  const ZYR_SECT_STIFFNESS s = calcCC({150, 60, 0, 3, 0}, "", &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(s.dArea, 0.0);
  EXPECT_EQ(s.dCy, 30.0);
  EXPECT_EQ(s.dCz, 75.0);
}
