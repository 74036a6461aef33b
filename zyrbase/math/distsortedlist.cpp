// The distance-sorted list over its balanced tree of CBSTNode entries.
#include "zyrbase/math/distsortedlist.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "zyrbase/math/bstnode.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

const std::int32_t kRebalanceInterval = 1000;

// Removes node (when there is one) and answers its distance, else -1.0.
double removeEntry(CBSTNode*& root, std::int32_t& count, CBSTNode* node) {
  if (!node) return -1.0;
  const double dist = node->m_dDist;
  CBSTNode::Remove(root, node);
  --count;
  return dist;
}

}  // namespace

CDistSortedList::CDistSortedList()
    : m_pRoot(nullptr), m_nCount(0), m_nOperCount(0), m_nInterval(kRebalanceInterval) {}

CDistSortedList::CDistSortedList(const CDistSortedList& other)
    : m_pRoot(CBSTNode::Clone(other.m_pRoot)),
      m_nCount(other.m_nCount),
      m_nOperCount(other.m_nOperCount),
      m_nInterval(other.m_nInterval) {}

CDistSortedList& CDistSortedList::operator=(const CDistSortedList& other) {
  if (this == &other) return *this;
  CBSTNode* copy = CBSTNode::Clone(other.m_pRoot);
  delete m_pRoot;
  m_pRoot = copy;
  m_nCount = other.m_nCount;
  m_nOperCount = other.m_nOperCount;
  m_nInterval = other.m_nInterval;
  return *this;
}

CDistSortedList::~CDistSortedList() { delete m_pRoot; }

void CDistSortedList::Insert(unsigned int key, double dist) {
  CBSTNode::Insert(m_pRoot, key, std::fabs(dist));
  ++m_nCount;
  if (++m_nOperCount > m_nInterval) RevalenceTree();
}

double CDistSortedList::Delete(unsigned int key) {
  if (!m_pRoot) return -1.0;
  const double dist = removeEntry(m_pRoot, m_nCount, CBSTNode::FindNodeByKey(m_pRoot, key));
  if (++m_nOperCount > m_nInterval) RevalenceTree();
  return dist;
}

double CDistSortedList::Delete(unsigned int key, double dist) {
  if (!m_pRoot) return -1.0;
  CBSTNode* node = CBSTNode::FindNodeByDist(m_pRoot, key, dist);
  if (!node) node = CBSTNode::FindNodeByKey(m_pRoot, key);
  const double removed = removeEntry(m_pRoot, m_nCount, node);
  if (++m_nOperCount > m_nInterval) RevalenceTree();
  return removed;
}

void CDistSortedList::FindSameDistNodeList(double dist, double tol,
                                           CArray<unsigned int, unsigned int>& keys,
                                           CArray<double, double>* dists) {
  const double lo = std::fabs(dist) - std::fabs(tol);
  const double hi = std::fabs(dist) + std::fabs(tol);
  CBSTNode::CollectInRange(m_pRoot, lo, hi, keys, dists);
}

void CDistSortedList::GetAllNodeList(CArray<unsigned int, unsigned int>& keys,
                                     CArray<double, double>* dists) {
  CBSTNode::CollectAll(m_pRoot, keys, dists);
}

void CDistSortedList::ResetList() {
  delete m_pRoot;
  m_pRoot = nullptr;
  m_nCount = 0;
}

void CDistSortedList::InsertSortedList(CArray<unsigned int, unsigned int>& keys,
                                       CArray<double, double>& dists) {
  ResetList();
  ZYR_ASSERT(keys.GetSize() == dists.GetSize());
  const int n = std::min(keys.GetSize(), dists.GetSize());
  if (n <= 0) return;

  // Entries in ascending distance, equal distances in the order given.
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&dists](int a, int b) {
    return CBSTNode::DistBefore(dists[a], dists[b]);
  });
  std::vector<unsigned int> sortedKeys(static_cast<size_t>(n));
  std::vector<double> sortedDists(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    sortedKeys[size_t(i)] = keys[order[size_t(i)]];
    sortedDists[size_t(i)] = dists[order[size_t(i)]];
  }
  m_pRoot = CBSTNode::InsertRange(sortedKeys.data(), sortedDists.data(), 0, n - 1);
  m_nCount = n;
}

int CDistSortedList::GetCount() { return m_nCount; }

void CDistSortedList::RevalenceTree() {
  m_nOperCount = 0;
  if (!m_pRoot || m_nCount < m_nInterval / 2) return;
  if (CBSTNode::GetMaxDepth(m_pRoot) < m_nInterval / 10) return;

  std::vector<unsigned int> keys(static_cast<size_t>(m_nCount));
  std::vector<double> dists(static_cast<size_t>(m_nCount));
  int at = 0;
  CBSTNode::Flatten(m_pRoot, keys.data(), dists.data(), at);
  delete m_pRoot;
  m_pRoot = CBSTNode::InsertRange(keys.data(), dists.data(), 0, at - 1);
}
