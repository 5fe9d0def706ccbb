/*
 * Checks when a ContainerTrigger takes items from a pile, when it gives up, and what feedback the
 * player gets. PickUpShop builds the scene with the player outside the volume; Enter moves the
 * player in and starts the clock, and Run steps frames and notes departures on that clock. Enter
 * therefore comes before Run, and successive Run calls continue the same visit. A table of visits
 * covers the pace, and the single tests after it cover the special endings and an empty source.
 */
#include "player/container_trigger.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "items/item_scene.h"
#include "player_scene.h"

namespace larkspin {
namespace {

using test::MakeItem;
using test::PlayerShop;

// One physics step per frame, so a volume reaction happens in the frame it is due.
constexpr float kFrame = 0.02f;
constexpr float kNever = std::numeric_limits<float>::infinity();
const Vec3 kAway{-10, 0, 0};

// A pick-up point at the origin handing out a pile beside it; the player waits away from it.
struct PickUpShop : PlayerShop {
  ContainerTrigger* point = nullptr;
  ItemStackHolder* source = nullptr;
  float entry = 0.0f;

  PickUpShop(int sourceItems, std::int32_t room, int carried) : PlayerShop(room, kAway) {
    {
      Scene::BuildScope build(scene);
      SceneObject& pointObject = scene.CreateObject("PickUp");
      pointObject.AddComponent<TriggerVolume>().size = {2, 2, 2};
      point = &pointObject.AddComponent<ContainerTrigger>();
      SceneObject& pile = scene.CreateObject("Pile");
      pile.Node().SetLocalPosition({2, 0, 0});
      source = &pile.AddComponent<ItemStackHolder>();
      source->maxStackSize = 10;
      point->itemStackHold = source;
    }
    for (int i = 0; i < sourceItems; ++i) AddToSource();
    for (int i = 0; i < carried; ++i) back->AddItem(&MakeItem(scene, ItemType::Stone).Node());
    // One frame passes with the player outside, so Enter is a real crossing into the volume and
    // not a start inside it.
    scene.Step(kFrame);
  }

  void AddToSource() { source->AddItem(&MakeItem(scene, ItemType::Stone).Node()); }
  bool Loading() const { return point->IsSequenceRunning("WaitAndLoad"); }
  float SinceEntry() const { return scene.Time() - entry; }

  void Enter() {
    PlayerNode().SetPosition({0, 0, 0});
    scene.Step(kFrame);
    // Read after the step, so time zero is the end of the frame in which the volume reacted; the
    // expected 0.3 s to the first item counts from here.
    entry = scene.Time();
    EXPECT_TRUE(Loading());
  }
  void Leave() {
    PlayerNode().SetPosition(kAway);
    scene.Step(kFrame);
  }
  // Steps until `seconds` after entry, leaving at `leaveAt`; answers when items left the source.
  std::vector<float> Run(float seconds, float leaveAt = kNever) {
    std::vector<float> departures;
    // The bound counts from entry, not from this call: Run(0.3f) followed by Run(0.32f) steps one
    // more frame. The tolerance, far below a frame, keeps rounding in the summed time from adding
    // an extra step.
    while (SinceEntry() < seconds - 1e-4f) {
      if (SinceEntry() >= leaveAt - 1e-4f) {
        // Leave steps a frame itself, so the loop goes back to test the time again, and clearing
        // leaveAt makes it happen once.
        Leave();
        leaveAt = kNever;
        continue;
      }
      const int before = source->GetTotalCollectedItems();
      scene.Step(kFrame);
      for (int i = source->GetTotalCollectedItems(); i < before; ++i) departures.push_back(SinceEntry());
    }
    return departures;
  }
};

// Lengths are compared first, which keeps the indexing in range. The 1e-3 s margin is a twentieth
// of a frame, so a departure one frame early or late fails.
testing::AssertionResult TimesNear(const std::vector<float>& actual, const std::vector<float>& expected) {
  bool same = actual.size() == expected.size();
  for (std::size_t i = 0; same && i < actual.size(); ++i) same = std::abs(actual[i] - expected[i]) < 1e-3f;
  if (same) return testing::AssertionSuccess();
  auto print = [](const std::vector<float>& times) {
    std::string text;
    for (const float t : times) text += (text.empty() ? "" : ", ") + std::to_string(t);
    return "{" + text + "}";
  };
  return testing::AssertionFailure() << "items left at " << print(actual) << ", expected " << print(expected);
}

struct VisitCase {
  const char* name;
  int sourceItems;
  std::int32_t room;
  int carried;
  float leaveAt;
  std::vector<float> departures;  // seconds after entry
  int leftInSource;
  bool stillLoading;
};

class ContainerTriggerVisitTest : public testing::TestWithParam<VisitCase> {};

TEST_P(ContainerTriggerVisitTest, HandsItemsOverAtItsPace) {
  const VisitCase& visit = GetParam();
  PickUpShop shop(visit.sourceItems, visit.room, visit.carried);
  shop.Enter();
  EXPECT_TRUE(TimesNear(shop.Run(1.5f, visit.leaveAt), visit.departures));
  EXPECT_EQ(shop.source->GetTotalCollectedItems(), visit.leftInSource);
  // No item may vanish on the way: with five in the source and room for two, 0 + 5 - 3 leaves 2 on
  // the back.
  EXPECT_EQ(shop.activities->TotalItemsInPlayerStack(), visit.carried + visit.sourceItems - visit.leftInSource);
  EXPECT_EQ(shop.Loading(), visit.stillLoading);
}

// The first item leaves 0.3 s after entry and the next ones 0.1 s apart. Running out of items
// leaves the sequence going, while a full player or an early exit ends it.
INSTANTIATE_TEST_SUITE_P(
    Visits, ContainerTriggerVisitTest,
    testing::Values(VisitCase{"ThreeItemsAndRoomForTen", 3, 10, 0, kNever, {0.3f, 0.4f, 0.5f}, 0, true},
                    VisitCase{"FiveItemsAndRoomForTwo", 5, 2, 0, kNever, {0.3f, 0.4f}, 3, false},
                    VisitCase{"AFullPlayerTakesNothing", 3, 2, 2, kNever, {}, 3, false},
                    VisitCase{"PassingThroughTakesNothing", 3, 10, 0, 0.2f, {}, 3, false}),
    [](const testing::TestParamInfo<VisitCase>& visit) { return visit.param.name; });

TEST(ContainerTriggerTest, AFullPlayerEndsTheSequenceAsSoonAsTheFirstWaitIsOver) {
  PickUpShop shop(3, 2, 2);
  shop.Enter();
  shop.Run(0.3f);
  EXPECT_TRUE(shop.Loading());
  shop.Run(0.3f + kFrame);
  EXPECT_FALSE(shop.Loading());
}

TEST(ContainerTriggerTest, FillingUpShowsThePlayersMarkerAtTheTopOfItsPile) {
  PickUpShop shop(5, 2, 0);
  shop.Enter();
  shop.Run(0.5f);
  EXPECT_TRUE(shop.marker->IsVisible());
  EXPECT_EQ(shop.marker->Node().LocalPosition(), shop.back->currentChildPos);
}

TEST(ContainerTriggerTest, AnEmptySourceKeepsBeingWatchedWhileThePlayerStays) {
  PickUpShop shop(0, 10, 0);
  shop.Enter();
  EXPECT_TRUE(shop.Run(1.0f).empty());
  EXPECT_TRUE(shop.Loading());

  shop.AddToSource();
  const std::vector<float> departures = shop.Run(1.2f);
  ASSERT_EQ(departures.size(), 1u);
  // The item arrived at 1.0 s, so it has to be gone within one 0.1 s interval; only the upper
  // bound is checked.
  EXPECT_LE(departures[0], 1.1f + 1e-3f);
  EXPECT_EQ(shop.activities->TotalItemsInPlayerStack(), 1);
  EXPECT_EQ(shop.recorded.audio.Played().size(), 1u);
  EXPECT_EQ(shop.recorded.haptics.Impacts().size(), 1u);

  shop.Leave();
  EXPECT_FALSE(shop.Loading());
  EXPECT_EQ(shop.point->playerActivities, shop.activities);  // the last player seen is kept
}

TEST(ContainerTriggerTest, EveryItemHandedOverComesWithAPopAndAVibration) {
  PickUpShop shop(3, 10, 0);
  shop.Enter();
  shop.Run(0.6f);
  EXPECT_EQ(shop.recorded.audio.Played().size(), 3u);
  EXPECT_EQ(shop.recorded.haptics.Impacts().size(), 3u);
}

TEST(ContainerTriggerTest, APlayerWithoutItsActivitiesTakesNothing) {
  PickUpShop shop(3, 10, 0);
  {
    Scene::BuildScope build(shop.scene);
    SceneObject& stranger = shop.scene.CreateObject("Stranger");
    // The tag and a volume are enough to start the sequence, but with no PlayerActivities to hand
    // items to, it ends by itself and the pile stays whole.
    stranger.SetTag(tags::Player);
    stranger.Node().SetLocalPosition(kAway);
    stranger.AddComponent<TriggerVolume>();
  }
  shop.scene.Step(kFrame);
  shop.scene.Find("Stranger")->Node().SetPosition({0, 0, 0});
  shop.scene.Step(kFrame);
  shop.entry = shop.scene.Time();
  EXPECT_TRUE(shop.Loading());
  EXPECT_TRUE(shop.Run(1.0f).empty());
  EXPECT_FALSE(shop.Loading());
  EXPECT_EQ(shop.point->playerActivities, nullptr);
}

}  // namespace
}  // namespace larkspin
