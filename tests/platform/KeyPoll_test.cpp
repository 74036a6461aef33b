// The keyboard poll: no key by default; an installed callback hands over the host's keys.
#include "zyrbase/platform/KeyPoll.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

std::deque<int> g_queue;

int takeFromQueue() {
  if (g_queue.empty()) return 0;
  const int vk = g_queue.front();
  g_queue.pop_front();
  return vk;
}

}  // namespace

TEST(KeyPoll, TheDefaultReportsNoKey) {
  EXPECT_EQ(ZyrSetKeyPollHandler(nullptr), nullptr);
  EXPECT_EQ(ZyrPollKeyDown(), 0);
}

TEST(KeyPoll, AnInstalledCallbackHandsOverEachKeyOnce) {
  g_queue = {'A', VK_ESCAPE};
  EXPECT_EQ(ZyrSetKeyPollHandler(&takeFromQueue), nullptr);
  EXPECT_EQ(ZyrPollKeyDown(), 'A');  // another key is taken out of the queue all the same
  EXPECT_EQ(ZyrPollKeyDown(), VK_ESCAPE);
  EXPECT_EQ(ZyrPollKeyDown(), 0);
  EXPECT_EQ(ZyrSetKeyPollHandler(nullptr), &takeFromQueue);
  g_queue = {VK_ESCAPE};
  EXPECT_EQ(ZyrPollKeyDown(), 0);
}
