// The shop's tutorial: its steps stand on the pads of the first loop in the order a new player
// meets them, and a player doing that loop ends every step, from the first glide to the ring
// machine's spot.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "economy/cash_manager.h"
#include "economy/item_unlocker.h"
#include "progress/preference_keys.h"
#include "items/item_stack_holder.h"
#include "platform/ui/scene_camera.h"
#include "platform/triggers/trigger_volume.h"
#include "player/camera_follow.h"
#include "player/player_activities.h"
#include "player/player_movement.h"
#include "scenes/shop_fixture.h"
#include "tutorial/game_tutorial_script.h"
#include "tutorial/tutorial_step.h"
#include "tutorial/tutorial_trigger.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

namespace keys = preference_keys;
using Holdtype = TutorialTrigger::Holdtype;

struct StepCase {
  std::string_view step;
  // Where the player does the errand.
  std::string_view pad;
  // How the step ends: its trigger's wait, or nothing when the pad is an unlock spot.
  std::optional<Holdtype> holdtype;
};

constexpr std::array<StepCase, 8> kSteps{{
    {"Tutorial/Step0_GoToStonePile", "StonePickUp", Holdtype::None},
    {"Tutorial/Step1_FillBack", "StonePickUp", Holdtype::StackFilled},
    {"Tutorial/Step2_LoadPress", "PressStation", Holdtype::StackEmpty},
    {"Tutorial/Step3_TakeDiamonds", "PressPickUp", Holdtype::StackFilled},
    {"Tutorial/Step4_OpenDiamondTable", "Spots/Spot_DiamondTable", std::nullopt},
    {"Tutorial/Step5_LoadDiamondTable", "Unlock_DiamondTable/DiamondTableStation", Holdtype::StackEmpty},
    {"Tutorial/Step6_CollectMoney", "Unlock_DiamondTable/DiamondTableCash", Holdtype::StackEmpty},
    {"Tutorial/Step7_OpenRingMachine", "Spots/Spot_RingMachine", std::nullopt},
}};

Vec2 Floor(Vec3 point) { return {point.x, point.z}; }

// Where the view of a node meets the floor.
Vec2 LookedAt(const SceneNode& view) {
  const Vec3 forward = view.Forward();
  const float distance = -view.Position().y / forward.y;
  return Floor(view.Position() + forward * distance);
}

class TutorialScene : public test::ShopFixture {
 protected:
  std::int32_t SavedStep() const { return keys::Read(recorded.preferences, keys::gameTutorial); }
  std::int32_t Cash() const { return CashManager::Instance->GetTotalCash(); }
  ItemStackHolder& Stack(std::string_view path) const { return *Get<ItemStackHolder>(path); }
};

TEST_F(TutorialScene, ItsStepsStandOnThePadsOfTheFirstLoopInOrder) {
  ASSERT_TRUE(loaded);
  scene.Step(test::kFrame);
  const GameTutorialScript& tutorial = *GameTutorialScript::Instance;
  ASSERT_EQ(tutorial.steps.size(), kSteps.size());

  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    const StepCase& expected = kSteps[i];
    SCOPED_TRACE(expected.step);
    SceneObject& stepObject = Object(expected.step);
    EXPECT_EQ(tutorial.steps[i], stepObject.GetComponent<TutorialStep>());
    EXPECT_FALSE(stepObject.ActiveInScene()) << "a step shows only once played";

    const SceneNode& pad = Object(expected.pad).Node();
    // The glide's view is centred on the pad, and the step's markers stand upright on it.
    EXPECT_LT(glm::distance(LookedAt(stepObject.Node()), Floor(pad.Position())), 0.5f);
    const SceneNode& ground = stepObject.Node().Child(0);
    EXPECT_LT(glm::distance(Floor(ground.Position()), Floor(pad.Position())), 0.01f);
    EXPECT_LT(glm::length(ground.Up() - Vec3(0.0f, 1.0f, 0.0f)), 1e-3f);
    EXPECT_LT(glm::length(ground.Forward() - Vec3(0.0f, 0.0f, 1.0f)), 1e-3f);

    const auto* trigger = stepObject.GetComponentInChildren<TutorialTrigger>(true);
    if (!expected.holdtype) {
      // Paying the spot ends the step; a trigger as well would end two steps.
      EXPECT_EQ(trigger, nullptr);
      EXPECT_TRUE(Get<ItemUnlocker>(expected.pad)->isTutorialStep);
      continue;
    }
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->tutorialStep, tutorial.steps[i]);
    EXPECT_EQ(trigger->holdtype, *expected.holdtype);
    EXPECT_EQ(trigger->waitForAction, *expected.holdtype != Holdtype::None);
    // The trigger covers the pad, so a player doing the errand walks into both at once.
    const PlacedShape volume = trigger->Object().GetComponent<TriggerVolume>()->PlacedInWorld();
    const PlacedShape padVolume = Get<TriggerVolume>(expected.pad)->PlacedInWorld();
    EXPECT_LT(glm::distance(volume.center, padVolume.center), 0.01f);
    EXPECT_LT(glm::distance(AlignedHalfExtents(volume), AlignedHalfExtents(padVolume)), 0.01f);
    if (*expected.holdtype == Holdtype::StackFilled) {
      ASSERT_NE(trigger->Arrow, nullptr);
      EXPECT_FALSE(trigger->Arrow->ActiveSelf()) << "the arrow shows only while the back fills";
    }
  }

  // Any other spot paid during the tutorial would end whichever step is showing.
  for (SceneNode* spot : Object("Spots").Node().Children()) {
    const std::string& name = spot->Object().Name();
    const bool isStep = name == "Spot_DiamondTable" || name == "Spot_RingMachine";
    EXPECT_EQ(spot->Object().GetComponent<ItemUnlocker>()->isTutorialStep, isStep) << name;
  }
}

TEST_F(TutorialScene, APlayerDoingTheFirstLoopEndsEveryStep) {
  ASSERT_TRUE(loaded);
  scene.Step(test::kFrame);
  const GameTutorialScript& tutorial = *GameTutorialScript::Instance;
  const auto showing = [&](std::size_t step) { return tutorial.steps[step]->Object().ActiveInScene(); };
  const auto reaches = [&](std::int32_t step, float seconds) {
    return RunUntil(seconds, [&] { return SavedStep() == step; });
  };
  ASSERT_EQ(Cash(), 75);
  UIManager::instance->PlayBtn();
  EXPECT_TRUE(showing(0));

  // At the pile the walk there ends, and two stones later the stone step.
  PlacePlayerAt("StonePickUp");
  ASSERT_TRUE(reaches(2, 2.0f));
  EXPECT_TRUE(showing(2));
  const auto& back = *Get<PlayerActivities>("Player")->itemStackHold;
  ASSERT_TRUE(RunUntil(3.0f, [&] { return back.IsStackFull(); }));

  PlacePlayerAt("PressStation");
  ASSERT_TRUE(reaches(3, 2.0f));
  EXPECT_EQ(back.GetTotalCollectedItems(), 0) << "the step ends once the back is unloaded";
  ASSERT_TRUE(RunUntil(30.0f, [&] { return Stack("PressOutput").GetTotalCollectedItems() >= 2; }));

  PlacePlayerAt("PressPickUp");
  ASSERT_TRUE(reaches(4, 2.0f));
  // Every stone comes out as a diamond; the player takes them all.
  ASSERT_TRUE(RunUntil(30.0f, [&] { return back.GetTotalCollectedItems() == back.maxStackSize; }));

  PlacePlayerAt("Spots/Spot_DiamondTable");
  ASSERT_TRUE(reaches(5, 4.0f));
  EXPECT_TRUE(Object("Unlock_DiamondTable").ActiveInScene());
  EXPECT_EQ(Cash(), 25);
  // The table and its pads grow into place.
  Run(1.0f);

  PlacePlayerAt("Unlock_DiamondTable/DiamondTableStation");
  ASSERT_TRUE(reaches(6, 2.0f));
  ASSERT_TRUE(RunUntil(2.0f, [&] { return back.GetTotalCollectedItems() == 0; }));

  // Stay off the cash pad until the first customer has laid all of its notes.
  ItemStackHolder& money = Stack("Unlock_DiamondTable/DiamondTableMoney");
  ASSERT_TRUE(RunUntil(60.0f, [&] { return money.GetTotalCollectedItems() > 0; }));
  Run(3.0f);
  const std::int32_t notes = money.GetTotalCollectedItems();
  PlacePlayerAt("Unlock_DiamondTable/DiamondTableCash");
  ASSERT_TRUE(reaches(7, 2.0f));
  ASSERT_TRUE(RunUntil(static_cast<float>(notes) * 0.05f + 1.0f, [&] { return money.GetTotalCollectedItems() == 0; }));
  EXPECT_EQ(Cash(), 25 + 2 * notes);

  // The ring machine's price, saved up over a few more loops.
  const std::int32_t price = Get<ItemUnlocker>("Spots/Spot_RingMachine")->requiredPrice;
  if (Cash() < price) CashManager::Instance->AddCash(price - Cash());
  const std::int32_t savings = Cash();
  PlacePlayerAt("Spots/Spot_RingMachine");
  ASSERT_TRUE(reaches(8, 6.0f));
  EXPECT_EQ(tutorial.curTutorialIndex, 8);
  EXPECT_TRUE(Object("Unlock_RingMachine").ActiveInScene());
  EXPECT_EQ(Cash(), savings - price);
  for (std::size_t i = 0; i < kSteps.size(); ++i) EXPECT_FALSE(showing(i)) << kSteps[i].step;
}

TEST_F(TutorialScene, TheFirstRunViewFacesThePileUntilTheStoneStepPutsTheUsualViewBack) {
  ASSERT_TRUE(loaded);
  scene.Step(test::kFrame);
  SceneNode& camera = Object("MainCamera").Node();
  const auto& follow = *Get<CameraFollow>("MainCamera");
  const auto& movement = *Get<PlayerMovement>("Player");
  // A new player looks west, along the first walk, with the player in the middle of the view.
  EXPECT_TRUE(movement.DifferentCam);
  EXPECT_LT(glm::distance(LookedAt(camera), Floor(Player().Position())), 0.5f);
  EXPECT_LT(camera.Forward().x, -0.5f);

  UIManager::instance->PlayBtn();
  PlacePlayerAt("StonePickUp");
  // The stone step's glide, to its end.
  Run(8.0f);
  EXPECT_FALSE(movement.DifferentCam);
  EXPECT_EQ(follow.offSet, Vec3(0.0f, 12.0f, -9.0f));
  EXPECT_LT(glm::distance(LookedAt(camera), Floor(Player().Position())), 1.5f);
  EXPECT_GT(camera.Forward().z, 0.5f);
  EXPECT_EQ(keys::Read(recorded.preferences, keys::FirstTime), 1);
}

}  // namespace
}  // namespace larkspin
