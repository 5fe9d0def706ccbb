#pragma once
// The laid-out floor as scene objects, moved every physics step the way a game moves its objects:
// the sliders' local positions are set, and whoever needs a volume's world placement reads it from
// its node. Every detector under comparison works from these nodes, so each pays the same for
// keeping the world placements current.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/scene.h"
#include "trigger_layout.h"

namespace larkspin::bench {

class FloorNodes {
 public:
  explicit FloorNodes(const std::vector<LaidOutVolume>& layout) : layout_(layout) {
    nodes_.reserve(layout.size());
    for (const LaidOutVolume& laidOut : layout) {
      SceneObject& object = scene_.CreateObject("Volume");
      object.Node().SetLocalPosition(laidOut.home);
      object.Node().SetLocalEulerAngles({0.0f, laidOut.yawDegrees, 0.0f});
      nodes_.push_back(&object.Node());
    }
  }

  void Slide(std::int64_t step) {
    for (std::size_t i = 0; i < layout_.size(); ++i)
      if (layout_[i].slides) nodes_[i]->SetLocalPosition(SlidPosition(layout_[i], step));
  }

  Scene& GetScene() { return scene_; }
  SceneNode& Node(std::size_t index) const { return *nodes_[index]; }

 private:
  const std::vector<LaidOutVolume>& layout_;
  Scene scene_;
  std::vector<SceneNode*> nodes_;
};

}  // namespace larkspin::bench
