// Properties of cold-formed boxes (a closed rectangular tube with rounded corners, computed as
// two cold-formed channels of half the width standing toes together) and of trapezoidal U-ribs
// (open at the top, two sloping webs, a bottom plate, two rounded bottom corners). Centre-line
// method: flat parts are rectangles of thickness t on their centre lines, corners arcs on the
// centre-line radius.
//
// Frame: y across from the left edge (U-rib: from the left end of the top opening), z up from
// the bottom face.
#include <cmath>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

constexpr double kFiveThirds = 1.6666666666666667;  // both webs of the U-rib with the factor 5/6

double sq(double x) { return x * x; }
double cube(double x) { return x * x * x; }

// The slope of the U-rib's webs and its flat lengths: theta from the vertical, phi the bend
// angle of a bottom corner, R the corners' centre-line radius, Lw a web's and Lb the bottom's
// flat length.
struct URibShape {
  double theta, phi, sinT, cosT, tanT, R, Lw, Lb;
};

URibShape uribShape(double H, double B1, double B2, double t, double r) {
  const double pi = 4.0 * std::atan(1.0);
  URibShape u;
  u.theta = std::atan((B1 - B2) / (2.0 * H));
  u.phi = pi / 2.0 - u.theta;
  u.sinT = std::sin(u.theta), u.cosT = std::cos(u.theta), u.tanT = std::tan(u.theta);
  u.R = r + t / 2.0;
  u.Lw = (H - (r + t) - (t / 2.0) * u.sinT + u.R * std::cos(u.phi)) / u.cosT;
  u.Lb = B2 - 2.0 * (r + t) * std::tan(u.phi / 2.0);
  return u;
}

}  // namespace

int CZyrBase_SectTool::Calc_SectRegular_CB(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B = pDims[1];
  const double t = pDims[2];
  const double r = pDims[3];  // outside radius
  if (!isBuildable(24, pDims)) return refuseDimensions(rStiff, B, H);
  const double pi = 4.0 * std::atan(1.0);

  // Two plain channels of width B/2 toes together; the channel calculator takes the inside
  // radius. That gives area, centroid, second moments and first moments.
  Calc_SectRegular_CC_Plain(2, CString(), H, B / 2.0, 0.0, t, r - t);
  // The centre-line arc carries a corner's exact area only while the inside corner is rounded
  // (r >= t). A thicker wall leaves it square: the quarter disc of radius r and the flats, less
  // the (t - r) square both flats cover, hold (1 - pi/4)(t - r)^2 less than the arc.
  if (r < t) m_dArea -= 4.0 * (1.0 - pi / 4.0) * (t - r) * (t - r);

  const double R = r - t / 2.0;  // centre-line radius
  const double a = H - 2.0 * r;  // flat web
  const double b = B / 2.0 - r;  // flat flange part of one channel
  const double u = pi * R / 2.0;
  const double cornerShear = pi * t * (2.0 * r - t) / 4.0;
  // Shear along the horizontal axis is carried by the flanges, along the vertical by the webs.
  m_dAsy = 2.0 * (t * (B - 2.0 * r) + cornerShear);
  m_dAsz = 2.0 * (t * (H - 2.0 * r) + cornerShear);

  // Closed thin-walled tube: enclosed centre-line area and centre-line perimeter.
  const double Am = (B - t) * (H - t) - (4.0 * R * R - pi * R * R);
  const double p = 2.0 * ((H - 2.0 * r) + (B - 2.0 * r) + pi * R);
  m_dJ = 4.0 * Am * Am * t / p;

  setExtremeFibres(B, H);
  m_dPeriOut = 2.0 * (a + 2.0 * b + 2.0 * u);
  m_dPeriIn = 2.0 * (a + 2.0 * b + pi * (r - t));
  setRadiiAndModuli();
  m_dCw = 0.0;
  GetPlasticModulus_CB(H, B, t, r, m_dZpy, m_dZpz, m_dPnaYm, m_dPnaYp, m_dPnaZm, m_dPnaZp);

  setStressPoints(0.0, H, B, H, B, 0.0, 0.0, 0.0);
  CopyToStiffness(rStiff);
  return 1;
}

void CZyrBase_SectTool::GetPlasticModulus_CB(double H, double B, double t, double r, double& dZpy, double& dZpz,
                                             double& dPnaYm, double& dPnaYp, double& dPnaZm, double& dPnaZp) {
  const double pi = 4.0 * std::atan(1.0);
  const double L1 = B - 2.0 * r;  // flat flange
  const double L2 = H - 2.0 * r;  // flat web
  const double ri = r - t;        // inside corner radius
  // First moments of one half about each axis of symmetry, doubled at the end.
  dZpy = dZpz = 0.0;
  if (L1 > 0) {
    dZpy += L1 * t * (H - t) / 2.0;
    dZpz += L1 * t * L1 / 4.0;
  }
  if (L2 > 0) {
    dZpy += L2 * t * L2 / 4.0;
    dZpz += L2 * t * (B - t) / 2.0;
  }
  // Two corners on each side: quarter discs of the outside radius less those of the inside.
  if (r > 0) {
    dZpy += (pi * r * r / 2.0) * (L2 / 2.0 + 4.0 * r / (3.0 * pi));
    dZpz += (pi * r * r / 2.0) * (L1 / 2.0 + 4.0 * r / (3.0 * pi));
    if (ri > 0) {
      dZpy -= (pi * ri * ri / 2.0) * (L2 / 2.0 + 4.0 * ri / (3.0 * pi));
      dZpz -= (pi * ri * ri / 2.0) * (L1 / 2.0 + 4.0 * ri / (3.0 * pi));
    } else if (ri < 0) {
      // A wall thicker than the outside radius leaves the inside corner square, t from both
      // faces: the flange and the web flats then both cover the (t - r) x (t - r) square
      // between the corner's quarter disc and the inside corner. Count it once.
      const double overlap = (t - r) * (t - r);
      dZpy -= overlap * (H - r - t);
      dZpz -= overlap * (B - r - t);
    }
  }
  dZpy *= 2.0;
  dZpz *= 2.0;
  dPnaYp = dPnaYm = B / 2.0;
  dPnaZp = dPnaZm = H / 2.0;
}

bool CZyrBase_SectTool::uribCornersFit(const double* pDims) {
  const URibShape u = uribShape(pDims[0], pDims[1], pDims[2], pDims[3], pDims[4]);
  return u.Lw >= 0.0 && u.Lb >= 0.0;
}

int CZyrBase_SectTool::Calc_SectRegular_URIB(const double* pDims, ZYR_SECT_STIFFNESS& rStiff) {
  const double H = pDims[0];
  const double B1 = pDims[1];
  const double B2 = pDims[2];
  const double t = pDims[3];
  const double r = pDims[4];  // inside radius of the bottom corners
  if (!isBuildable(11, pDims)) return refuseDimensions(rStiff, std::fmax(B1, B2), H);

  const URibShape u = uribShape(H, B1, B2, t, r);
  const double phi = u.phi;  // bend angle of a bottom corner
  const double sinT = u.sinT, cosT = u.cosT, tanT = u.tanT;
  const double R = u.R;  // centre-line radius of the corners
  const double Lw = u.Lw;
  const double Lb = u.Lb;
  const double Lc = R * phi;
  const double Aw = Lw * t, Ab = Lb * t, Ac = Lc * t;

  m_dArea = 2.0 * (Aw + Ac) + Ab;
  m_dAsy = Ab;
  m_dAsz = Aw * kFiveThirds;

  // Centroid heights, and distances from the axis of symmetry. B2 is the bottom's outside
  // width between the sharp corners of the outside trapezoid. The web's centre line lies
  // t / (2 cos(theta)) inside its outside face; a corner arc's centre stands above the end of
  // the bottom flat, and its centroid lies R (1 - cos(phi)) / phi across and R sin(phi) / phi
  // down from that centre (the point its own second moments are taken about).
  const double zw = H - (t / 2.0) * sinT - Lw * cosT / 2.0;
  const double zb = t / 2.0;
  const double zc = (r + t) - R * std::sin(phi) / phi;
  const double yw = B2 / 2.0 + zw * tanT - t / (2.0 * cosT);
  const double yc = Lb / 2.0 + R * (1.0 - std::cos(phi)) / phi;
  m_dCz = (2.0 * Aw * zw + Ab * zb + 2.0 * Ac * zc) / m_dArea;
  m_dCy = B1 / 2.0 - t * sinT * tanT;

  // Own second moments: the web turned by theta, the bottom plate, the corner arc.
  const double I1 = t * cube(Lw) / 12.0, I2 = Lw * cube(t) / 12.0;
  const double webIy = I1 * cosT * cosT + I2 * sinT * sinT;
  const double webIz = I1 * sinT * sinT + I2 * cosT * cosT;
  const double sinP = std::sin(phi), cosP = std::cos(phi);
  const double cornerIy = cube(R) * t * ((phi + sinP * cosP) / 2.0 - sinP * sinP / phi);
  const double cornerIz = cube(R) * t * ((phi - sinP * cosP) / 2.0 - sq(1.0 - cosP) / phi);

  m_dJ = cube(t) * (2.0 * (Lw + Lc) + Lb) / 3.0;

  const double Cz = m_dCz;
  m_dIyy = 2.0 * (webIy + Aw * sq(Cz - zw)) + Lb * cube(t) / 12.0 + Ab * sq(Cz - zb) +
           2.0 * (cornerIy + Ac * sq(Cz - zc));
  m_dIzz = 2.0 * (webIz + Aw * yw * yw) + t * cube(Lb) / 12.0 + 2.0 * (cornerIz + Ac * yc * yc);

  // Horizontal axis: the part of one web above the centroid. Vertical axis: one half of the
  // rib (a web, a corner and half the bottom plate), cut through the bottom plate.
  const double d = H - Cz - (t / 2.0) * sinT;
  m_dQyb = d * d / (2.0 * cosT);
  m_dQzb = (Aw * yw + (Ab / 2.0) * (Lb / 4.0) + Ac * yc) / t;

  // Each web ends square to its own axis with its inside corner at the height H: webs leaning
  // in put the outside corner t |sin(theta)| higher, and that is the top fibre.
  m_dCzp = (B1 < B2 ? H - t * sinT : H) - Cz;
  m_dCzm = Cz;
  // The widest point: the webs' outside top corners, Cy from the axis; webs leaning in (a top
  // opening narrower than the bottom) turn the bottom corners past the vertical, and their
  // outside arcs (radius r + t about a centre Lb / 2 from the axis) stand out further.
  const double halfWidth = B1 < B2 ? std::fmax(m_dCy, Lb / 2.0 + r + t) : m_dCy;
  m_dCyp = m_dCym = halfWidth;
  m_dPeriOut = 2.0 * (2.0 * (Lw + Lc) + Lb + t);
  m_dPeriIn = 0.0;
  setRadiiAndModuli();
  m_dRmin = 0.0;

  const double bw = B2 - t;
  const double hw = H - t / 2.0;
  m_dCw = (t * bw * bw * cube(hw) / 12.0) * (3.0 * hw + 2.0 * bw) / (6.0 * hw + bw);

  // Plastic moduli of the rib as a channel lying on its side (depth B2, flanges H wide, plates
  // t / cos(theta) thick): its strong axis is the rib's vertical axis.
  const double tc = t / cosT;
  GetPlastic_C(B2, H, tc, tc, H, tc, m_dZpz, m_dZpy, m_dPnaZm, m_dPnaZp, m_dPnaYm, m_dPnaYp);
  // The lying channel stands its webs upright at the bottom width and so misses their flare;
  // about the vertical axis of symmetry, which is the plastic axis, the modulus is twice the
  // first moment of one half, and the axis lies half the width from either extreme fibre.
  m_dZpz = 2.0 * m_dQzb * t;
  m_dPnaYm = m_dPnaYp = halfWidth;

  setStressPoints(0.0, H, B1, H, B1 - (B1 - B2) / 2.0, 0.0, (B1 - B2) / 2.0, 0.0);
  CopyToStiffness(rStiff);
  return 1;
}
