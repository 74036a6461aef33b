// Shared by the mesh-tool tests: message boxes recorded instead of shown, in English, and a
// stop callback that counts its polls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zyrbase/base/MsgDll.h"
#include "zyrbase/platform/MessageBox.h"

namespace meshtooltest {

struct Box {
  std::string text, caption;
  UINT style;
};
inline std::vector<Box> g_boxes;
inline int recordBox(const char* text, const char* caption, UINT style) {
  g_boxes.push_back({text ? text : "", caption ? caption : "", style});
  return IDOK;
}

// Polls of the stop callbacks below.
inline int g_polls = 0;
inline bool stopNow() {
  ++g_polls;
  return true;
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = ZyrSetMessageBoxHandler(&recordBox);
    m_language = CMsgDll::GetOutLanguage();
    CMsgDll::SetOutLanguage(2);
    g_boxes.clear();
  }
  void TearDown() override {
    ZyrSetMessageBoxHandler(m_previous);
    CMsgDll::SetOutLanguage(m_language);
  }
  ZyrMessageBoxHandler m_previous = nullptr;
  unsigned m_language = 1;
};

}  // namespace meshtooltest
