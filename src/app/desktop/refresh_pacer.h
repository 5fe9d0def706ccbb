#pragma once
// Holds the windowed game to the display's refresh rate when swapping buffers does not wait for
// the screen (no vsync, or a driver that ignores it): without it the loop would draw as fast as
// the machine allows and keep several cores busy for frames nobody sees. Frame n may not end
// before n refresh periods have passed; a frame that ends late moves the schedule on instead of
// being caught up with shorter frames. Where the swap itself waits, frames end on time and
// nothing is left to sleep.

namespace larkspin {

class RefreshPacer {
 public:
  // Sleeps shorter than this are not worth the scheduler's slack.
  static constexpr double kShortestSleep = 0.001;

  // `refreshRate` in frames per second (60 when the display does not say); `now` in seconds.
  RefreshPacer(double refreshRate, double now);

  // Seconds to sleep before the next frame, for a frame that has just ended at `now`.
  double RestAfterFrame(double now);
  double Period() const { return period_; }
  // Whether a frame whose work took `frameSeconds` is in time for the display; a late one is
  // better left to the renderer while the next is stepped than waited for.
  bool InTime(double frameSeconds) const { return frameSeconds < period_; }

 private:
  double period_;
  double due_;
};

}  // namespace larkspin
