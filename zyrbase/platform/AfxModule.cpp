// Module chain of the extension-module stand-in.
#include "zyrbase/platform/AfxModule.h"

#include <algorithm>
#include <vector>

namespace {

// Never destroyed: the library frame still walks it while the statics are torn down.
std::vector<CDynLinkLibrary*>& moduleChain() {
  static auto* chain = new std::vector<CDynLinkLibrary*>;
  return *chain;
}

}  // namespace

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_bSystem(bSystem) {
  moduleChain().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  auto& chain = moduleChain();
  chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hModule) {
  // A second initialisation of the same module answers success and changes nothing.
  if (state.bInitialized) return TRUE;
  state.hModule = hModule;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL /*bAll*/) {
  // Free every link of this module; the chain owns them.
  std::vector<CDynLinkLibrary*> mine;
  for (CDynLinkLibrary* link : moduleChain())
    if (link->m_hModule == state.hModule) mine.push_back(link);
  for (CDynLinkLibrary* link : mine) delete link;
  state.bInitialized = FALSE;
}

int AfxModuleChainCount(HINSTANCE hModule) {
  int n = 0;
  for (const CDynLinkLibrary* link : moduleChain())
    if (link->m_hModule == hModule) ++n;
  return n;
}
