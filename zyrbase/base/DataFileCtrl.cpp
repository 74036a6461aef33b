// Result files and record positions.
#include "zyrbase/base/DataFileCtrl.h"

#include "zyrbase/base/BnFile.h"
#include "zyrbase/base/FileCtrl.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Builds result file names from a stored model path and extension, and uses them to open, test and
// remove files held in three CFile slots. The path and extensions are shared state: a change
// affects the names built afterwards, while a slot that is already open keeps its file until it is
// closed or reopened. Separately, a hash map keyed by two ids packed into one 32-bit word stores
// number triples that can be looked up or removed, singly or by a range of first ids.
const int kResultKinds = 3;
const int kFlagKinds = 2;
const int kLastAnalysisKind = 41;
// A selector for all slots, not an index: m_File ends at 2, so this value must be handled before
// any indexing.
const int kAllKinds = 4;

bool isOpenKind(int kind) { return kind == 0 || kind == 1; }

bool fileExists(const CString& path) { return CFileCtrl::FileExists(path) != 0; }

// The name as the file system takes it: a backslash ends a folder as a slash does, as in the
// existence test, so the file opened or removed is the one found.
CString fsName(const CString& name) {
  CString path = name;
  path.Replace('\\', '/');
  return path;
}

// Ids are kept in 16 bits of the key.
bool isValidId(int id) { return id >= 0 && id <= 0xFFFF; }

// The first id fills the low 16 bits and the second the high 16, so (3, 2) gives 2 * 65536 + 3 =
// 131075. Order matters: (2, 3) is another key. The cast before the shift keeps a second id of
// 32768 or more from overflowing a signed int.
UINT positionKey(int id1, int id2) {
  return (static_cast<UINT>(id1) & 0xFFFFu) | (static_cast<UINT>(id2) << 16);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CDataFileCtrl

CDataFileCtrl::CDataFileCtrl() : m_bResultFlag{0, 0}, m_strDesignExt(".ud"), m_strResultExt(".ca") {}

// Closing goes through Abort, which, unlike Close, does not throw on failure, so no exception
// leaves the destructor.
CDataFileCtrl::~CDataFileCtrl() { CloseDesignResultFile(kAllKinds); }

void CDataFileCtrl::Initialize() {}

void CDataFileCtrl::SetFilePathName(CString& strPathName) { m_strPathName = strPathName; }

// The comparison is case-sensitive, and unrecognised text keeps the current pair.
void CDataFileCtrl::SetResultFileExtension(const CString& strProgram) {
  if (strProgram == "CVL") {
    m_strDesignExt = ".ud";
    m_strResultExt = ".ca";
  } else if (strProgram == "GEN" || strProgram == "EGEN") {
    m_strDesignExt = ".ud";
    m_strResultExt = ".GA";
  }
}

CString CDataFileCtrl::GetDesignExt() { return m_strDesignExt; }

CString CDataFileCtrl::GetResultExt() { return m_strResultExt; }

// For a model "bridge.x" with extension ".ca", kind 0 gives "bridge.ca1", kind 1 "bridge.ca2" and
// kind 5 "bridge.ca".
CString CDataFileCtrl::GetResultFileName(int nKind) {
  CFileCtrl path(m_strPathName);
  CString name = path.GetFilePathAndNameWithoutExtension() + m_strResultExt;
  // Kind 2 names the file of kind 0, as the result files have always been named.
  if (nKind == 0 || nKind == 2) name += "1";
  if (nKind == 1) name += "2";
  return name;
}

int CDataFileCtrl::OpenDesignResultFile(int nKind) {
  if (!isOpenKind(nKind)) return 0;
  try {
    m_File[nKind].Abort();
    const CString name = GetResultFileName(nKind);
    if (!fileExists(name)) return 1;
    return m_File[nKind].Open(fsName(name), CFile::modeRead | CFile::shareDenyNone) ? 1 : 0;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}

int CDataFileCtrl::CloseDesignResultFile(int nKind) {
  if (isOpenKind(nKind)) {
    m_File[nKind].Abort();
    return 1;
  }
  if (nKind == kAllKinds) {
    for (CFile& file : m_File) file.Abort();
    return 1;
  }
  return 0;
}

int CDataFileCtrl::DeleteDesignResultFile(int nKind, int) {
  if (!CloseDesignResultFile(nKind)) return 0;
  int result = 1;
  for (int kind = 0; kind < kResultKinds; ++kind) {
    if (nKind != kAllKinds && kind != nKind) continue;
    const CString name = GetResultFileName(kind);
    if (!fileExists(name)) continue;
    try {
      CFile::Remove(fsName(name));
    } catch (CException* e) {
      e->Delete();
      result = 0;
    }
  }
  return result;
}

int CDataFileCtrl::IsEnableDesignResult(int nKind) {
  if (!isOpenKind(nKind)) return 0;
  CFileStatus status;
  return m_File[nKind].GetStatus(status) ? 1 : 0;
}

int CDataFileCtrl::ExistDesignResultFile(int nKind) {
  if (nKind < 0 || nKind >= kResultKinds) return 0;
  return fileExists(GetResultFileName(nKind)) ? 1 : 0;
}

// Kinds 3 to 41 get no digit, so they all test the same file.
int CDataFileCtrl::ExistAnalysisResultFile(int nKind) {
  if (nKind < 0 || nKind > kLastAnalysisKind) return 0;
  return fileExists(GetResultFileName(nKind)) ? 1 : 0;
}

CFile* CDataFileCtrl::GetZyrForceResultFilePoint(int nKind) { return GetResultFile(nKind); }

CFile* CDataFileCtrl::GetResultFile(int nKind) {
  ZYR_ASSERT(nKind >= 0 && nKind < kResultKinds);
  if (nKind < 0 || nKind >= kResultKinds) return nullptr;
  // The slot stays owned by this object; the pointer must not be deleted or outlive it.
  return &m_File[nKind];
}

int CDataFileCtrl::BackupDesignResultFile(int) { return 0; }

int CDataFileCtrl::RestoreDesignResultFile(int) { return 0; }

void CDataFileCtrl::SetResultFlag(int nKind, int nValue) {
  if (nKind >= 0 && nKind < kFlagKinds) m_bResultFlag[nKind] = nValue;
}

int CDataFileCtrl::GetResultFlag(int nKind) {
  return (nKind >= 0 && nKind < kFlagKinds) ? m_bResultFlag[nKind] : 0;
}

void CDataFileCtrl::ClearResultFlag() { m_bResultFlag[0] = m_bResultFlag[1] = 0; }

int CDataFileCtrl::GetCountResultFlagTrue() { return (m_bResultFlag[0] != 0) + (m_bResultFlag[1] != 0); }

std::int64_t CDataFileCtrl::GetViewUpdateType(int) { return 0; }

void CDataFileCtrl::DisplayErrorMessage(const char* pszText, int nCode) {
  CString message;
  CBnFile::GetErrorMessage(nCode, message);
  ZYR_TRACE("%s %s\n", pszText ? pszText : "", message.GetString());
}

// ---------------------------------------------------------------------------------------
// CDataFilePosition

CDataFilePosition::CDataFilePosition() : m_mapRdfp(10) { Initialize(); }

CDataFilePosition::CDataFilePosition(const CDataFilePosition& other) = default;

CDataFilePosition& CDataFilePosition::operator=(const CDataFilePosition& other) = default;

CDataFilePosition::~CDataFilePosition() = default;

void CDataFilePosition::Initialize() {
  m_mapRdfp.RemoveAll();
  // The table is sized only after RemoveAll, while the map holds no entries.
  m_mapRdfp.InitHashTable(500, TRUE);
}

void CDataFilePosition::SetRdfp(int nId1, int nId2, std::int64_t nData1, std::int64_t nData2,
                                std::int64_t nRecordCount) {
  ZYR_ASSERT(isValidId(nId1) && isValidId(nId2));
  if (!isValidId(nId1) || !isValidId(nId2)) return;
  // The index operator inserts a missing key or returns the existing entry, so a repeated pair is
  // overwritten in place.
  T_RDFP_D& entry = m_mapRdfp[positionKey(nId1, nId2)];
  entry.nData1 = nData1;
  entry.nData2 = nData2;
  entry.nRecordCount = nRecordCount;
}

int CDataFilePosition::GetRdfp(int nId1, int nId2, std::int64_t& nData1, std::int64_t& nData2,
                               std::int64_t& nRecordCount) {
  // Cleared before any check, so every failing return leaves zeros.
  nData1 = nData2 = nRecordCount = 0;
  ZYR_ASSERT(isValidId(nId1) && isValidId(nId2));
  if (!isValidId(nId1) || !isValidId(nId2)) return 0;
  T_RDFP_D entry;
  if (!m_mapRdfp.Lookup(positionKey(nId1, nId2), entry)) return 0;
  nData1 = entry.nData1;
  nData2 = entry.nData2;
  nRecordCount = entry.nRecordCount;
  return 1;
}

int CDataFilePosition::GetRdfp(int nId1, int nId2, std::int64_t& nData1, std::int64_t& nData2) {
  std::int64_t nRecordCount = 0;
  return GetRdfp(nId1, nId2, nData1, nData2, nRecordCount);
}

int CDataFilePosition::DelRdfp(int nId1, int nId2) {
  ZYR_ASSERT(isValidId(nId1) && isValidId(nId2));
  if (!isValidId(nId1) || !isValidId(nId2)) return 0;
  return m_mapRdfp.RemoveKey(positionKey(nId1, nId2)) ? 1 : 0;
}

void CDataFilePosition::DelRdfpPart(int nLo, int nHi) {
  const UINT lo = static_cast<UINT>(nLo);
  const UINT hi = static_cast<UINT>(nHi);
  POSITION pos = m_mapRdfp.GetStartPosition();
  while (pos) {
    UINT key = 0;
    T_RDFP_D entry;
    // Moves pos on to the next entry before the current key is removed, so the removal does not
    // disturb the walk.
    m_mapRdfp.GetNextAssoc(pos, key, entry);
    // The low half of the key is the first id: 131075 gives 3, so a range of 1 to 5 removes it
    // whatever the second id is.
    const UINT first = key & 0xFFFFu;
    if (first >= lo && first <= hi) m_mapRdfp.RemoveKey(key);
  }
}
