// The distance-sorted list over its balanced tree of CBSTNode entries, with an index by key.
#include "zyrbase/math/distsortedlist.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "zyrbase/math/bstnode.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

const std::int32_t kRebalanceInterval = 1000;

// A look-up position in the key index: before every entry with this key whose distance does
// not sort before dist.
struct KeyProbe {
  unsigned int key;
  double dist;
};

// Orders the tree's nodes by key, then by their place in the tree (distance, then sequence):
// the first node of a key is the one removal by key takes.
struct KeyOrder {
  using is_transparent = void;
  bool operator()(const CBSTNode* a, const CBSTNode* b) const {
    if (a->m_nKey != b->m_nKey) return a->m_nKey < b->m_nKey;
    return CBSTNode::NodeBefore(a, b);
  }
  bool operator()(const CBSTNode* a, const KeyProbe& b) const {
    if (a->m_nKey != b.key) return a->m_nKey < b.key;
    return CBSTNode::DistBefore(a->m_dDist, b.dist);
  }
  bool operator()(const KeyProbe& a, const CBSTNode* b) const {
    if (a.key != b->m_nKey) return a.key < b->m_nKey;
    return !CBSTNode::DistBefore(b->m_dDist, a.dist);
  }
};

}  // namespace

struct CDistSortedList::KeyIndex {
  std::set<CBSTNode*, KeyOrder> nodes;
  std::uint64_t nextSeq = 0;  // sequence number of the next entry

  void addTree(CBSTNode* node) {
    if (!node) return;
    addTree(node->m_pLeft);
    nodes.insert(node);
    addTree(node->m_pRight);
  }
  // The first entry (in distance order) with this key, or null.
  CBSTNode* firstOf(unsigned int key) const {
    auto it = nodes.lower_bound(KeyProbe{key, -std::numeric_limits<double>::infinity()});
    return (it != nodes.end() && (*it)->m_nKey == key) ? *it : nullptr;
  }
  // The first entry with this key and exactly this distance, or null.
  CBSTNode* firstOf(unsigned int key, double dist) const {
    auto it = nodes.lower_bound(KeyProbe{key, dist});
    return (it != nodes.end() && (*it)->m_nKey == key && (*it)->m_dDist == dist) ? *it : nullptr;
  }
};

namespace {

// Removes node (when there is one) from the tree and the index and answers its distance,
// else -1.0.
double removeEntry(CBSTNode*& root, std::set<CBSTNode*, KeyOrder>& index, std::int32_t& count,
                   CBSTNode* node) {
  if (!node) return -1.0;
  const double dist = node->m_dDist;
  index.erase(node);
  CBSTNode::Remove(root, node);
  --count;
  return dist;
}

}  // namespace

CDistSortedList::CDistSortedList()
    : m_pRoot(nullptr),
      m_pKeys(new KeyIndex),
      m_nCount(0),
      m_nOperCount(0),
      m_nInterval(kRebalanceInterval) {}

CDistSortedList::CDistSortedList(const CDistSortedList& other)
    : m_pRoot(nullptr),
      m_pKeys(nullptr),
      m_nCount(other.m_nCount),
      m_nOperCount(other.m_nOperCount),
      m_nInterval(other.m_nInterval) {
  std::unique_ptr<KeyIndex> keys(new KeyIndex);
  std::unique_ptr<CBSTNode> root(CBSTNode::Clone(other.m_pRoot));
  keys->nextSeq = other.m_pKeys->nextSeq;
  keys->addTree(root.get());
  m_pRoot = root.release();
  m_pKeys = keys.release();
}

CDistSortedList& CDistSortedList::operator=(const CDistSortedList& other) {
  if (this == &other) return *this;
  CDistSortedList copy(other);
  std::swap(m_pRoot, copy.m_pRoot);
  std::swap(m_pKeys, copy.m_pKeys);
  m_nCount = other.m_nCount;
  m_nOperCount = other.m_nOperCount;
  m_nInterval = other.m_nInterval;
  return *this;
}

CDistSortedList::~CDistSortedList() {
  delete m_pRoot;
  delete m_pKeys;
}

void CDistSortedList::Insert(unsigned int key, double dist) {
  std::unique_ptr<CBSTNode> node(new CBSTNode(key, std::fabs(dist), m_pKeys->nextSeq));
  m_pKeys->nodes.insert(node.get());
  ++m_pKeys->nextSeq;
  CBSTNode::Insert(m_pRoot, node.release());
  ++m_nCount;
  if (++m_nOperCount > m_nInterval) RevalenceTree();
}

double CDistSortedList::Delete(unsigned int key) {
  if (!m_pRoot) return -1.0;
  const double dist = removeEntry(m_pRoot, m_pKeys->nodes, m_nCount, m_pKeys->firstOf(key));
  if (++m_nOperCount > m_nInterval) RevalenceTree();
  return dist;
}

double CDistSortedList::Delete(unsigned int key, double dist) {
  if (!m_pRoot) return -1.0;
  CBSTNode* node = m_pKeys->firstOf(key, dist);
  if (!node) node = m_pKeys->firstOf(key);
  const double removed = removeEntry(m_pRoot, m_pKeys->nodes, m_nCount, node);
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
  m_pKeys->nodes.clear();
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
  std::vector<CBSTNode*> nodes;
  nodes.reserve(static_cast<size_t>(n));
  try {
    for (int i = 0; i < n; ++i) {
      const int at = order[size_t(i)];
      nodes.push_back(new CBSTNode(keys[at], dists[at], m_pKeys->nextSeq++));
      m_pKeys->nodes.insert(nodes.back());
    }
  } catch (...) {
    m_pKeys->nodes.clear();
    for (CBSTNode* node : nodes) delete node;
    throw;
  }
  m_pRoot = CBSTNode::LinkRange(nodes.data(), 0, n - 1);
  m_nCount = n;
}

int CDistSortedList::GetCount() { return m_nCount; }

void CDistSortedList::RevalenceTree() {
  m_nOperCount = 0;
  if (!m_pRoot || m_nCount < m_nInterval / 2) return;
  if (CBSTNode::GetMaxDepth(m_pRoot) < m_nInterval / 10) return;

  // The same nodes relinked, so the index stays valid.
  std::vector<CBSTNode*> nodes;
  nodes.reserve(static_cast<size_t>(m_nCount));
  CBSTNode::Flatten(m_pRoot, nodes);
  m_pRoot = CBSTNode::LinkRange(nodes.data(), 0, int(nodes.size()) - 1);
}
