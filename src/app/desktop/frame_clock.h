#pragma once
// Turns the wall clock into the frame times the game steps with. A long stall (a dragged window,
// a debugger, a slow disk) counts as at most kMaxFrameTime, so nothing in the shop jumps ahead;
// time spent paused (window minimised or in the background) does not count at all.

namespace larkspin {

class FrameClock {
 public:
  static constexpr double kMaxFrameTime = 0.1;

  // `now` in seconds on any steady clock.
  explicit FrameClock(double now) : last_(now) {}

  // Seconds since the previous frame, in [0, kMaxFrameTime].
  double Tick(double now);
  // The next Tick measures from `now`: a pause ends without the paused time being played.
  void Restart(double now) { last_ = now; }

 private:
  double last_;
};

}  // namespace larkspin
