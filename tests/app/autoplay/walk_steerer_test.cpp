// Walks through the stick: round a wall into a target's volume under both stick mappings, to a
// bare position, not at all into a pen, and not while the controls are hidden.

#include "app/autoplay/walk_steerer.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "app/autoplay/player_rig.h"
#include "app/autoplay/walk_target.h"
#include "heap_allocations.h"
#include "platform/ui/panel_group.h"
#include "platform/triggers/solid_box.h"
#include "platform/triggers/trigger_shape.h"
#include "player/player_scene.h"

namespace larkspin {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The player at the origin, a pad 6 m east behind a wall across the straight way.
struct WalkShop {
  test::PlayerShop shop;
  SceneObject* pad = nullptr;
  SceneObject* wall = nullptr;
  WalkSteerer steerer;

  WalkShop() {
    pad = &shop.scene.CreateObject("Pad");
    pad->Node().SetLocalPosition({6.0f, 0.0f, 0.0f});
    pad->AddComponent<TriggerVolume>().size = {1.4f, 2.0f, 1.4f};
    wall = AddBox("Wall", {3.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 4.0f});
    shop.scene.Step(kFrame);
  }

  SceneObject* AddBox(const char* name, Vec3 at, Vec3 size) {
    SceneObject& object = shop.scene.CreateObject(name);
    object.Node().SetLocalPosition(at);
    SolidBox& box = object.AddComponent<SolidBox>();
    box.size = size;
    box.center = {0.0f, 1.0f, 0.0f};
    return &object;
  }

  PlayerRig Rig() { return *FindPlayerRig(shop.scene); }

  // Steers and steps until the walk ends or `seconds` have passed; the state it ended in.
  WalkState WalkFor(float seconds) {
    const PlayerRig rig = Rig();
    for (float t = 0.0f; t < seconds; t += kFrame) {
      if (steerer.Update(shop.scene, rig) != WalkState::Walking) break;
      shop.scene.Step(kFrame);
    }
    return steerer.State();
  }

  bool PlayerInPad() const {
    return Overlap(shop.PlayerNode().Object().GetComponent<TriggerVolume>()->PlacedInWorld(),
                   pad->GetComponent<TriggerVolume>()->PlacedInWorld());
  }
};

struct MappingCase {
  const char* name;
  bool differentCam;
};

void PrintTo(const MappingCase& mapping, std::ostream* out) { *out << mapping.name; }

class WalkSteererMappingTest : public testing::TestWithParam<MappingCase> {};

TEST_P(WalkSteererMappingTest, WalksRoundTheWallIntoThePadAndLetsGo) {
  WalkShop walk;
  walk.shop.movement->DifferentCam = GetParam().differentCam;
  walk.steerer.Start(*walk.pad);
  // About 8 m round the wall at 5 m/s.
  EXPECT_EQ(walk.WalkFor(3.0f), WalkState::Arrived);
  EXPECT_TRUE(walk.PlayerInPad());
  EXPECT_EQ(walk.shop.stick->Direction(), Vec2(0.0f));
  // Let go, the player stays where it arrived.
  const Vec3 there = walk.shop.PlayerNode().Position();
  walk.shop.Frames(10, kFrame);
  EXPECT_EQ(walk.shop.PlayerNode().Position(), there);
}

INSTANTIATE_TEST_SUITE_P(Mappings, WalkSteererMappingTest,
                         testing::Values(MappingCase{"UsualCamera", false}, MappingCase{"FirstRunCamera", true}),
                         [](const testing::TestParamInfo<MappingCase>& mapping) { return mapping.param.name; });

TEST(WalkSteererTest, ATargetWithoutAVolumeIsReachedNearItsPosition) {
  WalkShop walk;
  SceneObject& mark = walk.shop.scene.CreateObject("Mark");
  mark.Node().SetLocalPosition({-2.0f, 0.0f, 3.0f});
  walk.steerer.Start(mark);
  EXPECT_EQ(walk.WalkFor(3.0f), WalkState::Arrived);
  const Vec3 position = walk.shop.PlayerNode().Position();
  EXPECT_LE(glm::length(Vec2(position.x, position.z) - Vec2(-2.0f, 3.0f)), WalkTarget::kNearDistance);
}

TEST(WalkSteererTest, APadWalledInOnAllSidesHasNoWayAndTheStickRests) {
  WalkShop walk;
  walk.AddBox("North", {6.0f, 0.0f, 2.0f}, {4.5f, 2.0f, 0.5f});
  walk.AddBox("South", {6.0f, 0.0f, -2.0f}, {4.5f, 2.0f, 0.5f});
  walk.AddBox("East", {8.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 4.5f});
  walk.AddBox("West", {4.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 4.5f});
  walk.steerer.Start(*walk.pad);
  EXPECT_EQ(walk.WalkFor(1.0f), WalkState::NoWay);
  EXPECT_EQ(walk.shop.stick->Direction(), Vec2(0.0f));
  EXPECT_EQ(walk.shop.PlayerNode().Position(), Vec3(0.0f));
}

// Volumes far larger or farther than any floor: the walk's first frame ends (a float stepped
// across a billion metres by a cell would never reach the end) and no cell number overflows. A
// volume within reach is walked into; one past the floor the grid holds has no way to it.
struct FarVolume {
  const char* name;
  Vec3 position;
  Vec3 size;
  WalkState state;
};

void PrintTo(const FarVolume& volume, std::ostream* out) { *out << volume.name; }

class WalkSteererFarVolumeTest : public testing::TestWithParam<FarVolume> {};

TEST_P(WalkSteererFarVolumeTest, TheFirstFrameEndsAndTheWalkEndsSensibly) {
  WalkShop walk;
  SceneObject& huge = walk.shop.scene.CreateObject("Huge");
  huge.Node().SetLocalPosition(GetParam().position);
  huge.AddComponent<TriggerVolume>().size = GetParam().size;
  walk.shop.scene.Step(kFrame);
  walk.steerer.Start(huge);
  EXPECT_EQ(walk.WalkFor(1.0f), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, WalkSteererFarVolumeTest,
    testing::Values(FarVolume{"BillionMetresLong", {3.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1e9f}, WalkState::Arrived},
                    FarVolume{"LargestFloat", {3.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 3e38f}, WalkState::Arrived},
                    FarVolume{"CentreBeyondAnInt", {2.1e9f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, WalkState::NoWay}),
    [](const testing::TestParamInfo<FarVolume>& volume) { return volume.param.name; });

TEST(WalkSteererTest, WaitsWhileTheControlsAreHiddenAndGoesOnAfter) {
  WalkShop walk;
  PanelGroup& controls = walk.shop.stick->Object().AddComponent<PanelGroup>();
  controls.interactable = false;
  walk.steerer.Start(*walk.pad);
  // Far longer than the walk would take and than the wait that counts as stuck.
  EXPECT_EQ(walk.WalkFor(5.0f), WalkState::Walking);
  EXPECT_EQ(walk.shop.PlayerNode().Position(), Vec3(0.0f));
  EXPECT_EQ(walk.shop.stick->Direction(), Vec2(0.0f));

  controls.interactable = true;
  EXPECT_EQ(walk.WalkFor(3.0f), WalkState::Arrived);
}

TEST(WalkSteererTest, PlansAgainWhenABoxAppearsAcrossTheWay) {
  WalkShop walk;
  walk.steerer.Start(*walk.pad);
  EXPECT_EQ(walk.WalkFor(0.3f), WalkState::Walking);
  // A long box between the player and the whole way it planned round the wall's north end
  // and its south end.
  const Vec3 player = walk.shop.PlayerNode().Position();
  walk.AddBox("Crate", {player.x + 1.0f, 0.0f, 0.0f}, {0.4f, 2.0f, 7.0f});
  // About 9.5 m round the crate: no time lost pushing against it first.
  EXPECT_EQ(walk.WalkFor(2.6f), WalkState::Arrived);
  EXPECT_TRUE(walk.PlayerInPad());
}

TEST(WalkSteererTest, PlansAgainWhenItMakesNoHeadwayAgainstABoxThatMovedIntoTheWay) {
  WalkShop walk;
  walk.steerer.Start(*walk.pad);
  EXPECT_EQ(walk.WalkFor(0.3f), WalkState::Walking);
  // The same boxes as when it planned, but the wall now stands long across the way.
  const Vec3 player = walk.shop.PlayerNode().Position();
  walk.wall->Node().SetLocalPosition({player.x + 1.0f, 0.0f, player.z});
  walk.wall->GetComponent<SolidBox>()->size = {0.5f, 2.0f, 9.0f};
  EXPECT_EQ(walk.WalkFor(WalkSteerer::kStuckSeconds + 4.0f), WalkState::Arrived);
  EXPECT_TRUE(walk.PlayerInPad());
}

TEST(WalkSteererTest, FollowingAPlanAllocatesNothing) {
  WalkShop walk;
  const PlayerRig rig = walk.Rig();
  walk.steerer.Start(*walk.pad);
  walk.steerer.Update(walk.shop.scene, rig);  // plans
  std::size_t allocations = 0;
  while (walk.steerer.State() == WalkState::Walking) {
    walk.shop.scene.Step(kFrame);
    const std::size_t before = heap::HeapAllocations();
    walk.steerer.Update(walk.shop.scene, rig);
    allocations += heap::HeapAllocations() - before;
  }
  EXPECT_EQ(walk.steerer.State(), WalkState::Arrived);
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace larkspin
