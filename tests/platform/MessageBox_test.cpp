// Message boxes: an installed handler receives what was asked; the default writes to
// standard error and answers as a user pressing Enter would.
#include "zyrbase/platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

using zyrtest::MessageBoxRecorder;

TEST(MessageBox, TheInstalledHandlerGetsTextCaptionAndStyle) {
  MessageBoxRecorder box(IDNO);
  const std::vector<MessageBoxRecorder::Shown>& shown = box.shown();
  EXPECT_EQ(AfxMessageBox("Stop meshing?", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "Domain failed", "Auto-Mesh Planar Area", MB_OK | MB_ICONINFORMATION), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "no caption", nullptr, MB_ICONEXCLAMATION), IDNO);
  EXPECT_EQ(AfxMessageBox(nullptr), IDNO);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].text, "Stop meshing?");
  EXPECT_EQ(shown[0].caption, "");
  EXPECT_EQ(shown[0].style, 36u);
  EXPECT_EQ(shown[1].caption, "Auto-Mesh Planar Area");
  EXPECT_EQ(shown[1].style, 64u);
  EXPECT_EQ(shown[2].caption, "Error");  // as Windows titles a box without caption
  EXPECT_EQ(shown[2].style, 48u);
  EXPECT_EQ(shown[3].text, "");
}

TEST(MessageBox, SettingNullRestoresTheDefault) {
  EXPECT_EQ(ZyrSetMessageBoxHandler(nullptr), nullptr);  // the default answers as null
  MessageBoxRecorder box;
  EXPECT_EQ(ZyrSetMessageBoxHandler(nullptr), &MessageBoxRecorder::handler);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(AfxMessageBox("Devide by Zero 1/0"), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "text", "Caption", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Devide by Zero 1/0\nCaption: text\n");
  EXPECT_TRUE(box.shown().empty());
}

TEST(MessageBox, DefaultAnswersAreTheDefaultButtons) {
  struct Case {
    UINT style;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_DEFBUTTON2, IDOK},  // a button the box does not have: the first
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, IDNO},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},
      {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {0x0000000Fu, IDOK},  // an unknown button set
  };
  for (const Case& c : cases) EXPECT_EQ(ZyrDefaultMessageBoxAnswer(c.style), c.answer) << std::hex << c.style;
}
