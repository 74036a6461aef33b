// Library-internal: the length of a vector whose squared components overflow.
// Components beyond about 1e154 square to infinity although the length itself is finite. Callers
// form the plain square root of the sum of squares first and hand it in; only when that is
// infinite are the components divided by the largest one, so ordinary input keeps its bits.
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

}  // namespace rescaled_length
