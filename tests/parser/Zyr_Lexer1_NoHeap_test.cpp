// Every entry point builds a parser for one text, so building the symbol table, the scanner
// and two commands and scanning a short text must not allocate per built-in name or per
// token look-up.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"
#include "zyrbase/parser/Zyr_Lexer1.h"

namespace {

Parser* someParser() {
  static char parser;
  return reinterpret_cast<Parser*>(&parser);
}

// Allocations made by one parser's set-up, the scan of text and the tear-down.
long allocationsOfOneScan(const char* text, int& tokens) {
  const CString input(text);
  const long before = zyrtest::AllocationCount();
  {
    SymbolTable table;
    lexer1 lexer;
    VMCommand result, work;
    lexer.Create(someParser(), &table);
    lexer.SetDoubleMode();
    lexer.ClearNumbers();
    lexer.ClearStrings();
    lexer.SetInputText(input);
    TagTokenValue value;
    tokens = 0;
    for (int t; (t = lexer.yylex(value)) != ZYR_TOKEN_END && tokens < 100;) tokens += t == ZYR_TOKEN_FAIL ? 1000 : 1;
  }
  return zyrtest::AllocationCount() - before;
}
}  // namespace

TEST(Lexer1NoHeap, ShortTextsScanWithoutAllocating) {
  int tokens = 0;
  allocationsOfOneScan("1", tokens);  // the shared built-ins are made once, on first use
  EXPECT_EQ(allocationsOfOneScan("3@2.5,4", tokens), 0);
  EXPECT_EQ(tokens, 5);
  EXPECT_EQ(allocationsOfOneScan("__GRID_INPUT__ 3@2.5,SQRT(4)*PI,1#__ARG_TO__#5", tokens), 0);
  EXPECT_EQ(tokens, 17);
  // A plain name needs its text kept: one buffer for the string node, none for the look-ups.
  EXPECT_EQ(allocationsOfOneScan("width,2", tokens), 1);
  EXPECT_EQ(tokens, 3);
}
