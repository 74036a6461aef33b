// CDynModuleMgrD and CDynModuleD: the by-name object registry.
#include "zyrbase/base/DynModuleMgr.h"

#include "zyrbase/platform/ZyrAssert.h"

CDynModuleD::CDynModuleD() : m_pDynModuleMgr(nullptr) {}

// Membership is not copied: the registry holds the original, not the copy. A copy that
// claimed it would unregister the original when destroyed (which the registry then never
// deletes) and reach a registry that may be gone; an assignment that overwrote it would
// leave the registry holding an object that no longer unregisters itself when deleted.
CDynModuleD::CDynModuleD(const CDynModuleD&) : m_pDynModuleMgr(nullptr) {}

CDynModuleD& CDynModuleD::operator=(const CDynModuleD&) { return *this; }

CDynModuleD::~CDynModuleD() {
  if (m_pDynModuleMgr) m_pDynModuleMgr->DelDynModule(m_strName);
}

CDynModuleMgrD::CDynModuleMgrD() : m_mapModules(10) { Initialize(11); }

CDynModuleMgrD::~CDynModuleMgrD() {
  // One entry at a time, taken out before its object is deleted: an object whose destructor
  // deletes another registered object finds that one still registered, and nothing is
  // deleted twice.
  while (m_mapModules.GetCount() > 0) {
    POSITION pos = m_mapModules.GetStartPosition();
    CString strName;
    CDynModuleD* pModule = nullptr;
    m_mapModules.GetNextAssoc(pos, strName, pModule);
    m_mapModules.RemoveKey(strName);
    if (!pModule) continue;
    pModule->m_pDynModuleMgr = nullptr;
    delete pModule;
  }
}

int CDynModuleMgrD::Initialize(int nHashSize) {
  if (m_mapModules.GetCount() != 0) return 0;
  ZYR_ASSERT(nHashSize > 0);
  if (nHashSize > 0) m_mapModules.InitHashTable(static_cast<UINT>(nHashSize), TRUE);
  return 1;
}

CDynModuleD* CDynModuleMgrD::GetDynModule(const char* pszName) {
  ZYR_ASSERT(pszName != nullptr);
  if (!pszName) return nullptr;
  CDynModuleD* pModule = nullptr;
  if (!m_mapModules.Lookup(pszName, pModule)) return nullptr;
  return pModule;
}

int CDynModuleMgrD::AddDynModule(const char* pszName, CDynModuleD* pModule) {
  ZYR_ASSERT(pszName != nullptr && pModule != nullptr);
  if (!pszName || !pModule) return 0;
  // An object belongs to one registry under one name: a second entry would delete it twice.
  ZYR_ASSERT(pModule->m_pDynModuleMgr == nullptr);
  if (pModule->m_pDynModuleMgr) return 0;
  CDynModuleD* pTaken = nullptr;
  if (m_mapModules.Lookup(pszName, pTaken)) return 0;
  m_mapModules.SetAt(pszName, pModule);
  pModule->m_strName = pszName;
  pModule->m_pDynModuleMgr = this;
  return 1;
}

int CDynModuleMgrD::DelDynModule(const char* pszName) {
  ZYR_ASSERT(pszName != nullptr);
  if (!pszName) return 0;
  // Copy the name first: it may be the object's own name member, emptied below.
  const CString strName(pszName);
  CDynModuleD* pModule = nullptr;
  if (!m_mapModules.Lookup(strName, pModule)) return 0;
  if (!m_mapModules.RemoveKey(strName)) return 0;
  if (pModule) {
    pModule->m_strName.Empty();
    pModule->m_pDynModuleMgr = nullptr;
  }
  return 1;
}
