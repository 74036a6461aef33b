// The process-wide keyboard poll callback.
#include "zyrbase/platform/KeyPoll.h"

#include <atomic>

namespace {

int noKeyPending() { return 0; }

std::atomic<ZyrKeyPollHandler> g_poll{&noKeyPending};

}  // namespace

ZyrKeyPollHandler ZyrSetKeyPollHandler(ZyrKeyPollHandler handler) {
  // Null becomes noKeyPending, so ZyrPollKeyDown can call g_poll without a test.
  ZyrKeyPollHandler previous = g_poll.exchange(handler ? handler : &noKeyPending);
  // The default goes out as null, which restores it when passed back.
  return previous == &noKeyPending ? nullptr : previous;
}

int ZyrPollKeyDown() { return g_poll.load()(); }
