/*
 * Runs one piece of work at a time on its own thread, joining the previous one first.
 */
#include "platform/core/thread_work.h"

#include <utility>

namespace larkspin {

ThreadWork::~ThreadWork() { Wait(); }

void ThreadWork::Start(std::function<void()> work) {
  // Assigning to a std::thread that is still joinable would terminate the program.
  Wait();
  finished_.store(false, std::memory_order_relaxed);
  thread_ = std::thread([this, piece = std::move(work)] {
    piece();
    finished_.store(true, std::memory_order_release);
  });
}

bool ThreadWork::IsFinished() const { return finished_.load(std::memory_order_acquire); }

void ThreadWork::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace larkspin
