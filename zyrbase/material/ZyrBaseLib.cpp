// CZyrBaseLib: the bar-name tables of the rebar-size families and their copies into string
// arrays.
#include "zyrbase/material/ZyrBaseLib.h"

#include <span>

// Keeps one constant table of bar names per rebar-size family and copies a table into the caller's
// string array, through two file-local helpers that either append or clear first and then append.
// The functions share no state beyond these tables, so calls need no order. Position carries
// meaning: "D13" at index 2 goes with key 3, so inserting or reordering a name shifts the keys
// after it.
const char* const CZyrBaseLib::m_aRB11Name[15] = {"D6",  "D10", "D13", "D16", "D19", "D22", "D25", "D29",
                                                  "D32", "D35", "D38", "D41", "D43", "D51", "D57"};
const char* const CZyrBaseLib::m_aRB12Name[13] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29",
                                                  "D32", "D36", "D39", "D43", "D50", "D57"};
// The numbers skip from #11 to #14 and #18, so a key is not the bar number: "#14" has key 10.
const char* const CZyrBaseLib::m_aRB21Name[11] = {"#3", "#4", "#5",  "#6",  "#7", "#8",
                                                  "#9", "#10", "#11", "#14", "#18"};
const char* const CZyrBaseLib::m_aRB31Name[14] = {"P5",  "P6",  "P7",  "P8",  "P9",  "P10", "P11",
                                                  "P12", "P13", "P16", "P20", "P25", "P32", "P40"};
const char* const CZyrBaseLib::m_aRB32Name[13] = {"P6",  "P8",  "P10", "P12", "P16", "P18", "P20",
                                                  "P22", "P25", "P28", "P32", "P36", "P40"};
const char* const CZyrBaseLib::m_aRB33Name[17] = {"P4",  "P5",  "P6",  "P8",  "P10", "P12", "P14", "P16", "P18",
                                                  "P20", "P22", "P24", "P26", "P30", "P32", "P36", "P40"};
const char* const CZyrBaseLib::m_aRB41Name[16] = {"d4",  "d5",  "d6",  "d8",  "d10", "d12", "d14", "d16",
                                                  "d18", "d20", "d22", "d25", "d28", "d32", "d36", "d40"};
const char* const CZyrBaseLib::m_aRB51Name[8] = {"10M", "15M", "20M", "25M", "30M", "35M", "45M", "55M"};

namespace {

// Keeps what the array already holds. A table with fewer names than its bound would end in null
// pointers, which this loop would pass on to Add.
void appendNames(std::span<const char* const> table, CStringArray& names) {
  for (const char* name : table) names.Add(name);
}

// Clearing first means a reused array holds one family only: family 11 and then 51 leaves 8 names,
// not 23.
void copyNames(std::span<const char* const> table, CStringArray& names) {
  names.RemoveAll();
  appendNames(table, names);
}

}  // namespace

CZyrBaseLib::CZyrBaseLib(const CZyrBaseLib&) {}

CZyrBaseLib& CZyrBaseLib::operator=(const CZyrBaseLib&) { return *this; }

CZyrBaseLib::~CZyrBaseLib() = default;

// The span takes its length, 15 here, from the array type.
void CZyrBaseLib::GetRebar11NameList(CStringArray& names) { copyNames(m_aRB11Name, names); }
void CZyrBaseLib::GetRebar12NameList(CStringArray& names) { copyNames(m_aRB12Name, names); }
void CZyrBaseLib::GetRebar21NameList(CStringArray& names) { copyNames(m_aRB21Name, names); }
void CZyrBaseLib::GetRebar31NameList(CStringArray& names) { copyNames(m_aRB31Name, names); }
void CZyrBaseLib::GetRebar32NameList(CStringArray& names) { copyNames(m_aRB32Name, names); }
void CZyrBaseLib::GetRebar33NameList(CStringArray& names) { copyNames(m_aRB33Name, names); }
void CZyrBaseLib::GetRebar41NameList(CStringArray& names) { copyNames(m_aRB41Name, names); }
void CZyrBaseLib::GetRebar51NameList(CStringArray& names) { copyNames(m_aRB51Name, names); }

// Clears once and then appends, since copyNames would leave only the last family. Names shared by
// families stay duplicated: "D10" is at index 1 and again at 15. An index here is therefore not a
// size key.
void CZyrBaseLib::GetRebarNameList(CStringArray& names) {
  names.RemoveAll();
  appendNames(m_aRB11Name, names);
  appendNames(m_aRB12Name, names);
  appendNames(m_aRB21Name, names);
  appendNames(m_aRB31Name, names);
  appendNames(m_aRB32Name, names);
  appendNames(m_aRB33Name, names);
  appendNames(m_aRB41Name, names);
  appendNames(m_aRB51Name, names);
}
