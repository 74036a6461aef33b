// Rules the closed-form property calculators share: the plate-slenderness
// choice between the thick-plate and thin-wall torsion rules, the four stress-check points,
// the torsion constant of a solid rectangle, and the pair of a shape and its mirror image.
//
// Frame of every closed-form calculator: y across from the left edge of the section's
// bounding rectangle, z up from its bottom edge. Fibre distances (setExtremeFibres), radii and
// elastic moduli (setRadiiAndModuli) and single stress points (setStressPoint) live with the
// worker skeleton.
#include <algorithm>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

constexpr double kThinPlateRatio = 4.0;  // smallest plate ratio of the thin-wall torsion rule

// Rectangle torsion rule: 2.25 (h/2)^4 for a square, otherwise p q^3 (16/3 - 3.36 (q/p)
// (1 - q^4 / (12 p^4))) with p and q the larger and smaller half side.
constexpr double kSquareTorsion = 2.25;
constexpr double kRectTorsion = 5.333333333333333;
constexpr double kRectTorsionSeries = 3.36;

}  // namespace

bool CZyrBase_SectTool::isThickPlate(double dMinRatio) { return dMinRatio < kThinPlateRatio; }

int CZyrBase_SectTool::finishOnBoundingBox(double B, double H, ZYR_SECT_STIFFNESS& rStiff) {
  setExtremeFibres(B, H);
  setRadiiAndModuli();
  m_dRmin = m_dTanTheta = m_dCw = 0.0;
  setStressPoints(B / 2.0, H, B, H / 2.0, B / 2.0, 0.0, 0.0, H / 2.0);
  CopyToStiffness(rStiff);
  return 1;
}

int CZyrBase_SectTool::finishChannelRow(int nNum, double B, double H, double dLength, double t) {
  setExtremeFibres(nNum * B, H);
  m_dPeriOut = nNum * (dLength + 2.0 * t);
  m_dPeriIn = 0.0;
  setRadiiAndModuli();
  m_dCw = m_dZpy = m_dZpz = 0.0;
  return 1;
}

double CZyrBase_SectTool::getTorsionRect(double h, double w) {
  if (h == w) {
    const double a = h / 2.0;
    return kSquareTorsion * a * a * a * a;
  }
  const double p = std::max(h, w) / 2.0;
  const double q = std::min(h, w) / 2.0;
  const double q4p4 = (q * q * q * q) / (p * p * p * p);
  return p * q * q * q * (kRectTorsion - kRectTorsionSeries * (q / p) * (1.0 - q4p4 / 12.0));
}

bool CZyrBase_SectTool::runSingleShape(int (CZyrBase_SectTool::*pCalc)(const double*, ZYR_SECT_STIFFNESS&),
                                       double H, double B, double tw, double tf, ZYR_SECT_STIFFNESS& rStiff) {
  const double single[16] = {H, B, tw, tf};
  ZYR_SECT_STIFFNESS singleStiff;
  if (!(this->*pCalc)(single, singleStiff)) {
    rStiff.Initialize();
    return false;
  }
  return true;
}

int CZyrBase_SectTool::makeMirroredPair(double H, double B, double tf, double S, double dJPair) {
  m_dArea *= 2.0;
  m_dAsy *= 2.0;
  m_dAsz *= 2.0;
  const double A = m_dArea;
  const double arm = m_dCy + S / 2.0;  // each shape's centroid from the axis of symmetry
  m_dCy = B + S / 2.0;
  m_dJ = dJPair;

  m_dIyy *= 2.0;
  m_dIzz = 2.0 * m_dIzz + A * arm * arm;
  if (m_dIyy < 0.0 || m_dIzz < 0.0) return 0;

  m_dQzb = (B * tf * B / 2.0) / tf;
  m_dCzp = H - m_dCz;
  m_dCzm = m_dCz;
  m_dCyp = m_dCym = m_dCy;
  m_dPeriOut = S == 0.0 ? 2.0 * m_dPeriOut - 2.0 * H : 2.0 * m_dPeriOut;
  m_dPeriIn = 0.0;
  setRadiiAndModuli();

  m_dZpy *= 2.0;
  m_dZpz = A * arm;
  m_dCw *= 2.0;
  m_dRmin = 0.0;
  // Symmetric about the vertical axis: the principal axes are y and z and the product of
  // inertia vanishes; the vertical plastic axis is the axis of symmetry. The horizontal one is
  // each shape's own, which the single run left in place.
  m_dTanTheta = 0.0;
  m_dIyz = 0.0;
  m_dPnaYm = m_dPnaYp = m_dCy;
  return 1;
}
