// CCompFunc: three-way comparators for sorting and binary search (the qsort/bsearch shape),
// four rules for judging two doubles equal, signed distances and a nearest-element search
// in a sorted array. Nothing here keeps state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

class ZYRBASE_API CCompFunc {
 public:
  // Signed distance key - element of two elements given by address.
  typedef double (*DistFunc)(const void* key, const void* element);

  CCompFunc();
  CCompFunc(const CCompFunc& other);
  virtual ~CCompFunc();
  CCompFunc& operator=(const CCompFunc& other);

  // ---- Comparators: a and b are element addresses; negative, 0 or positive as the element
  //      at a sorts before, with or after the element at b. Desc is Asc with a and b exchanged.

  // int and 32-bit long: only the sign is meaningful (valid over the whole range).
  static int intAsc(const void* a, const void* b);
  static int intDesc(const void* a, const void* b);
  static int longAsc(const void* a, const void* b);  // int32_t elements
  static int longDesc(const void* a, const void* b);
  // short, signed char and BYTE: the exact difference of the two keys.
  static int shortAsc(const void* a, const void* b);
  static int shortDesc(const void* a, const void* b);
  static int charAsc(const void* a, const void* b);
  static int charDesc(const void* a, const void* b);
  static int BYTEAsc(const void* a, const void* b);
  static int BYTEDesc(const void* a, const void* b);
  // 32-bit words whose low 16 (20) bits are the key; the high bits are not compared.
  static int i16x16Asc(const void* a, const void* b);
  static int i20x12Asc(const void* a, const void* b);
  // UINT: 1, -1 or 0 (compared, not subtracted).
  static int UINTAsc(const void* a, const void* b);
  static int UINTDesc(const void* a, const void* b);

  // Reals: 1, -1 or 0 with a band of machine epsilon on the difference.
  static int doubleAsc(const void* a, const void* b);
  static int doubleDesc(const void* a, const void* b);
  static int floatAsc(const void* a, const void* b);  // difference formed in single precision
  static int floatDesc(const void* a, const void* b);

  // CString elements (CString::Compare) and zero-terminated character fields (byte order).
  static int stringAsc(const void* a, const void* b);
  static int stringDesc(const void* a, const void* b);
  static int charpAsc(const void* a, const void* b);
  static int charpDesc(const void* a, const void* b);

  // Position/value records: an int position (never read) followed by the compared values.
  static int ComparePosIntPairA(const void* a, const void* b);   // {int; int}
  static int ComparePosKey2PairA(const void* a, const void* b);  // {int; UINT; UINT}
  static int ComparePosDblPairA(const void* a, const void* b);   // {int; double}, exact
  static int ComparePosDblPairD(const void* a, const void* b);   // {int; double}, descending
  static int ComparePosDbl2PairA(const void* a, const void* b);  // {int; double; double}
  static int ComparePosDbl3PairA(const void* a, const void* b);  // {int; double; double; double}

  // ---- Two doubles: 1, -1 or 0.
  // Equal when their 15-significant-digit forms differ by at most machine epsilon.
  static int SafeCompDouble(double a, double b);
  // Equal when a - b is within machine epsilon.
  static int FastCompDouble(double a, double b);
  // Equal within 32 units in the last place of the smaller value.
  static int CompReal(double a, double b);
  // Equal when |a - b| <= tol (the edge included).
  static int CompRealTol(double a, double b, double tol);

  // ---- Distances key - element, and the nearest element of an array sorted by them.
  static double doubleDist(const void* key, const void* element);
  static double intDist(const void* key, const void* element);
  static double UINTDist(const void* key, const void* element);
  // Index of the element nearest to key in an array of num elements of width bytes sorted
  // ascending for dist; 0 for an empty array. On a tie the higher index wins.
  static int FindNearest(const void* key, const void* base, size_t num, size_t width,
                         DistFunc dist);
};
