// Message hooks of the section modeller and the bounded formatter of its message texts.
//
// The modeller never shows anything itself: every error, question, warning and result line
// of a command goes to one of the hooks below. The base bodies are silent stubs (errors and
// invalid ids answer false, questions answer 1 = yes), so a document built with the stubs
// runs silently and goes ahead at every question. A host that wants the messages shown or
// the questions answered derives from Message_Handler, overrides the hooks and hands its
// object to the document's constructor. Replacements keep the invalid-id and error hooks
// answering false: commands return that answer as their own result.
#pragma once

#include <string>

#include "zyrbase/platform/Export.h"

class ZYRBASE_API Message_Handler {
 public:
  Message_Handler() = default;
  Message_Handler(const Message_Handler&) = default;
  Message_Handler& operator=(const Message_Handler&) = default;
  virtual ~Message_Handler();

  // An id given to a command names no entity of its kind.
  virtual bool InvalidSectionId(int id);
  virtual bool InvalidClosedLoopId(int id);
  virtual bool InvalidCurveId(int id);
  virtual bool InvalidPointId(int id);
  virtual bool InvalidMaterialId(int id);
  virtual bool InvalidUCSId(int id);
  // The topology or facets of a section being built are inconsistent.
  virtual bool SectionDataError(int section_id, std::string section_name);
  // A question: 1 means yes, 2 means no; callers treat only 2 as no. The second argument is
  // the answer proposed by default.
  virtual int Ask(std::string question, int default_answer);
  virtual int Confirm(std::string question, int default_answer);
  // A failure that is not the user's input.
  virtual bool InternalError(std::string text);
  // A value given by the user is refused.
  virtual bool Error(std::string text);
  // Something was skipped or changed besides the request; the command goes on.
  virtual void Warning(std::string text);
  // A result or report line; the level is 0 at every call of the modeller.
  virtual void Print(std::string text, int level);
};

// Size of the message buffers of the modeller, terminating zero included.
constexpr int kModelerMessageBufferSize = 1024;

// printf-style formatting (always in the "C" locale) into a caller's buffer of
// kModelerMessageBufferSize characters. A text that does not fit is cut to 1023 bytes, and a
// UTF-8 character that the cut would split is left out whole; the buffer always ends with a
// zero. Answers the number of bytes written without the zero, or -1 (and an empty buffer
// when there is one) when the buffer or the format is null or the format cannot be applied.
ZYRBASE_API int PrintfToBuffer(char* buffer, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
