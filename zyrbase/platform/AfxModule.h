// Extension-module registration of the library frame: the module record and the chain of
// loaded library modules that a host's class-library state would search.
#pragma once

#include "zyrbase/platform/WinTypes.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HINSTANCE hModule = nullptr;
};

// One link of the module chain; constructing it links the module in, and
// AfxTermExtensionModule unlinks and frees it.
class CDynLinkLibrary {
 public:
  CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HINSTANCE m_hModule;
  BOOL m_bSystem;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hModule);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);
// Number of chain links that belong to the module (0 when it is not in the chain).
int AfxModuleChainCount(HINSTANCE hModule);
