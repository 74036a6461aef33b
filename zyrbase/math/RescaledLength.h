// Library-internal: lengths, angles and directions of vectors whose products overflow.
// Components beyond about 1e154 square to infinity although the length itself is finite. Callers
// form the plain result first and rescale only when it is not finite, so ordinary input keeps
// its bits.
#pragma once

#include <cmath>

namespace rescaled_length {

inline double Length(double plain, double x, double y, double z) {
  if (!std::isinf(plain)) return plain;
  const double m = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
  if (std::isinf(m)) return plain;
  const double sx = x / m, sy = y / m, sz = z / m;
  return m * std::sqrt(sx * sx + sy * sy + sz * sz);
}

// The power of two that takes the finite magnitude `far` into [0.5, 1) (1 for 0). Multiplying by
// it is exact, so values scaled by it keep their ratios, angles and directions.
inline double PowerOfTwoScale(double far) {
  int exponent = 0;
  std::frexp(far, &exponent);
  return std::ldexp(1.0, -exponent);
}

// The largest magnitude of the components.
inline double Largest(double x, double y, double z = 0.0) {
  return std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
}

// Heron's product s (s - a) (s - b) (s - c) of three side lengths, the area's square. Sides
// beyond about 1e77 take it to inf (or to inf times 0, NaN, for points in a line): they are then
// taken over a power of two near the longest (exact), and scale says which, so that the area is
// sqrt(product) / scale / scale.
inline double HeronProduct(double a, double b, double c, double& scale) {
  scale = 1.0;
  double s = (a + b + c) / 2.0;
  double product = s * (s - a) * (s - b) * (s - c);
  if (!std::isfinite(product) && std::isfinite(s)) {
    scale = PowerOfTwoScale(Largest(a, b, c));
    a *= scale;
    b *= scale;
    c *= scale;
    s = (a + b + c) / 2.0;
    product = s * (s - a) * (s - b) * (s - c);
  }
  return product;
}

}  // namespace rescaled_length
