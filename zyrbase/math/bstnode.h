// CBSTNode: a node of the distance-sorted list's search tree (internal to the library).
// The tree is height-balanced (AVL): the two subtrees of every node differ in height by at
// most one, so searches, insertions and removals stay logarithmic. An in-order walk gives
// the entries in ascending distance, entries of equal distance in insertion order; NaN
// distances sort after every number. Each node carries a sequence number that orders entries
// of equal distance, so every node has one place in the order and is reached by one descent.
#pragma once

#include <cstdint>
#include <vector>

#include "zyrbase/platform/CArray.h"

class CBSTNode {
 public:
  CBSTNode();
  CBSTNode(unsigned int key, double dist, std::uint64_t seq = 0);
  // Destroys both subtrees.
  virtual ~CBSTNode();
  CBSTNode(const CBSTNode&) = delete;
  CBSTNode& operator=(const CBSTNode&) = delete;

  // The operations act on the subtree at a link; those that may restructure it take the link
  // by reference and leave the subtree's new top node in it.

  // Links node in after every entry of the same distance; its sequence number must exceed
  // those of the entries of its distance already in the tree.
  static void Insert(CBSTNode*& root, CBSTNode* node);

  // Unlinks node, a node of the subtree at root, and releases it (one descent).
  static void Remove(CBSTNode*& root, CBSTNode* node);
  // True when node a comes before node b in the tree's order (distance, then sequence).
  static bool NodeBefore(const CBSTNode* a, const CBSTNode* b);

  // The last node reached by following left (right) links from node; null for null.
  static CBSTNode* FindLeftmost(CBSTNode* node);
  static CBSTNode* FindRightmost(CBSTNode* node);

  // Appends, in ascending distance, the entries with lo <= distance <= hi (or all entries);
  // the distances go to dists when it is not null.
  static void CollectInRange(const CBSTNode* node, double lo, double hi,
                             CArray<unsigned int, unsigned int>& keys, CArray<double, double>* dists);
  static void CollectAll(const CBSTNode* node, CArray<unsigned int, unsigned int>& keys,
                         CArray<double, double>* dists);

  // Relinks the nodes [low, high] of an array in tree order into a balanced subtree
  // (midpoint at the top); null for an empty range.
  static CBSTNode* LinkRange(CBSTNode* const* nodes, int low, int high);
  // Appends the subtree's nodes in order.
  static void Flatten(CBSTNode* node, std::vector<CBSTNode*>& nodes);
  // Number of levels of the subtree (a single node is 1, null is 0).
  static int GetMaxDepth(const CBSTNode* node);
  // A deep copy of the subtree.
  static CBSTNode* Clone(const CBSTNode* node);

  // True when distance a sorts before distance b (NaN after every number).
  static bool DistBefore(double a, double b);

  unsigned int m_nKey;
  double m_dDist;
  CBSTNode* m_pLeft;
  CBSTNode* m_pRight;
  int m_nHeight;  // levels of the subtree below and including this node
  std::uint64_t m_nSeq;  // orders entries of equal distance
};
