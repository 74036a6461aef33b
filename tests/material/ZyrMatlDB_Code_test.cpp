// Design-code queries: codes by material type, the type of a code, the rebar-size family of a
// concrete code, user codes and design codes both ways, and the default rebar codes and
// families.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/material/MatlDBProbe.h"
#include "tests/support/TestSupport.h"

using matltest::MatlDBProbe;

namespace {

std::vector<std::string> codeList(const CZyrMatlDB& db, const char* type) {
  CString strType(type);
  CArray<CString, CString&> codes;
  CString stale("stale");
  codes.Add(stale);
  db.GetDesignCodeList(strType, codes);
  std::vector<std::string> out;
  for (int i = 0; i < codes.GetSize(); ++i) out.push_back(codes[i].GetString());
  return out;
}

TEST(ZyrMatlDBCode, DesignCodeListsByMaterialType) {
  const MatlDBProbe db;
  const auto all = codeList(db, "U");
  ASSERT_EQ(all.size(), 43u);
  for (int i = 0; i < 43; ++i) EXPECT_TRUE(db.m_arDesignCode[i].strCode == all[i].c_str()) << i;

  const auto steel = codeList(db, "S");
  const auto concrete = codeList(db, "C");
  ASSERT_EQ(steel.size(), 25u);
  ASSERT_EQ(concrete.size(), 18u);
  EXPECT_EQ(steel.front(), "KS09(S)");
  EXPECT_EQ(steel.back(), "CNS(S)");
  EXPECT_EQ(concrete.front(), "KS01(RC)");
  EXPECT_EQ(concrete.back(), "CNS(RC)");
  for (const std::string& s : steel) EXPECT_EQ(s.substr(s.size() - 3), "(S)") << s;
  for (const std::string& c : concrete) EXPECT_EQ(c.substr(c.size() - 4), "(RC)") << c;

  zyrtest::AssertRecorder asserts;
  EXPECT_TRUE(codeList(db, "s").empty());
  EXPECT_TRUE(codeList(db, "X").empty());
  EXPECT_TRUE(codeList(db, "").empty());
  EXPECT_EQ(asserts.count(), 3);

  // Before Initialize there are no codes.
  const MatlDBProbe unbuilt{MatlDBProbe::Unbuilt{}};
  EXPECT_TRUE(codeList(unbuilt, "U").empty());
}

TEST(ZyrMatlDBCode, MaterialTypeAndCodeTypeOfACode) {
  const MatlDBProbe db;
  CString code("KS01(RC)"), type("stale");
  EXPECT_EQ(db.GetMatlType(code, type), 1);
  EXPECT_TRUE(type == "C");
  code = "KS(S)";
  EXPECT_EQ(db.GetMatlType(code, type), 1);
  EXPECT_TRUE(type == "S");
  code = "ks(s)";
  EXPECT_EQ(db.GetMatlType(code, type), 0);
  EXPECT_TRUE(type.IsEmpty());

  for (int i = 0; i < db.m_arDesignCode.GetSize(); ++i) {
    CString listed = db.m_arDesignCode[i].strCode;
    EXPECT_EQ(db.GetSteelDesignCodeType(listed), 0);
  }
  CString unknown("XYZ(S)");
  EXPECT_EQ(db.GetSteelDesignCodeType(unknown), 0);
}

// Every concrete code of the list has one of the eight families, and the bar names of that
// family are the ones the symbol lookup gives the code (a family wrongly tied to a code, as
// CNS to 11 or IS to 31, stands out).
TEST(ZyrMatlDBCode, FamilyOfEveryConcreteCode) {
  MatlDBProbe db;
  struct Case {
    const char* code;
    int nFamily;
  };
  const Case cases[] = {
      {"KS01-Civil(RC)", 11}, {"JIS-Civil(RC)", 11}, {"CNS(RC)", 12}, {"ASTM(RC)", 21}, {"EN04(RC)", 31},
      {"IS(RC)", 32},         {"UNI(RC)", 33},       {"TB05(RC)", 41}, {"CSA(RC)", 51},
  };
  for (const Case& c : cases) EXPECT_EQ(db.GetCodeID(c.code), c.nFamily) << c.code;

  std::set<int> families;
  for (const std::string& code : codeList(db, "C")) {
    const int nFamily = db.GetCodeID(code.c_str());
    families.insert(nFamily);
    db.SetConcCode(code.c_str());
    for (int key = 1; !db.Get_BarNameByBarSizeNo(key).IsEmpty(); ++key)
      EXPECT_EQ(db.Get_RebarSymbol(code.c_str(), db.Get_BarNameByBarSizeNo(key), 1), nFamily) << code << " " << key;
  }
  EXPECT_EQ(families, (std::set<int>{11, 12, 21, 31, 32, 33, 41, 51}));

  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(db.GetCodeID("KS(S)"), 0);
  EXPECT_EQ(db.GetCodeID("ks01(rc)"), 0);
  EXPECT_EQ(db.GetCodeID(""), 0);
  EXPECT_EQ(asserts.count(), 3);
}

TEST(ZyrMatlDBCode, DefaultRebarCodesAndFamilies) {
  MatlDBProbe db;
  EXPECT_EQ(db.Get_RebarDefaultKind(1), 11);
  EXPECT_EQ(db.Get_RebarDefaultKind(0), 0);

  db.SetConcCode("CSA(RC)");
  EXPECT_EQ(db.Get_RebarDefaultKind(1), 51);
  EXPECT_EQ(db.Get_RebarDefaultKind(0), 0);
  db.strSRCCode("GB(RC)");
  EXPECT_EQ(db.Get_RebarDefaultKind(0), 41);
  EXPECT_EQ(db.Get_RebarDefaultKind(7), 51);
  {
    zyrtest::AssertRecorder asserts;
    db.strSRCCode("GB(S)");
    EXPECT_EQ(db.Get_RebarDefaultKind(0), 0);
    EXPECT_EQ(asserts.count(), 1);
  }

  EXPECT_EQ(db.Set_RebarDefaultKind(1, "CSA(RC)"), 1);
  EXPECT_EQ(db.Set_RebarDefaultKind(0, ""), 1);
  EXPECT_EQ(db.m_nRebarKindRC, 51);
  EXPECT_EQ(db.m_nRebarKindSRC, 0);
  EXPECT_EQ(db.m_bRebarRC, 1);

  db.SetDefaultRebarCode("ASTM(RC)", "anything");
  EXPECT_TRUE(db.m_strRebarCodeRC == "ASTM(RC)");
  EXPECT_TRUE(db.m_strRebarCodeSRC == "anything");
  EXPECT_EQ(db.m_nRebarKindRC, 51);  // the families are not changed
}

// Every listed design code with a user code comes back from that user code for its material;
// the codes without one are the six the naming leaves out.
TEST(ZyrMatlDBCode, UserCodesBothWays) {
  const MatlDBProbe db;
  CString steelType("S"), concreteType("C");
  std::set<std::string> users, withoutUser;
  {
    zyrtest::AssertRecorder asserts;
    for (int i = 0; i < db.m_arDesignCode.GetSize(); ++i) {
      CString code = db.m_arDesignCode[i].strCode;
      CString user = db.GetUserDesignCodeByDBDesignCode(code);
      if (user.IsEmpty()) {
        withoutUser.insert(code.GetString());
        continue;
      }
      users.insert(user.GetString());
      CString type = i < 25 ? steelType : concreteType;
      EXPECT_TRUE(db.GetDBDesignCodeByUserDesignCode(type, user) == code) << code.GetString();
    }
    EXPECT_EQ(asserts.count(), 6);
  }
  EXPECT_EQ(withoutUser, (std::set<std::string>{"KS08(S)", "KS09(S)", "KS08-Civil(S)", "ASTM09(S)", "CNS06(S)",
                                                "CSA(RC)"}));
  EXPECT_EQ(users.size(), 23u);

  struct Case {
    const char* type;
    const char* user;
    const char* code;  // "" when the user code has no design code of the material
  };
  const Case cases[] = {
      {"S", "EN2", "EN05(S)"}, {"C", "EN2", "EN04(RC)"}, {"C", "KS01", "KS01(RC)"}, {"S", "KS01", ""},
      {"C", "DIN", ""},        {"S", "CSA", "CSA(S)"},   {"C", "CSA", ""},          {"C", "GB-Civil", "GB-Civil(RC)"},
      {"S", "GB-Civil", ""},   {"S", "en2", ""},
  };
  for (const Case& c : cases) {
    zyrtest::AssertRecorder asserts;
    CString type(c.type), user(c.user);
    EXPECT_TRUE(db.GetDBDesignCodeByUserDesignCode(type, user) == c.code) << c.type << " " << c.user;
    EXPECT_EQ(asserts.count(), *c.code ? 0 : 1) << c.type << " " << c.user;
  }
  CString en05("EN05(S)"), en04("EN04(RC)");
  EXPECT_TRUE(db.GetUserDesignCodeByDBDesignCode(en05) == "EN2");
  EXPECT_TRUE(db.GetUserDesignCodeByDBDesignCode(en04) == "EN2");

  zyrtest::AssertRecorder asserts;
  for (const char* code : {"", "EN2", "en05(s)"}) {
    CString strCode(code);
    EXPECT_TRUE(db.GetUserDesignCodeByDBDesignCode(strCode).IsEmpty()) << code;
  }
  EXPECT_EQ(asserts.count(), 3);
  CString unknown("XX");
  EXPECT_TRUE(db.GetDBDesignCodeByUserDesignCode(steelType, unknown).IsEmpty());
  EXPECT_TRUE(db.GetDBDesignCodeByUserDesignCode(concreteType, unknown).IsEmpty());
  EXPECT_EQ(asserts.count(), 5);
  // Any other material type hands the user code back unchanged.
  for (const char* type : {"U", "s", ""}) {
    CString strType(type), user("EN2");
    EXPECT_TRUE(db.GetDBDesignCodeByUserDesignCode(strType, user) == "EN2") << type;
  }
  EXPECT_EQ(asserts.count(), 5);
}

}  // namespace
