// The distance-sorted list: results against a plain ordered model, and the tree's order and
// balance after random insertions and removals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/math/bstnode.h"
#include "zyrbase/math/distsortedlist.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Opens the list's tree and counters to the checks.
class InspectableList : public CDistSortedList {
 public:
  // The root is handed out as a pointer to const, so the checks can walk the tree but not change
  // it; it is valid only until the next change to the list.
  const CBSTNode* root() const { return m_pRoot; }
  int operations() const { return m_nOperCount; }
  int interval() const { return m_nInterval; }
};

struct Entry {
  unsigned int key;
  double dist;
};

// NaN counts as equal to NaN here, because a plain == would fail for every NaN entry that matches.
// 0.0 and -0.0 also count as the same, so the sign of a zero needs its own check.
bool sameDist(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
// Orders NaN after every number and treats two NaNs as ties: (3, NaN) gives true, (NaN, 3) and
// (NaN, NaN) give false. With < alone NaN would tie with every number, and the binary search in
// Model::insert would lose its sorted precondition.
bool distBefore(double a, double b) { return a < b || (std::isnan(b) && !std::isnan(a)); }

// The expected contents: entries in ascending distance, NaN last, equal distances in
// insertion order; removal by key takes the first entry in that order.
class Model {
 public:
  // upper_bound stops at the first entry strictly after dist, which puts a new tie behind the
  // older ones: 5.0 into distances 3, 5, 7 goes in at index 2, after the existing 5.
  void insert(unsigned int key, double dist) {
    auto at = std::upper_bound(entries_.begin(), entries_.end(), dist,
                               [](double d, const Entry& e) { return distBefore(d, e.dist); });
    entries_.insert(at, Entry{key, dist});
  }
  // A linear scan in distance order, so of several entries with one key the nearest goes, and of
  // equal distances the oldest. The answer is the removed distance, or -1.0 when no entry has the
  // key.
  double remove(unsigned int key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->key == key) return take(it);
    return -1.0;
  }
  // The exact pair is tried first, then the key alone. A NaN distance never passes the ==, so it
  // always ends in the removal by key.
  double remove(unsigned int key, double dist) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->key == key && it->dist == dist) return take(it);
    return remove(key);
  }
  // Both bounds are included. A NaN entry fails both comparisons and is left out, and a NaN bound
  // leaves the result empty.
  std::vector<Entry> range(double lo, double hi) const {
    std::vector<Entry> out;
    for (const Entry& e : entries_)
      if (lo <= e.dist && e.dist <= hi) out.push_back(e);
    return out;
  }
  const std::vector<Entry>& all() const { return entries_; }

 private:
  // The distance is read before the erase, which invalidates the iterator.
  double take(std::vector<Entry>::iterator it) {
    const double d = it->dist;
    entries_.erase(it);
    return d;
  }
  std::vector<Entry> entries_;
};

std::vector<Entry> entriesOf(const CArray<unsigned int, unsigned int>& keys,
                             const CArray<double, double>& dists) {
  // A non-fatal check, since a fatal one cannot be used in a function that returns a value. The
  // loop below therefore stops at the shorter array by itself.
  EXPECT_EQ(keys.GetSize(), dists.GetSize());
  std::vector<Entry> out;
  for (int i = 0; i < keys.GetSize() && i < dists.GetSize(); ++i) out.push_back(Entry{keys[i], dists[i]});
  return out;
}

void expectSameEntries(const std::vector<Entry>& got, const std::vector<Entry>& want) {
  // Must be fatal: the loop indexes want by the size of got. It leaves only this helper, so the
  // calling test runs on after a mismatch.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].key, want[i].key) << "at " << i;
    EXPECT_TRUE(sameDist(got[i].dist, want[i].dist)) << "at " << i << ": " << got[i].dist << " vs " << want[i].dist;
  }
}

// Starts from fresh arrays because GetAllNodeList appends to what it is given.
std::vector<Entry> allOf(CDistSortedList& list) {
  CArray<unsigned int, unsigned int> keys;
  CArray<double, double> dists;
  list.GetAllNodeList(keys, &dists);
  return entriesOf(keys, dists);
}

std::vector<Entry> rangeOf(CDistSortedList& list, double dist, double tol) {
  CArray<unsigned int, unsigned int> keys;
  CArray<double, double> dists;
  list.FindSameDistNodeList(dist, tol, keys, &dists);
  return entriesOf(keys, dists);
}

// The tree nodes are the library's internal class, whose type information is not exported;
// the sanitizer's dynamic-type check of member reads would need it.
#if defined(__clang__)
#define ZYRTEST_NO_VPTR_CHECK __attribute__((no_sanitize("vptr")))
#else
#define ZYRTEST_NO_VPTR_CHECK
#endif

// Walks the subtree: checks the stored heights, the balance of every node and the in-order
// sequence, and answers the number of nodes.
ZYRTEST_NO_VPTR_CHECK int checkSubtree(const CBSTNode* node, int& height, const CBSTNode*& previous) {
  // An empty subtree has height 0, which makes a leaf 1, and it leaves previous alone, so the next
  // node is still compared with its true predecessor.
  if (!node) {
    height = 0;
    return 0;
  }
  int hl = 0, hr = 0;
  const int nl = checkSubtree(node->m_pLeft, hl, previous);
  // previous is one pointer shared by the whole recursion, so each node is compared with its
  // in-order neighbour even across subtrees. Checking neighbours is enough to prove the whole
  // sequence sorted; ties pass because only a strictly smaller distance breaks the order.
  if (previous) {
    EXPECT_FALSE(distBefore(node->m_dDist, previous->m_dDist)) << "order broken";
  }
  previous = node;
  const int nr = checkSubtree(node->m_pRight, hr, previous);
  // The height is worked out from the children and not read from them, so a wrong m_nHeight is
  // reported at its own node and does not spread upwards. Children of heights 2 and 1 give 3.
  height = 1 + std::max(hl, hr);
  EXPECT_LE(std::abs(hl - hr), 1) << "unbalanced at distance " << node->m_dDist;
  EXPECT_EQ(node->m_nHeight, height);
  return nl + nr + 1;
}

// The height bound of a height-balanced tree of n nodes.
double maxBalancedHeight(int n) { return 1.4405 * std::log2(n + 2.0) - 0.3277; }

int checkTree(InspectableList& list) {
  int height = 0;
  const CBSTNode* previous = nullptr;
  const int nodes = checkSubtree(list.root(), height, previous);
  EXPECT_EQ(nodes, list.GetCount());
  // For 1001 nodes the bound is about 14.03, so a height of 14 passes and 15 fails. For an empty
  // tree it is about 1.11, which height 0 meets.
  EXPECT_LE(height, maxBalancedHeight(nodes));
  EXPECT_EQ(list.root() == nullptr, list.GetCount() == 0);
  return height;
}

TEST(DistSortedList, RandomInsertionsAndRemovalsMatchTheModel) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> real(-50.0, 50.0);
  InspectableList list;
  Model model;
  for (int step = 1; step <= 30000; ++step) {
    const unsigned int key = unsigned(rng() % 400);
    const unsigned int op = rng() % 10;
    // Coarse distances give many ties; signed ones exercise the absolute value.
    const double dist = (rng() % 2) ? double(int(rng() % 40) - 20) * 0.25 : real(rng);
    // Six steps in ten insert and four remove, so the list tends to grow while keys from 0 to 399
    // repeat. The list gets the signed distance and the model its absolute value.
    if (op < 6) {
      list.Insert(key, dist);
      model.insert(key, std::fabs(dist));
    } else if (op < 8) {
      ASSERT_TRUE(sameDist(list.Delete(key), model.remove(key))) << "step " << step;
    } else {
      // Mostly an entry's exact distance, sometimes another one (the fallback by key).
      double d = std::fabs(dist);
      // The emptiness test comes first to keep the modulo from dividing by zero. The entry is
      // drawn independently of key, so key need not hold this distance.
      if (!model.all().empty() && rng() % 3) d = model.all()[rng() % model.all().size()].dist;
      ASSERT_TRUE(sameDist(list.Delete(key, d), model.remove(key, d))) << "step " << step;
    }
    if (step % 1000 == 0) {
      SCOPED_TRACE(step);
      checkTree(list);
      expectSameEntries(allOf(list), model.all());
      for (int k = 0; k < 20; ++k) {
        // Every fourth query has tolerance 0 and so asks for one exact distance. The centre may be
        // negative, hence the absolute value in the model's bounds.
        const double at = real(rng) / 2, tol = (k % 4 == 0) ? 0.0 : std::fabs(real(rng)) / 10;
        expectSameEntries(rangeOf(list, at, tol), model.range(std::fabs(at) - tol, std::fabs(at) + tol));
      }
    }
  }
  while (!model.all().empty()) {
    // Copied by value, because the model erases the entry. Random order takes out leaves and inner
    // nodes alike until the tree is empty.
    const Entry e = model.all()[rng() % model.all().size()];
    ASSERT_TRUE(sameDist(list.Delete(e.key, e.dist), model.remove(e.key, e.dist)));
  }
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.root(), nullptr);
}

TEST(DistSortedList, SortedInsertionsStayLogarithmicallyDeep) {
  for (bool ascending : {true, false}) {
    InspectableList list;
    const int n = 100000;
    // Sorted input would turn an unbalanced tree into a chain 100000 deep. Descending distances
    // run from 100000 down to 1, so the last key, n - 1, comes first in order.
    for (int i = 0; i < n; ++i) list.Insert(unsigned(i), ascending ? i : n - i);
    EXPECT_LE(checkTree(list), maxBalancedHeight(n));
    const std::vector<Entry> all = allOf(list);
    ASSERT_EQ(all.size(), size_t(n));
    EXPECT_EQ(all.front().key, ascending ? 0u : unsigned(n - 1));
  }
}

TEST(DistSortedList, InsertStoresTheAbsoluteDistance) {
  CDistSortedList list;
  list.Insert(1, 1.0);
  list.Insert(7, -2.5);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.Delete(7), 2.5);
  EXPECT_EQ(list.GetCount(), 1);
  list.Insert(8, -0.0);
  const std::vector<Entry> all = allOf(list);
  ASSERT_EQ(all.size(), 2u);
  // -0.0 == 0.0 holds, so only the sign bit shows whether the absolute value was taken. Entry 0 is
  // key 8, as its distance 0 lies before 1.0.
  EXPECT_FALSE(std::signbit(all[0].dist));
}

TEST(DistSortedList, RemovingTheOnlyEntryEmptiesTheList) {
  InspectableList list;
  list.Insert(3, 4.0);
  EXPECT_EQ(list.Delete(3, 4.0), 4.0);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.root(), nullptr);
  EXPECT_TRUE(allOf(list).empty());
  list.Insert(5, 1.0);
  expectSameEntries(allOf(list), {{5, 1.0}});
}

TEST(DistSortedList, MissingKeysAnswerMinusOneAndStillCount) {
  InspectableList list;
  EXPECT_EQ(list.Delete(1), -1.0);
  EXPECT_EQ(list.Delete(1, 2.0), -1.0);
  EXPECT_EQ(list.operations(), 0);  // an empty list does not count
  list.Insert(2, 2.0);
  EXPECT_EQ(list.operations(), 1);
  EXPECT_EQ(list.Delete(1), -1.0);
  EXPECT_EQ(list.Delete(1, 2.0), -1.0);
  EXPECT_EQ(list.GetCount(), 1);
  // One insertion and two failed removals make 3: a call that misses by pair and by key still
  // counts once.
  EXPECT_EQ(list.operations(), 3);
}

TEST(DistSortedList, EqualDistancesAreFoundAndRemovedByKey) {
  CDistSortedList list;
  list.Insert(10, 5.0);
  list.Insert(1, 3.0);
  list.Insert(11, 5.0);
  list.Insert(12, 5.0);
  list.Insert(2, 7.0);
  expectSameEntries(rangeOf(list, 5.0, 0.0), {{10, 5.0}, {11, 5.0}, {12, 5.0}});
  // Key 11 is the middle one of three ties, so a search that stopped at the first equal distance
  // would remove the wrong entry or none.
  EXPECT_EQ(list.Delete(11, 5.0), 5.0);
  expectSameEntries(rangeOf(list, 5.0, 0.0), {{10, 5.0}, {12, 5.0}});
  // The right key with another distance still goes, through the key alone.
  EXPECT_EQ(list.Delete(2, 5.0), 7.0);
  expectSameEntries(allOf(list), {{1, 3.0}, {10, 5.0}, {12, 5.0}});
}

TEST(DistSortedList, RangeSearchTakesAbsoluteValuesAndIncludesItsBounds) {
  CDistSortedList list;
  // The last two values lie just outside the closed range 2.5 to 3.5, so their keys 5 and 6 must
  // not turn up below.
  const double dists[] = {2.0, 2.5, 3.0, 3.5, 4.0, 2.4999999, 3.5000001};
  for (unsigned i = 0; i < 7; ++i) list.Insert(i, dists[i]);
  expectSameEntries(rangeOf(list, -3.0, 0.5), {{1, 2.5}, {2, 3.0}, {3, 3.5}});
  expectSameEntries(rangeOf(list, 3.0, -0.5), {{1, 2.5}, {2, 3.0}, {3, 3.5}});
  EXPECT_TRUE(rangeOf(list, 10.0, 1.0).empty());
  CDistSortedList empty;
  EXPECT_TRUE(rangeOf(empty, 1.0, 100.0).empty());
}

TEST(DistSortedList, CollectingAppendsAndDistancesAreOptional) {
  CDistSortedList list;
  list.Insert(4, 1.0);
  list.Insert(9, 0.5);
  CArray<unsigned int, unsigned int> keys;
  list.GetAllNodeList(keys, nullptr);
  list.GetAllNodeList(keys, nullptr);
  list.FindSameDistNodeList(1.0, 0.0, keys, nullptr);
  // Two full collections of two keys and one range hit make 5; a call that cleared the array first
  // would leave fewer.
  ASSERT_EQ(keys.GetSize(), 5);
  const unsigned int want[] = {9, 4, 9, 4, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(keys[i], want[i]);
}

TEST(DistSortedList, TheCheckRunsEveryIntervalPlusOneOperations) {
  InspectableList list;
  EXPECT_EQ(list.interval(), 1000);
  for (int i = 0; i < 1000; ++i) list.Insert(unsigned(i), i);
  EXPECT_EQ(list.operations(), 1000);
  // The counter may reach the interval itself; the operation that takes it past 1000, here the
  // 1001st, sets it back to 0.
  list.Insert(1000, 1000);
  EXPECT_EQ(list.operations(), 0);
  EXPECT_LE(checkTree(list), 11);
  list.ResetList();  // keeps the counter
  list.Insert(1, 1.0);
  EXPECT_EQ(list.operations(), 1);
  EXPECT_EQ(list.GetCount(), 1);
}

TEST(DistSortedList, CopiesOwnTheirOwnTrees) {
  auto list = std::make_unique<InspectableList>();
  for (unsigned i = 0; i < 50; ++i) list->Insert(i, i * 0.5);
  InspectableList copy(*list);
  EXPECT_NE(copy.root(), list->root());
  EXPECT_EQ(copy.GetCount(), 50);
  EXPECT_EQ(copy.operations(), list->operations());
  copy.Delete(3);
  copy.Insert(99, 0.0);
  EXPECT_EQ(list->GetCount(), 50);
  EXPECT_EQ(allOf(*list).front().key, 0u);

  InspectableList assigned;
  // This entry ties with key 2 (2 * 0.5 = 1.0), so the range query at 1.0 below would show it if
  // the assignment kept old contents.
  assigned.Insert(500, 1.0);
  assigned = *list;
  list.reset();  // the copies outlive their source
  EXPECT_EQ(assigned.GetCount(), 50);
  checkTree(assigned);
  expectSameEntries(rangeOf(assigned, 1.0, 0.0), {{2, 1.0}});
  const std::vector<Entry> copied = allOf(copy);
  ASSERT_EQ(copied.size(), 50u);
  EXPECT_EQ(copied[1].key, 99u);  // after key 0, the earlier entry of distance 0
  checkTree(copy);

  const InspectableList& self = assigned;
  // An assignment that released the target's nodes before copying would here destroy its own
  // source.
  assigned = self;
  EXPECT_EQ(assigned.GetCount(), 50);
  checkTree(assigned);
}

TEST(DistSortedList, InsertSortedListReplacesTheContents) {
  InspectableList list;
  list.Insert(77777, 1.0);
  CArray<unsigned int, unsigned int> keys;
  CArray<double, double> dists;
  std::mt19937 rng(9);
  Model model;
  for (unsigned i = 0; i < 3000; ++i) {
    // The conversion to double comes before the subtraction, which would wrap around in unsigned
    // arithmetic. Distances run from -100 to 399, and the negative ones keep their sign, unlike
    // those given to Insert.
    const double d = double(rng() % 500) - 100;  // unsorted, with ties; stored as given
    keys.Add(i);
    dists.Add(d);
    model.insert(i, d);
  }
  list.InsertSortedList(keys, dists);
  EXPECT_EQ(list.GetCount(), 3000);
  checkTree(list);
  expectSameEntries(allOf(list), model.all());
  EXPECT_EQ(list.Delete(77777), -1.0);
}

// Entries that came in through a bulk load, a copy or an assignment must stay removable by key
// and by key and distance, also when later insertions tie with them and removed keys come back.
TEST(DistSortedList, RemovalsAfterBulkLoadsAndCopiesMatchTheModel) {
  std::mt19937 rng(17);
  InspectableList list;
  Model model;
  CArray<unsigned int, unsigned int> keys;
  CArray<double, double> dists;
  for (unsigned i = 0; i < 60; ++i) {
    keys.Add(i % 9);  // duplicate keys
    dists.Add(double(rng() % 6));  // unsorted, with ties
    model.insert(keys[int(i)], dists[int(i)]);
  }
  list.InsertSortedList(keys, dists);
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    // Keys reach 11 and distances 6, while the load held keys up to 8 and distances up to 5, so
    // some removals miss at first. Distances are never negative, so the model needs no absolute
    // value.
    const unsigned int key = unsigned(rng() % 12);
    const double dist = double(rng() % 7);
    switch (rng() % 6) {
      case 0:
      case 1:
        list.Insert(key, dist);
        model.insert(key, dist);
        break;
      case 2:
        ASSERT_TRUE(sameDist(list.Delete(key), model.remove(key)));
        break;
      case 3:
      case 4:
        ASSERT_TRUE(sameDist(list.Delete(key, dist), model.remove(key, dist)));
        break;
      default:
        // Both branches must leave the contents as they were, so the model is not touched. The
        // first takes the list back from a copy that is then destroyed; the second assigns over a
        // filled list and empties the source before reading the result back.
        if (rng() % 2) {
          InspectableList copy(list);
          list = copy;
        } else {
          InspectableList assigned;
          assigned.Insert(key, dist);
          assigned = list;
          list.ResetList();
          list = assigned;
        }
        break;
    }
    expectSameEntries(allOf(list), model.all());
    ASSERT_EQ(list.GetCount(), int(model.all().size()));
  }
  checkTree(list);
}

TEST(DistSortedList, InsertSortedListFromEmptyArraysInsertsNothing) {
  InspectableList list;
  list.Insert(1, 1.0);
  CArray<unsigned int, unsigned int> keys;
  CArray<double, double> dists;
  list.InsertSortedList(keys, dists);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.root(), nullptr);

  // Unequal lengths: the common part, and the mismatch is reported.
  keys.Add(5);
  keys.Add(6);
  dists.Add(2.0);
  // Created after the load from empty arrays, so the count of 1 belongs to the mismatched load
  // alone. Key 6 has no distance and is dropped.
  zyrtest::AssertRecorder asserts;
  list.InsertSortedList(keys, dists);
  EXPECT_EQ(asserts.count(), 1);
  expectSameEntries(allOf(list), {{5, 2.0}});
}

TEST(DistSortedList, NaNDistancesSortLastAndKeepTheOrderOfTheRest) {
  InspectableList list;
  Model model;
  std::mt19937 rng(6);
  for (unsigned i = 0; i < 400; ++i) {
    // Keys 0, 7, 14 and so on get NaN, which spreads the NaN insertions among the numbers.
    const double d = (i % 7 == 0) ? kNaN : double(rng() % 100);
    list.Insert(i, d);
    model.insert(i, std::fabs(d));
  }
  checkTree(list);
  expectSameEntries(allOf(list), model.all());
  expectSameEntries(rangeOf(list, 50.0, 10.0), model.range(40.0, 60.0));
  EXPECT_TRUE(rangeOf(list, kNaN, 1.0).empty());
  EXPECT_TRUE(std::isnan(list.Delete(0, kNaN)));  // never equal: removed by key
  EXPECT_EQ(list.GetCount(), 399);
  checkTree(list);
}

}  // namespace
