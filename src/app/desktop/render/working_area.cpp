#include "app/desktop/render/working_area.h"

#include "app/shop_part.h"
#include "platform/core/component.h"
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

template <class Visit>
void EachObject(const SceneNode& node, const Visit& visit) {
  for (const SceneNode* child : node.Children()) {
    visit(child->Object());
    EachObject(*child, visit);
  }
}

}  // namespace

std::optional<WorkingBoxes> WorkingArea::Update(Scene& scene, float frameTime) {
  if (scene_ != &scene) {
    scene_ = &scene;
    parts_.clear();
    EachObject(scene.RootNode(), [&](const SceneObject& object) {
      const ShopPart part = ShopPartOf(object);
      if (part.role != ShopPartRole::None) parts_.push_back({&object, part.component, part.role == ShopPartRole::Aside});
    });
    measures_ = 0;
    settling_ = 0.0f;
    Measure();
  }
  bool changed = false;
  for (Part& part : parts_) {
    const bool open = part.component->IsLive();
    changed = changed || open != part.open;
    part.open = open;
  }
  if (changed) settling_ = kSettleTime;
  if (settling_ > 0.0f) {
    settling_ -= frameTime;
    Measure();
  }
  return boxes_;
}

void WorkingArea::Measure() {
  ++measures_;
  boxes_.reset();
  std::optional<WorldBox> work;
  std::optional<WorldBox> reach;
  for (Part& part : parts_) {
    part.open = part.component->IsLive();
    if (!part.open) continue;
    const Vec3 at = part.object->Node().Position();
    WorldBox box{at - Vec3(kBareReach, 0.0f, kBareReach), at + Vec3(kBareReach, 0.0f, kBareReach)};
    IncludeLooks(*part.object, box);
    if (!part.aside) work ? work->Include(box) : void(work = box);
    reach ? reach->Include(box) : void(reach = box);
  }
  if (work) boxes_ = WorkingBoxes{*work, *reach};
}

}  // namespace larkspin
