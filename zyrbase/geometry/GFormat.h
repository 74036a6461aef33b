// Internal to the geometry engine: the check that a caller's format for the Format members
// reads only the values those members pass, so a bad format cannot read past the arguments.
#pragma once

namespace zyr {

enum class FormatArg { Double, Int };

// The format's conversions are all of the given kind and at most count of them; "%%" is text.
bool formatReadsOnly(const char* format, FormatArg kind, int count);

}  // namespace zyr
