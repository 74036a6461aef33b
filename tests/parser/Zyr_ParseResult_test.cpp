// Parse results: the argument list with its checks, getters and renderings, copies and
// relinking, the repeated value and the exported value types.
#include <gtest/gtest.h>

#include <cmath>
#include <dlfcn.h>
#include <limits>
#include <string>

#include "zyrbase/parser/Zyr_ParseResult.h"

namespace {

// Following the links from the head visits exactly the count, ends at the tail, and the
// tail ends the list.
void expectListInvariant(const VMCommand& cmd) {
  if (cmd.m_nCount == 0) {
    EXPECT_EQ(cmd.m_pHead, nullptr);
    EXPECT_EQ(cmd.m_pTail, nullptr);
    return;
  }
  const VMArguement* a = cmd.m_pHead;
  for (int i = 1; i < cmd.m_nCount; ++i) {
    ASSERT_NE(a, nullptr);
    a = a->m_pNext;
  }
  EXPECT_EQ(a, cmd.m_pTail);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_pNext, nullptr);
}

std::string kinds(VMCommand& cmd) {
  std::string out;
  for (VMArguement* a = cmd.First(); a; a = cmd.Next()) out += std::to_string(a->GetType()) + ";";
  return out;
}

}  // namespace

TEST(VMCommand, RenderingsOfEveryKind) {
  VMCommand cmd;
  EXPECT_STREQ(cmd.GetText(), "");
  cmd.AddInt(3);
  cmd.AddDouble(2.5);
  cmd.AddString("ab");
  EXPECT_STREQ(cmd.GetText(), "3,2.500000,ab");

  VMCommand blank;
  blank.AddInt(1);
  blank.AddBlank();
  blank.AddInt(2);
  EXPECT_STREQ(blank.GetText(), "1,2");

  VMCommand error;
  error.AddError();
  EXPECT_STREQ(error.GetText(), "Error");

  VMCommand mixed;
  mixed.AddPoint(1, 2, 3);
  mixed.AddIteration(2.5, 3);
  mixed.AddInt(-4);
  mixed.AddError();
  EXPECT_STREQ(mixed.GetText(), "2.500000#3,-4,Error");
  expectListInvariant(mixed);
}

// A rendering has no length limit: 1000 arguments give a text far past 2048 bytes.
TEST(VMCommand, LongRenderingIsWhole) {
  VMCommand cmd;
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    cmd.AddDouble(123456.25 + i);
    expected += std::to_string(123456.25 + i) + (i < 999 ? "," : "");
  }
  EXPECT_EQ(std::string(cmd.GetText()), expected);
  EXPECT_GT(expected.size(), 2048u);
  cmd.Clear();
  EXPECT_EQ(std::string(cmd.m_szText), expected);  // Clear keeps the last text
}

TEST(VMCommand, ChecksAndGettersOfNumberLists) {
  VMCommand seven;
  seven.AddInt(7);
  double d = 0;
  int n = 0;
  EXPECT_EQ(seven.IsOneNumber(), 1);
  EXPECT_EQ(seven.GetOneDouble(d), 1);
  EXPECT_EQ(d, 7.0);
  EXPECT_EQ(seven.GetOneInt(n), 1);
  EXPECT_EQ(n, 7);

  VMCommand two;
  two.AddInt(1);
  two.AddDouble(2.0);
  double x = -1, y = -1, z = -1;
  EXPECT_EQ(two.GetThreeNumbers(x, y, z), 1);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 2.0);
  EXPECT_EQ(z, 0.0);
  EXPECT_EQ(two.IsOneNumber(), 0);

  VMCommand five;
  five.AddInt(5);
  double a = -1, b = -1;
  EXPECT_EQ(five.GetTwoNumbers(a, b), 1);
  EXPECT_EQ(a, 5.0);
  EXPECT_EQ(b, 0.0);

  VMCommand four;
  for (int i = 0; i < 4; ++i) four.AddInt(i);
  x = y = z = -1;
  EXPECT_EQ(four.GetThreeNumbers(x, y, z), 0);
  EXPECT_EQ(x + y + z, -3.0);

  VMCommand withString;
  withString.AddInt(1);
  withString.AddString("a");
  a = b = -1;
  EXPECT_EQ(withString.GetThreeNumbers(x, y, z), 0);
  EXPECT_EQ(withString.GetTwoNumbers(a, b), 0);
  EXPECT_EQ(x + y + z + a + b, -5.0);  // untouched

  VMCommand points;
  EXPECT_EQ(points.IsAllPoints(), 1);
  points.AddPoint(1, 2, 3);
  EXPECT_EQ(points.IsAllPoints(), 1);
  points.AddInt(1);
  EXPECT_EQ(points.IsAllPoints(), 0);
  EXPECT_EQ(points.CountOfType(VMARG_POINT), 1);
  EXPECT_EQ(points.CountOfType(VMARG_INT), 1);
}

// An empty list has no first argument to read: every check answers 0 and the getters leave
// their outputs as they were.
TEST(VMCommand, EmptyListAnswersNoNumber) {
  VMCommand empty;
  EXPECT_EQ(empty.IsOneNumber(), 0);
  EXPECT_EQ(empty.IsTwoNumbers(), 0);
  EXPECT_EQ(empty.IsThreeNumbers(), 0);
  double d = 9, a = 9, b = 9, x = 9, y = 9, z = 9;
  int n = 9;
  EXPECT_EQ(empty.GetOneDouble(d), 0);
  EXPECT_EQ(empty.GetOneInt(n), 0);
  EXPECT_EQ(empty.GetTwoNumbers(a, b), 0);
  EXPECT_EQ(empty.GetThreeNumbers(x, y, z), 0);
  EXPECT_EQ(d + a + b + x + y + z + n, 63.0);
  EXPECT_EQ(empty.First(), nullptr);
  EXPECT_EQ(empty.Next(), nullptr);
}

// A double argument gives its value cut toward zero, never the bytes of its storage; a value
// that no int holds is refused.
TEST(VMCommand, OneIntOfADouble) {
  struct Case {
    double value;
    int result;
    int n;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {2.7, 1, 2},
      {-2.7, 1, -2},
      {-0.5, 1, 0},
      {2147483647.9, 1, 2147483647},
      {-2147483648.9, 1, -2147483647 - 1},
      {2147483648.0, 0, 55},
      {-2147483649.0, 0, 55},
      {1e300, 0, 55},
      {inf, 0, 55},
      {-inf, 0, 55},
      {std::nan(""), 0, 55},
  };
  for (const Case& c : cases) {
    VMCommand cmd;
    cmd.AddDouble(c.value);
    int n = 55;
    EXPECT_EQ(cmd.GetOneInt(n), c.result) << c.value;
    EXPECT_EQ(n, c.n) << c.value;
  }
}

TEST(VMCommand, ArgumentGettersByKind) {
  VMArguement a;
  a.SetInt(4);
  double x = 9, y = 9, z = 9;
  EXPECT_EQ(a.GetPoint(x, y, z), 0);
  EXPECT_EQ(x + y + z, 0.0);
  EXPECT_EQ(a.GetType(), VMARG_INT);
  const char* s = "x";
  EXPECT_EQ(a.GetString(s), 0);
  EXPECT_EQ(s, nullptr);
  double d = 9;
  int n = 9;
  EXPECT_EQ(a.GetIteration(d, n), 0);
  EXPECT_EQ(d + n, 0.0);
  EXPECT_EQ(a.GetDouble(d), 1);
  EXPECT_EQ(d, 4.0);

  a.SetIteration(1.5, 4);
  EXPECT_EQ(a.GetIteration(d, n), 1);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(a.GetInt(n), 0);
  EXPECT_EQ(n, 0);

  a.SetString("text");
  EXPECT_EQ(a.GetString(s), 1);
  EXPECT_STREQ(s, "text");
  a.SetString(nullptr);
  EXPECT_STREQ(a.GetStringValue(), "");
  a.SetBlank();  // frees the text (leak checker)
  EXPECT_EQ(a.GetStringValue(), nullptr);
  EXPECT_EQ(a.GetRawDouble(), 0.0);
}

TEST(VMCommand, ArgumentCopiesOwnTheirText) {
  VMArguement a;
  a.SetString("abc");
  VMArguement b(a);
  VMArguement c;
  c.SetString("old");
  c = a;
  a.SetString("changed");
  EXPECT_STREQ(b.GetStringValue(), "abc");
  EXPECT_STREQ(c.GetStringValue(), "abc");
  EXPECT_NE(b.GetStringValue(), c.GetStringValue());
  VMArguement& self = c;
  c = self;
  EXPECT_STREQ(c.GetStringValue(), "abc");
}

TEST(VMCommand, CopyFromGivesAnIndependentList) {
  VMCommand src;
  src.AddInt(1);
  src.AddString("name");
  src.AddPoint(1, 2, 3);
  src.SetOperator(4);
  src.SetErrorFlag();
  VMCommand dst;
  dst.AddString("replaced");
  dst.CopyFrom(src);
  expectListInvariant(dst);
  EXPECT_EQ(dst.GetCount(), 3);
  EXPECT_EQ(dst.GetOperator(), 0);
  EXPECT_EQ(dst.HasError(), 0);
  src.Clear();
  expectListInvariant(src);
  EXPECT_EQ(src.HasError(), 1);  // Clear keeps the flag
  EXPECT_EQ(kinds(dst), "1;6;8;");
  EXPECT_STREQ(dst.GetText(), "1,name,");
  dst.AddInt(5);
  expectListInvariant(dst);
  dst.CopyFrom(dst);
  EXPECT_EQ(dst.GetCount(), 4);
}

TEST(VMCommand, ReplaceArgumentsRelinksFromTheArray) {
  VMCommand cmd;
  cmd.AddInt(1);
  cmd.AddString("goes");
  cmd.AddDouble(2.5);
  cmd.AddInt(3);
  cmd.SetOperator(2);
  CArray<VMArguement*, VMArguement*> ints;
  VMArguement* first = cmd.First();
  VMArguement* last = cmd.m_pTail;
  ints.Add(last);
  ints.Add(first);
  ints.Add(last);     // listed twice: kept once
  ints.Add(nullptr);  // skipped
  cmd.ReplaceArguments(VMARG_INT, ints);
  expectListInvariant(cmd);
  EXPECT_EQ(cmd.GetOperator(), 0);
  EXPECT_STREQ(cmd.GetText(), "3,1");
  EXPECT_EQ(cmd.m_pCurrent, cmd.m_pHead);

  // An argument of another kind that the array hands back stays alive in the list.
  cmd.AddString("kept");
  CArray<VMArguement*, VMArguement*> back;
  back.Add(cmd.m_pTail);
  cmd.ReplaceArguments(VMARG_INT, back);  // the two ints are the caller's now
  expectListInvariant(cmd);
  EXPECT_STREQ(cmd.GetText(), "kept");
  delete first;
  delete last;

  CArray<VMArguement*, VMArguement*> none;
  cmd.ReplaceArguments(VMARG_INT, none);
  expectListInvariant(cmd);
  EXPECT_EQ(cmd.GetCount(), 0);
}

TEST(VMCommand, AppendAndCursor) {
  VMCommand cmd;
  for (int i = 0; i < 5; ++i) {
    cmd.AddInt(i);
    expectListInvariant(cmd);
  }
  int sum = 0;
  int steps = 0;
  for (VMArguement* a = cmd.First(); a && steps < cmd.GetCount(); a = cmd.Next(), ++steps) sum += a->GetIntValue();
  EXPECT_EQ(sum, 10);
  cmd.Clear();
  expectListInvariant(cmd);
  cmd.AddBlank();
  expectListInvariant(cmd);
}

// Append keeps the link of the argument it is given, so an argument that arrives still linked
// to one that is not the command's must not let any walk of the list go past the count: the
// stranger is never rendered, checked, copied or deleted.
TEST(VMCommand, WalksStopAtTheCountBehindAnAppendedLink) {
  // An argument of the caller's that tells when it is deleted.
  struct Stranger : VMArguement {
    explicit Stranger(bool& gone) : gone(gone) { SetString("stranger"); }
    ~Stranger() override { gone = true; }
    bool& gone;
  };
  bool gone = false;
  Stranger* stranger = new Stranger(gone);

  VMCommand cmd;
  cmd.AddPoint(1.0, 2.0, 3.0);
  VMArguement* linked = new VMArguement;
  linked->SetPoint(4.0, 5.0, 6.0);
  linked->m_pNext = stranger;
  cmd.Append(linked);
  ASSERT_EQ(cmd.GetCount(), 2);

  EXPECT_EQ(cmd.IsAllPoints(), 1);
  EXPECT_EQ(cmd.CountOfType(VMARG_STRING), 0);
  EXPECT_STREQ(cmd.GetText(), "");  // points have no text

  VMCommand copy;
  copy.CopyFrom(cmd);
  expectListInvariant(copy);
  EXPECT_EQ(kinds(copy), "8;8;");

  // Both points stay: only arguments of another kind are deleted, and the stranger is none of
  // the command's.
  CArray<VMArguement*, VMArguement*> points;
  points.Add(cmd.m_pHead);
  points.Add(linked);
  cmd.ReplaceArguments(VMARG_POINT, points);
  expectListInvariant(cmd);
  EXPECT_EQ(kinds(cmd), "8;8;");
  EXPECT_FALSE(gone);

  // Clearing deletes the command's own arguments only.
  VMCommand other;
  VMArguement* lead = new VMArguement;
  lead->SetInt(1);
  lead->m_pNext = stranger;
  other.Append(lead);
  other.Clear();
  EXPECT_EQ(other.GetCount(), 0);
  EXPECT_FALSE(gone);
  EXPECT_STREQ(stranger->GetStringValue(), "stranger");  // not taken as a spare either
  if (!gone) delete stranger;
}

TEST(Iteration, KindCountAndValue) {
  Iteration it;
  EXPECT_EQ(it.m_nType, 7);
  EXPECT_EQ(it.GetCount(), 0);
  EXPECT_EQ(it.GetValue(), 0.0);
  it.m_nType = 0;
  it.SetCount(3);
  EXPECT_EQ(it.m_nType, 7);
  it.m_nType = 0;
  it.SetValue(1.25);
  EXPECT_EQ(it.m_nType, 7);
  EXPECT_EQ(it.GetCount(), 3);
  EXPECT_EQ(it.GetValue(), 1.25);
}

TEST(ZyrPoint, ConstructCopyAssign) {
  ZyrPoint p;
  EXPECT_EQ(p.m_nType, 0);
  EXPECT_EQ(p.m_dValue, 0.0);
  p.m_nType = 3;
  p.m_dValue = 1.5;
  for (int i = 0; i < 4; ++i) p.m_adValues[i] = i + 0.5;
  p.m_dLast = -2.0;
  ZyrPoint q(p);
  ZyrPoint r;
  ZyrPoint& back = (r = p);
  EXPECT_EQ(&back, &r);
  for (const ZyrPoint* c : {&q, &r}) {
    EXPECT_EQ(c->m_nType, 3);
    EXPECT_EQ(c->m_dValue, 1.5);
    EXPECT_EQ(c->m_adValues[3], 3.5);
    EXPECT_EQ(c->m_dLast, -2.0);
  }
  ZyrPoint& self = r;
  r = self;
  EXPECT_EQ(r.m_adValues[0], 0.5);

  CZyrTorvel t;
  CZyrTorvel u(t);
  EXPECT_EQ(&(u = t), &u);
}

// The host reaches the two value types through the library's exports.
TEST(ZyrPoint, ExportedByTheLibrary) {
  void* lib = dlopen(ZYRBASE_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD);
  if (!lib) lib = dlopen(ZYRBASE_LIBRARY_FILE, RTLD_NOW);
  ASSERT_NE(lib, nullptr);
  for (const char* name : {"_ZN8ZyrPointC1Ev", "_ZN8ZyrPointC1ERKS_", "_ZN8ZyrPointaSERKS_", "_ZN8ZyrPointD1Ev",
                           "_ZN10CZyrTorvelC1Ev", "_ZN10CZyrTorvelC1ERKS_", "_ZN10CZyrTorvelaSERKS_",
                           "_ZN10CZyrTorvelD1Ev"})
    EXPECT_NE(dlsym(lib, name), nullptr) << name;
  dlclose(lib);
}

// Cleared arguments are reused for later ones: a reused one carries nothing of its past.
TEST(VMCommand, ReusedArgumentsStartNew) {
  VMCommand cmd;
  cmd.AddPoint(1, 2, 3);
  cmd.AddIteration(2.5, 4);
  cmd.AddString("text");
  cmd.Clear();
  cmd.AddInt(7);
  cmd.AddBlank();
  cmd.AddDouble(1.5);
  expectListInvariant(cmd);
  for (VMArguement* a = cmd.First(); a; a = cmd.Next()) {
    EXPECT_EQ(a->m_nCount, 0);
    EXPECT_EQ(a->m_dX, 0.0);
    EXPECT_EQ(a->m_dY, 0.0);
    EXPECT_EQ(a->m_dZ, 0.0);
  }
  EXPECT_STREQ(cmd.GetText(), "7,1.500000");
}

// Moving the arguments is a copy followed by clearing the source, without the copies.
TEST(VMCommand, MoveFromTakesTheArguments) {
  VMCommand src, dst;
  dst.AddInt(9);
  dst.SetOperator(4);
  src.AddInt(1);
  src.AddString("ab");
  src.SetOperator(3);
  src.SetErrorFlag();
  dst.MoveFrom(src);
  EXPECT_EQ(kinds(dst), "1;6;");
  EXPECT_EQ(dst.GetOperator(), 0);
  EXPECT_EQ(dst.HasError(), 0);
  expectListInvariant(dst);
  EXPECT_EQ(src.GetCount(), 0);
  EXPECT_EQ(src.GetOperator(), 0);
  EXPECT_EQ(src.HasError(), 1);  // as Clear keeps it
  expectListInvariant(src);
  dst.MoveFrom(dst);
  EXPECT_EQ(dst.GetCount(), 2);
}
