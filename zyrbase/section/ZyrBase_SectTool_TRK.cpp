// Properties of track sections, bounded by straight sides and semicircular ends of diameter H:
// the hollow track (a tube of constant wall thickness), the solid track (a rectangle closed by
// two half discs) and the solid half track (a rectangle with a straight back and one half
// disc).
//
// Frame: y along the length from the left end, z up from the bottom.
#include <cmath>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

constexpr double kFourThirds = 1.3333333333333333;  // half-disc centroid: 4 r / (3 pi)
constexpr double kFiveSixths = 0.8333333333333334;  // shear factor of the rectangle
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kDiscShear = 0.9;                  // shear factor of a disc

double pi() { return 4.0 * std::atan(1.0); }
double sq(double x) { return x * x; }
double cube(double x) { return x * x * x; }

// Second moment of a half disc about its centroidal axis parallel to the diameter.
double halfDiscOwnI(double r) { return (9.0 * sq(pi()) - 64.0) * sq(sq(r)) / (72.0 * pi()); }

// Second moment about the vertical axis through the centroid of a solid track of depth 2 r,
// straight length Ls, whose diameter lines lie dArm from that axis.
double solidTrackIzz(double r, double Ls, double dArm) {
  const double As = pi() * r * r / 2.0;
  return 2.0 * r * cube(Ls) / 12.0 + 2.0 * (halfDiscOwnI(r) + As * sq(dArm + kFourThirds * r / pi()));
}

}  // namespace

int CZyrBase_SectTool::Calc_SectRegular_TRK(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  const double t = pDims[2];
  if (!isBuildable(14, pDims)) return refuseDimensions(rStiff, B, H);

  const double R = H / 2.0;
  const double Ri = R - t;
  const double Rm = (R + Ri) / 2.0;
  const double Ls = B - 2.0 * R;
  const double Af = t * Ls;         // each straight side
  const double Ae = t * pi() * Rm;  // each half ring
  double dRing = 0, d = 0;
  GetHalfRingCenter(H, t, dRing, d);

  m_dArea = 2.0 * Af + 2.0 * Ae;
  m_dAsy = 2.0 * Af + Ae;
  m_dAsz = Ae;
  m_dCy = B / 2.0;
  m_dCz = H / 2.0;
  m_dJ = 4.0 * sq(pi() * Rm * Rm + (H - t) * Ls) / ((2.0 * pi() * Rm + 2.0 * Ls) / t);
  m_dIyy = Ls * cube(2.0 * R) / 12.0 + pi() * sq(sq(R)) / 4.0 - Ls * cube(2.0 * Ri) / 12.0 - pi() * sq(sq(Ri)) / 4.0;
  m_dIzz = solidTrackIzz(R, Ls, B / 2.0 - R) - solidTrackIzz(Ri, Ls, B / 2.0 - R);
  // Upper half: one side and two quarter rings; right half: two half sides and one half ring.
  // The centre line cuts the two round ends, and a wall that fills the depth (no inside left)
  // along the straight length as well.
  m_dQyb = (Af * (H - t) / 2.0 + 2.0 * (Ae / 2.0) * d) / (Ri == 0.0 ? B : 2.0 * t);
  m_dQzb = (2.0 * (Af / 2.0) * (Ls / 4.0) + Ae * (d + B / 2.0 - R)) / (2.0 * t);
  m_dZpy = 2.0 * Af * (H - t) / 2.0 + 4.0 * (Ae / 2.0) * d;
  m_dZpz = 4.0 * (Af / 2.0) * (Ls / 4.0) + 2.0 * Ae * (d + B / 2.0 - R);
  m_dPeriOut = 2.0 * Ls + 2.0 * pi() * R;
  m_dPeriIn = 2.0 * Ls + 2.0 * pi() * Ri;
  return finishOnBoundingBox(B, H, rStiff);
}

int CZyrBase_SectTool::Calc_SectRegular_STRK(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  if (!isBuildable(15, pDims)) return refuseDimensions(rStiff, B, H);

  const double R = H / 2.0;
  const double Ls = B - 2.0 * R;
  const double Ar = H * Ls;
  const double As = pi() * R * R / 2.0;
  const double e = 4.0 * R / (3.0 * pi());

  m_dArea = Ar + 2.0 * As;
  m_dAsy = Ar + 2.0 * kDiscShear * As;
  m_dAsz = Ar * kFiveSixths + 2.0 * kDiscShear * As;
  m_dCy = B / 2.0;
  m_dCz = H / 2.0;
  m_dJ = getTorsionRect(H, m_dArea / H);
  m_dIyy = Ls * cube(2.0 * R) / 12.0 + pi() * sq(sq(R)) / 4.0;
  m_dIzz = solidTrackIzz(R, Ls, B / 2.0 - R);
  m_dQyb = ((Ar / 2.0) * (H / 4.0) + 2.0 * (As / 2.0) * e) / B;
  m_dQzb = ((Ar / 2.0) * (Ls / 4.0) + 2.0 * (As / 2.0) * (e + B / 2.0 - R)) / H;
  m_dZpy = 2.0 * (Ar / 2.0) * (H / 4.0) + 4.0 * (As / 2.0) * e;
  m_dZpz = 2.0 * (Ar / 2.0) * (Ls / 4.0) + 4.0 * (As / 2.0) * (e + B / 2.0 - R);
  m_dPeriOut = 2.0 * Ls + 2.0 * pi() * R;
  m_dPeriIn = 0.0;
  return finishOnBoundingBox(B, H, rStiff);
}

int CZyrBase_SectTool::Calc_SectRegular_HTRK(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  if (!isBuildable(16, pDims)) return refuseDimensions(rStiff, B, H);

  const double R = H / 2.0;
  const double L = B - R;  // the rectangle behind the half disc
  const double Ar = H * L;
  const double As = pi() * R * R / 2.0;
  const double e = 4.0 * R / (3.0 * pi());

  m_dCy = (Ar * L / 2.0 + As * (L + e)) / (Ar + As);  // from the straight back
  m_dCz = H / 2.0;
  const double Cy = m_dCy;
  m_dArea = Ar + As;
  m_dAsy = m_dAsz = Ar * kFiveSixths + kDiscShear * As;
  m_dJ = getTorsionRect(H, m_dArea / H);
  m_dIyy = L * cube(2.0 * R) / 12.0 + (pi() * 0.5) * sq(sq(R)) / 4.0;
  m_dIzz = H * cube(L) / 12.0 + Ar * sq(Cy - L / 2.0) + halfDiscOwnI(R) + As * sq((L - Cy) + e);
  m_dQyb = ((Ar / 2.0) * (H / 4.0) + (As / 2.0) * e) / B;
  m_dZpy = 2.0 * (Ar / 2.0) * (H / 4.0) + 2.0 * (As / 2.0) * e;

  // First moments about the vertical centroidal line, of the part behind and the part in
  // front of it; they are equal, and their sum is taken for the plastic modulus.
  if (Cy < L) {
    const double sBack = H * Cy * Cy / 2.0;
    const double sRect = H * (L - Cy) * (L - Cy) / 2.0;
    const double sDisc = As * ((L - Cy) + e);
    m_dQzb = std::fmin(sRect + sDisc, sBack) / H;
    m_dZpz = sBack + sRect + sDisc;
  } else {
    // The line cuts the half disc dx in front of its diameter: the segment beyond it, of half
    // angle beta, has its centroid (2 R / 3) sin^3(beta) / (beta - sin(beta) cos(beta)) from the
    // disc's centre. The cut is 2 hs wide.
    const double dx = Cy - L;
    const double beta = std::acos(dx / R);
    const double sinB = std::sin(beta);
    const double hs = R * sinB;
    const double sFront = R * kTwoThirds * R * R * cube(sinB) - dx * R * R * (beta - sinB * std::cos(beta));
    m_dQzb = sFront / (2.0 * hs);
    m_dZpz = 2.0 * sFront;
  }
  m_dPeriOut = 2.0 * L + H + pi() * R;
  m_dPeriIn = 0.0;
  return finishOnBoundingBox(B, H, rStiff);
}

void CZyrBase_SectTool::GetHalfRingCenter(double D, double t, double& dArea, double& dCenter) {
  const double Ro = D / 2.0;
  const double Ri = (D - 2.0 * t) / 2.0;
  const double Ao = pi() * Ro * Ro / 2.0;
  const double Ai = pi() * Ri * Ri / 2.0;
  dArea = Ao - Ai;
  dCenter = (Ao * 4.0 * Ro / (3.0 * pi()) - Ai * 4.0 * Ri / (3.0 * pi())) / (Ao - Ai);
}
