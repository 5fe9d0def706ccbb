#pragma once
// Background work that waits until the test lets it run, on the test's own thread: a test
// decides in which frame a scene finishes reading.

#include <functional>
#include <utility>

#include "platform/core/background_work.h"

namespace larkspin::test {

class HeldWork : public BackgroundWork {
 public:
  void Start(std::function<void()> work) override { work_ = std::move(work); }
  bool IsFinished() const override { return !work_; }
  void Wait() override { Release(); }

  bool IsHolding() const { return static_cast<bool>(work_); }
  // Runs the work held, if any.
  void Release() {
    if (!work_) return;
    std::function<void()> work = std::move(work_);
    work_ = nullptr;
    work();
  }

 private:
  std::function<void()> work_;
};

}  // namespace larkspin::test
