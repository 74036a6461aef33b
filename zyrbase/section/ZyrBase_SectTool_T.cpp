// Properties of tees: one rectangular flange on top of one rectangular stem centred under it,
// without fillets. Closed form from the dimensions.
//
// Frame: y across from the left flange tip, z up from the foot of the stem. The flange B x tf
// spans H - tf <= z <= H, the stem tw x (H - tf) hangs below it centred on y = B/2.
#include <algorithm>
#include <cmath>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

constexpr double kFiveSixths = 0.8333333333333334;  // shear factor of the flange
constexpr double kOneThird = 0.3333333333333333;
// Thick-plate torsion: the flange's and the stem's end corrections, and the junction term of
// plates of similar thickness (thickness ratio below 2).
constexpr double kThickFlange = 0.21;
constexpr double kThickStem = 0.105;
constexpr double kThickJunction = 0.15;
constexpr double kJunctionRatio = 2.0;

double sq(double x) { return x * x; }
double cube(double x) { return x * x * x; }

}  // namespace

int CZyrBase_SectTool::Calc_SectRegular_T(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  const double tw = pDims[2];
  const double tf = pDims[3];
  if (!isBuildable(3, pDims)) return refuseDimensions(rStiff, B, H);

  const double Aw = (H - tf) * tw;
  const double Af = B * tf;
  m_dArea = Aw + Af;
  m_dAsy = kFiveSixths * Af;
  m_dAsz = H * tw;

  const double A = m_dArea;
  m_dCz = (Aw * (H - tf) / 2.0 + Af * (H - tf / 2.0)) / A;  // the guard leaves A > 0
  m_dCy = B / 2.0;

  m_dJ = isThickPlate(std::min(B / tf, H / tw)) ? GetTorsion_T_Thick(H, B, tw, tf) : GetTorsion_T_Thin(H, B, tw, tf);

  const double Cz = m_dCz;
  m_dIyy = tw * cube(H - tf) / 12.0 + Aw * sq(Cz - (H - tf) / 2.0) + B * cube(tf) / 12.0 + Af * sq((H - tf / 2.0) - Cz);
  m_dIzz = (H - tf) * cube(tw) / 12.0 + tf * cube(B) / 12.0;  // both plates centred on y = B/2

  // The stem below the centroid per unit of stem thickness; half the flange per its thickness.
  // A flange heavier than the stem draws the centroid into itself: the line then cuts the
  // flange, and the flange above it stands alone over the flange's width.
  if (Cz > H - tf)
    m_dQyb = sq(H - Cz) / 2.0;
  else
    m_dQyb = (Cz * tw * Cz / 2.0) / tw;
  m_dQzb = ((B * tf / 2.0) * (B / 4.0)) / tf;

  setExtremeFibres(B, H);
  m_dPeriOut = 2.0 * H + 2.0 * B;
  m_dPeriIn = 0.0;

  setRadiiAndModuli();
  m_dRmin = 0.0;
  m_dCw = GetWarping_T(H, B, tw, tf);
  GetPlastic_T(H, B, tw, tf, m_dZpy, m_dZpz, m_dPnaYm, m_dPnaYp, m_dPnaZm, m_dPnaZp);

  m_dTanTheta = 0.0;
  // Flange tips, then the right and left corners of the stem's foot.
  setStressPoints(0.0, H, B, H, B / 2.0 + tw / 2.0, 0.0, B / 2.0 - tw / 2.0, 0.0);
  CopyToStiffness(rStiff);
  return 1;
}

double CZyrBase_SectTool::GetTorsion_T_Thick(double H, double B, double tw, double tf) {
  const double hs = H - tf;  // stem length below the flange
  const double tmin = std::min(tw, tf);
  const double tmax = std::max(tw, tf);
  if (B <= 0.0 || tf <= 0.0 || hs <= 0.0 || tw <= 0.0) return 0.0;

  const double K1 = B * cube(tf) * (kOneThird - kThickFlange * (tf / B) * (1.0 - sq(sq(tf)) / (12.0 * sq(sq(B)))));
  const double K2 = hs * cube(tw) * (kOneThird - kThickStem * (tw / hs) * (1.0 - sq(sq(tw)) / (192.0 * sq(sq(hs)))));
  if (tmax / tmin >= kJunctionRatio) return K1 + K2;
  const double alpha = kThickJunction * (tmin / tmax);
  const double D = (tf * tf + tw * tw / 4.0) / tf;  // diameter of the circle inscribed at the junction
  return K1 + K2 + alpha * sq(sq(D));
}

double CZyrBase_SectTool::GetTorsion_T_Thin(double H, double B, double tw, double tf) {
  // Centre-line length of the stem, full flange width.
  return ((H - tf / 2.0) * cube(tw) + B * cube(tf)) * kOneThird;
}

double CZyrBase_SectTool::GetWarping_T(double H, double B, double tw, double tf) {
  return (cube(B) * cube(tf) / 4.0 + cube(H - tf / 2.0) * cube(tw)) / 36.0;
}

void CZyrBase_SectTool::GetPlastic_T(double H, double B, double tw, double tf, double& dZpy, double& dZpz,
                                     double& dPnaYm, double& dPnaYp, double& dPnaZm, double& dPnaZp) {
  const double hw = H - tf;
  const double Af = B * tf;
  const double Aw = hw * tw;
  const double Ah = (Af + Aw) / 2.0;

  // Height zp of the horizontal plastic axis: in the flange when the stem is less than half
  // the area, else in the stem. Zpy is the sum of the parts' first moments about it.
  double zp = 0.0;
  if (Aw < Ah) {
    zp = hw + (Ah - Aw) / B;
    dZpy = B * sq(H - zp) / 2.0 + B * sq(zp - hw) / 2.0 + Aw * (zp - hw / 2.0);
  } else {
    zp = Ah / tw;
    dZpy = tw * sq(zp) / 2.0 + tw * sq(hw - zp) / 2.0 + Af * ((H - tf / 2.0) - zp);
  }
  // The vertical plastic axis is the line of symmetry.
  dZpz = (Af / 2.0) * 2.0 * (B / 4.0) + (Aw / 2.0) * 2.0 * (tw / 4.0);
  dPnaZm = zp;
  dPnaZp = H - zp;
  dPnaYm = B / 2.0;
  dPnaYp = B - B / 2.0;
}
