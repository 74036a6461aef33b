// The keyboard poll of the interruptible meshing steps: one process-wide callback that takes
// the next pending key-down from the host's message queue and answers its virtual-key code.
// The default reports no key pressed.
#pragma once

#include "zyrbase/platform/Export.h"

#define WM_KEYDOWN 0x0100
#define VK_ESCAPE 0x1B

// Answers the virtual-key code of the next pending key-down and takes it out of the host's
// queue, or 0 when no key-down is pending.
typedef int (*ZyrKeyPollHandler)();

// Installs a callback and answers the previous one (null restores the default).
ZYRBASE_API ZyrKeyPollHandler ZyrSetKeyPollHandler(ZyrKeyPollHandler handler);
// Takes the next pending key-down through the callback: its virtual-key code, or 0 when none.
// A key other than the one the caller looks for is consumed all the same.
ZYRBASE_API int ZyrPollKeyDown();
