// A pad shows the player that it has noticed them: in the shop, the pad under the player's
// volume is drawn lit and larger, and every pad's volume covers the pad as drawn, so that what the
// player sees standing on a pad is what the game counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/desktop/render/scene_collector.h"
#include "platform/ui/shape_renderer.h"
#include "platform/triggers/trigger_shape.h"
#include "platform/triggers/trigger_volume.h"
#include "scenes/shop_fixture.h"

namespace larkspin {
namespace {

class PadNoticeTest : public test::ShopFixture {
 protected:
  // The see-through box drawn where the pad's look is, or none.
  const InstanceData* Drawn(std::string_view look) {
    batches = InstanceBatches{};
    collector.Collect(scene, batches);
    const Vec3 at = Object(look).Node().Position();
    const auto boxes = batches.Of(MeshKind::Box, RenderPass::SeeThrough);
    const auto found = std::find_if(boxes.begin(), boxes.end(), [&](const InstanceData& box) {
      return glm::distance(Vec3(box.model[3]), at) < 1e-3f;
    });
    return found == boxes.end() ? nullptr : &*found;
  }

  SceneCollector collector;
  InstanceBatches batches;
};

TEST_F(PadNoticeTest, ThePadUnderThePlayerIsDrawnLitAndLarger) {
  ASSERT_TRUE(loaded);
  Player().SetPosition({0.0f, 0.0f, 0.0f});
  scene.Step(test::kFrame);
  const InstanceData* idle = Drawn("StonePickUp/Look");
  ASSERT_NE(idle, nullptr);
  const InstanceData before = *idle;

  // Feet just inside the pad's front edge: the volumes touch.
  const Vec3 pad = Object("StonePickUp").Node().Position();
  Player().SetPosition({pad.x, 0.0f, pad.z - 0.8f - 0.35f});
  scene.Step(test::kFrame);
  const InstanceData* lit = Drawn("StonePickUp/Look");
  ASSERT_NE(lit, nullptr);
  EXPECT_GT(lit->color.x + lit->color.y + lit->color.z, before.color.x + before.color.y + before.color.z + 0.3f);
  EXPECT_GT(lit->color.w, before.color.w);
  EXPECT_GT(glm::length(Vec3(lit->model[0])), glm::length(Vec3(before.model[0])) * 1.05f) << "it grows";

  // Stepped off, it goes back to how it was.
  Player().SetPosition({pad.x, 0.0f, pad.z - 0.8f - 0.6f});
  scene.Step(test::kFrame);
  const InstanceData* after = Drawn("StonePickUp/Look");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->color, before.color);
}

TEST_F(PadNoticeTest, EveryPadsVolumeCoversThePadAsDrawn) {
  ASSERT_TRUE(loaded);
  int pads = 0;
  const auto visit = [&](const SceneNode& node, auto& self) -> void {
    for (const SceneNode* child : node.Children()) {
      const SceneObject& object = child->Object();
      const auto* shape = object.GetComponent<ShapeRenderer>();
      const TriggerVolume* volume =
          &node == &scene.RootNode() ? nullptr : node.Object().GetComponent<TriggerVolume>();
      const Vec3 scale = glm::abs(child->LossyScale());
      if (shape && volume && scale.y < 0.1f * std::max(scale.x, scale.z)) {
        ++pads;
        const PlacedShape placed = volume->PlacedInWorld();
        const Vec3 half = AlignedHalfExtents(placed);
        const Vec3 centre = child->Position();
        SCOPED_TRACE(object.Path());
        EXPECT_LE(std::abs(centre.x - placed.center.x) + scale.x * 0.5f, half.x + 0.01f);
        EXPECT_LE(std::abs(centre.z - placed.center.z) + scale.z * 0.5f, half.z + 0.01f);
      }
      self(*child, self);
    }
  };
  visit(scene.RootNode(), visit);
  EXPECT_GE(pads, 20) << "the shop's pick-up, drop, cash and unlock pads";
}

}  // namespace
}  // namespace larkspin
