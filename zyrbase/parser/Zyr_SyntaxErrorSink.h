// Where the parser reports a syntax error that the grammar itself detects ("syntax error"):
// one process-wide sink that the host can install. The default writes the message and a line
// end to standard error.
#pragma once

#include "zyrbase/platform/Export.h"

typedef void (*ZyrParserErrorSink)(const char* message);

// Installs a sink and answers the previous one (null restores the default).
ZYRBASE_API ZyrParserErrorSink ZyrSetParserErrorSink(ZyrParserErrorSink sink);
// Hands a message to the installed sink.
ZYRBASE_API void ZyrParserSyntaxError(const char* message);
