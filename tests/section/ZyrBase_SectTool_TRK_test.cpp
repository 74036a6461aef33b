// Track sections ("TRK" hollow, "STRK" solid, "HTRK" half) through the facade, against
// Green's-theorem integrals over the outlines (round ends as arcs of many chords).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <cmath>
#include <vector>

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

constexpr int kChords = 4096;  // per half circle
const double kPi = 4 * std::atan(1.0);

ZYR_SECT_STIFFNESS calc(const char* code, std::vector<double> d, int* pResult = nullptr) {
  d.resize(8, 0.0);
  ZYR_SECT_STIFFNESS s;
  const int result = CZyrBase_Tool::Calc_SectRegular(CString(code), d.data(), s, CString());
  if (pResult) *pResult = result;
  return s;
}

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

// A solid track of radius r centred on (cx, cy) with straight length ls between the ends.
zyrtest::Ring track(double cx, double cy, double r, double ls) {
  zyrtest::RingBuilder b;
  b.arc(cx + ls / 2, cy, r, -90, 90, kChords);
  b.arc(cx - ls / 2, cy, r, 90, 270, kChords);
  return b.ring();
}

// The half track: a straight back at y = 0, a rectangle L long, a half disc of radius H/2.
zyrtest::Ring halfTrack(double H, double B) {
  const double R = H / 2, L = B - R;
  zyrtest::RingBuilder b;
  b.to(0, 0);
  b.arc(L, R, R, -90, 90, kChords);
  b.to(0, H);
  return b.ring();
}

struct Outline {
  std::vector<zyrtest::Ring> solids, holes;
};

Outline outline(const char* code, double H, double B, double t) {
  const double R = H / 2, Ls = B - H;
  if (std::string(code) == "TRK") return {{track(B / 2, R, R, Ls)}, {track(B / 2, R, R - t, Ls)}};
  if (std::string(code) == "STRK") return {{track(B / 2, R, R, Ls)}, {}};
  return {{halfTrack(H, B)}, {}};
}

struct Case {
  const char* code;
  double H, B, t;
};

// Rings and discs (B = H), long and short tracks, half discs (B = H/2) and half tracks whose
// centroid lies in the rectangle or in the half disc.
const Case kCases[] = {
    {"TRK", 200, 500, 10}, {"TRK", 100, 100, 5},  {"TRK", 300, 320, 25}, {"STRK", 200, 500, 0},
    {"STRK", 100, 100, 0}, {"STRK", 80, 300, 0},  {"HTRK", 200, 400, 0}, {"HTRK", 200, 100, 0},
    {"HTRK", 200, 150, 0}, {"HTRK", 200, 181, 0}, {"HTRK", 200, 250, 0},
};

}  // namespace

// Every closed form here is exact for the outline: area, centroid, second moments and the
// first moments about the axes of symmetry. 4096 chords per half circle leave them within
// 1e-6 of the true curve.
TEST(SectTrack, MatchesTheOutlineIntegrals) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.H << " x " << c.B << " t " << c.t);
    int result = 0;
    const ZYR_SECT_STIFFNESS s = calc(c.code, {c.H, c.B, c.t}, &result);
    ASSERT_EQ(result, 1);
    const Outline o = outline(c.code, c.H, c.B, c.t);
    const zyrtest::AreaProps p = zyrtest::integrate(o.solids, o.holes);
    EXPECT_LT(rel(s.dArea, p.area), 1e-6);
    EXPECT_LT(rel(s.dCy, p.cx), 1e-6);
    EXPECT_NEAR(s.dCz, c.H / 2, 1e-9);
    EXPECT_LT(rel(s.dIyy, p.ixx), 1e-6);
    EXPECT_LT(rel(s.dIzz, p.iyy), 1e-6);
    EXPECT_NEAR(s.dCyp, c.B - s.dCy, 1e-9);
    EXPECT_NEAR(s.dCym, s.dCy, 1e-9);
    EXPECT_LT(rel(s.dPeriOut, zyrtest::perimeter(o.solids[0])), 1e-6);
    if (!o.holes.empty()) {
      EXPECT_LT(rel(s.dPeriIn, zyrtest::perimeter(o.holes[0])), 1e-6);
    }
    EXPECT_DOUBLE_EQ(s.dZy, s.dIyy / (c.H / 2));
    EXPECT_EQ(s.dCw, 0.0);
    EXPECT_EQ(s.dTanTheta, 0.0);

    // About the horizontal axis of symmetry the plastic axis is the centroidal one.
    const zyrtest::PlasticProps pp = zyrtest::plastic(o.solids, o.holes);
    EXPECT_LT(rel(s.dZpy, pp.zp), 1e-6);
    const double cutY = std::string(c.code) == "TRK" ? 2 * c.t : c.B;  // width cut at mid-height
    EXPECT_LT(rel(s.dQyb * cutY, pp.zp / 2), 1e-6);
    if (std::string(c.code) != "HTRK") {
      EXPECT_LT(rel(s.dZpz, pp.zpVert), 1e-6);
      const double cutZ = std::string(c.code) == "TRK" ? 2 * c.t : c.H;
      EXPECT_LT(rel(s.dQzb * cutZ, pp.zpVert / 2), 1e-6);
    }
  }
}

// The half track has no vertical axis of symmetry: its Zpz is the sum of the first moments of
// the parts behind and in front of the vertical centroidal line (equal to each other), and Qzb
// the front part's over the width cut there (H in the rectangle, the chord in the half disc).
// The front part is integrated from its own outline.
TEST(SectTrack, HalfTrackFirstMomentsAboutTheCentroidalLine) {
  for (double B : {100.0, 150.0, 181.0, 250.0, 400.0}) {
    const double H = 200, R = H / 2, L = B - R;
    SCOPED_TRACE(testing::Message() << "HTRK 200 x " << B);
    const ZYR_SECT_STIFFNESS s = calc("HTRK", {H, B});
    const double cy = s.dCy;
    zyrtest::RingBuilder front;
    double cut = H;
    if (cy < L) {
      front.to(cy, 0).to(L, 0).arc(L, R, R, -90, 90, kChords).to(cy, H);
    } else {
      const double beta = std::acos((cy - L) / R) * 180 / kPi;
      front.arc(L, R, R, -beta, beta, kChords);
      cut = 2 * R * std::sin(beta * kPi / 180);
    }
    const zyrtest::AreaProps p = zyrtest::integrate({front.ring()});
    const double sFront = p.area * (p.cx - cy);
    EXPECT_LT(rel(s.dZpz, 2 * sFront), 1e-6);
    EXPECT_LT(rel(s.dQzb * cut, sFront), 1e-6);
  }
}

// A ring and a disc: no straight part.
TEST(SectTrack, EqualLengthAndDepthGiveRingAndDisc) {
  const double R = 50;
  const ZYR_SECT_STIFFNESS disc = calc("STRK", {2 * R, 2 * R});
  EXPECT_NEAR(disc.dArea, kPi * R * R, 1e-9);
  EXPECT_NEAR(disc.dIyy, kPi * R * R * R * R / 4, 1e-6);
  EXPECT_NEAR(disc.dIzz, kPi * R * R * R * R / 4, 1e-6);
  const ZYR_SECT_STIFFNESS ring = calc("TRK", {2 * R, 2 * R, 5});
  const double Ri = R - 5;
  EXPECT_NEAR(ring.dArea, kPi * (R * R - Ri * Ri), 1e-9);
  EXPECT_NEAR(ring.dIyy, kPi * (R * R * R * R - Ri * Ri * Ri * Ri) / 4, 1e-6);
  EXPECT_NEAR(ring.dIzz, ring.dIyy, 1e-6);
}

// A zero size, a zero wall or ends that do not fit: the record is cleared but for the centroid
// at the middle of the bounding rectangle, and the answer is 0.
TEST(SectTrack, GuardsClearTheRecordAndAnswerZero) {
  const Case guarded[] = {
      {"TRK", 0, 300, 10},  {"TRK", 200, 0, 10},   {"TRK", 200, 300, 0}, {"TRK", 200, 199.9, 10},
      {"STRK", 0, 300, 0},  {"STRK", 200, 199.9, 0}, {"HTRK", 200, 0, 0},  {"HTRK", 200, 99.9, 0},
  };
  for (const Case& c : guarded) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.H << " x " << c.B << " t " << c.t);
    ZYR_SECT_STIFFNESS s;
    s.dIyy = 7.0;
    s.dStressZ[2] = 7.0;
    const double dims[8] = {c.H, c.B, c.t, 0, 0, 0, 0, 0};
    EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(c.code), dims, s, CString()), 0);
    EXPECT_EQ(s.dCy, c.B / 2);
    EXPECT_EQ(s.dCz, c.H / 2);
    EXPECT_EQ(s.dArea, 0.0);
    EXPECT_EQ(s.dIyy, 0.0);
    EXPECT_EQ(s.dStressZ[2], 0.0);
  }
}

// The stress points: top and bottom middle, right and left end, relative to the centroid.
TEST(SectTrack, StressPoints) {
  const Case cases[] = {{"TRK", 200, 300, 10}, {"STRK", 200, 300, 0}, {"HTRK", 200, 300, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const ZYR_SECT_STIFFNESS s = calc(c.code, {c.H, c.B, c.t});
    const double y[4] = {150, 300, 150, 0}, z[4] = {200, 100, 0, 100};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(s.dStressY[i], y[i] - s.dCy, 1e-9);
      EXPECT_NEAR(s.dStressZ[i], z[i] - s.dCz, 1e-9);
    }
  }
}

// Closed-cell torsion of the hollow track, 4 Am^2 t / p over the wall's mid-line: a track of
// radius R - t/2 with the same straight length, its area and length from its own outline.
TEST(SectTrack, HollowTrackTorsionByTheMidLineOfTheWall) {
  for (const Case& c : kCases) {
    if (std::string(c.code) != "TRK") continue;
    SCOPED_TRACE(testing::Message() << c.code << " " << c.H << " x " << c.B << " t " << c.t);
    const zyrtest::Ring mid = track(c.B / 2, c.H / 2, c.H / 2 - c.t / 2, c.B - c.H);
    const double Am = zyrtest::integrate({mid}).area;
    EXPECT_LT(rel(calc(c.code, {c.H, c.B, c.t}).dJ, 4 * Am * Am * c.t / zyrtest::perimeter(mid)), 1e-6);
  }
}
