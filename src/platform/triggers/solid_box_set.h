#pragma once
// The live solid boxes of one scene, which character movers collide with.
//
// It is a frame system only so that the scene makes it on first use and owns it for its
// lifetime; it has nothing to advance. A box joins when it is enabled and leaves when it is
// disabled or destroyed; the list keeps its capacity, so steady play does not allocate.

#include <vector>

#include "platform/core/frame_system.h"

namespace larkspin {

class Scene;
class SolidBox;

class SolidBoxSet : public FrameSystem {
 public:
  explicit SolidBoxSet(Scene&) {}
  void Advance(float) override {}

  void Add(SolidBox& box);
  void Remove(SolidBox& box);
  const std::vector<SolidBox*>& Boxes() const { return boxes_; }

 private:
  std::vector<SolidBox*> boxes_;
};

}  // namespace larkspin
