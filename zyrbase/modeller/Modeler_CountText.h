// Counted message texts of the modeller (internal to the modeller's sources): the singular
// text for exactly one, else the plural text with the number.
#pragma once

#include "zyrbase/modeller/Message_Handler.h"

namespace modeler_text {

// Writes the text into a buffer of kModelerMessageBufferSize characters and answers it; the
// plural text takes the number as its only conversion.
inline const char* Counted(char* buffer, int n, const char* one, const char* many) {
  if (n == 1)
    PrintfToBuffer(buffer, "%s", one);
  else
    PrintfToBuffer(buffer, many, n);
  return buffer;
}

}  // namespace modeler_text
