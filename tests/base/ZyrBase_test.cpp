// Library frame: the entry point's reason codes and its trace lines.
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/ZyrBase.h"

// No DllMain call is made here, so the module must already count as attached when the test starts.
TEST(LibraryFrame, AttachedBeforeTheFirstCall) { EXPECT_EQ(ZyrIsModuleAttached(), 1); }

TEST(LibraryFrame, ThreadNotificationsAnswerOneAndChangeNothing) {
  zyrtest::TraceRecorder trace;
  for (DWORD reason : {DWORD(DLL_THREAD_ATTACH), DWORD(DLL_THREAD_DETACH)}) {
    EXPECT_EQ(DllMain(ZyrModuleHandle(), reason, nullptr), 1);
    EXPECT_EQ(ZyrIsModuleAttached(), 1);
  }
  EXPECT_TRUE(trace.lines().empty());
}

// Detaching comes first because the module starts attached; attaching again afterwards leaves that
// state restored for other tests in the same process.
TEST(LibraryFrame, DetachThenAttachTracesAndRelinksTheModule) {
  zyrtest::TraceRecorder trace;
  EXPECT_EQ(DllMain(ZyrModuleHandle(), DLL_PROCESS_DETACH, nullptr), 1);
  EXPECT_EQ(ZyrIsModuleAttached(), 0);
  EXPECT_EQ(DllMain(ZyrModuleHandle(), DLL_PROCESS_ATTACH, nullptr), 1);
  EXPECT_EQ(ZyrIsModuleAttached(), 1);
  // ASSERT stops the test on a wrong count, so the two indexed reads below stay within the
  // recorded lines.
  ASSERT_EQ(trace.lines().size(), 2u);
  EXPECT_EQ(trace.lines()[0], "ZYRBASE.DLL Terminating!\n");
  EXPECT_EQ(trace.lines()[1], "ZYRBASE.DLL Initializing!\n");
}
