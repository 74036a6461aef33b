// Runs a set of calls first one after another, then from several threads at once, and checks
// that every concurrent result is byte for byte the serial one. Each call writes what it
// computed into a Trace; doubles are kept by their bits, so a race that moves a last digit shows.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace zyrtest {

// The bytes of a call's results, in the order the call wrote them.
class Trace {
 public:
  Trace& operator<<(double v) { return raw(&v, sizeof v); }
  Trace& operator<<(int v) { return raw(&v, sizeof v); }
  Trace& operator<<(unsigned v) { return raw(&v, sizeof v); }
  Trace& operator<<(const std::string& s) {
    *this << static_cast<int>(s.size());
    m_bytes += s;
    return *this;
  }
  Trace& operator<<(const char* s) { return *this << std::string(s ? s : "(null)"); }
  const std::string& bytes() const { return m_bytes; }

 private:
  Trace& raw(const void* p, size_t n) {
    m_bytes.append(static_cast<const char*>(p), n);
    return *this;
  }
  std::string m_bytes;
};

using TracedCall = std::function<void(Trace&)>;

// Every call alone first, then kThreads threads that start together and each run every call
// `rounds` times, each thread from its own starting call, so that different calls overlap.
inline void ExpectSameOnThreads(const std::vector<TracedCall>& calls, int rounds = 4) {
  constexpr int kThreads = 6;
  std::vector<std::string> serial;
  for (const TracedCall& call : calls) {
    Trace t;
    call(t);
    serial.push_back(t.bytes());
  }
  const size_t n = calls.size();
  std::vector<std::vector<int>> mismatches(kThreads);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int k = 0; k < kThreads; ++k) {
    threads.emplace_back([&, k] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int r = 0; r < rounds; ++r) {
        for (size_t j = 0; j < n; ++j) {
          const size_t i = (j + static_cast<size_t>(k) * n / kThreads) % n;
          Trace t;
          calls[i](t);
          if (t.bytes() != serial[i]) mismatches[k].push_back(static_cast<int>(i));
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int k = 0; k < kThreads; ++k)
    for (int i : mismatches[k]) ADD_FAILURE() << "call " << i << " gave another result on thread " << k;
}

}  // namespace zyrtest
