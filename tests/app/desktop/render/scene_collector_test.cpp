// What the renderer gathers from a scene: live shapes of active objects at their world
// placement and colour, characters in parts, effects as bursts, shadows on the floor, grouped so
// that each mesh kind is one draw however many items there are.

#include "app/desktop/render/scene_collector.h"

#include <gtest/gtest.h>

#include "app/desktop/render/character_pose.h"
#include "app/desktop/render/effect_burst.h"
#include "catalog/game_shapes.h"
#include "heap_allocations.h"
#include "platform/sequences/character_animator.h"
#include "platform/core/scene.h"
#include "platform/ui/shape_renderer.h"

namespace larkspin {
namespace {

// The position is relative to the parent when one is given. The returned renderer also leads back
// to its object and node, which the tests use to hide, scale or recolour the shape.
ShapeRenderer& AddShape(Scene& scene, const char* name, PrimitiveShape shape, Vec3 position,
                        SceneObject* parent = nullptr, Color colour = {1.0f, 1.0f, 1.0f, 1.0f}) {
  Scene::BuildScope build(scene);
  SceneObject& object = scene.CreateObject(name, parent);
  object.Node().SetLocalPosition(position);
  auto& renderer = object.AddComponent<ShapeRenderer>();
  renderer.shape = shape;
  renderer.color = colour;
  return renderer;
}

// Counts one draw for each non-empty list, plus one for all shadows together. The number of
// instances in a list makes no difference, which is what lets a test compare a scene of one stone
// with a scene of 201.
std::size_t DrawsNeeded(const InstanceBatches& batches) {
  std::size_t draws = batches.Shadows().empty() ? 0 : 1;
  for (std::size_t kind = 0; kind < kMeshKindCount; ++kind) {
    for (RenderPass pass : {RenderPass::Solid, RenderPass::Backdrop, RenderPass::SeeThrough}) {
      draws += batches.Of(static_cast<MeshKind>(kind), pass).empty() ? 0 : 1;
    }
  }
  return draws;
}

// Matrices are stored by column, and the fourth column holds the world position.
Vec3 Translation(const InstanceData& instance) { return Vec3(instance.model[3]); }

TEST(SceneCollectorTest, DrawsLiveShapesOfActiveObjectsAtTheirWorldPlaceInTheirMainColour) {
  Scene scene;
  ShapeRenderer& shelf = AddShape(scene, "Shelf", PrimitiveShape::Box, {2.0f, 0.5f, 1.0f});
  AddShape(scene, "Stone", GameShape::Stone, {0.0f, 0.5f, 0.0f}, &shelf.Object());
  ShapeRenderer& hidden = AddShape(scene, "Hidden", GameShape::Stone, {5.0f, 0.0f, 0.0f});
  ShapeRenderer& off = AddShape(scene, "Off", GameShape::Stone, {6.0f, 0.0f, 0.0f});
  ShapeRenderer& underHidden =
      AddShape(scene, "UnderHidden", GameShape::Stone, {0.0f, 1.0f, 0.0f}, &hidden.Object());
  // Three ways to drop out are covered: an inactive object, a disabled renderer, and an object
  // that is itself active but stands under an inactive parent.
  hidden.Object().SetActive(false);
  off.SetEnabled(false);
  // The shape was added in white, so finding this colour in the batch shows that the main colour
  // set later is the one drawn.
  shelf.SetMainColor({0.2f, 0.4f, 0.6f, 1.0f});
  (void)underHidden;

  SceneCollector collector;
  InstanceBatches batches;
  collector.Collect(scene, batches);

  ASSERT_EQ(batches.Of(MeshKind::Box, RenderPass::Solid).size(), 1u);
  const InstanceData& box = batches.Of(MeshKind::Box, RenderPass::Solid)[0];
  EXPECT_EQ(box.color, Color(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(Translation(box), Vec3(2.0f, 0.5f, 1.0f));
  // Four stones were added and only the shelf's child is left. Its place is (0, 0.5, 0) on top of
  // the shelf's (2, 0.5, 1), giving (2, 1, 1).
  ASSERT_EQ(batches.Of(MeshKind::Stone, RenderPass::Solid).size(), 1u);
  // The child's place goes through its parent's.
  EXPECT_EQ(Translation(batches.Of(MeshKind::Stone, RenderPass::Solid)[0]), Vec3(2.0f, 1.0f, 1.0f));
}

// The pad here is a full unit box, not a thin one, so its missing shadow comes from the alpha of
// 0.3 and not from being flat.
TEST(SceneCollectorTest, SeeThroughColoursGoToTheirOwnPassAndCastNoShadow) {
  Scene scene;
  AddShape(scene, "Pad", PrimitiveShape::Box, {0.0f, 0.0f, 0.0f}, nullptr, {0.9f, 0.9f, 0.5f, 0.3f});
  SceneCollector collector;
  InstanceBatches batches;
  collector.Collect(scene, batches);
  EXPECT_TRUE(batches.Of(MeshKind::Box, RenderPass::Solid).empty());
  EXPECT_EQ(batches.Of(MeshKind::Box, RenderPass::SeeThrough).size(), 1u);
  EXPECT_TRUE(batches.Shadows().empty());
}

// The floor and the walls go after everything standing in front of them, so that the depth test
// drops their hidden pixels before they are shaded; the pass follows size and alpha alone.
TEST(SceneCollectorTest, FloorAndWallsAreDrawnAfterWhatStandsOnThem) {
  struct Case {
    const char* name;
    Vec3 scale;
    float alpha;
    RenderPass pass;
  };
  // The two walls are thin along different axes, so the rule cannot depend on one fixed direction.
  // The pad is as thin as the floor but only 1.4 across and stays solid: being flat is not enough.
  // The rug is as wide as a floor, yet its alpha of 0.4 sends it to the see-through pass, so alpha
  // outranks size.
  const Case cases[] = {
      {"Floor", {24.0f, 0.05f, 16.0f}, 1.0f, RenderPass::Backdrop},
      {"BackWall", {25.6f, 6.0f, 0.3f}, 1.0f, RenderPass::Backdrop},
      {"SideWall", {0.3f, 3.2f, 17.0f}, 1.0f, RenderPass::Backdrop},
      {"Counter", {2.0f, 1.0f, 0.8f}, 1.0f, RenderPass::Solid},
      {"Pad", {1.4f, 0.06f, 1.4f}, 1.0f, RenderPass::Solid},
      {"GlassyRug", {12.0f, 0.02f, 9.0f}, 0.4f, RenderPass::SeeThrough},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    ShapeRenderer& shape = AddShape(scene, c.name, PrimitiveShape::Box, {1.0f, 0.0f, 2.0f}, nullptr,
                                    {0.8f, 0.7f, 0.6f, c.alpha});
    shape.Node().SetLocalScale(c.scale);
    SceneCollector collector;
    InstanceBatches batches;
    collector.Collect(scene, batches);
    // Checking all three passes also catches a shape that lands in two of them and would be drawn
    // twice.
    for (RenderPass pass : {RenderPass::Solid, RenderPass::Backdrop, RenderPass::SeeThrough}) {
      EXPECT_EQ(batches.Of(MeshKind::Box, pass).size(), pass == c.pass ? 1u : 0u);
    }
  }
}

// The crate's bottom is at 0.5 - 0.5 = 0, on the floor. The lamp's lowest point is 2.5 above it,
// too high for a shadow, and the floor is only 0.05 thick.
TEST(SceneCollectorTest, ThingsNearTheFloorCastShadowsButFlatOnesAndHighOnesDoNot) {
  Scene scene;
  AddShape(scene, "Crate", PrimitiveShape::Box, {1.0f, 0.5f, 2.0f});
  AddShape(scene, "Lamp", PrimitiveShape::Sphere, {0.0f, 3.0f, 0.0f});
  ShapeRenderer& floor = AddShape(scene, "Floor", PrimitiveShape::Box, {0.0f, 0.0f, 0.0f});
  floor.Node().SetLocalScale({24.0f, 0.05f, 16.0f});
  SceneCollector collector;
  InstanceBatches batches;
  collector.Collect(scene, batches);
  ASSERT_EQ(batches.Shadows().size(), 1u);
  // Flat on the floor under the crate.
  EXPECT_EQ(Translation(batches.Shadows()[0]), Vec3(1.0f, 0.0f, 2.0f));
  EXPECT_GT(batches.Shadows()[0].color.w, 0.0f);
}

TEST(SceneCollectorTest, ManyItemsOfAKindStillNeedOneDrawAndARunningShopAllocatesNothing) {
  Scene scene;
  AddShape(scene, "Stone", GameShape::Stone, {0.0f, 0.0f, 0.0f});
  SceneCollector collector;
  InstanceBatches batches;
  collector.Collect(scene, batches);
  // Taken with a single stone, as the figure that 200 more must not change.
  const std::size_t fewDraws = DrawsNeeded(batches);

  for (int i = 0; i < 200; ++i) {
    AddShape(scene, "Stone", GameShape::Stone, {0.1f * static_cast<float>(i), 0.0f, 0.0f});
  }
  // The same batches are emptied and filled again, as in a running frame loop. Clear has to keep
  // the memory of the lists, or the allocation check below would fail.
  batches.Clear();
  collector.Collect(scene, batches);
  EXPECT_EQ(batches.Of(MeshKind::Stone, RenderPass::Solid).size(), 201u);
  EXPECT_EQ(DrawsNeeded(batches), fewDraws);

  // Once the lists have grown, further frames reuse them.
  const std::size_t heap = heap::HeapAllocations();
  for (int frame = 0; frame < 3; ++frame) {
    batches.Clear();
    collector.Collect(scene, batches);
  }
  // The count must match exactly, so anything that allocates between the two readings, even a
  // string built in the loop, fails the test.
  EXPECT_EQ(heap::HeapAllocations(), heap);
}

TEST(SceneCollectorTest, ACharacterIsDrawnInPartsPosedFromItsAnimator) {
  Scene scene;
  CharacterAnimator* animator = nullptr;
  {
    Scene::BuildScope build(scene);
    SceneObject& customer = scene.CreateObject("Customer");
    customer.Node().SetLocalPosition({3.0f, 0.0f, 0.0f});
    customer.AddComponent<ShapeRenderer>().shape = GameShape::Character;
    animator = &customer.AddComponent<CharacterAnimator>();
    // The animator has to declare the parameter under the same name that the handle is made from
    // below.
    animator->boolParameters = {"GrabHold"};
  }
  SceneCollector collector;
  InstanceBatches resting;
  collector.Collect(scene, resting);
  // The parts use different meshes, so they are summed over all kinds. The character's own shape
  // has no mesh and must add nothing to the count.
  std::size_t parts = 0;
  for (std::size_t kind = 0; kind < kMeshKindCount; ++kind) {
    parts += resting.Of(static_cast<MeshKind>(kind), RenderPass::Solid).size();
  }
  EXPECT_EQ(parts, kCharacterPartCount);
  // One shadow for the whole character, not one for each part.
  EXPECT_EQ(resting.Shadows().size(), 1u);

  // The scene is not stepped between the two collections, so any difference comes from this
  // parameter and not from time passing. Separate batches keep both results for comparison.
  animator->SetBool(CharacterAnimator::ParameterHandle("GrabHold"), true);
  InstanceBatches holding;
  collector.Collect(scene, holding);
  // The same parts, but the arms have moved.
  EXPECT_NE(Translation(holding.Of(MeshKind::Limb, RenderPass::Solid)[3]),
            Translation(resting.Of(MeshKind::Limb, RenderPass::Solid)[3]));
}

// The object's name selects the burst, and its sphere is then not drawn at all. Every particle
// becomes one see-through box instead.
TEST(SceneCollectorTest, AnEffectIsABurstThatAgesWhileItShowsAndStartsAfreshWhenShownAgain) {
  Scene scene;
  ShapeRenderer& sparks =
      AddShape(scene, "Sparks", PrimitiveShape::Sphere, {1.0f, 1.0f, 1.0f}, nullptr, {1.0f, 0.9f, 0.5f, 1.0f});
  const BurstStyle style = *BurstStyleOf("Sparks");
  SceneCollector collector;
  InstanceBatches batches;

  collector.Collect(scene, batches);
  EXPECT_TRUE(batches.Of(MeshKind::Sphere, RenderPass::Solid).empty()) << "drawn as its shape";
  const auto born = batches.Of(MeshKind::Box, RenderPass::SeeThrough);
  ASSERT_EQ(born.size(), static_cast<std::size_t>(style.particles));
  // At age zero no particle has left the centre, so the first one is exactly at the object's
  // place.
  EXPECT_EQ(Translation(born[0]), Vec3(1.0f, 1.0f, 1.0f));

  // Age follows the scene's clock: collecting alone does not move the particles, stepping the
  // scene does.
  scene.Step(0.1f);
  batches.Clear();
  collector.Collect(scene, batches);
  const Vec3 flown = Translation(batches.Of(MeshKind::Box, RenderPass::SeeThrough)[0]);
  EXPECT_GT(glm::length(flown - Vec3(1.0f)), 0.05f);

  // Back to the pool and out again: the burst starts at its origin once more.
  sparks.Object().SetActive(false);
  batches.Clear();
  // This frame is collected while the effect is hidden, as a frame loop would do, and nothing of
  // the burst may be left in it.
  collector.Collect(scene, batches);
  EXPECT_TRUE(batches.Of(MeshKind::Box, RenderPass::SeeThrough).empty());
  scene.Step(0.1f);
  sparks.Object().SetActive(true);
  batches.Clear();
  collector.Collect(scene, batches);
  // The scene's clock now stands at 0.2 s. Had the age kept running from the first showing, the
  // particle would be away from the centre, so the exact match proves a fresh start.
  EXPECT_EQ(Translation(batches.Of(MeshKind::Box, RenderPass::SeeThrough)[0]), Vec3(1.0f));
}

}  // namespace
}  // namespace larkspin
