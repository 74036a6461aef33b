// Properties of channels ("C", flanges possibly unequal) and double channels back to back
// ("2C"). Closed form from the dimensions, without fillet or toe radii.
//
// Frame of one channel: y across from the back of the web, z up from the bottom face. The web
// tw x hw stands at the left (tf2 <= z <= H - tf1), the top flange B1 x tf1 and the bottom
// flange B2 x tf2 run out to the right. The double channel runs the single channel on the
// same worker first and then turns its members into the pair's.
#include <algorithm>
#include <cmath>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

constexpr double kFiveSixths = 0.8333333333333334;
constexpr double kOneThird = 0.3333333333333333;
// The bisection for the vertical plastic axis of unequal flanges stops when the area on one
// side is within this relative distance of half the area.
constexpr double kPlasticAreaTol = 0.00001;
// Halvings of the bracket after which the bisection takes its line in any case: far beyond
// the resolution of a double, reached only when no line meets the tolerance (no area at all).
constexpr int kMaxBisections = 200;

double sq(double x) { return x * x; }
double cube(double x) { return x * x * x; }

// First moment about the vertical line y = yp of a band of height h from y0 to y1 (area on
// both sides counted positive).
double bandMoment(double y0, double y1, double h, double yp) {
  if (y1 <= y0 || h == 0.0) return 0.0;
  if (yp <= y0) return h * (sq(y1 - yp) - sq(y0 - yp)) / 2.0;
  if (yp >= y1) return h * (sq(yp - y0) - sq(yp - y1)) / 2.0;
  return h * (sq(yp - y0) + sq(y1 - yp)) / 2.0;
}

// Area of the channel left of a vertical line at y: the web over the full depth, then the
// two flange outstands; beyond the narrower flange's tip only the wider one grows.
double areaLeftOf(double y, double H, double tw, double B1, double tf1, double B2, double tf2) {
  const double W = H * tw;
  if (y < tw) return H * y;
  if (y <= std::min(B1, B2)) return W + (y - tw) * (tf1 + tf2);
  const bool topWider = B1 > B2;
  const double tWide = topWider ? tf1 : tf2;
  const double narrowOutstand = topWider ? (B2 - tw) * tf2 : (B1 - tw) * tf1;
  return W + (y - tw) * tWide + narrowOutstand;
}

}  // namespace

int CZyrBase_SectTool::Calc_SectRegular_C(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B1 = pDims[1];
  const double tw = pDims[2];
  const double tf1 = pDims[3];
  const double B2 = pDims[4] == 0.0 ? B1 : pDims[4];
  const double tf2 = pDims[5] == 0.0 ? tf1 : pDims[5];
  if (!isBuildable(1, pDims)) return refuseDimensions(rStiff, std::max(B1, B2), H);

  const double hw = H - tf1 - tf2;
  const double Aw = hw * tw;
  const double A1 = B1 * tf1;
  const double A2 = B2 * tf2;
  m_dArea = Aw + A1 + A2;
  m_dAsy = kFiveSixths * (A1 + A2);
  m_dAsz = H * tw;

  const double A = m_dArea;
  m_dCz = (Aw * (tf2 + hw / 2.0) + A1 * (H - tf1 / 2.0) + A2 * tf2 / 2.0) / A;
  m_dCy = (Aw * tw / 2.0 + A1 * B1 / 2.0 + A2 * B2 / 2.0) / A;
  const double Cy = m_dCy;
  const double Cz = m_dCz;

  m_dJ = isThickPlate(GetMin3(H / tw, B1 / tf1, B2 / tf2)) ? GetTorsion_C_Thick(H, B1, tw, tf1, B2, tf2)
                                                            : GetTorsion_C_Thin(H, B1, tw, tf1, B2, tf2);

  m_dIyy = tw * cube(hw) / 12.0 + Aw * sq(Cz - (tf2 + hw / 2.0)) + B1 * cube(tf1) / 12.0 + A1 * sq(Cz - (H - tf1 / 2.0)) +
           B2 * cube(tf2) / 12.0 + A2 * sq(Cz - tf2 / 2.0);
  m_dIzz = hw * cube(tw) / 12.0 + Aw * sq(Cy - tw / 2.0) + tf1 * cube(B1) / 12.0 + A1 * sq(Cy - B1 / 2.0) +
           tf2 * cube(B2) / 12.0 + A2 * sq(Cy - B2 / 2.0);
  if (m_dIyy < 0.0 || m_dIzz < 0.0) return 0;

  // Bottom flange and the web below the centroid over the web (a flange heavy enough to draw
  // the centroid into itself is cut across its width instead); the flange parts in front of
  // the centroid over the two flange thicknesses. A centroid past the narrower flange's tip
  // has the wider flange alone in front of it, over that flange's thickness; one inside a web
  // heavy enough to draw it there cuts the web over the full depth, the web behind it alone.
  if (Cz < tf2)
    m_dQyb = sq(Cz) / 2.0;
  else if (Cz > H - tf1)
    m_dQyb = sq(H - Cz) / 2.0;
  else
    m_dQyb = ((Cz - tf2) * tw * (Cz - tf2) / 2.0 + A2 * (Cz - tf2 / 2.0)) / tw;
  if (Cy < tw)
    m_dQzb = sq(Cy) / 2.0;
  else if (Cy > std::min(B1, B2))
    m_dQzb = sq(std::max(B1, B2) - Cy) / 2.0;
  else
    m_dQzb = ((B1 - Cy) * tf1 * (B1 - Cy) / 2.0 + (B2 - Cy) * tf2 * (B2 - Cy) / 2.0) / (tf1 + tf2);

  m_dCzp = H - Cz;
  m_dCzm = Cz;
  m_dCyp = std::max(B1 - Cy, B2 - Cy);
  m_dCym = Cy;
  m_dPeriOut = 2.0 * H + 2.0 * B1 + 2.0 * B2 - 2.0 * tw;
  m_dPeriIn = 0.0;
  setRadiiAndModuli();
  m_dRmin = 0.0;
  m_dTanTheta = 0.0;

  m_dCw = GetWarping_C(H, B1, tw, tf1);
  GetPlastic_C(H, B1, tw, tf1, B2, tf2, m_dZpy, m_dZpz, m_dPnaYm, m_dPnaYp, m_dPnaZm, m_dPnaZp);

  // Back and tip of the top flange, tip and back of the bottom flange.
  setStressPoints(0.0, H, B1, H, B2, 0.0, 0.0, 0.0);
  CopyToStiffness(rStiff);
  return 1;
}

int CZyrBase_SectTool::Calc_SectRegular_2C(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  const double tw = pDims[2];
  const double tf = pDims[3];
  const double S = pDims[4];
  if (!isBuildable(9, pDims)) return refuseDimensions(rStiff, 2.0 * B + S, H);

  if (!runSingleShape(&CZyrBase_SectTool::Calc_SectRegular_C, H, B, tw, tf, rStiff)) return 0;

  // Left channel mirrored, its web at B - tw <= y <= B; right channel standing at
  // B + S <= y <= B + S + tw. Touching webs act as one I section with a web 2 tw thick.
  double jPair = 2.0 * m_dJ;
  if (S == 0.0) {
    const double B2x = 2.0 * B;
    const double tw2x = 2.0 * tw;
    jPair = isThickPlate(std::min(B2x / tf, H / tw2x)) ? GetTorsion_H_Thick(H, B2x, tw2x, tf, B2x, tf)
                                                        : GetTorsion_H_Thin(H, B2x, tw2x, tf, B2x, tf);
  }
  if (!makeMirroredPair(H, B, tf, S, jPair)) return 0;

  setStressPoints(0.0, H, 2.0 * B + S, H, 2.0 * B + S, 0.0, 0.0, 0.0);
  CopyToStiffness(rStiff);
  return 1;
}

double CZyrBase_SectTool::GetTorsion_C_Thick(double H, double B1, double tw, double tf1, double B2, double tf2) {
  // Split at mid-depth into two angles of one flange and half the web each, the thicker plate
  // taken as the angle's horizontal leg.
  const auto half = [H, tw](double B, double tf) {
    return tf >= tw ? GetTorsion_L_Thick(H / 2.0, B, tw, tf) : GetTorsion_L_Thick(B, H / 2.0, tf, tw);
  };
  const double top = half(B1, tf1);
  if (B1 == B2 && tf1 == tf2) return 2.0 * top;
  return top + half(B2, tf2);
}

double CZyrBase_SectTool::GetTorsion_C_Thin(double H, double B1, double tw, double tf1, double B2, double tf2) {
  return ((H - (tf1 + tf2) / 2.0) * cube(tw) + (B1 - tw / 2.0) * cube(tf1) + (B2 - tw / 2.0) * cube(tf2)) * kOneThird;
}

double CZyrBase_SectTool::GetWarping_C(double H, double B1, double tw, double tf1) {
  const double h = H - tf1;         // between the flange mid-planes
  const double b = B1 - tw / 2.0;   // flange from the web's mid-plane
  return (tf1 * cube(b) * sq(h) / 12.0) * (3.0 * b * tf1 + 2.0 * h * tw) / (6.0 * b * tf1 + h * tw);
}

void CZyrBase_SectTool::GetPlastic_C(double H, double B1, double tw, double tf1, double B2, double tf2, double& dZpy,
                                     double& dZpz, double& dPnaYm, double& dPnaYp, double& dPnaZm, double& dPnaZp) {
  dZpy = dZpz = 0.0;
  const double Bmax = std::max(B1, B2);
  const double hw = H - tf1 - tf2;
  const double Aw = hw * tw;
  const double A1 = B1 * tf1;
  const double A2 = B2 * tf2;
  const double Ah = (A1 + A2 + Aw) / 2.0;

  // Horizontal plastic axis at zp from the bottom; lever arms of the lower and upper halves.
  double zp = 0.0, aLo = 0.0, aUp = 0.0;
  if (A2 >= Ah) {  // in the bottom flange
    zp = Ah / B2;
    aLo = zp / 2.0;
    aUp = (A1 * ((H - tf1 / 2.0) - zp) + Aw * ((H - tf1 - hw / 2.0) - zp) + B2 * sq(tf2 - zp) / 2.0) / Ah;
  } else if (A2 + Aw >= Ah) {  // in the web
    zp = tf2 + (Ah - A2) / tw;
    const double u = (H - tf1) - zp;  // web above the axis
    const double l = hw - u;          // web below
    aUp = (u * tw * u / 2.0 + A1 * (u + tf1 / 2.0)) / Ah;
    aLo = (l * tw * l / 2.0 + A2 * (l + tf2 / 2.0)) / Ah;
  } else {  // in the top flange
    zp = tf2 + hw + (Ah - A2 - Aw) / B1;
    aLo = (A2 * (zp - tf2 / 2.0) + Aw * (zp - tf2 - hw / 2.0) + B1 * sq(zp - (H - tf1)) / 2.0) / Ah;
    aUp = (H - zp) / 2.0;
  }
  dZpy = Ah * (aLo + aUp);
  dPnaZm = zp;
  dPnaZp = H - zp;

  // Vertical plastic axis at yp from the back of the web; the web runs the full depth and
  // the flanges are their outstands.
  const double W = H * tw;
  const double F1 = (B1 - tw) * tf1;
  const double F2 = (B2 - tw) * tf2;
  const double Th = (F1 + F2 + W) / 2.0;
  double yp = 0.0;
  if (W >= Th) {  // in the web
    yp = Th / H;
    const double aLeft = yp / 2.0;
    const double aRight =
        (H * sq(tw - yp) / 2.0 + F1 * ((B1 - yp) - (B1 - tw) / 2.0) + F2 * ((B2 - yp) - (B2 - tw) / 2.0)) / Th;
    dZpz = Th * (aLeft + aRight);
  } else if (B1 == B2) {  // in the flanges, which end together
    const double tff = tf1 + tf2;
    yp = tw + (Th - W) / tff;
    const double aLeft = (W * (yp - tw / 2.0) + tff * sq(yp - tw) / 2.0) / Th;
    const double aRight = (tff * sq(B1 - yp) / 2.0) / Th;
    dZpz = Th * (aLeft + aRight);
  } else {
    // Unequal flanges: bisect for the line with half the area on each side, and take the
    // first trial line that meets the tolerance.
    double lo = 0.0, hi = Bmax;
    yp = (lo + hi) / 2.0;
    for (int i = 0; i < kMaxBisections; ++i) {
      const double a = areaLeftOf(yp, H, tw, B1, tf1, B2, tf2);
      if (std::fabs(1.0 - a / Th) <= kPlasticAreaTol) break;
      if (a > Th)
        hi = yp;
      else
        lo = yp;
      yp = (lo + hi) / 2.0;
    }
    // First moments of the web and both outstands about the line, wherever it falls; the
    // line may lie beyond the narrower flange's tip.
    dZpz = bandMoment(0.0, tw, H, yp) + bandMoment(tw, B1, tf1, yp) + bandMoment(tw, B2, tf2, yp);
  }
  dPnaYm = yp;
  dPnaYp = Bmax - yp;
}
