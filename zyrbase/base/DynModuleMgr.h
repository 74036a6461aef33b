// CDynModuleMgrD: a registry of heap objects by name that owns them; CDynModuleD: the base of
// such objects, which knows its registry so that destroying either side keeps both consistent.
#pragma once

#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

class CDynModuleMgrD;

class ZYRBASE_API CDynModuleD {
 public:
  CDynModuleD();
  // A copy starts free, and an assignment keeps the target's own registry and name: only
  // the object that the registry holds is registered.
  CDynModuleD(const CDynModuleD& other);
  CDynModuleD& operator=(const CDynModuleD& other);
  // A registered object leaves its registry first.
  virtual ~CDynModuleD();

  CDynModuleMgrD* m_pDynModuleMgr;  // the registry that holds the object, null when none
  CString m_strName;                // its name there, empty when none
};

class ZYRBASE_API CDynModuleMgrD {
 public:
  CDynModuleMgrD();
  CDynModuleMgrD(const CDynModuleMgrD&) = delete;
  CDynModuleMgrD& operator=(const CDynModuleMgrD&) = delete;
  // Deletes every object still registered.
  virtual ~CDynModuleMgrD();

  // Sizes the hash table; 0 (and nothing changes) when the registry is not empty.
  int Initialize(int nHashSize);
  CDynModuleD* GetDynModule(const char* pszName);
  // Takes ownership of a heap object under a free name; 0 when the name is taken.
  int AddDynModule(const char* pszName, CDynModuleD* pModule);
  // Removes the entry without deleting the object; 0 when no object has the name.
  int DelDynModule(const char* pszName);

 private:
  CMap<CString, const char*, CDynModuleD*, CDynModuleD*> m_mapModules;
};
