// Green's-theorem section integrals and half-plane clipping for the test oracle.
#include "tests/support/PolygonIntegrator.h"

#include <algorithm>
#include <cmath>

namespace zyrtest {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Moments {
  double a = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;  // about the origin
};

// Signed raw moments of one ring (positive for counter-clockwise).
Moments ringMoments(const Ring& r) {
  Moments m;
  const size_t n = r.size();
  for (size_t i = 0; i < n; ++i) {
    const Pt& p = r[i];
    const Pt& q = r[(i + 1) % n];
    const double c = p.x * q.y - q.x * p.y;
    m.a += c / 2;
    m.sx += (p.x + q.x) * c / 6;  // integral of x
    m.sy += (p.y + q.y) * c / 6;  // integral of y
    m.sxx += (p.x * p.x + p.x * q.x + q.x * q.x) * c / 12;  // integral of x^2
    m.syy += (p.y * p.y + p.y * q.y + q.y * q.y) * c / 12;  // integral of y^2
    m.sxy += (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) * c / 24;
  }
  return m;
}

void accumulate(Moments& total, const Ring& r, double sign) {
  Moments m = ringMoments(r);
  // Orientation-independent: each ring counts with the sign its role gives it.
  const double s = (m.a < 0 ? -1.0 : 1.0) * sign;
  total.a += s * m.a;
  total.sx += s * m.sx;
  total.sy += s * m.sy;
  total.sxx += s * m.sxx;
  total.syy += s * m.syy;
  total.sxy += s * m.sxy;
}

Moments moments(const std::vector<Ring>& solids, const std::vector<Ring>& holes) {
  Moments t;
  for (const Ring& r : solids) accumulate(t, r, 1.0);
  for (const Ring& r : holes) accumulate(t, r, -1.0);
  return t;
}

// Part of a ring on one side of a line (Sutherland-Hodgman against one half-plane): keeps
// points with coord(p) <= c (below == true) or >= c. Degenerate bridges add no area.
Ring clip(const Ring& r, bool vertical, double c, bool below) {
  Ring out;
  const size_t n = r.size();
  auto coord = [&](const Pt& p) { return vertical ? p.x : p.y; };
  auto inside = [&](const Pt& p) { return below ? coord(p) <= c : coord(p) >= c; };
  for (size_t i = 0; i < n; ++i) {
    const Pt& p = r[i];
    const Pt& q = r[(i + 1) % n];
    const bool pin = inside(p), qin = inside(q);
    if (pin) out.push_back(p);
    if (pin != qin) {
      const double t = (c - coord(p)) / (coord(q) - coord(p));
      out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  }
  return out;
}

Moments clippedMoments(const std::vector<Ring>& solids, const std::vector<Ring>& holes, bool vertical,
                       double c, bool below) {
  std::vector<Ring> s, h;
  for (const Ring& r : solids) s.push_back(clip(r, vertical, c, below));
  for (const Ring& r : holes) h.push_back(clip(r, vertical, c, below));
  return moments(s, h);
}

// Plastic modulus about the axis coord = c that halves the area, found by bisection.
void plasticAbout(const std::vector<Ring>& solids, const std::vector<Ring>& holes, bool vertical,
                  double lo, double hi, double& modulus, double& axis) {
  const double half = moments(solids, holes).a / 2;
  for (int it = 0; it < 200; ++it) {
    const double mid = (lo + hi) / 2;
    if (clippedMoments(solids, holes, vertical, mid, true).a < half)
      lo = mid;
    else
      hi = mid;
  }
  axis = (lo + hi) / 2;
  const Moments b = clippedMoments(solids, holes, vertical, axis, true);
  const Moments t = clippedMoments(solids, holes, vertical, axis, false);
  // First moments of each half about the axis.
  const double sb = vertical ? b.sx : b.sy;
  const double st = vertical ? t.sx : t.sy;
  modulus = (axis * b.a - sb) + (st - axis * t.a);
}

}  // namespace

RingBuilder& RingBuilder::to(double x, double y) {
  pts_.push_back({x, y});
  return *this;
}

RingBuilder& RingBuilder::arc(double cx, double cy, double r, double a0Deg, double a1Deg, int n) {
  if (r == 0) return to(cx, cy);
  for (int i = 0; i <= n; ++i) {
    const double a = (a0Deg + (a1Deg - a0Deg) * i / n) * kPi / 180;
    pts_.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return *this;
}

Ring rectangle(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Ring roundedRectangle(double x0, double y0, double x1, double y1, double rad, int n) {
  RingBuilder b;
  b.arc(x1 - rad, y0 + rad, rad, -90, 0, n);
  b.arc(x1 - rad, y1 - rad, rad, 0, 90, n);
  b.arc(x0 + rad, y1 - rad, rad, 90, 180, n);
  b.arc(x0 + rad, y0 + rad, rad, 180, 270, n);
  return b.ring();
}

Ring circle(double cx, double cy, double r, int n) {
  // Radius of the n-gon whose area equals the circle's.
  const double rr = r * std::sqrt(2 * kPi / (n * std::sin(2 * kPi / n)));
  Ring out;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    out.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  return out;
}

AreaProps integrate(const std::vector<Ring>& solids, const std::vector<Ring>& holes) {
  const Moments m = moments(solids, holes);
  AreaProps p;
  p.area = m.a;
  if (m.a == 0) return p;
  p.cx = m.sx / m.a;
  p.cy = m.sy / m.a;
  p.iyy = m.sxx - m.a * p.cx * p.cx;
  p.ixx = m.syy - m.a * p.cy * p.cy;
  p.ixy = m.sxy - m.a * p.cx * p.cy;
  bool first = true;
  for (const Ring& r : solids)
    for (const Pt& q : r) {
      if (first) {
        p.xmin = p.xmax = q.x;
        p.ymin = p.ymax = q.y;
        first = false;
      }
      p.xmin = std::min(p.xmin, q.x);
      p.xmax = std::max(p.xmax, q.x);
      p.ymin = std::min(p.ymin, q.y);
      p.ymax = std::max(p.ymax, q.y);
    }
  return p;
}

PlasticProps plastic(const std::vector<Ring>& solids, const std::vector<Ring>& holes) {
  const AreaProps a = integrate(solids, holes);
  PlasticProps p;
  plasticAbout(solids, holes, false, a.ymin, a.ymax, p.zp, p.yNeutral);
  plasticAbout(solids, holes, true, a.xmin, a.xmax, p.zpVert, p.xNeutral);
  return p;
}

double perimeter(const Ring& r) {
  double s = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    const Pt& p = r[i];
    const Pt& q = r[(i + 1) % r.size()];
    s += std::hypot(q.x - p.x, q.y - p.y);
  }
  return s;
}

}  // namespace zyrtest
