// The material lookups and name lists on outputs a host reuses: a value block filled with
// sentinels and name arrays holding names. A grade found overwrites the whole block, as on a
// fresh one; a grade not found leaves it as it was; a name list is emptied first, so it holds
// exactly the names a fresh array receives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/material/MatlDBProbe.h"
#include "zyrbase/material/ZyrBaseLib.h"

namespace {

// Every double of a value block, in order.
template <class BLOCK>
std::vector<double> fieldsOf(const BLOCK& b) {
  static_assert(sizeof(BLOCK) % sizeof(double) == 0);
  std::vector<double> v(sizeof(BLOCK) / sizeof(double));
  std::memcpy(v.data(), &b, sizeof(BLOCK));
  return v;
}

// Each field a sentinel of its own.
template <class BLOCK>
BLOCK sentinelBlock() {
  BLOCK b;
  std::vector<double> v(sizeof(BLOCK) / sizeof(double));
  for (size_t i = 0; i < v.size(); ++i) v[i] = 12345.0 + static_cast<double>(i);
  std::memcpy(static_cast<void*>(&b), v.data(), sizeof(BLOCK));
  return b;
}

// A lookup of one block kind run on a fresh and on a sentinel block: found, the same block;
// not found, the sentinels.
template <class BLOCK>
void expectWholeOrUntouched(const std::string& label, const std::function<int(BLOCK&)>& lookup) {
  BLOCK fresh, dirty = sentinelBlock<BLOCK>();
  const BLOCK before = dirty;
  const int r1 = lookup(fresh);
  const int r2 = lookup(dirty);
  EXPECT_EQ(r1, r2) << label;
  EXPECT_EQ(fieldsOf(dirty), fieldsOf(r1 ? fresh : before)) << label << ", answer " << r1;
}

using Names = CArray<CString, CString&>;

std::vector<std::string> namesOf(const Names& a) {
  std::vector<std::string> v;
  for (int i = 0; i < a.GetSize(); ++i) v.push_back(a[i].str());
  return v;
}

void fillWithJunk(Names& a) {
  for (int i = 0; i < 3; ++i) {
    CString s("junk name");
    a.Add(s);
  }
}

TEST(MatlDirtyOutputs, LookupsOverwriteTheWholeBlockOrLeaveIt) {
  matltest::MatlDBProbe db;
  struct Query {
    const char* code;
    const char* name;
  };
  // Grades that are there, and codes or names that are not.
  const Query queries[] = {{"KS09(S)", "SS400"}, {"ASTM(S)", "A36"},  {"KS01(RC)", "C24"}, {"KS01(RC)", "SD400"},
                           {"KS01(RC)", ""},     {"KS09(S)", "NOPE"}, {"NOPE", "SS400"},   {"", ""}};
  for (const Query& q : queries) {
    const std::string label = std::string(q.code) + " " + q.name;
    std::function<int(T_ZYR_MATL_STEEL&)> steel = [&](T_ZYR_MATL_STEEL& out) {
      CString code(q.code), name(q.name);
      return db.GetSteelData(code, name, out, 1);
    };
    std::function<int(T_ZYR_MATL_STEEL&)> steelByUnit = [&](T_ZYR_MATL_STEEL& out) {
      const int nForce = 3, nLength = 2;
      return db.GetSteelDataByUnit(CString(q.code), CString(q.name), nForce, nLength, out, 0);
    };
    std::function<int(T_ZYR_MATL_CONCRETE&)> concrete = [&](T_ZYR_MATL_CONCRETE& out) {
      CString code(q.code), name(q.name);
      return db.GetConcreteData(code, name, out, 0);
    };
    std::function<int(T_ZYR_MATL_CONCRETE&)> concreteNew = [&](T_ZYR_MATL_CONCRETE& out) {
      CString code(q.code), sub("KCI-2007"), name(q.name);
      return db.GetConcreteDataNew(code, sub, name, out, 1);
    };
    std::function<int(T_ZYR_MATL_REBAR&)> rebar = [&](T_ZYR_MATL_REBAR& out) {
      CString code(q.code), name(q.name);
      return db.GetRebarData(code, name, out);
    };
    expectWholeOrUntouched("steel " + label, steel);
    expectWholeOrUntouched("steel by unit " + label, steelByUnit);
    expectWholeOrUntouched("concrete " + label, concrete);
    expectWholeOrUntouched("concrete by edition " + label, concreteNew);
    expectWholeOrUntouched("rebar " + label, rebar);
  }
}

TEST(MatlDirtyOutputs, NameListsHoldOnlyTheirNames) {
  matltest::MatlDBProbe db;
  const std::function<void(CString&, Names&)> lists[] = {
      [&](CString& c, Names& a) { db.GetSteelNameList(c, a); },
      [&](CString& c, Names& a) { db.GetConcreteNameList(c, a); },
      [&](CString& c, Names& a) { db.GetRebarNameList(c, a); },
      [&](CString& c, Names& a) { db.GetConcreteSubNameList(c, a); },
      [&](CString& c, Names& a) { db.GetDesignCodeList(c, a); },
  };
  // Codes with grades, a code without any, and the material types of the design-code list.
  for (const char* code : {"KS09(S)", "KS01(RC)", "NOPE", "S", "C", "U"}) {
    for (size_t k = 0; k < std::size(lists); ++k) {
      CString c1(code), c2(code);
      Names fresh, dirty;
      fillWithJunk(dirty);
      lists[k](c1, fresh);
      lists[k](c2, dirty);
      EXPECT_EQ(namesOf(dirty), namesOf(fresh)) << "list " << k << " of " << code;
    }
    CString c(code), type("junk type");
    CString freshType;
    EXPECT_EQ(db.GetMatlType(c, type), db.GetMatlType(c, freshType)) << code;
    EXPECT_EQ(type.str(), freshType.str()) << code;
  }
  CStringArray fresh, dirty;
  dirty.Add("junk name");
  CZyrBaseLib::GetRebarNameList(fresh);
  CZyrBaseLib::GetRebarNameList(dirty);
  ASSERT_EQ(dirty.GetSize(), fresh.GetSize());
  for (int i = 0; i < fresh.GetSize(); ++i) EXPECT_EQ(dirty[i].str(), fresh[i].str()) << i;
}

}  // namespace
