// Hand-written closed forms of the figures a regular section call gives (area, centroid, both
// second moments and radii, torsion, elastic and plastic moduli), written straight into the
// property record: the floor a calculator call is measured against. Thin-wall torsion
// throughout; they are time references, not a second implementation to test against.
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

// Angle: H (vertical leg), B, t (both legs), about its own axes.
inline void l(const double* d, ZYR_SECT_STIFFNESS& s) {
  const double H = d[0], B = d[1], t = d[2];
  const double A1 = H * t, A2 = (B - t) * t;
  s.dArea = A1 + A2;
  s.dCy = (A1 * t / 2 + A2 * (t + (B - t) / 2)) / s.dArea;
  s.dCz = (A1 * H / 2 + A2 * t / 2) / s.dArea;
  s.dIyy = t * cube(H) / 12 + A1 * (H / 2 - s.dCz) * (H / 2 - s.dCz) + (B - t) * cube(t) / 12 +
           A2 * (t / 2 - s.dCz) * (t / 2 - s.dCz);
  s.dIzz = H * cube(t) / 12 + A1 * (t / 2 - s.dCy) * (t / 2 - s.dCy) + t * cube(B - t) / 12 +
           A2 * (t + (B - t) / 2 - s.dCy) * (t + (B - t) / 2 - s.dCy);
  s.dIyz = A1 * (t / 2 - s.dCy) * (H / 2 - s.dCz) + A2 * (t + (B - t) / 2 - s.dCy) * (t / 2 - s.dCz);
  s.dJ = (H + B - t) * cube(t) / 3;
  const double zp = s.dArea / (2 * B) < t ? s.dArea / (2 * B) : t + (s.dArea / 2 - B * t) / t;
  s.dZpy = B * zp * zp / 2 + t * (H - zp) * (H - zp) / 2 + (zp > t ? 0.0 : (B - t) * (t - zp) * (t - zp) / 2);
  s.dZpz = s.dZpy * B / H;
  s.dTanTheta = std::tan(0.5 * std::atan2(-2 * s.dIyz, s.dIyy - s.dIzz));
  finish(s, std::max(s.dCy, B - s.dCy), std::max(s.dCz, H - s.dCz));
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

}  // namespace closed_form
