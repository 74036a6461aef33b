// The message-giving dimension check of regular sections by shape index: it names the first
// rule that fails. Nothing in the library calls it.
//
// Dk is entry k of the dimension array; what each entry means is given by the shape's
// calculator (for "L" and "T": D0 = H, D1 = B, D2 = tw, D3 = tf).
#include <algorithm>

#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/section/ZyrBase_SectTool.h"

int CZyrBase_SectTool::CheckRegularDims8(int nShape, const double* pDims8, CString& strMsg) {
  if (nShape == 19 || nShape == 20) return 0;  // the stiffened shapes need more than 8 values
  if (pDims8 == nullptr) {
    ZYR_ASSERT(pDims8 != nullptr);
    return 0;
  }
  double work[16] = {};
  for (int i = 0; i < 8; ++i) work[i] = pDims8[i];
  return CheckRegularDims(nShape, work, strMsg);
}

int CZyrBase_SectTool::CheckRegularDims(int nShape, const double* pDims16, CString& strMsg) {
  if (pDims16 == nullptr) {
    ZYR_ASSERT(pDims16 != nullptr);
    return 0;
  }
  const double* D = pDims16;
  const auto fail = [&strMsg](const char* msg) {
    strMsg = msg;
    return 0;
  };
  const auto anyNotPositive = [D](int first, int last) {
    for (int k = first; k <= last; ++k)
      if (D[k] <= 0.0) return true;
    return false;
  };

  switch (nShape) {
    case 0:  // "L"
    case 3:  // "T"
      if (anyNotPositive(0, 3)) return fail("Size = 0");
      if (D[0] < D[3]) return fail("tf > H");
      if (D[1] < D[2]) return fail("tw > B");
      return 1;
    case 1:  // "C"
    case 2: {  // "H"
      if (anyNotPositive(0, 3)) return fail("Size = 0");
      if (D[0] < D[3]) return fail("tf1 > H");
      if (D[0] < D[5]) return fail("tf2 > H");
      if (D[1] < D[2]) return fail("tw > B1");
      if (D[4] > 0.0 && D[4] < D[2]) return fail("tw > B2");
      const double Bp = D[4] <= 0.0 ? D[1] : std::min(D[1], D[4]);
      const double Tp = D[5] <= 0.0 ? D[3] : std::min(D[3], D[5]);
      if (nShape == 1) {
        if ((Bp - D[2]) - D[7] < D[6]) return fail("r1 > (B-tw-r2)");
      } else {
        if ((Bp / 2.0 - D[2] / 2.0) - D[7] < D[6]) return fail("r1 > (B/2-tw/2-r2)");
      }
      if (Tp < D[7]) return fail("r2 > tf");
      return 1;
    }
    case 4:  // "B"
      if (anyNotPositive(0, 3)) return fail("Size = 0");
      if (D[0] < D[3]) return fail("tf1 > H");
      if (D[0] < D[5]) return fail("tf2 > H");
      if (D[1] / 2.0 < D[2]) return fail("tw > B/2.0");
      if (D[4] > 0.0 && (D[1] - D[2] < D[4] || D[4] < D[2])) return fail("C < tw or C > B-tw");
      return 1;
    case 5:  // "P"
      if (anyNotPositive(0, 1)) return fail("Size = 0");
      if (D[0] / 2.0 < D[1]) return fail("tw > D/2");
      return 1;
    case 6:  // "SR"
      if (D[0] <= 0.0) return fail("Size = 0");
      return 1;
    case 7:  // "SB"
      if (anyNotPositive(0, 1)) return fail("Size = 0");
      return 1;
    case 12:  // "OCT"
      if (D[0] <= 0.0 || D[1] <= 0.0 || D[4] <= 0.0) return fail("Size = 0");
      if (D[0] / 2.0 < D[3]) return fail("Db > H/2");
      if (D[1] / 2.0 < D[2]) return fail("Da > B/2");
      if (D[0] / 2.0 < D[4]) return fail("Thk > H/2");
      return 1;
    case 13:  // "SOCT"
      if (anyNotPositive(0, 1)) return fail("Size = 0");
      if (D[0] / 2.0 < D[3]) return fail("Db > H/2");
      if (D[1] / 2.0 < D[2]) return fail("Da > B/2");
      return 1;
    case 14:  // "TRK"
      if (anyNotPositive(0, 2)) return fail("Size = 0");
      if (D[1] < D[0]) return fail("B < H");
      if (D[0] / 2.0 < D[2]) return fail("Thk > H/2");
      return 1;
    case 15:  // "STRK"
      if (anyNotPositive(0, 1)) return fail("Size = 0");
      if (D[1] < D[0]) return fail("B < H");
      return 1;
    case 16:  // "HTRK"
      if (anyNotPositive(0, 1)) return fail("Size = 0");
      if (D[1] / 2.0 < D[0]) return fail("B/2 < H");
      return 1;
    default:
      return fail("Non Shape");
  }
}
