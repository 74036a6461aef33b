// The input-string parser's per-call set-up: every entry point builds a parser for one text,
// so building the symbol table, the scanner and two commands, scanning a short text and
// destroying them all must stay cheap (target: at least 5 million per second on one core).
#include <benchmark/benchmark.h>

#include "zyrbase/parser/Zyr_Lexer1.h"
#include "zyrbase/parser/Zyr_ParseResult.h"
#include "zyrbase/parser/Zyr_SymbolTable.h"

namespace {

// Tokens of the text up to its end.
int scanToEnd(lexer1& lexer, const CString& text) {
  lexer.ClearNumbers();
  lexer.ClearStrings();
  lexer.SetInputText(text);
  TagTokenValue value;
  int tokens = 0;
  while (lexer.yylex(value) != ZYR_TOKEN_END) ++tokens;
  return tokens;
}

// The scanner never calls the parser it serves.
Parser* someParser() {
  static char parser;
  return reinterpret_cast<Parser*>(&parser);
}

void BM_BuildScanDestroy(benchmark::State& state) {
  const CString text("3@2.5,4");
  for (auto _ : state) {
    SymbolTable table;
    lexer1 lexer;
    VMCommand result, work;
    lexer.Create(someParser(), &table);
    lexer.SetDoubleMode();
    benchmark::DoNotOptimize(scanToEnd(lexer, text));
    benchmark::DoNotOptimize(result.GetCount() + work.GetCount());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildScanDestroy);

// A text with reserved words, names, functions and constants: the look-ups on the way.
void BM_ScanNames(benchmark::State& state) {
  SymbolTable table;
  lexer1 lexer;
  lexer.Create(someParser(), &table);
  const CString text("__GRID_INPUT__ 3@2.5,SQRT(4)*PI,width,1#__ARG_TO__#5");
  for (auto _ : state) benchmark::DoNotOptimize(scanToEnd(lexer, text));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScanNames);

}  // namespace
