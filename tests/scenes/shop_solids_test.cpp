// The shop's solid props and walls: the player walking into one stops at its face, and no solid
// stands so close to a pad, pick-up, spot or tutorial trigger that the player could not stand on
// every part of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "economy/cash_lerp_trigger.h"
#include "economy/collect_money_trigger.h"
#include "economy/item_unlocker.h"
#include "items/item_stack_holder.h"
#include "platform/triggers/character_mover.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/triggers/solid_box.h"
#include "platform/triggers/solid_box_set.h"
#include "platform/triggers/trigger_volume.h"
#include "player/container_trigger.h"
#include "player/player_activities.h"
#include "player/player_movement.h"
#include "production/machine_activities.h"
#include "production/trash_bin.h"
#include "scenes/shop_fixture.h"
#include "tutorial/tutorial_trigger.h"

namespace larkspin {
namespace {

// A rectangle of floor, world x and z.
struct FloorRect {
  Vec2 min;
  Vec2 max;
  bool Overlaps(const FloorRect& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  FloorRect Grown(float by) const { return {min - Vec2(by), max + Vec2(by)}; }
};

FloorRect Footprint(const SolidBox& box) {
  const BoxFootprint foot = box.Footprint();
  const Vec2 reach = glm::abs(foot.axisX) * foot.halfExtents.x + glm::abs(foot.axisZ) * foot.halfExtents.y;
  return {foot.center - reach, foot.center + reach};
}

FloorRect Footprint(const TriggerVolume& volume) {
  const PlacedShape placed = volume.PlacedInWorld();
  const Vec3 half = AlignedHalfExtents(placed);
  return {Vec2(placed.center.x - half.x, placed.center.z - half.z),
          Vec2(placed.center.x + half.x, placed.center.z + half.z)};
}

// A volume the player is meant to stand in.
bool IsPlayersVolume(const SceneObject& object) {
  return object.GetComponent<ContainerTrigger>() || object.GetComponent<MachineActivities>() ||
         object.GetComponent<CollectMoneyTrigger>() || object.GetComponent<CashLerpTrigger>() ||
         object.GetComponent<ItemUnlocker>() || object.GetComponent<TutorialTrigger>();
}

void CollectPlayersVolumes(SceneNode& node, std::vector<const TriggerVolume*>& out) {
  if (const auto* volume = node.Object().GetComponent<TriggerVolume>(); volume && IsPlayersVolume(node.Object()))
    out.push_back(volume);
  for (SceneNode* child : node.Children()) CollectPlayersVolumes(*child, out);
}

constexpr std::array<std::string_view, 7> kUnlockGroups{
    "Unlock_DiamondTable", "Unlock_RingMachine", "Unlock_RingTable",  "Unlock_Trolley",
    "Unlock_CrownMachine", "Unlock_CrownTable",  "Unlock_SecondStonePile"};

class ShopSolids : public test::ShopFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loaded);
    scene.Step(test::kFrame);
    // The usual camera's stick: up walks towards the street, right walks east.
    Get<PlayerMovement>("Player")->DifferentCam = false;
  }
  void OpenEverything() {
    for (std::string_view group : kUnlockGroups) Object(group).SetActive(true);
    Object("Unlock_Lounge").SetActive(true);
    for (SceneNode* spot : Object("Spots").Node().Children()) spot->Object().SetActive(true);
    for (SceneNode* step : Object("Tutorial").Node().Children()) step->Object().SetActive(true);
  }
  // Where the player ends after walking from `start` with the stick held at `stick`.
  Vec3 Walk(Vec3 start, Vec2 stick, float seconds) {
    Player().SetPosition(start);
    auto& joystick = *Get<OnScreenJoystick>("HUD/GamePlay/Joystick");
    joystick.SetInput(stick.x, stick.y);
    Run(seconds);
    joystick.Release();
    return Player().Position();
  }
  float PlayerRadius() const { return Get<CharacterMover>("Player")->radius; }
};

TEST_F(ShopSolids, EveryPadSpotAndTriggerLeavesRoomForThePlayerAllRound) {
  OpenEverything();
  std::vector<const TriggerVolume*> volumes;
  CollectPlayersVolumes(scene.RootNode(), volumes);
  const float reach = PlayerRadius();
  const auto& boxes = scene.System<SolidBoxSet>().Boxes();
  ASSERT_FALSE(boxes.empty());
  std::vector<std::string> checked;
  for (const TriggerVolume* volume : volumes) {
    checked.push_back(volume->Object().Name());
    const FloorRect room = Footprint(*volume).Grown(reach);
    for (const SolidBox* box : boxes)
      EXPECT_FALSE(Footprint(*box).Overlaps(room))
          << box->Object().Name() << " crowds " << volume->Object().Name();
  }
  // The walk found the volumes of every kind.
  for (std::string_view name : {"StonePickUp", "PressStation", "PressPickUp", "CrownMachinePickUp",
                                "DiamondTableStation", "CrownTableCash", "Spot_Trolley", "Spot_Lounge",
                                "StonePile2PickUp", "Trigger"})
    EXPECT_NE(std::find(checked.begin(), checked.end(), name), checked.end()) << name;
}

struct PushCase {
  std::string_view name;
  Vec3 start;
  Vec2 stick;
  // The face the player walks into, on the axis it walks along (x when the stick is sideways).
  float face;
};

class PushIntoSolid : public ShopSolids, public testing::WithParamInterface<PushCase> {};

TEST_P(PushIntoSolid, StopsThePlayerAtItsFace) {
  const PushCase& push = GetParam();
  Object("Unlock_DiamondTable").SetActive(true);
  const Vec3 end = Walk(push.start, push.stick, 2.0f);
  const bool alongX = push.stick.x != 0.0f;
  const float expected = push.face + (push.stick.x + push.stick.y > 0.0f ? -PlayerRadius() : PlayerRadius());
  EXPECT_NEAR(alongX ? end.x : end.z, expected, 0.05f);
  // Straight at a face, the player does not slide along it.
  EXPECT_NEAR(alongX ? end.z : end.x, alongX ? push.start.z : push.start.x, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shop, PushIntoSolid,
                         testing::Values(PushCase{"PressFromItsStation", {-5.8f, 0.0f, -4.0f}, {0.0f, -1.0f}, -5.2f},
                                         PushCase{"PileFromItsPickUp", {-9.0f, 0.0f, -3.2f}, {0.0f, -1.0f}, -4.5f},
                                         PushCase{"TableFromItsStation", {-6.0f, 0.0f, 4.0f}, {0.0f, 1.0f}, 5.2f},
                                         PushCase{"BinFromTheWest", {8.0f, 0.0f, 0.0f}, {1.0f, 0.0f}, 9.5f},
                                         PushCase{"WestWall", {-9.0f, 0.0f, -0.5f}, {-1.0f, 0.0f}, -12.0f},
                                         PushCase{"StreetWall", {2.0f, 0.0f, 6.0f}, {0.0f, 1.0f}, 8.0f}),
                         [](const testing::TestParamInfo<PushCase>& param) { return std::string(param.param.name); });

TEST_F(ShopSolids, APropStandsInTheWayOnlyOnceItIsUnlocked) {
  const Vec3 start{2.0f, 0.0f, -4.0f};
  // Before the ring machine is bought its corner is open floor, up to the workshop wall.
  EXPECT_NEAR(Walk(start, {0.0f, -1.0f}, 2.0f).z, -8.0f + PlayerRadius(), 0.05f);
  Object("Unlock_RingMachine").SetActive(true);
  EXPECT_NEAR(Walk(start, {0.0f, -1.0f}, 2.0f).z, -5.2f + PlayerRadius(), 0.05f);
}

TEST_F(ShopSolids, APlayerWalkingIntoTheBinStillDropsItsLoadThere) {
  PlacePlayerAt("StonePickUp");
  const auto& back = *Get<PlayerActivities>("Player")->itemStackHold;
  ASSERT_TRUE(RunUntil(3.0f, [&] { return back.IsStackFull(); }));
  Walk({8.0f, 0.0f, 0.0f}, {1.0f, 0.0f}, 4.0f);
  EXPECT_EQ(back.GetTotalCollectedItems(), 0);
  // Every stone reached the bin's inner volume, which takes it out of the heap.
  EXPECT_EQ(Get<ItemStackHolder>("TrashBin/Heap")->GetTotalCollectedItems(), 0);
}

}  // namespace
}  // namespace larkspin
