// CDistSortedList: (key, distance) entries kept in ascending distance, for nearest-first
// processing. Keys are caller-chosen identifiers and need not be unique. The entries live in
// a height-balanced search tree with an index by key kept beside it, so insertion, the range
// search and both removals take logarithmic time.
#pragma once

#include <cstdint>

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"

class CBSTNode;

class ZYRBASE_API CDistSortedList {
 public:
  CDistSortedList();
  // Copies are deep: each list owns its own tree.
  CDistSortedList(const CDistSortedList& other);
  CDistSortedList& operator=(const CDistSortedList& other);
  virtual ~CDistSortedList();

  // Adds (key, |dist|) after every entry of the same distance.
  void Insert(unsigned int key, double dist);
  // Removes the entry of smallest distance with this key; answers its distance, or -1.0
  // when there is none.
  double Delete(unsigned int key);
  // Removes an entry with this key and exactly this distance, else falls back to the key
  // alone; answers the removed distance or -1.0.
  double Delete(unsigned int key, double dist);
  // Appends the entries whose distance lies in [|dist| - |tol|, |dist| + |tol|], ascending;
  // their distances go to dists when it is not null. The arrays are not emptied first.
  void FindSameDistNodeList(double dist, double tol, CArray<unsigned int, unsigned int>& keys,
                            CArray<double, double>* dists);
  // Appends every entry in ascending distance (entries of equal distance in insertion order).
  void GetAllNodeList(CArray<unsigned int, unsigned int>& keys, CArray<double, double>* dists);
  // Removes every entry (the operation counter is kept).
  void ResetList();
  // Replaces the contents with the given entries, distances stored as they are. Arrays of
  // different lengths contribute their common part; empty arrays leave the list empty.
  void InsertSortedList(CArray<unsigned int, unsigned int>& keys, CArray<double, double>& dists);
  int GetCount();

 protected:
  // The periodic check: rebuilds the tree when it holds at least half the interval of
  // entries and is at least a tenth of the interval deep. Resets the operation counter.
  void RevalenceTree();

  // The entries ordered by key, then as in the tree; owned by the list.
  struct KeyIndex;

  CBSTNode* m_pRoot;
  KeyIndex* m_pKeys;
  std::int32_t m_nCount;
  std::int32_t m_nOperCount;  // insertions and deletions since the last check
  std::int32_t m_nInterval;
};
