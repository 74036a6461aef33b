// CZyrTextMgr: text files as models of numbered lines of tokens, read with a choice of
// separators and written back with a chosen separator, and their comparison token by token
// with numeric tolerances, skipped comment and blank lines and marked blocks.
//
// Reading modes: 1 comma or blank separated, 2 blank separated, 3 comma separated (tokens
// trimmed), 4 whole line. Lines end at LF or CRLF; a final line end ends the last line and
// adds none. Separator kinds for writing: 1 ", ", 2 " ", 3 ",", 4 " ". Files are written with
// LF line ends.
#pragma once

#include <cstdio>

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

// One line: its tokens in the order read.
struct ZYRBASE_API T_ZYR_TEXTLINE_D {
  T_ZYR_TEXTLINE_D();
  T_ZYR_TEXTLINE_D(const T_ZYR_TEXTLINE_D& other);
  T_ZYR_TEXTLINE_D& operator=(const T_ZYR_TEXTLINE_D& other);
  ~T_ZYR_TEXTLINE_D();

  void Initialize();

  CArray<CString, CString&> arString;
};

// One file: its lines by line number (the first line read is number 1).
struct ZYRBASE_API T_ZYR_TEXTFILE_D {
  T_ZYR_TEXTFILE_D();
  T_ZYR_TEXTFILE_D(const T_ZYR_TEXTFILE_D& other);
  T_ZYR_TEXTFILE_D& operator=(const T_ZYR_TEXTFILE_D& other);
  ~T_ZYR_TEXTFILE_D();

  // Removes all lines and prepares the table for about ten thousand.
  void Initialize();
  // All line numbers in ascending order; answers their count.
  int GetKeyArray(CArray<int, int>& arKey) const;

  CMap<int, int, T_ZYR_TEXTLINE_D, T_ZYR_TEXTLINE_D&> mapLineData;
};

// A marker token: a line holding it is skipped together with the nEffLine lines after it.
struct ZYRBASE_API T_ZYR_EQ_OPTION_USER_STR_D {
  T_ZYR_EQ_OPTION_USER_STR_D();

  CString strUser;
  int nEffLine;
};

// Comparison options.
struct ZYRBASE_API T_ZYR_EQ_OPTION_D {
  T_ZYR_EQ_OPTION_D();
  void Initialize();

  int nCompareType;           // 0 tokens as text; 1 numbers as numbers
  int bSkipStarComment;       // skip lines whose first character is "*"
  int bSkipSemicolonComment;  // ... ";"
  int bSkipSlashComment;      // ... "//"
  int bSkipBlankLine;         // skip lines without tokens or of blanks only
  CArray<T_ZYR_EQ_OPTION_USER_STR_D, T_ZYR_EQ_OPTION_USER_STR_D&> arUserStr;
  int bCompareString;   // with type 1: compare tokens that are not numbers as text
  int bCompareSign;     // 0: compare numbers by their absolute values
  int nToleranceType;   // 0 equal, 1 absolute, 2 relative, 3 both
  int nToleranceAndOr;  // with type 3: 0 fail when both exceed, 1 when either does
  double dTolerance_Value;
  double dTolerance_Rate;
  int nMaxNGLine;  // most differing line numbers recorded
};

class ZYRBASE_API CZyrTextMgr {
 public:
  CZyrTextMgr();
  CZyrTextMgr(const CZyrTextMgr& other);
  CZyrTextMgr& operator=(const CZyrTextMgr& other);
  virtual ~CZyrTextMgr();

  // 1 when the file was read (an empty file gives an empty model); 0 for an unknown mode, a
  // path that is no plain file or cannot be opened, or a read error (the model is then
  // empty). A FIFO at the path is refused at once.
  int ReadFromFile(CString strPath, T_ZYR_TEXTFILE_D& textFile, int nReadMode);
  // Writes the lines in line-number order, gaps as empty lines, with a blank line after each
  // when bBlankLine is set (not with kind 4); a line whose text ends in CR is ended by CR LF,
  // so that reading it again keeps the CR. The file is written beside the path and renamed
  // over it only when complete, never through a symbolic link at the path. 1 when written;
  // 0 when the model has no line or the kind is unknown (checked first), or the file cannot
  // be made or written: in every such case a file at the path keeps its bytes.
  int WriteToFile(CString strPath, T_ZYR_TEXTFILE_D& textFile, int nSeparatorKind, int bBlankLine);

  // Reads one line of an open stream; 0 when the stream has no more line or the mode is
  // unknown (the line is then empty), else 1.
  static int fGetLineData(FILE* fp, T_ZYR_TEXTLINE_D& line, int nReadMode);
  // Skips past the next newline; 0 when the stream ended first.
  int fNextLine(FILE* fp);
  // The next word (as "%s" reads it) up to its first comma; 0 (and the empty string) when the
  // stream was already at its end or a read failed.
  int fNextString(FILE* fp, CString& str);

  // ---- Comparison. Codes: -1 missing, unopenable or unreadable file (path form; verdict
  // "Can't Find File" or "Can't Open File") or options that cannot be honoured (a compare
  // type other than 0 and 1, with type 1 a tolerance type outside 0 to 3 or with type 3 a
  // join other than 0 and 1, a reading mode outside 1 to 4; verdict "NG(Option)"), 0 equal,
  // 1 size, 2 string, 4 a number outside its tolerance. A number needs a digit before its
  // exponent: "E1" is text.

  // With default options: 1 when equal, else 0.
  static int IsEqual(T_ZYR_TEXTFILE_D& file1, T_ZYR_TEXTFILE_D& file2);
  static int IsEqual(T_ZYR_TEXTLINE_D& line1, T_ZYR_TEXTLINE_D& line2);
  // Answer the code, the largest absolute and relative differences met, the verdict text and
  // the first differing line numbers (of the first file).
  static int IsEqual(T_ZYR_TEXTFILE_D& file1, T_ZYR_TEXTFILE_D& file2, T_ZYR_EQ_OPTION_D& option,
                     double& dMaxDiffValue, double& dMaxDiffRate, CString& strMessage,
                     CArray<int, int>& arNGLine);
  static int IsEqual(T_ZYR_TEXTLINE_D& line1, T_ZYR_TEXTLINE_D& line2, T_ZYR_EQ_OPTION_D& option,
                     double& dMaxDiffValue, double& dMaxDiffRate);
  static int IsEqual(CString strPath1, CString strPath2, T_ZYR_EQ_OPTION_D& option, double& dMaxDiffValue,
                     double& dMaxDiffRate, CString& strMessage, CArray<int, int>& arNGLine, int nReadMode);

 private:
  static int IsBlankLine(T_ZYR_TEXTLINE_D& line, int bSkipStarComment, int bSkipSemicolonComment,
                         int bSkipSlashComment, int bSkipBlankLine,
                         CArray<T_ZYR_EQ_OPTION_USER_STR_D, T_ZYR_EQ_OPTION_USER_STR_D&>& arUserStr,
                         int& nSkipCount);
  static int IsValueLine(T_ZYR_TEXTLINE_D& line);
  static int IsValue(CString str);
  static int IsNumber(char ch);
  static CString GetEqualMessage(int nResult, double dMaxDiffValue, double dMaxDiffRate, T_ZYR_EQ_OPTION_D& option);
};
