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

// Writes the size ahead of the names, so a list that comes out short or long differs in the trace
// at its first entry. The array is local, so calls running at the same time share nothing through
// it and meet only in what the list function itself reads.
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
  // The pointer is captured by value because the loop variable is gone by the time the calls run.
  for (auto list : lists) calls.push_back([list](Trace& t) { traceNames(t, list); });
  ExpectSameOnThreads(calls);
}

TEST(MaterialThreads, ReadOnlyLookupsOfOneBuiltDatabaseGiveTheSerialValuesOnEveryThread) {
  CZyrMatlDB db;
  db.Initialize();
  // Length index before force index: 1 and 2 are cm and N. The bar data is built here, before any
  // thread starts, so the calls below only read it.
  db.Create_RebarData(1, 2, 1, 0, 0);
  ASSERT_EQ(db.Exist_RebarData(), 1);
  // The const reference restricts the calls to const members. They capture it by reference, so all
  // of them read the one database, which stays in scope until the comparison returns.
  const CZyrMatlDB& shared = db;
  std::vector<TracedCall> calls;
  for (int key = 0; key < 12; ++key) {
    calls.push_back([&shared, key](Trace& t) {
      t << shared.Get_RebarDia(key) << shared.Get_RebarArea(key) << shared.Get_RebarWeight(key)
        << shared.Get_RebarOutDia(key) << shared.Get_RebarOrb(key);
      // The name found for a size number goes back in as a key, so the lookups by number and by
      // name are both traced for the same bar.
      const CString name = shared.Get_BarNameByBarSizeNo(key);
      t << name.GetString() << shared.Get_BarSizeNoByBarName(name) << shared.Get_RebarDia(name);
      t << shared.Get_RebarSymbol("KS01(RC)", name, 1);
      // The key also varies the other arguments: key 7 passes 1 as the last argument of Get_Wc,
      // 37.0 to Get_Ec and 2 to Get_g.
      t << shared.Get_Wc("KS01(RC)", "C24", 24.0, key % 2) << shared.Get_Ec("EN(RC)", "C30/37", 30.0 + key);
      t << CZyrMatlDB::Get_g(key % 5);
    });
  }
  ExpectSameOnThreads(calls);
}

// Separate databases, each built and queried by one call (the lookups switch the object's own
// unit state), do not meet: the grades come out as a database built alone gives them.
TEST(MaterialThreads, SeparateDatabasesBuiltAndQueriedAtOnceGiveTheSerialValues) {
  struct Query {
    const char* steelCode;
    const char* steel;
    const char* concreteCode;
    const char* concrete;
    // Unit indices: 2, 0 is N and mm; 5, 3 is kips and inches; 3, 2 is kN and m.
    int nForce, nLength;
  };
  const std::vector<Query> queries = {{"KS(S)", "SS41", "KS01(RC)", "C24", 2, 0},
                                      {"ASTM(S)", "A36", "EN(RC)", "C30/37", 5, 3},
                                      {"EN05(S)", "S275", "CSA(RC)", "C30", 3, 2}};
  {
    // Every query finds its grades, so the threads run the lookups' found paths.
    CZyrMatlDB db;
    db.Initialize();
    for (const Query& q : queries) {
      CString steelCode(q.steelCode), steel(q.steel), concreteCode(q.concreteCode), concrete(q.concrete);
      T_ZYR_MATL_STEEL s;
      T_ZYR_MATL_CONCRETE c;
      EXPECT_EQ(db.GetSteelData(steelCode, steel, s, 0), 1) << q.steel;
      EXPECT_EQ(db.GetConcreteData(concreteCode, concrete, c, 0), 1) << q.concrete;
    }
  }
  std::vector<TracedCall> calls;
  for (const Query& q : queries) {
    // The query is copied and the database is created inside the call, so each run builds and
    // changes an object of its own.
    calls.push_back([q](Trace& t) {
      CZyrMatlDB db;
      db.Initialize();
      // Length comes first here but force comes first in GetSteelDataByUnit below; for the second
      // query that is 3, 5 against 5, 3.
      db.Create_RebarData(q.nLength, q.nForce, 1, 0, 0);
      CString steelCode(q.steelCode), steel(q.steel), concreteCode(q.concreteCode), concrete(q.concrete);
      T_ZYR_MATL_STEEL s;
      t << db.GetSteelData(steelCode, steel, s, 0) << s.dFy[0] << s.dFy[5] << s.dFu << s.dEs;
      t << db.GetSteelDataByUnit(steelCode, steel, q.nForce, q.nLength, s, 0) << s.dFy[0] << s.dFy[5] << s.dFu << s.dEs;
      T_ZYR_MATL_CONCRETE c;
      t << db.GetConcreteData(concreteCode, concrete, c, 0) << c.dEc << c.dFc << c.dWc;
      T_ZYR_MATL_REBAR r;
      // Left empty, the name selects the first rebar grade of the code.
      CString first;
      t << db.GetRebarData(concreteCode, first, r) << r.dFy << r.dEs;
      CArray<CString, CString&> names;
      db.GetSteelNameList(steelCode, names);
      t << static_cast<int>(names.GetSize());
      for (int key = 0; key < 6; ++key) t << db.Get_RebarDia(key) << db.Get_RebarArea(key);
    });
  }
  ExpectSameOnThreads(calls, 1);
}

}  // namespace
