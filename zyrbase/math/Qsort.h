// CQSortD: in-place ascending sorts of caller-owned arrays, each with its own comparator,
// and index sorts that carry a parallel index array along with the sorted values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

// Records of the index sorts: the carried index first, the sorted value second.
struct T_INDEXSORTD_INT {
  int index;
  int value;
};
struct T_INDEXSORTD_DBL {
  int index;
  double value;
};
struct T_INDEXSORTD_UINTDBL {
  UINT index;
  double value;
};
struct T_INDEXSORTD_UINTSTRING {
  UINT index;
  CString value;
};

class ZYRBASE_API CQSortD {
 public:
  CQSortD();
  CQSortD(const CQSortD& other);
  virtual ~CQSortD();
  CQSortD& operator=(const CQSortD& other);

  // ---- Sorts: n elements, ascending, in place. Equal elements keep their relative order.
  static void QSortInt(int* values, size_t n);
  static void QSortUInt(UINT* values, size_t n);
  static void QSortLong(std::int32_t* values, size_t n);
  static void QSortInt64(std::int64_t* values, size_t n);
  static void QSortDbl(double* values, size_t n);
  static void QSortString(CString* values, size_t n);
  // By the low 20 bits (the key), then by the high 12 bits (the serial number).
  static void QSortKey20Serial12(UINT* values, size_t n);

  // ---- Index sorts: sort values ascending and permute index the same way, so that
  //      index[i] afterwards is the index that came with the i-th smallest value.
  static void QSortIntWithIndex(int* index, int* values, size_t n);
  static void QSortDblWithIndex(int* index, double* values, size_t n);
  static void QSortDblWithIndex(UINT* index, double* values, size_t n);
  static void QSortStringWithIndex(UINT* index, CString* values, size_t n);

  // ---- Comparators of element addresses: negative, 0 or positive.
  static int CompareInt(const void* a, const void* b);
  static int CompareUInt(const void* a, const void* b);
  static int CompareLong(const void* a, const void* b);  // int32_t elements
  static int CompareInt64(const void* a, const void* b);
  // Exact: 0 only when equal (so -0.0 and 0.0 are equal), no tolerance band.
  static int CompareDbl(const void* a, const void* b);
  static int CompareStringA(const void* a, const void* b);
  static int CompareKey20Serial12(const void* a, const void* b);
  static int CompareIntWithIndex(const void* a, const void* b);     // T_INDEXSORTD_INT
  // T_INDEXSORTD_DBL and T_INDEXSORTD_UINTDBL share their value's place.
  static int CompareDblWithIndex(const void* a, const void* b);
  static int CompareStringWithIndex(const void* a, const void* b);  // T_INDEXSORTD_UINTSTRING
};
