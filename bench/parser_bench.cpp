// The input-string parser: every entry point builds a parser for one text, parses it and
// destroys the parser, so each one on a short input must manage at least 1 million calls per
// second on one core. The per-call set-up of the scanner alone (symbol table, scanner, two
// commands, a short scan) has a target of 5 million per second.
#include <benchmark/benchmark.h>

#include "zyrbase/parser/Zyr_Lexer1.h"
#include "zyrbase/parser/Zyr_ParseResult.h"
#include "zyrbase/parser/Zyr_StrParser.h"
#include "zyrbase/parser/Zyr_SymbolTable.h"

namespace {

// Tokens of the text up to its end.
int scanToEnd(lexer1& lexer, const CString& text) {
  // BM_ScanNames keeps one lexer for the whole run, so what the previous scan collected is cleared
  // before the new text is set.
  lexer.ClearNumbers();
  lexer.ClearStrings();
  lexer.SetInputText(text);
  TagTokenValue value;
  // The comparison comes before the increment, so the end token is not counted and a text that
  // yields it at once gives 0. The returned count also gives the callers a value to keep alive, so
  // the scan cannot be dropped as unused work.
  int tokens = 0;
  while (lexer.yylex(value) != ZYR_TOKEN_END) ++tokens;
  return tokens;
}

// The scanner never calls the parser it serves.
Parser* someParser() {
  // The static char only lends its address: a non-null pointer that stays valid after the return.
  // There is no Parser object behind it, so nothing run from these benchmarks may dereference it.
  static char parser;
  return reinterpret_cast<Parser*>(&parser);
}

void BM_BuildScanDestroy(benchmark::State& state) {
  const CString text("3@2.5,4");
  for (auto _ : state) {
    // All four objects live inside the loop so that their construction and destruction are timed
    // along with the scan. The table is declared before the lexer that is given its address, so it
    // is destroyed after it.
    SymbolTable table;
    lexer1 lexer;
    VMCommand result, work;
    lexer.Create(someParser(), &table);
    lexer.SetDoubleMode();
    benchmark::DoNotOptimize(scanToEnd(lexer, text));
    // The scan does not touch the two commands; reading their counts keeps the compiler from
    // removing them, which would take their set-up cost out of the figure.
    benchmark::DoNotOptimize(result.GetCount() + work.GetCount());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildScanDestroy);

// A text with reserved words, names, functions and constants: the look-ups on the way.
void BM_ScanNames(benchmark::State& state) {
  // Table and lexer are built once, outside the loop, so this measures scanning alone, unlike
  // BM_BuildScanDestroy.
  SymbolTable table;
  lexer1 lexer;
  lexer.Create(someParser(), &table);
  const CString text("__GRID_INPUT__ 3@2.5,SQRT(4)*PI,width,1#__ARG_TO__#5");
  for (auto _ : state) benchmark::DoNotOptimize(scanToEnd(lexer, text));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanNames);

// One entry point called over and over on the same short text; the call answers 1.
template <class CALL>
void runEntryPoint(benchmark::State& state, CALL call) {
  // One untimed call checks that the text is accepted. After SkipWithError the loop below runs no
  // iterations, so a refused text is reported as an error and not as a fast time. Answers inside
  // the loop are not checked.
  if (!call()) state.SkipWithError("the entry point refused its text");
  for (auto _ : state) benchmark::DoNotOptimize(call());
  state.SetItemsProcessed(state.iterations());
}

void BM_GetNumberOfTimes(benchmark::State& state) {
  // Text and output variable are made once and captured by reference, so the timing covers the
  // entry point and not the building of a CString. The benchmarks below follow the same pattern.
  CString text("12.5");
  int n = 0;
  runEntryPoint(state, [&] { return CZyr_StrParser::GetNumberOfTimes(text, n); });
}
BENCHMARK(BM_GetNumberOfTimes);

void BM_GetINumber(benchmark::State& state) {
  CString text("12.5");
  int n = 0;
  runEntryPoint(state, [&] { return CZyr_StrParser::GetINumber(text, n); });
}
BENCHMARK(BM_GetINumber);

void BM_GetFloatNumber(benchmark::State& state) {
  CString text("12.5");
  double d = 0;
  runEntryPoint(state, [&] { return CZyr_StrParser::GetFloatNumber(text, d); });
}
BENCHMARK(BM_GetFloatNumber);

void BM_Get2FloatNumber(benchmark::State& state) {
  CString text("3 4");
  double a = 0, b = 0;
  runEntryPoint(state, [&] { return CZyr_StrParser::Get2FloatNumber(text, a, b); });
}
BENCHMARK(BM_Get2FloatNumber);

void BM_GetPosition(benchmark::State& state) {
  CString text("@10<90");
  double x = 0, y = 0, z = 0;
  runEntryPoint(state, [&] { return CZyr_StrParser::GetPosition(text, x, y, z); });
}
BENCHMARK(BM_GetPosition);

void BM_GetEQDistance(benchmark::State& state) {
  CString text("3 4");
  double x = 0, y = 0, z = 0;
  runEntryPoint(state, [&] { return CZyr_StrParser::GetEQDistance(text, x, y, z); });
}
BENCHMARK(BM_GetEQDistance);

void BM_GetDirectionVector(benchmark::State& state) {
  CString text("@10<90");
  double x = 0, y = 0, z = 0;
  runEntryPoint(state, [&] { return CZyr_StrParser::GetDirectionVector(text, x, y, z); });
}
BENCHMARK(BM_GetDirectionVector);

void BM_GetUEDistance(benchmark::State& state) {
  CString text("3@2.5 4");
  // The array outlives the calls, so after the first untimed call each timed one receives an array
  // that has already been used, not a fresh one.
  CArray<double, double> values;
  runEntryPoint(state, [&] { return CZyr_StrParser::GetUEDistance(text, values); });
}
BENCHMARK(BM_GetUEDistance);

void BM_GetNodeList(benchmark::State& state) {
  CString text("1to5 10");
  CArray<int, int> nodes;
  runEntryPoint(state, [&] { return CZyr_StrParser::GetNodeList(text, nodes); });
}
BENCHMARK(BM_GetNodeList);

void BM_GetNodeListUnsigned(benchmark::State& state) {
  CString text("1to5 10");
  // The element type of the array is the only difference from BM_GetNodeList; it makes the call
  // resolve to the unsigned form of GetNodeList.
  CArray<unsigned int, unsigned int> nodes;
  runEntryPoint(state, [&] { return CZyr_StrParser::GetNodeList(text, nodes); });
}
BENCHMARK(BM_GetNodeListUnsigned);

void BM_ParsingPositionXYZList(benchmark::State& state) {
  const CString text("[0 0 0][1 0 0]");
  CArray<double, double> values;
  runEntryPoint(state, [&] { return CZyr_StrParser::ParsingPositionXYZList(text, values); });
}
BENCHMARK(BM_ParsingPositionXYZList);

void BM_ParsingCommandLine(benchmark::State& state) {
  // This entry point has no output argument here, so its answer is all that can be checked.
  const CString text("=1+2*3");
  runEntryPoint(state, [&] { return CZyr_StrParser::ParsingCommandLine(text); });
}
BENCHMARK(BM_ParsingCommandLine);

void BM_ParsingPositionNOp(benchmark::State& state) {
  const CString text("@10<90");
  double x = 0, y = 0, z = 0;
  unsigned int op = 0;
  runEntryPoint(state, [&] { return CZyr_StrParser::ParsingPositionNOp(text, x, y, z, op, 0); });
}
BENCHMARK(BM_ParsingPositionNOp);

void BM_ParsingListByTo(benchmark::State& state) {
  const CString text("1to5 10");
  CArray<int, int> values;
  runEntryPoint(state, [&] { return CZyr_StrParser::ParsingListByTo(text, values); });
}
BENCHMARK(BM_ParsingListByTo);

void BM_ConvtDistArr2DistStr(benchmark::State& state) {
  CArray<double, double> values;
  // Three equal distances followed by a different one give the conversion both a repeated value
  // and a single one to write.
  for (double v : {2.5, 2.5, 2.5, 4.0}) values.Add(v);
  // The conversion returns a string and not a success flag, so a non-empty result stands for
  // success in runEntryPoint. The destruction of the returned string falls inside the timed call.
  runEntryPoint(state, [&] { return CZyr_StrParser::ConvtDistArr2DistStr(values).GetLength() > 0; });
}
BENCHMARK(BM_ConvtDistArr2DistStr);

void BM_MakeUniqueName(benchmark::State& state) {
  CStringArray names;
  // The list holds two numbered copies of A but not the plain name A itself.
  names.Add("A-(Copy1)");
  names.Add("A-(Copy2)");
  CString result;
  runEntryPoint(state, [&] { return CZyr_StrParser::MakeUniqueName(names, "A", result); });
}
BENCHMARK(BM_MakeUniqueName);

}  // namespace
