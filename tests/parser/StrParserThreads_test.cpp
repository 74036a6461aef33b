// The string parser's operations run from several threads at once (the variable table set
// before and left alone) give on every thread the values and answers they give alone, for
// accepted texts and refused ones alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ThreadsSupport.h"
#include "zyrbase/parser/Zyr_StrParser.h"

namespace {

using zyrtest::ExpectSameOnThreads;
using zyrtest::Trace;
using zyrtest::TracedCall;

TEST(StrParserThreads, ParsingOperationsGiveTheSerialResultsOnEveryThread) {
  // The variable table is reached through static calls and outlives a test, so entries left by
  // earlier tests are dropped before span is set.
  CZyr_StrParser::ClearVariables();
  char span[] = "span";
  CZyr_StrParser::AddDoubleVar(span, 7.25);

  std::vector<TracedCall> calls;
  // Each call gets its own digit n, 1 to 8, in its texts, so parser state leaking from one thread
  // to another tends to show up as a differing value.
  for (int s = 0; s < 8; ++s) {
    const std::string n = std::to_string(s + 1);
    // n is captured by value because the call runs after this loop iteration has ended.
    calls.push_back([n](Trace& t) {
      CString num(("=sqrt(" + n + ")*span+sin(0.5)^2").c_str());
      double d = -1.0;
      t << CZyr_StrParser::GetFloatNumber(num, d) << d;
      CString two((n + ", -" + n + ".5e-1").c_str());
      double a = -1.0, b = -1.0;
      t << CZyr_StrParser::Get2FloatNumber(two, a, b) << a << b;
      // The digit is glued into the numbers: n = 4 gives "<40, 34, 2".
      CString pos(("<" + n + "0, 3" + n + ", 2").c_str());
      double x = 0, y = 0, z = 0;
      t << CZyr_StrParser::GetPosition(pos, x, y, z) << x << y << z;
      CString dist((n + "@2.5, 4, 2@" + n).c_str());
      CArray<double, double> values;
      t << CZyr_StrParser::GetUEDistance(dist, values);
      for (int i = 0; i < values.GetSize(); ++i) t << values[i];
      t << CZyr_StrParser::ConvtDistArr2DistStr(values).GetString();
      // For n = 4 the text is "1to40by3, 7 4", a stepped range followed by two single numbers.
      CString nodes(("1to" + n + "0by3, 7 " + n).c_str());
      CArray<int, int> ids;
      t << CZyr_StrParser::GetNodeList(nodes, ids);
      for (int i = 0; i < ids.GetSize(); ++i) t << ids[i];
      CArray<double, double> xyz;
      t << CZyr_StrParser::ParsingPositionXYZList(("[0 " + n + " 0][1 0 -" + n + "]").c_str(), xyz);
      for (int i = 0; i < xyz.GetSize(); ++i) t << xyz[i];
      unsigned op = 0;
      // x, y and z still hold what GetPosition left, so the trace also covers outputs that a
      // refused text leaves alone.
      t << CZyr_StrParser::ParsingPositionNOp(("@" + n + ",2,3").c_str(), x, y, z, op, 1) << x << y << z << op;
      t << CZyr_StrParser::ParsingCommandLine(("=ln(" + n + ")+1").c_str());
      // ln(0) is not finite, which drives the failing path right after an accepted line.
      t << CZyr_StrParser::ParsingCommandLine(("=ln(0)+" + n).c_str());
      CString bad((n + "+*").c_str());
      t << CZyr_StrParser::GetFloatNumber(bad, d) << d;
      CString dir(("1, " + n + ", -2").c_str());
      t << CZyr_StrParser::GetDirectionVector(dir, x, y, z) << x << y << z;
      CArray<int, int> range;
      // With n = 3 the range steps down through 10, 7, 4, 1 before the single 0.
      t << CZyr_StrParser::ParsingListByTo(("10 to 1 by -" + n + ", 0").c_str(), range);
      for (int i = 0; i < range.GetSize(); ++i) t << range[i];
      CString negative(("3 -" + n).c_str());
      CArray<unsigned int, unsigned int> unsignedIds;
      t << CZyr_StrParser::GetNodeList(negative, unsignedIds) << static_cast<int>(unsignedIds.GetSize());
      CStringArray taken;
      taken.Add(CString("A-(Copy1)"));
      CString unique;
      t << CZyr_StrParser::MakeUniqueName(taken, CString(("A" + n).c_str()), unique) << unique.GetString();
      int count = 0;
      CString times((n + ".9").c_str());
      t << CZyr_StrParser::GetNumberOfTimes(times, count) << count;
    });
  }
  // The table must not change while the calls run, so it is cleared only after this returns.
  ExpectSameOnThreads(calls);
  CZyr_StrParser::ClearVariables();
}

}  // namespace
