#pragma once
// Engine systems that advance once per frame after the sequences and delayed calls: tweens,
// path followers and animators. They run in the order they were added to the scene.

namespace larkspin {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // `deltaTime` is the frame's scaled time.
  virtual void Advance(float deltaTime) = 0;
};

}  // namespace larkspin
