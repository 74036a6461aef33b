// The regular section calculators under a change of unit by a power of two. Multiplying every
// dimension by 2^k changes no rounding in a sum, product, quotient or square root of lengths,
// so every property must come out as the millimetre value times 2^(k p) exactly, p its power
// of length, and the dimension check must answer the same: a fixed number compared with a
// length or an area, or added to one, is all that can make them differ. (Decimal units round
// the dimensions themselves; ZyrBase_SectTool_Scale_test compares those to 1e-12.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

// Power of length of each of the 39 fields of the property record, in field order.
const int kPower[39] = {2, 1, 1, 4, 4, 1, 1, 2, 2, 4, 1, 1, 1, 1, 2, 2, 0, 1, 1, 1,
                        1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 1, 1, 0, 6, 1, 1, 1, 1, 4};

struct Case {
  const char* code;
  std::vector<double> dims;  // millimetres
  const char* option;
};

// Every calculator, several on both sides of a branch taken by a proportion.
const Case kCases[] = {
    {"L", {100, 75, 8, 10}, ""},           {"L", {40, 40, 12, 0}, ""},          {"C", {300, 90, 9, 13}, ""},
    {"C", {300, 100, 9, 13, 80, 10}, ""},  {"H", {300, 300, 10, 15}, ""},       {"H", {400, 200, 8, 13, 0, 0, 16, 4}, ""},
    {"H", {600, 200, 11, 17, 300, 24, 22, 0}, ""},                              {"T", {200, 150, 9, 12}, ""},
    {"T", {40, 40, 10, 10}, ""},           {"B", {400, 300, 10, 12}, ""},       {"B", {400, 300, 10, 12, 250, 16}, ""},
    {"P", {318.5, 6.9}, ""},               {"SR", {50}, ""},                    {"SB", {200, 100}, ""},
    {"2L", {100, 75, 8, 10, 10}, ""},      {"2C", {300, 90, 9, 13, 10}, ""},    {"CC", {200, 75, 2.3, 3, 20}, ""},
    {"CC", {200, 75, 2.3, 3, 0}, ""},      {"CC", {200, 75, 2.3, 3, 20}, "2I"}, {"CC", {200, 75, 2.3, 3, 20}, "3T"},
    {"URIB", {260, 320, 200, 8, 40}, ""},  {"OCT", {400, 300, 50, 50, 10}, ""}, {"OCT", {400, 300, 0, 50, 10}, ""},
    {"SOCT", {300, 200, 30, 40}, ""},      {"TRK", {200, 400, 10}, ""},         {"STRK", {200, 400}, ""},
    {"HTRK", {200, 300}, ""},              {"HTRK", {200, 100}, ""},            {"CL", {100, 75, 8, 10, 10, 0}, ""},
    {"CB", {200, 150, 6, 12}, ""},         {"CB", {200, 150, 6, 3}, ""},
};

TEST(RegularPowerOfTwoScale, EveryPropertyScalesExactlyByItsPowerOfLength) {
  for (const Case& c : kCases) {
    double mm[8] = {};
    std::copy(c.dims.begin(), c.dims.end(), mm);
    ZYR_SECT_STIFFNESS r0;
    ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(c.code, mm, r0, c.option), 1) << c.code;
    const int check0 = CZyrBase_Tool::CheckData_RegularSection(c.code, mm, 0, 0);
    const double* p0 = &r0.dArea;
    // 2^-10: about metres; 2^10: about a thousand times larger.
    for (const int k : {-10, 10}) {
      SCOPED_TRACE(testing::Message() << c.code << " " << c.dims[0] << " " << c.option << ", scale 2^" << k);
      double d[8];
      for (int i = 0; i < 8; ++i) d[i] = std::ldexp(mm[i], k);
      ZYR_SECT_STIFFNESS r;
      ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(c.code, d, r, c.option), 1);
      EXPECT_EQ(CZyrBase_Tool::CheckData_RegularSection(c.code, d, 0, 0), check0);
      const double* p = &r.dArea;
      for (int f = 0; f < 39; ++f) EXPECT_EQ(p[f], std::ldexp(p0[f], k * kPower[f])) << "field " << f;
    }
  }
}

}  // namespace
