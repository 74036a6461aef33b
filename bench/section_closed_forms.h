// Hand-written closed forms of the figures a regular section call gives (area, centroid, both
// second moments and radii, torsion, elastic and plastic moduli), written straight into the
// property record: the floor a calculator call is measured against. Torsion by thin walls, or
// for compact solids by an approximation; they are time references, not a second
// implementation to test against.
#pragma once

#include <algorithm>
#include <cmath>

#include "zyrbase/section/ZyrBase_SectRecord.h"

namespace closed_form {

constexpr double kPi = 3.14159265358979323846;

inline double cube(double x) { return x * x * x; }

// Radii and elastic moduli from area, second moments and the extreme fibres.
inline void finish(ZYR_SECT_STIFFNESS& s, double cyMax, double czMax) {
  s.dRy = std::sqrt(s.dIyy / s.dArea);
  s.dRz = std::sqrt(s.dIzz / s.dArea);
  s.dZy = s.dIyy / czMax;
  s.dZz = s.dIzz / cyMax;
}

// H: H, B, tw, tf, -, -, r (root fillets); equal flanges.
inline void h(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], tw = d[2], tf = d[3], r = d[6];
  const double hw = H - 2 * tf, Af = B * tf, Ar = (4 - kPi) * r * r;
  s.dArea = hw * tw + 2 * Af + Ar;
  s.dCy = B / 2;
  s.dCz = H / 2;
  const double arm = hw / 2 - 0.2234 * r;
  s.dIyy = tw * cube(hw) / 12 + 2 * (B * cube(tf) / 12 + Af * (H - tf) * (H - tf) / 4) + 0.03016 * r * r * r * r +
           Ar * arm * arm;
  s.dIzz = hw * cube(tw) / 12 + 2 * tf * cube(B) / 12 + 0.03016 * r * r * r * r +
           Ar * (tw / 2 + 0.2234 * r) * (tw / 2 + 0.2234 * r);
  s.dJ = (2 * B * cube(tf) + (H - tf) * cube(tw)) / 3;
  s.dZpy = Af * (H - tf) + tw * hw * hw / 4;
  s.dZpz = Af * B / 2 + hw * tw * tw / 4;
  finish(s, B / 2, H / 2);
}

// Channel: H, B, tw, tf (web at y = 0).
inline void c(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], tw = d[2], tf = d[3];
  const double hw = H - 2 * tf, Af = B * tf, Aw = hw * tw;
  s.dArea = Aw + 2 * Af;
  s.dCy = (Aw * tw / 2 + 2 * Af * B / 2) / s.dArea;
  s.dCz = H / 2;
  s.dIyy = tw * cube(hw) / 12 + 2 * (B * cube(tf) / 12 + Af * (H - tf) * (H - tf) / 4);
  s.dIzz = hw * cube(tw) / 12 + Aw * (s.dCy - tw / 2) * (s.dCy - tw / 2) + 2 * (tf * cube(B) / 12) +
           2 * Af * (B / 2 - s.dCy) * (B / 2 - s.dCy);
  s.dJ = (2 * B * cube(tf) + hw * cube(tw)) / 3;
  s.dZpy = Af * (H - tf) + tw * hw * hw / 4;
  const double yp = s.dArea / (2 * H);  // the plastic axis in the web
  s.dZpz = H * yp * yp / 2 + H * (tw - yp) * (tw - yp) / 2 + 2 * tf * (B - tw) * ((B - tw) / 2 + tw - yp);
  finish(s, std::max(s.dCy, B - s.dCy), H / 2);
}

// Tee: H, B, tw, tf (flange on top).
inline void t(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], tw = d[2], tf = d[3];
  const double hw = H - tf, Af = B * tf, Aw = hw * tw;
  s.dArea = Af + Aw;
  s.dCy = B / 2;
  s.dCz = (Aw * hw / 2 + Af * (H - tf / 2)) / s.dArea;
  s.dIyy = tw * cube(hw) / 12 + Aw * (s.dCz - hw / 2) * (s.dCz - hw / 2) + B * cube(tf) / 12 +
           Af * (H - tf / 2 - s.dCz) * (H - tf / 2 - s.dCz);
  s.dIzz = tf * cube(B) / 12 + hw * cube(tw) / 12;
  s.dJ = (B * cube(tf) + hw * cube(tw)) / 3;
  const double zp = Af >= s.dArea / 2 ? H - s.dArea / (2 * B) : (s.dArea / 2) / tw;
  s.dZpy = Af >= s.dArea / 2 ? B * (H - zp) * (H - zp) / 2 + B * (zp - hw) * (zp - hw) / 2 + Aw * (zp - hw / 2)
                             : tw * zp * zp / 2 + tw * (hw - zp) * (hw - zp) / 2 + Af * (H - tf / 2 - zp);
  s.dZpz = tf * B * B / 4 + hw * tw * tw / 4;
  finish(s, B / 2, std::max(s.dCz, H - s.dCz));
}

// Box: H, B, tw, tf.
inline void b(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], tw = d[2], tf = d[3];
  const double Hi = H - 2 * tf, Bi = B - 2 * tw;
  s.dArea = B * H - Bi * Hi;
  s.dCy = B / 2;
  s.dCz = H / 2;
  s.dIyy = (B * cube(H) - Bi * cube(Hi)) / 12;
  s.dIzz = (H * cube(B) - Hi * cube(Bi)) / 12;
  const double hm = H - tf, bm = B - tw;
  s.dJ = 2 * tw * tf * bm * bm * hm * hm / (bm * tw + hm * tf);
  s.dZpy = (B * H * H - Bi * Hi * Hi) / 4;
  s.dZpz = (H * B * B - Hi * Bi * Bi) / 4;
  finish(s, B / 2, H / 2);
}

// Pipe: D, t.
inline void p(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double D = d[0], Di = D - 2 * d[1];
  s.dArea = kPi * (D * D - Di * Di) / 4;
  s.dCy = s.dCz = D / 2;
  s.dIyy = s.dIzz = kPi * (D * D * D * D - Di * Di * Di * Di) / 64;
  s.dJ = 2 * s.dIyy;
  s.dZpy = s.dZpz = (cube(D) - cube(Di)) / 6;
  finish(s, D / 2, D / 2);
}

// Solid round: D.
inline void sr(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double D = d[0];
  s.dArea = kPi * D * D / 4;
  s.dCy = s.dCz = D / 2;
  s.dIyy = s.dIzz = kPi * D * D * D * D / 64;
  s.dJ = 2 * s.dIyy;
  s.dZpy = s.dZpz = cube(D) / 6;
  finish(s, D / 2, D / 2);
}

// Solid rectangle: H, B.
inline void sb(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1];
  const double a = std::max(H, B), c = std::min(H, B);
  s.dArea = B * H;
  s.dCy = B / 2;
  s.dCz = H / 2;
  s.dIyy = B * cube(H) / 12;
  s.dIzz = H * cube(B) / 12;
  s.dJ = a * cube(c) * (1.0 / 3 - 0.21 * (c / a) * (1 - c * c * c * c / (12 * a * a * a * a)));
  s.dZpy = B * H * H / 4;
  s.dZpz = H * B * B / 4;
  finish(s, B / 2, H / 2);
}


// ---- Built-up pairs of angles and channels ----

// One angle with its horizontal leg B x tf on top and its vertical leg tw x (H - tf) below it at
// the left (heel at the top left): area, centroid from the heel's vertical face and from the
// bottom, second moments about its own centroid.
struct AngleParts {
  double A, Cy, Cz, Iyy, Izz;
};
inline AngleParts heel_angle(double H, double B, double tw, double tf) {
  const double hw = H - tf, Af = B * tf, Aw = hw * tw;
  AngleParts a;
  a.A = Af + Aw;
  a.Cy = (Af * B / 2 + Aw * tw / 2) / a.A;
  a.Cz = (Af * (H - tf / 2) + Aw * hw / 2) / a.A;
  const double df = H - tf / 2 - a.Cz, dw = hw / 2 - a.Cz, ef = B / 2 - a.Cy, ew = tw / 2 - a.Cy;
  a.Iyy = B * cube(tf) / 12 + Af * df * df + tw * cube(hw) / 12 + Aw * dw * dw;
  a.Izz = tf * cube(B) / 12 + Af * ef * ef + hw * cube(tw) / 12 + Aw * ew * ew;
  return a;
}

// Plastic modulus about the horizontal axis of a tee: flange Bf x tf on top, web tw x (H - tf)
// below it (the equal-area axis in the flange or in the web).
inline double tee_zpy(double H, double Bf, double tf, double tw) {
  const double hw = H - tf, Af = Bf * tf, Aw = hw * tw, half = (Af + Aw) / 2;
  if (Af >= half) {
    const double zp = H - half / Bf;  // from the bottom
    return Bf * (H - zp) * (H - zp) / 2 + Bf * (zp - hw) * (zp - hw) / 2 + Aw * (zp - hw / 2);
  }
  const double zp = half / tw;
  return tw * zp * zp / 2 + tw * (hw - zp) * (hw - zp) / 2 + Af * (H - tf / 2 - zp);
}

// Angle: H (vertical leg), B, tw, tf (0: tw), heel at the top left. The product of inertia is
// stored negated, as the property record has it.
inline void l(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], tw = d[2], tf = d[3] != 0 ? d[3] : d[2];
  const double hw = H - tf, Af = B * tf, Aw = hw * tw;
  const AngleParts a = heel_angle(H, B, tw, tf);
  s.dArea = a.A;
  s.dCy = a.Cy;
  s.dCz = a.Cz;
  s.dIyy = a.Iyy;
  s.dIzz = a.Izz;
  const double product = Af * (B / 2 - a.Cy) * (H - tf / 2 - a.Cz) + Aw * (tw / 2 - a.Cy) * (hw / 2 - a.Cz);
  s.dIyz = -product;
  s.dTanTheta = std::tan(0.5 * std::atan(2 * product / (a.Izz - a.Iyy)));  // within +-45 degrees
  s.dJ = (B * cube(tf) + hw * cube(tw)) / 3;
  // About either axis an angle spreads its area like a tee: the leg across the axis is the flange.
  s.dZpy = tee_zpy(H, B, tf, tw);
  s.dZpz = tee_zpy(B, H, tw, tf);
  finish(s, std::max(a.Cy, B - a.Cy), std::max(a.Cz, H - a.Cz));
}

// Double angle: H, B, tw, tf (0: tw), S; two angles back to back with the gap S, legs on top.
inline void two_l(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], tw = d[2], tf = d[3] != 0 ? d[3] : d[2], S = d[4];
  const double hw = H - tf, Af = B * tf, Aw = hw * tw;
  const AngleParts a = heel_angle(H, B, tw, tf);
  const double yf = (B + S) / 2, yw = (S + tw) / 2;  // leg centroids from the gap's centre line
  const double df = H - tf / 2 - a.Cz, dw = hw / 2 - a.Cz;
  s.dArea = 2 * a.A;
  s.dCy = B + S / 2;
  s.dCz = a.Cz;
  s.dIyy = 2 * (B * cube(tf) / 12 + Af * df * df + tw * cube(hw) / 12 + Aw * dw * dw);
  s.dIzz = 2 * (tf * cube(B) / 12 + Af * yf * yf + hw * cube(tw) / 12 + Aw * yw * yw);
  s.dJ = S == 0 ? (2 * B * cube(tf) + hw * cube(2 * tw)) / 3 : 2 * (B * cube(tf) + hw * cube(tw)) / 3;
  s.dZpy = tee_zpy(H, 2 * B, tf, 2 * tw);
  s.dZpz = 2 * (Af * yf + Aw * yw);
  finish(s, B + S / 2, std::max(a.Cz, H - a.Cz));
}

// Starred angles: H, B, tw, tf (0: tw), S; two angles heel to heel, one turned by half a turn
// about the centre of the pair, the gap S between them both ways.
inline void cl(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], tw = d[2], tf = d[3] != 0 ? d[3] : d[2], S = d[4];
  const AngleParts a = heel_angle(H, B, tw, tf);
  const double dy = a.Cy + S / 2, dz = H - a.Cz + S / 2;  // each angle's centroid from the centre
  s.dArea = 2 * a.A;
  s.dCy = B + S / 2;
  s.dCz = H + S / 2;
  s.dIyy = 2 * (a.Iyy + a.A * dz * dz);
  s.dIzz = 2 * (a.Izz + a.A * dy * dy);
  s.dJ = 2 * (B * cube(tf) + (H - tf) * cube(tw)) / 3;
  // Each angle lies wholly on one side of either centre line.
  s.dZpy = s.dArea * dz;
  s.dZpz = s.dArea * dy;
  finish(s, s.dCy, s.dCz);
}

// Double channel: H, B, tw, tf, S; two equal channels back to back with the gap S between webs.
inline void two_c(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], tw = d[2], tf = d[3], S = d[4];
  const double hw = H - 2 * tf, Af = B * tf, Aw = hw * tw;
  const double yf = (B + S) / 2, yw = (S + tw) / 2;  // from the gap's centre line
  s.dArea = 2 * (Aw + 2 * Af);
  s.dCy = B + S / 2;
  s.dCz = H / 2;
  s.dIyy = 2 * (tw * cube(hw) / 12 + 2 * (B * cube(tf) / 12 + Af * (H - tf) * (H - tf) / 4));
  s.dIzz = 2 * (hw * cube(tw) / 12 + Aw * yw * yw + 2 * (tf * cube(B) / 12 + Af * yf * yf));
  s.dJ = S == 0 ? (2 * 2 * B * cube(tf) + hw * cube(2 * tw)) / 3 : 2 * (2 * B * cube(tf) + hw * cube(tw)) / 3;
  s.dZpy = 2 * (Af * (H - tf) + tw * hw * hw / 4);
  s.dZpz = 2 * (Aw * yw + 2 * Af * yf);
  finish(s, B + S / 2, H / 2);
}

// ---- Cold-formed sections ----

// Two cold-formed channels toes together: H, B, t, r (inside bend radius), D (lip depth, 0 for
// none). The bench's option "2I" selects this pair: the arrangement tag is the option's last two
// characters, "2I", which does not begin with "I", so the second channel is turned and the two
// close into a box (lips meeting at y = B; torsion still that of two open channels). Exact flats
// and quarter-annulus bends, not a centre-line model, so the second moments differ from a
// centre-line calculation by a few hundredths of a percent.
inline void cc_toes(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], t = d[2], r = d[3], D = d[4];
  const bool lipped = D > 0;
  const double ro = r + t, a = H - 2 * ro, b = lipped ? B - 2 * ro : B - ro, dl = lipped ? D - ro : 0.0;
  // Quarter annulus: area, first moment and second moment about either radius through its centre.
  const double Ac = kPi * (ro * ro - r * r) / 4, Mc = (cube(ro) - cube(r)) / 3;
  const double Ic = kPi * (ro * ro * ro * ro - r * r * r * r) / 16, k = Mc / Ac, Ic0 = Ic - Ac * k * k;
  const double nc = lipped ? 4 : 2;
  // The first channel, web's outer face at y = 0; z from mid-depth.
  const double zf = H / 2 - t / 2, zc = H / 2 - ro + k, zl = H / 2 - (ro + D) / 2;
  const double A1 = t * (a + 2 * b + 2 * dl) + nc * Ac;
  const double Iyy1 = t * cube(a) / 12 + 2 * (b * cube(t) / 12 + b * t * zf * zf) + nc * (Ic0 + Ac * zc * zc) +
                      2 * (t * cube(dl) / 12 + dl * t * zl * zl);
  const double yf = ro + b / 2, yc1 = ro - k, yc2 = B - ro + k, yl = B - t / 2;
  const double Izz0 = a * cube(t) / 3 + 2 * (t * cube(b) / 12 + b * t * yf * yf) + 2 * (Ic0 + Ac * yc1 * yc1) +
                      (lipped ? 2 * (Ic0 + Ac * yc2 * yc2) + 2 * (dl * cube(t) / 12 + dl * t * yl * yl) : 0.0);
  const double Qz0 = a * t * t / 2 + 2 * b * t * yf + 2 * Ac * yc1 + (lipped ? 2 * Ac * yc2 + 2 * dl * t * yl : 0.0);
  const double Qyh = t * a * a / 8 + b * t * zf + nc / 2 * Ac * zc + dl * t * zl;  // upper half
  s.dArea = 2 * A1;
  s.dCy = B;  // the toes meet there
  s.dCz = H / 2;
  s.dIyy = 2 * Iyy1;
  s.dIzz = 2 * (Izz0 - 2 * B * Qz0 + B * B * A1);  // each channel about y = B
  s.dJ = 2 * cube(t) * (a + 2 * b + 2 * dl + nc * kPi * (r + t / 2) / 2) / 3;
  s.dZpy = 4 * Qyh;
  s.dZpz = 2 * (B * A1 - Qz0);
  finish(s, B, H / 2);
}

// Rounded rectangle h x w with corner radius rc, about its centre: area, second moments and the
// first moments of the upper and of the right half. Each corner takes off a spandrel (the square
// rc x rc less a quarter disc), whose area, first and second moments about the outer edge are
// (1 - pi/4) rc^2, (5/6 - pi/4) rc^3 and (1 - 5 pi/16) rc^4.
struct PlaneParts {
  double A, Iyy, Izz, Qy, Qz;
};
inline PlaneParts rounded_rect(double h, double w, double rc) {
  const double As = (1 - kPi / 4) * rc * rc, Ms = (5.0 / 6 - kPi / 4) * cube(rc);
  const double Is = (1 - 5 * kPi / 16) * rc * rc * rc * rc;
  PlaneParts p;
  p.A = w * h - 4 * As;
  p.Iyy = w * cube(h) / 12 - 4 * (As * h * h / 4 - Ms * h + Is);
  p.Izz = h * cube(w) / 12 - 4 * (As * w * w / 4 - Ms * w + Is);
  p.Qy = w * h * h / 8 - 2 * (As * h / 2 - Ms);
  p.Qz = h * w * w / 8 - 2 * (As * w / 2 - Ms);
  return p;
}

// Cold-formed box: H, B, t, r (outside corner radius); the inside corners have radius r - t.
inline void cb(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], t = d[2], r = d[3];
  const PlaneParts o = rounded_rect(H, B, r), i = rounded_rect(H - 2 * t, B - 2 * t, std::max(r - t, 0.0));
  s.dArea = o.A - i.A;
  s.dCy = B / 2;
  s.dCz = H / 2;
  s.dIyy = o.Iyy - i.Iyy;
  s.dIzz = o.Izz - i.Izz;
  // Closed thin wall on the centre line (corner radius r - t/2).
  const double rm = std::max(r - t / 2, 0.0);
  const double Am = (B - t) * (H - t) - (4 - kPi) * rm * rm, p = 2 * (B - t + H - t) - (8 - 2 * kPi) * rm;
  s.dJ = 4 * Am * Am * t / p;
  s.dZpy = 2 * (o.Qy - i.Qy);
  s.dZpz = 2 * (o.Qz - i.Qz);
  finish(s, B / 2, H / 2);
}

// U-rib: H, B1 (outer width at the top), B2 (outer width at the bottom face, to the sharp corner
// the outer web faces would make), t, r (inside bend radius). Centre-line model: bottom plate at
// z = t/2, bends of centre-line radius r + t/2 through the bend angle, webs square-cut at the top.
// The horizontal plastic axis is taken in the webs, as for any rib whose webs carry half its area.
inline void urib(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B1 = d[1], B2 = d[2], t = d[3], r = d[4];
  const double tn = (B1 - B2) / (2 * H), cs = 1 / std::sqrt(1 + tn * tn), sn = tn * cs;  // web slope
  const double phi = kPi / 2 - std::atan(tn);                                             // bend angle
  const double ro = r + t, Rm = r + t / 2;
  const double w = B2 / 2 - ro * (1 - sn) / cs;  // half the flat bottom; bend centres at (+-w, ro)
  const double z0 = ro - Rm * sn, z1 = H - t / 2 * sn;  // ends of the web's centre line
  const double Lw = (z1 - z0) / cs, Lb = 2 * w;
  const double Aw = Lw * t, Ab = Lb * t, Ac = Rm * phi * t;
  const double zw = (z0 + z1) / 2, yw = w + Rm * cs + (zw - z0) * tn;
  // Bend (right one) about its centre: first and second moments of the arc.
  const double Sy = t * Rm * Rm * (1 - sn), Sz = -t * Rm * Rm * cs;
  const double Syy = t * cube(Rm) * (phi - cs * sn) / 2, Szz = t * cube(Rm) * (phi + cs * sn) / 2;
  s.dArea = 2 * (Aw + Ac) + Ab;
  const double yo = B1 / 2 - t * sn * tn;  // half width over the webs' outer top corners
  s.dCy = yo;                               // from the leftmost point
  s.dCz = (2 * Aw * zw + Ab * t / 2 + 2 * (Ac * ro + Sz)) / s.dArea;
  const double Cz = s.dCz, I1 = t * cube(Lw) / 12, I2 = Lw * cube(t) / 12;
  s.dIyy = 2 * (I1 * cs * cs + I2 * sn * sn + Aw * (zw - Cz) * (zw - Cz)) + Lb * cube(t) / 12 +
           Ab * (Cz - t / 2) * (Cz - t / 2) + 2 * (Szz + 2 * (ro - Cz) * Sz + Ac * (ro - Cz) * (ro - Cz));
  s.dIzz = 2 * (I1 * sn * sn + I2 * cs * cs + Aw * yw * yw) + t * cube(Lb) / 12 + 2 * (Syy + 2 * w * Sy + Ac * w * w);
  s.dJ = cube(t) * (2 * (Lw + Rm * phi) + Lb) / 3;
  const double zp = z0 + (s.dArea / 2 - Ab - 2 * Ac) * cs / (2 * t);
  s.dZpy = t / cs * ((zp - z0) * (zp - z0) + (z1 - zp) * (z1 - zp)) + Ab * (zp - t / 2) + 2 * (Ac * (zp - ro) - Sz);
  s.dZpz = 2 * (Aw * yw + t * w * w / 2 + Ac * w + Sy);
  finish(s, yo, std::max(Cz, H - Cz));
}

// ---- Octagons and tracks ----

// Octagon h x w with the four corners cut by right triangles of legs a (along w) and b (along h).
inline PlaneParts octagon(double h, double w, double a, double b) {
  const double At = a * b / 2, dz = h / 2 - b / 3, dy = w / 2 - a / 3;
  PlaneParts p;
  p.A = w * h - 4 * At;
  p.Iyy = w * cube(h) / 12 - 4 * (a * cube(b) / 36 + At * dz * dz);
  p.Izz = h * cube(w) / 12 - 4 * (b * cube(a) / 36 + At * dy * dy);
  p.Qy = w * h * h / 8 - 2 * At * dz;
  p.Qz = h * w * w / 8 - 2 * At * dy;
  return p;
}

// Torsion constant of a compact solid section, Saint-Venant's approximation A^4 / (4 pi^2 Ip)
// (exact for the disc).
inline double compact_j(double A, double Ip) { return A * A * A * A / (4 * kPi * kPi * Ip); }

// Solid octagon: H, B, a (corner cut along B), b (along H).
inline void soct(const double* d, ZYR_SECT_STIFFNESS& s) {
  const PlaneParts o = octagon(d[0], d[1], d[2], d[3]);
  s.dArea = o.A;
  s.dCy = d[1] / 2;
  s.dCz = d[0] / 2;
  s.dIyy = o.Iyy;
  s.dIzz = o.Izz;
  s.dJ = compact_j(o.A, o.Iyy + o.Izz);
  s.dZpy = 2 * o.Qy;
  s.dZpz = 2 * o.Qz;
  finish(s, d[1] / 2, d[0] / 2);
}

// Hollow octagon: H, B, c1 (outer corner cut along B), c2 (along H), both cuts non-zero, t. The
// inner chamfers lie t inside the outer ones; legs of a chamfer moved in by e (with the rectangle
// shrunk by e a side): c (1 + e L / (c1 c2)) - e c / c' - e, L the outer chamfer's length.
inline void oct(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], c1 = d[2], c2 = d[3], t = d[4];
  const double L = std::sqrt(c1 * c1 + c2 * c2), k = L / (c1 * c2);
  const double a1 = c1 * (1 + t * k) - t * c1 / c2 - t, b1 = c2 * (1 + t * k) - t * c2 / c1 - t;
  const PlaneParts o = octagon(H, B, c1, c2), i = octagon(H - 2 * t, B - 2 * t, a1, b1);
  s.dArea = o.A - i.A;
  s.dCy = B / 2;
  s.dCz = H / 2;
  s.dIyy = o.Iyy - i.Iyy;
  s.dIzz = o.Izz - i.Izz;
  // Closed thin wall on the mid-line octagon.
  const double e = t / 2, am = c1 * (1 + e * k) - e * c1 / c2 - e, bm = c2 * (1 + e * k) - e * c2 / c1 - e;
  const double Am = (H - t) * (B - t) - 2 * am * bm;
  const double p = 2 * (H - t - 2 * bm) + 2 * (B - t - 2 * am) + 4 * std::sqrt(am * am + bm * bm);
  s.dJ = 4 * Am * Am * t / p;
  s.dZpy = 2 * (o.Qy - i.Qy);
  s.dZpz = 2 * (o.Qz - i.Qz);
  finish(s, B / 2, H / 2);
}

// Stadium of radius R with the straight length Ls between the centres of its round ends, about
// its centre. A half disc has the first moment 2 R^3 / 3 about its diameter and pi R^4 / 8 as
// second moment.
inline PlaneParts stadium(double R, double Ls) {
  PlaneParts p;
  p.A = 2 * R * Ls + kPi * R * R;
  p.Iyy = Ls * cube(2 * R) / 12 + kPi * R * R * R * R / 4;
  p.Izz = 2 * R * cube(Ls) / 12 + kPi * R * R * R * R / 4 + 4 * Ls * cube(R) / 3 + kPi * R * R * Ls * Ls / 4;
  p.Qy = Ls * R * R / 2 + 2 * cube(R) / 3;
  p.Qz = 2 * R * Ls * Ls / 8 + kPi * R * R * Ls / 4 + 2 * cube(R) / 3;
  return p;
}

// Hollow track: H (= diameter of the ends), B (overall length), t.
inline void trk(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], t = d[2], R = H / 2, Ls = B - H;
  const PlaneParts o = stadium(R, Ls), i = stadium(R - t, Ls);
  s.dArea = o.A - i.A;
  s.dCy = B / 2;
  s.dCz = H / 2;
  s.dIyy = o.Iyy - i.Iyy;
  s.dIzz = o.Izz - i.Izz;
  const double Rm = R - t / 2, Am = 2 * Rm * Ls + kPi * Rm * Rm;  // closed thin wall
  s.dJ = 4 * Am * Am * t / (2 * Ls + 2 * kPi * Rm);
  s.dZpy = 2 * (o.Qy - i.Qy);
  s.dZpz = 2 * (o.Qz - i.Qz);
  finish(s, B / 2, H / 2);
}

// Solid track: H, B.
inline void strk(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1];
  const PlaneParts o = stadium(H / 2, B - H);
  s.dArea = o.A;
  s.dCy = B / 2;
  s.dCz = H / 2;
  s.dIyy = o.Iyy;
  s.dIzz = o.Izz;
  s.dJ = compact_j(o.A, o.Iyy + o.Izz);
  s.dZpy = 2 * o.Qy;
  s.dZpz = 2 * o.Qz;
  finish(s, B / 2, H / 2);
}

// Solid half track: H, B; a rectangle H x (B - H/2) with a straight back at y = 0 and a half disc
// of radius H/2 at the other end. The vertical plastic axis is taken in the rectangle (its area
// at least half the section's, as for any half track with B above 0.9 H).
inline void htrk(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], R = H / 2, L = B - R;
  const double Ar = H * L, As = kPi * R * R / 2, Ms = 2 * cube(R) / 3;  // Ms: half disc about its diameter
  s.dArea = Ar + As;
  s.dCy = (Ar * L / 2 + As * L + Ms) / s.dArea;
  s.dCz = H / 2;
  const double dr = L / 2 - s.dCy, dL = L - s.dCy;
  s.dIyy = L * cube(H) / 12 + kPi * R * R * R * R / 8;
  s.dIzz = H * cube(L) / 12 + Ar * dr * dr + kPi * R * R * R * R / 8 + 2 * dL * Ms + As * dL * dL;
  s.dJ = compact_j(s.dArea, s.dIyy + s.dIzz);
  s.dZpy = L * H * H / 4 + Ms;
  const double yp = s.dArea / (2 * H);
  s.dZpz = H * yp * yp / 2 + H * (L - yp) * (L - yp) / 2 + As * (L - yp) + Ms;
  finish(s, std::max(s.dCy, B - s.dCy), H / 2);
}

}  // namespace closed_form
