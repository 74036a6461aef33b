// Properties of cold-formed channels of constant thickness with rounded corners, with or
// without lips, alone or two to four side by side. Gross properties by the centre-line method:
// every flat part is a rectangle of thickness t on its centre line, every corner a quarter arc
// on the centre-line radius. No effective widths.
//
// Frame: y across from the outer face of the first channel's web, z up from the outer face of
// the bottom flange. Channel k occupies k*B <= y <= (k + 1)*B; a turned channel is mirrored in
// its band (web on the side of larger y).
#include <algorithm>
#include <cmath>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

constexpr double kFiveSixths = 0.8333333333333334;
constexpr double kOneThird = 0.3333333333333333;
constexpr double kArcCentroid = 0.637;  // quarter arc: centroid from its centre, per radius
constexpr double kArcOwnI = 0.149;      // quarter arc: own second moment, per R^3 t
constexpr double kCornerShear = 0.5;    // share of a corner in either shear area
constexpr int kMaxChannels = 4;
constexpr int kMaxElements = 9;  // web, two flanges, four corners, two lips

// One flat part or corner: area, centroid and own second moments about its horizontal and
// vertical centroidal axes.
struct Element {
  double A, y, z, Iy, Iz;
};

// The elements of one channel, in its band's local y (normal position).
struct Channel {
  Element e[kMaxElements];
  int count = 0;
  void add(double A, double y, double z, double Iy, double Iz) { e[count++] = {A, y, z, Iy, Iz}; }
};

double cube(double x) { return x * x * x; }

// Centre-line geometry of one channel.
struct ChannelGeom {
  double r1, R, c, u, a, b, d;
  double Aw, Af, Ar, Al;
};

ChannelGeom channelGeom(double H, double B, double D, double t, double r, bool bLipped) {
  ChannelGeom g{};
  g.r1 = r + t;
  g.R = r + t / 2.0;
  g.c = kArcCentroid * g.R;
  g.u = 4.0 * std::atan(1.0) * g.R / 2.0;
  g.a = H - 2.0 * g.r1;
  g.b = bLipped ? B - 2.0 * g.r1 : B - g.r1;
  g.d = bLipped ? D - g.r1 : 0.0;
  g.Aw = g.a * t;
  g.Af = g.b * t;
  g.Ar = g.u * t;
  g.Al = g.d * t;
  return g;
}

Channel channelElements(const ChannelGeom& g, double H, double B, double D, double t, bool bLipped) {
  Channel ch;
  const double cornerI = kArcOwnI * cube(g.R) * t;
  const double rc = g.r1 - g.c;  // corner centroid from the outer faces
  ch.add(g.Aw, t / 2.0, H / 2.0, t * cube(g.a) / 12.0, g.a * cube(t) / 12.0);
  const double yFlange = g.r1 + g.b / 2.0;
  ch.add(g.Af, yFlange, t / 2.0, g.b * cube(t) / 12.0, t * cube(g.b) / 12.0);
  ch.add(g.Af, yFlange, H - t / 2.0, g.b * cube(t) / 12.0, t * cube(g.b) / 12.0);
  ch.add(g.Ar, rc, rc, cornerI, cornerI);
  ch.add(g.Ar, rc, H - rc, cornerI, cornerI);
  if (bLipped) {
    ch.add(g.Ar, B - rc, rc, cornerI, cornerI);
    ch.add(g.Ar, B - rc, H - rc, cornerI, cornerI);
    const double zLip = (g.r1 + D) / 2.0;
    ch.add(g.Al, B - t / 2.0, zLip, t * cube(g.d) / 12.0, g.d * cube(t) / 12.0);
    ch.add(g.Al, B - t / 2.0, H - zLip, t * cube(g.d) / 12.0, g.d * cube(t) / 12.0);
  }
  return ch;
}

// Whether channel k of n is turned: two back to back turn the first so that the webs touch;
// toes together turn the last one (two close into a box).
bool isTurned(int k, int n, bool bBackToBack) {
  return bBackToBack ? (n == 2 && k == 0) : (n > 1 && k == n - 1);
}

bool isBackToBack(const CString& strTag) { return !strTag.IsEmpty() && strTag[0] == 'I'; }

// Area, centroid, second moments and the vertical-axis first moment of n channels placed side
// by side, from the elements of one channel.
struct Placed {
  double A = 0, Cy = 0, Cz = 0, Iyy = 0, Izz = 0, Qzb = 0;
};

Placed placeChannels(const Channel& ch, int n, double B, double t, bool bBackToBack) {
  Element all[kMaxChannels * kMaxElements];
  int count = 0;
  for (int k = 0; k < n; ++k) {
    const bool bTurned = isTurned(k, n, bBackToBack);
    for (int i = 0; i < ch.count; ++i) {
      Element e = ch.e[i];
      e.y = k * B + (bTurned ? B - e.y : e.y);
      all[count++] = e;
    }
  }
  Placed p;
  double sy = 0, sz = 0;
  for (int i = 0; i < count; ++i) {
    p.A += all[i].A;
    sy += all[i].A * all[i].y;
    sz += all[i].A * all[i].z;
  }
  p.Cy = sy / p.A;
  p.Cz = sz / p.A;
  double sLeft = 0, sRight = 0;
  for (int i = 0; i < count; ++i) {
    const Element& e = all[i];
    p.Iyy += e.Iy + e.A * (p.Cz - e.z) * (p.Cz - e.z);
    p.Izz += e.Iz + e.A * (p.Cy - e.y) * (p.Cy - e.y);
    if (p.Cy - e.y > 0) sLeft += e.A * (p.Cy - e.y);
    if (e.y - p.Cy > 0) sRight += e.A * (e.y - p.Cy);
  }
  // The vertical centroidal axis cuts the two flanges of one channel.
  p.Qzb = std::max(sLeft, sRight) / (2.0 * t);
  return p;
}

}  // namespace

int CZyrBase_SectTool::Calc_SectRegular_CC(const double* pDims, ZYR_SECT_STIFFNESS& rStiff, CString strOption) {
  // The first character counts the channels, the last two carry the arrangement.
  int n = 1;
  CString strTag;
  if (!strOption.IsEmpty()) {
    const char ch = strOption[0];
    n = (ch >= '1' && ch <= '9') ? ch - '0' : 0;
    strTag = strOption.Right(2);
  }
  // Placement is defined for one to four channels; other counts are refused untouched.
  if (n < 1 || n > kMaxChannels) return 0;

  const double H = pDims[0];
  const double B = pDims[1];
  const double t = pDims[2];
  const double r = pDims[3];
  const double D = pDims[4];
  if (!isBuildable(10, pDims)) return refuseDimensions(rStiff, n * B, H);
  const int done = (D == 0.0) ? Calc_SectRegular_CC_Plain(n, strTag, H, B, D, t, r)
                              : Calc_SectRegular_CC_Lipped(n, strTag, H, B, D, t, r);
  if (!done) return 0;

  if (n == 1) {
    setStressPoints(B / 2.0, H, B, H - D, B / 2.0, 0.0, 0.0, H / 2.0);
  } else if (n == 2) {
    // The third point lies half a channel from the left edge.
    setStressPoints(B, H, 2.0 * B, H - D, B / 2.0, 0.0, 0.0, H - D);
  } else {
    setStressPoints(n * B / 2.0, H, n * B, H / 2.0, n * B / 2.0, 0.0, 0.0, H / 2.0);
  }
  CopyToStiffness(rStiff);
  return 1;
}

int CZyrBase_SectTool::Calc_SectRegular_CC_Plain(int nNum, CString strTag, double H, double B, double D, double t,
                                                 double r) {
  (void)D;
  if (nNum < 1 || nNum > kMaxChannels) return 0;
  const ChannelGeom g = channelGeom(H, B, 0.0, t, r, false);
  const Placed p = placeChannels(channelElements(g, H, B, 0.0, t, false), nNum, B, t, isBackToBack(strTag));

  m_dArea = p.A;
  // Flanges (with 5/6) and half of each corner take horizontal shear; web and corners vertical.
  m_dAsy = nNum * (2.0 * g.Af * kFiveSixths + 2.0 * g.Ar * kCornerShear);
  m_dAsz = nNum * (g.Aw + 2.0 * g.Ar * kCornerShear);
  m_dCy = p.Cy;
  m_dCz = p.Cz;
  const double L = g.a + 2.0 * g.b + 2.0 * g.u;  // centre-line length of one channel
  m_dJ = nNum * kOneThird * L * t * t * t;
  m_dIyy = p.Iyy;
  m_dIzz = p.Izz;
  // Upper half of one channel about the horizontal centroidal axis, cut through its web.
  const double rc = g.r1 - g.c;
  m_dQyb = (g.Aw / 2.0 * g.a / 4.0 + g.Af * (H - t / 2.0 - m_dCz) + g.Ar * (H - rc - m_dCz)) / t;
  m_dQzb = p.Qzb;
  return finishChannelRow(nNum, B, H, L, t);
}

int CZyrBase_SectTool::Calc_SectRegular_CC_Lipped(int nNum, CString strTag, double H, double B, double D, double t,
                                                  double r) {
  if (nNum < 1 || nNum > kMaxChannels) return 0;
  const ChannelGeom g = channelGeom(H, B, D, t, r, true);
  const Placed p = placeChannels(channelElements(g, H, B, D, t, true), nNum, B, t, isBackToBack(strTag));

  m_dArea = p.A;
  // Here the lips carry the 5/6 factor; flanges count whole.
  m_dAsy = nNum * (2.0 * g.Af + 4.0 * g.Ar * kCornerShear);
  m_dAsz = nNum * (g.Aw + 4.0 * g.Ar * kCornerShear + 2.0 * g.Al * kFiveSixths);
  m_dCy = p.Cy;
  m_dCz = p.Cz;
  const double L = g.a + 2.0 * g.b + 4.0 * g.u + 2.0 * g.d;
  m_dJ = nNum * kOneThird * L * t * t * t;
  m_dIyy = p.Iyy;
  m_dIzz = p.Izz;
  const double rc = g.r1 - g.c;
  m_dQyb = (g.Aw / 2.0 * g.a / 4.0 + g.Af * (H - t / 2.0 - m_dCz) + 2.0 * g.Ar * (H - rc - m_dCz) +
            g.Al * (H - (g.r1 + D) / 2.0 - m_dCz)) /
           t;
  m_dQzb = p.Qzb;
  return finishChannelRow(nNum, B, H, L, t);
}
