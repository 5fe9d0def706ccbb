#pragma once
// Background work done at once, inside the call that starts it. A headless run reads its scenes
// this way, so that the shop opens in the same frame every run, however fast the machine is
// (a thread would finish after a different number of frames each time).

#include "platform/core/background_work.h"

namespace larkspin {

class InlineWork final : public BackgroundWork {
 public:
  void Start(std::function<void()> work) override { work(); }
  bool IsFinished() const override { return true; }
  void Wait() override {}
};

}  // namespace larkspin
