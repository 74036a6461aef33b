// SymbolTable and its nodes: the shared built-ins, name look-ups and the per-parse pools.
#include "zyrbase/parser/Zyr_SymbolTable.h"

#include <cmath>
#include <cstring>
#include <new>

#include "zyrbase/platform/ZyrAssert.h"

namespace {

constexpr double kPi = 3.141592653589793;

double fnLog(double x) { return std::log10(x); }
double fnLn(double x) { return std::log(x); }
double fnSqrt(double x) { return std::sqrt(x); }
double fnSin(double x) { return std::sin(x); }
double fnCos(double x) { return std::cos(x); }
double fnTan(double x) { return std::tan(x); }
double fnAsin(double x) { return std::asin(x); }
double fnAcos(double x) { return std::acos(x); }
double fnAtan(double x) { return std::atan(x); }
double fnExp(double x) { return std::exp(x); }
double fnSinh(double x) { return std::sinh(x); }
double fnCosh(double x) { return std::cosh(x); }

struct BuiltinSymbol {
  const char* name;
  double (*fn)(double);
  double value;
};

// Functions in installation order, then the constants (phi has the value of pi).
const BuiltinSymbol kBuiltinSymbols[] = {
    {"log", fnLog, 0.0},   {"ln", fnLn, 0.0},     {"sqrt", fnSqrt, 0.0},
    {"sin", fnSin, 0.0},   {"cos", fnCos, 0.0},   {"tan", fnTan, 0.0},
    {"asin", fnAsin, 0.0}, {"acos", fnAcos, 0.0}, {"atan", fnAtan, 0.0},
    {"exp", fnExp, 0.0},   {"deg", SymbolTable::ToDegrees, 0.0},
    {"rad", SymbolTable::ToRadians, 0.0},          {"sinh", fnSinh, 0.0},
    {"cosh", fnCosh, 0.0}, {"pi", nullptr, kPi},  {"phi", nullptr, kPi},
};

struct BuiltinResWord {
  const char* word;
  int token;
};

const BuiltinResWord kBuiltinResWords[] = {
    {"__COMMAND_LINE__", 258},         {"__GRID_INPUT__", 259},        {"__EQGRID_INPUT__", 261},
    {"__NODE_LIST_INPUT__", 260},      {"__RECORD_INPUT__", 262},      {"__NUMBER_INPUT__", 263},
    {"__I_NUMBER_INPUT__", 264},       {"__AGR_ERROR__", 266},         {"__BLANK_ARG__", 267},
    {"__GET_POSITION__", 257},         {"__GET_2NUMBER__", 265},       {"__GET_POSITIONXYZ_LIST__", 268},
    {"__GET_INTS_BYTO_LIST__", 269},   {"__ARG_BY__", 270},            {"__ARG_TO__", 271},
};

constexpr int kBuiltinSymbolCount = int(sizeof kBuiltinSymbols / sizeof kBuiltinSymbols[0]);
constexpr int kBuiltinResWordCount = int(sizeof kBuiltinResWords / sizeof kBuiltinResWords[0]);

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// stored (NUL-terminated) equals the first length bytes of name, ASCII letters folded.
bool equalsNoCase(const char* stored, const char* name, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (stored[i] == '\0' || foldAscii(stored[i]) != foldAscii(name[i])) return false;
  return stored[length] == '\0';
}

char* copyBytes(const char* text, size_t length) {
  char* p = new char[length + 1];
  std::memcpy(p, text, length);
  p[length] = '\0';
  return p;
}

}  // namespace

// The built-in nodes, made once per process and never changed, with their name lengths for a
// quick rejection in the look-ups.
struct SymbolTableBuiltins {
  TagSymbolNode aSymbols[kBuiltinSymbolCount];
  size_t anSymbolLength[kBuiltinSymbolCount];
  TagResWordNode aResWords[kBuiltinResWordCount];
  size_t anResWordLength[kBuiltinResWordCount];

  SymbolTableBuiltins() {
    for (int i = 0; i < kBuiltinSymbolCount; ++i) {
      aSymbols[i].SetName(kBuiltinSymbols[i].name);
      aSymbols[i].m_pfnFunction = kBuiltinSymbols[i].fn;
      aSymbols[i].m_dValue = kBuiltinSymbols[i].value;
      anSymbolLength[i] = std::strlen(kBuiltinSymbols[i].name);
    }
    for (int i = 0; i < kBuiltinResWordCount; ++i) {
      aResWords[i].SetName(kBuiltinResWords[i].word);
      aResWords[i].m_nToken = kBuiltinResWords[i].token;
      anResWordLength[i] = std::strlen(kBuiltinResWords[i].word);
    }
  }
};

namespace {

const SymbolTableBuiltins& sharedBuiltins() {
  static const SymbolTableBuiltins builtins;
  return builtins;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Nodes

TagSymbolNode::TagSymbolNode() : m_szName{}, m_pfnFunction(nullptr), m_dValue(0.0) {}

TagSymbolNode::~TagSymbolNode() = default;

int TagSymbolNode::SetName(const char* name) {
  ZYR_ASSERT(name != nullptr);
  if (!name) return 0;
  const size_t n = std::strlen(name);
  if (n > size_t(MAX_NAME)) return 0;
  std::memcpy(m_szName, name, n + 1);
  return 1;
}

TagResWordNode::TagResWordNode() : m_pszName(nullptr), m_nToken(-1) {}

TagResWordNode::~TagResWordNode() { delete[] m_pszName; }

int TagResWordNode::SetName(const char* name) {
  ZYR_ASSERT(name != nullptr);
  if (!name) return 0;
  char* copy = copyBytes(name, std::strlen(name));
  delete[] m_pszName;
  m_pszName = copy;
  return 1;
}

TagStringNode::TagStringNode() : m_pszText(nullptr) {}

TagStringNode::~TagStringNode() { delete[] m_pszText; }

void TagStringNode::SetText(const char* text) {
  if (!text) text = "";
  SetText(text, std::strlen(text));
}

void TagStringNode::SetText(const char* text, size_t length) {
  if (!m_pszText || m_nCapacity < length + 1) {
    char* p = new char[length + 1];
    delete[] m_pszText;
    m_pszText = p;
    m_nCapacity = length + 1;
  }
  std::memmove(m_pszText, text, length);
  m_pszText[length] = '\0';
}

const char* TagStringNode::GetText() const {
  ZYR_ASSERT(m_pszText != nullptr);
  return m_pszText ? m_pszText : "";
}

void TagNumberNode::SetInt(int n) {
  m_nType = m_nSubType = NUMNODE_INT;
  m_nValue = n;
}

void TagNumberNode::SetDouble(double d) {
  m_nType = m_nSubType = NUMNODE_DOUBLE;
  m_dValue = d;
}

void TagNumberNode::SetIterationValue(double d) {
  m_nType = m_nSubType = NUMNODE_ITERATION;
  m_dValue = d;
}

void TagNumberNode::SetIterationCount(int n) {
  m_nType = m_nSubType = NUMNODE_ITERATION;
  m_nCount = n;
}

void TagNumberNode::SetRange(int from, int to, int by) {
  m_nType = m_nSubType = NUMNODE_RANGE;
  m_nFrom = from;
  m_nTo = to;
  m_nBy = by;
}

void TagNumberNode::SetPoint(double x, double y, double z) {
  m_nType = m_nSubType = NUMNODE_POINT;
  m_dX = x;
  m_dY = y;
  m_dZ = z;
}

int TagNumberNode::GetInt() const {
  ZYR_ASSERT(m_nType == NUMNODE_INT);
  return m_nValue;
}

double TagNumberNode::GetDouble() const {
  ZYR_ASSERT(m_nType == NUMNODE_INT || m_nType == NUMNODE_DOUBLE);
  if (m_nType == NUMNODE_INT) return double(m_nValue);
  if (m_nType == NUMNODE_DOUBLE) return m_dValue;
  return 0.0;
}

void TagNumberNode::GetRange(int& from, int& to, int& by) const {
  from = m_nFrom;
  to = m_nTo;
  by = m_nBy;
}

void TagNumberNode::GetPoint(double& x, double& y, double& z) const {
  ZYR_ASSERT(m_nType == NUMNODE_POINT);
  x = m_dX;
  y = m_dY;
  z = m_dZ;
}

// ---------------------------------------------------------------------------------------------
// SymbolTable

template <class NODE, int LIMIT>
SymbolTable::NodePool<NODE, LIMIT>::~NodePool() {
  for (int i = 0; i < m_nFirstBuilt; ++i) std::launder(reinterpret_cast<NODE*>(m_aFirst + i * sizeof(NODE)))->~NODE();
}

template <class NODE, int LIMIT>
NODE* SymbolTable::NodePool<NODE, LIMIT>::Next() {
  if (m_nCount >= LIMIT) return nullptr;
  const int block = m_nCount / BLOCK;
  const int slot = m_nCount % BLOCK;
  NODE* node;
  if (block == 0) {
    unsigned char* at = m_aFirst + slot * sizeof(NODE);
    if (slot == m_nFirstBuilt) {
      new (at) NODE;
      ++m_nFirstBuilt;
    }
    node = std::launder(reinterpret_cast<NODE*>(at));
  } else {
    if (size_t(block) > m_aBlocks.size()) {
      NODE* p = new (std::nothrow) NODE[BLOCK];
      if (!p) return nullptr;
      m_aBlocks.emplace_back(p);
    }
    node = &m_aBlocks[size_t(block) - 1][slot];
  }
  ++m_nCount;
  return node;
}

SymbolTable::SymbolTable() {
  InstallBuiltins();
  InstallReservedWords();
}

SymbolTable::~SymbolTable() {
  for (int i = 0; i < m_aSymbols.GetSize(); ++i) delete m_aSymbols[i];
  for (int i = 0; i < m_aResWords.GetSize(); ++i) delete m_aResWords[i];
  for (int i = 0; i < m_aCommands.GetSize(); ++i) delete m_aCommands[i];
  m_aSymbols.RemoveAll();
  m_aResWords.RemoveAll();
  m_aCommands.RemoveAll();
}

void SymbolTable::InstallBuiltins() { m_pBuiltins = &sharedBuiltins(); }

// The reserved words come with the same shared table as the functions and constants.
void SymbolTable::InstallReservedWords() { m_pBuiltins = &sharedBuiltins(); }

double SymbolTable::ToDegrees(double x) { return x * 57.29577951308232; }

double SymbolTable::ToRadians(double x) { return x * 0.017453292519943295; }

void SymbolTable::ReportError(CString message) { (void)message; }

// The pattern of the named-node makers: refused at the limit (built-ins counted), else a new
// node with the name, appended. A name that does not fit the node is refused rather than cut
// (a cut name would answer to a different text).
template <class NODE>
NODE* SymbolTable::newNamedNode(CArray<NODE*, NODE*>& nodes, int nBuiltins, int nLimit, const char* name,
                                const char* pszLimitMessage, const char* pszCreationMessage) {
  if (nBuiltins + nodes.GetSize() >= nLimit) {
    ReportError(pszLimitMessage);
    return nullptr;
  }
  NODE* node = new (std::nothrow) NODE;
  if (!node || !node->SetName(name)) {
    delete node;
    ReportError(pszCreationMessage);
    return nullptr;
  }
  nodes.Add(node);
  return node;
}

TagSymbolNode* SymbolTable::NewSymbolNode(const char* name) {
  return newNamedNode(m_aSymbols, kBuiltinSymbolCount, MAX_SYMBOLS, name, "Too Many Function decleare !!",
                      "Symbol Node Creation Error !!");
}

TagResWordNode* SymbolTable::NewResWordNode(const char* word) {
  return newNamedNode(m_aResWords, kBuiltinResWordCount, MAX_RESWORDS, word, "Too Many Reserved Word decleare !!",
                      "Reserved Word Node Creation Error !!");
}

TagNumberNode* SymbolTable::NewNumberNode() {
  if (m_aNumbers.GetCount() >= MAX_NUMBERS) {
    ReportError("Too Many Constant decleare !!");
    return nullptr;
  }
  TagNumberNode* node = m_aNumbers.Next();
  if (!node) {
    ReportError("Constant Node Creation Error !!");
    return nullptr;
  }
  *node = TagNumberNode();  // a reused node starts from zero like a new one
  return node;
}

TagStringNode* SymbolTable::NewStringNode() {
  if (m_aStrings.GetCount() >= MAX_STRINGS) {
    ReportError("Too Many String decleare !!");
    return nullptr;
  }
  TagStringNode* node = m_aStrings.Next();
  if (!node) ReportError("String Node Creation Error !!");
  return node;
}

int SymbolTable::AddFunction(const char* name, double (*fn)(double)) {
  TagSymbolNode* node = NewSymbolNode(name);
  if (!node) return 0;
  node->m_pfnFunction = fn;
  return 1;
}

int SymbolTable::AddConstant(const char* name, double value) {
  TagSymbolNode* node = NewSymbolNode(name);
  if (!node) return 0;
  node->m_pfnFunction = nullptr;
  node->m_dValue = value;
  return 1;
}

int SymbolTable::AddVariable(const char* name, double value) {
  ZYR_ASSERT(name != nullptr);
  if (!name) return 0;
  if (LookupConstant(name)) return 0;
  return AddConstant(name, value);
}

const TagSymbolNode* SymbolTable::LookupFunction(const char* name) const {
  ZYR_ASSERT(name != nullptr);
  return name ? LookupFunction(name, std::strlen(name)) : nullptr;
}

const TagSymbolNode* SymbolTable::LookupConstant(const char* name) const {
  ZYR_ASSERT(name != nullptr);
  return name ? LookupConstant(name, std::strlen(name)) : nullptr;
}

const TagSymbolNode* SymbolTable::LookupFunction(const char* name, size_t length) const {
  for (int i = 0; i < kBuiltinSymbolCount; ++i) {
    const TagSymbolNode& s = m_pBuiltins->aSymbols[i];
    if (s.m_pfnFunction && m_pBuiltins->anSymbolLength[i] == length && equalsNoCase(s.m_szName, name, length))
      return &s;
  }
  for (int i = 0; i < m_aSymbols.GetSize(); ++i) {
    const TagSymbolNode* s = m_aSymbols[i];
    if (s->m_pfnFunction && equalsNoCase(s->m_szName, name, length)) return s;
  }
  return nullptr;
}

const TagSymbolNode* SymbolTable::LookupConstant(const char* name, size_t length) const {
  for (int i = 0; i < kBuiltinSymbolCount; ++i) {
    const TagSymbolNode& s = m_pBuiltins->aSymbols[i];
    if (!s.m_pfnFunction && m_pBuiltins->anSymbolLength[i] == length && equalsNoCase(s.m_szName, name, length))
      return &s;
  }
  for (int i = 0; i < m_aSymbols.GetSize(); ++i) {
    const TagSymbolNode* s = m_aSymbols[i];
    if (!s->m_pfnFunction && equalsNoCase(s->m_szName, name, length)) return s;
  }
  return nullptr;
}

int SymbolTable::AddReservedWord(const char* word, int token) {
  TagResWordNode* node = NewResWordNode(word);
  if (!node) return 0;
  node->m_nToken = token;
  return 1;
}

const TagResWordNode* SymbolTable::LookupResWord(const char* text) const {
  ZYR_ASSERT(text != nullptr);
  return text ? LookupResWord(text, std::strlen(text)) : nullptr;
}

const TagResWordNode* SymbolTable::LookupResWord(const char* text, size_t length) const {
  for (int i = 0; i < kBuiltinResWordCount; ++i) {
    const TagResWordNode& w = m_pBuiltins->aResWords[i];
    if (m_pBuiltins->anResWordLength[i] == length && std::memcmp(w.m_pszName, text, length) == 0) return &w;
  }
  for (int i = 0; i < m_aResWords.GetSize(); ++i) {
    const TagResWordNode* w = m_aResWords[i];
    if (std::strncmp(w->m_pszName, text, length) == 0 && w->m_pszName[length] == '\0') return w;
  }
  return nullptr;
}

const char* SymbolTable::GetResWordName(int token) const {
  for (int i = 0; i < kBuiltinResWordCount; ++i)
    if (m_pBuiltins->aResWords[i].m_nToken == token) return m_pBuiltins->aResWords[i].m_pszName;
  for (int i = 0; i < m_aResWords.GetSize(); ++i)
    if (m_aResWords[i]->m_nToken == token) return m_aResWords[i]->m_pszName;
  return nullptr;
}

TagNumberNode* SymbolTable::InstallInt(int n) {
  TagNumberNode* node = NewNumberNode();
  if (node) node->SetInt(n);
  return node;
}

TagNumberNode* SymbolTable::InstallDouble(double d) {
  TagNumberNode* node = NewNumberNode();
  if (node) node->SetDouble(d);
  return node;
}

TagStringNode* SymbolTable::InstallString(const char* text) {
  if (!text) text = "";
  return InstallString(text, std::strlen(text));
}

TagStringNode* SymbolTable::InstallString(const char* text, size_t length) {
  TagStringNode* node = NewStringNode();
  if (node) node->SetText(text, length);
  return node;
}

void SymbolTable::ClearNumbers() { m_aNumbers.Clear(); }

void SymbolTable::ClearStrings() { m_aStrings.Clear(); }

VMCommand* SymbolTable::NewCommand() {
  VMCommand* cmd = new (std::nothrow) VMCommand;
  if (cmd) m_aCommands.Add(cmd);
  return cmd;
}
