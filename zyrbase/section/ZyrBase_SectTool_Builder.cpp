// Polygon builders of the section outlines: rectangle, angles, tee, box outline, cross,
// inverted tee, octagon, channels and H with fillets, ellipse, tracks, trough rib, lipped
// channel, rounded rectangle, stiffened box and pipe. Only these compute vertices; each sizes
// its vertex array once and writes the vertices in place.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

constexpr int kMinSteps = 2;
constexpr int kMaxSteps = 90;
constexpr int kCircleVertices = 72;   // per unit of density
constexpr int kHalfCircleSteps = 35;  // interior track vertices per half circle and unit of density
constexpr double kAxisTol = 1e-7;     // a pipe stiffener this close to an axis direction is drawn as one

// Grows the polygon by count vertices and answers the first new one.
ZYR_GSEC_VERTEX* grow(ZYR_GSEC_POLYGON& poly, int count) {
  const int old = poly.arVertex.GetSize();
  poly.arVertex.SetSize(old + count);
  return poly.arVertex.GetData() + old;
}

ZYR_GSEC_VERTEX* put(ZYR_GSEC_VERTEX* p, double x, double y) {
  p->Set(x, y);
  return p + 1;
}

void append(ZYR_GSEC_POLYGON& poly, std::initializer_list<ZYR_GSEC_VERTEX> pts) {
  ZYR_GSEC_VERTEX* p = grow(poly, static_cast<int>(pts.size()));
  for (const ZYR_GSEC_VERTEX& v : pts) *p++ = v;
}

// Moves the polygon so that the lower-left corner of its box is the origin.
void moveToBoxCorner(ZYR_GSEC_POLYGON& poly) {
  double xmax, xmin, ymax, ymin;
  poly.GetMaxMin(xmax, xmin, ymax, ymin);
  poly.Translate(ZYR_GSEC_VERTEX(-xmin, -ymin));
}

// A toe arc as large as the flange is thick ends at hT + r2, which rounding may put above the
// top face at H: hold the vertices from `first` on at or below H. Only for a flange within the
// height, where nothing else reaches above H.
void holdBelowTop(ZYR_GSEC_POLYGON& poly, int first, double H, double tf1) {
  if (!(H >= tf1)) return;
  for (int i = first; i < poly.arVertex.GetSize(); ++i)
    if (poly.arVertex[i].dY > H) poly.arVertex[i].dY = H;
}

int clampSteps(int n) { return std::clamp(n, kMinSteps, kMaxSteps); }

// Whether `base + extra` vertices still fit an int.
bool fitsInt(int base, std::int64_t extra) { return extra >= 0 && extra <= static_cast<std::int64_t>(INT_MAX) - base; }

// A sine or cosine within rounding of 0 or +-1 is that value, so arcs that end on a quarter
// turn end exactly where their neighbours start.
double snap(double v) {
  if (std::fabs(v) < CMathFunc::m_NormalZero) return 0.0;
  if (std::fabs(v - 1.0) < CMathFunc::m_NormalZero) return 1.0;
  if (std::fabs(v + 1.0) < CMathFunc::m_NormalZero) return -1.0;
  return v;
}

// Cosines and sines of the angles (j + j0) * step, j = 0 .. count - 1 (radians): the steps an
// arc is drawn at. Several arcs of one outline share one table.
class ArcSteps {
 public:
  ArcSteps(double step, int count, int j0 = 0) : m_count(count) {
    double* c = m_local[0];
    double* s = m_local[1];
    if (count > kLocal) {
      m_heap.resize(2 * static_cast<size_t>(count));
      c = m_heap.data();
      s = c + count;
    }
    for (int j = 0; j < count; ++j) {
      const double a = (j + j0) * step;
      c[j] = snap(std::cos(a));
      s[j] = snap(std::sin(a));
    }
    m_cos = c;
    m_sin = s;
  }
  ArcSteps(const ArcSteps&) = delete;
  ArcSteps& operator=(const ArcSteps&) = delete;

  int count() const { return m_count; }
  double cosAt(int j) const { return m_cos[j]; }
  double sinAt(int j) const { return m_sin[j]; }

 private:
  static constexpr int kLocal = kMaxSteps + 1;
  int m_count;
  double m_local[2][kLocal];
  std::vector<double> m_heap;
  const double* m_cos = nullptr;
  const double* m_sin = nullptr;
};

// The arc helper: writes centre + (rx cos a, ry sin a) at a = quarter * 90 degrees + dir * phi
// for the table's angles phi, in table order (dir +1 counter-clockwise, -1 clockwise). The
// quarter turn and the direction are exact swaps and sign changes, so every arc equals its
// formula in the table's sine and cosine.
ZYR_GSEC_VERTEX* putArc(ZYR_GSEC_VERTEX* p, double cx, double cy, double rx, double ry, int quarter, int dir,
                        const ArcSteps& steps) {
  for (int j = 0; j < steps.count(); ++j) {
    const double c = steps.cosAt(j);
    const double s = dir < 0 ? -steps.sinAt(j) : steps.sinAt(j);
    double x = c, y = s;
    switch (quarter & 3) {
      case 1: x = -s, y = c; break;
      case 2: x = -c, y = -s; break;
      case 3: x = s, y = -c; break;
      default: break;
    }
    p = put(p, cx + rx * x, cy + ry * y);
  }
  return p;
}

// A filleted corner: its arc, or the single corner vertex when the radius is exactly 0.
ZYR_GSEC_VERTEX* putCorner(ZYR_GSEC_VERTEX* p, double r, double cx, double cy, int quarter, int dir,
                           const ArcSteps& steps, double x0, double y0) {
  if (r == 0.0) return put(p, x0, y0);
  ZYR_GSEC_VERTEX* end = putArc(p, cx, cy, r, r, quarter, dir, steps);
  // The arc's ends touch the corner's faces x = x0 and y = y0, but centre + r may miss the face
  // by rounding and leave a step of no width back onto it: put each end on its face. At an end
  // one coordinate is the centre's exactly (its factor is 0), the other lies on a face.
  for (ZYR_GSEC_VERTEX* e : {p, end - 1}) {
    if (e->dY == cy) e->dX = x0;
    else if (e->dX == cx) e->dY = y0;
  }
  return end;
}

int cornerCount(double r, const ArcSteps& steps) { return r == 0.0 ? 1 : steps.count(); }

// Radii and step table shared by the channel and H builders.
struct FilletedSection {
  double B2, tf2, r1, r2, hT;
  double step;
  int n;
};

FilletedSection filletedSection(double H, double B1, double tw, double tf1, double B2, double tf2, double r1,
                                double r2, int n, bool bChannel) {
  FilletedSection f{};
  f.B2 = B2 == 0.0 ? B1 : B2;
  f.tf2 = tf2 == 0.0 ? tf1 : tf2;
  const double tfmin = std::min(tf1, f.tf2);
  const double bmin = std::min(B1, f.B2);
  f.r2 = std::max(0.0, std::min(r2, tfmin));
  // Root and toe arcs of one flange side share its outstand.
  const double outstand = bChannel ? bmin - tw : (bmin - tw) / 2.0;
  f.r1 = std::max(0.0, std::min(std::min(r1, (H - tf1 - f.tf2) / 2.0), outstand - f.r2));
  f.r2 = std::min(f.r2, outstand - f.r1);
  f.n = clampSteps(n);
  f.step = (90.0 / f.n) * CMathFunc::m_trrad;
  f.hT = std::fabs(H - tf1);
  return f;
}

// Track of end diameter D and straight length L, or (bHalf) half-track with a square left
// end, counter-clockwise from the top left. Built about its centre (the half-circles' angles
// leave out their end points), then moved so that the exact outline's box starts at the origin.
void drawTrack(double D, double L, ZYR_GSEC_POLYGON& poly, int nDensity, bool bHalf) {
  const int k = std::max(nDensity, 1);
  const std::int64_t m = static_cast<std::int64_t>(kHalfCircleSteps) * k;
  const std::int64_t count = 4 + (bHalf ? m : 2 * m);
  if (!fitsInt(poly.arVertex.GetSize(), count)) {
    ZYR_ASSERT(!"track vertex count within the int range");
    return;
  }
  const double pi = 4.0 * std::atan(1.0);
  const double rho = D / 2.0, h = L / 2.0;
  const double e = 180.0 / static_cast<double>(m + 1);
  const ArcSteps steps(e * pi / 180.0, static_cast<int>(m), 1);
  ZYR_GSEC_VERTEX* p = grow(poly, static_cast<int>(count));
  p = put(p, -h, rho);
  if (!bHalf) p = putArc(p, -h, 0.0, rho, rho, 1, 1, steps);  // left half-circle, top to bottom
  p = put(p, -h, -rho);
  p = put(p, h, -rho);
  p = putArc(p, h, 0.0, rho, rho, 3, 1, steps);  // right half-circle, bottom to top
  put(p, h, rho);
  poly.Translate(ZYR_GSEC_VERTEX(bHalf ? h : h + rho, rho));
}

// One side of a pipe stiffener: where the side face y = k x + w meets the inner face (radius
// Ri, taking the root on the stiffener's side of the centre) and the tip line y = q x + b.
void stiffenerSide(double k, double w, double q, double b, double Ri, bool bPlus, double c, ZYR_GSEC_VERTEX& face,
                   ZYR_GSEC_VERTEX& tip) {
  const double qa = 1.0 + k * k;
  const double qb = 2.0 * k * w;
  const double qc = w * w - Ri * Ri;
  const double root = std::sqrt(qb * qb - 4.0 * qa * qc);
  const double x = (-qb + (bPlus ? root : -root)) / (2.0 * qa);
  face.Set(x + c, k * x + w + c);
  const double xt = (b - w) / (k - q);
  tip.Set(xt + c, k * xt + w + c);
}

}  // namespace

// ---- Straight-sided builders ----

void CZyrBase_SectTool::MakePolygon_Rect(double x1, double y1, double x2, double y2, ZYR_GSEC_POLYGON& poly) {
  append(poly, {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}});
}

void CZyrBase_SectTool::MakePolygon_L(double H, double B, double tw, double tf, ZYR_GSEC_POLYGON& poly, int nFlip) {
  if (nFlip != 0)
    append(poly, {{0, 0}, {0, H}, {tw, H}, {tw, tf}, {B, tf}, {B, 0}});
  else
    append(poly, {{0, 0}, {0, H}, {B, H}, {B, H - tf}, {tw, H - tf}, {tw, 0}});
}

void CZyrBase_SectTool::MakePolygon_LRev(double H, double B, double tw, double tf, ZYR_GSEC_POLYGON& poly,
                                         int nFlip) {
  if (nFlip != 0)
    append(poly, {{0, 0}, {0, tf}, {B - tw, tf}, {B - tw, H}, {B, H}, {B, 0}});
  else
    append(poly, {{0, H}, {B, H}, {B, 0}, {B - tw, 0}, {B - tw, H - tf}, {0, H - tf}});
}

void CZyrBase_SectTool::MakePolygon_T(double H, double B, double tw, double tf, ZYR_GSEC_POLYGON& poly, int nFlip) {
  const double w1 = (B - tw) / 2.0;
  const double w2 = (B + tw) / 2.0;
  if (nFlip != 0)
    append(poly, {{0, 0}, {0, tf}, {w1, tf}, {w1, H}, {w2, H}, {w2, tf}, {B, tf}, {B, 0}});
  else
    append(poly, {{0, H}, {B, H}, {B, H - tf}, {w2, H - tf}, {w2, 0}, {w1, 0}, {w1, H - tf}, {0, H - tf}});
}

void CZyrBase_SectTool::MakePolygon_BoxOuter(double H, double B, double tw, double tf1, double C, double tf2,
                                             ZYR_GSEC_POLYGON& poly) {
  const double a = (B - C - tw) / 2.0;
  append(poly, {{0, 0},
                {0, tf2},
                {a, tf2},
                {a, H - tf1},
                {0, H - tf1},
                {0, H},
                {B, H},
                {B, H - tf1},
                {B - a, H - tf1},
                {B - a, tf2},
                {B, tf2},
                {B, 0}});
}

void CZyrBase_SectTool::MakePolygon_CR(double H, double B, double tw, double tf, ZYR_GSEC_POLYGON& poly) {
  const double w1 = (B - tw) / 2.0, w2 = (B + tw) / 2.0;
  const double h1 = (H - tf) / 2.0, h2 = (H + tf) / 2.0;
  append(poly, {{0, h2}, {w1, h2}, {w1, H}, {w2, H}, {w2, h2}, {B, h2}, {B, h1}, {w2, h1}, {w2, 0}, {w1, 0},
                {w1, h1}, {0, h1}});
}

void CZyrBase_SectTool::MakePolygon_UDT(double H, double B1, double B2, double tw, double tf,
                                        ZYR_GSEC_POLYGON& poly) {
  const double W = B1 + tw + B2;
  poly.Initialize();
  append(poly, {{0, 0}, {W, 0}, {W, tf}, {B1 + tw, tf}, {B1 + tw, H}, {B1, H}, {B1, tf}, {0, tf}});
}

void CZyrBase_SectTool::MakePolygon_Octagon(double H, double B, double Da, double Db, ZYR_GSEC_POLYGON& poly) {
  const double x = B / 2.0, y = H / 2.0;
  append(poly, {{-(x - Da), y}, {-x, y - Db}, {-x, -(y - Db)}, {-(x - Da), -y}, {x - Da, -y}, {x, -(y - Db)},
                {x, y - Db}, {x - Da, y}});
  poly.Translate(ZYR_GSEC_VERTEX(x, y));
}

// ---- Channel and H builders with fillets ----

void CZyrBase_SectTool::MakePolygon_C(double H, double B1, double tw, double tf1, double B2, double tf2, double r1,
                                      double r2, ZYR_GSEC_POLYGON& poly, int n) {
  const FilletedSection f = filletedSection(H, B1, tw, tf1, B2, tf2, r1, r2, n, true);
  const ArcSteps steps(f.step, f.n + 1);
  const double hT = f.hT;
  const int first = poly.arVertex.GetSize();
  ZYR_GSEC_VERTEX* p =
      grow(poly, 4 + 2 * cornerCount(f.r1, steps) + 2 * cornerCount(f.r2, steps));
  p = put(p, 0, 0);
  p = put(p, f.B2, 0);
  p = putCorner(p, f.r2, f.B2 - f.r2, f.tf2 - f.r2, 0, 1, steps, f.B2, f.tf2);    // bottom flange tip
  p = putCorner(p, f.r1, tw + f.r1, f.tf2 + f.r1, 3, -1, steps, tw, f.tf2);       // bottom root
  p = putCorner(p, f.r1, tw + f.r1, hT - f.r1, 2, -1, steps, tw, hT);             // top root
  p = putCorner(p, f.r2, B1 - f.r2, hT + f.r2, 3, 1, steps, B1, hT);              // top flange tip
  p = put(p, B1, H);
  put(p, 0, H);
  holdBelowTop(poly, first, H, tf1);
}

void CZyrBase_SectTool::MakePolygon_CRev(double H, double B1, double tw, double tf1, double B2, double tf2,
                                         double r1, double r2, ZYR_GSEC_POLYGON& poly, int n) {
  const FilletedSection f = filletedSection(H, B1, tw, tf1, B2, tf2, r1, r2, n, true);
  const ArcSteps steps(f.step, f.n + 1);
  const double hT = f.hT, b2 = f.B2, web = f.B2 - tw, left = f.B2 - B1;
  const int first = poly.arVertex.GetSize();
  ZYR_GSEC_VERTEX* p = grow(poly, 4 + 2 * cornerCount(f.r1, steps) + 2 * cornerCount(f.r2, steps));
  p = put(p, 0, 0);
  p = putCorner(p, f.r2, f.r2, f.tf2 - f.r2, 2, -1, steps, 0, f.tf2);                // bottom flange tip
  p = putCorner(p, f.r1, web - f.r1, f.tf2 + f.r1, 3, 1, steps, web, f.tf2);         // bottom root
  p = putCorner(p, f.r1, web - f.r1, hT - f.r1, 0, 1, steps, web, hT);               // top root
  p = putCorner(p, f.r2, left + f.r2, hT + f.r2, 3, -1, steps, left, hT);            // top flange tip
  p = put(p, left, H);
  p = put(p, b2, H);
  put(p, b2, 0);
  holdBelowTop(poly, first, H, tf1);
  moveToBoxCorner(poly);
}

void CZyrBase_SectTool::MakePolygon_H(double H, double B1, double tw, double tf1, double B2, double tf2, double r1,
                                      double r2, ZYR_GSEC_POLYGON& poly, int n) {
  const FilletedSection f = filletedSection(H, B1, tw, tf1, B2, tf2, r1, r2, n, false);
  const ArcSteps steps(f.step, f.n + 1);
  const double hT = f.hT, tf = f.tf2, r1c = f.r1, r2c = f.r2;
  const double xL = std::fabs((f.B2 - tw) / 2.0);
  const double xR = std::fabs((f.B2 + tw) / 2.0);
  const double c = f.B2 / 2.0;
  const double left = c - B1 / 2.0, right = c + B1 / 2.0;
  const int first = poly.arVertex.GetSize();
  ZYR_GSEC_VERTEX* p = grow(poly, 4 + 4 * cornerCount(r1c, steps) + 4 * cornerCount(r2c, steps));
  p = put(p, 0, 0);
  p = putCorner(p, r2c, r2c, tf - r2c, 2, -1, steps, 0, tf);                        // bottom left tip
  p = putCorner(p, r1c, xL - r1c, tf + r1c, 3, 1, steps, xL, tf);                   // bottom left root
  p = putCorner(p, r1c, xL - r1c, hT - r1c, 0, 1, steps, xL, hT);                   // top left root
  p = putCorner(p, r2c, left + r2c, hT + r2c, 3, -1, steps, left, hT);              // top left tip
  p = put(p, left, H);
  p = put(p, right, H);
  p = putCorner(p, r2c, right - r2c, hT + r2c, 0, -1, steps, right, hT);            // top right tip
  p = putCorner(p, r1c, xR + r1c, hT - r1c, 1, 1, steps, xR, hT);                   // top right root
  p = putCorner(p, r1c, xR + r1c, tf + r1c, 2, 1, steps, (f.B2 + tw) / 2.0, tf);    // bottom right root
  p = putCorner(p, r2c, f.B2 - r2c, tf - r2c, 1, -1, steps, f.B2, tf);              // bottom right tip
  put(p, f.B2, 0);
  holdBelowTop(poly, first, H, tf1);
  moveToBoxCorner(poly);
}

// ---- Curved and cold-formed builders ----

void CZyrBase_SectTool::MakePolygon_Ellipse(double x1, double y1, double x2, double y2, ZYR_GSEC_POLYGON& poly,
                                            int nDensity) {
  const int k = nDensity >= 1 ? nDensity : 1;
  const std::int64_t m = static_cast<std::int64_t>(kCircleVertices) * k;
  if (!fitsInt(poly.arVertex.GetSize(), m)) {
    ZYR_ASSERT(!"ellipse vertex count within the int range");
    return;
  }
  const double pi = 4.0 * std::atan(1.0);
  const double cx = (x2 + x1) / 2.0, cy = (y2 + y1) / 2.0;
  const double a = (x2 - x1) / 2.0, b = (y2 - y1) / 2.0;
  const int quarter = static_cast<int>(m / 4);
  const ArcSteps steps((360.0 / static_cast<double>(m)) * pi / 180.0, quarter);
  // Vertex i is (cx + a sin(i s), cy + b cos(i s)) from the top, clockwise; each quarter of
  // the turn is the first one's table turned by a further quarter.
  ZYR_GSEC_VERTEX* p = grow(poly, static_cast<int>(m));
  for (int q = 0; q < 4; ++q) p = putArc(p, cx, cy, a, b, 1 - q, -1, steps);
}

void CZyrBase_SectTool::MakePolygon_Track(double D, double L, ZYR_GSEC_POLYGON& poly, int nDensity) {
  drawTrack(D, L, poly, nDensity, false);
}

void CZyrBase_SectTool::MakePolygon_HalfTrack(double D, double L, ZYR_GSEC_POLYGON& poly, int nDensity) {
  drawTrack(D, L, poly, nDensity, true);
}

void CZyrBase_SectTool::MakePolygon_URIB(double H, double Bt, double Bb, double t, double r,
                                         ZYR_GSEC_POLYGON& poly) {
  const double pi = 4.0 * std::atan(1.0);
  const double a = std::fabs(H) >= 1e-10 ? std::atan((Bt - Bb) / (2.0 * H)) : 0.0;  // web slope
  const double g = pi / 2.0 - a;                                                     // bend angle
  const double R = r + t;
  const double w = (Bb - 2.0 * R * std::tan(g / 2.0)) / 2.0;
  // Right half: up the inner bend (centre (w, R), radius r), the web's square top, down the
  // outer bend (radius R); the left half is its mirror image in reverse order.
  const double bend[4] = {0.0, g / 3.0, 2.0 * g / 3.0, g};
  ZYR_GSEC_VERTEX half[10];
  half[0].Set(w, t);
  for (int i = 1; i <= 3; ++i) half[i].Set(w + r * std::sin(bend[i]), R - r * std::cos(bend[i]));
  half[4].Set(Bt / 2.0 - t / std::cos(a), H);
  half[5].Set(Bt / 2.0 - t * std::sin(a) * std::tan(a), H - t * std::sin(a));
  for (int i = 3; i >= 1; --i) half[9 - i].Set(w + R * std::sin(bend[i]), R - R * std::cos(bend[i]));
  half[9].Set(w, 0.0);
  ZYR_GSEC_VERTEX* p = grow(poly, 20);
  for (int i = 0; i < 10; ++i) p[i] = half[i];
  for (int i = 0; i < 10; ++i) p[19 - i].Set(-half[i].dX, half[i].dY);
  moveToBoxCorner(poly);
}

void CZyrBase_SectTool::MakePolygon_CC(double H, double B, double t, double r, double C, ZYR_GSEC_POLYGON& poly,
                                       int n) {
  // A lip depth of 0 is a channel without lips, whose flange tips are square: drawn as lips as
  // deep as the flange is thick, their inner corners on the flange's own.
  if (C == 0.0) C = t;
  r = std::max(0.0, std::min(r, std::min(H / 2.0, C) - t));
  if (r == 0.0) {
    append(poly, {{B, C},
                  {B, 0},
                  {0, 0},
                  {0, H},
                  {B, H},
                  {B, H - C},
                  {B - t, H - C},
                  {B - t, H - t},
                  {t, H - t},
                  {t, t},
                  {B - t, t},
                  {B - t, C}});
    return;
  }
  const double R = r + t;
  const int steps1 = clampSteps(n);
  const ArcSteps steps((90.0 / steps1) * CMathFunc::m_trrad, steps1 + 1);
  ZYR_GSEC_VERTEX* p = grow(poly, 4 + 8 * steps.count());
  p = put(p, B, C);
  p = putArc(p, B - R, R, R, R, 0, -1, steps);          // outer bottom right
  p = putArc(p, R, R, R, R, 3, -1, steps);              // outer bottom left
  p = putArc(p, R, H - R, R, R, 2, -1, steps);          // outer top left
  p = putArc(p, B - R, H - R, R, R, 1, -1, steps);      // outer top right
  p = put(p, B, H - C);
  p = put(p, B - t, H - C);
  p = putArc(p, B - t - r, H - t - r, r, r, 0, 1, steps);  // inner top right
  p = putArc(p, t + r, H - t - r, r, r, 1, 1, steps);      // inner top left
  p = putArc(p, t + r, t + r, r, r, 2, 1, steps);          // inner bottom left
  p = putArc(p, B - t - r, t + r, r, r, 3, 1, steps);      // inner bottom right
  put(p, B - t, C);
}

void CZyrBase_SectTool::MakePolygon_RoundRect(double x1, double y1, double x2, double y2, double r,
                                              ZYR_GSEC_POLYGON& poly, int n) {
  r = std::max(0.0, std::min(r, std::min(x2 - x1, y2 - y1) / 2.0));
  if (r == 0.0) {
    append(poly, {{x2, y1}, {x1, y1}, {x1, y2}, {x2, y2}});
    return;
  }
  const int steps1 = clampSteps(n);
  const ArcSteps steps((90.0 / steps1) * CMathFunc::m_trrad, steps1 + 1);
  // The corners in the order and direction of the lipped channel's outer bends.
  ZYR_GSEC_VERTEX* p = grow(poly, 4 * steps.count());
  p = putArc(p, x2 - r, y1 + r, r, r, 0, -1, steps);  // bottom right
  p = putArc(p, x1 + r, y1 + r, r, r, 3, -1, steps);  // bottom left
  p = putArc(p, x1 + r, y2 - r, r, r, 2, -1, steps);  // top left
  putArc(p, x2 - r, y2 - r, r, r, 1, -1, steps);      // top right
}

// ---- Stiffened box and pipe builders ----

void CZyrBase_SectTool::MakePolygon_BSTF(double H, double B, double tf, double tw, double sf, double hf, double tsf,
                                         double sw, double hw, double tsw, int Nf, int Nw, ZYR_GSEC_POLYGON& outer,
                                         ZYR_GSEC_POLYGON& inner) {
  outer.Initialize();
  inner.Initialize();
  if (Nf < 0 || Nw < 0 || !fitsInt(4, 8 * (static_cast<std::int64_t>(Nf) + Nw))) {
    ZYR_ASSERT(!"stiffener counts not negative and within the int range");
    return;
  }
  const double xf0 = B / 2.0 - sf * (Nf - 1) / 2.0;  // first flange stiffener centre
  const double yw0 = H / 2.0 - sw * (Nw - 1) / 2.0;  // first web stiffener centre
  const double ft = tsf / 2.0, wt = tsw / 2.0;
  // The outermost flange and web stiffeners meet in the void's corners when they overlap both
  // across and along; the void would cross itself there.
  if (Nf > 0 && Nw > 0) {
    const double xl = xf0 - ft, xr = xf0 + (Nf - 1) * sf + ft;  // flange stiffeners' extent
    const double yb = yw0 - wt, yt = yw0 + (Nw - 1) * sw + wt;  // web stiffeners' extent
    const bool left = xl < tw + hw && xl + tsf > tw, right = xr > B - tw - hw && xr - tsf < B - tw;
    const bool bottom = yb < tf + hf && yb + tsw > tf, top = yt > H - tf - hf && yt - tsw < H - tf;
    if ((left || right) && (bottom || top)) {
      ZYR_ASSERT(!"flange and web stiffeners apart in the corners");
      return;
    }
  }
  append(outer, {{0, H}, {0, 0}, {B, 0}, {B, H}});
  ZYR_GSEC_VERTEX* p = grow(inner, 4 + 8 * (Nf + Nw));
  p = put(p, tw, H - tf);
  for (int i = 0; i < Nf; ++i) {  // top flange, left to right
    const double xc = xf0 + i * sf;
    p = put(p, xc - ft, H - tf);
    p = put(p, xc - ft, H - tf - hf);
    p = put(p, xc + ft, H - tf - hf);
    p = put(p, xc + ft, H - tf);
  }
  p = put(p, B - tw, H - tf);
  for (int i = Nw - 1; i >= 0; --i) {  // right web, top to bottom
    const double yc = yw0 + i * sw;
    p = put(p, B - tw, yc + wt);
    p = put(p, B - tw - hw, yc + wt);
    p = put(p, B - tw - hw, yc - wt);
    p = put(p, B - tw, yc - wt);
  }
  p = put(p, B - tw, tf);
  for (int i = Nf - 1; i >= 0; --i) {  // bottom flange, right to left
    const double xc = xf0 + i * sf;
    p = put(p, xc + ft, tf);
    p = put(p, xc + ft, tf + hf);
    p = put(p, xc - ft, tf + hf);
    p = put(p, xc - ft, tf);
  }
  p = put(p, tw, tf);
  for (int i = 0; i < Nw; ++i) {  // left web, bottom to top
    const double yc = yw0 + i * sw;
    p = put(p, tw, yc - wt);
    p = put(p, tw + hw, yc - wt);
    p = put(p, tw + hw, yc + wt);
    p = put(p, tw, yc + wt);
  }
}

void CZyrBase_SectTool::MakePolygon_PSTF(double D, double t, double h, double ts, int N, ZYR_GSEC_POLYGON& outer,
                                         ZYR_GSEC_POLYGON& inner) {
  outer.Initialize();
  inner.Initialize();
  if (N < 0) {
    ZYR_ASSERT(N >= 0);
    return;
  }
  if (N == 0) {
    MakePolygon_Ellipse(0, 0, D, D, outer, 1);
    MakePolygon_Ellipse(t, t, D - t, D - t, inner, 1);
    return;
  }
  const int m = N >= 32 ? 1 : (32 + N - 1) / N;  // steps per bay: ceil(32 / N), without overflow for large N
  const double c = D / 2.0;
  const double Ri = D / 2.0 - t;  // inner face
  const double Rs = Ri - h;       // stiffener tips
  double a = ts / 2.0;
  // A side face must meet the inner face; a stiffener at least as thick as the inside diameter
  // has no such point (the square root below would be of a negative number).
  if (!(std::fabs(a) < Ri) || !fitsInt(0, static_cast<std::int64_t>(N) * (m + 3))) {
    ZYR_ASSERT(!"pipe stiffeners narrower than the inside and a vertex count within the int range");
    return;
  }
  const double pi = 4.0 * std::atan(1.0);
  const double A = 2.0 * pi / N;
  const double s = A / m;
  double e = std::sqrt(Ri * Ri - a * a);
  // Neighbouring stiffeners must leave a gap: their roots may not meet on the inner face, nor
  // may their side faces cross before the tips (the void would cross itself there).
  const double gapSin = std::sin(A / 2.0), gapCos = std::cos(A / 2.0);
  if (N >= 2 && (std::fabs(a) >= Ri * gapSin || Rs * gapSin < std::fabs(a) * gapCos)) {
    ZYR_ASSERT(!"pipe stiffeners apart from their neighbours");
    return;
  }
  // A lone stiffener may reach across the centre, but its tip must stay inside the far face.
  if (!(Rs > -e)) {
    ZYR_ASSERT(!"a pipe stiffener shorter than the inside");
    return;
  }
  // A stiffener no longer than the rise of the inner face across its thickness fills only the
  // segment that its tip line cuts off the inside: its side faces never reach the inner face,
  // and the tip line meets it where |across| = sqrt(Ri^2 - Rs^2). Its corners are drawn there
  // (the side face at that offset meets the face on the tip line), so that the void does not
  // reach into the wall beyond the inner face; no depth leaves the inner face whole. The
  // gap to the neighbours is judged on the full thickness, as before.
  const bool bShort = Rs >= e && Rs <= Ri;
  if (bShort) {
    a = std::copysign(std::sqrt(Ri * Ri - Rs * Rs), a);
    e = Rs;
  }
  // Half the angle that a stiffener's root takes up on the inner face. Taken for stiffeners
  // whose tips lie nearer the centre than their roots and for the short ones above (the tips
  // of both on the roots' line included); a tip outside the inner face (a negative depth) is
  // drawn as it was.
  const double delta = Rs < e || bShort ? std::asin(std::fabs(a) / Ri) : 0.0;

  auto stiffener = [&](int i, ZYR_GSEC_VERTEX* q) {
    const double ang = A * i;
    if (ang == 0.0) {  // up
      q[0].Set(c - a, c + e), q[1].Set(c - a, c + Rs), q[2].Set(c + a, c + Rs), q[3].Set(c + a, c + e);
    } else if (std::fabs(ang - pi) < kAxisTol) {  // down
      q[0].Set(c + a, c - e), q[1].Set(c + a, c - Rs), q[2].Set(c - a, c - Rs), q[3].Set(c - a, c - e);
    } else if (std::fabs(ang - pi / 2.0) < kAxisTol) {  // right
      q[0].Set(c + e, c + a), q[1].Set(c + Rs, c + a), q[2].Set(c + Rs, c - a), q[3].Set(c + e, c - a);
    } else if (std::fabs(ang - 3.0 * pi / 2.0) < kAxisTol) {  // left
      q[0].Set(c - e, c - a), q[1].Set(c - Rs, c - a), q[2].Set(c - Rs, c + a), q[3].Set(c - e, c + a);
    } else if (bShort) {
      // The two corners on the tip line, each drawn once for both of its vertices.
      const double sp = std::sin(ang), cp = std::cos(ang);
      q[0].Set(c + Rs * sp - a * cp, c + Rs * cp + a * sp), q[1] = q[0];
      q[2].Set(c + Rs * sp + a * cp, c + Rs * cp - a * sp), q[3] = q[2];
    } else {
      // Relative to the centre: centre line y = k x, tip line square to it through the tip.
      const double sp = std::sin(ang), cp = std::cos(ang);
      const double k = cp / sp;
      const double qk = -1.0 / k;
      const double b = Rs * cp - qk * Rs * sp;
      const bool bPlus = ang <= pi;
      stiffenerSide(k, a / sp, qk, b, Ri, bPlus, c, q[0], q[1]);
      stiffenerSide(k, -a / sp, qk, b, Ri, bPlus, c, q[3], q[2]);
    }
  };

  ZYR_GSEC_VERTEX* p = grow(inner, N * (m + 3));
  for (int i = 0; i < N; ++i) {
    const double ang = A * i;
    ZYR_GSEC_VERTEX q[4];
    stiffener(i, q);
    for (const ZYR_GSEC_VERTEX& v : q) *p++ = v;
    // A step of the inner face that falls within a stiffener's root is its root point, so that
    // the face does not run back across a thick stiffener.
    for (int l = 1; l < m; ++l) {
      if (l * s < delta) {
        *p++ = q[3];
      } else if (A - l * s < delta) {
        ZYR_GSEC_VERTEX next[4];
        stiffener((i + 1) % N, next);
        *p++ = next[0];
      } else {
        p = put(p, c + Ri * std::sin(ang + l * s), c + Ri * std::cos(ang + l * s));
      }
    }
  }

  p = grow(outer, N * m);
  for (int i = 0; i < N; ++i)
    for (int l = 0; l < m; ++l) {
      const double u = A * i + l * s;
      p = put(p, c - (D / 2.0) * std::sin(u), c + (D / 2.0) * std::cos(u));
    }
}
