// Random sound dimension sets of the regular codes for the section sweeps: each entry of a base
// set scaled by its own factor from 0.4 to 2.5, and one draw in three leaving each of the
// trailing optional entries at 0 with even odds (their default or "none").
#pragma once

#include <random>
#include <sstream>
#include <string>

namespace zyrtest {

// A sound base dimension set of each regular code with an outline.
struct SoundShape {
  const char* code;
  double base[8];
  int nOptional;  // trailing entries that may be left at 0
};

inline constexpr SoundShape kSoundShapes[] = {
    {"L", {100, 80, 8, 10}, 1},       {"C", {300, 90, 9, 13, 100, 15, 10, 5}, 4},
    {"H", {400, 200, 8, 13, 220, 15, 16, 4}, 4}, {"T", {300, 200, 10, 15}, 0},
    {"B", {400, 300, 10, 20, 250, 25}, 2},       {"P", {100, 5}, 0},
    {"SR", {80}, 0},                             {"SB", {200, 100}, 0},
    {"2L", {100, 80, 8, 10, 10}, 2},             {"2C", {300, 90, 9, 13, 10}, 1},
    {"CC", {200, 75, 2.3, 3, 20}, 1},            {"URIB", {260, 320, 200, 8, 40}, 1},
    {"OCT", {300, 200, 40, 60, 10}, 0},          {"SOCT", {300, 200, 40, 60}, 0},
    {"TRK", {100, 200, 10}, 0},                  {"STRK", {100, 200}, 0},
    {"HTRK", {100, 150}, 0},                     {"CB", {200, 100, 4, 8}, 0},
};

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
