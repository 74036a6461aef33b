// Properties of welded boxes: two flanges, possibly of different thickness, and two webs,
// possibly set in from the flange edges. Closed form from the dimensions; the torsion
// constant follows the thin-walled closed-cell rule.
//
// Frame: y across from the left flange edge, z up from the bottom face. The top flange
// B x tf1 and the bottom flange B x tf2 span 0 <= y <= B; the webs tw x hw stand between them
// with their centre lines at y = e and y = e + C, e = (B - C)/2.
#include <algorithm>
#include <cmath>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

double sq(double x) { return x * x; }
double cube(double x) { return x * x * x; }

}  // namespace

int CZyrBase_SectTool::Calc_SectRegular_B(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  const double tw = pDims[2];
  const double tf1 = pDims[3];
  if (!isBuildable(4, pDims)) return refuseDimensions(rStiff, B, H);
  const double C = pDims[4] == 0.0 ? B - tw : pDims[4];
  const double tf2 = pDims[5] == 0.0 ? tf1 : pDims[5];

  const double hw = H - tf1 - tf2;
  const double e = (B - C) / 2.0;
  const double Aw = hw * tw;  // one web
  const double A1 = B * tf1;
  const double A2 = B * tf2;
  m_dArea = 2.0 * Aw + A1 + A2;
  m_dAsy = A1 + A2;
  m_dAsz = 2.0 * H * tw;

  const double A = m_dArea;
  m_dCz = A == 0.0 ? H / 2.0 : (2.0 * Aw * (tf2 + hw / 2.0) + A1 * (H - tf1 / 2.0) + A2 * tf2 / 2.0) / A;
  m_dCy = std::max(B, C + tw) / 2.0;
  const double Cy = m_dCy;
  const double Cz = m_dCz;

  const double hc = H - (tf1 + tf2) / 2.0;  // between the flange centre lines
  if (tw == 0.0 || tf1 == 0.0 || tf2 == 0.0) {
    // An open cell: no closed-cell torsion and no shear flow through the missing plate.
    m_dJ = m_dQyb = m_dQzb = 0.0;
  } else {
    m_dJ = 4.0 * sq(hc * C) / (2.0 * hc / tw + C / tf1 + C / tf2);
    // Bottom flange and the webs below the centroid over both webs (a flange heavy enough to
    // draw the centroid into itself is cut across the box's width instead, and so are flanges
    // that fill the depth and meet on it); the left webs and flange halves over the two flange
    // thicknesses.
    if (Cz < tf2 || (hw == 0.0 && Cz == tf2))
      m_dQyb = sq(Cz) / 2.0;
    else if (Cz > H - tf1)
      m_dQyb = sq(H - Cz) / 2.0;
    else
      m_dQyb = (A2 * (Cz - tf2 / 2.0) + 2.0 * tw * sq(Cz - tf2) / 2.0) / (2.0 * tw);
    // Webs that touch on the centre line (C = tw) are cut there too, over their height.
    m_dQzb = (Aw * (Cy - e) + (tf1 + tf2) * sq(Cy) / 2.0) / (C == tw ? H : tf1 + tf2);
  }

  m_dIyy = 2.0 * tw * cube(hw) / 12.0 + 2.0 * Aw * sq(Cz - (tf2 + hw / 2.0)) + B * cube(tf1) / 12.0 +
           A1 * sq(Cz - (H - tf1 / 2.0)) + B * cube(tf2) / 12.0 + A2 * sq(Cz - tf2 / 2.0);
  m_dIzz = 2.0 * hw * cube(tw) / 12.0 + 2.0 * Aw * sq(Cy - e) + tf1 * cube(B) / 12.0 + A1 * sq(Cy - B / 2.0) +
           tf2 * cube(B) / 12.0 + A2 * sq(Cy - B / 2.0);

  m_dCzp = H - Cz;
  m_dCzm = Cz;
  m_dCyp = m_dCym = Cy;
  // The flange outstands beyond set-in webs count from both faces.
  m_dPeriOut = 2.0 * H + 2.0 * B + 2.0 * (B - C - tw);
  m_dPeriIn = C <= tw ? 0.0 : 2.0 * (H - tf1 - tf2) + 2.0 * (C - tw);

  setRadiiAndModuli();
  m_dRmin = 0.0;
  m_dTanTheta = 0.0;

  GetPlastic_B(H, B, tw, tf1, C, tf2, m_dZpy, m_dZpz, m_dPnaYm, m_dPnaYp, m_dPnaZm, m_dPnaZp);
  m_dCw = GetWarping_B(H, C, tf1, tw);

  setStressPoints(0.0, H, B, H, B, 0.0, 0.0, 0.0);
  CopyToStiffness(rStiff);
  return 1;
}

void CZyrBase_SectTool::GetPlastic_B(double H, double B, double tw, double tf1, double C, double tf2, double& dZpy,
                                     double& dZpz, double& dPnaYm, double& dPnaYp, double& dPnaZm, double& dPnaZp) {
  dZpy = dZpz = 0.0;
  const double hw = H - tf1 - tf2;
  const double A1 = B * tf1;
  const double A2 = B * tf2;
  const double Aw2 = 2.0 * hw * tw;  // both webs
  const double Ah = (A1 + A2 + Aw2) / 2.0;

  // Horizontal plastic axis at zp from the bottom; Zpy is the sum of the parts' first moments
  // about it.
  double zp = 0.0;
  if (A2 >= Ah) {  // in the bottom flange
    zp = Ah / B;
    dZpy = B * sq(zp) / 2.0 + B * sq(tf2 - zp) / 2.0 + Aw2 * ((tf2 - zp) + hw / 2.0) +
           A1 * ((tf2 - zp) + hw + tf1 / 2.0);
  } else if (A2 + Aw2 >= Ah) {  // in the webs
    zp = tf2 + (Ah - A2) / (2.0 * tw);
    dZpy = A2 * (zp - tf2 / 2.0) + 2.0 * tw * sq(zp - tf2) / 2.0 + 2.0 * tw * sq(hw + tf2 - zp) / 2.0 +
           A1 * ((H - zp) - tf1 / 2.0);
  } else {  // in the top flange
    zp = tf2 + hw + (Ah - A2 - Aw2) / B;
    dZpy = A2 * (zp - tf2 / 2.0) + Aw2 * (zp - tf2 - hw / 2.0) + B * sq(zp - tf2 - hw) / 2.0 + B * sq(H - zp) / 2.0;
  }
  // The vertical plastic axis is the line of symmetry.
  dZpz = (A1 + A2) * B / 4.0 + Aw2 * C / 2.0;
  dPnaZm = zp;
  dPnaZp = H - zp;
  dPnaYm = B / 2.0;
  dPnaYp = B - B / 2.0;
}

double CZyrBase_SectTool::GetWarping_B(double H, double C, double tf1, double tw) {
  const double t = std::min(tf1, tw);
  const double a = H - tf1;
  const double b = a / 2.0;
  return (t * sq(C) / 24.0) * (8.0 * cube(b) + 6.0 * sq(a) * b + sq(a) * C + 12.0 * sq(b) * a);
}
