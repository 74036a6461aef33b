// The process-wide message-box handler and its default.
#include "zyrbase/platform/MessageBox.h"

#include <atomic>
#include <cstdio>

namespace {

int defaultHandler(const char* text, const char* caption, UINT style) {
  if (caption && *caption)
    std::fprintf(stderr, "%s: %s\n", caption, text ? text : "");
  else
    std::fprintf(stderr, "%s\n", text ? text : "");
  return ZyrDefaultMessageBoxAnswer(style);
}

std::atomic<ZyrMessageBoxHandler> g_handler{&defaultHandler};

int show(const char* text, const char* caption, UINT style) {
  // Null becomes an empty string here, so installed handlers never receive null text or caption.
  return g_handler.load()(text ? text : "", caption ? caption : "", style);
}

}  // namespace

ZyrMessageBoxHandler ZyrSetMessageBoxHandler(ZyrMessageBoxHandler handler) {
  ZyrMessageBoxHandler previous = g_handler.exchange(handler ? handler : &defaultHandler);
  return previous == &defaultHandler ? nullptr : previous;
}

int ZyrDefaultMessageBoxAnswer(UINT style) {
  // Row order must follow the values MB_OK (0) to MB_RETRYCANCEL (5); 0 marks a missing button.
  static const int buttons[][3] = {
      {IDOK, 0, 0},                   // MB_OK
      {IDOK, IDCANCEL, 0},            // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},   // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},        // MB_YESNOCANCEL
      {IDYES, IDNO, 0},               // MB_YESNO
      {IDRETRY, IDCANCEL, 0},         // MB_RETRYCANCEL
  };
  const UINT type = style & MB_TYPEMASK;
  // Types 6 to 15 have no row.
  if (type >= sizeof buttons / sizeof buttons[0]) return IDOK;
  // MB_YESNO | MB_DEFBUTTON2 is 0x104: row 4, column 1, so IDNO.
  const UINT which = (style & MB_DEFMASK) >> 8;
  // A missing button falls back to the first: MB_OK | MB_DEFBUTTON2 answers IDOK.
  if (which < 3 && buttons[type][which] != 0) return buttons[type][which];
  return buttons[type][0];
}

int MessageBoxA(HWND /*owner*/, const char* text, const char* caption, UINT style) {
  // Only null becomes "Error"; an empty caption stays empty, so the default handler prints the
  // text alone.
  return show(text, caption ? caption : "Error", style);
}

int AfxMessageBox(const char* text, UINT style, UINT /*helpId*/) { return show(text, "", style); }
