// The scoped timing profiler: a CProfiler on the stack times its scope into a process-wide
// table by label while profiling is on; the table is written out as a text report through a
// printer, on request or when the library is unloaded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

// Times are milliseconds of a steady clock.
struct ZYRBASE_API T_PROFILE_D {
  int nId;               // order of first recording since the last clearing, from 1
  int nCount;            // completed timings
  std::int32_t lTicks;   // sum of the elapsed milliseconds
};

// Output of the report.
class ZYRBASE_API CProfilePrinterAdaptor {
 public:
  virtual ~CProfilePrinterAdaptor();
  // 1 to go on with the report.
  virtual int BeforePrint();
  virtual void PrintLine(const char* pszLine) = 0;
  virtual void AfterPrint();
};

// Writes the report to "profile_zyrengine.txt" in the output folder.
class ZYRBASE_API CProfilePrinter : public CProfilePrinterAdaptor {
 public:
  CProfilePrinter();
  CProfilePrinter(const CProfilePrinter&) = delete;
  CProfilePrinter& operator=(const CProfilePrinter&) = delete;
  ~CProfilePrinter() override;
  // Opens (replaces) the report file; 0 when it cannot be opened.
  int BeforePrint() override;
  void PrintLine(const char* pszLine) override;
  void AfterPrint() override;

 private:
  FILE* m_pFile;
};

class ZYRBASE_API CProfileMgr {
 public:
  CProfileMgr();
  CProfileMgr(const CProfileMgr&) = delete;
  CProfileMgr& operator=(const CProfileMgr&) = delete;
  // Writes the report through a CProfilePrinter when anything was recorded.
  ~CProfileMgr();

  static void StartProfilingST();
  static void StopProfilingST();
  // Empties the tables; ids start again at 1.
  static void ClearProfileDataST();
  static void PrintST(CProfilePrinterAdaptor* pPrinter);

  static int m_bStopProfile;  // 1: profiling off, 0: on

 protected:
  friend class CProfiler;
  static void CalledST(const char* pszFile, int nLine, const char* pszLabel, std::int32_t lTicks);
  // Ascending ids: the first record's id minus the second's.
  static int CompareProfileDataST(const void* p1, const void* p2);
  void Print(CProfilePrinterAdaptor* pPrinter);

 private:
  CMap<CString, const char*, T_PROFILE_D, T_PROFILE_D&> m_mapData;  // label -> record
  CMap<int, int, CString, const char*> m_mapName;                  // id -> "file(line) label"
};

// Times the scope it lives in, when profiling is on at its construction and destruction.
class ZYRBASE_API CProfiler {
 public:
  CProfiler(const char* pszFile, int nLine, const char* pszLabel);
  CProfiler(const CProfiler&) = default;
  CProfiler& operator=(const CProfiler& other);
  ~CProfiler();

 private:
  const char* m_pszLabel;  // null when the timer is inactive
  const char* m_pszFile;
  int m_nLine;
  std::int32_t m_lStart;
};

// Prints the report when it is destroyed: through the given printer (deleted afterwards when
// the flag says so), or without one to the report file.
class ZYRBASE_API CProfileReporter {
 public:
  CProfileReporter();
  CProfileReporter(CProfilePrinterAdaptor* pPrinter, int bDelete);
  // A copy prints through the same printer and takes the flag with it: a printer to be
  // deleted is deleted once, with the last of the reporters that share it.
  CProfileReporter(const CProfileReporter& other);
  CProfileReporter& operator=(const CProfileReporter& other);
  virtual ~CProfileReporter();

 private:
  CProfilePrinterAdaptor* m_pPrinter;
  int m_bDelete;
  std::shared_ptr<CProfilePrinterAdaptor> m_pOwned;  // the printer to delete, shared with the copies
};
