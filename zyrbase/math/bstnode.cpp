// The height-balanced search tree under the distance-sorted list.
#include "zyrbase/math/bstnode.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Stores nodes in distance order in an AVL tree whose links are rewritten in place. Insertion and
// removal descend recursively through references to the parents' own pointers, then rebalance each
// link they passed on the way back up. Balance decisions rest on the heights stored in the nodes,
// so relinking must refresh them from the bottom up. A linked node is owned by its parent, and
// deleting it deletes whatever still hangs from it.
int heightOf(const CBSTNode* node) { return node ? node->m_nHeight : 0; }

void updateHeight(CBSTNode* node) {
  node->m_nHeight = 1 + std::max(heightOf(node->m_pLeft), heightOf(node->m_pRight));
}

// Rotations keep the in-order sequence (and so the distance order and the order of ties).
void rotateRight(CBSTNode*& link) {
  CBSTNode* top = link->m_pLeft;
  link->m_pLeft = top->m_pRight;
  // The old top now lies below the new one, so its height must be refreshed first.
  updateHeight(link);
  top->m_pRight = link;
  updateHeight(top);
  link = top;
}

void rotateLeft(CBSTNode*& link) {
  CBSTNode* top = link->m_pRight;
  link->m_pRight = top->m_pLeft;
  updateHeight(link);
  top->m_pLeft = link;
  updateHeight(top);
  link = top;
}

// Restores the height balance at link after one of its subtrees grew or shrank by one level.
void rebalance(CBSTNode*& link) {
  updateHeight(link);
  const int balance = heightOf(link->m_pLeft) - heightOf(link->m_pRight);
  if (balance > 1) {
    // An inner grandchild taller than the outer one needs two rotations. With left grandchildren
    // of heights 1 and 2 and a right subtree of height 1, a single right turn would leave a
    // balance of -2.
    if (heightOf(link->m_pLeft->m_pLeft) < heightOf(link->m_pLeft->m_pRight))
      rotateLeft(link->m_pLeft);
    rotateRight(link);
  } else if (balance < -1) {
    if (heightOf(link->m_pRight->m_pRight) < heightOf(link->m_pRight->m_pLeft))
      rotateRight(link->m_pRight);
    rotateLeft(link);
  }
}

// Going right on equal distances puts the new entry after all entries of its distance.
void insertNode(CBSTNode*& link, CBSTNode* node) {
  if (!link) {
    link = node;
    return;
  }
  if (CBSTNode::DistBefore(node->m_dDist, link->m_dDist))
    insertNode(link->m_pLeft, node);
  else
    insertNode(link->m_pRight, node);
  rebalance(link);
}

// Unlinks the leftmost node of the subtree at link and answers it, without children.
CBSTNode* detachLeftmost(CBSTNode*& link) {
  if (!link->m_pLeft) {
    CBSTNode* node = link;
    link = node->m_pRight;
    // Only the returned node is cut loose; its right subtree already hangs from the parent's link.
    node->m_pRight = nullptr;
    return node;
  }
  CBSTNode* node = detachLeftmost(link->m_pLeft);
  rebalance(link);
  return node;
}

// Removes the node target from the subtree at link and releases it.
bool removeNode(CBSTNode*& link, const CBSTNode* target) {
  if (!link) return false;
  if (link == target) {
    CBSTNode* node = link;
    if (!node->m_pLeft) {
      link = node->m_pRight;
    } else if (!node->m_pRight) {
      link = node->m_pLeft;
    } else {
      // The in-order successor takes the node's place.
      CBSTNode* next = detachLeftmost(node->m_pRight);
      // The children are read only after the detachment, which may have rebalanced the right
      // subtree or emptied it.
      next->m_pLeft = node->m_pLeft;
      next->m_pRight = node->m_pRight;
      link = next;
      rebalance(link);
    }
    // Cleared first, so that releasing the node leaves the subtrees that moved.
    node->m_pLeft = nullptr;
    node->m_pRight = nullptr;
    delete node;
    return true;
  }
  // Rotations can leave equal distances on either side, so the sequence number picks the branch. A
  // target that is absent ends at a null link and yields false.
  const bool removed = CBSTNode::NodeBefore(target, link) ? removeNode(link->m_pLeft, target)
                                                          : removeNode(link->m_pRight, target);
  if (removed) rebalance(link);
  return removed;
}

}  // namespace

CBSTNode::CBSTNode()
    : m_nKey(0), m_dDist(0.0), m_pLeft(nullptr), m_pRight(nullptr), m_nHeight(1), m_nSeq(0) {}

CBSTNode::CBSTNode(unsigned int key, double dist, std::uint64_t seq)
    : m_nKey(key), m_dDist(dist), m_pLeft(nullptr), m_pRight(nullptr), m_nHeight(1), m_nSeq(seq) {}

CBSTNode::~CBSTNode() {
  delete m_pLeft;
  delete m_pRight;
}

// Two NaNs compare as equal here, as do -0.0 and 0.0, which keeps the ordering consistent.
bool CBSTNode::DistBefore(double a, double b) {
  return a < b || (std::isnan(b) && !std::isnan(a));
}

bool CBSTNode::NodeBefore(const CBSTNode* a, const CBSTNode* b) {
  if (DistBefore(a->m_dDist, b->m_dDist)) return true;
  if (DistBefore(b->m_dDist, a->m_dDist)) return false;
  return a->m_nSeq < b->m_nSeq;
}

void CBSTNode::Insert(CBSTNode*& root, CBSTNode* node) { insertNode(root, node); }

void CBSTNode::Remove(CBSTNode*& root, CBSTNode* node) {
  if (node) removeNode(root, node);
}

CBSTNode* CBSTNode::FindLeftmost(CBSTNode* node) {
  while (node && node->m_pLeft) node = node->m_pLeft;
  return node;
}

CBSTNode* CBSTNode::FindRightmost(CBSTNode* node) {
  while (node && node->m_pRight) node = node->m_pRight;
  return node;
}

void CBSTNode::CollectInRange(const CBSTNode* node, double lo, double hi,
                              CArray<unsigned int, unsigned int>& keys,
                              CArray<double, double>* dists) {
  if (!node) return;
  // A tie with lo may sit in the left subtree, so only a node strictly before lo rules that side
  // out. For the range 2 to 4, a node at 1 skips its left side.
  if (!DistBefore(node->m_dDist, lo)) CollectInRange(node->m_pLeft, lo, hi, keys, dists);
  // NaN fails both comparisons, so such entries are not collected even when hi is infinite.
  if (lo <= node->m_dDist && node->m_dDist <= hi) {
    keys.Add(node->m_nKey);
    if (dists) dists->Add(node->m_dDist);
  }
  if (!DistBefore(hi, node->m_dDist)) CollectInRange(node->m_pRight, lo, hi, keys, dists);
}

void CBSTNode::CollectAll(const CBSTNode* node, CArray<unsigned int, unsigned int>& keys,
                          CArray<double, double>* dists) {
  if (!node) return;
  CollectAll(node->m_pLeft, keys, dists);
  keys.Add(node->m_nKey);
  if (dists) dists->Add(node->m_dDist);
  CollectAll(node->m_pRight, keys, dists);
}

CBSTNode* CBSTNode::LinkRange(CBSTNode* const* nodes, int low, int high) {
  if (low > high) return nullptr;
  // The midpoint rounds up: for 0 to 3 it is 2, leaving two nodes on the left and one on the
  // right.
  const int mid = low + (high - low + 1) / 2;
  CBSTNode* node = nodes[mid];
  // Both old links are overwritten, so the nodes may still carry those of their former tree.
  node->m_pLeft = LinkRange(nodes, low, mid - 1);
  node->m_pRight = LinkRange(nodes, mid + 1, high);
  updateHeight(node);
  return node;
}

void CBSTNode::Flatten(CBSTNode* node, std::vector<CBSTNode*>& nodes) {
  if (!node) return;
  Flatten(node->m_pLeft, nodes);
  nodes.push_back(node);
  Flatten(node->m_pRight, nodes);
}

int CBSTNode::GetMaxDepth(const CBSTNode* node) { return heightOf(node); }

CBSTNode* CBSTNode::Clone(const CBSTNode* node) {
  if (!node) return nullptr;
  // The smart pointer frees the partly built copy, subtrees included, if a deeper allocation
  // throws.
  std::unique_ptr<CBSTNode> copy(new CBSTNode(node->m_nKey, node->m_dDist, node->m_nSeq));
  copy->m_pLeft = Clone(node->m_pLeft);
  copy->m_pRight = Clone(node->m_pRight);
  copy->m_nHeight = node->m_nHeight;
  return copy.release();
}
