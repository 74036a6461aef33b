// The text file model: reading lines of tokens and writing them back.
#include "zyrbase/base/ZyrTextMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "zyrbase/math/Qsort.h"
#include "zyrbase/platform/CLocaleFormat.h"
#include "zyrbase/platform/PlainFile.h"

namespace {

const char* const kSeparators[] = {", ", " ", ",", " "};  // kinds 1 to 4

bool isReadMode(int mode) { return mode >= 1 && mode <= 4; }

void addToken(T_ZYR_TEXTLINE_D& line, std::string token, int mode) {
  CString text(token.data(), static_cast<int>(token.size()));
  if (mode == 3) text.Trim();
  line.arString.Add(text);
}

// One character of the stream; a CR directly before an LF belongs to the line end.
int readChar(FILE* fp) {
  const int c = std::getc(fp);
  if (c != '\r') return c;
  const int next = std::getc(fp);
  if (next == '\n') return '\n';
  if (next != EOF) std::ungetc(next, fp);
  return c;
}

// Writes count newlines.
bool writeNewlines(FILE* fp, std::int64_t count) {
  char chunk[4096];
  std::memset(chunk, '\n', sizeof chunk);
  while (count > 0) {
    const size_t n = static_cast<size_t>(std::min<std::int64_t>(count, static_cast<std::int64_t>(sizeof chunk)));
    if (std::fwrite(chunk, 1, n, fp) != n) return false;
    count -= static_cast<std::int64_t>(n);
  }
  return true;
}

// Opens a text file for reading: only a plain file, and a FIFO never stalls the call.
FILE* openForReading(const CString& path) { return ZyrOpenPlainFileToRead(path); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Records

T_ZYR_TEXTLINE_D::T_ZYR_TEXTLINE_D() = default;

T_ZYR_TEXTLINE_D::T_ZYR_TEXTLINE_D(const T_ZYR_TEXTLINE_D& other) { *this = other; }

T_ZYR_TEXTLINE_D& T_ZYR_TEXTLINE_D::operator=(const T_ZYR_TEXTLINE_D& other) {
  if (this == &other) return *this;
  Initialize();
  arString.SetSize(other.arString.GetSize());
  for (int i = 0; i < other.arString.GetSize(); ++i) arString[i] = other.arString[i];
  return *this;
}

T_ZYR_TEXTLINE_D::~T_ZYR_TEXTLINE_D() = default;

void T_ZYR_TEXTLINE_D::Initialize() { arString.RemoveAll(); }

T_ZYR_TEXTFILE_D::T_ZYR_TEXTFILE_D() = default;
T_ZYR_TEXTFILE_D::T_ZYR_TEXTFILE_D(const T_ZYR_TEXTFILE_D& other) = default;
T_ZYR_TEXTFILE_D& T_ZYR_TEXTFILE_D::operator=(const T_ZYR_TEXTFILE_D& other) = default;
T_ZYR_TEXTFILE_D::~T_ZYR_TEXTFILE_D() = default;

void T_ZYR_TEXTFILE_D::Initialize() {
  mapLineData.RemoveAll();
  mapLineData.InitHashTable(10001, TRUE);
}

int T_ZYR_TEXTFILE_D::GetKeyArray(CArray<int, int>& arKey) const {
  const int count = mapLineData.GetCount();
  arKey.SetSize(count);
  std::vector<int> keys;
  keys.reserve(static_cast<size_t>(count));
  POSITION pos = mapLineData.GetStartPosition();
  while (pos) {
    int key = 0;
    T_ZYR_TEXTLINE_D line;
    mapLineData.GetNextAssoc(pos, key, line);
    keys.push_back(key);
  }
  if (keys.size() >= 2) CQSortD::QSortInt(keys.data(), keys.size());
  for (int i = 0; i < count; ++i) arKey[i] = keys[static_cast<size_t>(i)];
  return count;
}

// ---------------------------------------------------------------------------------------
// CZyrTextMgr

CZyrTextMgr::CZyrTextMgr() = default;
CZyrTextMgr::CZyrTextMgr(const CZyrTextMgr&) {}
CZyrTextMgr& CZyrTextMgr::operator=(const CZyrTextMgr&) { return *this; }
CZyrTextMgr::~CZyrTextMgr() = default;

int CZyrTextMgr::fGetLineData(FILE* fp, T_ZYR_TEXTLINE_D& line, int nReadMode) {
  line.Initialize();
  if (!fp || std::feof(fp) || !isReadMode(nReadMode)) return 0;
  const int mode = nReadMode;
  const bool commaEnds = mode == 1 || mode == 3;
  const bool blankEnds = mode == 1 || mode == 2;
  std::string token;
  int prev = ' ';
  bool readAny = false;
  for (;;) {
    const int c = readChar(fp);
    if (c == EOF) {
      // A stream that ends right after a line end holds no further line.
      if (!readAny) return 0;
      if (!token.empty()) addToken(line, std::move(token), mode);
      return 1;
    }
    readAny = true;
    const bool ends = c == '\n' || (commaEnds && c == ',') || (blankEnds && c == ' ' && !token.empty());
    if (ends) {
      if (!token.empty() || c != '\n') addToken(line, token, mode);
      token.clear();
      if (c == '\n') {
        if (mode == 1 || (mode == 3 && prev == ',')) addToken(line, std::string(), mode);
        return 1;
      }
    } else if (blankEnds && c == ' ') {
      continue;  // a blank before a token
    } else {
      token.push_back(static_cast<char>(c));
    }
    prev = c;
  }
}

int CZyrTextMgr::ReadFromFile(CString strPath, T_ZYR_TEXTFILE_D& textFile, int nReadMode) {
  textFile.Initialize();
  // An unknown mode would read every file as having no lines.
  if (!isReadMode(nReadMode)) return 0;
  FILE* fp = openForReading(strPath);
  if (!fp) return 0;
  T_ZYR_TEXTLINE_D line;
  for (int number = 1; fGetLineData(fp, line, nReadMode); ++number) textFile.mapLineData.SetAt(number, line);
  // A read error also ends the lines: the lines before it are no whole file.
  const bool readFailed = std::ferror(fp) != 0;
  std::fclose(fp);
  if (readFailed) {
    textFile.Initialize();
    return 0;
  }
  return 1;
}

int CZyrTextMgr::WriteToFile(CString strPath, T_ZYR_TEXTFILE_D& textFile, int nSeparatorKind, int bBlankLine) {
  // Every argument is checked before the file is touched: a refusal leaves it as it was.
  CArray<int, int> keys;
  if (nSeparatorKind < 1 || nSeparatorKind > 4 || textFile.GetKeyArray(keys) == 0) return 0;
  const char* separator = kSeparators[nSeparatorKind - 1];
  const bool blankLine = bBlankLine && nSeparatorKind != 4;
  const auto writeLines = [&](FILE* fp) {
    // In 64 bits: line numbers span the whole int range, and so may a gap.
    std::int64_t expected = 1;
    for (int i = 0; i < keys.GetSize(); ++i) {
      const int number = keys[i];
      // Gaps in the numbering become empty lines, written in pieces of bounded size.
      if (number > expected && !writeNewlines(fp, number - expected)) return false;
      std::string text;
      T_ZYR_TEXTLINE_D line;
      textFile.mapLineData.Lookup(number, line);
      for (int t = 0; t < line.arString.GetSize(); ++t) {
        if (t > 0) text += separator;
        text += line.arString[t].str();
      }
      // A line that ends in CR is ended by CR LF: the reader takes CR LF as one line end, so
      // the CR of the line survives the next read.
      if (!text.empty() && text.back() == '\r') text += '\r';
      text += '\n';
      if (blankLine) text += '\n';
      if (std::fwrite(text.data(), 1, text.size(), fp) != text.size()) return false;
      expected = static_cast<std::int64_t>(number) + 1;
    }
    return true;
  };
  // A full disk or any failed write leaves the old file whole.
  return ZyrReplaceFileWith(strPath, writeLines) ? 1 : 0;
}

int CZyrTextMgr::fNextLine(FILE* fp) {
  if (!fp) return 0;
  for (;;) {
    const int c = std::getc(fp);
    if (c == '\n') return 1;
    if (c == EOF) return 0;
  }
}

int CZyrTextMgr::fNextString(FILE* fp, CString& str) {
  str.Empty();
  if (!fp || std::feof(fp)) return 0;
  auto isSpace = [](int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  int c = std::getc(fp);
  while (c != EOF && isSpace(c)) c = std::getc(fp);
  std::string word;
  while (c != EOF && !isSpace(c)) {
    word.push_back(static_cast<char>(c));
    c = std::getc(fp);
  }
  if (c != EOF) std::ungetc(c, fp);
  // A read error is no end of the stream: answering 1 with an empty word would keep a
  // caller's word loop going for ever.
  if (std::ferror(fp)) return 0;
  const size_t comma = word.find(',');
  if (comma != std::string::npos) word.resize(comma);
  str = CString(word.data(), static_cast<int>(word.size()));
  return 1;
}

// ---------------------------------------------------------------------------------------
// Comparison

namespace {

typedef CArray<T_ZYR_EQ_OPTION_USER_STR_D, T_ZYR_EQ_OPTION_USER_STR_D&> MarkerArray;

// The full-width percent sign of the verdict texts.
const char kPercent[] = "\xEF\xBC\x85";
// A difference smaller than this is not shown in a verdict.
const double kShownDiff = 1e-10;

bool isDigitChar(char ch) { return ch >= '0' && ch <= '9'; }

bool isValueToken(const CString& token) {
  if (token.IsEmpty()) return false;
  bool signAllowed = true, pointAllowed = true, expAllowed = true, digitSeen = false, trailing = false;
  for (int i = 0; i < token.GetLength(); ++i) {
    const char ch = token[i];
    if (ch == ' ' && (!digitSeen || trailing)) continue;
    if ((ch == '+' || ch == '-') && signAllowed) {
      signAllowed = false;
    } else if (ch == '.' && pointAllowed) {
      pointAllowed = false;
    } else if ((ch == 'E' || ch == 'e') && expAllowed && digitSeen) {
      // An exponent needs a digit before it: "E1" names something, it is no number.
      expAllowed = false;
      signAllowed = pointAllowed = true;
      digitSeen = trailing = false;
    } else if (ch == ' ') {
      trailing = true;
    } else if (trailing || !isDigitChar(ch)) {
      return false;
    } else {
      signAllowed = false;
      digitSeen = true;
    }
  }
  return digitSeen;
}

// The value of a number token. The syntax passes blanks before the first digit of the
// mantissa or the exponent ("- 5", "1e 5"), where the C conversion would stop and read 0 or
// the mantissa alone: the value is read from the token without its blanks.
double numberValue(const CString& token) {
  std::string text;
  for (int i = 0; i < token.GetLength(); ++i)
    if (token[i] != ' ') text.push_back(token[i]);
  return zyr::atofC(text.c_str());
}

bool isValueLine(const T_ZYR_TEXTLINE_D& line) {
  for (int i = 0; i < line.arString.GetSize(); ++i)
    if (isValueToken(line.arString[i])) return true;
  return false;
}

bool isSkippedLine(const T_ZYR_TEXTLINE_D& line, int bStar, int bSemicolon, int bSlash, int bBlank,
                   const MarkerArray& markers, int& nSkipCount) {
  const CArray<CString, CString&>& tokens = line.arString;
  if (bBlank && tokens.IsEmpty()) return true;
  if (!markers.IsEmpty()) {
    for (int t = 0; t < tokens.GetSize(); ++t)
      for (int m = 0; m < markers.GetSize(); ++m)
        if (tokens[t] == markers[m].strUser) {
          nSkipCount = markers[m].nEffLine;
          return true;
        }
    if (nSkipCount > 0) {
      --nSkipCount;
      return true;
    }
  }
  // The first character, over the tokens in order, that is neither a blank nor a newline.
  for (int t = 0; t < tokens.GetSize(); ++t) {
    const CString& token = tokens[t];
    for (int i = 0; i < token.GetLength(); ++i) {
      const char ch = token[i];
      if (ch == ' ' || ch == '\n') continue;
      if (ch == '*') return bStar != 0;
      if (ch == ';') return bSemicolon != 0;
      if (ch == '/') return bSlash && i + 1 < token.GetLength() && token[i + 1] == '/';
      return false;
    }
  }
  return bBlank != 0;
}

int compareLines(const T_ZYR_TEXTLINE_D& line1, const T_ZYR_TEXTLINE_D& line2, const T_ZYR_EQ_OPTION_D& opt,
                 double& dMaxDiffValue, double& dMaxDiffRate) {
  dMaxDiffValue = 0.0;
  dMaxDiffRate = 0.0;
  const int count = line1.arString.GetSize();
  if (count != line2.arString.GetSize()) return 1;
  if (opt.nCompareType == 0) {
    for (int i = 0; i < count; ++i)
      if (line1.arString[i] != line2.arString[i]) return 2;
    return 0;
  }
  bool failed = false;
  for (int i = 0; i < count; ++i) {
    const CString& t1 = line1.arString[i];
    const CString& t2 = line2.arString[i];
    const bool num1 = isValueToken(t1);
    const bool num2 = isValueToken(t2);
    if (!num1 && !num2) {
      if (opt.bCompareString && t1 != t2) return 2;
      continue;
    }
    if (num1 != num2) {
      if (t1 != t2) return 2;
      continue;
    }
    double d1 = numberValue(t1);
    double d2 = numberValue(t2);
    if (!opt.bCompareSign) {
      d1 = std::fabs(d1);
      d2 = std::fabs(d2);
    }
    // Equal values differ by nothing, also where both overflowed to the same infinity.
    const double diff = d1 == d2 ? 0.0 : std::fabs(d1 - d2);
    double divisor = std::max(std::fabs(d1), std::fabs(d2));
    if (divisor == 0.0 || d1 == 0.0 || d2 == 0.0) divisor = 1.0;
    double rate = diff / divisor;
    // An infinite difference over an infinite divisor is no number and would pass every
    // test: the relative difference is its limit, 1 against a finite value, 2 between
    // infinities of opposite signs.
    if (std::isnan(rate)) rate = std::isinf(d1) && std::isinf(d2) ? 2.0 : 1.0;
    const bool overValue = diff > opt.dTolerance_Value;
    const bool overRate = rate > opt.dTolerance_Rate;
    switch (opt.nToleranceType) {
      case 0:
        if (d1 != d2) return 4;
        break;
      case 1:
        dMaxDiffValue = std::max(dMaxDiffValue, diff);
        failed = failed || overValue;
        break;
      case 2:
        dMaxDiffRate = std::max(dMaxDiffRate, rate);
        failed = failed || overRate;
        break;
      case 3:
        dMaxDiffValue = std::max(dMaxDiffValue, diff);
        dMaxDiffRate = std::max(dMaxDiffRate, rate);
        if (opt.nToleranceAndOr == 0) failed = failed || (overValue && overRate);
        if (opt.nToleranceAndOr == 1) failed = failed || overValue || overRate;
        break;
      default:
        break;
    }
  }
  return failed ? 4 : 0;
}

CString equalMessage(int nResult, double dMaxDiffValue, double dMaxDiffRate, const T_ZYR_EQ_OPTION_D& opt) {
  if (nResult == 1) return "NG(Size)";
  if (nResult == 2) return "NG(String)";
  if (nResult != 0 && nResult != 4) return "";
  const char* verdict = nResult == 0 ? "OK" : "NG";
  const double value = std::fabs(dMaxDiffValue);
  const double rate = std::fabs(dMaxDiffRate) * 100.0;
  const bool showValue = (opt.nToleranceType == 1 || opt.nToleranceType == 3) && value >= kShownDiff;
  const bool showRate = (opt.nToleranceType == 2 || opt.nToleranceType == 3) && std::fabs(dMaxDiffRate) >= kShownDiff;
  CString text;
  if (showValue && showRate)
    text.Format("%s(%g, %.3f%s)", verdict, value, rate, kPercent);
  else if (showValue)
    text.Format("%s(%g)", verdict, value);
  else if (showRate)
    text.Format("%s(%.3f%s)", verdict, rate, kPercent);
  else
    text = verdict;
  return text;
}

// The lines of one side of a comparison, in order, with their line numbers.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual bool next(int& nLine, T_ZYR_TEXTLINE_D& line) = 0;
};

class ModelSource : public LineSource {
 public:
  explicit ModelSource(const T_ZYR_TEXTFILE_D& file) : m_file(file) { file.GetKeyArray(m_keys); }
  bool next(int& nLine, T_ZYR_TEXTLINE_D& line) override {
    if (m_index >= m_keys.GetSize()) return false;
    nLine = m_keys[m_index++];
    m_file.mapLineData.Lookup(nLine, line);
    return true;
  }

 private:
  const T_ZYR_TEXTFILE_D& m_file;
  CArray<int, int> m_keys;
  int m_index = 0;
};

class StreamSource : public LineSource {
 public:
  StreamSource(FILE* fp, int nReadMode) : m_fp(fp), m_mode(nReadMode) {}
  bool next(int& nLine, T_ZYR_TEXTLINE_D& line) override {
    if (!CZyrTextMgr::fGetLineData(m_fp, line, m_mode)) return false;
    nLine = ++m_count;
    return true;
  }

 private:
  FILE* m_fp;
  int m_mode;
  int m_count = 0;
};

// The next line of a side that is not skipped.
bool nextCompared(LineSource& source, const T_ZYR_EQ_OPTION_D& opt, int& nSkipCount, int& nLine,
                  T_ZYR_TEXTLINE_D& line) {
  while (source.next(nLine, line)) {
    if (isSkippedLine(line, opt.bSkipStarComment, opt.bSkipSemicolonComment, opt.bSkipSlashComment,
                      opt.bSkipBlankLine, opt.arUserStr, nSkipCount))
      continue;
    if (opt.nCompareType == 1 && !opt.bCompareString && !isValueLine(line)) continue;
    return true;
  }
  return false;
}

// Size and string codes combine to the smaller one.
void addCode(int& result, int code) { result = result == 0 ? code : std::min(result, code); }

int walkCompare(LineSource& src1, LineSource& src2, const T_ZYR_EQ_OPTION_D& opt, double& dMaxDiffValue,
                double& dMaxDiffRate, CArray<int, int>& arNGLine) {
  const bool numbersMatch =
      !opt.bSkipBlankLine && (opt.nCompareType == 0 || (opt.nCompareType == 1 && opt.bCompareString));
  int result = 0;
  bool outOfTolerance = false;
  int skip1 = 0, skip2 = 0;
  int n1 = 0, n2 = 0;
  T_ZYR_TEXTLINE_D line1, line2;
  for (;;) {
    const bool has1 = nextCompared(src1, opt, skip1, n1, line1);
    const bool has2 = nextCompared(src2, opt, skip2, n2, line2);
    if (!has1 && !has2) break;
    if (!has1 || !has2) {
      addCode(result, 1);
      break;
    }
    if (numbersMatch && n1 != n2) {
      addCode(result, 1);
      if (arNGLine.GetSize() >= opt.nMaxNGLine) break;
      arNGLine.Add(n1);
    }
    double diffValue = 0.0, diffRate = 0.0;
    const int code = compareLines(line1, line2, opt, diffValue, diffRate);
    dMaxDiffValue = std::max(dMaxDiffValue, diffValue);
    dMaxDiffRate = std::max(dMaxDiffRate, diffRate);
    if (code == 4) {
      outOfTolerance = true;
      if (arNGLine.GetSize() < opt.nMaxNGLine) arNGLine.Add(n1);
    } else if (code == 1 || code == 2) {
      addCode(result, code);
      if (arNGLine.GetSize() >= opt.nMaxNGLine) break;
      arNGLine.Add(n1);
    }
  }
  if (result == 0 && outOfTolerance) result = 4;
  return result;
}

// Line by line in line-number order, nothing skipped.
int pairwiseCompare(const T_ZYR_TEXTFILE_D& file1, const T_ZYR_TEXTFILE_D& file2, const T_ZYR_EQ_OPTION_D& opt,
                    double& dMaxDiffValue, double& dMaxDiffRate, CArray<int, int>& arNGLine) {
  CArray<int, int> keys1, keys2;
  file1.GetKeyArray(keys1);
  file2.GetKeyArray(keys2);
  int result = 0;
  const int count = std::max(keys1.GetSize(), keys2.GetSize());
  for (int i = 0; i < count; ++i) {
    if (i >= keys1.GetSize() || i >= keys2.GetSize()) {
      result = 1;
      break;
    }
    T_ZYR_TEXTLINE_D line1, line2;
    file1.mapLineData.Lookup(keys1[i], line1);
    file2.mapLineData.Lookup(keys2[i], line2);
    double diffValue = 0.0, diffRate = 0.0;
    const int code = compareLines(line1, line2, opt, diffValue, diffRate);
    dMaxDiffValue = std::max(dMaxDiffValue, diffValue);
    dMaxDiffRate = std::max(dMaxDiffRate, diffRate);
    if (code == 0) continue;
    if (arNGLine.GetSize() < opt.nMaxNGLine) arNGLine.Add(keys1[i]);
    result = code;
    if (arNGLine.GetSize() >= opt.nMaxNGLine) break;
  }
  return result;
}

// Options a comparison cannot honour: they would pass lines unread or uncompared.
bool validOptions(const T_ZYR_EQ_OPTION_D& opt) {
  if (opt.nCompareType == 0) return true;
  if (opt.nCompareType != 1) return false;
  if (opt.nToleranceType < 0 || opt.nToleranceType > 3) return false;
  return opt.nToleranceType != 3 || opt.nToleranceAndOr == 0 || opt.nToleranceAndOr == 1;
}

// The code and verdict of a comparison refused for its options.
const int kRefused = -1;
const char kBadOptionText[] = "NG(Option)";

void clearOutputs(double& dMaxDiffValue, double& dMaxDiffRate, CString& strMessage, CArray<int, int>& arNGLine) {
  arNGLine.RemoveAll();
  dMaxDiffValue = 0.0;
  dMaxDiffRate = 0.0;
  strMessage.Empty();
}

}  // namespace

T_ZYR_EQ_OPTION_USER_STR_D::T_ZYR_EQ_OPTION_USER_STR_D() : nEffLine(0) {}

T_ZYR_EQ_OPTION_D::T_ZYR_EQ_OPTION_D() { Initialize(); }

void T_ZYR_EQ_OPTION_D::Initialize() {
  nCompareType = 0;
  bSkipStarComment = 0;
  bSkipSemicolonComment = 0;
  bSkipSlashComment = 0;
  bSkipBlankLine = 0;
  arUserStr.RemoveAll();
  bCompareString = 1;
  bCompareSign = 1;
  nToleranceType = 0;
  nToleranceAndOr = 0;
  dTolerance_Value = 0.1;
  dTolerance_Rate = 0.01;
  nMaxNGLine = 20;
}

int CZyrTextMgr::IsEqual(T_ZYR_TEXTFILE_D& file1, T_ZYR_TEXTFILE_D& file2) {
  T_ZYR_EQ_OPTION_D option;
  double dValue = 0.0, dRate = 0.0;
  CString strMessage;
  CArray<int, int> arNGLine;
  return IsEqual(file1, file2, option, dValue, dRate, strMessage, arNGLine) == 0 ? 1 : 0;
}

int CZyrTextMgr::IsEqual(T_ZYR_TEXTLINE_D& line1, T_ZYR_TEXTLINE_D& line2) {
  T_ZYR_EQ_OPTION_D option;
  double dValue = 0.0, dRate = 0.0;
  return compareLines(line1, line2, option, dValue, dRate) == 0 ? 1 : 0;
}

int CZyrTextMgr::IsEqual(T_ZYR_TEXTFILE_D& file1, T_ZYR_TEXTFILE_D& file2, T_ZYR_EQ_OPTION_D& option,
                         double& dMaxDiffValue, double& dMaxDiffRate, CString& strMessage,
                         CArray<int, int>& arNGLine) {
  clearOutputs(dMaxDiffValue, dMaxDiffRate, strMessage, arNGLine);
  if (!validOptions(option)) {
    strMessage = kBadOptionText;
    return kRefused;
  }
  int result;
  if (option.nCompareType == 0 && !option.bSkipStarComment && !option.bSkipSemicolonComment &&
      !option.bSkipSlashComment && !option.bSkipBlankLine) {
    result = pairwiseCompare(file1, file2, option, dMaxDiffValue, dMaxDiffRate, arNGLine);
  } else {
    ModelSource src1(file1), src2(file2);
    result = walkCompare(src1, src2, option, dMaxDiffValue, dMaxDiffRate, arNGLine);
  }
  strMessage = equalMessage(result, dMaxDiffValue, dMaxDiffRate, option);
  return result;
}

int CZyrTextMgr::IsEqual(T_ZYR_TEXTLINE_D& line1, T_ZYR_TEXTLINE_D& line2, T_ZYR_EQ_OPTION_D& option,
                         double& dMaxDiffValue, double& dMaxDiffRate) {
  if (!validOptions(option)) {
    dMaxDiffValue = 0.0;
    dMaxDiffRate = 0.0;
    return kRefused;
  }
  return compareLines(line1, line2, option, dMaxDiffValue, dMaxDiffRate);
}

int CZyrTextMgr::IsEqual(CString strPath1, CString strPath2, T_ZYR_EQ_OPTION_D& option, double& dMaxDiffValue,
                         double& dMaxDiffRate, CString& strMessage, CArray<int, int>& arNGLine, int nReadMode) {
  clearOutputs(dMaxDiffValue, dMaxDiffRate, strMessage, arNGLine);
  if (!validOptions(option) || !isReadMode(nReadMode)) {
    strMessage = kBadOptionText;
    return kRefused;
  }
  struct stat st;
  if (::stat(strPath1, &st) != 0 || ::stat(strPath2, &st) != 0) {
    strMessage = "Can't Find File";
    return -1;
  }
  FILE* fp1 = openForReading(strPath1);
  FILE* fp2 = fp1 ? openForReading(strPath2) : nullptr;
  if (!fp1 || !fp2) {
    if (fp1) std::fclose(fp1);
    strMessage = "Can't Open File";
    return -1;
  }
  StreamSource src1(fp1, nReadMode), src2(fp2, nReadMode);
  const int result = walkCompare(src1, src2, option, dMaxDiffValue, dMaxDiffRate, arNGLine);
  // A side whose read failed ended early: what was compared says nothing of the files.
  const bool readFailed = std::ferror(fp1) != 0 || std::ferror(fp2) != 0;
  std::fclose(fp1);
  std::fclose(fp2);
  if (readFailed) {
    clearOutputs(dMaxDiffValue, dMaxDiffRate, strMessage, arNGLine);
    strMessage = "Can't Open File";
    return -1;
  }
  strMessage = equalMessage(result, dMaxDiffValue, dMaxDiffRate, option);
  return result;
}

int CZyrTextMgr::IsBlankLine(T_ZYR_TEXTLINE_D& line, int bSkipStarComment, int bSkipSemicolonComment,
                             int bSkipSlashComment, int bSkipBlankLine,
                             CArray<T_ZYR_EQ_OPTION_USER_STR_D, T_ZYR_EQ_OPTION_USER_STR_D&>& arUserStr,
                             int& nSkipCount) {
  return isSkippedLine(line, bSkipStarComment, bSkipSemicolonComment, bSkipSlashComment, bSkipBlankLine, arUserStr,
                       nSkipCount)
             ? 1
             : 0;
}

int CZyrTextMgr::IsValueLine(T_ZYR_TEXTLINE_D& line) { return isValueLine(line) ? 1 : 0; }

int CZyrTextMgr::IsValue(CString str) { return isValueToken(str) ? 1 : 0; }

int CZyrTextMgr::IsNumber(char ch) { return isDigitChar(ch) ? 1 : 0; }

CString CZyrTextMgr::GetEqualMessage(int nResult, double dMaxDiffValue, double dMaxDiffRate,
                                     T_ZYR_EQ_OPTION_D& option) {
  return equalMessage(nResult, dMaxDiffValue, dMaxDiffRate, option);
}
