// Section facade and worker skeleton: shape codes both ways, the regular dispatch and its
// refusals, dimension defaults and the SRC fill test.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

struct CodeCase {
  const char* code;
  int index;
  bool mapsBack;  // the index gives the code again
};

const CodeCase kCodes[] = {
    {"L", 0, true},      {"C", 1, true},     {"H", 2, true},     {"T", 3, true},     {"B", 4, true},
    {"P", 5, true},      {"SR", 6, true},    {"SB", 7, true},    {"2L", 8, true},    {"2C", 9, true},
    {"CC", 10, true},    {"URIB", 11, true}, {"OCT", 12, true},  {"SOCT", 13, true}, {"TRK", 14, true},
    {"STRK", 15, true},  {"HTRK", 16, true}, {"CL", 17, true},   {"ROCT", 18, true}, {"BSTF", 19, true},
    {"PSTF", 20, true},  {"GEN", 21, true},  {"CR", 22, true},   {"UDT", 23, false}, {"CB", 24, true},
    {"2CCI", 51, false}, {"2CCB", 52, false}, {"3CC", 53, false}, {"4CC", 54, false},
};

// A record with every field set, to see what a call leaves alone.
ZYR_SECT_STIFFNESS filledWith(double v) {
  double values[39];
  for (double& d : values) d = v;
  ZYR_SECT_STIFFNESS s;
  std::memcpy(static_cast<void*>(&s), values, sizeof s);  // 39 doubles in storage order
  return s;
}

bool sameBytes(const ZYR_SECT_STIFFNESS& a, const ZYR_SECT_STIFFNESS& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

const double kH[8] = {400, 200, 8, 13, 0, 0, 16, 0};

}  // namespace

TEST(ShapeCodes, EveryCodeBothWays) {
  for (const CodeCase& c : kCodes) {
    EXPECT_EQ(CZyrBase_Tool::Get_SectShapeIndex(CString(c.code)), c.index) << c.code;
    EXPECT_STREQ(CZyrBase_Tool::Get_SectShapeString(c.index), c.mapsBack ? c.code : "") << c.index;
  }
}

TEST(ShapeCodes, OtherStringsAndIndicesHaveNone) {
  for (const char* code : {"", "h", "Hh", "H ", " H", "XYZ", "cc", "2ccI", "URIBS", "HTRK2", "SOCTSOCT", "\xef\xbc\xa8"})
    EXPECT_EQ(CZyrBase_Tool::Get_SectShapeIndex(CString(code)), -1) << '"' << code << '"';
  EXPECT_EQ(CZyrBase_Tool::Get_SectShapeIndex(CString("H\0X", 3)), -1);  // bytes after a NUL count
  EXPECT_EQ(CZyrBase_Tool::Get_SectShapeIndex(CString("H\0", 2)), -1);
  EXPECT_EQ(CZyrBase_Tool::Get_SectShapeIndex(CString("2L\0", 3)), -1);
  for (int index : {-1, 25, 50, 55, 1000})
    EXPECT_STREQ(CZyrBase_Tool::Get_SectShapeString(index), "") << index;
}

TEST(RegularDispatch, CodeAndIndexFillIdenticalRecords) {
  ZYR_SECT_STIFFNESS byCode = filledWith(3.0), byIndex = filledWith(5.0);
  ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("H"), kH, byCode, CString()), 1);
  ASSERT_EQ(CZyrBase_Tool::Calc_SectRegular(2, kH, byIndex, CString()), 1);
  EXPECT_TRUE(sameBytes(byCode, byIndex));
  EXPECT_EQ(byCode.dExtra, 0.0);  // rewritten completely, whatever the record held
}

// Unknown codes and shapes without a calculator answer 0 with an assertion and leave the
// record alone; the stiffened shapes are refused before the dispatch, without one.
TEST(RegularDispatch, RefusalsLeaveTheRecordUntouched) {
  struct Case {
    int index;
    int assertions;
  };
  const Case cases[] = {{-1, 1}, {18, 1}, {21, 1}, {22, 1}, {23, 1}, {25, 1}, {51, 1}, {19, 0}, {20, 0}};
  for (const Case& c : cases) {
    zyrtest::AssertRecorder asserts;
    ZYR_SECT_STIFFNESS s = filledWith(7.0);
    EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(c.index, kH, s, CString()), 0) << c.index;
    EXPECT_TRUE(sameBytes(s, filledWith(7.0))) << c.index;
    EXPECT_EQ(asserts.count(), c.assertions) << c.index;
  }
  zyrtest::AssertRecorder asserts;
  ZYR_SECT_STIFFNESS s = filledWith(7.0);
  EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(CString("XYZ"), kH, s, CString()), 0);
  EXPECT_TRUE(sameBytes(s, filledWith(7.0)));
  EXPECT_EQ(asserts.count(), 1);
}

TEST(RegularDispatch, NullDimensionsAreRefused) {
  zyrtest::AssertRecorder asserts;
  ZYR_SECT_STIFFNESS s = filledWith(7.0);
  EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(2, nullptr, s, CString()), 0);
  EXPECT_TRUE(sameBytes(s, filledWith(7.0)));
  EXPECT_EQ(asserts.count(), 1);
}

TEST(DimensionDefaults, SetRegularDesignVariable) {
  struct Case {
    int index;
    double in[8];
    double out[8];
  };
  const Case cases[] = {
      // "B": omitted B2 becomes B - tw, omitted tf2 the top one.
      {4, {300, 200, 10, 12, 0, 0, 0, 0}, {300, 200, 10, 12, 190, 12, 0, 0}},
      // "H": B2, tf2 and the toe radius from the flange and root radius.
      {2, {400, 200, 8, 13, 0, 0, 16, 0}, {400, 200, 8, 13, 200, 13, 16, 16}},
      // "H" with no root radius keeps the toe radius at 0; given values stay.
      {2, {400, 200, 8, 13, 250, 15, 0, 0}, {400, 200, 8, 13, 250, 15, 0, 0}},
      // "L": the leg thickness defaults to the other one.
      {0, {100, 80, 8, 0, 0, 0, 0, 0}, {100, 80, 8, 8, 80, 8, 0, 0}},
      // "2C": only entry 5 is filled.
      {9, {200, 80, 7, 8, 0, 0, 0, 0}, {200, 80, 7, 8, 0, 8, 0, 0}},
      // "2L", "CC", "CL" and "GEN": nothing.
      {8, {100, 80, 8, 0, 0, 0, 0, 0}, {100, 80, 8, 0, 0, 0, 0, 0}},
      {10, {100, 50, 20, 3, 0, 0, 0, 0}, {100, 50, 20, 3, 0, 0, 0, 0}},
      {17, {100, 80, 8, 0, 0, 0, 0, 0}, {100, 80, 8, 0, 0, 0, 0, 0}},
      {21, {1, 2, 3, 0, 0, 0, 0, 0}, {1, 2, 3, 0, 0, 0, 0, 0}},
  };
  CZyrBase_Tool tool;
  for (const Case& c : cases) {
    double d[8];
    std::memcpy(d, c.in, sizeof d);
    tool.Set_Regular_DesignVariable(c.index, d);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d[i], c.out[i]) << "index " << c.index << " entry " << i;
  }
}

TEST(DimensionDefaults, GetSectionSizeHasNoAngleRule) {
  const double angle[8] = {100, 80, 8, 0, 0, 0, 0, 0};
  double s[7];
  CZyrBase_Tool::Get_SectionSize(0, angle, s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
  EXPECT_EQ(s[3], 0.0);
  EXPECT_EQ(s[4], 80.0);
  EXPECT_EQ(s[5], 0.0);
  const double box[8] = {300, 200, 10, 12, 0, 0, 5, 0};
  CZyrBase_Tool::Get_SectionSize(4, box, s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
  EXPECT_EQ(s[4], 190.0);
  EXPECT_EQ(s[5], 12.0);
  EXPECT_EQ(s[6], 5.0);
  const double cc[8] = {100, 50, 20, 3, 0, 0, 0, 0};
  CZyrBase_Tool::Get_SectionSize(10, cc, s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
  EXPECT_EQ(s[4], 0.0);
  EXPECT_EQ(s[5], 0.0);
  // The double shapes: "2C" fills entry 5 only, "2L" neither; every other entry as given.
  zyrtest::AssertRecorder asserts;
  const double twin[8] = {200, 80, 7, 8, 0, 0, 9, 0};
  CZyrBase_Tool::Get_SectionSize(9, twin, s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
  const double want2C[7] = {200, 80, 7, 8, 0, 8, 9};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s[i], want2C[i]) << "2C " << i;
  CZyrBase_Tool::Get_SectionSize(8, twin, s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
  const double want2L[7] = {200, 80, 7, 8, 0, 0, 9};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s[i], want2L[i]) << "2L " << i;
  EXPECT_EQ(asserts.count(), 0);
  // No dimensions: zeros, and a fault.
  CZyrBase_Tool::Get_SectionSize(4, nullptr, s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
  for (double v : s) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(asserts.count(), 1);
}

TEST(SrcFill, HollowCodesAnswerZero) {
  for (const char* code : {"RBO", "RPO", "CBO", "CPO"}) EXPECT_EQ(CZyrBase_Tool::IsFillConcret_SRC(code), 0) << code;
  for (const char* code : {"RBC", "", "rbo", "CPC", "GEN"}) EXPECT_EQ(CZyrBase_Tool::IsFillConcret_SRC(code), 1) << code;
}
