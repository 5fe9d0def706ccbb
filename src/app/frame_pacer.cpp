/*
 * Measures a headless run against the steady clock, to hold early frames back and to report
 * elapsed time.
 */
#include "app/frame_pacer.h"

#include <thread>

namespace larkspin {

void FramePacer::WaitForEndOf(std::uint64_t frame) const {
  // Counted from the start, so sleep errors don't add up: at 0.05 s, frame 0 is due at 0.05 s,
  // frame 9 at 0.5 s.
  const std::chrono::duration<double> due(static_cast<double>(frame + 1) * frameTime_);
  std::this_thread::sleep_until(start_ +
                                std::chrono::duration_cast<std::chrono::steady_clock::duration>(due));
}

double FramePacer::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace larkspin
