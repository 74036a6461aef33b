// Design-code names and ids: every table both ways, unknown names, method groups, engine
// codes and default units.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Table = std::vector<std::pair<const char*, int>>;

// Names match character for character, and an id has meaning only within its own table:
// "AASHTO-LRFD02" is 51 here but 151 in kConc, and "USERDEFINED" ends each table that has it with
// a different id.
const Table kSteel = {
    {"AIK-ASD83", 1},        {"AISC-ASD89", 2},      {"AISC-LRFD93", 3},      {"AISC-LRFD2K", 12},
    {"AIK-LSD97", 4},        {"KSCE-ASD96", 5},      {"BS5950-90", 6},        {"BS5950-2K", 19},
    {"Eurocode3", 7},        {"Eurocode3:05", 21},   {"IS:800-1984", 15},     {"AISI-CFSD86", 8},
    {"AIK-CFSD98", 9},       {"AIJ-ASD02", 10},      {"GBJ17-88", 13},        {"GB50017-03", 18},
    {"AASHTO-LRFD02", 51},   {"AASHTO-LRFD12", 62},  {"JTJ025-86", 52},       {"CSA-S16-01", 14},
    {"AASHTO-LFD96", 53},    {"TWN-BRG-LSD90", 54},  {"TWN-ASD90", 16},       {"TWN-LSD90", 17},
    {"AASHTO-ASD96", 55},    {"TWN-BRG-ASD90", 56},  {"KSSC-ASD03", 20},      {"KSSC-LSD09", 23},
    {"KSSC-LSD15", 34},      {"KSCE-ASD05", 57},     {"KSCE-ASD10", 60},      {"KSCE-RAIL-ASD04", 58},
    {"KSCE-RAIL-ASD11", 61}, {"KEPCO97-1111", 11},   {"KSCE-LSD12", 59},      {"AISC-LRFD05", 24},
    {"AISC-LRFD05M", 29},    {"AISC-LRFD10", 30},    {"AISC-LRFD10M", 31},    {"AISC-ASD05", 25},
    {"AISC-ASD10", 32},      {"AISC-ASD05M", 28},    {"USERDEFINED", 100000},
};

// Three composite names, "AIK-SRC2K", "AIJ-SRC01" and "TWN-SRC92", sit among the concrete names
// and keep the ids 202, 203 and 205 they have in kSrc. Ids therefore have to be unique within a
// table, not across tables.
const Table kConc = {
    {"KSCE-USD96", 104},        {"KCI-USD99", 105},          {"KSCE-USD05", 117},      {"KSCE-RAIL-USD04", 118},
    {"KCI-USD07", 121},         {"KCI-USD12", 124},          {"KSCE-LSD12", 166},      {"KSCE-USD10", 167},
    {"KSCE-RAIL-USD11", 168},   {"JTJ023-85", 152},          {"AASHTO-LRFD02", 151},   {"AASHTO-LRFD07", 157},
    {"AASHTO-LRFD12", 169},     {"ACI318-02", 112},          {"IRC:21-2000", 153},     {"CSA-S6-00", 154},
    {"AASHTO-LFD96", 155},      {"TWN-BRG-LSD90", 156},      {"AIK-SRC2K", 202},       {"AIJ-SRC01", 203},
    {"TWN-SRC92", 205},         {"ACI318-89", 101},          {"ACI318-95", 103},       {"ACI318-99", 106},
    {"ACI318-05", 120},         {"ACI318-08", 170},          {"ACI318-11", 171},       {"ACI318-08M", 173},
    {"ACI318-11M", 174},        {"AIK-USD94", 102},          {"KCI-USD03", 116},       {"TWN-USD92", 115},
    {"AIK-WSD2K", 107},         {"AIJ-WSD99", 108},          {"BS8110-97", 109},       {"Eurocode2", 110},
    {"Eurocode2:04", 119},      {"Eurocode2-2:05", 122},     {"IS456:2000", 114},      {"GB50010-02", 111},
    {"GB50010-10", 123},        {"CSA-A23.3-94", 113},       {"JTG D60-04", 161},      {"JTG D62-04", 162},
    {"TB 10002.1-05", 163},     {"TB 10002.3-05", 164},      {"JTG/B02-01-2008", 165}, {"SNiP 2.05.03-84*", 175},
    {"SP 35.13330.2011", 176},  {"SNiP 2.05.03-84*(MKS)", 177}, {"SP 35.13330.2011(MKS)", 178},
    {"IRC:112-2011", 179},      {"USERDEFINED", 100100},
};

// The separator tells names apart: "KSSC_LSD09" is 207 here, while "KSSC-LSD09" is 23 in kSteel
// and unknown to this look-up.
const Table kSrc = {
    {"SSRC79", 201},       {"AIK-SRC2K", 202},    {"AIJ-SRC01", 203},    {"JGJ138-01", 204},
    {"TWN-SRC92", 205},    {"KSSC_LSD09", 207},   {"KSSC_LSD15", 212},   {"AISC-LRFD05", 208},
    {"AISC-LRFD05M", 209}, {"AISC-LRFD10", 210},  {"AISC-LRFD10M", 211}, {"USERDEFINED", 100200},
};

const Table kAlu = {
    {"AA-ASD67", 301},  {"AA-ASD05", 302},  {"AA-ASD10", 303},   {"AA-LRFD05", 304},  {"AA-LRFD10", 305},
    {"AA-ASD05M", 306}, {"AA-ASD10M", 307}, {"AA-LRFD05M", 308}, {"AA-LRFD10M", 309},
};

// Several of these names are also concrete names with another id, for example "JTG D62-04", which
// is 3003 here and 162 in kConc. The caller has to pick the look-up that fits the kind of design.
const Table kPsc = {
    {"JSCE02", 3001},          {"KSCE-USD03", 3002},    {"JTG D62-04", 3003},    {"KSCE-USD05", 3004},
    {"KSCE-RAIL-USD04", 3005}, {"TB 10002.3-05", 3006}, {"AASHTO-LRFD08", 3009}, {"Eurocode2-2:05", 3010},
    {"IRC:112-2011", 3022},    {"KSCE-LSD12", 3016},    {"USERDEFINED", 103000},
};

// "KSCE-RAIL-USD04" has three ids, depending on the look-up: 5002 here, 3005 in kPsc and 118 in
// kConc.
const Table kFdn = {{"KGS-STRUCTURE-09", 5001}, {"KSCE-RAIL-USD04", 5002}, {"KSCE-USD08", 5003}};

using LookUp = int (*)(CString, int&);

// Every name gives its id (answer 1); no two names share an id within a table.
void expectTable(LookUp fn, const Table& table) {
  // Maps each id to the first name that used it, so a clash can report both names.
  std::map<int, std::string> seen;
  for (const auto& [name, id] : table) {
    // No table holds -5, so a look-up that answers 1 without writing the id fails the next check.
    int got = -5;
    EXPECT_EQ(fn(CString(name), got), 1) << name;
    EXPECT_EQ(got, id) << name;
    // emplace leaves an existing entry alone and reports false, so the message still finds the
    // earlier name under that id.
    EXPECT_TRUE(seen.emplace(id, name).second) << name << " repeats the id of " << seen[id];
  }
}

}  // namespace

TEST(DesignCodes, EveryNameOfTheZeroingTables) {
  expectTable(&CZyrBase_Tool::Get_SteelCodeID, kSteel);
  expectTable(&CZyrBase_Tool::Get_ConcCodeID, kConc);
  expectTable(&CZyrBase_Tool::Get_SrcCodeID, kSrc);
  expectTable(&CZyrBase_Tool::Get_AluCodeID, kAlu);
  // The cold-form look-up shares the name and id 9 with the steel table.
  expectTable(&CZyrBase_Tool::Get_ColdFormCodeID, {{"AIK-CFSD98", 9}});
  expectTable(&CZyrBase_Tool::Get_ScCodeID, {{"KEPIC-SNG10", 501}});
}

// A failed look-up answers 0 and asserts once in all six functions, but the id differs: the first
// four overwrite it with 0, the last two leave the caller's value. Code that ignores the answer
// would go on with a stale id after those two.
TEST(DesignCodes, UnknownNamesZeroTheIdOrKeepIt) {
  struct Case {
    LookUp fn;
    const char* name;
    int expectId;  // from a preset of 7
  };
  // The trailing space in "ACI318-02 " shows that names are not trimmed. "AISI-CFSD86" is a valid
  // steel name, id 8, that the cold-form look-up does not know.
  const Case cases[] = {
      {&CZyrBase_Tool::Get_SteelCodeID, "aisc-lrfd93", 0},  // case matters
      {&CZyrBase_Tool::Get_ConcCodeID, "ACI318-02 ", 0},
      {&CZyrBase_Tool::Get_SrcCodeID, "KSSC-LSD09", 0},  // the SRC table writes an underscore
      {&CZyrBase_Tool::Get_AluCodeID, "USERDEFINED", 0},  // no user-defined entry
      {&CZyrBase_Tool::Get_ColdFormCodeID, "AISI-CFSD86", 7},
      {&CZyrBase_Tool::Get_ScCodeID, "", 7},
  };
  for (const Case& c : cases) {
    // A recorder for each case keeps the expected count at 1 instead of a running total.
    zyrtest::AssertRecorder asserts;
    int id = 7;
    EXPECT_EQ(c.fn(CString(c.name), id), 0) << c.name;
    EXPECT_EQ(id, c.expectId) << c.name;
    EXPECT_EQ(asserts.count(), 1) << c.name;
  }
}

// These two answer the id after the look-up.
TEST(DesignCodes, PscAndFoundationAnswerTheId) {
  for (const auto& [name, id] : kPsc) {
    int got = 7;
    EXPECT_EQ(CZyrBase_Tool::Get_PscCodeID(CString(name), got), id) << name;
    EXPECT_EQ(got, id);
  }
  for (const auto& [name, id] : kFdn) {
    int got = 7;
    EXPECT_EQ(CZyrBase_Tool::Get_FdnCodeID(CString(name), got), id) << name;
    EXPECT_EQ(got, id);
  }
  // On an unknown name the answer is whatever the id variable held before, here 7, so the return
  // value alone does not reveal a failure. "KSCE-USD05" is a PSC name (3004) but not a foundation
  // name.
  zyrtest::AssertRecorder asserts;
  int got = 7;
  EXPECT_EQ(CZyrBase_Tool::Get_PscCodeID(CString("KSCE-LSD15"), got), 7);
  EXPECT_EQ(got, 7);
  EXPECT_EQ(CZyrBase_Tool::Get_FdnCodeID(CString("KSCE-USD05"), got), 7);
  EXPECT_EQ(asserts.count(), 2);
}

TEST(DesignCodes, CodeIdShortcuts) {
  EXPECT_EQ(CZyrBase_Tool::GetCodeID_STL("USERDEFINED"), 100000);
  EXPECT_EQ(CZyrBase_Tool::GetCodeID_RCS("KCI-USD12"), 124);
  EXPECT_EQ(CZyrBase_Tool::GetCodeID_SRC("JGJ138-01"), 204);
  EXPECT_EQ(CZyrBase_Tool::GetCodeID_CFS("AIK-CFSD98"), 9);
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(CZyrBase_Tool::GetCodeID_STL("nothing"), 0);
  // The shortcut answers 0 even though Get_ColdFormCodeID itself leaves the id as it was. Each
  // unknown name costs two assertions, hence 4 for the two calls.
  EXPECT_EQ(CZyrBase_Tool::GetCodeID_CFS("nothing"), 0);
  EXPECT_EQ(asserts.count(), 4);  // the look-up's and their own
}

// The three lists share no id, so checking every id against all three predicates also proves that
// no tested id belongs to two groups.
TEST(DesignCodes, DesignMethodGroups) {
  const std::vector<int> usd = {101, 102, 103, 104, 105, 106, 112, 115, 116, 117, 118,
                                120, 121, 124, 167, 168, 170, 171, 173, 174, 205};
  const std::vector<int> wsd = {107, 108, 153, 201, 202, 203};
  // 159 and 172 belong to the group although no name table above yields them. Of the PSC ids only
  // 3022 is in it, and the concrete ids 161, 163 and 164 are in none of the three.
  const std::vector<int> lsd = {109, 110, 111, 113, 114, 119, 122, 123, 151, 152, 154, 155, 156, 157, 159,
                                162, 165, 166, 169, 172, 175, 176, 177, 178, 179, 204, 3022};
  auto member = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end() ? 1 : 0; };
  // Every id from 0 to 400 and around 3022, plus the steel and PSC ids.
  std::vector<int> ids;
  // The sweep also covers gaps between ids and the low steel ids, for which all three predicates
  // must answer 0.
  for (int id = 0; id <= 400; ++id) ids.push_back(id);
  for (int id : {3001, 3016, 3021, 3022, 3023, 100000, 100100, 103000, -1}) ids.push_back(id);
  for (int id : ids) {
    EXPECT_EQ(CZyrBase_Tool::IsUSD(id), member(usd, id)) << id;
    EXPECT_EQ(CZyrBase_Tool::IsWSD(id), member(wsd, id)) << id;
    EXPECT_EQ(CZyrBase_Tool::IsLSD(id), member(lsd, id)) << id;
  }
}

TEST(DesignCodes, EngineCodes) {
  // Short ids mostly map to 3000 plus the id, but 17 gives 3016, not 3017. 3013 and 3022 are
  // already engine codes and come back unchanged.
  const std::pair<int, int> table[] = {{1, 3001}, {2, 3002},  {3, 3003},  {4, 3004},    {5, 3005},    {6, 3006},
                                       {9, 3009}, {10, 3010}, {17, 3016}, {22, 3022},   {3013, 3013}, {3022, 3022}};
  for (const auto& [id, engine] : table) EXPECT_EQ(CZyrBase_Tool::Get_ZyrCode4Engine(id), engine) << id;
  zyrtest::AssertRecorder asserts;
  EXPECT_EQ(CZyrBase_Tool::Get_ZyrCode4Engine(7), 0);
  // 3016 is a result, the one for 17, yet it is refused as an input, unlike 3022.
  EXPECT_EQ(CZyrBase_Tool::Get_ZyrCode4Engine(3016), 0);
  EXPECT_EQ(asserts.count(), 2);
}

TEST(DesignCodes, DefaultUnitSettings) {
  struct Case {
    int id;
    int length;
    int force;
    int assertions;
  };
  // An id without units of its own, such as 3, gets the same length 0 and force 2 as 20, 23 and
  // 34, but with one assertion.
  const Case cases[] = {{9, 1, 1, 0}, {20, 0, 2, 0}, {23, 0, 2, 0}, {34, 0, 2, 0}, {3, 0, 2, 1}};
  for (const Case& c : cases) {
    zyrtest::AssertRecorder asserts;
    T_ZYR_UNIT_INDEX unit;
    // Every preset differs from the value expected afterwards, so a field the call fails to write
    // shows up, the reserved ones included.
    unit.bUserUnit = 0;
    unit.nUnitSystem = 2;
    unit.nLengthUnit = 4;
    unit.nForceUnit = 5;
    unit.nReserved1 = unit.nReserved2 = 9;
    CZyrBase_Tool::GetUnitSystemByCode(unit, c.id);
    EXPECT_EQ(unit.bUserUnit, 1) << c.id;
    EXPECT_EQ(unit.nUnitSystem, 1) << c.id;
    EXPECT_EQ(unit.nLengthUnit, c.length) << c.id;
    EXPECT_EQ(unit.nForceUnit, c.force) << c.id;
    EXPECT_EQ(unit.nReserved1, 0) << c.id;
    EXPECT_EQ(unit.nReserved2, 0) << c.id;
    EXPECT_EQ(asserts.count(), c.assertions) << c.id;
  }
}
