// The trolley's round: loading, riding in on its clip, unloading at the volume on its way, and
// riding back.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/sequences/character_animator.h"
#include "platform/sequences/two_point_clip.h"
#include "production/perform_activity.h"
#include "production/trolley_controller.h"
#include "production_shop.h"

namespace larkspin {
namespace {

using test::ProductionShop;

// Frames that divide the trolley's 0.05 s pace, so that every wait ends on time.
constexpr float kFrame = 0.01f;

constexpr std::int32_t kTrolleyIn = CharacterAnimator::ParameterHandle("TrolleyIn");
const Vec3 kStartPoint{0, 0, 0};
const Vec3 kUnloadingPoint{0, 0, 10};

struct Trolley {
  TrolleyController* controller = nullptr;
  CharacterAnimator* animator = nullptr;
  ItemStackHolder* load = nullptr;
  ItemStackHolder* pile = nullptr;

  int Loaded() const { return load->GetTotalCollectedItems(); }
  bool In() const { return animator->GetBool(kTrolleyIn); }
};

// A trolley carrying `limit` stones that rides in 1 s from the start point to the unloading
// point, and a pile with room for `room` beside that point.
Trolley AddTrolley(Scene& scene, int limit, int room) {
  Trolley built;
  Scene::BuildScope build(scene);
  SceneObject& trolley = scene.CreateObject("Trolley");
  trolley.AddComponent<TriggerVolume>();
  built.animator = &trolley.AddComponent<CharacterAnimator>();
  built.animator->boolParameters = {"TrolleyIn"};
  auto& ride = trolley.AddComponent<TwoPointClip>();
  ride.parameter = "TrolleyIn";
  ride.outPosition = kStartPoint;
  ride.inPosition = kUnloadingPoint;
  ride.duration = 1.0f;
  SceneObject& load = scene.CreateObject("Load", &trolley);
  load.Node().SetLocalPosition({0, 1, 0});
  built.load = &load.AddComponent<ItemStackHolder>();
  built.load->maxStackSize = 10;
  built.pile = &test::AddStack(scene, "Pile", kUnloadingPoint + Vec3(3, 0, 0), room);
  built.controller = &trolley.AddComponent<TrolleyController>();
  built.controller->trolleyLimit = limit;
  built.controller->trolleyStackHolderScript = built.load;
  built.controller->unloadStackHolderScript = built.pile;
  test::AddZone(scene, "Unloading", kUnloadingPoint, 1.0f).AddComponent<PerformActivity>();
  return built;
}

float StepUntilAskedToUnload(ProductionShop& shop, const Trolley& trolley) {
  for (int frame = 0; frame < 500 && !trolley.controller->startedUnloading; ++frame) shop.scene.Step(kFrame);
  EXPECT_TRUE(trolley.controller->startedUnloading);
  return shop.scene.Time();
}

TEST(TrolleyControllerTest, TheTrolleyLoadsATenthApartAndRidesInAfterAPause) {
  ProductionShop shop(8);
  shop.frameTime = kFrame;
  const Trolley trolley = AddTrolley(shop.scene, 6, 10);
  const auto changes = shop.Changes(0.0f, 1.6f, [&] { return std::make_pair(trolley.Loaded(), trolley.In()); });
  // Started when it came to life, at 0 s.
  std::vector<std::pair<float, std::pair<int, bool>>> expected;
  for (int i = 1; i <= 6; ++i) expected.push_back({0.1f * static_cast<float>(i), {i, false}});
  expected.push_back({0.7f + 0.8f, {6, true}});
  ASSERT_EQ(changes.size(), expected.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_NEAR(changes[i].time, expected[i].first, 1e-3f) << "change " << i;
    EXPECT_EQ(changes[i].value, expected[i].second) << "change " << i;
  }
}

// The shop switches a trolley off at launch until its spot is paid, and unlocking switches it on.
TEST(TrolleyControllerTest, ATrolleySwitchedOnAfterItsFirstFrameStartsItsRoundThen) {
  ProductionShop shop(8);
  shop.frameTime = kFrame;
  const Trolley trolley = AddTrolley(shop.scene, 6, 10);
  SceneObject& object = trolley.controller->Object();
  shop.scene.Step(kFrame);
  object.SetActive(false);
  shop.RunFor(5.0f);
  EXPECT_EQ(trolley.Loaded(), 0);

  const float unlocked = shop.scene.Time();
  object.SetActive(true);
  const auto loads = shop.Changes(unlocked, unlocked + 1.6f, [&] { return trolley.Loaded(); });
  ASSERT_EQ(loads.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(loads[static_cast<std::size_t>(i)].time, 0.1f * static_cast<float>(i + 1), 1e-3f);
  EXPECT_TRUE(trolley.In());
  shop.RunFor(3.0f);
  EXPECT_EQ(trolley.pile->GetTotalCollectedItems(), 6);
}

// However often it is switched off and on, mid-load or mid-unload, one round runs: the trolley
// never carries more than its six, and every stone it takes reaches the pile.
TEST(TrolleyControllerTest, SwitchedOffAndOnAgainTheTrolleyRunsOneRoundAtATime) {
  ProductionShop shop(40);
  shop.frameTime = kFrame;
  const Trolley trolley = AddTrolley(shop.scene, 6, 40);
  SceneObject& object = trolley.controller->Object();
  int most = 0;
  const auto run = [&](float seconds) {
    const float end = shop.scene.Time() + seconds;
    while (shop.scene.Time() + 1e-4f < end) {
      shop.scene.Step(kFrame);
      most = std::max(most, trolley.Loaded());
    }
  };
  for (const float at : {0.35f, 1.9f, 0.2f}) {
    run(at);
    trolley.controller->SetEnabled(false);
    run(0.5f);
    trolley.controller->SetEnabled(true);
    run(at);
    object.SetActive(false);
    run(0.5f);
    object.SetActive(true);
  }
  run(30.0f);
  EXPECT_LE(most, 6);
  EXPECT_EQ(shop.InUse("Stone1"), trolley.pile->GetTotalCollectedItems() + trolley.Loaded());
  // A round lasts about 6.8 s: 0.1 + 0.6 + 0.8 loading, 1 riding in, 1.3 unloading, 3 back.
  EXPECT_GE(trolley.pile->GetTotalCollectedItems(), 3 * 6);
}

// A trolley bought in the shop comes to life inside its unloading volume, both shrunk onto one
// point as the unlocked group grows into view: that is no arrival, and it loads and rides in first.
TEST(TrolleyControllerTest, AVolumeTheTrolleyLoadsInIsNoArrival) {
  ProductionShop shop(8);
  shop.frameTime = kFrame;
  const Trolley trolley = AddTrolley(shop.scene, 6, 10);
  {
    Scene::BuildScope build(shop.scene);
    test::AddZone(shop.scene, "Unloading at the start", kStartPoint, 1.0f).AddComponent<PerformActivity>();
  }
  shop.RunUntil(2.5f);
  EXPECT_EQ(trolley.Loaded(), 6);
  EXPECT_EQ(trolley.pile->GetTotalCollectedItems(), 0);
  // In at 1.5 s, there 1 s later, the stones out from half a second after the arrival.
  shop.RunUntil(3.5f);
  EXPECT_EQ(trolley.pile->GetTotalCollectedItems(), 6);
}

struct Unloading {
  const char* name;
  int limit;
  std::vector<float> stonesLeave;  // after the unload request
  float ridesOut;
};

class TrolleyUnloadingTest : public testing::TestWithParam<Unloading> {};

TEST_P(TrolleyUnloadingTest, StonesLeaveAfterHalfASecondThenOneATwentiethAndTheTrolleyRidesBack) {
  const Unloading& unloading = GetParam();
  ProductionShop shop(8);
  shop.frameTime = kFrame;
  const Trolley trolley = AddTrolley(shop.scene, unloading.limit, 10);
  const float request = StepUntilAskedToUnload(shop, trolley);

  std::vector<float> leave;
  float ridesOut = -1.0f;
  int loaded = trolley.Loaded();
  while (shop.scene.Time() < request + 2.0f) {
    shop.scene.Step(kFrame);
    // An arrival signalled again changes nothing.
    if (std::abs(shop.scene.Time() - request - 0.3f) < 1e-4f) trolley.controller->CallUnloadEvent();
    if (trolley.Loaded() < loaded) leave.push_back(shop.scene.Time() - request);
    loaded = trolley.Loaded();
    if (ridesOut < 0.0f && !trolley.In()) ridesOut = shop.scene.Time() - request;
  }
  ASSERT_EQ(leave.size(), unloading.stonesLeave.size());
  for (std::size_t i = 0; i < leave.size(); ++i) EXPECT_NEAR(leave[i], unloading.stonesLeave[i], 1e-3f) << i;
  EXPECT_NEAR(ridesOut, unloading.ridesOut, 1e-3f);
  EXPECT_EQ(trolley.pile->GetTotalCollectedItems(), unloading.limit);

  // Home 1 s after turning back; 2.5 s after turning back it loads for the next trip.
  shop.RunUntil(request + unloading.ridesOut + 1.0f);
  EXPECT_TRUE(test::Near(trolley.controller->Node().Position(), kStartPoint, 1e-4f));
  EXPECT_TRUE(trolley.controller->startedUnloading);
  shop.RunUntil(request + unloading.ridesOut + 2.5f + 0.11f);
  EXPECT_EQ(trolley.Loaded(), unloading.limit > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Trips, TrolleyUnloadingTest,
                         testing::Values(Unloading{"SixStones", 6, {0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.75f}, 1.3f},
                                         Unloading{"Empty", 0, {}, 1.0f}),
                         [](const testing::TestParamInfo<Unloading>& param) { return std::string(param.param.name); });

TEST(TrolleyControllerTest, AFullPileHoldsTheTrolleyUntilItHasRoomAgain) {
  ProductionShop shop(8);
  shop.frameTime = kFrame;
  const Trolley trolley = AddTrolley(shop.scene, 6, 4);
  const float request = StepUntilAskedToUnload(shop, trolley);
  shop.RunUntil(request + 3.0f);
  EXPECT_EQ(trolley.pile->GetTotalCollectedItems(), 4);
  EXPECT_EQ(trolley.Loaded(), 2);
  EXPECT_TRUE(trolley.In());

  for (int i = 0; i < 2; ++i) trolley.pile->GetRemoveItem()->SetParent(nullptr, true);
  const float room = shop.scene.Time();
  // The trolley looks every 0.05 s, from wherever its last look was.
  const std::vector<float> times = shop.ChangeTimes(room, room + 0.2f, [&] { return trolley.Loaded(); });
  ASSERT_EQ(times.size(), 2u);
  EXPECT_LE(times[0], 0.05f + 1e-3f);
  EXPECT_NEAR(times[1] - times[0], 0.05f, 1e-3f);
  shop.RunFor(0.6f);
  EXPECT_FALSE(trolley.In());
}

}  // namespace
}  // namespace larkspin
