// Bar-name tables and the read-only lookups of a database set up once, called from several
// threads at once, give on every thread what they give alone.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/ThreadsSupport.h"
#include "zyrbase/material/ZyrBaseLib.h"
#include "zyrbase/material/ZyrMatlDB.h"

namespace {

using zyrtest::ExpectSameOnThreads;
using zyrtest::Trace;
using zyrtest::TracedCall;

void traceNames(Trace& t, void (*list)(CStringArray&)) {
  CStringArray names;
  list(names);
  t << static_cast<int>(names.GetSize());
  for (int i = 0; i < names.GetSize(); ++i) t << names[i].GetString();
}

TEST(MaterialThreads, BarNameTablesGiveTheSerialListsOnEveryThread) {
  const std::vector<void (*)(CStringArray&)> lists = {
      CZyrBaseLib::GetRebar11NameList, CZyrBaseLib::GetRebar12NameList, CZyrBaseLib::GetRebar21NameList,
      CZyrBaseLib::GetRebar31NameList, CZyrBaseLib::GetRebar32NameList, CZyrBaseLib::GetRebar33NameList,
      CZyrBaseLib::GetRebar41NameList, CZyrBaseLib::GetRebar51NameList, CZyrBaseLib::GetRebarNameList};
  std::vector<TracedCall> calls;
  for (auto list : lists) calls.push_back([list](Trace& t) { traceNames(t, list); });
  ExpectSameOnThreads(calls);
}

TEST(MaterialThreads, ReadOnlyLookupsOfOneBuiltDatabaseGiveTheSerialValuesOnEveryThread) {
  CZyrMatlDB db;
  db.Initialize();
  db.Create_RebarData(1, 2, 1, 0, 0);
  ASSERT_EQ(db.Exist_RebarData(), 1);
  const CZyrMatlDB& shared = db;
  std::vector<TracedCall> calls;
  for (int key = 0; key < 12; ++key) {
    calls.push_back([&shared, key](Trace& t) {
      t << shared.Get_RebarDia(key) << shared.Get_RebarArea(key) << shared.Get_RebarWeight(key)
        << shared.Get_RebarOutDia(key) << shared.Get_RebarOrb(key);
      const CString name = shared.Get_BarNameByBarSizeNo(key);
      t << name.GetString() << shared.Get_BarSizeNoByBarName(name) << shared.Get_RebarDia(name);
      t << shared.Get_RebarSymbol("KS01(RC)", name, 1);
      t << shared.Get_Wc("KS01(RC)", "C24", 24.0, key % 2) << shared.Get_Ec("EN(RC)", "C30/37", 30.0 + key);
      t << CZyrMatlDB::Get_g(key % 5);
    });
  }
  ExpectSameOnThreads(calls);
}

}  // namespace
