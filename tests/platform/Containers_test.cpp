// The containers: array growth, insertion and removal, checked access and deep copies; list
// positions across changes; map look-up and full iteration.
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CList.h"
#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/CStringArray.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

typedef CArray<int, int> IntArray;

std::vector<int> items(const IntArray& a) {
  std::vector<int> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i]);
  return out;
}

IntArray makeArray(std::initializer_list<int> values) {
  IntArray a;
  for (int v : values) a.Add(v);
  return a;
}

// The same values as strings: elements that the array relocates by moving them when it shifts
// them, where plain values are shifted as they are. An empty string reads as 0.
typedef CArray<CString, const CString&> TextArray;

std::vector<int> items(const TextArray& a) {
  std::vector<int> out;
  // std::stoi throws on an empty text, so the gaps that growing leaves are mapped to 0. One
  // expected list can then serve both kinds of array.
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i].IsEmpty() ? 0 : std::stoi(a[i].str()));
  return out;
}

TextArray makeTexts(std::initializer_list<int> values) {
  TextArray a;
  for (int v : values) a.Add(CString(std::to_string(v).c_str()));
  return a;
}

template <class L>
std::vector<int> forward(const L& list) {
  std::vector<int> out;
  // GetNext answers the element at pos and moves pos on, to null behind the last one, so the loop
  // header has no step of its own.
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
  return out;
}

template <class L>
std::vector<int> backward(const L& list) {
  std::vector<int> out;
  // Walking from the tail uses the backward links, so a link that an insertion or removal set
  // wrongly shows up here even when the forward walk looks right.
  for (POSITION pos = list.GetTailPosition(); pos;) out.push_back(list.GetPrev(pos));
  return out;
}

}  // namespace

TEST(CArray, GrowsWithValueInitialisedElements) {
  CArray<double, double> a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetUpperBound(), -1);
  EXPECT_EQ(a.GetData(), nullptr);
  a.SetSize(3, 16);
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a.GetCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], 0.0);
  a[1] = 2.5;
  a.SetSize(5);
  EXPECT_EQ(a[1], 2.5);  // growing keeps the elements
  EXPECT_EQ(a[4], 0.0);
  // Add answers the index of the new element: five elements stood before it, so it gets index 5.
  EXPECT_EQ(a.Add(7.0), 5);
  // Cutting to 2 and growing to 4 again brings back the places where old elements stood, which
  // must read as zero.
  a.SetSize(2);
  EXPECT_EQ(a.GetSize(), 2);
  a.SetSize(4);
  EXPECT_EQ(a[2], 0.0);  // regrown elements are fresh, not the old values
  a.FreeExtra();
  EXPECT_EQ(a.GetSize(), 4);

  IntArray b;
  // Index 3 of an empty array makes four elements, the three before it value-initialised. Within
  // the size, as with index 1 next, the call only replaces.
  b.SetAtGrow(3, 9);
  EXPECT_EQ(items(b), (std::vector<int>{0, 0, 0, 9}));
  b.SetAtGrow(1, 5);
  EXPECT_EQ(items(b), (std::vector<int>{0, 5, 0, 9}));
  b.RemoveAll();
  EXPECT_TRUE(b.IsEmpty());
}

TEST(CArray, InsertsBeforeAnIndexAndGrowsPastTheEnd) {
  struct Case {
    int index;
    int value;
    int count;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {0, 9, 1, {9, 1, 2, 3}},
      {1, 9, 2, {1, 9, 9, 2, 3}},
      {2, 9, 1, {1, 2, 9, 3}},
      {3, 9, 2, {1, 2, 3, 9, 9}},           // at the end: appends
      {5, 9, 2, {1, 2, 3, 0, 0, 9, 9}},     // past the end: grows, the gap value-initialised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    IntArray a = makeArray({1, 2, 3});
    a.InsertAt(c.index, c.value, c.count);
    EXPECT_EQ(items(a), c.expected);
    // The same case runs on texts because the array shifts those element by element, a different
    // path from that of the plain integers.
    TextArray t = makeTexts({1, 2, 3});
    t.InsertAt(c.index, CString(std::to_string(c.value).c_str()), c.count);
    EXPECT_EQ(items(t), c.expected);
  }

  IntArray a = makeArray({1, 2, 3});
  const IntArray b = makeArray({7, 8});
  a.InsertAt(1, &b);
  EXPECT_EQ(items(a), (std::vector<int>{1, 7, 8, 2, 3}));
  // The array has 5 elements, so inserting at 7 first adds zeros at 5 and 6 and then places 7 and
  // 8.
  a.InsertAt(7, &b);
  EXPECT_EQ(items(a), (std::vector<int>{1, 7, 8, 2, 3, 0, 0, 7, 8}));
  IntArray self = makeArray({1, 2});
  // The source is the target itself, so its elements must be taken before the shift changes them:
  // 1, then the copy 1 and 2, then the old 2.
  self.InsertAt(1, &self);
  EXPECT_EQ(items(self), (std::vector<int>{1, 1, 2, 2}));
}

TEST(CArray, InsertsAndAddsItsOwnElementsSafely) {
  // The argument refers into the array, whose storage moves while it grows.
  CArray<CString, const CString&> a;
  a.Add(CString("first"));
  for (int i = 0; i < 100; ++i) a.Add(a[0]);
  // The argument refers to the last element, which every insertion shifts. 101 elements plus 100
  // times 2 make 301.
  for (int i = 0; i < 100; ++i) a.InsertAt(1, a[a.GetUpperBound()], 2);
  // Growing from 301 to 401 leaves indexes 301 to 399 empty, while index 400 must still get the
  // text of a[0] although the storage may move.
  a.SetAtGrow(400, a[0]);
  EXPECT_EQ(a.GetSize(), 401);
  EXPECT_STREQ(a[1], "first");
  EXPECT_STREQ(a[300], "first");
  EXPECT_STREQ(a[400], "first");
  EXPECT_STREQ(a[399], "");
}

TEST(CArray, RemovesCountedElements) {
  struct Case {
    int index;
    int count;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {0, 1, {1, 2, 3, 4, 5}},
      {1, 2, {0, 3, 4, 5}},
      {4, 2, {0, 1, 2, 3}},
      {0, 6, {}},
      {2, 0, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    IntArray a = makeArray({0, 1, 2, 3, 4, 5});
    a.RemoveAt(c.index, c.count);
    EXPECT_EQ(items(a), c.expected);
    TextArray t = makeTexts({0, 1, 2, 3, 4, 5});
    t.RemoveAt(c.index, c.count);
    EXPECT_EQ(items(t), c.expected);
  }
}

TEST(CArray, BadRemovalIsReportedAndRemovesOnlyWhatExists) {
  zyrtest::AssertRecorder asserts;
  IntArray a = makeArray({0, 1, 2, 3, 4, 5});
  // Only two elements exist from index 4, so these go and the overlong count is still reported.
  a.RemoveAt(4, 10);
  EXPECT_EQ(items(a), (std::vector<int>{0, 1, 2, 3}));
  a.RemoveAt(9);
  a.RemoveAt(-1);
  a.RemoveAt(1, -2);
  EXPECT_EQ(items(a), (std::vector<int>{0, 1, 2, 3}));
  // One report for each bad call: the overlong count, the index past the end, the negative index
  // and the negative count.
  EXPECT_EQ(asserts.count(), 4);
  TextArray t = makeTexts({0, 1, 2, 3, 4, 5});
  t.RemoveAt(4, 10);
  t.RemoveAt(9);
  t.RemoveAt(1, -2);
  EXPECT_EQ(items(t), (std::vector<int>{0, 1, 2, 3}));
}

TEST(CArray, OutOfRangeAccessIsReportedAndTouchesNothing) {
  zyrtest::AssertRecorder asserts;
  IntArray a = makeArray({10, 20});
  EXPECT_EQ(a.GetAt(2), 0);
  EXPECT_EQ(a[-1], 0);
  // ElementAt returns a reference, so even a bad index needs an object to refer to; writing to it
  // must not reach the elements.
  a.ElementAt(5) = 99;  // lands in the spare element
  EXPECT_EQ(a[7], 0);   // which is fresh on every bad access
  a.SetAt(2, 30);
  a.SetAt(-1, 30);
  a.InsertAt(-1, 5);
  a.InsertAt(0, 5, 0);
  a.SetSize(-1);
  a.SetAtGrow(-3, 1);
  EXPECT_EQ(asserts.count(), 10);
  EXPECT_EQ(items(a), (std::vector<int>{10, 20}));

  // The array is const and empty, so this checks that the read-only access also has an element to
  // answer with.
  const CArray<CString, const CString&> names;
  EXPECT_STREQ(names[0], "");
  EXPECT_EQ(asserts.count(), 11);
  EXPECT_NE(asserts.failures().back().find("CArray.h"), std::string::npos);
}

TEST(CArray, CopyAppendAndNestedArraysAreDeep) {
  IntArray a = makeArray({1, 2});
  IntArray b;
  b.Copy(a);
  b[0] = 9;
  EXPECT_EQ(a[0], 1);
  // Append answers the index at which the added elements start, here the old size 2.
  EXPECT_EQ(b.Append(a), 2);
  EXPECT_EQ(items(b), (std::vector<int>{9, 2, 1, 2}));
  // The array grows while it is its own source, so the count of elements to add must be fixed
  // beforehand. The self copy below must likewise not empty the array before reading it.
  EXPECT_EQ(a.Append(a), 2);
  EXPECT_EQ(items(a), (std::vector<int>{1, 2, 1, 2}));
  a.Copy(a);
  EXPECT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a.GetData()[3], 2);

  // The argument type is a non-const reference, so Add needs a named array such as row and would
  // not accept a temporary.
  typedef CArray<IntArray, IntArray&> Table;
  Table rows;
  IntArray row = makeArray({1, 2, 3});
  rows.Add(row);
  rows.Add(row);
  rows[1].Add(4);
  EXPECT_EQ(rows[0].GetSize(), 3);  // each row holds its own copy
  Table copy(rows);
  // From here each table is changed on its own; the checks at the end show that neither copying
  // nor assigning shares rows.
  copy[0][0] = 100;
  copy[1].RemoveAll();
  Table assigned;
  assigned = copy;
  assigned[0].SetAt(1, 200);
  EXPECT_EQ(items(rows[0]), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(items(rows[1]), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(items(copy[0]), (std::vector<int>{100, 2, 3}));
  EXPECT_EQ(items(assigned[0]), (std::vector<int>{100, 200, 3}));
  EXPECT_TRUE(copy[1].IsEmpty());
}

TEST(CStringArray, TakesStringsAndText) {
  CStringArray a;
  EXPECT_EQ(a.Add("one"), 0);
  EXPECT_EQ(a.Add(CString("two")), 1);
  a.InsertAt(0, "zero");
  a.SetAt(2, "TWO");
  // The array has three elements, so index 4 leaves an empty string at 3 and makes the size 5.
  a.SetAtGrow(4, "four");
  ASSERT_EQ(a.GetSize(), 5);
  EXPECT_STREQ(a[0], "zero");
  EXPECT_STREQ(a.GetAt(1), "one");
  EXPECT_STREQ(a.ElementAt(2), "TWO");
  EXPECT_TRUE(a[3].IsEmpty());
  EXPECT_STREQ(a[4], "four");
  // Arrays of strings are nested once more to show that a stored row is a full copy: changing it
  // leaves the source as it was.
  CArray<CStringArray, CStringArray&> rows;
  rows.Add(a);
  rows[0][0] = "changed";
  EXPECT_STREQ(a[0], "zero");
}

TEST(CList, PositionsStayValidAcrossInsertAndRemove) {
  CList<int, int> list;
  list.AddTail(1);
  // These positions are kept through the changes below. They stay usable as long as their own
  // element is not removed, so two is not used again after RemoveAt.
  const POSITION two = list.AddTail(2);
  const POSITION three = list.AddTail(3);
  list.AddTail(4);
  const POSITION zero = list.AddHead(0);
  EXPECT_EQ(forward(list), (std::vector<int>{0, 1, 2, 3, 4}));

  const POSITION before = list.InsertBefore(three, 25);
  const POSITION after = list.InsertAfter(three, 35);
  list.RemoveAt(two);
  list.RemoveAt(list.Find(4));
  EXPECT_EQ(list.GetAt(three), 3);
  EXPECT_EQ(list.GetAt(before), 25);
  EXPECT_EQ(list.GetAt(after), 35);
  EXPECT_EQ(list.GetAt(zero), 0);
  list.SetAt(three, 30);
  EXPECT_EQ(forward(list), (std::vector<int>{0, 1, 25, 30, 35}));
  EXPECT_EQ(backward(list), (std::vector<int>{35, 30, 25, 1, 0}));

  POSITION pos = three;
  // The answer is the element at the position before the move, so both directions give 30 and only
  // pos differs afterwards.
  EXPECT_EQ(list.GetNext(pos), 30);
  EXPECT_EQ(pos, after);
  pos = three;
  EXPECT_EQ(list.GetPrev(pos), 30);
  EXPECT_EQ(pos, before);
  pos = list.GetTailPosition();
  list.GetNext(pos);
  EXPECT_EQ(pos, nullptr);
}

TEST(CList, HeadTailFindAndRemoval) {
  CList<CString, const CString&> list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_EQ(list.GetTailPosition(), nullptr);
  list.AddTail(CString("b"));
  list.AddTail(CString("c"));
  list.AddHead(CString("a"));
  list.AddTail(CString("b"));
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetSize(), 4);
  EXPECT_STREQ(list.GetHead(), "a");
  EXPECT_STREQ(list.GetTail(), "b");

  const POSITION firstB = list.Find(CString("b"));
  ASSERT_NE(firstB, nullptr);
  EXPECT_EQ(firstB, list.FindIndex(1));
  // The search starts behind the given position; if it included that position, it would find the
  // same "b" again.
  EXPECT_EQ(list.Find(CString("b"), firstB), list.FindIndex(3));
  EXPECT_EQ(list.Find(CString("x")), nullptr);
  EXPECT_EQ(list.FindIndex(4), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);

  EXPECT_STREQ(list.RemoveHead(), "a");
  EXPECT_STREQ(list.RemoveTail(), "b");
  EXPECT_EQ(list.GetCount(), 2);
  // Both neighbours at the ends are gone, yet the position still leads to its element, which is
  // now the head.
  EXPECT_STREQ(list.GetAt(firstB), "b");
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(CList, CopiesAreIndependent) {
  CList<int, int> list;
  for (int i = 1; i <= 3; ++i) list.AddTail(i);
  CList<int, int> copy(list);
  copy.GetHead() = 10;
  copy.RemoveTail();
  // The position belongs to copy alone. After the later assignment list has elements of its own,
  // so setting 16 through pos does not show in list.
  const POSITION pos = copy.InsertAfter(copy.GetHeadPosition(), 15);
  EXPECT_EQ(forward(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(forward(copy), (std::vector<int>{10, 15, 2}));
  EXPECT_EQ(backward(copy), (std::vector<int>{2, 15, 10}));
  list = copy;
  copy.SetAt(pos, 16);
  EXPECT_EQ(forward(list), (std::vector<int>{10, 15, 2}));
  CList<int, int> moved(std::move(copy));
  EXPECT_EQ(moved.GetAt(pos), 16);  // moving keeps the positions
  // The list is its own source here, so the walk has to end at the old tail; following the
  // elements just added would never finish.
  list.AddTail(&list);
  EXPECT_EQ(forward(list), (std::vector<int>{10, 15, 2, 10, 15, 2}));
  moved.AddHead(&list);
  // moved held 10, 16 and 2, and the six elements of list go in front of them, which makes 9.
  EXPECT_EQ(moved.GetCount(), 9);
  EXPECT_EQ(moved.GetHead(), 10);
}

TEST(CList, NullPositionAndEmptyListAreReported) {
  zyrtest::AssertRecorder asserts;
  CList<int, int> list;
  POSITION pos = nullptr;
  EXPECT_EQ(list.GetNext(pos), 0);
  EXPECT_EQ(list.GetHead(), 0);
  EXPECT_EQ(list.RemoveHead(), 0);
  EXPECT_EQ(list.RemoveTail(), 0);
  list.RemoveAt(nullptr);
  list.SetAt(nullptr, 5);
  list.InsertAfter(nullptr, 7);  // falls back to the tail
  list.InsertBefore(nullptr, 6);  // and to the head
  // Each of the eight calls above reports once. Those that must answer a value give 0, and both
  // insertions still store theirs.
  EXPECT_EQ(asserts.count(), 8);
  EXPECT_EQ(forward(list), (std::vector<int>{6, 7}));
}

TEST(CMap, LooksUpSetsAndRemoves) {
  // Keys are stored as CString but passed as plain text, so a look-up with a literal compares the
  // content and not the pointer.
  CMap<CString, const char*, CString, const char*> map;
  EXPECT_TRUE(map.IsEmpty());
  map.SetAt("Profiling", "yes");
  map["Hidden"] = "no";
  map.SetAt("Profiling", "YES");
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_EQ(map.GetSize(), 2);

  CString value("untouched");
  // A failed look-up must leave the output alone, so a caller can set a default in it beforehand.
  EXPECT_FALSE(map.Lookup("profiling", value));  // keys compare exactly
  EXPECT_STREQ(value, "untouched");
  EXPECT_TRUE(map.Lookup("Profiling", value));
  EXPECT_STREQ(value, "YES");
  // Reading through the index operator inserts a missing key, which is why the count rises to 3;
  // Lookup does not insert.
  EXPECT_TRUE(map["New"].IsEmpty());  // inserted empty
  EXPECT_EQ(map.GetCount(), 3);

  EXPECT_TRUE(map.RemoveKey("New"));
  EXPECT_FALSE(map.RemoveKey("New"));
  EXPECT_FALSE(map.Lookup("New", value));
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), nullptr);

  CMap<CString, const CString&, int, int> bytesKeyed;
  bytesKeyed[CString("a\0b", 3)] = 1;
  bytesKeyed[CString("a\0c", 3)] = 2;
  EXPECT_EQ(bytesKeyed.GetCount(), 2);  // NUL bytes are part of the key
}

TEST(CMap, IterationVisitsEveryEntryOnceInInsertionOrder) {
  CMap<int, int, int, int> map;
  // With 997 places in the table for 2000 entries, some entries must share a place, so look-up and
  // removal have to work within such groups.
  map.InitHashTable(997);
  std::map<int, int> expected;
  std::vector<int> order;
  for (int i = 0; i < 2000; ++i) {
    // 10007 is prime and does not divide 7919, so the first 2000 products give distinct keys in
    // scattered order.
    const int key = (i * 7919) % 10007;
    map[key] = i;
    expected[key] = i;
    order.push_back(key);
  }
  for (int i = 0; i < 2000; i += 3) {
    map.RemoveKey(order[i]);
    expected.erase(order[i]);
  }
  // Index 1 is not a multiple of 3, so this key survived the removals and the call replaces a
  // value instead of inserting.
  map.SetAt(order[1], -1);  // replacing a value keeps the entry's place
  expected[order[1]] = -1;
  map.InitHashTable(10001);  // entries survive a new table size
  ASSERT_EQ(map.GetCount(), static_cast<int>(expected.size()));

  std::vector<int> visited;
  std::map<int, int> seen;
  POSITION pos = map.GetStartPosition();
  while (pos) {
    int key = 0, value = 0;
    map.GetNextAssoc(pos, key, value);
    visited.push_back(key);
    // emplace refuses a key it already holds, so an entry that comes up twice is reported with its
    // key.
    EXPECT_TRUE(seen.emplace(key, value).second) << "key " << key << " visited twice";
  }
  EXPECT_EQ(seen, expected);
  // The keys not removed, in the order they were inserted, are the order the iteration must
  // follow.
  std::vector<int> kept;
  for (int i = 0; i < 2000; ++i)
    if (i % 3 != 0) kept.push_back(order[i]);
  EXPECT_EQ(visited, kept);
}

TEST(CMap, EntryJustVisitedMayBeRemovedAndCopiesAreIndependent) {
  CMap<CString, const char*, int, int> map;
  // The value is the character code of the key: "b" has 98 and "d" has 100, the two even ones that
  // are removed below.
  for (const char* k : {"a", "b", "c", "d"}) map[k] = k[0];
  CMap<CString, const char*, int, int> copy(map);

  std::set<std::string> visited;
  POSITION pos = map.GetStartPosition();
  while (pos) {
    CString key;
    int value = 0;
    map.GetNextAssoc(pos, key, value);
    visited.insert(std::string(key));
    // GetNextAssoc has already moved pos to the next entry, so removing the one just visited does
    // not break the walk. Removing the entry pos now stands on is a different matter and is not
    // done here.
    if (value % 2 == 0) map.RemoveKey(key);  // "b" and "d"
  }
  EXPECT_EQ(visited, (std::set<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_EQ(copy.GetCount(), 4);
  copy["a"] = 0;
  int value = 0;
  EXPECT_TRUE(map.Lookup("a", value));
  EXPECT_EQ(value, 'a');
  // Assignment replaces the whole content: "d" is back and "a" has the 0 set in copy, no longer
  // its character code.
  map = copy;
  EXPECT_TRUE(map.Lookup("d", value));
  EXPECT_TRUE(map.Lookup("a", value));
  EXPECT_EQ(value, 0);

  zyrtest::AssertRecorder asserts;
  POSITION none = nullptr;
  CString key("kept");
  // A null position is reported, and the outputs are left as they were.
  map.GetNextAssoc(none, key, value);
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_STREQ(key, "kept");
}
