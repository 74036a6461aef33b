// The parsing entry points on outputs a host reuses: each is called on fresh outputs and on
// outputs that already hold something. A text that is read leaves exactly what it leaves in
// fresh outputs (arrays emptied first, never appended to); a text that is refused leaves the
// outputs as they were, except where the entry sets them to 0 on a refusal.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "zyrbase/parser/Zyr_StrParser.h"

namespace {

// Which outputs an entry writes.
enum class Kind { Count, Number, Pair, Position, Values, Ints, Unsigned };

// The outputs of every entry: a call uses the ones it takes. (The operator code of a position
// is set whenever the text parses, even where the numbers are refused.)
struct Outputs {
  int n = 0;
  double d[3] = {0, 0, 0};
  unsigned int op = 0;
  CArray<double, double> values;
  CArray<int, int> ints;
  CArray<unsigned int, unsigned int> uints;

  void fillWithJunk() {
    n = 77;
    d[0] = 77, d[1] = 78, d[2] = 79;
    op = 55;
    for (int k = 0; k < 3; ++k) {
      values.Add(770.0 + k);
      ints.Add(770 + k);
      uints.Add(770u + k);
    }
  }

  // The outputs an entry writes, to the last bit.
  std::string text(Kind kind) const {
    std::string s;
    char buf[64];
    auto num = [&](double v) {
      std::snprintf(buf, sizeof buf, " %.17g", v);
      s += buf;
    };
    switch (kind) {
      case Kind::Count:
        num(n);
        break;
      case Kind::Number:
        num(d[0]);
        break;
      case Kind::Pair:
        num(d[0]), num(d[1]);
        break;
      case Kind::Position:
        num(d[0]), num(d[1]), num(d[2]);
        break;
      case Kind::Values:
        for (int i = 0; i < values.GetSize(); ++i) num(values[i]);
        break;
      case Kind::Ints:
        for (int i = 0; i < ints.GetSize(); ++i) num(ints[i]);
        break;
      case Kind::Unsigned:
        for (int i = 0; i < uints.GetSize(); ++i) num(uints[i]);
        break;
    }
    return s;
  }
};

// What a refusal leaves: the outputs as they were, or (for the two entries that say so) zeros.
enum class OnRefusal { Unchanged, Zeroed };

struct Entry {
  const char* name;
  std::function<int(CString&, Outputs&)> run;
  Kind kind;
  OnRefusal refusal;
};

const Entry kEntries[] = {
    {"GetNumberOfTimes", [](CString& t, Outputs& o) { return CZyr_StrParser::GetNumberOfTimes(t, o.n); }, Kind::Count,
     OnRefusal::Zeroed},
    {"GetINumber", [](CString& t, Outputs& o) { return CZyr_StrParser::GetINumber(t, o.n); }, Kind::Count,
     OnRefusal::Unchanged},
    {"GetFloatNumber", [](CString& t, Outputs& o) { return CZyr_StrParser::GetFloatNumber(t, o.d[0]); }, Kind::Number,
     OnRefusal::Unchanged},
    {"Get2FloatNumber", [](CString& t, Outputs& o) { return CZyr_StrParser::Get2FloatNumber(t, o.d[0], o.d[1]); },
     Kind::Pair, OnRefusal::Unchanged},
    {"GetPosition", [](CString& t, Outputs& o) { return CZyr_StrParser::GetPosition(t, o.d[0], o.d[1], o.d[2]); },
     Kind::Position, OnRefusal::Unchanged},
    {"GetEQDistance", [](CString& t, Outputs& o) { return CZyr_StrParser::GetEQDistance(t, o.d[0], o.d[1], o.d[2]); },
     Kind::Position, OnRefusal::Zeroed},
    {"GetDirectionVector",
     [](CString& t, Outputs& o) { return CZyr_StrParser::GetDirectionVector(t, o.d[0], o.d[1], o.d[2]); },
     Kind::Position, OnRefusal::Zeroed},
    {"GetUEDistance", [](CString& t, Outputs& o) { return CZyr_StrParser::GetUEDistance(t, o.values); }, Kind::Values,
     OnRefusal::Unchanged},
    {"GetNodeList", [](CString& t, Outputs& o) { return CZyr_StrParser::GetNodeList(t, o.ints); }, Kind::Ints,
     OnRefusal::Unchanged},
    {"GetNodeList unsigned", [](CString& t, Outputs& o) { return CZyr_StrParser::GetNodeList(t, o.uints); },
     Kind::Unsigned, OnRefusal::Unchanged},
    {"ParsingPositionXYZList",
     [](CString& t, Outputs& o) { return CZyr_StrParser::ParsingPositionXYZList(t, o.values); }, Kind::Values,
     OnRefusal::Unchanged},
    {"ParsingListByTo", [](CString& t, Outputs& o) { return CZyr_StrParser::ParsingListByTo(t, o.ints); }, Kind::Ints,
     OnRefusal::Unchanged},
    {"ParsingPositionNOp polar",
     [](CString& t, Outputs& o) { return CZyr_StrParser::ParsingPositionNOp(t, o.d[0], o.d[1], o.d[2], o.op, 2); },
     Kind::Position, OnRefusal::Unchanged},
};

// Texts that each entry reads or refuses: numbers, lists, repetitions, ranges, points,
// relative positions, names, syntax errors and a repetition past the limit.
const char* const kTexts[] = {"",
                              "3",
                              "7/2",
                              "1 2 3",
                              "1,2",
                              "-1 2",
                              "2@1.5, 3",
                              "1 TO 5",
                              "1 TO 9 BY 2",
                              "[1 2 3][4 5 6]",
                              "[1 2 3] FOO",
                              "@1,2",
                              "@A",
                              "FOO",
                              "1 + * 2",
                              "3@",
                              "2000000000@1"};

TEST(ParserDirtyOutputs, EntriesReplaceOrKeepWhatTheOutputsHeld) {
  for (const Entry& e : kEntries) {
    for (const char* t : kTexts) {
      Outputs fresh, dirty, junk;
      dirty.fillWithJunk();
      junk.fillWithJunk();
      CString t1(t), t2(t);
      const int r1 = e.run(t1, fresh);
      const int r2 = e.run(t2, dirty);
      EXPECT_EQ(r1, r2) << e.name << " of '" << t << "'";
      // Refusals that zero their outputs leave what the fresh outputs start with.
      const bool bAsFresh = r1 == 1 || e.refusal == OnRefusal::Zeroed;
      EXPECT_EQ(dirty.text(e.kind), (bAsFresh ? fresh : junk).text(e.kind))
          << e.name << " of '" << t << "', answer " << r1;
    }
  }
}

TEST(ParserDirtyOutputs, UniqueNameOverwritesTheResultOrLeavesIt) {
  CStringArray names;
  names.Add("A-(Copy1)");
  CString result("old name");
  EXPECT_EQ(CZyr_StrParser::MakeUniqueName(names, CString(""), result), 0);
  EXPECT_EQ(result.str(), "old name");
  EXPECT_EQ(CZyr_StrParser::MakeUniqueName(names, CString("A"), result), 1);
  EXPECT_EQ(result.str(), "A-(Copy2)");
}

}  // namespace
