// Export macro: marks what the shared library exports. Everything else is hidden.
#pragma once

#if defined(_WIN32)
#  if defined(ZYRBASE_BUILDING)
#    define ZYRBASE_API __declspec(dllexport)
#  else
#    define ZYRBASE_API __declspec(dllimport)
#  endif
#else
#  define ZYRBASE_API __attribute__((visibility("default")))
#endif
