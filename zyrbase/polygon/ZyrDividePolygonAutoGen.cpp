// The edge divider: divisions spread by segment length, circle recognition and even division
// of a circle by angle.
#include "zyrbase/polygon/ZyrDividePolygonAutoGen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <list>
#include <vector>

#include "zyrbase/math/MathFunc.h"
#include "zyrbase/math/Qsort.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

double distance(const T_POINT2D& a, const T_POINT2D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool isFinite(const T_POINT2D& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The divisions of DivideEdge when its queue already runs from the longest current segment
// down (every edge still in one segment, as after SetPolygon): the walk then keeps it so, and
// puts a record back ahead of its equals, so the head is always the longest segment, of equals
// the one put back last, or else the one first in the queue. A heap on the segment and that
// rank takes the same records in the same order without walking the queue, which made the
// divisions of a polygon grow with the square of its size (16,000 equal edges took 1.1 s).
// false, and nothing divided, for a queue that is not in that order.
bool divideSorted(const std::vector<T_DIV_LEN_OBJ*>& order, long long nDiv) {
  struct Entry {
    double len;
    long long rank;
    T_DIV_LEN_OBJ* obj;
  };
  std::vector<Entry> heap;
  heap.reserve(order.size());
  const long long n = static_cast<long long>(order.size());
  for (long long j = 0; j < n; ++j) {
    const double len = order[static_cast<size_t>(j)]->GetDivLen();
    if (j > 0 && !(heap.back().len >= len)) return false;
    heap.push_back({len, n - j, order[static_cast<size_t>(j)]});
  }
  const auto below = [](const Entry& a, const Entry& b) {
    return a.len < b.len || (a.len == b.len && a.rank < b.rank);
  };
  std::make_heap(heap.begin(), heap.end(), below);
  long long rank = n;
  for (long long k = 0; k < nDiv && !heap.empty(); ++k) {
    std::pop_heap(heap.begin(), heap.end(), below);
    Entry& top = heap.back();
    top.obj->IncDivNum();
    top.len = top.obj->GetDivLen();
    top.rank = ++rank;
    std::push_heap(heap.begin(), heap.end(), below);
  }
  return true;
}

}  // namespace

// ---- T_DIV_LEN_OBJ ----

T_DIV_LEN_OBJ::T_DIV_LEN_OBJ() { Initialize(); }

void T_DIV_LEN_OBJ::Initialize() {
  nIndex = -1;
  dLength = 0.0;
  nDivNum = 1;
}

double T_DIV_LEN_OBJ::GetDivLen() const {
  ZYR_ASSERT(nIndex >= 0);
  ZYR_ASSERT(dLength > 0.0);
  return dLength / nDivNum;
}

int T_DIV_LEN_OBJ::GetDivNum() const { return nDivNum; }

void T_DIV_LEN_OBJ::IncDivNum() { ++nDivNum; }

void T_DIV_LEN_OBJ::SetDivNum(int nNum) {
  ZYR_ASSERT(nNum >= 1);
  nDivNum = nNum;
}

// ---- CZyrDividePolygonAutoGen ----

CZyrDividePolygonAutoGen::CZyrDividePolygonAutoGen() { Initialize(); }

CZyrDividePolygonAutoGen::~CZyrDividePolygonAutoGen() = default;

void CZyrDividePolygonAutoGen::Initialize() {
  m_bInitData = 0;
  m_aPolygon.RemoveAll();
  m_aLenObj.RemoveAll();
  m_bCircle = 0;
  m_ptCenter.Set(0.0, 0.0);
}

void CZyrDividePolygonAutoGen::SetPolygon(const CArray<T_POINT2D>& poly) {
  ZYR_ASSERT(poly.GetSize() > 0);
  if (poly.GetSize() == 0) {
    // No vertex to close the polygon with: no edges, and nothing to divide.
    m_aPolygon.RemoveAll();
    m_aLenObj.RemoveAll();
    m_bInitData = 0;
    return;
  }
  m_aPolygon.Copy(poly);
  InitData(m_aPolygon);
}

void CZyrDividePolygonAutoGen::InitData(CArray<T_POINT2D>& poly) {
  const int n = poly.GetSize();
  ZYR_ASSERT(n >= 1);
  m_aLenObj.SetSize(n);
  for (int i = 0; i < n; ++i) {
    T_DIV_LEN_OBJ& obj = m_aLenObj[i];
    obj.nIndex = i;
    obj.dLength = distance(poly[i], poly[(i + 1) % n]);
    obj.nDivNum = 1;
  }
  m_bInitData = 1;
}

int CZyrDividePolygonAutoGen::DivideEdge(long long nDiv, CArray<int>& aDivNum) {
  aDivNum.RemoveAll();
  ZYR_ASSERT(nDiv >= 1);
  if (nDiv < 1) return 0;
  ZYR_ASSERT(m_bInitData);
  if (!m_bInitData) return 0;

  const int n = m_aLenObj.GetSize();
  // An edge length that is not a number fails every comparison of the queue, and an infinite
  // one takes every division: a polygon with such an edge has no sound division.
  for (int i = 0; i < n; ++i) {
    ZYR_ASSERT(std::isfinite(m_aLenObj[i].dLength));
    if (!std::isfinite(m_aLenObj[i].dLength)) return 0;
  }
  // The counts are ints: divisions that would carry their total past the int range are
  // refused before any is given (they wrapped to negative counts, answered as success).
  long long total = 0;
  for (int i = 0; i < n; ++i) total += m_aLenObj[i].nDivNum;
  ZYR_ASSERT(nDiv <= INT_MAX - total);
  if (nDiv > INT_MAX - total) return 0;
  std::vector<int> index(static_cast<size_t>(n));
  std::vector<double> length(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    index[static_cast<size_t>(i)] = i;
    length[static_cast<size_t>(i)] = m_aLenObj[i].dLength;
  }
  CQSortD::QSortDblWithIndex(index.data(), length.data(), static_cast<size_t>(n));

  // Longest edge first. Each division goes to the head, which then moves back to just before
  // the first record whose segment is no longer than its own new one.
  std::vector<T_DIV_LEN_OBJ*> order;
  order.reserve(static_cast<size_t>(n));
  for (int i = n - 1; i >= 0; --i) order.push_back(&m_aLenObj[index[static_cast<size_t>(i)]]);
  if (divideSorted(order, nDiv)) {
    aDivNum.SetSize(n);
    for (int i = 0; i < n; ++i) aDivNum[i] = m_aLenObj[i].nDivNum;
    return 1;
  }
  std::list<T_DIV_LEN_OBJ*> queue(order.begin(), order.end());
  for (long long k = 0; k < nDiv; ++k) {
    ZYR_ASSERT(!queue.empty());
    if (queue.empty()) return 0;
    T_DIV_LEN_OBJ* p = queue.front();
    queue.pop_front();
    p->IncDivNum();
    const double len = p->GetDivLen();
    auto at = queue.begin();
    while (at != queue.end() && !(len >= (*at)->GetDivLen())) ++at;
    queue.insert(at, p);
  }

  aDivNum.SetSize(n);
  for (int i = 0; i < n; ++i) aDivNum[i] = m_aLenObj[i].nDivNum;
  return 1;
}

int CZyrDividePolygonAutoGen::CheckCircleType(const CArray<T_POINT2D>& poly) {
  m_bCircle = 0;
  const int n = poly.GetSize();
  if (n < 13) return 0;
  // A vertex that is not finite drops out of every minimum and maximum below (and NaN fails
  // every comparison), so it must not reach them.
  for (int i = 0; i < n; ++i)
    if (!isFinite(poly[i])) return 0;

  double emin = distance(poly[0], poly[1 % n]), emax = emin;
  for (int i = 1; i < n; ++i) {
    const double e = distance(poly[i], poly[(i + 1) % n]);
    emin = std::fmin(emin, e);
    emax = std::fmax(emax, e);
  }
  const double tol = emin / 20.0;
  if (emax - emin > tol) return 0;

  const int k = n / 3;
  T_POINT2D c;
  const int found = CalcCircleCenterFrom3P(poly[0], poly[k], poly[2 * k], c);
  ZYR_ASSERT(found);
  if (!found) return 0;

  double rmin = distance(c, poly[0]), rmax = rmin;
  for (int i = 1; i < n; ++i) {
    const double r = distance(c, poly[i]);
    rmin = std::fmin(rmin, r);
    rmax = std::fmax(rmax, r);
  }
  if (rmax - rmin > tol) return 0;
  m_bCircle = 1;
  m_ptCenter = c;
  return 1;
}

int CZyrDividePolygonAutoGen::CalcCircleCenterFrom3P(const T_POINT2D& p1, const T_POINT2D& p2, const T_POINT2D& p3,
                                                     T_POINT2D& center) {
  if (!isFinite(p1) || !isFinite(p2) || !isFinite(p3)) return 0;
  const double P12[3] = {p1.x - p2.x, p1.y - p2.y, 0.0};
  const double P23[3] = {p2.x - p3.x, p2.y - p3.y, 0.0};
  const double P13[3] = {p1.x - p3.x, p1.y - p3.y, 0.0};
  const double P21[3] = {-P12[0], -P12[1], 0.0};
  const double P32[3] = {-P23[0], -P23[1], 0.0};
  const double P31[3] = {-P13[0], -P13[1], 0.0};

  double cross[3];
  CMathFunc::mathCross(P12, P23, cross);
  const double crossLen = std::sqrt(NormSquare(cross));
  const double d = 2.0 * crossLen;
  if (std::fabs(d) < 1e-10) return 0;
  const double R = std::sqrt(NormSquare(P12)) * std::sqrt(NormSquare(P23)) * std::sqrt(NormSquare(P13)) / d;
  ZYR_ASSERT(std::fabs(R) >= 1e-10);
  if (std::fabs(R) < 1e-10) return 0;

  // Barycentric weights of the circumcentre. They add up to 1, so the centre is p1 moved by
  // the other two weights along the offsets from p1: for three close points the weights run
  // into the thousands, and weighting the absolute coordinates carried the rounding of such
  // large products into the centre.
  const double D = 2.0 * NormSquare(cross);
  const double beta = NormSquare(P13) * VectorDot(P21, P23) / D;
  const double gamma = NormSquare(P12) * VectorDot(P31, P32) / D;
  center.Set(p1.x + beta * P21[0] + gamma * P31[0], p1.y + beta * P21[1] + gamma * P31[1]);
  return 1;
}

int CZyrDividePolygonAutoGen::DivideEdge_forCircle(long long nPoints, int nUnused, CArray<T_POINT2D>& aPoints) {
  (void)nUnused;
  // Vertex 0 is taken before the output is emptied: the output may be the stored polygon.
  const bool hasPolygon = m_aPolygon.GetSize() > 0;
  const T_POINT2D first = hasPolygon ? m_aPolygon[0] : T_POINT2D();
  aPoints.RemoveAll();
  ZYR_ASSERT(m_bCircle);
  if (!m_bCircle) return 0;
  ZYR_ASSERT(hasPolygon);
  if (!hasPolygon) return 0;
  ZYR_ASSERT(nPoints >= 0 && nPoints <= INT_MAX);
  if (nPoints < 0 || nPoints > INT_MAX) return 0;
  if (nPoints == 0) return 1;

  const double r = distance(m_ptCenter, first);
  double qx = m_ptCenter.x, qy = m_ptCenter.y + r, qz = 0.0;
  const double step = 360.0 / static_cast<double>(nPoints);
  aPoints.SetSize(static_cast<int>(nPoints));
  for (int i = 0; i < static_cast<int>(nPoints); ++i) {
    CMathFunc::mathRotate(step, m_ptCenter.x, m_ptCenter.y, 0.0, 0.0, 0.0, 1.0, qx, qy, qz);
    aPoints[i].Set(qx, qy);
  }
  return 1;
}

double CZyrDividePolygonAutoGen::NormSquare(const double v[3]) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }

double CZyrDividePolygonAutoGen::VectorDot(const double a[3], const double b[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
