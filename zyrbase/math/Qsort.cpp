// Sorts and index sorts of caller-owned arrays and their comparators.
#include "zyrbase/math/Qsort.h"

#include "zyrbase/math/ElementCompare.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

typedef int (*Comparator)(const void*, const void*);

using zyr::elementAt;
using zyr::signOfComparison;

// Whether an element's value is NaN; only the double sorts have one.
template <class T>
bool isNaNValue(const T&) {
  return false;
}
bool isNaNValue(const double& v) { return std::isnan(v); }
bool isNaNValue(const T_INDEXSORTD_DBL& r) { return std::isnan(r.value); }
bool isNaNValue(const T_INDEXSORTD_UINTDBL& r) { return std::isnan(r.value); }

// Every sort runs through here. A stable sort of the elements themselves: the arrays may hold
// strings, which must be moved as objects rather than as raw bytes, and equal values (with
// the indices they carry) come out in a reproducible order. CompareDbl answers 1 with a NaN on
// either side, which orders nothing: trusted as it is, it left {1, 3, NaN, 2} as it was. A NaN
// goes after every number instead (where its 1 against a number puts it), NaNs together.
template <class T>
void sortWith(T* values, size_t n, Comparator compare) {
  if (!values || n < 2) return;
  std::stable_sort(values, values + n, [compare](const T& x, const T& y) {
    const bool nanX = isNaNValue(x), nanY = isNaNValue(y);
    if (nanX || nanY) return !nanX;
    return compare(&x, &y) < 0;
  });
}

// Pairs each value with its index in one record array, sorts the records by value and
// writes both arrays back in the sorted order.
template <class Record, class Index, class Value>
void sortWithIndex(Index* index, Value* values, size_t n, Comparator compare) {
  if (n == 0 || !index || !values) return;
  std::vector<Record> records(n);
  for (size_t i = 0; i < n; ++i) {
    records[i].index = index[i];
    records[i].value = std::move(values[i]);
  }
  sortWith(records.data(), n, compare);
  for (size_t i = 0; i < n; ++i) {
    index[i] = records[i].index;
    values[i] = std::move(records[i].value);
  }
}

const std::uint32_t kKey20Mask = 0xFFFFFu;

}  // namespace

// CompareDblWithIndex reads both double records through one layout.
static_assert(offsetof(T_INDEXSORTD_DBL, value) == offsetof(T_INDEXSORTD_UINTDBL, value),
              "the double index records keep their value in the same place");

CQSortD::CQSortD() {}
CQSortD::CQSortD(const CQSortD&) {}
CQSortD::~CQSortD() {}
CQSortD& CQSortD::operator=(const CQSortD&) { return *this; }

// ---- Sorts

void CQSortD::QSortInt(int* values, size_t n) { sortWith(values, n, CompareInt); }
void CQSortD::QSortUInt(UINT* values, size_t n) { sortWith(values, n, CompareUInt); }
void CQSortD::QSortLong(std::int32_t* values, size_t n) { sortWith(values, n, CompareLong); }
void CQSortD::QSortInt64(std::int64_t* values, size_t n) { sortWith(values, n, CompareInt64); }
void CQSortD::QSortDbl(double* values, size_t n) { sortWith(values, n, CompareDbl); }
void CQSortD::QSortString(CString* values, size_t n) { sortWith(values, n, CompareStringA); }
void CQSortD::QSortKey20Serial12(UINT* values, size_t n) {
  sortWith(values, n, CompareKey20Serial12);
}

void CQSortD::QSortIntWithIndex(int* index, int* values, size_t n) {
  sortWithIndex<T_INDEXSORTD_INT>(index, values, n, CompareIntWithIndex);
}
void CQSortD::QSortDblWithIndex(int* index, double* values, size_t n) {
  sortWithIndex<T_INDEXSORTD_DBL>(index, values, n, CompareDblWithIndex);
}
void CQSortD::QSortDblWithIndex(UINT* index, double* values, size_t n) {
  sortWithIndex<T_INDEXSORTD_UINTDBL>(index, values, n, CompareDblWithIndex);
}
void CQSortD::QSortStringWithIndex(UINT* index, CString* values, size_t n) {
  sortWithIndex<T_INDEXSORTD_UINTSTRING>(index, values, n, CompareStringWithIndex);
}

// ---- Comparators

int CQSortD::CompareInt(const void* a, const void* b) {
  return signOfComparison(elementAt<int>(a), elementAt<int>(b));
}
int CQSortD::CompareUInt(const void* a, const void* b) {
  return signOfComparison(elementAt<UINT>(a), elementAt<UINT>(b));
}
int CQSortD::CompareLong(const void* a, const void* b) {
  return signOfComparison(elementAt<std::int32_t>(a), elementAt<std::int32_t>(b));
}
int CQSortD::CompareInt64(const void* a, const void* b) {
  return signOfComparison(elementAt<std::int64_t>(a), elementAt<std::int64_t>(b));
}
int CQSortD::CompareDbl(const void* a, const void* b) {
  const double x = elementAt<double>(a);
  const double y = elementAt<double>(b);
  if (x == y) return 0;
  return y > x ? -1 : 1;
}
int CQSortD::CompareStringA(const void* a, const void* b) {
  return elementAt<CString>(a).Compare(elementAt<CString>(b));
}
int CQSortD::CompareKey20Serial12(const void* a, const void* b) {
  const std::uint32_t x = elementAt<std::uint32_t>(a);
  const std::uint32_t y = elementAt<std::uint32_t>(b);
  if ((x & kKey20Mask) != (y & kKey20Mask)) return int(x & kKey20Mask) - int(y & kKey20Mask);
  return int(x >> 20) - int(y >> 20);
}
int CQSortD::CompareIntWithIndex(const void* a, const void* b) {
  return CompareInt(&elementAt<T_INDEXSORTD_INT>(a).value, &elementAt<T_INDEXSORTD_INT>(b).value);
}
int CQSortD::CompareDblWithIndex(const void* a, const void* b) {
  // The value is addressed by its offset, valid for both record types.
  const size_t at = offsetof(T_INDEXSORTD_DBL, value);
  return CompareDbl(static_cast<const char*>(a) + at, static_cast<const char*>(b) + at);
}
int CQSortD::CompareStringWithIndex(const void* a, const void* b) {
  return CompareStringA(&elementAt<T_INDEXSORTD_UINTSTRING>(a).value,
                        &elementAt<T_INDEXSORTD_UINTSTRING>(b).value);
}
