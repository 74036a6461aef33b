// The entry points against a reading of their input written here: random texts are built
// together with the values they stand for (expressions as trees with their value, lists with
// their expansion, literals read by strtod), then handed to the entry points as a host would.
// Everything is seeded; a failure prints the text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/parser/ParserTestHelpers.h"
#include "zyrbase/parser/Zyr_StrParser.h"

using namespace parsertest;

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kRad = 57.29577951308232;
constexpr double kPi = 3.141592653589793;

class StrParserReading : public ::testing::Test {
 public:
  SinkRecorder sink;  // syntax errors stay off the test log
  std::mt19937 rng{20261229};

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool chance(int percent) { return uniform(1, 100) <= percent; }

  // A literal in one of the scanner's forms and its value as strtod reads it. Integer
  // literals stay far inside 32 bits.
  std::string literal(bool& integer) {
    char buf[64];
    integer = false;
    switch (uniform(0, 6)) {
      case 0:
      case 1:
        integer = true;
        std::snprintf(buf, sizeof buf, "%d", uniform(0, chance(20) ? 999999 : 20));
        break;
      case 2: std::snprintf(buf, sizeof buf, "%d.%d", uniform(0, 99), uniform(0, 999)); break;
      case 3: std::snprintf(buf, sizeof buf, ".%d", uniform(0, 99999)); break;
      case 4: std::snprintf(buf, sizeof buf, "%d.", uniform(0, 50)); break;
      case 5: std::snprintf(buf, sizeof buf, "%d%s%d", uniform(1, 9), chance(50) ? "e" : "E-", uniform(0, 12)); break;
      default: {
        // A binary fraction or a power-of-two multiple, written with all its digits.
        const double v = std::ldexp(double(uniform(1, 1 << 20)), uniform(-30, 0));
        std::snprintf(buf, sizeof buf, "%.17g", v);
        integer = std::string(buf).find_first_of(".eE") == std::string::npos;
        break;
      }
    }
    return buf;
  }
};

// A value of the expression language: an integer or a double, or no value (the parse fails).
struct Value {
  bool ok = true;
  bool integer = false;
  int n = 0;
  double d = 0.0;
  double asDouble() const { return integer ? double(n) : d; }
};

Value fail() {
  Value v;
  v.ok = false;
  return v;
}
Value ofInt(int n) {
  Value v;
  v.integer = true;
  v.n = n;
  return v;
}
Value ofDouble(double d) {
  if (!std::isfinite(d)) return fail();
  Value v;
  v.d = d;
  return v;
}

// An expression as text with its binding level (1 sums, 2 products, 3 negation, 4 powers,
// 5 atoms) and its value.
struct Expr {
  std::string text;
  int level;
  Value value;
};

std::string wrap(const Expr& e, bool paren) { return paren ? "(" + e.text + ")" : e.text; }

class ExpressionMaker {
 public:
  ExpressionMaker(StrParserReading& t, bool integerMode) : m_t(t), m_integerMode(integerMode) {}

  Expr make(int depth) {
    const int pick = depth <= 0 ? 0 : m_t.uniform(0, 9);
    if (pick <= 2) return atom();
    if (pick <= 6) return binary(depth);
    if (pick == 7) return negation(depth);
    if (pick == 8) return function(depth);
    return power();
  }

 private:
  Expr atom() {
    if (m_t.chance(10)) return {m_t.chance(50) ? "PI" : "phi", 5, ofDouble(kPi)};
    bool integer = false;
    const std::string text = m_t.literal(integer);
    const double d = std::strtod(text.c_str(), nullptr);
    return {text, 5, integer && m_integerMode ? ofInt(int(d)) : ofDouble(d)};
  }

  // Left-associative: the left operand is bracketed when it binds more weakly, the right one
  // also when it binds equally.
  Expr binary(int depth) {
    const char ops[] = "+-*/";
    const char op = ops[m_t.uniform(0, 3)];
    const int level = op == '+' || op == '-' ? 1 : 2;
    const Expr a = make(depth - 1);
    const Expr b = make(depth - 1);
    Expr r{wrap(a, a.level < level) + op + wrap(b, b.level <= level), level, fail()};
    if (!a.value.ok || !b.value.ok) return r;
    const Value& x = a.value;
    const Value& y = b.value;
    if (op != '/' && x.integer && y.integer) {
      // 32-bit arithmetic; a result outside it fails the parse.
      long long n = op == '+' ? (long long)x.n + y.n : op == '-' ? (long long)x.n - y.n : (long long)x.n * y.n;
      r.value = n < INT32_MIN || n > INT32_MAX ? fail() : ofInt(int(n));
    } else if (op == '/') {
      r.value = y.asDouble() == 0.0 ? fail() : ofDouble(x.asDouble() / y.asDouble());
    } else {
      const double p = x.asDouble(), q = y.asDouble();
      r.value = ofDouble(op == '+' ? p + q : op == '-' ? p - q : p * q);
    }
    return r;
  }

  Expr negation(int depth) {
    const Expr a = make(depth - 1);
    Expr r{"-" + wrap(a, a.level < 3), 3, a.value};
    if (!a.value.ok) return r;
    if (a.value.integer)
      r.value = a.value.n == INT32_MIN ? fail() : ofInt(-a.value.n);
    else
      r.value = ofDouble(-a.value.d);
    return r;
  }

  // Degrees in and out for the trigonometric functions; each argument stays in its domain.
  Expr function(int depth) {
    const Expr a = make(depth - 1);
    const char* names[] = {"sqrt", "SIN", "cos", "Atan", "exp", "LOG", "deg", "rad", "sinh", "COSH", "ln", "tan"};
    const int which = m_t.uniform(0, 11);
    Expr r{std::string(names[which]) + "(" + a.text + ")", 5, fail()};
    if (!a.value.ok) return r;
    const double x = a.value.asDouble();
    double y = 0.0;
    switch (which) {
      case 0: y = std::sqrt(x); break;
      case 1: y = std::sin(x * kDeg); break;
      case 2: y = std::cos(x * kDeg); break;
      case 3: y = std::atan(x) * kRad; break;
      case 4: y = std::exp(x); break;
      case 5: y = std::log10(x); break;
      case 6: y = x * kRad; break;
      case 7: y = x * kDeg; break;
      case 8: y = std::sinh(x); break;
      case 9: y = std::cosh(x); break;
      case 10: y = std::log(x); break;
      default:
        if (std::fmod(std::fabs(x), 180.0) == 90.0) return r;
        y = std::tan(x * kDeg);
        break;
    }
    r.value = ofDouble(y);
    return r;
  }

  // A base whose powers are exact and a small integer exponent, so the power has one right
  // value. In double mode the exponent is a double, which fails the parse.
  Expr power() {
    const int base = m_t.uniform(-40, 40);
    const bool half = m_t.chance(30);
    const int exponent = m_t.uniform(1, 4);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%d%s^%d", base < 0 ? "(" : "", base, half ? ".5" : "", exponent);
    std::string text = buf;
    if (base < 0) text.insert(text.find('^'), ")");
    double b = base + (half ? (base < 0 ? -0.5 : 0.5) : 0.0);
    double p = 1.0;
    for (int k = 0; k < exponent; ++k) p *= b;
    return {text, 4, m_integerMode ? ofDouble(p) : fail()};
  }

  StrParserReading& m_t;
  bool m_integerMode;
};

}  // namespace

// Double mode: every literal is a double.
TEST_F(StrParserReading, ExpressionsAsNumbers) {
  ExpressionMaker maker(*this, false);
  int accepted = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    const Expr e = maker.make(uniform(0, 5));
    CString text(e.text);
    SCOPED_TRACE(e.text);
    double d = -123.0;
    const int r = CZyr_StrParser::GetFloatNumber(text, d);
    ASSERT_EQ(r, e.value.ok ? 1 : 0);
    if (r) {
      ++accepted;
      EXPECT_EQ(d, e.value.asDouble());
    } else {
      EXPECT_EQ(d, -123.0);
    }
  }
  EXPECT_GT(accepted, 1000);  // the generator's own sanity: most texts are numbers
}

// Integer mode: integer literals are integers, "+", "-", "*" of two integers stay integers,
// and the result is cut toward zero.
TEST_F(StrParserReading, ExpressionsAsIntegers) {
  ExpressionMaker maker(*this, true);
  int accepted = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    const Expr e = maker.make(uniform(0, 5));
    CString text(e.text);
    SCOPED_TRACE(e.text);
    bool ok = e.value.ok;
    int want = 0;
    if (ok && e.value.integer) {
      want = e.value.n;
    } else if (ok) {
      const double t = std::trunc(e.value.d);
      ok = t >= -2147483648.0 && t <= 2147483647.0;
      want = ok ? int(t) : 0;
    }
    int n = -123;
    ASSERT_EQ(CZyr_StrParser::GetNumberOfTimes(text, n), ok ? 1 : 0);
    EXPECT_EQ(n, want);
    accepted += ok;
  }
  EXPECT_GT(accepted, 1000);
}

namespace {

// One list: its text and the values it stands for.
struct List {
  std::string text;
  std::vector<double> values;
  bool ok = true;
};

}  // namespace

// Distances: values and count@value repetitions between blanks and commas; two commas with
// nothing (or blanks) between them stand for a 0.
TEST_F(StrParserReading, DistanceLists) {
  const char* separators[] = {",", " ", ", ", "  ", " , ", ",\t", ",,", ", ,"};
  for (int trial = 0; trial < 3000; ++trial) {
    List list;
    const int n = uniform(1, 8);
    for (int k = 0; k < n; ++k) {
      if (k) {
        const std::string sep = separators[uniform(0, 7)];
        list.text += sep;
        if (sep == ",," || sep == ", ,") list.values.push_back(0.0);
      }
      bool integer = false;
      std::string value = literal(integer);
      const bool negative = chance(20);
      double v = std::strtod(value.c_str(), nullptr);
      if (negative) value = "-" + value, v = -v;
      if (chance(40)) {
        const int count = uniform(-1, 5);
        list.text += std::to_string(count) + "@" + value;
        for (int c = 0; c < count; ++c) list.values.push_back(v);
      } else {
        list.text += value;
        list.values.push_back(v);
      }
    }
    if (chance(10)) list.text += chance(50) ? "," : "  ";  // a trailing comma or blanks are dropped
    SCOPED_TRACE(list.text);
    CString text(list.text);
    CArray<double, double> values = arrayOf<double>({-1.0});
    ASSERT_EQ(CZyr_StrParser::GetUEDistance(text, values), 1);
    EXPECT_EQ(items(values), list.values);
  }
}

// Node numbers and by-to lists: integers and ranges "a to b [by s]" in any case and spacing.
// As the first item a range needs a < b or a step of 0 or less, as a later one it fails only
// for a > b with a step above 0; beyond that, a step that never reaches the end fails, and
// a = b gives that one value.
TEST_F(StrParserReading, NodeAndRangeLists) {
  const char* to[] = {"to", "TO", " to ", "To", " TO"};
  const char* by[] = {"by", "BY", " by ", "By"};
  for (int trial = 0; trial < 3000; ++trial) {
    List list;
    std::vector<int> ints;
    const int n = uniform(1, 5);
    for (int k = 0; k < n; ++k) {
      if (k) list.text += chance(50) ? " " : ", ";
      const int a = uniform(-3, 12);
      if (a < 0 || chance(40)) {
        list.text += std::to_string(a);
        ints.push_back(a);
        continue;
      }
      const int b = uniform(0, 12);
      int step = 1;
      list.text += std::to_string(a) + to[uniform(0, 4)] + std::to_string(b);
      if (chance(50)) {
        step = uniform(-4, 4);
        list.text += std::string(by[uniform(0, 3)]) + std::to_string(step);
      }
      const bool accepted = k == 0 ? (a < b || step <= 0) : !(a > b && step > 0);
      const bool reaches = step != 0 && !(a < b && step < 0);
      if (!accepted || !reaches) {
        list.ok = false;
      } else if (a == b) {
        ints.push_back(a);
      } else {
        for (int v = a; step > 0 ? v <= b : v >= b; v += step) ints.push_back(v);
      }
    }
    SCOPED_TRACE(list.text);
    CString text(list.text);
    CArray<int, int> nodes = arrayOf<int>({-99});
    ASSERT_EQ(CZyr_StrParser::GetNodeList(text, nodes), list.ok ? 1 : 0);
    EXPECT_EQ(items(nodes), list.ok ? ints : std::vector<int>{-99});
    CArray<int, int> values = arrayOf<int>({-99});
    ASSERT_EQ(CZyr_StrParser::ParsingListByTo(list.text.c_str(), values), list.ok ? 1 : 0);
    EXPECT_EQ(items(values), list.ok ? ints : std::vector<int>{-99});
  }
}

// Bracketed points of one to three coordinates, missing ones 0, between blanks, commas or
// nothing.
TEST_F(StrParserReading, PointLists) {
  const char* separators[] = {"", " ", ",", " , ", "  "};
  const char* inner[] = {",", " ", " , ", "  "};
  for (int trial = 0; trial < 2000; ++trial) {
    List list;
    const int n = uniform(0, 5);
    for (int k = 0; k < n; ++k) {
      if (k) list.text += separators[uniform(0, 4)];
      list.text += chance(30) ? "[ " : "[";
      const int m = uniform(1, 3);
      double c[3] = {0.0, 0.0, 0.0};
      for (int j = 0; j < m; ++j) {
        if (j) list.text += inner[uniform(0, 3)];
        bool integer = false;
        const std::string value = literal(integer);
        c[j] = std::strtod(value.c_str(), nullptr);
        list.text += value;
      }
      list.text += chance(30) ? " ]" : "]";
      list.values.insert(list.values.end(), c, c + 3);
    }
    SCOPED_TRACE(list.text);
    CArray<double, double> values = arrayOf<double>({-1.0});
    ASSERT_EQ(CZyr_StrParser::ParsingPositionXYZList(list.text.c_str(), values), 1);
    EXPECT_EQ(items(values), list.values);
  }
}

// Positions: up to three coordinates, "@" with up to three, and the polar forms r<a.
TEST_F(StrParserReading, Positions) {
  for (int trial = 0; trial < 2000; ++trial) {
    std::string text;
    double want[3] = {0.0, 0.0, 0.0};
    bool literalInteger = false;
    const int form = uniform(0, 2);
    if (form == 2) {
      const std::string r = literal(literalInteger), a = literal(literalInteger);
      text = std::string(chance(50) ? "@" : "@@") + r + "<" + a;
      const double rv = std::strtod(r.c_str(), nullptr), av = std::strtod(a.c_str(), nullptr);
      want[0] = rv * std::cos(av * kDeg);
      want[1] = rv * std::sin(av * kDeg);
    } else {
      if (form == 1) text = chance(50) ? "@" : "@@";
      const int m = uniform(1, 3);
      for (int j = 0; j < m; ++j) {
        if (j) text += chance(50) ? " " : ",";
        const std::string v = literal(literalInteger);
        want[j] = std::strtod(v.c_str(), nullptr);
        text += v;
      }
    }
    SCOPED_TRACE(text);
    CString s(text);
    double x = -1, y = -1, z = -1;
    ASSERT_EQ(CZyr_StrParser::GetPosition(s, x, y, z), 1);
    EXPECT_EQ(x, want[0]);
    EXPECT_EQ(y, want[1]);
    EXPECT_EQ(z, want[2]);
  }
}
