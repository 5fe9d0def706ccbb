#pragma once
// The part of the shop the player works in: the world box around the live machines, tables,
// pads and piles, as drawn (their flat pads and bodies, with the height of what stands on them).
// Parts still locked are inactive, so the box grows as each unlock opens.

#include <optional>

#include "platform/core/math.h"

namespace larkspin {

class Scene;
class SceneObject;

struct WorldBox {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  void Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
};

// The box around the parts live in `scene`; none in a scene without parts (the loading screen).
// Walks the scene without allocating.
std::optional<WorldBox> WorkingArea(Scene& scene);

}  // namespace larkspin
