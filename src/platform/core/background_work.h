#pragma once
// Work done away from the main loop, one piece at a time, which the main loop polls for its end.
// The scene manager reads scenes this way: on a thread of its own in the game (ThreadWork), by
// hand in tests, so that a test decides in which frame a load finishes.

#include <functional>

namespace larkspin {

class BackgroundWork {
 public:
  virtual ~BackgroundWork() = default;

  // Starts `work`; the piece started before has finished.
  virtual void Start(std::function<void()> work) = 0;
  // The piece started last has run to its end: what it wrote may be read from now on.
  virtual bool IsFinished() const = 0;
  // Returns once the piece started last has run to its end.
  virtual void Wait() = 0;
};

}  // namespace larkspin
