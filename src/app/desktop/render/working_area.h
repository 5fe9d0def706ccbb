#pragma once
// The part of the shop the player works in: the world box around the open machines, tables,
// pads and piles, as drawn (their flat pads and bodies, with the height of what stands on them),
// and a second box that takes in the bin as well. Parts still locked are inactive, so the boxes
// grow as each unlock opens.
//
// The scene is walked for its parts once, when it is first seen; after that a frame only asks
// each part whether it is open. The boxes are measured again when that answer changes for any
// part, and through the second after, while an opening part grows into its place.

#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace larkspin {

class Component;
class Scene;
class SceneObject;

struct WorldBox {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  void Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  void Include(const WorldBox& box) {
    Include(box.min);
    Include(box.max);
  }
};

struct WorkingBoxes {
  // The open parts of the work: shown whole while they fit.
  WorldBox work;
  // The work and the bin: the view keeps inside it where it cannot show the work whole.
  WorldBox reach;
};

class WorkingArea {
 public:
  // An opening part grows into its place within this long; meanwhile it is measured every frame.
  static constexpr float kSettleTime = 1.0f;

  // The boxes for this frame of `scene`; none in a scene without open parts (the loading
  // screen). Allocates only when a new scene is first seen.
  std::optional<WorkingBoxes> Update(Scene& scene, float frameTime);
  // How many times the boxes were measured since the scene was first seen.
  int Measures() const { return measures_; }

 private:
  struct Part {
    const SceneObject* object = nullptr;
    const Component* component = nullptr;
    bool aside = false;
    bool open = false;
  };

  void Measure();

  const Scene* scene_ = nullptr;
  std::vector<Part> parts_;
  std::optional<WorkingBoxes> boxes_;
  float settling_ = 0.0f;
  int measures_ = 0;
};

}  // namespace larkspin
