// CDataFileCtrl names and holds the result files of one model file: their names come from
// the model file's path and two extensions chosen by the kind of program; it opens them for
// shared reading, closes, deletes and tests them, and keeps two result flags.
// CDataFilePosition maps a pair of small ids to three 64-bit numbers, where the host keeps
// where records lie in a result file.
#pragma once

#include <cstdint>

#include "zyrbase/platform/CFile.h"
#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API CDataFileCtrl {
 public:
  CDataFileCtrl();
  CDataFileCtrl(const CDataFileCtrl&) = delete;
  CDataFileCtrl& operator=(const CDataFileCtrl&) = delete;
  // Closes every open result file.
  virtual ~CDataFileCtrl();

  void Initialize();
  void SetFilePathName(CString& strPathName);
  // "CVL": ".ud" and ".ca"; "GEN" or "EGEN": ".ud" and ".GA"; any other text changes nothing.
  void SetResultFileExtension(const CString& strProgram);
  CString GetDesignExt();
  CString GetResultExt();
  // The model path without its extension, the result extension, and "1" for kinds 0 and 2,
  // "2" for kind 1, nothing for any other kind.
  CString GetResultFileName(int nKind);

  // Kinds 0 and 1. 1 when the file was opened for shared reading or does not exist; 0 when
  // it exists but cannot be opened, or for another kind.
  int OpenDesignResultFile(int nKind);
  // Kinds 0 and 1, or 4 for all three files; 1, or 0 for another kind.
  int CloseDesignResultFile(int nKind);
  // Closes, then removes the existing files of the kind (4: kinds 0, 1 and 2). 1 when done;
  // 0 for another kind or when a file cannot be removed.
  int DeleteDesignResultFile(int nKind, int nUnused);
  // Kinds 0 and 1: whether that kind's file is open.
  int IsEnableDesignResult(int nKind);
  // Whether the file of the kind's name exists (kinds 0 to 2, and 0 to 41).
  int ExistDesignResultFile(int nKind);
  int ExistAnalysisResultFile(int nKind);
  // The file of kind 0, 1 or 2; null for another kind.
  CFile* GetZyrForceResultFilePoint(int nKind);
  CFile* GetResultFile(int nKind);
  int BackupDesignResultFile(int nKind);
  int RestoreDesignResultFile(int nKind);

  void SetResultFlag(int nKind, int nValue);
  int GetResultFlag(int nKind);
  void ClearResultFlag();
  int GetCountResultFlagTrue();
  std::int64_t GetViewUpdateType(int nKind);

  // Forms the text, one blank and the message of a block-file result code, as a trace line.
  static void DisplayErrorMessage(const char* pszText, int nCode);

 protected:
  CFile m_File[3];
  int m_bResultFlag[2];
  CString m_strDesignExt;
  CString m_strResultExt;
  CString m_strPathName;
};

// Three 64-bit numbers kept for an id pair.
struct T_RDFP_D {
  std::int64_t nData1 = 0;
  std::int64_t nData2 = 0;
  std::int64_t nRecordCount = 0;
};

// Ids are 0 to 65535: the key holds each in 16 bits, so any other id is refused (reported
// with an assertion) rather than let it share the key of another pair.
class ZYRBASE_API CDataFilePosition {
 public:
  CDataFilePosition();
  CDataFilePosition(const CDataFilePosition& other);
  CDataFilePosition& operator=(const CDataFilePosition& other);
  virtual ~CDataFilePosition();

  void Initialize();
  // Stores the numbers under the pair, replacing an earlier entry; nothing for a bad id.
  void SetRdfp(int nId1, int nId2, std::int64_t nData1, std::int64_t nData2, std::int64_t nRecordCount);
  // 1 with the numbers when the pair is present, else 0 with the outputs 0.
  int GetRdfp(int nId1, int nId2, std::int64_t& nData1, std::int64_t& nData2, std::int64_t& nRecordCount);
  int GetRdfp(int nId1, int nId2, std::int64_t& nData1, std::int64_t& nData2);
  // 1 when the pair was present and is removed, else 0.
  int DelRdfp(int nId1, int nId2);
  // Removes every entry whose first id lies from nLo to nHi.
  void DelRdfpPart(int nLo, int nHi);

 protected:
  CMap<UINT, UINT, T_RDFP_D, T_RDFP_D&> m_mapRdfp;
};
