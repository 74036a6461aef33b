// The timing profiler: the process-wide tables (built at load, after the test switches can be
// read), timers, the report and its printers.
#include "zyrbase/base/Profiler.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "zyrbase/base/Product.h"
#include "zyrbase/platform/LoadOrder.h"
#include "zyrbase/platform/OutputDir.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

const char* const kReportFile = "profile_zyrengine.txt";

// Milliseconds of a steady clock; differences are taken modulo 2^32 like any tick count.
std::int32_t tickCount() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  // Only the low 32 bits are kept, so the count wraps after about 49.7 days. A single value means
  // nothing by itself; only the difference of two does.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms.count()));
}

// Unsigned subtraction stays correct across the wrap: from 2147483647 to -2147483648 gives 1. An
// interval above 2147483647 ms, about 24.8 days, comes out negative.
std::int32_t elapsedTicks(std::int32_t lStart, std::int32_t lEnd) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(lEnd) - static_cast<std::uint32_t>(lStart));
}

}  // namespace

// Starts as stopped by constant initialization, so timers created before the profiler's load step
// stay idle.
int CProfileMgr::m_bStopProfile = 1;

namespace {

// The library's one instance: built at its load step, destroyed at unload (writing the report).
ZYR_LOAD_ORDER(ZYR_LOAD_PROFILER) CProfileMgr g_profileMgr;

}  // namespace

// ---- Printers ----

CProfilePrinterAdaptor::~CProfilePrinterAdaptor() {}
int CProfilePrinterAdaptor::BeforePrint() { return 1; }
void CProfilePrinterAdaptor::AfterPrint() {}

CProfilePrinter::CProfilePrinter() : m_pFile(nullptr) {}

CProfilePrinter::~CProfilePrinter() {
  if (m_pFile) std::fclose(m_pFile);
}

int CProfilePrinter::BeforePrint() {
  // Closes a file left open by an earlier BeforePrint that had no AfterPrint. The 0 returned on a
  // failed open makes Print stop before its first line.
  if (m_pFile) std::fclose(m_pFile);
  m_pFile = ZyrOpenOutputFile(kReportFile);
  return m_pFile ? 1 : 0;
}

void CProfilePrinter::PrintLine(const char* pszLine) {
  if (!m_pFile || !pszLine) return;
  std::fputs(pszLine, m_pFile);
  std::fputc('\n', m_pFile);
}

void CProfilePrinter::AfterPrint() {
  if (!m_pFile) return;
  std::fclose(m_pFile);
  // Cleared so that the destructor does not close the file a second time.
  m_pFile = nullptr;
}

// ---- The tables ----

CProfileMgr::CProfileMgr() : m_mapData(10), m_mapName(10) {
  // This comparison is case-sensitive, unlike IsTestEnv: "Yes" leaves profiling off. The flag is
  // static, so constructing any instance can switch profiling on for the whole process, but not
  // off.
  if (CTestEnvMgr::GetTestEnvST("Profiling") == "yes") m_bStopProfile = 0;
  m_mapData.InitHashTable(997, TRUE);
  m_mapName.InitHashTable(997, TRUE);
}

CProfileMgr::~CProfileMgr() {
  CProfilePrinter printer;
  // With no records Print returns before BeforePrint, so a run without profiling creates no report
  // file.
  Print(&printer);
  // Timers that end after the library's tables are gone must not record.
  if (this == &g_profileMgr) m_bStopProfile = 1;
}

void CProfileMgr::StartProfilingST() { m_bStopProfile = 0; }
void CProfileMgr::StopProfilingST() { m_bStopProfile = 1; }

// Both tables are emptied together because ids come from the record count and restart at 1. A
// timer still running at this point records as usual when it ends, as a new entry.
void CProfileMgr::ClearProfileDataST() {
  g_profileMgr.m_mapData.RemoveAll();
  g_profileMgr.m_mapName.RemoveAll();
}

void CProfileMgr::PrintST(CProfilePrinterAdaptor* pPrinter) { g_profileMgr.Print(pPrinter); }

// Records are keyed by label alone. Two places with the same label share one record, shown with
// the file and line of whichever timer finished first.
void CProfileMgr::CalledST(const char* pszFile, int nLine, const char* pszLabel, std::int32_t lTicks) {
  ZYR_ASSERT(pszLabel != nullptr);
  if (!pszLabel) return;
  CProfileMgr& mgr = g_profileMgr;

  T_PROFILE_D data;
  if (mgr.m_mapData.Lookup(pszLabel, data)) {
    data.nCount += 1;
    // A sum past the 32-bit range stays at its largest value.
    const std::int64_t lSum = std::int64_t(data.lTicks) + lTicks;
    // For example, 2147483000 plus 1000 is stored as 2147483647 instead of wrapping to a negative
    // total.
    data.lTicks = static_cast<std::int32_t>(std::clamp<std::int64_t>(lSum, std::numeric_limits<std::int32_t>::min(),
                                                                     std::numeric_limits<std::int32_t>::max()));
  } else {
    // The count gives a unique id because single records are never removed. Ids follow the order
    // in which labels first finish, so a nested timer comes before the one around it.
    data.nId = mgr.m_mapData.GetCount() + 1;
    data.nCount = 1;
    data.lTicks = lTicks;
    CString strName;
    strName.Format("%s(%.5d) %s", pszFile ? pszFile : "", nLine, pszLabel);
    mgr.m_mapName.SetAt(data.nId, strName);
  }
  // Lookup filled a local copy, so the changed record has to be stored back.
  mgr.m_mapData.SetAt(pszLabel, data);
}

int CProfileMgr::CompareProfileDataST(const void* p1, const void* p2) {
  // Ids are positive, so the subtraction cannot overflow.
  return static_cast<const T_PROFILE_D*>(p1)->nId - static_cast<const T_PROFILE_D*>(p2)->nId;
}

void CProfileMgr::Print(CProfilePrinterAdaptor* pPrinter) {
  if (!pPrinter || m_mapData.GetCount() == 0) return;

  std::vector<T_PROFILE_D> records;
  POSITION pos = m_mapData.GetStartPosition();
  while (pos) {
    CString strLabel;
    T_PROFILE_D data;
    m_mapData.GetNextAssoc(pos, strLabel, data);
    records.push_back(data);
  }
  // The hash table yields records in no useful order; sorting by id restores the order of first
  // completion.
  std::sort(records.begin(), records.end(),
            [](const T_PROFILE_D& a, const T_PROFILE_D& b) { return CompareProfileDataST(&a, &b) < 0; });

  // A printer that answers 0 gets neither lines nor AfterPrint, so it must release by itself
  // whatever it acquired.
  if (!pPrinter->BeforePrint()) return;
  pPrinter->PrintLine("*** Dumping Profiling Result ***");
  for (const T_PROFILE_D& data : records) {
    CString strName;
    m_mapName.Lookup(data.nId, strName);
    // The limit applies to the sum over all calls: ten calls of 60 ms give 0.6 and are listed,
    // while one call of 499 ms is not.
    const double dSeconds = data.lTicks / 1000.0;
    // Timings below half a second are left out.
    if (dSeconds < 0.5) continue;
    CString strLine;
    strLine.Format("%s : %d, %g", strName.GetString(), data.nCount, dSeconds);
    pPrinter->PrintLine(strLine);
  }
  pPrinter->AfterPrint();
}

// ---- Timers ----

CProfiler::CProfiler(const char* pszFile, int nLine, const char* pszLabel)
    : m_pszLabel(nullptr), m_pszFile(pszFile), m_nLine(nLine), m_lStart(0) {
  // The label stays null when profiling is off, which marks the timer as idle. If profiling starts
  // during its life, the destructor then does not record a time measured from a start of 0.
  if (CProfileMgr::m_bStopProfile != 0) return;
  // Only the pointer is kept, so the label must outlive the timer; a string literal does.
  m_pszLabel = pszLabel;
  m_lStart = tickCount();
}

CProfiler& CProfiler::operator=(const CProfiler& other) {
  m_pszLabel = other.m_pszLabel;
  m_pszFile = other.m_pszFile;
  m_nLine = other.m_nLine;
  m_lStart = other.m_lStart;
  return *this;
}

CProfiler::~CProfiler() {
  // A timer started while profiling was on but ended after it was stopped is dropped.
  if (!m_pszLabel || CProfileMgr::m_bStopProfile != 0) return;
  CProfileMgr::CalledST(m_pszFile, m_nLine, m_pszLabel, elapsedTicks(m_lStart, tickCount()));
}

// ---- Reporter ----

CProfileReporter::CProfileReporter() : m_pPrinter(nullptr), m_bDelete(0) {}

CProfileReporter::CProfileReporter(CProfilePrinterAdaptor* pPrinter, int bDelete)
    : m_pPrinter(pPrinter), m_bDelete(bDelete), m_pOwned(pPrinter && bDelete ? pPrinter : nullptr) {}

CProfileReporter::CProfileReporter(const CProfileReporter& other) = default;

CProfileReporter& CProfileReporter::operator=(const CProfileReporter& other) = default;

CProfileReporter::~CProfileReporter() {
  if (m_pPrinter) {
    CProfileMgr::PrintST(m_pPrinter);
    if (m_bDelete) {
      m_pOwned.reset();  // deletes the printer when no copy prints through it any more
      m_pPrinter = nullptr;
    }
  } else {
    CProfilePrinter printer;
    CProfileMgr::PrintST(&printer);
  }
}
