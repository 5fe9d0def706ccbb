#pragma once
// The main loop as the stand-in services on this machine see it: they answer at the next frame,
// never inside the call that asked, as the real client libraries do, and the events they record
// carry the time of the run. The program advances the clock once between frames.

#include <functional>
#include <vector>

namespace larkspin {

class ServiceClock {
 public:
  using Call = std::function<void()>;

  // Seconds since the run began, unscaled: the start of the frame that runs now.
  double Time() const { return time_; }
  // `call` runs at the next Advance.
  void AtNextFrame(Call call) { due_.push_back(std::move(call)); }
  // Between two frames: the time moves on by `frameTime`, then the calls asked for so far run,
  // in order; those they ask for wait for the next Advance.
  void Advance(float frameTime);

 private:
  double time_ = 0.0;
  std::vector<Call> due_;
};

}  // namespace larkspin
