#pragma once
// The scene's clock, shared by the frame loop, sequences and delayed calls.

#include <cstdint>

namespace larkspin {

struct SceneClock {
  // Game time: the sum of every frame's scaled time, including the current frame's.
  double time = 0.0;
  double unscaledTime = 0.0;
  // The current frame's scaled and unscaled time.
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  // Frames stepped so far; the current frame's number while a step runs (the first frame is 1).
  std::uint64_t frame = 0;
  bool inFixedStep = false;
  bool inEndOfFrame = false;
};

}  // namespace larkspin
