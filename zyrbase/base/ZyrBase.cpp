// Library entry and the frame object that runs it once every other static object is built.
#include "zyrbase/base/ZyrBase.h"

#include "zyrbase/platform/AfxModule.h"
#include "zyrbase/platform/LoadOrder.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

AFX_EXTENSION_MODULE g_zyrBaseDLL;

// A byte of the library's own image stands for its module handle.
char g_moduleMarker;

// Built last at load and destroyed first at unload: the loader's attach and detach calls.
struct LibraryFrame {
  LibraryFrame() { DllMain(&g_moduleMarker, DLL_PROCESS_ATTACH, nullptr); }
  ~LibraryFrame() { DllMain(&g_moduleMarker, DLL_PROCESS_DETACH, nullptr); }
};

ZYR_LOAD_ORDER(ZYR_LOAD_ENTRY) LibraryFrame g_libraryFrame;

}  // namespace

extern "C" int DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID /*lpReserved*/) {
  if (dwReason == DLL_PROCESS_ATTACH) {
    ZYR_TRACE("ZYRBASE.DLL Initializing!\n");
    if (!AfxInitExtensionModule(g_zyrBaseDLL, hInstance)) return 0;
    // The chain owns the link and frees it at termination.
    new CDynLinkLibrary(g_zyrBaseDLL, FALSE);
  } else if (dwReason == DLL_PROCESS_DETACH) {
    ZYR_TRACE("ZYRBASE.DLL Terminating!\n");
    AfxTermExtensionModule(g_zyrBaseDLL, TRUE);
  }
  return 1;
}

HINSTANCE ZyrModuleHandle() { return &g_moduleMarker; }

int ZyrIsModuleAttached() { return AfxModuleChainCount(&g_moduleMarker) > 0 ? 1 : 0; }
