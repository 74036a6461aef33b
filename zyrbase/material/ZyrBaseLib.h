// CZyrBaseLib: the names of the bar sizes of the eight rebar-size families, as exported
// constant tables, and static functions that copy them into a string array. Position i of a
// family's table (1-based) is the size with key i in that family's size map of CZyrMatlDB.
#pragma once

#include "zyrbase/platform/CStringArray.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API CZyrBaseLib {
 public:
  CZyrBaseLib() = default;
  // The class holds no instance data: copying copies nothing.
  CZyrBaseLib(const CZyrBaseLib& other);
  CZyrBaseLib& operator=(const CZyrBaseLib& other);
  virtual ~CZyrBaseLib();

  // Each empties the array, then appends the names of one family in table order.
  static void GetRebar11NameList(CStringArray& names);
  static void GetRebar12NameList(CStringArray& names);
  static void GetRebar21NameList(CStringArray& names);
  static void GetRebar31NameList(CStringArray& names);
  static void GetRebar32NameList(CStringArray& names);
  static void GetRebar33NameList(CStringArray& names);
  static void GetRebar41NameList(CStringArray& names);
  static void GetRebar51NameList(CStringArray& names);
  // All 107 names: the families 11, 12, 21, 31, 32, 33, 41 and 51 one after the other.
  static void GetRebarNameList(CStringArray& names);

  // The name tables, exactly their names (no terminating entry): read them by their bound.
  // The entries are constant, so a host reading them cannot change what the database finds.
  static const char* const m_aRB11Name[15];  // KS, JIS: "D6" ... "D57"
  static const char* const m_aRB12Name[13];  // CNS: "D10" ... "D57"
  static const char* const m_aRB21Name[11];  // ASTM: "#3" ... "#18"
  static const char* const m_aRB31Name[14];  // BS, EN: "P5" ... "P40"
  static const char* const m_aRB32Name[13];  // IS: "P6" ... "P40"
  static const char* const m_aRB33Name[17];  // UNI: "P4" ... "P40"
  static const char* const m_aRB41Name[16];  // GB, JTG04, TB05: "d4" ... "d40"
  static const char* const m_aRB51Name[8];   // CSA: "10M" ... "55M"
};
