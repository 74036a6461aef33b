// Properties of hollow octagons: a hollow rectangle of constant wall thickness whose four
// corners are cut by straight chamfers. The inside chamfer is the outside one moved inward by
// the wall thickness; where that line misses the inside corner, the inside stays rectangular.
// Plate model: two horizontal, two vertical and four chamfer plates; the second moments are
// exact (outside octagon less inside outline).
//
// Frame: y across from the left edge, z up from the bottom face; the section is doubly
// symmetric about its bounding rectangle's centre.
#include <cmath>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

double sq(double x) { return x * x; }
double cube(double x) { return x * x * x; }

enum class InsideKind { Octagon, Rectangular, Overlapping };

// The inside outline, worked in a corner frame: the bounding-box corner at the origin, the
// outside chamfer from (-c1, 0) to (0, c2), material at x < 0, y > 0. The inside chamfer meets
// the inside horizontal face y = t at xt and the inside vertical face x = -t at yt.
struct Inside {
  double Hi = 0, Bi = 0, a1 = 0, b1 = 0, d0 = 0, alpha = 0;
  double xt = 0, yt = 0;
  InsideKind kind = InsideKind::Rectangular;
};

Inside insideOutline(double H, double B, double c1, double c2, double t) {
  Inside in;
  in.Hi = H - 2.0 * t;
  in.Bi = B - 2.0 * t;
  // Without any chamfer there is no chamfer line, and no distance or angle to report.
  if (!(c1 > 0.0 || c2 > 0.0)) return in;

  const double pi = 4.0 * std::atan(1.0);
  const double p1[3] = {-c1, 0.0, 0.0};
  const double p2[3] = {0.0, c2, 0.0};
  const double origin[3] = {0.0, 0.0, 0.0};
  const double corner[3] = {-t, t, 0.0};  // the inside rectangle's corner
  // With one chamfer size 0 the line is a face through the corner: d0 = 0, and the angle is
  // that of the face (pi/2 for the bottom face, 0 for the side face).
  in.d0 = CMathFunc::mathDistanceFromIntersectPointToLine(p1, p2, origin);
  in.alpha = pi / 2.0 - std::atan(c2 / c1);
  // Without a chamfer on both faces the inside stays rectangular.
  if (!(c1 > 0.0 && c2 > 0.0)) return in;
  const double dp = CMathFunc::mathDistanceFromIntersectPointToLine(p1, p2, corner);

  const double slope = c2 / c1;
  const double fx = -(in.d0 + t) * std::cos(in.alpha);
  const double fy = (in.d0 + t) * std::sin(in.alpha);
  const double y0 = fy - slope * fx;  // the inside chamfer's height at x = 0
  const double ye = c2 - t * slope;   // the outside chamfer's height at x = -t
  if (t >= ye && dp >= t) return in;  // the inside corner is not reached

  in.xt = (t - y0) / slope;
  // The inside chamfers of two neighbouring corners would meet or cross.
  if (!(-in.xt - B < in.xt)) {
    in.kind = InsideKind::Overlapping;
    return in;
  }
  in.yt = y0 - t * slope;
  if (!(in.yt < H - in.yt)) {
    in.kind = InsideKind::Overlapping;
    return in;
  }
  in.a1 = -in.xt - t;
  in.b1 = in.yt - t;
  if (in.a1 > 0.0 && in.b1 > 0.0) in.kind = InsideKind::Octagon;
  return in;
}

// Area and centroid (corner frame) of the polygon p[0..n-1].
void polygonAreaCentroid(const double (*p)[2], int n, double& dArea, double& dX, double& dY) {
  double s = 0, sx = 0, sy = 0;
  for (int i = 0; i < n; ++i) {
    const double* a = p[i];
    const double* b = p[(i + 1) % n];
    const double cross = a[0] * b[1] - b[0] * a[1];
    s += cross;
    sx += (a[0] + b[0]) * cross;
    sy += (a[1] + b[1]) * cross;
  }
  dArea = std::fabs(s) / 2.0;
  dX = s != 0.0 ? sx / (3.0 * s) : 0.0;
  dY = s != 0.0 ? sy / (3.0 * s) : 0.0;
}

}  // namespace

int CZyrBase_SectTool::GetInnerOctagonSize(const double* pDims, double& dHi, double& dBi, double& dA1, double& dB1,
                                           double& dD0, double& dAlpha) {
  const Inside in = insideOutline(pDims[0], pDims[1], pDims[2], pDims[3], pDims[4]);
  dHi = in.Hi;
  dBi = in.Bi;
  dA1 = in.a1;
  dB1 = in.b1;
  dD0 = in.d0;
  dAlpha = in.alpha;
  return in.kind == InsideKind::Octagon ? 1 : 0;
}

bool CZyrBase_SectTool::octagonChamfersMeet(const double* pDims) {
  return insideOutline(pDims[0], pDims[1], pDims[2], pDims[3], pDims[4]).kind == InsideKind::Overlapping;
}

int CZyrBase_SectTool::Calc_SectRegular_OCT(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  const double c1 = pDims[2];
  const double c2 = pDims[3];
  const double t = pDims[4];
  if (!isBuildable(12, pDims)) return refuseDimensions(rStiff, B, H);

  // Without chamfers the section is a plain rectangular tube.
  if (c1 == 0.0 || c2 == 0.0) {
    const double box[16] = {H, B, t, t};
    return Calc_SectRegular_B(box, rStiff);
  }

  // The guard has refused inside chamfers that meet.
  const Inside in = insideOutline(H, B, c1, c2, t);
  const bool bOctagon = in.kind == InsideKind::Octagon;
  const double Hi = in.Hi, Bi = in.Bi;
  const double a1 = bOctagon ? in.a1 : 0.0;
  const double b1 = bOctagon ? in.b1 : 0.0;

  // Chamfer plate: between the outside chamfer and the inside one (or the inside corner when
  // the inside stays rectangular); its area and centroid from its own outline.
  const double plate[4][2] = {
      {-c1, 0.0}, {0.0, c2}, {-t, bOctagon ? in.yt : t}, {bOctagon ? in.xt : -t, t}};
  double Ac = 0, px = 0, py = 0;
  polygonAreaCentroid(plate, 4, Ac, px, py);
  const double Lo = std::sqrt(c1 * c1 + c2 * c2);
  const double Li = std::sqrt(a1 * a1 + b1 * b1);
  const double Lc = (Lo + Li) / 2.0;

  const double Lh = ((B - 2.0 * c1) + (Bi - 2.0 * a1)) / 2.0;
  const double Lv = ((H - 2.0 * c2) + (Hi - 2.0 * b1)) / 2.0;
  const double Ah = t * Lh, Av = t * Lv;
  // Lever arms of the chamfer plate's centroid from the section's centroid.
  const double yc = B / 2.0 + px;
  const double zc = H / 2.0 - py;

  m_dArea = 2.0 * Ah + 2.0 * Av + 4.0 * Ac;
  m_dAsy = 2.0 * Ah + 2.0 * Ac;
  m_dAsz = 2.0 * Av + 2.0 * Ac;
  m_dCy = B / 2.0;
  m_dCz = H / 2.0;

  // Closed section: area enclosed by the wall's mid-line over the mid-line length per thickness.
  const double Am = Lh * (H - t) + (B - t - Lh) * (Lv + H - t) / 2.0;
  m_dJ = 4.0 * Am * Am / ((2.0 * Lh + 2.0 * Lv + 4.0 * Lc) / t);

  // Outside octagon less inside outline; each cut corner is a right triangle.
  m_dIyy = B * cube(H) / 12.0 - 4.0 * (c1 * cube(c2) / 36.0 + (c1 * c2 / 2.0) * sq(H / 2.0 - c2 / 3.0)) -
           Bi * cube(Hi) / 12.0 + 4.0 * (a1 * cube(b1) / 36.0 + (a1 * b1 / 2.0) * sq(Hi / 2.0 - b1 / 3.0));
  m_dIzz = H * cube(B) / 12.0 - 4.0 * (c2 * cube(c1) / 36.0 + (c1 * c2 / 2.0) * sq(B / 2.0 - c1 / 3.0)) -
           Hi * cube(Bi) / 12.0 + 4.0 * (b1 * cube(a1) / 36.0 + (a1 * b1 / 2.0) * sq(Bi / 2.0 - a1 / 3.0));

  // First moments of half the section about each axis of symmetry.
  const double Sy = Ah * (H - t) / 2.0 + 2.0 * (Av / 2.0) * (Lv / 4.0) + 2.0 * Ac * zc;
  const double Sz = 2.0 * (Ah / 2.0) * (Lh / 4.0) + Av * (B - t) / 2.0 + 2.0 * Ac * yc;
  m_dQyb = Sy / (2.0 * t);
  m_dQzb = Sz / (2.0 * t);
  m_dZpy = 2.0 * Sy;
  m_dZpz = 2.0 * Sz;

  setExtremeFibres(B, H);
  m_dPeriOut = 2.0 * (H - 2.0 * c2) + 2.0 * (B - 2.0 * c1) + 4.0 * Lo;
  m_dPeriIn = 2.0 * (Hi - 2.0 * b1) + 2.0 * (Bi - 2.0 * a1) + 4.0 * Li;
  setRadiiAndModuli();
  m_dRmin = 0.0;
  m_dCw = 0.0;

  setStressPoints(B / 2.0, H, B, H / 2.0, B / 2.0, 0.0, 0.0, H / 2.0);
  CopyToStiffness(rStiff);
  return 1;
}
