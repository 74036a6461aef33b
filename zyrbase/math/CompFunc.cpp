// Comparators, tolerant comparisons of doubles, distances and the nearest-element search.
#include "zyrbase/math/CompFunc.h"

#include "zyrbase/math/ElementCompare.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "zyrbase/platform/CLocaleFormat.h"
#include "zyrbase/platform/CString.h"

namespace {

// Machine epsilon of doubles, 2^-52: the band of the fast comparisons.
const double kEpsilon = DBL_EPSILON;

using zyr::elementAt;
using zyr::signOfComparison;

// 1, -1 or 0 for a difference outside or inside the epsilon band (NaN gives 0).
int bandSign(double d) {
  if (d > kEpsilon) return 1;
  if (d < -kEpsilon) return -1;
  return 0;
}

// The position/value records: the position comes first and is never read.
struct PosInt {
  int position;
  int value;
};
struct PosKey2 {
  int position;
  UINT key1;
  UINT key2;
};
struct PosDbl {
  int position;
  double value;
};
struct PosDbl2 {
  int position;
  double value[2];
};
struct PosDbl3 {
  int position;
  double value[3];
};

// Lexicographic exact comparison of n doubles.
int compareDoubles(const double* x, const double* y, int n) {
  for (int i = 0; i < n; ++i) {
    if (x[i] > y[i]) return 1;
    if (x[i] < y[i]) return -1;
  }
  return 0;
}

// The value as "%.15g" prints it and atof reads it back, in the "C" locale.
double roundTo15Digits(double v) {
  const std::string text = zyr::format("%.15g", v);
  return zyr::strToDouble(text.c_str(), nullptr);
}

}  // namespace

CCompFunc::CCompFunc() {}
CCompFunc::CCompFunc(const CCompFunc&) {}
CCompFunc::~CCompFunc() {}
CCompFunc& CCompFunc::operator=(const CCompFunc&) { return *this; }

// ---- Integer and character keys

int CCompFunc::intAsc(const void* a, const void* b) {
  return signOfComparison(elementAt<int>(a), elementAt<int>(b));
}
int CCompFunc::intDesc(const void* a, const void* b) { return intAsc(b, a); }
int CCompFunc::longAsc(const void* a, const void* b) {
  return signOfComparison(elementAt<std::int32_t>(a), elementAt<std::int32_t>(b));
}
int CCompFunc::longDesc(const void* a, const void* b) { return longAsc(b, a); }
int CCompFunc::shortAsc(const void* a, const void* b) {
  return int(elementAt<short>(a)) - int(elementAt<short>(b));
}
int CCompFunc::shortDesc(const void* a, const void* b) { return shortAsc(b, a); }
int CCompFunc::charAsc(const void* a, const void* b) {
  return int(elementAt<signed char>(a)) - int(elementAt<signed char>(b));
}
int CCompFunc::charDesc(const void* a, const void* b) { return charAsc(b, a); }
int CCompFunc::BYTEAsc(const void* a, const void* b) {
  return int(elementAt<BYTE>(a)) - int(elementAt<BYTE>(b));
}
int CCompFunc::BYTEDesc(const void* a, const void* b) { return BYTEAsc(b, a); }
int CCompFunc::i16x16Asc(const void* a, const void* b) {
  return int(elementAt<std::uint32_t>(a) & 0xFFFFu) - int(elementAt<std::uint32_t>(b) & 0xFFFFu);
}
int CCompFunc::i20x12Asc(const void* a, const void* b) {
  return int(elementAt<std::uint32_t>(a) & 0xFFFFFu) - int(elementAt<std::uint32_t>(b) & 0xFFFFFu);
}
int CCompFunc::UINTAsc(const void* a, const void* b) {
  return signOfComparison(elementAt<UINT>(a), elementAt<UINT>(b));
}
int CCompFunc::UINTDesc(const void* a, const void* b) { return UINTAsc(b, a); }

// ---- Reals

int CCompFunc::doubleAsc(const void* a, const void* b) {
  return bandSign(elementAt<double>(a) - elementAt<double>(b));
}
int CCompFunc::doubleDesc(const void* a, const void* b) { return doubleAsc(b, a); }
int CCompFunc::floatAsc(const void* a, const void* b) {
  const float d = elementAt<float>(a) - elementAt<float>(b);
  return bandSign(double(d));
}
int CCompFunc::floatDesc(const void* a, const void* b) { return floatAsc(b, a); }

// ---- Strings

int CCompFunc::stringAsc(const void* a, const void* b) {
  return elementAt<CString>(a).Compare(elementAt<CString>(b));
}
int CCompFunc::stringDesc(const void* a, const void* b) { return stringAsc(b, a); }
int CCompFunc::charpAsc(const void* a, const void* b) {
  // strcmp compares unsigned bytes: code-point order for UTF-8.
  return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}
int CCompFunc::charpDesc(const void* a, const void* b) { return charpAsc(b, a); }

// ---- Position/value records

int CCompFunc::ComparePosIntPairA(const void* a, const void* b) {
  return signOfComparison(elementAt<PosInt>(a).value, elementAt<PosInt>(b).value);
}
int CCompFunc::ComparePosKey2PairA(const void* a, const void* b) {
  const PosKey2& x = elementAt<PosKey2>(a);
  const PosKey2& y = elementAt<PosKey2>(b);
  if (x.key1 != y.key1) return signOfComparison(x.key1, y.key1);
  return signOfComparison(x.key2, y.key2);
}
int CCompFunc::ComparePosDblPairA(const void* a, const void* b) {
  return compareDoubles(&elementAt<PosDbl>(a).value, &elementAt<PosDbl>(b).value, 1);
}
int CCompFunc::ComparePosDblPairD(const void* a, const void* b) { return ComparePosDblPairA(b, a); }
int CCompFunc::ComparePosDbl2PairA(const void* a, const void* b) {
  return compareDoubles(elementAt<PosDbl2>(a).value, elementAt<PosDbl2>(b).value, 2);
}
int CCompFunc::ComparePosDbl3PairA(const void* a, const void* b) {
  return compareDoubles(elementAt<PosDbl3>(a).value, elementAt<PosDbl3>(b).value, 3);
}

// ---- Two doubles

int CCompFunc::SafeCompDouble(double a, double b) {
  return bandSign(roundTo15Digits(a) - roundTo15Digits(b));
}

int CCompFunc::FastCompDouble(double a, double b) { return bandSign(a - b); }

int CCompFunc::CompReal(double a, double b) {
  if (a == b) return 0;
  // Against an infinity the spacing of the finite side is itself infinite; the order is
  // plain (an infinite and a finite value are never within 32 units of each other).
  if (std::isinf(a) || std::isinf(b)) {
    if (a > b) return 1;
    if (a < b) return -1;
  }
  if (a > b) {
    const double ulp = std::nextafter(b, a) - b;
    return 32.0 * ulp >= a - b ? 0 : 1;
  }
  // Also the NaN path: every comparison fails and the answer is -1.
  const double ulp = std::nextafter(a, b) - a;
  return 32.0 * ulp >= b - a ? 0 : -1;
}

int CCompFunc::CompRealTol(double a, double b, double tol) {
  const double x = a - b;
  if (tol >= std::fabs(x)) return 0;
  return x > 0 ? 1 : -1;
}

// ---- Distances and nearest search

double CCompFunc::doubleDist(const void* key, const void* element) {
  return elementAt<double>(key) - elementAt<double>(element);
}
double CCompFunc::intDist(const void* key, const void* element) {
  return double(elementAt<int>(key)) - double(elementAt<int>(element));
}
double CCompFunc::UINTDist(const void* key, const void* element) {
  return double(elementAt<UINT>(key)) - double(elementAt<UINT>(element));
}

int CCompFunc::FindNearest(const void* key, const void* base, size_t num, size_t width,
                           DistFunc dist) {
  if (num == 0 || !base || !dist) return 0;
  const char* bytes = static_cast<const char*>(base);
  auto distAt = [&](size_t i) { return dist(key, bytes + i * width); };

  // Bisect until the bracket is one element wide.
  size_t lo = 0, hi = num - 1, mid = 0;
  for (;;) {
    mid = (lo + hi) / 2;
    if (mid == lo || mid == hi) break;
    const double d = distAt(mid);
    if (d < 0) {
      hi = mid;
    } else if (d > 0) {
      lo = mid;
    } else {
      return int(mid);
    }
  }

  // Then pick the nearer of mid and its neighbour on the key's side; the neighbour wins ties.
  const double d = distAt(mid);
  if (d < 0) {
    if (mid == 0) return int(mid);
    return std::fabs(distAt(mid - 1)) > std::fabs(d) ? int(mid) : int(mid - 1);
  }
  if (d > 0) {
    if (mid >= num - 1) return int(mid);
    return std::fabs(distAt(mid + 1)) > std::fabs(d) ? int(mid) : int(mid + 1);
  }
  return int(mid);
}
