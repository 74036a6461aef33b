/* The input-string parser's grammar and its rule actions.
 *
 * The parser puts one reserved word in front of the prepared text to select one alternative
 * of `input`. Every argument-list rule appends its argument to the parser's work command; the
 * input forms copy or build the final arguments in the result command. A failing action is
 * YYERROR: recovery then always reaches `input: error` (only the initial state shifts the
 * error token), which reports "Syntax Error" and aborts.
 *
 * Regenerate the committed sources from the repository root (tools/check-generated.sh checks
 * that they match):
 *   bison -l -o zyrbase/parser/generated/Zyr_Grammar.cpp \
 *     --header=zyrbase/parser/generated/Zyr_Grammar.h zyrbase/parser/Zyr_Grammar.y
 */
%require "3.2"
%language "c++"
%skeleton "lalr1.cc"
%expect 0

%define api.namespace {zyr_grammar}
%define api.parser.class {GrammarParser}
%define api.value.type {zyr_grammar::GrammarValue}
// The parser that the actions serve, through a pointer that a reused grammar parser is pointed
// at anew for each parse (RunGrammar).
%parse-param {Parser*& parser}
%lex-param {Parser*& parser}

%code requires {
class Parser;
struct TagNumberNode;
class TagStringNode;
class TagSymbolNode;

namespace zyr_grammar {

// One value cell of the parser's stack, kept small: the parser's stack starts with 200 cells
// and every shift and reduction moves one.
struct GrammarValue {
  struct Range {
    int nFrom;
    int nTo;
  };
  short nType = 0;     // 1 integer, 2 double, 7 repetition, 9 range
  short nSubType = 0;  // the kind, or 3 when an operator, brackets or a function made the value
  int nCount = 0;      // a repetition's count, a range's step
  union {
    double dValue = 0.0;  // a double, a repetition's value
    int nValue;           // an integer
    Range range;
  };
  union {
    TagNumberNode* pNumber = nullptr;  // NUMBER
    TagStringNode* pString;            // STRING
    const TagSymbolNode* pFunction;    // FUNCTION
  };

  GrammarValue() = default;
  GrammarValue(const GrammarValue& other) noexcept { copy(other); }
  GrammarValue& operator=(const GrammarValue& other) noexcept {
    copy(other);
    return *this;
  }

 private:
  // Member by member: a cell is moved right after an action has set its members one by one,
  // and a single wide copy over several narrower writes stalls the processor.
  void copy(const GrammarValue& o) {
    nType = o.nType;
    nSubType = o.nSubType;
    nCount = o.nCount;
    __builtin_memcpy(&dValue, &o.dValue, sizeof dValue);
    pNumber = o.pNumber;
  }
};

}  // namespace zyr_grammar
}

%code {
#include <cmath>
#include <cstring>

#include "zyrbase/parser/Zyr_Parser.h"
#include "zyrbase/parser/Zyr_SyntaxErrorSink.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace zyr_grammar {
namespace {

int yylex(GrammarValue* value, Parser* parser);

bool isFinite(double d) { return std::isfinite(d); }
double asDouble(const GrammarValue& v) { return v.nType == NUMNODE_INT ? double(v.nValue) : v.dValue; }
void setInt(GrammarValue& v, int n) { v.nType = v.nSubType = NUMNODE_INT; v.nValue = n; }
void setDouble(GrammarValue& v, double d) { v.nType = v.nSubType = NUMNODE_DOUBLE; v.dValue = d; }

bool makeNumber(GrammarValue& r, const TagNumberNode* node);
bool makeNegation(GrammarValue& r, const GrammarValue& a);
bool makeArithmetic(GrammarValue& r, char op, const GrammarValue& a, const GrammarValue& b);
bool makePower(GrammarValue& r, const GrammarValue& base, const GrammarValue& exponent);
bool makeFunctionCall(Parser& p, GrammarValue& r, const TagSymbolNode* f, const GrammarValue& x);
bool makeRepetition(Parser& p, GrammarValue& r, const GrammarValue& count, const GrammarValue& value);
bool makeRange(GrammarValue& r, const TagNumberNode* from, const TagNumberNode* to, const GrammarValue* by);
bool truncateToInt(const GrammarValue& v, int& n);

void appendValue(Parser& p, const GrammarValue& v);
bool appendString(Parser& p, const TagStringNode* node);
bool expandRepetition(Parser& p, const GrammarValue& v);
bool expandRange(Parser& p, const GrammarValue& v, bool first);
void copyWork(Parser& p);
bool workIsNumeric(Parser& p);
bool workIsIntegers(Parser& p);
bool positionList(Parser& p);
bool atList(Parser& p, int op);
bool polarPoint(Parser& p, const GrammarValue& radius, const GrammarValue& angle, int op);
bool numberPair(Parser& p, bool repeatSingle);
bool bracketPoint(Parser& p);

}  // namespace
}  // namespace zyr_grammar
}

%token GET_POSITION 257 "__GET_POSITION__"
%token COMMAND_LINE 258 "__COMMAND_LINE__"
%token GRID_INPUT 259 "__GRID_INPUT__"
%token NODE_LIST_INPUT 260 "__NODE_LIST_INPUT__"
%token EQGRID_INPUT 261 "__EQGRID_INPUT__"
%token RECORD_INPUT 262 "__RECORD_INPUT__"
%token NUMBER_INPUT 263 "__NUMBER_INPUT__"
%token I_NUMBER_INPUT 264 "__I_NUMBER_INPUT__"
%token GET_2NUMBER 265 "__GET_2NUMBER__"
%token AGR_ERROR 266 "__AGR_ERROR__"
%token BLANK_ARG 267 "__BLANK_ARG__"
%token GET_POSITIONXYZ_LIST 268 "__GET_POSITIONXYZ_LIST__"
%token GET_INTS_BYTO_LIST 269 "__GET_INTS_BYTO_LIST__"
%token ARG_BY 270 "__ARG_BY__"
%token ARG_TO 271 "__ARG_TO__"
%token NUMBER 272
%token STRING 273
%token FUNCTION 274

%left '+' '-'
%left '*' '/'
%precedence UMINUS
%left '^'

%start input

%%

input
  : command_line
  | command_assignment
  | command_less_less
  | command_less_comma
  | grid_input
  | eq_grid_input
  | node_list_input
  | record_input
  | position_input
  | two_number_input
  | number_input
  | int_number_input
  | arg_list
  | xyz_list_input
  | ints_by_to_input
  | error { parser->ReportError("Syntax Error"); YYABORT; }
  ;

int_number_input
  : I_NUMBER_INPUT { parser->m_cmdResult.AddInt(0); }
  | I_NUMBER_INPUT expr {
      int n = 0;
      if (!truncateToInt($2, n)) YYERROR;
      parser->m_cmdResult.AddInt(n);
    }
  ;

number_input
  : NUMBER_INPUT { parser->m_cmdResult.AddDouble(0.0); }
  | NUMBER_INPUT expr { parser->m_cmdResult.AddDouble(asDouble($2)); }
  ;

position_input
  : GET_POSITION {
      parser->m_cmdResult.AddDouble(0.0);
      parser->m_cmdResult.AddDouble(0.0);
      parser->m_cmdResult.AddDouble(0.0);
      parser->m_cmdResult.SetOperator(3);
    }
  | GET_POSITION arg_list { if (!positionList(*parser)) YYERROR; }
  | GET_POSITION '@' expr '<' expr { if (!polarPoint(*parser, $3, $5, 2)) YYERROR; }
  | GET_POSITION '@' arg_list { if (!atList(*parser, 1)) YYERROR; }
  | GET_POSITION '@' '@' expr '<' expr { if (!polarPoint(*parser, $4, $6, 5)) YYERROR; }
  | GET_POSITION '@' '@' arg_list { if (!atList(*parser, 4)) YYERROR; }
  | GET_POSITION '@' AGR_ERROR '<' { YYERROR; }
  | GET_POSITION '@' expr '<' AGR_ERROR { YYERROR; }
  ;

two_number_input
  : GET_2NUMBER {
      parser->m_cmdResult.AddDouble(0.0);
      parser->m_cmdResult.AddDouble(0.0);
    }
  | GET_2NUMBER arg_list { if (!numberPair(*parser, false)) YYERROR; }
  ;

eq_grid_input
  : EQGRID_INPUT {
      parser->m_cmdResult.AddDouble(0.0);
      parser->m_cmdResult.AddDouble(0.0);
    }
  | EQGRID_INPUT arg_list { if (!numberPair(*parser, true)) YYERROR; }
  ;

grid_input
  : GRID_INPUT { parser->m_cmdResult.AddDouble(0.0); }
  | GRID_INPUT arg_list {
      if (!workIsNumeric(*parser)) YYERROR;
      copyWork(*parser);
    }
  ;

ints_by_to_input
  : GET_INTS_BYTO_LIST
  | GET_INTS_BYTO_LIST arg_list {
      if (!workIsIntegers(*parser)) YYERROR;
      copyWork(*parser);
    }
  ;

node_list_input
  : NODE_LIST_INPUT
  | NODE_LIST_INPUT arg_list {
      if (!workIsIntegers(*parser)) YYERROR;
      copyWork(*parser);
    }
  ;

xyz_list_input
  : GET_POSITIONXYZ_LIST
  | GET_POSITIONXYZ_LIST bracket_point
  | xyz_list_input BLANK_ARG bracket_point
  | xyz_list_input ',' bracket_point
  | xyz_list_input ',' AGR_ERROR { YYERROR; }
  | xyz_list_input AGR_ERROR { YYERROR; }
  ;

bracket_point
  : '[' arg_list ']' { if (!bracketPoint(*parser)) YYERROR; }
  | '[' arg_list AGR_ERROR { YYERROR; }
  ;

command_line
  : COMMAND_LINE
  | COMMAND_LINE arg_list { copyWork(*parser); }
  ;

command_assignment
  : COMMAND_LINE '=' expr
  ;

command_less_less
  : COMMAND_LINE expr '<' expr '<' expr
  ;

command_less_comma
  : COMMAND_LINE expr '<' expr ',' expr
  ;

record_input
  : RECORD_INPUT STRING arg_list
  ;

arg_list
  : repetition { if (!expandRepetition(*parser, $1)) YYERROR; }
  | int_range { if (!expandRange(*parser, $1, true)) YYERROR; }
  | STRING { if (!appendString(*parser, $1.pString)) YYERROR; }
  | expr { appendValue(*parser, $1); }
  | AGR_ERROR { YYERROR; }
  | BLANK_ARG { parser->m_cmdWork.AddInt(0); }
  | arg_list ',' expr { appendValue(*parser, $3); }
  | arg_list ',' STRING { if (!appendString(*parser, $3.pString)) YYERROR; }
  | arg_list ',' repetition { if (!expandRepetition(*parser, $3)) YYERROR; }
  | arg_list ',' int_range { if (!expandRange(*parser, $3, false)) YYERROR; }
  | arg_list ',' BLANK_ARG { YYERROR; }
  | arg_list ',' AGR_ERROR { YYERROR; }
  ;

repetition
  : expr '@' expr { if (!makeRepetition(*parser, $$, $1, $3)) YYERROR; }
  | expr '@' expr '@' {
      parser->ReportError("Syntax error : Iteration Define Error !");
      YYERROR;
    }
  ;

int_range
  : NUMBER '#' ARG_TO '#' NUMBER { if (!makeRange($$, $1.pNumber, $5.pNumber, nullptr)) YYERROR; }
  | NUMBER '#' ARG_TO '#' NUMBER '#' ARG_BY '#' expr {
      if (!makeRange($$, $1.pNumber, $5.pNumber, &$9)) YYERROR;
    }
  ;

expr
  : expr '+' expr { if (!makeArithmetic($$, '+', $1, $3)) YYERROR; }
  | expr '-' expr { if (!makeArithmetic($$, '-', $1, $3)) YYERROR; }
  | expr '*' expr { if (!makeArithmetic($$, '*', $1, $3)) YYERROR; }
  | expr '/' expr { if (!makeArithmetic($$, '/', $1, $3)) YYERROR; }
  | '-' expr %prec UMINUS { if (!makeNegation($$, $2)) YYERROR; }
  | '(' expr ')' {
      $$ = $2;
      $$.nSubType = NUMNODE_COMPUTED;
    }
  | NUMBER { if (!makeNumber($$, $1.pNumber)) YYERROR; }
  | expr '^' expr { if (!makePower($$, $1, $3)) YYERROR; }
  | FUNCTION '(' expr ')' { if (!makeFunctionCall(*parser, $$, $1.pFunction, $3)) YYERROR; }
  ;

%%

namespace zyr_grammar {

void GrammarParser::error(const std::string& message) { ZyrParserSyntaxError(message.c_str()); }

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;

// The scanner's token, with its node in the value cell. Bison reads every code of 0 or less
// as the end of the input, so a byte that the scanner hands back as a negative code must
// reach the grammar as the invalid token: "5" followed by byte 0xB0 would be accepted.
int yylex(GrammarValue* value, Parser* parser) {
  TagTokenValue token;
  const int code = parser->m_Lexer.yylex(token);
  *value = GrammarValue();
  if (code == ZYR_TOKEN_END) return GrammarParser::token::YYEOF;
  if (code < 0 || code == ZYR_TOKEN_FAIL) return GrammarParser::token::YYUNDEF;
  if (code == ZYR_TOKEN_NUMBER)
    value->pNumber = token.pNumber;
  else if (code == ZYR_TOKEN_STRING)
    value->pString = token.pString;
  else if (code == ZYR_TOKEN_FUNCTION)
    value->pFunction = token.pFunction;
  return code;
}

// ---------------------------------------------------------------------------------------------
// Expressions. Every value an expression makes is finite: an operation whose result is not
// (sqrt(-1), ln(0), exp(1000), 1e308*10) fails the parse, as does integer overflow.

bool makeNumber(GrammarValue& r, const TagNumberNode* node) {
  if (!node) return false;
  r = GrammarValue();
  r.nType = short(node->m_nType);
  r.nSubType = short(node->m_nSubType);
  if (node->m_nType == NUMNODE_INT)
    r.nValue = node->m_nValue;
  else if (node->m_nType == NUMNODE_DOUBLE)
    r.dValue = node->m_dValue;
  else
    return false;
  return true;
}

// The sign flipped; the value keeps its kind and is not marked computed.
bool makeNegation(GrammarValue& r, const GrammarValue& a) {
  r = a;
  if (a.nType == NUMNODE_INT) {
    if (__builtin_sub_overflow(0, a.nValue, &r.nValue)) return false;
  } else {
    r.dValue = -a.dValue;
  }
  return true;
}

// "+", "-", "*" of two integers stay integers (32-bit, an overflow fails); anything else, and
// every quotient, is a double. Division by 0.0 fails.
bool makeArithmetic(GrammarValue& r, char op, const GrammarValue& a, const GrammarValue& b) {
  r = GrammarValue();
  if (op != '/' && a.nType == NUMNODE_INT && b.nType == NUMNODE_INT) {
    int n = 0;
    bool overflow = false;
    if (op == '+') overflow = __builtin_add_overflow(a.nValue, b.nValue, &n);
    if (op == '-') overflow = __builtin_sub_overflow(a.nValue, b.nValue, &n);
    if (op == '*') overflow = __builtin_mul_overflow(a.nValue, b.nValue, &n);
    if (overflow) return false;
    setInt(r, n);
  } else {
    const double x = asDouble(a);
    const double y = asDouble(b);
    double d = 0.0;
    if (op == '+') d = x + y;
    if (op == '-') d = x - y;
    if (op == '*') d = x * y;
    if (op == '/') {
      if (y == 0.0) {
        setDouble(r, 0.0);
        return false;
      }
      d = x / y;
    }
    if (!isFinite(d)) return false;
    setDouble(r, d);
  }
  r.nSubType = NUMNODE_COMPUTED;
  return true;
}

// The exponent must be an integer (so a double-mode text never raises to a power); the
// result is the double base to that integer power: 2^-1 is 0.5, 2^0 is 1.
bool makePower(GrammarValue& r, const GrammarValue& base, const GrammarValue& exponent) {
  r = GrammarValue();
  setDouble(r, 0.0);
  if (exponent.nType != NUMNODE_INT) return false;
  const double d = std::pow(asDouble(base), double(exponent.nValue));
  if (!isFinite(d)) return false;
  setDouble(r, d);
  r.nSubType = NUMNODE_COMPUTED;
  return true;
}

// Trigonometric functions take degrees and the inverse ones answer degrees.
bool makeFunctionCall(Parser& p, GrammarValue& r, const TagSymbolNode* f, const GrammarValue& arg) {
  r = GrammarValue();
  if (!f || !f->m_pfnFunction) return false;
  const char* name = f->m_szName;
  const double x = asDouble(arg);
  double d = 0.0;
  if (!std::strcmp(name, "sin") || !std::strcmp(name, "cos") || !std::strcmp(name, "tan")) {
    // tan has a pole at every odd multiple of 90 degrees, where the product with the
    // conversion factor only lands near the pole and would give a huge finite value.
    if (!std::strcmp(name, "tan") && std::fmod(std::fabs(x), 180.0) == 90.0) {
      p.ReportError("Function error tan(90)");
      return false;
    }
    d = f->m_pfnFunction(x * kDegreesToRadians);
  } else if (!std::strcmp(name, "asin") || !std::strcmp(name, "acos") || !std::strcmp(name, "atan")) {
    if (std::strcmp(name, "atan") && (x < -1.0 || x > 1.0)) {
      p.ReportError("asin(x) , acos(x) ==> ( -1 <= x <= 1 )");
      return false;
    }
    d = f->m_pfnFunction(x) * kRadiansToDegrees;
  } else {
    d = f->m_pfnFunction(x);
  }
  if (!isFinite(d)) return false;
  setDouble(r, d);
  r.nSubType = NUMNODE_COMPUTED;
  return true;
}

bool makeRepetition(Parser& p, GrammarValue& r, const GrammarValue& count, const GrammarValue& value) {
  r = GrammarValue();
  if (count.nType != NUMNODE_INT) {
    p.ReportError("Syntax error : Iteration Number must be integer !");
    return false;
  }
  r.nType = r.nSubType = NUMNODE_ITERATION;
  r.nCount = count.nValue;
  r.dValue = asDouble(value);
  return true;
}

// Both ends must be integer literals; the step, when given, an integer value or a double
// that truncates into the integer range.
bool makeRange(GrammarValue& r, const TagNumberNode* from, const TagNumberNode* to, const GrammarValue* by) {
  r = GrammarValue();
  if (!from || !to || from->m_nType != NUMNODE_INT || to->m_nType != NUMNODE_INT) return false;
  int step = 1;
  if (by && !truncateToInt(*by, step)) return false;
  r.nType = r.nSubType = NUMNODE_RANGE;
  r.range.nFrom = from->m_nValue;
  r.range.nTo = to->m_nValue;
  r.nCount = step;
  return true;
}

// An integer as it is, a double cut toward zero; a double outside the int range fails.
bool truncateToInt(const GrammarValue& v, int& n) {
  if (v.nType == NUMNODE_INT) {
    n = v.nValue;
    return true;
  }
  const double t = std::trunc(v.dValue);
  if (!(t >= -2147483648.0 && t <= 2147483647.0)) return false;
  n = int(t);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Argument lists

void appendValue(Parser& p, const GrammarValue& v) {
  // The flag marks a list with a computed value; node and by-to lists accept them, so no
  // input kind reads it.
  if (v.nSubType == NUMNODE_COMPUTED) p.m_cmdWork.SetErrorFlag();
  if (v.nType == NUMNODE_INT)
    p.m_cmdWork.AddInt(v.nValue);
  else
    p.m_cmdWork.AddDouble(v.dValue);
}

bool appendString(Parser& p, const TagStringNode* node) {
  if (!node) return false;
  p.m_cmdWork.AddString(node->GetText());
  return true;
}

// Counts values against the parse's expansion limit; false when n more would pass it.
bool reserveExpansion(Parser& p, long long n) {
  if (n > (long long)Parser::MAX_EXPANDED_VALUES - p.m_nExpandedValues) return false;
  p.m_nExpandedValues += int(n);
  return true;
}

// Repeated: the value count times (none for a count of 0 or less). Cumulative: v, 2v, ..., nv
// (v alone for a count of 0 or less).
bool expandRepetition(Parser& p, const GrammarValue& v) {
  const double d = v.dValue;
  if (p.m_bRepeatIteration) {
    if (v.nCount <= 0) return true;
    if (!reserveExpansion(p, v.nCount)) return false;
    for (int i = 0; i < v.nCount; ++i) p.m_cmdWork.AddDouble(d);
    return true;
  }
  const int n = v.nCount > 1 ? v.nCount : 1;
  if (!reserveExpansion(p, n)) return false;
  p.m_cmdWork.AddDouble(d);
  for (int i = 1; i < n; ++i) {
    const double next = d + d * i;
    if (!isFinite(next)) return false;
    p.m_cmdWork.AddDouble(next);
  }
  return true;
}

// Acceptance: as the first argument of a list a range is accepted when from < to or the step
// is 0 or less; as a later argument it is refused only when from > to with a step above 0.
// Beyond that a step of 0, and a step that points away from the end, never reach the end and
// are refused; from = to gives that one value. The values run in 64 bits, so a range ending
// near the int limits stops there.
bool expandRange(Parser& p, const GrammarValue& v, bool first) {
  const long long from = v.range.nFrom;
  const long long to = v.range.nTo;
  const long long step = v.nCount;
  if (first ? !(from < to || step <= 0) : (from > to && step > 0)) return false;
  if (step == 0 || (from < to && step < 0) || (from > to && step > 0)) return false;
  const long long n = from == to ? 1 : (to > from ? to - from : from - to) / (step > 0 ? step : -step) + 1;
  if (!reserveExpansion(p, n)) return false;
  long long value = from;
  for (long long i = 0; i < n; ++i, value += step) p.m_cmdWork.AddInt(int(value));
  return true;
}

void copyWork(Parser& p) { p.m_cmdResult.MoveFrom(p.m_cmdWork); }

bool workIsNumeric(Parser& p) {
  for (VMArguement* a = p.m_cmdWork.First(); a; a = p.m_cmdWork.Next())
    if (a->GetType() != VMARG_INT && a->GetType() != VMARG_DOUBLE) return false;
  return true;
}

bool workIsIntegers(Parser& p) {
  for (VMArguement* a = p.m_cmdWork.First(); a; a = p.m_cmdWork.Next())
    if (a->GetType() != VMARG_INT) return false;
  return true;
}

void appendPolar(Parser& p, double radius, double angle) {
  p.m_cmdResult.AddDouble(radius * std::cos(angle * kDegreesToRadians));
  p.m_cmdResult.AddDouble(radius * std::sin(angle * kDegreesToRadians));
  p.m_cmdResult.AddDouble(0.0);
}

// A plain list after "__GET_POSITION__", read in the parser's position mode: 0 as x, y, z
// (operator 3), 1 the same with operator 1, 2 as radius and angle (operator 2).
bool positionList(Parser& p) {
  const int n = p.m_cmdWork.GetCount();
  const int mode = p.m_nPositionMode;
  if (n > 3) {
    p.ReportError("extra arguement!");
    return false;
  }
  // Any other mode is a caller's error; a result left empty would read as success.
  ZYR_ASSERT(mode >= 0 && mode <= 2);
  if (mode < 0 || mode > 2) return false;
  if (n == 1) {
    p.m_cmdWork.AddDouble(0.0);
    if (mode != 2) p.m_cmdWork.AddDouble(0.0);
  } else if (n == 2 && mode != 2) {
    p.m_cmdWork.AddDouble(0.0);
  }
  if (!workIsNumeric(p)) return false;
  if (mode == 0 || mode == 1) {
    copyWork(p);
    p.m_cmdResult.SetOperator(mode == 0 ? 3 : 1);
    return true;
  }
  double radius = 0.0, angle = 0.0, z = 0.0;
  if (!p.m_cmdWork.GetThreeNumbers(radius, angle, z) || p.m_cmdWork.GetCount() > 2) {
    p.ReportError("extra arguement!");
    return false;
  }
  appendPolar(p, radius, angle);
  p.m_cmdResult.SetOperator(2);
  p.m_cmdWork.Clear();
  return true;
}

// A list after "@" or "@" "@": up to three arguments of any kind.
bool atList(Parser& p, int op) {
  copyWork(p);
  if (p.m_cmdResult.GetCount() > 3) return false;
  p.m_cmdResult.SetOperator(op);
  return true;
}

bool polarPoint(Parser& p, const GrammarValue& radius, const GrammarValue& angle, int op) {
  appendPolar(p, asDouble(radius), asDouble(angle));
  p.m_cmdResult.SetOperator(op);
  return true;
}

// One or two numbers; a single one is followed by 0.0, or by itself again (repeatSingle).
bool numberPair(Parser& p, bool repeatSingle) {
  const int n = p.m_cmdWork.GetCount();
  if (n > 2) {
    p.ReportError("extra arguement!");
    return false;
  }
  if (n == 1) {
    if (!repeatSingle) {
      p.m_cmdWork.AddDouble(0.0);
    } else {
      VMArguement* a = p.m_cmdWork.First();
      if (a->GetType() != VMARG_INT && a->GetType() != VMARG_DOUBLE) return false;
      p.m_cmdWork.AddDouble(a->GetDoubleValue());
    }
  }
  if (!workIsNumeric(p)) return false;
  copyWork(p);
  return true;
}

// Up to three numbers become one point of the result; missing coordinates are 0.0.
bool bracketPoint(Parser& p) {
  const int n = p.m_cmdWork.GetCount();
  if (n > 3 || !workIsNumeric(p)) return false;
  double c[3] = {0.0, 0.0, 0.0};
  int i = 0;
  for (VMArguement* a = p.m_cmdWork.First(); a && i < 3; a = p.m_cmdWork.Next()) c[i++] = a->GetDoubleValue();
  p.m_cmdResult.AddPoint(c[0], c[1], c[2]);
  p.m_cmdWork.Clear();
  return true;
}

}  // namespace
}  // namespace zyr_grammar

namespace {

// The skeleton's constructor builds a stack of 200 entries, which costs about as much as
// parsing a short text, and every entry point parses once with a parser of its own. So each
// thread keeps one grammar parser and points it at the parser of the moment. It serves texts
// short enough never to grow its stack (the depth stays below the number of tokens), and a
// nested parse (an error hook that parses) builds its own.
constexpr size_t kReusedTextLimit = 150;

struct ReusedGrammar {
  Parser* pTarget = nullptr;
  zyr_grammar::GrammarParser grammar{pTarget};
  bool bInUse = false;
};

struct InUse {
  explicit InUse(ReusedGrammar& r, Parser& parser) : reused(r) {
    reused.bInUse = true;
    reused.pTarget = &parser;
  }
  ~InUse() {
    reused.bInUse = false;
    reused.pTarget = nullptr;
  }
  ReusedGrammar& reused;
};

}  // namespace

int RunGrammar(Parser& parser) {
  thread_local ReusedGrammar reused;
  const char* text = parser.m_Lexer.m_pszInput;
  if (!reused.bInUse && text && std::strlen(text) <= kReusedTextLimit) {
    InUse use(reused, parser);
    return reused.grammar.parse() == 0 ? 1 : 0;
  }
  Parser* target = &parser;
  zyr_grammar::GrammarParser grammar(target);
  return grammar.parse() == 0 ? 1 : 0;
}
