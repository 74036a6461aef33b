// Properties of angles ("L"), double angles back to back ("2L") and starred angles heel to
// heel ("CL"). Closed form from the dimensions, without fillets or toe radii.
//
// Frame of one angle: y across from the back of the vertical leg, z up from its foot. The
// horizontal leg B x tf lies on top (H - tf <= z <= H), the vertical leg tw x (H - tf) at the
// left below it; the heel is the top left corner. The pair calculators run the single angle
// on the same worker first and then turn its members into the pair's.
#include <algorithm>
#include <cmath>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

constexpr double kFiveSixths = 0.8333333333333334;
constexpr double kOneThird = 0.3333333333333333;
// Thick-plate torsion: end corrections of the two legs and the junction term of legs of
// similar thickness (thickness ratio below 2).
constexpr double kThickLegH = 0.21;
constexpr double kThickLegV = 0.105;
constexpr double kThickJunction = 0.07;
constexpr double kJunctionRatio = 2.0;

double sq(double x) { return x * x; }
double cube(double x) { return x * x * x; }

// Product of inertia about the centroid (Cy, Cz), integral of (y - Cy)(z - Cz) over the two
// legs; positive for an angle whose legs run right and down from the heel.
double legsProduct(double H, double B, double tw, double tf, double Cy, double Cz) {
  return B * tf * (Cy - B / 2.0) * (Cz - (H - tf / 2.0)) + (H - tf) * tw * (Cy - tw / 2.0) * (Cz - (H - tf) / 2.0);
}

// Principal radii of gyration (R1 about the major axis) and the principal angle from the
// second moments and the product of inertia Ryz. Sections whose two axes have equal moments
// by construction (equal legs and thicknesses) take a quarter turn, on the side of Ryz.
void principalAxes(double A, double Iyy, double Izz, double Ryz, bool bEqualAxes, double& R1, double& R2,
                   double& dTheta) {
  dTheta = bEqualAxes ? std::copysign(std::atan(1.0), Ryz) : std::atan(2.0 * Ryz / (Izz - Iyy)) / 2.0;
  const double mean = (Iyy + Izz) / 2.0;
  const double radius = std::sqrt(sq((Iyy - Izz) / 2.0) + sq(Ryz));
  R1 = std::sqrt((mean + radius) / A);
  // Rounding may leave the minor moment of a very thin angle a hair below zero.
  R2 = std::sqrt(std::max(mean - radius, 0.0) / A);
}

double smallerRadius(double R1, double R2) { return R1 < R2 ? R1 : R2; }

}  // namespace

int CZyrBase_SectTool::Calc_SectRegular_L(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  const double tw = pDims[2];
  const double tf = pDims[3] == 0.0 ? tw : pDims[3];
  if (!isBuildable(0, pDims)) return refuseDimensions(rStiff, B, H);

  const double A1 = B * tf;         // horizontal leg, centroid (B/2, H - tf/2)
  const double A2 = (H - tf) * tw;  // vertical leg, centroid (tw/2, (H - tf)/2)
  m_dArea = A1 + A2;
  m_dAsy = kFiveSixths * B * tf;
  m_dAsz = kFiveSixths * H * tw;

  const double A = m_dArea;
  m_dCz = (A1 * (H - tf / 2.0) + A2 * (H - tf) / 2.0) / A;
  m_dCy = (A1 * B / 2.0 + A2 * tw / 2.0) / A;
  const double Cy = m_dCy;
  const double Cz = m_dCz;

  m_dJ = isThickPlate(std::min(B / tf, H / tw)) ? GetTorsion_L_Thick(H, B, tw, tf) : GetTorsion_L_Thin(H, B, tw, tf);

  m_dIyy = B * cube(tf) / 12.0 + A1 * sq(Cz - (H - tf / 2.0)) + tw * cube(H - tf) / 12.0 + A2 * sq(Cz - (H - tf) / 2.0);
  m_dIzz = tf * cube(B) / 12.0 + A1 * sq(Cy - B / 2.0) + (H - tf) * cube(tw) / 12.0 + A2 * sq(Cy - tw / 2.0);
  if (m_dIyy < 0.0 || m_dIzz < 0.0) return 0;

  // The vertical leg below the centroid over its thickness; a horizontal leg heavy enough to draw
  // the centroid into itself is cut instead, its part above standing alone over its width.
  if (Cz > H - tf)
    m_dQyb = sq(H - Cz) / 2.0;
  else
    m_dQyb = (Cz * tw * Cz / 2.0) / tw;
  // The horizontal leg in front of the centroid over its thickness; a vertical leg heavy enough
  // to draw the centroid into itself is cut over the full depth, its part behind standing alone.
  if (Cy < tw)
    m_dQzb = sq(Cy) / 2.0;
  else
    m_dQzb = ((B - Cy) * tf * (B - Cy) / 2.0) / tf;

  setExtremeFibres(B, H);
  m_dPeriOut = 2.0 * H + 2.0 * B;
  m_dPeriIn = 0.0;
  setRadiiAndModuli();

  m_dCw = GetWarping_L(H, B, tw, tf);
  GetPlastic_L(H, B, tw, tf, m_dZpy, m_dZpz, m_dPnaYm, m_dPnaYp, m_dPnaZm, m_dPnaZp);

  double R1 = 0.0, R2 = 0.0, Ryz = 0.0, theta = 0.0;
  GetPrincipal_L(H, B, tw, tf, R1, R2, Ryz, theta);
  m_dRmin = smallerRadius(R1, R2);
  m_dTanTheta = std::tan(theta);
  m_dIyz = GetProductInertia_L(0, H, B, tw, tf, Cy, Cz);

  // Heel, tip of the horizontal leg, then the foot of the vertical leg (front, back).
  setStressPoints(0.0, H, B, H, tw, 0.0, 0.0, 0.0);
  CopyToStiffness(rStiff);
  return 1;
}

int CZyrBase_SectTool::Calc_SectRegular_2L(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  const double tw = pDims[2];
  const double tf = pDims[3] == 0.0 ? tw : pDims[3];
  const double S = pDims[4];
  if (!isBuildable(8, pDims)) return refuseDimensions(rStiff, 2.0 * B + S, H);

  if (!runSingleShape(&CZyrBase_SectTool::Calc_SectRegular_L, H, B, tw, tf, rStiff)) return 0;

  // Left angle mirrored, its vertical leg at B - tw <= y <= B; right angle standing at
  // B + S <= y <= B + S + tw. Angles back to back act as one tee.
  const double jPair = S != 0.0 ? 2.0 * m_dJ
                     : isThickPlate(std::min(2.0 * B / tf, H / (2.0 * tw))) ? GetTorsion_T_Thick(H, 2.0 * B, 2.0 * tw, tf)
                                                                            : GetTorsion_T_Thin(H, 2.0 * B, 2.0 * tw, tf);
  if (!makeMirroredPair(H, B, tf, S, jPair)) return 0;

  // Outer tips of the horizontal legs, then the feet of the right and left vertical legs.
  setStressPoints(0.0, H, 2.0 * B + S, H, B + S + tw, 0.0, B - tw, 0.0);
  CopyToStiffness(rStiff);
  return 1;
}

int CZyrBase_SectTool::Calc_SectRegular_CL(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  const double tw = pDims[2];
  const double tf = pDims[3] == 0.0 ? tw : pDims[3];
  const double S = pDims[4];
  const double rmin = pDims[5];
  if (!isBuildable(17, pDims)) return refuseDimensions(rStiff, 2.0 * B + S, 2.0 * H + S);

  if (!runSingleShape(&CZyrBase_SectTool::Calc_SectRegular_L, H, B, tw, tf, rStiff)) return 0;

  // One angle stands in B + S <= y <= 2B + S, 0 <= z <= H with its heel at (B + S, H); the
  // other is it turned by half a turn about the pair's centre (B + S/2, H + S/2).
  const double Ryz1 = legsProduct(H, B, tw, tf, m_dCy, m_dCz);
  m_dArea *= 2.0;
  m_dAsy *= 2.0;
  m_dAsz *= 2.0;
  const double A = m_dArea;
  const double armY = m_dCy + S / 2.0;        // each angle's centroid from the pair's centre
  const double armZ = (H - m_dCz) + S / 2.0;
  m_dCz = H + S / 2.0;
  m_dCy = B + S / 2.0;

  m_dJ = 2.0 * (isThickPlate(std::min(B / tf, H / tw)) ? GetTorsion_L_Thick(H, B, tw, tf)
                                                         : GetTorsion_L_Thin(H, B, tw, tf));
  m_dIyy = 2.0 * m_dIyy + A * sq(armZ);
  m_dIzz = 2.0 * m_dIzz + A * sq(armY);

  m_dQyb = (H * tw * H / 2.0) / tw;
  m_dQzb = (B * tf * B / 2.0) / tf;
  m_dCzp = m_dCzm = m_dCz;
  m_dCyp = m_dCym = m_dCy;
  m_dPeriOut *= 2.0;
  m_dPeriIn = 0.0;
  setRadiiAndModuli();

  // The pair is symmetric about its centre: each half-plane through it holds one angle.
  m_dZpy = A * armZ;
  m_dZpz = A * armY;
  m_dCw *= 2.0;
  m_dPnaYm = m_dPnaYp = m_dCy;
  m_dPnaZm = m_dPnaZp = m_dCz;

  // Principal axes of the pair: both angles' own products plus their parallel-axis terms,
  // which have the opposite sign (one angle lies down right, the other up left).
  const double Ryz = 2.0 * Ryz1 - A * armY * armZ;
  double R1 = 0.0, R2 = 0.0, theta = 0.0;
  principalAxes(A, m_dIyy, m_dIzz, Ryz, H == B && tf == tw, R1, R2, theta);
  m_dRmin = rmin != 0.0 ? rmin : smallerRadius(R1, R2);
  m_dTanTheta = std::tan(theta);
  m_dIyz = -Ryz;  // stored with the sign convention of the single angle

  // The outer corner of each leg tip farthest from both centroidal axes: top, right, bottom,
  // left.
  setStressPoints(B - tw, 2.0 * H + S, 2.0 * B + S, H - tf, B + S + tw, 0.0, 0.0, H + S + tf);
  CopyToStiffness(rStiff);
  return 1;
}

double CZyrBase_SectTool::GetTorsion_L_Thick(double H, double B, double tw, double tf) {
  const double tmax = std::max(tw, tf);
  const double tmin = std::min(tw, tf);
  const double hv = H - tf;  // vertical leg below the horizontal one
  const double K1 = B * cube(tf) * (kOneThird - kThickLegH * (tf / B) * (1.0 - sq(sq(tf)) / (12.0 * sq(sq(B)))));
  const double K2 = hv * cube(tw) * (kOneThird - kThickLegV * (tw / hv) * (1.0 - sq(sq(tw)) / (192.0 * sq(sq(hv)))));
  if (tmax / tmin >= kJunctionRatio) return K1 + K2;
  const double alpha = kThickJunction * (tmin / tmax);
  const double D = 2.0 * ((tw + tf) - std::sqrt(2.0 * tf * tw));  // circle inscribed at the heel
  return K1 + K2 + alpha * sq(sq(D));
}

double CZyrBase_SectTool::GetTorsion_L_Thin(double H, double B, double tw, double tf) {
  // Centre-line lengths of the two legs.
  return ((H - tf / 2.0) * cube(tw) + (B - tw / 2.0) * cube(tf)) * kOneThird;
}

double CZyrBase_SectTool::GetWarping_L(double H, double B, double tw, double tf) {
  return (cube(B - tw / 2.0) * cube(tf) + cube(H - tf) * cube(tw)) / 36.0;
}

void CZyrBase_SectTool::GetPlastic_L(double H, double B, double tw, double tf, double& dZpy, double& dZpz,
                                     double& dPnaYm, double& dPnaYp, double& dPnaZm, double& dPnaZp) {
  dZpy = dZpz = 0.0;
  const double hw = H - tf;
  const double Aw = hw * tw;
  const double Ah = (B * tf + Aw) / 2.0;

  // Horizontal plastic axis at zp from the foot; lever arms of the lower and upper halves.
  double zp = 0.0, aLo = 0.0, aUp = 0.0;
  if (Aw < Ah) {  // in the horizontal leg
    zp = hw + (Ah - Aw) / B;
    aLo = (Aw * (zp - hw / 2.0) + B * sq(zp - hw) / 2.0) / Ah;
    aUp = (H - zp) / 2.0;
  } else {  // in the vertical leg
    zp = Ah / tw;
    aLo = zp / 2.0;
    aUp = (B * tf * ((H - zp) - tf / 2.0) + (Aw - zp * tw) * (hw - zp) / 2.0) / Ah;
  }
  dZpy = Ah * (aLo + aUp);
  dPnaZm = zp;
  dPnaZp = H - zp;

  // Vertical plastic axis at yp from the back; here the vertical leg runs the full depth and
  // the horizontal leg is its outstand (B - tw) x tf.
  const double W = H * tw;
  double yp = 0.0, aLeft = 0.0, aRight = 0.0;
  if (W < Ah) {  // in the horizontal leg
    yp = tw + (Ah - W) / tf;
    aLeft = (W * (yp - tw / 2.0) + tf * sq(yp - tw) / 2.0) / Ah;
    aRight = (B - yp) / 2.0;
  } else {  // in the vertical leg
    yp = Ah / H;
    aLeft = yp / 2.0;
    aRight = (H * sq(tw - yp) / 2.0 + (B - tw) * tf * ((tw - yp) + (B - tw) / 2.0)) / Ah;
  }
  dZpz = Ah * (aLeft + aRight);
  dPnaYm = yp;
  dPnaYp = B - yp;
}

void CZyrBase_SectTool::GetPrincipal_L(double H, double B, double tw, double tf, double& R1, double& R2, double& Ryz,
                                       double& dTheta) {
  R1 = R2 = Ryz = dTheta = 0.0;
  Ryz = legsProduct(H, B, tw, tf, m_dCy, m_dCz);
  principalAxes(m_dArea, m_dIyy, m_dIzz, Ryz, H == B && tf == tw, R1, R2, dTheta);
}

double CZyrBase_SectTool::GetProductInertia_L(int nType, double H, double B, double tw, double tf, double Cy,
                                              double Cz) {
  if (nType != 0) return 0.0;
  // The product of legsProduct with the opposite sign.
  return B * tf * (Cy - B / 2.0) * ((H - tf / 2.0) - Cz) + (H - tf) * tw * (Cy - tw / 2.0) * ((H - tf) / 2.0 - Cz);
}
