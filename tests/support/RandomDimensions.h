// Random sound dimension sets of the regular codes for the section sweeps: each entry of a base
// set scaled by its own factor from 0.4 to 2.5, and one draw in three leaving each of the
// trailing optional entries at 0 with even odds (their default or "none").
#pragma once

#include <random>
#include <sstream>
#include <string>

namespace zyrtest {

inline void DrawDimensions(const double base[8], int nOptional, std::mt19937& rng, double d[8]) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int n = 0;
  for (int i = 0; i < 8; ++i) {
    d[i] = 0.0;
    if (base[i] != 0.0) n = i + 1;
  }
  for (int i = 0; i < n; ++i) d[i] = base[i] * (0.4 + 2.1 * unit(rng));
  if (nOptional > 0 && rng() % 3 == 0)
    for (int i = n - nOptional; i < n; ++i)
      if (rng() % 2) d[i] = 0.0;
}

// "code {d0, ..., d7}" with enough digits to enter the set again.
inline std::string DimensionsText(const char* code, const double d[8]) {
  std::ostringstream os;
  os.precision(17);
  os << code << " {";
  for (int i = 0; i < 8; ++i) os << (i ? ", " : "") << d[i];
  os << "}";
  return os.str();
}

}  // namespace zyrtest
