#pragma once
// Keeps a run to the wall clock: frame n may not end before n frame times have passed since the
// start. A machine too slow for that runs behind without trying to catch up by skipping frames.

#include <chrono>
#include <cstdint>

namespace larkspin {

class FramePacer {
 public:
  explicit FramePacer(double frameTime)
      : start_(std::chrono::steady_clock::now()), frameTime_(frameTime) {}

  // Sleeps until frame `frame` (counted from 0) is due to end.
  void WaitForEndOf(std::uint64_t frame) const;
  double WallSeconds() const;

 private:
  std::chrono::steady_clock::time_point start_;
  double frameTime_;
};

}  // namespace larkspin
