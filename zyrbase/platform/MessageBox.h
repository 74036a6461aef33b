// Message boxes: one process-wide handler receives the text, the caption and the style and
// answers the button pressed. The default handler writes "caption: text" (the text alone when
// the caption is empty) to standard error and answers as a user pressing Enter would: the
// default button of the style (MB_DEFBUTTON1..3), the first button when the style names none
// or names one the box does not have.
#pragma once

#include "zyrbase/platform/Export.h"
#include "zyrbase/platform/WinTypes.h"

typedef void* HWND;

// Buttons.
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_TYPEMASK 0x0000000Fu
// Icons.
#define MB_ICONHAND 0x00000010u
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0u
// Default button.
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFMASK 0x00000F00u
// Modality.
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u

// Answers.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Receives the text, the caption and the style of a box and answers one of the ID codes.
typedef int (*ZyrMessageBoxHandler)(const char* text, const char* caption, UINT style);

// Installs a handler and answers the previous one (null restores the default).
ZYRBASE_API ZyrMessageBoxHandler ZyrSetMessageBoxHandler(ZyrMessageBoxHandler handler);
// The answer of a user pressing Enter on a box of the style.
ZYRBASE_API int ZyrDefaultMessageBoxAnswer(UINT style);

// A box without owner window; a null caption is "Error", as on Windows.
ZYRBASE_API int MessageBoxA(HWND owner, const char* text, const char* caption, UINT style);
inline int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  return MessageBoxA(owner, text, caption, style);
}
// The class library's box: no owner and an empty caption; the help id is not used.
ZYRBASE_API int AfxMessageBox(const char* text, UINT style = MB_OK, UINT helpId = 0);
