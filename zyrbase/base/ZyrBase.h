// Library frame: the entry point that the loader calls after the library's static objects
// are built (attach) and before they are destroyed (detach).
#pragma once

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

// Reason codes: DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH.
// Answers 1, or 0 when the extension module cannot be initialised at attach.
extern "C" ZYRBASE_API int DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);

// The module handle the library frame attached with (the library's own image).
ZYRBASE_API HINSTANCE ZyrModuleHandle();
// 1 while the library's module is in the extension-module chain.
ZYRBASE_API int ZyrIsModuleAttached();
