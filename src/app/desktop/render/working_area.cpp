#include "app/desktop/render/working_area.h"

#include "app/shop_part.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/shape_renderer.h"

namespace larkspin {

namespace {

// A part drawn by nothing of its own (a pile's heap, a pad without a look) still takes a pad's room.
constexpr float kBareReach = 0.8f;

void IncludeDrawnBox(const SceneNode& node, WorldBox& box) {
  const Mat4& toWorld = node.LocalToWorld();
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 local{(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f};
    box.Include(Vec3(toWorld * Vec4(local, 1.0f)));
  }
}

// The part's own body and pads: its boxes and cylinders. Stacks are left out: the items on them
// come and go, and a carried stack is the player's.
void IncludeLooks(const SceneObject& object, WorldBox& box) {
  for (const SceneNode* child : object.Node().Children()) {
    const SceneObject& part = child->Object();
    if (!part.ActiveInScene() || HoldsAStack(part)) continue;
    if (const auto* look = part.GetComponent<ShapeRenderer>(); look && look->IsLive() &&
        (look->shape == PrimitiveShape::Box || look->shape == PrimitiveShape::Cylinder)) {
      IncludeDrawnBox(*child, box);
    }
    IncludeLooks(part, box);
  }
}

void Visit(const SceneNode& node, std::optional<WorldBox>& area) {
  for (const SceneNode* child : node.Children()) {
    const SceneObject& object = child->Object();
    if (!object.ActiveInScene()) continue;
    if (IsShopPart(object)) {
      const Vec3 at = object.Node().Position();
      WorldBox box{at - Vec3(kBareReach, 0.0f, kBareReach), at + Vec3(kBareReach, 0.0f, kBareReach)};
      IncludeLooks(object, box);
      if (!area) area = box;
      area->Include(box.min);
      area->Include(box.max);
    }
    Visit(*child, area);
  }
}

}  // namespace

std::optional<WorldBox> WorkingArea(Scene& scene) {
  std::optional<WorldBox> area;
  Visit(scene.RootNode(), area);
  return area;
}

}  // namespace larkspin
