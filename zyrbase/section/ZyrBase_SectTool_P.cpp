// Properties of pipes ("P"), solid rounds ("SR"), solid rectangles ("SB") and solid octagons
// ("SOCT", a rectangle with its four corners cut off by equal right triangles). All four are
// doubly symmetric: the centroid is the middle of the bounding rectangle, there is no product
// of inertia, principal angle or warping.
//
// Frame: y across from the left edge, z up from the bottom edge.
#include <cmath>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

constexpr double kFiveSixths = 0.8333333333333334;  // shear factor of the rectangles
constexpr double kRoundShear = 0.9;                 // shear factor of the solid round
constexpr double kFourThirds = 1.3333333333333333;

double sq(double x) { return x * x; }
double cube(double x) { return x * x * x; }

}  // namespace

int CZyrBase_SectTool::Calc_SectRegular_P(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double D = pDims[0];
  const double t = pDims[1];
  if (!isBuildable(5, pDims)) return refuseDimensions(rStiff, D, D);

  const double pi = CMathFunc::m_pi;
  const double Di = D - 2.0 * t;
  const double rm = (D - t) / 2.0;  // mean radius
  m_dArea = pi * (sq(D) - sq(Di)) / 4.0;
  m_dAsy = m_dAsz = pi * rm * t;
  m_dCy = m_dCz = D / 2.0;

  m_dJ = pi * (sq(sq(D / 2.0)) - sq(sq(Di / 2.0))) / 2.0;
  m_dIyy = m_dIzz = pi * (sq(sq(D)) - sq(sq(Di))) / 64.0;
  m_dQyb = m_dQzb = m_dArea > 0.0 ? 2.0 * m_dIyy / m_dArea : 0.0;

  m_dCzp = m_dCzm = m_dCyp = m_dCym = D / 2.0;
  m_dPeriOut = pi * D;
  m_dPeriIn = pi * (D - 2.0 * t);
  setRadiiAndModuli();
  m_dRmin = 0.0;
  m_dTanTheta = 0.0;

  GetPlastic_P(D, t, m_dZpy, m_dZpz, m_dPnaYm, m_dPnaYp, m_dPnaZm, m_dPnaZp);
  m_dCw = 0.0;
  // Top, right, bottom, left.
  setStressPoints(D / 2.0, D, D, D / 2.0, D / 2.0, 0.0, 0.0, D / 2.0);
  CopyToStiffness(rStiff);
  return 1;
}

int CZyrBase_SectTool::Calc_SectRegular_SR(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double D = pDims[0];
  if (!isBuildable(6, pDims)) return refuseDimensions(rStiff, D, D);

  const double pi = CMathFunc::m_pi;
  m_dArea = pi * sq(D) / 4.0;
  m_dAsy = m_dAsz = kRoundShear * pi * sq(D / 2.0);
  m_dCy = m_dCz = D / 2.0;
  m_dJ = pi * sq(sq(D)) / 32.0;
  m_dIyy = m_dIzz = pi * sq(sq(D)) / 64.0;
  m_dQyb = m_dQzb = kFourThirds * m_dIyy / m_dArea;  // D^2 / 12

  m_dCzp = m_dCzm = m_dCyp = m_dCym = D / 2.0;
  m_dPeriOut = pi * D;
  m_dPeriIn = 0.0;
  setRadiiAndModuli();
  m_dRmin = 0.0;
  m_dTanTheta = 0.0;

  GetPlastic_SR(D, m_dZpy, m_dZpz, m_dPnaYm, m_dPnaYp, m_dPnaZm, m_dPnaZp);
  m_dCw = 0.0;
  setStressPoints(D / 2.0, D, D, D / 2.0, D / 2.0, 0.0, 0.0, D / 2.0);
  CopyToStiffness(rStiff);
  return 1;
}

int CZyrBase_SectTool::Calc_SectRegular_SB(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  if (!isBuildable(7, pDims)) return refuseDimensions(rStiff, B, H);

  m_dArea = H * B;
  m_dAsy = m_dAsz = kFiveSixths * m_dArea;
  m_dCz = H / 2.0;
  m_dCy = B / 2.0;
  m_dIyy = B * cube(H) / 12.0;
  m_dIzz = H * cube(B) / 12.0;
  m_dJ = getTorsionRect(H, B);

  const double Cy = m_dCy;
  const double Cz = m_dCz;
  m_dQyb = (Cz * B * Cz / 2.0) / B;
  m_dQzb = (Cy * H * Cy / 2.0) / H;

  m_dCzp = m_dCzm = Cz;
  m_dCyp = m_dCym = Cy;
  m_dPeriOut = 2.0 * (H + B);
  m_dPeriIn = 0.0;
  setRadiiAndModuli();
  m_dRmin = 0.0;
  m_dTanTheta = 0.0;

  GetPlastic_SB(H, B, m_dZpy, m_dZpz, m_dPnaYm, m_dPnaYp, m_dPnaZm, m_dPnaZp);
  m_dCw = 0.0;
  setStressPoints(0.0, H, B, H, B, 0.0, 0.0, 0.0);
  CopyToStiffness(rStiff);
  return 1;
}

int CZyrBase_SectTool::Calc_SectRegular_SOCT(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  const double a = pDims[2];  // leg of each corner cut along y
  const double b = pDims[3];  // along z
  if (!isBuildable(13, pDims)) return refuseDimensions(rStiff, B, H);
  if (a == 0.0 || b == 0.0) {
    // No corner cuts: a plain rectangle.
    const double rect[8] = {H, B};
    return Calc_SectRegular_SB(rect, rStiff);
  }

  const double A = H * B - 4.0 * a * b / 2.0;
  m_dArea = A;
  m_dAsy = m_dAsz = kFiveSixths * A;

  // Lever arms of the upper half's centroid from the horizontal centre line and of the right
  // half's from the vertical one: the full-width band, the middle of the cut band and the two
  // triangles that remain beside the cuts.
  const double zh = (((B - 2.0 * a) * b * (H - b)) / 2.0 + a * b * (H / 2.0 - 2.0 * b / 3.0) + B * sq(H / 2.0 - b) / 2.0) /
                    (A / 2.0);
  const double yh = (((H - 2.0 * b) * a * (B - a)) / 2.0 + b * a * (B / 2.0 - 2.0 * a / 3.0) + H * sq(B / 2.0 - a) / 2.0) /
                    (A / 2.0);
  m_dCz = H / 2.0;
  m_dCy = B / 2.0;

  // The rectangle rule on sides reduced for the cut corners.
  m_dJ = getTorsionRect(H - 0.25 * b, B - 0.25 * a);
  m_dIyy = B * cube(H) / 12.0 - 4.0 * (a * cube(b) / 36.0 + (a * b / 2.0) * sq(H / 2.0 - b / 3.0));
  m_dIzz = H * cube(B) / 12.0 - 4.0 * (b * cube(a) / 36.0 + (a * b / 2.0) * sq(B / 2.0 - a / 3.0));
  m_dQyb = (A / 2.0) * zh / B;
  m_dQzb = (A / 2.0) * yh / H;

  setExtremeFibres(B, H);
  m_dPeriOut = 2.0 * (H - 2.0 * b) + 2.0 * (B - 2.0 * a) + 4.0 * std::sqrt(sq(a) + sq(b));
  m_dPeriIn = 0.0;
  setRadiiAndModuli();
  m_dRmin = 0.0;
  m_dTanTheta = 0.0;

  m_dZpy = (A / 2.0) * 2.0 * zh;
  m_dZpz = (A / 2.0) * 2.0 * yh;
  m_dCw = 0.0;
  // Doubly symmetric: both plastic axes are the centre lines.
  m_dPnaZm = m_dPnaZp = H / 2.0;
  m_dPnaYm = m_dPnaYp = B / 2.0;

  setStressPoints(B / 2.0, H, B, H / 2.0, B / 2.0, 0.0, 0.0, H / 2.0);
  CopyToStiffness(rStiff);
  return 1;
}

void CZyrBase_SectTool::GetPlastic_P(double D, double t, double& dZpy, double& dZpz, double& dPnaYm, double& dPnaYp,
                                     double& dPnaZm, double& dPnaZp) {
  const double Di = D - 2.0 * t;
  dZpy = dZpz = cube(D) / 6.0 - cube(Di) / 6.0;
  dPnaYm = dPnaYp = dPnaZm = dPnaZp = D / 2.0;
}

void CZyrBase_SectTool::GetPlastic_SR(double D, double& dZpy, double& dZpz, double& dPnaYm, double& dPnaYp,
                                      double& dPnaZm, double& dPnaZp) {
  dZpy = dZpz = cube(D) / 6.0;
  dPnaYm = dPnaYp = dPnaZm = dPnaZp = D / 2.0;
}

void CZyrBase_SectTool::GetPlastic_SB(double H, double B, double& dZpy, double& dZpz, double& dPnaYm, double& dPnaYp,
                                      double& dPnaZm, double& dPnaZp) {
  dZpy = B * sq(H) / 4.0;
  dZpz = H * sq(B) / 4.0;
  dPnaZm = dPnaZp = H / 2.0;
  dPnaYm = dPnaYp = B / 2.0;
}
