#include "app/desktop/frame_clock.h"

#include <algorithm>

namespace larkspin {

double FrameClock::Tick(double now) {
  // A clock that steps back (a suspended laptop on some systems) gives an empty frame.
  const double elapsed = std::clamp(now - last_, 0.0, kMaxFrameTime);
  last_ = now;
  return elapsed;
}

}  // namespace larkspin
