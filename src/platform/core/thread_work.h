#pragma once
// Background work on a thread of its own, one thread per piece.

#include <atomic>
#include <thread>

#include "platform/core/background_work.h"

namespace larkspin {

class ThreadWork : public BackgroundWork {
 public:
  ThreadWork() = default;
  ThreadWork(const ThreadWork&) = delete;
  ThreadWork& operator=(const ThreadWork&) = delete;
  // Waits for a piece still running.
  ~ThreadWork() override;

  void Start(std::function<void()> work) override;
  bool IsFinished() const override;
  void Wait() override;

 private:
  std::thread thread_;
  // Set by the thread after the work, read by the main loop: the pair orders what the work wrote
  // before what the main loop reads.
  std::atomic<bool> finished_{true};
};

}  // namespace larkspin
