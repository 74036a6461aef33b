// A Bison parser, made by GNU Bison 3.8.2.

// Skeleton implementation for Bison LALR(1) parsers in C++

// Copyright (C) 2002-2015, 2018-2021 Free Software Foundation, Inc.

// This program is free software: you can redistribute it and/or modify
// it under the terms of the GNU General Public License as published by
// the Free Software Foundation, either version 3 of the License, or
// (at your option) any later version.

// This program is distributed in the hope that it will be useful,
// but WITHOUT ANY WARRANTY; without even the implied warranty of
// MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
// GNU General Public License for more details.

// You should have received a copy of the GNU General Public License
// along with this program.  If not, see <https://www.gnu.org/licenses/>.

// As a special exception, you may create a larger work that contains
// part or all of the Bison parser skeleton and distribute that work
// under terms of your choice, so long as that work isn't itself a
// parser generator using the skeleton or a modified version thereof
// as a parser skeleton.  Alternatively, if you modify or redistribute
// the parser skeleton itself, you may (at your option) remove this
// special exception, which will cause the skeleton and the resulting
// Bison output files to be licensed under the GNU General Public
// License without this special exception.

// This special exception was added by the Free Software Foundation in
// version 2.2 of Bison.

// DO NOT RELY ON FEATURES THAT ARE NOT DOCUMENTED in the manual,
// especially those whose name start with YY_ or yy_.  They are
// private implementation details that can be changed or removed.





#include "Zyr_Grammar.h"


// Unqualified %code blocks.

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



#ifndef YY_
# if defined YYENABLE_NLS && YYENABLE_NLS
#  if ENABLE_NLS
#   include <libintl.h> // FIXME: INFRINGES ON USER NAME SPACE.
#   define YY_(msgid) dgettext ("bison-runtime", msgid)
#  endif
# endif
# ifndef YY_
#  define YY_(msgid) msgid
# endif
#endif


// Whether we are compiled with exception support.
#ifndef YY_EXCEPTIONS
# if defined __GNUC__ && !defined __EXCEPTIONS
#  define YY_EXCEPTIONS 0
# else
#  define YY_EXCEPTIONS 1
# endif
#endif



// Enable debugging if requested.
#if YYDEBUG

// A pseudo ostream that takes yydebug_ into account.
# define YYCDEBUG if (yydebug_) (*yycdebug_)

# define YY_SYMBOL_PRINT(Title, Symbol)         \
  do {                                          \
    if (yydebug_)                               \
    {                                           \
      *yycdebug_ << Title << ' ';               \
      yy_print_ (*yycdebug_, Symbol);           \
      *yycdebug_ << '\n';                       \
    }                                           \
  } while (false)

# define YY_REDUCE_PRINT(Rule)          \
  do {                                  \
    if (yydebug_)                       \
      yy_reduce_print_ (Rule);          \
  } while (false)

# define YY_STACK_PRINT()               \
  do {                                  \
    if (yydebug_)                       \
      yy_stack_print_ ();                \
  } while (false)

#else // !YYDEBUG

# define YYCDEBUG if (false) std::cerr
# define YY_SYMBOL_PRINT(Title, Symbol)  YY_USE (Symbol)
# define YY_REDUCE_PRINT(Rule)           static_cast<void> (0)
# define YY_STACK_PRINT()                static_cast<void> (0)

#endif // !YYDEBUG

#define yyerrok         (yyerrstatus_ = 0)
#define yyclearin       (yyla.clear ())

#define YYACCEPT        goto yyacceptlab
#define YYABORT         goto yyabortlab
#define YYERROR         goto yyerrorlab
#define YYRECOVERING()  (!!yyerrstatus_)

namespace zyr_grammar {

  /// Build a parser object.
  GrammarParser::GrammarParser (Parser*& parser_yyarg)
#if YYDEBUG
    : yydebug_ (false),
      yycdebug_ (&std::cerr),
#else
    :
#endif
      parser (parser_yyarg)
  {}

  GrammarParser::~GrammarParser ()
  {}

  GrammarParser::syntax_error::~syntax_error () YY_NOEXCEPT YY_NOTHROW
  {}

  /*---------.
  | symbol.  |
  `---------*/

  // basic_symbol.
  template <typename Base>
  GrammarParser::basic_symbol<Base>::basic_symbol (const basic_symbol& that)
    : Base (that)
    , value (that.value)
  {}


  /// Constructor for valueless symbols.
  template <typename Base>
  GrammarParser::basic_symbol<Base>::basic_symbol (typename Base::kind_type t)
    : Base (t)
    , value ()
  {}

  template <typename Base>
  GrammarParser::basic_symbol<Base>::basic_symbol (typename Base::kind_type t, YY_RVREF (value_type) v)
    : Base (t)
    , value (YY_MOVE (v))
  {}


  template <typename Base>
  GrammarParser::symbol_kind_type
  GrammarParser::basic_symbol<Base>::type_get () const YY_NOEXCEPT
  {
    return this->kind ();
  }


  template <typename Base>
  bool
  GrammarParser::basic_symbol<Base>::empty () const YY_NOEXCEPT
  {
    return this->kind () == symbol_kind::S_YYEMPTY;
  }

  template <typename Base>
  void
  GrammarParser::basic_symbol<Base>::move (basic_symbol& s)
  {
    super_type::move (s);
    value = YY_MOVE (s.value);
  }

  // by_kind.
  GrammarParser::by_kind::by_kind () YY_NOEXCEPT
    : kind_ (symbol_kind::S_YYEMPTY)
  {}

#if 201103L <= YY_CPLUSPLUS
  GrammarParser::by_kind::by_kind (by_kind&& that) YY_NOEXCEPT
    : kind_ (that.kind_)
  {
    that.clear ();
  }
#endif

  GrammarParser::by_kind::by_kind (const by_kind& that) YY_NOEXCEPT
    : kind_ (that.kind_)
  {}

  GrammarParser::by_kind::by_kind (token_kind_type t) YY_NOEXCEPT
    : kind_ (yytranslate_ (t))
  {}



  void
  GrammarParser::by_kind::clear () YY_NOEXCEPT
  {
    kind_ = symbol_kind::S_YYEMPTY;
  }

  void
  GrammarParser::by_kind::move (by_kind& that)
  {
    kind_ = that.kind_;
    that.clear ();
  }

  GrammarParser::symbol_kind_type
  GrammarParser::by_kind::kind () const YY_NOEXCEPT
  {
    return kind_;
  }


  GrammarParser::symbol_kind_type
  GrammarParser::by_kind::type_get () const YY_NOEXCEPT
  {
    return this->kind ();
  }



  // by_state.
  GrammarParser::by_state::by_state () YY_NOEXCEPT
    : state (empty_state)
  {}

  GrammarParser::by_state::by_state (const by_state& that) YY_NOEXCEPT
    : state (that.state)
  {}

  void
  GrammarParser::by_state::clear () YY_NOEXCEPT
  {
    state = empty_state;
  }

  void
  GrammarParser::by_state::move (by_state& that)
  {
    state = that.state;
    that.clear ();
  }

  GrammarParser::by_state::by_state (state_type s) YY_NOEXCEPT
    : state (s)
  {}

  GrammarParser::symbol_kind_type
  GrammarParser::by_state::kind () const YY_NOEXCEPT
  {
    if (state == empty_state)
      return symbol_kind::S_YYEMPTY;
    else
      return YY_CAST (symbol_kind_type, yystos_[+state]);
  }

  GrammarParser::stack_symbol_type::stack_symbol_type ()
  {}

  GrammarParser::stack_symbol_type::stack_symbol_type (YY_RVREF (stack_symbol_type) that)
    : super_type (YY_MOVE (that.state), YY_MOVE (that.value))
  {
#if 201103L <= YY_CPLUSPLUS
    // that is emptied.
    that.state = empty_state;
#endif
  }

  GrammarParser::stack_symbol_type::stack_symbol_type (state_type s, YY_MOVE_REF (symbol_type) that)
    : super_type (s, YY_MOVE (that.value))
  {
    // that is emptied.
    that.kind_ = symbol_kind::S_YYEMPTY;
  }

#if YY_CPLUSPLUS < 201103L
  GrammarParser::stack_symbol_type&
  GrammarParser::stack_symbol_type::operator= (const stack_symbol_type& that)
  {
    state = that.state;
    value = that.value;
    return *this;
  }

  GrammarParser::stack_symbol_type&
  GrammarParser::stack_symbol_type::operator= (stack_symbol_type& that)
  {
    state = that.state;
    value = that.value;
    // that is emptied.
    that.state = empty_state;
    return *this;
  }
#endif

  template <typename Base>
  void
  GrammarParser::yy_destroy_ (const char* yymsg, basic_symbol<Base>& yysym) const
  {
    if (yymsg)
      YY_SYMBOL_PRINT (yymsg, yysym);

    // User destructor.
    YY_USE (yysym.kind ());
  }

#if YYDEBUG
  template <typename Base>
  void
  GrammarParser::yy_print_ (std::ostream& yyo, const basic_symbol<Base>& yysym) const
  {
    std::ostream& yyoutput = yyo;
    YY_USE (yyoutput);
    if (yysym.empty ())
      yyo << "empty symbol";
    else
      {
        symbol_kind_type yykind = yysym.kind ();
        yyo << (yykind < YYNTOKENS ? "token" : "nterm")
            << ' ' << yysym.name () << " (";
        YY_USE (yykind);
        yyo << ')';
      }
  }
#endif

  void
  GrammarParser::yypush_ (const char* m, YY_MOVE_REF (stack_symbol_type) sym)
  {
    if (m)
      YY_SYMBOL_PRINT (m, sym);
    yystack_.push (YY_MOVE (sym));
  }

  void
  GrammarParser::yypush_ (const char* m, state_type s, YY_MOVE_REF (symbol_type) sym)
  {
#if 201103L <= YY_CPLUSPLUS
    yypush_ (m, stack_symbol_type (s, std::move (sym)));
#else
    stack_symbol_type ss (s, sym);
    yypush_ (m, ss);
#endif
  }

  void
  GrammarParser::yypop_ (int n) YY_NOEXCEPT
  {
    yystack_.pop (n);
  }

#if YYDEBUG
  std::ostream&
  GrammarParser::debug_stream () const
  {
    return *yycdebug_;
  }

  void
  GrammarParser::set_debug_stream (std::ostream& o)
  {
    yycdebug_ = &o;
  }


  GrammarParser::debug_level_type
  GrammarParser::debug_level () const
  {
    return yydebug_;
  }

  void
  GrammarParser::set_debug_level (debug_level_type l)
  {
    yydebug_ = l;
  }
#endif // YYDEBUG

  GrammarParser::state_type
  GrammarParser::yy_lr_goto_state_ (state_type yystate, int yysym)
  {
    int yyr = yypgoto_[yysym - YYNTOKENS] + yystate;
    if (0 <= yyr && yyr <= yylast_ && yycheck_[yyr] == yystate)
      return yytable_[yyr];
    else
      return yydefgoto_[yysym - YYNTOKENS];
  }

  bool
  GrammarParser::yy_pact_value_is_default_ (int yyvalue) YY_NOEXCEPT
  {
    return yyvalue == yypact_ninf_;
  }

  bool
  GrammarParser::yy_table_value_is_error_ (int yyvalue) YY_NOEXCEPT
  {
    return yyvalue == yytable_ninf_;
  }

  int
  GrammarParser::operator() ()
  {
    return parse ();
  }

  int
  GrammarParser::parse ()
  {
    int yyn;
    /// Length of the RHS of the rule being reduced.
    int yylen = 0;

    // Error handling.
    int yynerrs_ = 0;
    int yyerrstatus_ = 0;

    /// The lookahead symbol.
    symbol_type yyla;

    /// The return value of parse ().
    int yyresult;

#if YY_EXCEPTIONS
    try
#endif // YY_EXCEPTIONS
      {
    YYCDEBUG << "Starting parse\n";


    /* Initialize the stack.  The initial state will be set in
       yynewstate, since the latter expects the semantical and the
       location values to have been already stored, initialize these
       stacks with a primary value.  */
    yystack_.clear ();
    yypush_ (YY_NULLPTR, 0, YY_MOVE (yyla));

  /*-----------------------------------------------.
  | yynewstate -- push a new symbol on the stack.  |
  `-----------------------------------------------*/
  yynewstate:
    YYCDEBUG << "Entering state " << int (yystack_[0].state) << '\n';
    YY_STACK_PRINT ();

    // Accept?
    if (yystack_[0].state == yyfinal_)
      YYACCEPT;

    goto yybackup;


  /*-----------.
  | yybackup.  |
  `-----------*/
  yybackup:
    // Try to take a decision without lookahead.
    yyn = yypact_[+yystack_[0].state];
    if (yy_pact_value_is_default_ (yyn))
      goto yydefault;

    // Read a lookahead token.
    if (yyla.empty ())
      {
        YYCDEBUG << "Reading a token\n";
#if YY_EXCEPTIONS
        try
#endif // YY_EXCEPTIONS
          {
            yyla.kind_ = yytranslate_ (yylex (&yyla.value, parser));
          }
#if YY_EXCEPTIONS
        catch (const syntax_error& yyexc)
          {
            YYCDEBUG << "Caught exception: " << yyexc.what() << '\n';
            error (yyexc);
            goto yyerrlab1;
          }
#endif // YY_EXCEPTIONS
      }
    YY_SYMBOL_PRINT ("Next token is", yyla);

    if (yyla.kind () == symbol_kind::S_YYerror)
    {
      // The scanner already issued an error message, process directly
      // to error recovery.  But do not keep the error token as
      // lookahead, it is too special and may lead us to an endless
      // loop in error recovery. */
      yyla.kind_ = symbol_kind::S_YYUNDEF;
      goto yyerrlab1;
    }

    /* If the proper action on seeing token YYLA.TYPE is to reduce or
       to detect an error, take that action.  */
    yyn += yyla.kind ();
    if (yyn < 0 || yylast_ < yyn || yycheck_[yyn] != yyla.kind ())
      {
        goto yydefault;
      }

    // Reduce or error.
    yyn = yytable_[yyn];
    if (yyn <= 0)
      {
        if (yy_table_value_is_error_ (yyn))
          goto yyerrlab;
        yyn = -yyn;
        goto yyreduce;
      }

    // Count tokens shifted since error; after three, turn off error status.
    if (yyerrstatus_)
      --yyerrstatus_;

    // Shift the lookahead token.
    yypush_ ("Shifting", state_type (yyn), YY_MOVE (yyla));
    goto yynewstate;


  /*-----------------------------------------------------------.
  | yydefault -- do the default action for the current state.  |
  `-----------------------------------------------------------*/
  yydefault:
    yyn = yydefact_[+yystack_[0].state];
    if (yyn == 0)
      goto yyerrlab;
    goto yyreduce;


  /*-----------------------------.
  | yyreduce -- do a reduction.  |
  `-----------------------------*/
  yyreduce:
    yylen = yyr2_[yyn];
    {
      stack_symbol_type yylhs;
      yylhs.state = yy_lr_goto_state_ (yystack_[yylen].state, yyr1_[yyn]);
      /* If YYLEN is nonzero, implement the default value of the
         action: '$$ = $1'.  Otherwise, use the top of the stack.

         Otherwise, the following line sets YYLHS.VALUE to garbage.
         This behavior is undocumented and Bison users should not rely
         upon it.  */
      if (yylen)
        yylhs.value = yystack_[yylen - 1].value;
      else
        yylhs.value = yystack_[0].value;


      // Perform the reduction.
      YY_REDUCE_PRINT (yyn);
#if YY_EXCEPTIONS
      try
#endif // YY_EXCEPTIONS
        {
          switch (yyn)
            {
  case 17: // input: error
          { parser->ReportError("Syntax Error"); YYABORT; }
    break;

  case 18: // int_number_input: "__I_NUMBER_INPUT__"
                   { parser->m_cmdResult.AddInt(0); }
    break;

  case 19: // int_number_input: "__I_NUMBER_INPUT__" expr
                        {
      int n = 0;
      if (!truncateToInt(yystack_[0].value, n)) YYERROR;
      parser->m_cmdResult.AddInt(n);
    }
    break;

  case 20: // number_input: "__NUMBER_INPUT__"
                 { parser->m_cmdResult.AddDouble(0.0); }
    break;

  case 21: // number_input: "__NUMBER_INPUT__" expr
                      { parser->m_cmdResult.AddDouble(asDouble(yystack_[0].value)); }
    break;

  case 22: // position_input: "__GET_POSITION__"
                 {
      parser->m_cmdResult.AddDouble(0.0);
      parser->m_cmdResult.AddDouble(0.0);
      parser->m_cmdResult.AddDouble(0.0);
      parser->m_cmdResult.SetOperator(3);
    }
    break;

  case 23: // position_input: "__GET_POSITION__" arg_list
                          { if (!positionList(*parser)) YYERROR; }
    break;

  case 24: // position_input: "__GET_POSITION__" '@' expr '<' expr
                                   { if (!polarPoint(*parser, yystack_[2].value, yystack_[0].value, 2)) YYERROR; }
    break;

  case 25: // position_input: "__GET_POSITION__" '@' arg_list
                              { if (!atList(*parser, 1)) YYERROR; }
    break;

  case 26: // position_input: "__GET_POSITION__" '@' '@' expr '<' expr
                                       { if (!polarPoint(*parser, yystack_[2].value, yystack_[0].value, 5)) YYERROR; }
    break;

  case 27: // position_input: "__GET_POSITION__" '@' '@' arg_list
                                  { if (!atList(*parser, 4)) YYERROR; }
    break;

  case 28: // position_input: "__GET_POSITION__" '@' "__AGR_ERROR__" '<'
                                   { YYERROR; }
    break;

  case 29: // position_input: "__GET_POSITION__" '@' expr '<' "__AGR_ERROR__"
                                        { YYERROR; }
    break;

  case 30: // two_number_input: "__GET_2NUMBER__"
                {
      parser->m_cmdResult.AddDouble(0.0);
      parser->m_cmdResult.AddDouble(0.0);
    }
    break;

  case 31: // two_number_input: "__GET_2NUMBER__" arg_list
                         { if (!numberPair(*parser, false)) YYERROR; }
    break;

  case 32: // eq_grid_input: "__EQGRID_INPUT__"
                 {
      parser->m_cmdResult.AddDouble(0.0);
      parser->m_cmdResult.AddDouble(0.0);
    }
    break;

  case 33: // eq_grid_input: "__EQGRID_INPUT__" arg_list
                          { if (!numberPair(*parser, true)) YYERROR; }
    break;

  case 34: // grid_input: "__GRID_INPUT__"
               { parser->m_cmdResult.AddDouble(0.0); }
    break;

  case 35: // grid_input: "__GRID_INPUT__" arg_list
                        {
      if (!workIsNumeric(*parser)) YYERROR;
      copyWork(*parser);
    }
    break;

  case 37: // ints_by_to_input: "__GET_INTS_BYTO_LIST__" arg_list
                                {
      if (!workIsIntegers(*parser)) YYERROR;
      copyWork(*parser);
    }
    break;

  case 39: // node_list_input: "__NODE_LIST_INPUT__" arg_list
                             {
      if (!workIsIntegers(*parser)) YYERROR;
      copyWork(*parser);
    }
    break;

  case 44: // xyz_list_input: xyz_list_input ',' "__AGR_ERROR__"
                                 { YYERROR; }
    break;

  case 45: // xyz_list_input: xyz_list_input "__AGR_ERROR__"
                             { YYERROR; }
    break;

  case 46: // bracket_point: '[' arg_list ']'
                     { if (!bracketPoint(*parser)) YYERROR; }
    break;

  case 47: // bracket_point: '[' arg_list "__AGR_ERROR__"
                           { YYERROR; }
    break;

  case 49: // command_line: "__COMMAND_LINE__" arg_list
                          { copyWork(*parser); }
    break;

  case 54: // arg_list: repetition
               { if (!expandRepetition(*parser, yystack_[0].value)) YYERROR; }
    break;

  case 55: // arg_list: int_range
              { if (!expandRange(*parser, yystack_[0].value, true)) YYERROR; }
    break;

  case 56: // arg_list: STRING
           { if (!appendString(*parser, yystack_[0].value.pString)) YYERROR; }
    break;

  case 57: // arg_list: expr
         { appendValue(*parser, yystack_[0].value); }
    break;

  case 58: // arg_list: "__AGR_ERROR__"
              { YYERROR; }
    break;

  case 59: // arg_list: "__BLANK_ARG__"
              { parser->m_cmdWork.AddInt(0); }
    break;

  case 60: // arg_list: arg_list ',' expr
                      { appendValue(*parser, yystack_[0].value); }
    break;

  case 61: // arg_list: arg_list ',' STRING
                        { if (!appendString(*parser, yystack_[0].value.pString)) YYERROR; }
    break;

  case 62: // arg_list: arg_list ',' repetition
                            { if (!expandRepetition(*parser, yystack_[0].value)) YYERROR; }
    break;

  case 63: // arg_list: arg_list ',' int_range
                           { if (!expandRange(*parser, yystack_[0].value, false)) YYERROR; }
    break;

  case 64: // arg_list: arg_list ',' "__BLANK_ARG__"
                           { YYERROR; }
    break;

  case 65: // arg_list: arg_list ',' "__AGR_ERROR__"
                           { YYERROR; }
    break;

  case 66: // repetition: expr '@' expr
                  { if (!makeRepetition(*parser, yylhs.value, yystack_[2].value, yystack_[0].value)) YYERROR; }
    break;

  case 67: // repetition: expr '@' expr '@'
                      {
      parser->ReportError("Syntax error : Iteration Define Error !");
      YYERROR;
    }
    break;

  case 68: // int_range: NUMBER '#' "__ARG_TO__" '#' NUMBER
                                 { if (!makeRange(yylhs.value, yystack_[4].value.pNumber, yystack_[0].value.pNumber, nullptr)) YYERROR; }
    break;

  case 69: // int_range: NUMBER '#' "__ARG_TO__" '#' NUMBER '#' "__ARG_BY__" '#' expr
                                                     {
      if (!makeRange(yylhs.value, yystack_[8].value.pNumber, yystack_[4].value.pNumber, &yystack_[0].value)) YYERROR;
    }
    break;

  case 70: // expr: expr '+' expr
                  { if (!makeArithmetic(yylhs.value, '+', yystack_[2].value, yystack_[0].value)) YYERROR; }
    break;

  case 71: // expr: expr '-' expr
                  { if (!makeArithmetic(yylhs.value, '-', yystack_[2].value, yystack_[0].value)) YYERROR; }
    break;

  case 72: // expr: expr '*' expr
                  { if (!makeArithmetic(yylhs.value, '*', yystack_[2].value, yystack_[0].value)) YYERROR; }
    break;

  case 73: // expr: expr '/' expr
                  { if (!makeArithmetic(yylhs.value, '/', yystack_[2].value, yystack_[0].value)) YYERROR; }
    break;

  case 74: // expr: '-' expr
                          { if (!makeNegation(yylhs.value, yystack_[0].value)) YYERROR; }
    break;

  case 75: // expr: '(' expr ')'
                 {
      yylhs.value = yystack_[1].value;
      yylhs.value.nSubType = NUMNODE_COMPUTED;
    }
    break;

  case 76: // expr: NUMBER
           { if (!makeNumber(yylhs.value, yystack_[0].value.pNumber)) YYERROR; }
    break;

  case 77: // expr: expr '^' expr
                  { if (!makePower(yylhs.value, yystack_[2].value, yystack_[0].value)) YYERROR; }
    break;

  case 78: // expr: FUNCTION '(' expr ')'
                          { if (!makeFunctionCall(*parser, yylhs.value, yystack_[3].value.pFunction, yystack_[1].value)) YYERROR; }
    break;



            default:
              break;
            }
        }
#if YY_EXCEPTIONS
      catch (const syntax_error& yyexc)
        {
          YYCDEBUG << "Caught exception: " << yyexc.what() << '\n';
          error (yyexc);
          YYERROR;
        }
#endif // YY_EXCEPTIONS
      YY_SYMBOL_PRINT ("-> $$ =", yylhs);
      yypop_ (yylen);
      yylen = 0;

      // Shift the result of the reduction.
      yypush_ (YY_NULLPTR, YY_MOVE (yylhs));
    }
    goto yynewstate;


  /*--------------------------------------.
  | yyerrlab -- here on detecting error.  |
  `--------------------------------------*/
  yyerrlab:
    // If not already recovering from an error, report this error.
    if (!yyerrstatus_)
      {
        ++yynerrs_;
        std::string msg = YY_("syntax error");
        error (YY_MOVE (msg));
      }


    if (yyerrstatus_ == 3)
      {
        /* If just tried and failed to reuse lookahead token after an
           error, discard it.  */

        // Return failure if at end of input.
        if (yyla.kind () == symbol_kind::S_YYEOF)
          YYABORT;
        else if (!yyla.empty ())
          {
            yy_destroy_ ("Error: discarding", yyla);
            yyla.clear ();
          }
      }

    // Else will try to reuse lookahead token after shifting the error token.
    goto yyerrlab1;


  /*---------------------------------------------------.
  | yyerrorlab -- error raised explicitly by YYERROR.  |
  `---------------------------------------------------*/
  yyerrorlab:
    /* Pacify compilers when the user code never invokes YYERROR and
       the label yyerrorlab therefore never appears in user code.  */
    if (false)
      YYERROR;

    /* Do not reclaim the symbols of the rule whose action triggered
       this YYERROR.  */
    yypop_ (yylen);
    yylen = 0;
    YY_STACK_PRINT ();
    goto yyerrlab1;


  /*-------------------------------------------------------------.
  | yyerrlab1 -- common code for both syntax error and YYERROR.  |
  `-------------------------------------------------------------*/
  yyerrlab1:
    yyerrstatus_ = 3;   // Each real token shifted decrements this.
    // Pop stack until we find a state that shifts the error token.
    for (;;)
      {
        yyn = yypact_[+yystack_[0].state];
        if (!yy_pact_value_is_default_ (yyn))
          {
            yyn += symbol_kind::S_YYerror;
            if (0 <= yyn && yyn <= yylast_
                && yycheck_[yyn] == symbol_kind::S_YYerror)
              {
                yyn = yytable_[yyn];
                if (0 < yyn)
                  break;
              }
          }

        // Pop the current state because it cannot handle the error token.
        if (yystack_.size () == 1)
          YYABORT;

        yy_destroy_ ("Error: popping", yystack_[0]);
        yypop_ ();
        YY_STACK_PRINT ();
      }
    {
      stack_symbol_type error_token;


      // Shift the error token.
      error_token.state = state_type (yyn);
      yypush_ ("Shifting", YY_MOVE (error_token));
    }
    goto yynewstate;


  /*-------------------------------------.
  | yyacceptlab -- YYACCEPT comes here.  |
  `-------------------------------------*/
  yyacceptlab:
    yyresult = 0;
    goto yyreturn;


  /*-----------------------------------.
  | yyabortlab -- YYABORT comes here.  |
  `-----------------------------------*/
  yyabortlab:
    yyresult = 1;
    goto yyreturn;


  /*-----------------------------------------------------.
  | yyreturn -- parsing is finished, return the result.  |
  `-----------------------------------------------------*/
  yyreturn:
    if (!yyla.empty ())
      yy_destroy_ ("Cleanup: discarding lookahead", yyla);

    /* Do not reclaim the symbols of the rule whose action triggered
       this YYABORT or YYACCEPT.  */
    yypop_ (yylen);
    YY_STACK_PRINT ();
    while (1 < yystack_.size ())
      {
        yy_destroy_ ("Cleanup: popping", yystack_[0]);
        yypop_ ();
      }

    return yyresult;
  }
#if YY_EXCEPTIONS
    catch (...)
      {
        YYCDEBUG << "Exception caught: cleaning lookahead and stack\n";
        // Do not try to display the values of the reclaimed symbols,
        // as their printers might throw an exception.
        if (!yyla.empty ())
          yy_destroy_ (YY_NULLPTR, yyla);

        while (1 < yystack_.size ())
          {
            yy_destroy_ (YY_NULLPTR, yystack_[0]);
            yypop_ ();
          }
        throw;
      }
#endif // YY_EXCEPTIONS
  }

  void
  GrammarParser::error (const syntax_error& yyexc)
  {
    error (yyexc.what ());
  }

#if YYDEBUG || 0
  const char *
  GrammarParser::symbol_name (symbol_kind_type yysymbol)
  {
    return yytname_[yysymbol];
  }
#endif // #if YYDEBUG || 0









  const signed char GrammarParser::yypact_ninf_ = -55;

  const signed char GrammarParser::yytable_ninf_ = -1;

  const short
  GrammarParser::yypact_[] =
  {
      79,   -55,     6,    97,   121,   121,   121,     4,    23,    23,
     121,   -55,   -55,    12,   121,    -6,   -55,     0,    23,    23,
      44,   -55,   -55,   -55,   -55,   -55,   -55,   -55,   -55,    18,
     -55,   -55,   -55,   -55,   -55,    19,   -55,   -55,   184,   108,
      19,    23,    19,   160,    19,    19,    19,   121,   -55,    53,
      53,    19,   121,   -55,    19,    32,    23,    24,   135,   -55,
     -55,    12,     2,   132,    23,    23,    23,    23,    23,    23,
      27,   121,    19,   168,    53,    23,    19,    -9,    25,   141,
     -55,   -55,   -55,   -55,   -55,   -55,   -55,   -55,   -55,   184,
     -22,   -22,    24,    24,   -55,   191,   -55,    19,   176,    17,
     151,   -55,   -55,    34,   -55,   -55,    23,   -55,    53,    23,
      23,    36,    53,    53,    53,    40,    37,    23,    53
  };

  const signed char
  GrammarParser::yydefact_[] =
  {
       0,    17,    22,    48,    34,    38,    32,     0,    20,    18,
      30,    58,    59,    40,    36,    76,    56,     0,     0,     0,
       0,    13,    12,    10,    11,     7,     6,    16,     8,    15,
       2,     3,     4,     5,     9,    14,    54,    55,    57,     0,
      23,     0,    49,    57,    35,    39,    33,     0,    76,    21,
      19,    31,     0,    41,    37,     0,     0,    74,     0,     1,
      45,     0,     0,     0,     0,     0,     0,     0,     0,     0,
      58,     0,    25,    57,    50,     0,    53,     0,     0,     0,
      75,    42,    44,    43,    65,    64,    61,    62,    63,    60,
      70,    71,    72,    73,    77,    66,    28,    27,    57,     0,
       0,    47,    46,     0,    78,    67,     0,    29,    24,     0,
       0,    68,    26,    51,    52,     0,     0,     0,    69
  };

  const signed char
  GrammarParser::yypgoto_[] =
  {
     -55,   -55,   -55,   -55,   -55,   -55,   -55,   -55,   -55,   -55,
     -55,   -54,   -55,   -55,   -55,   -55,   -55,     7,     8,    10,
      -3
  };

  const signed char
  GrammarParser::yydefgoto_[] =
  {
       0,    20,    21,    22,    23,    24,    25,    26,    27,    28,
      29,    53,    30,    31,    32,    33,    34,    35,    36,    37,
      38
  };

  const signed char
  GrammarParser::yytable_[] =
  {
      43,    66,    67,   101,    68,    49,    50,    81,    83,    40,
      42,    44,    45,    46,    82,    57,    58,    51,    11,    12,
      63,    54,   102,    47,    15,    16,    17,    55,    18,   107,
      60,    61,    52,    39,    56,    48,    73,    17,    74,    18,
      19,    48,    52,    17,    59,    18,    72,    62,    63,    78,
      68,    19,   111,    79,    76,    96,   116,    19,   103,    77,
      89,    90,    91,    92,    93,    94,    95,     0,    98,   115,
     117,    87,   100,    88,    64,    65,    66,    67,    97,    68,
       1,     0,     2,     3,     4,     5,     6,     7,     8,     9,
      10,    11,    12,    13,    14,     0,   108,    15,    16,    17,
       0,    18,     0,   112,     0,     0,   113,   114,     0,    11,
      12,     0,     0,    19,   118,    15,    16,    17,     0,    18,
      70,    12,     0,     0,     0,     0,    15,    16,    17,    41,
      18,    19,     0,    11,    12,    71,     0,     0,     0,    15,
      16,    17,    19,    18,    84,    85,     0,     0,     0,     0,
      15,    86,    17,     0,    18,    19,    64,    65,    66,    67,
       0,    68,    64,    65,    66,    67,    19,    68,     0,     0,
      80,     0,    64,    65,    66,    67,   104,    68,     0,   109,
     110,    64,    65,    66,    67,     0,    68,    69,    75,    64,
      65,    66,    67,     0,    68,    69,    99,    64,    65,    66,
      67,     0,    68,    69,   106,    64,    65,    66,    67,     0,
      68,    69,    64,    65,    66,    67,     0,    68,   105
  };

  const signed char
  GrammarParser::yycheck_[] =
  {
       3,    23,    24,    12,    26,     8,     9,    61,    62,     2,
       3,     4,     5,     6,    12,    18,    19,    10,    12,    13,
      29,    14,    31,    19,    18,    19,    20,    33,    22,    12,
      12,    13,    30,    27,    34,    18,    39,    20,    41,    22,
      34,    18,    30,    20,     0,    22,    39,    29,    29,    17,
      26,    34,    18,    56,    47,    28,    16,    34,    33,    52,
      63,    64,    65,    66,    67,    68,    69,    -1,    71,    33,
      33,    63,    75,    63,    21,    22,    23,    24,    71,    26,
       1,    -1,     3,     4,     5,     6,     7,     8,     9,    10,
      11,    12,    13,    14,    15,    -1,    99,    18,    19,    20,
      -1,    22,    -1,   106,    -1,    -1,   109,   110,    -1,    12,
      13,    -1,    -1,    34,   117,    18,    19,    20,    -1,    22,
      12,    13,    -1,    -1,    -1,    -1,    18,    19,    20,    32,
      22,    34,    -1,    12,    13,    27,    -1,    -1,    -1,    18,
      19,    20,    34,    22,    12,    13,    -1,    -1,    -1,    -1,
      18,    19,    20,    -1,    22,    34,    21,    22,    23,    24,
      -1,    26,    21,    22,    23,    24,    34,    26,    -1,    -1,
      35,    -1,    21,    22,    23,    24,    35,    26,    -1,    28,
      29,    21,    22,    23,    24,    -1,    26,    27,    28,    21,
      22,    23,    24,    -1,    26,    27,    28,    21,    22,    23,
      24,    -1,    26,    27,    28,    21,    22,    23,    24,    -1,
      26,    27,    21,    22,    23,    24,    -1,    26,    27
  };

  const signed char
  GrammarParser::yystos_[] =
  {
       0,     1,     3,     4,     5,     6,     7,     8,     9,    10,
      11,    12,    13,    14,    15,    18,    19,    20,    22,    34,
      37,    38,    39,    40,    41,    42,    43,    44,    45,    46,
      48,    49,    50,    51,    52,    53,    54,    55,    56,    27,
      53,    32,    53,    56,    53,    53,    53,    19,    18,    56,
      56,    53,    30,    47,    53,    33,    34,    56,    56,     0,
      12,    13,    29,    29,    21,    22,    23,    24,    26,    27,
      12,    27,    53,    56,    56,    28,    53,    53,    17,    56,
      35,    47,    12,    47,    12,    13,    19,    54,    55,    56,
      56,    56,    56,    56,    56,    56,    28,    53,    56,    28,
      56,    12,    31,    33,    35,    27,    28,    12,    56,    28,
      29,    18,    56,    56,    56,    33,    16,    33,    56
  };

  const signed char
  GrammarParser::yyr1_[] =
  {
       0,    36,    37,    37,    37,    37,    37,    37,    37,    37,
      37,    37,    37,    37,    37,    37,    37,    37,    38,    38,
      39,    39,    40,    40,    40,    40,    40,    40,    40,    40,
      41,    41,    42,    42,    43,    43,    44,    44,    45,    45,
      46,    46,    46,    46,    46,    46,    47,    47,    48,    48,
      49,    50,    51,    52,    53,    53,    53,    53,    53,    53,
      53,    53,    53,    53,    53,    53,    54,    54,    55,    55,
      56,    56,    56,    56,    56,    56,    56,    56,    56
  };

  const signed char
  GrammarParser::yyr2_[] =
  {
       0,     2,     1,     1,     1,     1,     1,     1,     1,     1,
       1,     1,     1,     1,     1,     1,     1,     1,     1,     2,
       1,     2,     1,     2,     5,     3,     6,     4,     4,     5,
       1,     2,     1,     2,     1,     2,     1,     2,     1,     2,
       1,     2,     3,     3,     3,     2,     3,     3,     1,     2,
       3,     6,     6,     3,     1,     1,     1,     1,     1,     1,
       3,     3,     3,     3,     3,     3,     3,     4,     5,     9,
       3,     3,     3,     3,     2,     3,     1,     3,     4
  };


#if YYDEBUG
  // YYTNAME[SYMBOL-NUM] -- String name of the symbol SYMBOL-NUM.
  // First, the terminals, then, starting at \a YYNTOKENS, nonterminals.
  const char*
  const GrammarParser::yytname_[] =
  {
  "\"end of file\"", "error", "\"invalid token\"", "\"__GET_POSITION__\"",
  "\"__COMMAND_LINE__\"", "\"__GRID_INPUT__\"", "\"__NODE_LIST_INPUT__\"",
  "\"__EQGRID_INPUT__\"", "\"__RECORD_INPUT__\"", "\"__NUMBER_INPUT__\"",
  "\"__I_NUMBER_INPUT__\"", "\"__GET_2NUMBER__\"", "\"__AGR_ERROR__\"",
  "\"__BLANK_ARG__\"", "\"__GET_POSITIONXYZ_LIST__\"",
  "\"__GET_INTS_BYTO_LIST__\"", "\"__ARG_BY__\"", "\"__ARG_TO__\"",
  "NUMBER", "STRING", "FUNCTION", "'+'", "'-'", "'*'", "'/'", "UMINUS",
  "'^'", "'@'", "'<'", "','", "'['", "']'", "'='", "'#'", "'('", "')'",
  "$accept", "input", "int_number_input", "number_input", "position_input",
  "two_number_input", "eq_grid_input", "grid_input", "ints_by_to_input",
  "node_list_input", "xyz_list_input", "bracket_point", "command_line",
  "command_assignment", "command_less_less", "command_less_comma",
  "record_input", "arg_list", "repetition", "int_range", "expr", YY_NULLPTR
  };
#endif


#if YYDEBUG
  const short
  GrammarParser::yyrline_[] =
  {
       0,   151,   151,   152,   153,   154,   155,   156,   157,   158,
     159,   160,   161,   162,   163,   164,   165,   166,   170,   171,
     179,   180,   184,   190,   191,   192,   193,   194,   195,   196,
     200,   204,   208,   212,   216,   217,   224,   225,   232,   233,
     240,   241,   242,   243,   244,   245,   249,   250,   254,   255,
     259,   263,   267,   271,   275,   276,   277,   278,   279,   280,
     281,   282,   283,   284,   285,   286,   290,   291,   298,   299,
     305,   306,   307,   308,   309,   310,   314,   315,   316
  };

  void
  GrammarParser::yy_stack_print_ () const
  {
    *yycdebug_ << "Stack now";
    for (stack_type::const_iterator
           i = yystack_.begin (),
           i_end = yystack_.end ();
         i != i_end; ++i)
      *yycdebug_ << ' ' << int (i->state);
    *yycdebug_ << '\n';
  }

  void
  GrammarParser::yy_reduce_print_ (int yyrule) const
  {
    int yylno = yyrline_[yyrule];
    int yynrhs = yyr2_[yyrule];
    // Print the symbols being reduced, and their result.
    *yycdebug_ << "Reducing stack by rule " << yyrule - 1
               << " (line " << yylno << "):\n";
    // The symbols being reduced.
    for (int yyi = 0; yyi < yynrhs; yyi++)
      YY_SYMBOL_PRINT ("   $" << yyi + 1 << " =",
                       yystack_[(yynrhs) - (yyi + 1)]);
  }
#endif // YYDEBUG

  GrammarParser::symbol_kind_type
  GrammarParser::yytranslate_ (int t) YY_NOEXCEPT
  {
    // YYTRANSLATE[TOKEN-NUM] -- Symbol number corresponding to
    // TOKEN-NUM as returned by yylex.
    static
    const signed char
    translate_table[] =
    {
       0,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,    33,     2,     2,     2,     2,
      34,    35,    23,    21,    29,    22,     2,    24,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
      28,    32,     2,     2,    27,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,    30,     2,    31,    26,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     2,     2,     2,     2,
       2,     2,     2,     2,     2,     2,     1,     3,     4,     5,
       6,     7,     8,     9,    10,    11,    12,    13,    14,    15,
      16,    17,    18,    19,    20,     2,    25
    };
    // Last valid token kind.
    const int code_max = 276;

    if (t <= 0)
      return symbol_kind::S_YYEOF;
    else if (t <= code_max)
      return static_cast <symbol_kind_type> (translate_table[t]);
    else
      return symbol_kind::S_YYUNDEF;
  }

} // zyr_grammar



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
