// Design-code names and ids: the name tables of each design field (compared exactly and
// case-sensitively, in table order), the design-method groups of ids, the analysis-engine
// codes and the default unit setting of a code.
#include <iterator>

#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

// Turns a design-code name into a numeric id and answers questions about ids. A name passes from a
// public function through lookUp to findCode on the table of one design field; codeIdOf wraps the
// same functions for callers that want the id as the return value. The resulting id can then be
// given to the method tests, the engine mapping or the unit setting, which search by number and
// know nothing of names. The tables are constant, so calls share no changing state.
struct CodeName {
  const char* name;
  int id;
};

// An id depends on the field as well as the name: "AASHTO-LRFD12" is 62 here but 169 in the
// concrete table. "USERDEFINED" likewise has a different id in each of the four tables that list
// it.
constexpr CodeName kSteelCodes[] = {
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

// "AIK-SRC2K", "AIJ-SRC01" and "TWN-SRC92" also appear in the SRC table and carry the same ids
// there (202, 203, 205), so keep both entries in step.
constexpr CodeName kConcCodes[] = {
    {"KSCE-USD96", 104},       {"KCI-USD99", 105},          {"KSCE-USD05", 117},
    {"KSCE-RAIL-USD04", 118},  {"KCI-USD07", 121},          {"KCI-USD12", 124},
    {"KSCE-LSD12", 166},       {"KSCE-USD10", 167},         {"KSCE-RAIL-USD11", 168},
    {"JTJ023-85", 152},        {"AASHTO-LRFD02", 151},      {"AASHTO-LRFD07", 157},
    {"AASHTO-LRFD12", 169},    {"ACI318-02", 112},          {"IRC:21-2000", 153},
    {"CSA-S6-00", 154},        {"AASHTO-LFD96", 155},       {"TWN-BRG-LSD90", 156},
    {"AIK-SRC2K", 202},        {"AIJ-SRC01", 203},          {"TWN-SRC92", 205},
    {"ACI318-89", 101},        {"ACI318-95", 103},          {"ACI318-99", 106},
    {"ACI318-05", 120},        {"ACI318-08", 170},          {"ACI318-11", 171},
    {"ACI318-08M", 173},       {"ACI318-11M", 174},         {"AIK-USD94", 102},
    {"KCI-USD03", 116},        {"TWN-USD92", 115},          {"AIK-WSD2K", 107},
    {"AIJ-WSD99", 108},        {"BS8110-97", 109},          {"Eurocode2", 110},
    {"Eurocode2:04", 119},     {"Eurocode2-2:05", 122},     {"IS456:2000", 114},
    {"GB50010-02", 111},       {"GB50010-10", 123},         {"CSA-A23.3-94", 113},
    {"JTG D60-04", 161},       {"JTG D62-04", 162},         {"TB 10002.1-05", 163},
    {"TB 10002.3-05", 164},    {"JTG/B02-01-2008", 165},    {"SNiP 2.05.03-84*", 175},
    {"SP 35.13330.2011", 176}, {"SNiP 2.05.03-84*(MKS)", 177}, {"SP 35.13330.2011(MKS)", 178},
    {"IRC:112-2011", 179},     {"USERDEFINED", 100100},
};

// The two KSSC names are written with an underscore here, with a hyphen in the steel table.
constexpr CodeName kSrcCodes[] = {
    {"SSRC79", 201},      {"AIK-SRC2K", 202},     {"AIJ-SRC01", 203},    {"JGJ138-01", 204},
    {"TWN-SRC92", 205},   {"KSSC_LSD09", 207},    {"KSSC_LSD15", 212},   {"AISC-LRFD05", 208},
    {"AISC-LRFD05M", 209}, {"AISC-LRFD10", 210},  {"AISC-LRFD10M", 211}, {"USERDEFINED", 100200},
};

// There is no "USERDEFINED" entry here, so that name counts as unknown for aluminium.
constexpr CodeName kAluCodes[] = {
    {"AA-ASD67", 301},  {"AA-ASD05", 302},  {"AA-ASD10", 303},   {"AA-LRFD05", 304},  {"AA-LRFD10", 305},
    {"AA-ASD05M", 306}, {"AA-ASD10M", 307}, {"AA-LRFD05M", 308}, {"AA-LRFD10M", 309},
};

// Names shared with the concrete table get their own ids here: "Eurocode2-2:05" is 3010, against
// 122 there.
constexpr CodeName kPscCodes[] = {
    {"JSCE02", 3001},         {"KSCE-USD03", 3002},     {"JTG D62-04", 3003},    {"KSCE-USD05", 3004},
    {"KSCE-RAIL-USD04", 3005}, {"TB 10002.3-05", 3006}, {"AASHTO-LRFD08", 3009}, {"Eurocode2-2:05", 3010},
    {"IRC:112-2011", 3022},   {"KSCE-LSD12", 3016},     {"USERDEFINED", 103000},
};

// The steel table lists this name with the same id 9, so the id alone does not tell which look-up
// produced it.
constexpr CodeName kColdFormCodes[] = {{"AIK-CFSD98", 9}};
constexpr CodeName kFdnCodes[] = {{"KGS-STRUCTURE-09", 5001}, {"KSCE-RAIL-USD04", 5002}, {"KSCE-USD08", 5003}};
constexpr CodeName kScCodes[] = {{"KEPIC-SNG10", 501}};

// Closed ranges of ids.
struct IdRange {
  int first;
  int last;
};

// The three range tables do not overlap, so an id belongs to at most one method; keep it so when
// adding ranges. Many ids belong to none, such as the steel ids below 101 or 161 from the concrete
// table, and all three tests answer 0 for them.
constexpr IdRange kUsdIds[] = {{101, 106}, {112, 112}, {115, 118}, {120, 121}, {124, 124}, {167, 168},
                               {170, 171}, {173, 174}, {205, 205}};
constexpr IdRange kWsdIds[] = {{107, 108}, {153, 153}, {201, 203}};
constexpr IdRange kLsdIds[] = {{109, 111}, {113, 114}, {119, 119}, {122, 123}, {151, 152}, {154, 157},
                               {159, 159}, {162, 162}, {165, 166}, {169, 169}, {172, 172}, {175, 179},
                               {204, 204}, {3022, 3022}};

struct EngineCode {
  int id;
  int engine;
};

// Ids are matched singly, not by range: 17 gives 3016 and 22 gives 3022, while 3013 and 3022 map
// to themselves.
constexpr EngineCode kEngineCodes[] = {{1, 3001},  {2, 3002},  {3, 3003},  {4, 3004},       {5, 3005},      {6, 3006},
                                       {9, 3009},  {10, 3010}, {17, 3016}, {22, 3022},      {3013, 3013},   {3022, 3022}};

// The first entry whose name equals strName exactly, or null.
template <size_t N>
const CodeName* findCode(const CodeName (&table)[N], const CString& strName) {
  // The returned pointer refers to a table with static lifetime, so it stays valid after the call.
  for (const CodeName& entry : table)
    if (strName.str() == entry.name) return &entry;
  return nullptr;
}

// Writes the id of a listed name and answers 1; otherwise asserts, writes 0 or leaves the id
// as it was, and answers 0.
template <size_t N>
int lookUp(const CodeName (&table)[N], const CString& strName, int& nID, bool bZeroWhenUnknown) {
  const CodeName* entry = findCode(table, strName);
  if (entry == nullptr) {
    // The condition is already false at this point, so every unknown name is reported; the lines
    // below settle the result wherever the assert lets execution go on.
    ZYR_ASSERT(entry != nullptr);
    // With the flag false the caller's value survives, which Get_PscCodeID and Get_FdnCodeID rely
    // on for their answer.
    if (bZeroWhenUnknown) nID = 0;
    return 0;
  }
  nID = entry->id;
  return 1;
}

template <size_t N>
int inRanges(const IdRange (&ranges)[N], int nID) {
  // Both ends count: 118 lies in {115, 118}, 119 does not. The ranges need no particular order.
  for (const IdRange& r : ranges)
    if (nID >= r.first && nID <= r.last) return 1;
  return 0;
}

// The id of a name through a look-up function, 0 when the name is unknown.
int codeIdOf(int (*lookUpFn)(CString, int&), const CString& strName) {
  // The start value matters because Get_ColdFormCodeID leaves nID alone for an unknown name.
  int nID = 0;
  const int found = lookUpFn(strName, nID);
  ZYR_ASSERT(found != 0);
  return found ? nID : 0;
}

}  // namespace

int CZyrBase_Tool::Get_SteelCodeID(CString strName, int& nID) { return lookUp(kSteelCodes, strName, nID, true); }
int CZyrBase_Tool::Get_ConcCodeID(CString strName, int& nID) { return lookUp(kConcCodes, strName, nID, true); }
int CZyrBase_Tool::Get_SrcCodeID(CString strName, int& nID) { return lookUp(kSrcCodes, strName, nID, true); }
int CZyrBase_Tool::Get_AluCodeID(CString strName, int& nID) { return lookUp(kAluCodes, strName, nID, true); }

int CZyrBase_Tool::Get_ColdFormCodeID(CString strName, int& nID) {
  return lookUp(kColdFormCodes, strName, nID, false);
}

int CZyrBase_Tool::Get_ScCodeID(CString strName, int& nID) { return lookUp(kScCodes, strName, nID, false); }

int CZyrBase_Tool::Get_PscCodeID(CString strName, int& nID) {
  // The found flag is dropped, so an unknown name returns whatever nID held on entry. A caller
  // that must detect this sets nID to an unlisted value such as 0 first.
  lookUp(kPscCodes, strName, nID, false);
  return nID;
}

int CZyrBase_Tool::Get_FdnCodeID(CString strName, int& nID) {
  lookUp(kFdnCodes, strName, nID, false);
  return nID;
}

// The look-up functions are static members, so their addresses are plain function pointers and fit
// codeIdOf's parameter.
int CZyrBase_Tool::GetCodeID_STL(CString strName) { return codeIdOf(&Get_SteelCodeID, strName); }
int CZyrBase_Tool::GetCodeID_RCS(CString strName) { return codeIdOf(&Get_ConcCodeID, strName); }
int CZyrBase_Tool::GetCodeID_SRC(CString strName) { return codeIdOf(&Get_SrcCodeID, strName); }
int CZyrBase_Tool::GetCodeID_CFS(CString strName) { return codeIdOf(&Get_ColdFormCodeID, strName); }

int CZyrBase_Tool::IsUSD(int nID) { return inRanges(kUsdIds, nID); }
int CZyrBase_Tool::IsWSD(int nID) { return inRanges(kWsdIds, nID); }
int CZyrBase_Tool::IsLSD(int nID) { return inRanges(kLsdIds, nID); }

int CZyrBase_Tool::Get_ZyrCode4Engine(int nID) {
  for (const EngineCode& entry : kEngineCodes)
    if (entry.id == nID) return entry.engine;
  // A negated string literal is always false, so reaching this line triggers the assert and shows
  // the text.
  ZYR_ASSERT(!"design code without an engine code");
  return 0;
}

void CZyrBase_Tool::GetUnitSystemByCode(T_ZYR_UNIT_INDEX& unit, int nID) {
  // Reset first, so that the settings below are applied on top of the initial values.
  unit.Initialize();
  // Set before the switch, hence also for an id without a case, which keeps the initial length and
  // force units.
  unit.bUserUnit = 1;
  switch (nID) {
    case 9:  // centimetres and tonnes-force
      unit.nLengthUnit = 1;
      unit.nForceUnit = 1;
      break;
    // These are the steel ids of "KSSC-ASD03", "KSSC-LSD09" and "KSSC-LSD15"; the SRC ids 207 and
    // 212 take the default branch.
    case 20:
    case 23:
    case 34:  // millimetres and newtons
      unit.nLengthUnit = 0;
      unit.nForceUnit = 2;
      break;
    default:
      ZYR_ASSERT(!"design code without a default unit setting");
      break;
  }
}
