// CBSTNode: a node of the distance-sorted list's search tree (internal to the library).
// The tree is height-balanced (AVL): the two subtrees of every node differ in height by at
// most one, so searches, insertions and removals stay logarithmic. An in-order walk gives
// the entries in ascending distance, entries of equal distance in insertion order; NaN
// distances sort after every number.
#pragma once

#include "zyrbase/platform/CArray.h"

class CBSTNode {
 public:
  CBSTNode();
  CBSTNode(unsigned int key, double dist);
  // Destroys both subtrees.
  virtual ~CBSTNode();
  CBSTNode(const CBSTNode&) = delete;
  CBSTNode& operator=(const CBSTNode&) = delete;

  // The operations act on the subtree at a link; those that may restructure it take the link
  // by reference and leave the subtree's new top node in it.

  // Adds an entry after every entry of the same distance.
  static void Insert(CBSTNode*& root, unsigned int key, double dist);
  // Removes the entry of smallest distance with this key; answers its distance or -1.0.
  static double Delete(CBSTNode*& root, unsigned int key);
  // Removes the first entry (in distance order) with this key and exactly this distance;
  // answers its distance or -1.0.
  static double Delete(CBSTNode*& root, unsigned int key, double dist);

  // Unlinks node, a node of the subtree at root, and releases it.
  static void Remove(CBSTNode*& root, CBSTNode* node);

  // The entry of smallest distance with this key (a full walk), or null.
  static CBSTNode* FindNodeByKey(CBSTNode* root, unsigned int key);
  // The first entry with this key and exactly this distance, or null.
  static CBSTNode* FindNodeByDist(CBSTNode* root, unsigned int key, double dist);
  // The last node reached by following left (right) links from node; null for null.
  static CBSTNode* FindLeftmost(CBSTNode* node);
  static CBSTNode* FindRightmost(CBSTNode* node);

  // Appends, in ascending distance, the entries with lo <= distance <= hi (or all entries);
  // the distances go to dists when it is not null.
  static void CollectInRange(const CBSTNode* node, double lo, double hi,
                             CArray<unsigned int, unsigned int>& keys, CArray<double, double>* dists);
  static void CollectAll(const CBSTNode* node, CArray<unsigned int, unsigned int>& keys,
                         CArray<double, double>* dists);

  // A balanced subtree of the entries [low, high] of two arrays sorted by distance (midpoint
  // at the top); null for an empty range.
  static CBSTNode* InsertRange(const unsigned int* keys, const double* dists, int low, int high);
  // Writes the subtree's entries in order from keys[at], dists[at] on and advances at.
  static void Flatten(const CBSTNode* node, unsigned int* keys, double* dists, int& at);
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
};
