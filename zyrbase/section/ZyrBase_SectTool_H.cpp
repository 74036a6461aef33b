// Properties of H (I) sections: two rectangular flanges, possibly unequal, a centred web, root
// fillets between web and flanges and rounded flange toes. Closed form from the dimensions.
//
// Frame: y across from the left edge of the wider flange, z up from the bottom fibre.
#include <algorithm>
#include <cmath>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

constexpr double kFiveSixths = 0.8333333333333334;  // shear factor of the flanges
constexpr double kOneThird = 0.3333333333333333;
// A fillet spandrel (an r x r square less a quarter disc): four of them have a centroidal
// second moment of 0.03016 r^4; each one's centroid lies 0.2234 r from its two straight edges.
constexpr double kSpandrelI = 0.03016;
constexpr double kSpandrelArm = 0.2234;
constexpr double kThinPlateRatio = 4.0;  // smallest plate ratio of the thin-wall torsion rule
constexpr double kThickFlange = 0.21;
constexpr double kThickJunction = 0.15;

double sq(double x) { return x * x; }

// Torsion constant of one thick flange.
double flangeTorsion(double B, double t) {
  return B * t * t * t * (kOneThird - kThickFlange * (t / B) * (1.0 - sq(sq(t)) / (12.0 * sq(sq(B)))));
}

// Extra torsion stiffness of a web-to-flange junction; only for plates of similar thickness.
double junctionTorsion(double t, double tw) {
  const double l = std::max(t, tw);
  const double s = std::min(t, tw);
  if (!(l / s < 2.0)) return 0.0;
  return kThickJunction * (s / l) * sq(sq((t * t + tw * tw / 4.0) / t));
}

}  // namespace

int CZyrBase_SectTool::Calc_SectRegular_H(const double* pDims, ZYR_SECT_STIFFNESS& rStiff, int nFlangeOpt) {
  const double H = pDims[0];
  const double B1 = pDims[1];
  const double tw = pDims[2];
  const double tf1 = pDims[3];
  double B2 = pDims[4];
  double tf2 = pDims[5];
  const double r1 = pDims[6];
  const double r2 = pDims[7];

  if (nFlangeOpt == 1) {
    B2 = B1;
    tf2 = tf1;
  } else if (nFlangeOpt != 0) {
    B2 = tf2 = 0.0;
  }
  // The guard judges the bottom flange the option leaves.
  const double* guarded = pDims;
  double optDims[8];
  if (nFlangeOpt != 0) {
    for (int i = 0; i < 8; ++i) optDims[i] = pDims[i];
    optDims[4] = B2;
    optDims[5] = tf2;
    guarded = optDims;
  }
  if (B2 == 0.0) B2 = B1;
  if (tf2 == 0.0) tf2 = tf1;
  if (!isBuildable(2, guarded)) return refuseDimensions(rStiff, std::max(B1, B2), H);

  const double pi = CMathFunc::m_pi;
  const double hw = H - (tf1 + tf2);
  const double Aw = hw * tw;
  const double A1 = B1 * tf1;
  const double A2 = B2 * tf2;
  const double Ar1 = 4.0 * (1.0 - pi / 4.0) * r1 * r1;  // the four root fillets
  const double Ar2 = 4.0 * (1.0 - pi / 4.0) * r2 * r2;  // material missing at the four toes
  const double zw = tf2 + hw / 2.0;

  m_dArea = Aw + A1 + A2 + Ar1 - Ar2;
  m_dAsy = kFiveSixths * (A1 + A2);
  m_dAsz = H * tw;

  // The fillets and toes pair up symmetrically about the web's mid-height, so their areas act
  // there for the centroid.
  const double A = m_dArea;
  m_dCz = (Aw * zw + A1 * (H - tf1 / 2.0) + A2 * tf2 / 2.0 + Ar1 * zw - Ar2 * zw) / A;
  m_dCy = std::max(B1, B2) / 2.0;

  const double ratio = (B2 == 0.0) ? std::min(H / tw, B1 / tf1) : GetMin3(H / tw, B1 / tf1, B2 / tf2);
  m_dJ = ratio >= kThinPlateRatio ? GetTorsion_H_Thin(H, B1, tw, tf1, B2, tf2)
                                  : GetTorsion_H_Thick(H, B1, tw, tf1, B2, tf2);

  const double Cz = m_dCz;
  m_dIyy = tw * hw * hw * hw / 12.0 + Aw * sq(Cz - zw) + B1 * tf1 * tf1 * tf1 / 12.0 + A1 * sq(Cz - (H - tf1 / 2.0)) +
           B2 * tf2 * tf2 * tf2 / 12.0 + A2 * sq(Cz - tf2 / 2.0) + kSpandrelI * sq(sq(r1)) +
           (Ar1 / 2.0) * sq(Cz - (tf2 + kSpandrelArm * r1)) + (Ar1 / 2.0) * sq(Cz - (H - tf1 - kSpandrelArm * r1)) -
           kSpandrelI * sq(sq(r2)) - (Ar2 / 2.0) * sq(Cz - (tf2 - kSpandrelArm * r2)) -
           (Ar2 / 2.0) * sq(Cz - (H - tf1 + kSpandrelArm * r2));
  m_dIzz = hw * tw * tw * tw / 12.0 + tf1 * B1 * B1 * B1 / 12.0 + tf2 * B2 * B2 * B2 / 12.0 + kSpandrelI * sq(sq(r1)) +
           Ar1 * sq(tw / 2.0 + kSpandrelArm * r1) - kSpandrelI * sq(sq(r2)) -
           (Ar2 / 2.0) * sq(B1 / 2.0 - kSpandrelArm * r2) - (Ar2 / 2.0) * sq(B2 / 2.0 - kSpandrelArm * r2);
  // Dimensions that do not form a section (toe radii too large, say).
  if (m_dIyy < 0.0 || m_dIzz < 0.0) return 0;

  // First moments of the part below (web and bottom flange) over the web, and of one half of
  // each flange about the web axis over the two flange thicknesses.
  // A flange heavy enough to draw the centroid into itself is cut across its width instead:
  // the part of it beyond the centroid stands alone over that width.
  if (Cz < tf2)
    m_dQyb = sq(Cz) / 2.0;
  else if (Cz > H - tf1)
    m_dQyb = sq(H - Cz) / 2.0;
  else
    m_dQyb = (sq(Cz - tf2) * tw / 2.0 + A2 * (Cz - tf2 / 2.0)) / tw;
  m_dQzb = ((A1 / 2.0) * (B1 / 4.0) + (A2 / 2.0) * (B2 / 4.0)) / (tf1 + tf2);

  setExtremeFibres(std::max(B1, B2), H);

  const double flangeInner = tw + 2.0 * r1 + 2.0 * r2;
  m_dPeriOut = 2.0 * pi * r1 + 2.0 * pi * r2 + 2.0 * (hw - 2.0 * r1) + (B1 - flangeInner) + (B2 - flangeInner) + B1 +
               B2 + 2.0 * (tf1 - r2) + 2.0 * (tf2 - r2);
  m_dPeriIn = 0.0;

  setRadiiAndModuli();
  m_dRmin = 0.0;
  m_dTanTheta = 0.0;

  m_dCw = GetWarping_H(H, B1, tf1, B2, tf2);
  GetPlastic_H(H, B1, tw, tf1, B2, tf2, m_dZpy, m_dZpz, m_dPnaYm, m_dPnaYp, m_dPnaZm, m_dPnaZp);

  // Top flange left and right corners, then bottom flange right and left corners.
  if (B1 > B2) {
    setStressPoint(0, 0.0, H);
    setStressPoint(1, B1, H);
    setStressPoint(2, (B1 + B2) / 2.0, 0.0);
    setStressPoint(3, (B1 - B2) / 2.0, 0.0);
  } else {
    setStressPoint(0, (B2 - B1) / 2.0, H);
    setStressPoint(1, (B2 + B1) / 2.0, H);
    setStressPoint(2, B2, 0.0);
    setStressPoint(3, 0.0, 0.0);
  }

  m_dIyz = 0.0;
  CopyToStiffness(rStiff);
  return 1;
}

double CZyrBase_SectTool::GetTorsion_H_Thin(double H, double B1, double tw, double tf1, double B2, double tf2) {
  return kOneThird * ((H - (tf1 + tf2) / 2.0) * tw * tw * tw + B1 * tf1 * tf1 * tf1 + B2 * tf2 * tf2 * tf2);
}

double CZyrBase_SectTool::GetTorsion_H_Thick(double H, double B1, double tw, double tf1, double B2, double tf2) {
  if (B1 == B2 && tf1 == tf2)
    return 2.0 * flangeTorsion(B1, tf1) + (H - 2.0 * tf1) * tw * tw * tw / 3.0 + 2.0 * junctionTorsion(tf1, tw);
  return flangeTorsion(B1, tf1) + flangeTorsion(B2, tf2) + (H - tf1 - tf2) * tw * tw * tw / 3.0 +
         junctionTorsion(tf1, tw) + junctionTorsion(tf2, tw);
}

double CZyrBase_SectTool::GetWarping_H(double H, double B1, double tf1, double B2, double tf2) {
  const double h = H - tf1 / 2.0 - tf2 / 2.0;  // between the flange mid-planes
  const double I1 = tf1 * B1 * B1 * B1;
  const double I2 = tf2 * B2 * B2 * B2;
  return h * h * I1 * I2 / (12.0 * (I1 + I2));
}

void CZyrBase_SectTool::GetPlastic_H(double H, double B1, double tw, double tf1, double B2, double tf2, double& dZpy,
                                     double& dZpz, double& dPnaYm, double& dPnaYp, double& dPnaZm, double& dPnaZp) {
  const double A1 = B1 * tf1;
  const double A2 = B2 * tf2;
  const double hw = H - tf1 - tf2;
  const double Aw = hw * tw;
  const double Ah = (A1 + A2 + Aw) / 2.0;

  // Height zp of the horizontal plastic axis above the bottom fibre (equal areas on both
  // sides) and the lever arms a (below) and b (above) of the two halves' centroids.
  double zp = 0.0, a = 0.0, b = 0.0;
  if (A2 >= Ah) {  // in the bottom flange
    zp = Ah / B2;
    a = zp / 2.0;
    b = (A1 * (H - tf1 / 2.0 - zp) + Aw * (tf2 + hw / 2.0 - zp) + B2 * sq(tf2 - zp) / 2.0) / Ah;
  } else if (A2 + Aw >= Ah) {  // in the web
    zp = tf2 + (Ah - A2) / tw;
    const double u = (H - tf1) - zp;  // web above the axis
    const double d = hw - u;           // web below
    b = (tw * u * u / 2.0 + A1 * (u + tf1 / 2.0)) / Ah;
    a = (tw * d * d / 2.0 + A2 * (d + tf2 / 2.0)) / Ah;
  } else {  // in the top flange
    zp = tf2 + hw + (Ah - A2 - Aw) / B1;
    const double u = H - zp;
    const double d = tf1 - u;
    a = (A2 * (zp - tf2 / 2.0) + Aw * (zp - tf2 - hw / 2.0) + B1 * d * d / 2.0) / Ah;
    b = u / 2.0;
  }
  dZpy = Ah * (a + b);
  // The vertical plastic axis is the web's centre line: each half is half of every plate.
  dZpz = A1 * B1 / 4.0 + Aw * tw / 4.0 + A2 * B2 / 4.0;
  dPnaZm = zp;
  dPnaZp = H - zp;
  dPnaYm = dPnaYp = std::max(B1, B2) / 2.0;
}
