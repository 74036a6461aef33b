// The stub hooks of the section modeller and its bounded message formatter.
#include "zyrbase/modeller/Message_Handler.h"

#include <cstdarg>
#include <cstdio>

#include "zyrbase/platform/CLocaleFormat.h"

Message_Handler::~Message_Handler() = default;

bool Message_Handler::InvalidSectionId(int) { return false; }
bool Message_Handler::InvalidClosedLoopId(int) { return false; }
bool Message_Handler::InvalidCurveId(int) { return false; }
bool Message_Handler::InvalidPointId(int) { return false; }
bool Message_Handler::InvalidMaterialId(int) { return false; }
bool Message_Handler::InvalidUCSId(int) { return false; }
bool Message_Handler::SectionDataError(int, std::string) { return false; }
int Message_Handler::Ask(std::string, int) { return 1; }
int Message_Handler::Confirm(std::string, int) { return 1; }
bool Message_Handler::InternalError(std::string) { return false; }
bool Message_Handler::Error(std::string) { return false; }
void Message_Handler::Warning(std::string) {}
void Message_Handler::Print(std::string, int) {}

int PrintfToBuffer(char* buffer, const char* format, ...) {
  if (!buffer) return -1;
  // Emptied before the format is looked at, so a null format still leaves a terminated, empty
  // text.
  buffer[0] = '\0';
  if (!format) return -1;
  int n;
  {
    // The block ends the locale scope right after the formatting, so the rest of the function runs
    // outside it.
    zyr::CLocaleScope cLocale;
    va_list args;
    va_start(args, format);
    n = std::vsnprintf(buffer, kModelerMessageBufferSize, format, args);
    va_end(args);
  }
  // A failed conversion may already have written some characters, so the buffer is emptied again.
  if (n < 0) {
    buffer[0] = '\0';
    return -1;
  }
  // The count leaves out the zero: 1023 bytes just fit, while 1024 means the last one was cut.
  if (n < kModelerMessageBufferSize) return n;
  // Cut: vsnprintf kept the first 1023 bytes. Drop a trailing multi-byte character that lost
  // its continuation bytes, so the message stays valid text.
  int len = kModelerMessageBufferSize - 1;
  int lead = len;
  while (lead > 0 && (static_cast<unsigned char>(buffer[lead - 1]) & 0xC0) == 0x80 && len - lead < 3) --lead;
  if (lead > 0) {
    const unsigned char c = static_cast<unsigned char>(buffer[lead - 1]);
    const int need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // With a three-byte character whose first two bytes sit at 1021 and 1022, lead stops at 1022.
    // Only 1023 - 1021 = 2 of its 3 bytes are there, so len becomes 1021 and the zero overwrites
    // its lead byte.
    if (need > 1 && len - (lead - 1) < need) len = lead - 1;
  }
  buffer[len] = '\0';
  return len;
}
