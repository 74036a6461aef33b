// Load order of the library's static objects. Each object whose construction order matters
// is defined with ZYR_LOAD_ORDER(step) in its own source file; the loader constructs them in
// increasing step order and destroys them in reverse order at unload. The entry object of the
// library frame comes last, so the entry point runs after every other static is built.
#pragma once

#define ZYR_LOAD_SPECIAL_CHARS 1001  // special-character strings, filled for Korean
#define ZYR_LOAD_MATH_CONSTANTS 1002 // CMathFunc::m_pi, then m_trang, then m_trrad
#define ZYR_LOAD_PRODUCT 1003        // CProduct::m_bInit
#define ZYR_LOAD_PROFILER 1004       // the single CProfileMgr instance
#define ZYR_LOAD_MESSAGE_MAP 1005    // CMsgDll's message map
#define ZYR_LOAD_MESSAGES 1006       // registration of the library's own messages
#define ZYR_LOAD_STRING_PARSER 1007  // the string parser's variable table
#define ZYR_LOAD_MESH_CONSTANTS 1008 // constant vectors of the meshing code
#define ZYR_LOAD_ENTRY 1900          // library frame: calls the entry point

// The attribute takes objects of class type at namespace scope; a scalar static is set by a
// small initialiser object of its step.
#if defined(__GNUC__) || defined(__clang__)
#  define ZYR_LOAD_ORDER(step) __attribute__((init_priority(step)))
#else
#  define ZYR_LOAD_ORDER(step)
#endif
