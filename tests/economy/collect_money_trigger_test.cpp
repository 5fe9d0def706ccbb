#include "economy/collect_money_trigger.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/coin_anim.h"
#include "money_shop.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

using test::MoneyShop;
using test::SavedGame;

constexpr int kNever = -1;
const Vec3 kZone{0, 0, 0};

// A money stack with its pick-up zone beside the player.
struct CollectShop : MoneyShop {
  ItemStackHolder* stack = nullptr;
  CollectMoneyTrigger* zone = nullptr;
  int laid = 0;

  CollectShop(SavedGame& game, int notes) : MoneyShop(game) {
    {
      Scene::BuildScope build(scene);
      SceneObject& pile = scene.CreateObject("MoneyStack");
      pile.Node().SetPosition({0, 0, 1});
      stack = &pile.AddComponent<ItemStackHolder>();
      stack->maxStackSize = 40;
      stack->itemOffset = {0, 0.05f, 0};
      SceneObject& area = scene.CreateObject("CollectZone");
      area.AddComponent<TriggerVolume>().size = {3, 2, 3};
      zone = &area.AddComponent<CollectMoneyTrigger>();
      zone->ItemStackHolder = stack;
      zone->moneyIcon = moneyIcon;
    }
    Lay(notes);
    Frames(1);
  }
  void Lay(int notes) {
    for (int i = 0; i < notes; ++i) LayNote(*stack);
    laid += notes;
  }
  int Collected() const { return laid - stack->GetTotalCollectedItems(); }
  bool Collecting() const { return zone->IsSequenceRunning("WaitAndLoad"); }
};

struct VisitCase {
  const char* name;
  int notes;
  int leaveAfter;   // notes collected, or kNever
  int layWhileOn;   // notes laid once the first is collected
  int collected;
};

class CollectMoneyVisitTest : public testing::TestWithParam<VisitCase> {};

TEST_P(CollectMoneyVisitTest, EachNoteTakenAddsTwoAndFliesUpIntoTheIcon) {
  const VisitCase& visit = GetParam();
  SavedGame saved;
  CollectShop shop(saved, visit.notes);
  const std::int32_t before = saved.Balance();
  shop.PlacePlayer(kZone);
  bool laidMore = false;
  for (float t = 0; t < 2.0f; t += test::kFrame) {
    if (shop.Collected() == visit.leaveAfter) {
      shop.PlacePlayer(test::kAside);
      break;
    }
    if (!laidMore && visit.layWhileOn > 0 && shop.Collected() == 1) {
      shop.Lay(visit.layWhileOn);
      laidMore = true;
    }
    shop.Frames(1);
  }
  shop.StepFor(3.0f);

  EXPECT_EQ(shop.Collected(), visit.collected);
  EXPECT_EQ(saved.Balance(), before + 2 * visit.collected);
  EXPECT_EQ(shop.cashText->text, std::to_string(saved.Balance()));
  // A player still on the pad keeps watching the stack; one who left has stopped the run.
  EXPECT_EQ(shop.Collecting(), visit.leaveAfter == kNever);
  EXPECT_EQ(shop.moneyIcon->ActiveSelf(), visit.collected == 0);
  // Every collected note has reached the icon and is back in the pool.
  EXPECT_EQ(shop.pool->InUseCount("Money"), shop.stack->GetTotalCollectedItems());
  EXPECT_EQ(saved.recorded.audio.Played().empty(), visit.collected == 0);
}

INSTANTIATE_TEST_SUITE_P(Visits, CollectMoneyVisitTest,
                         testing::Values(VisitCase{"EmptyStack", 0, kNever, 0, 0},
                                         VisitCase{"StaysForEveryNote", 5, kNever, 0, 5},
                                         VisitCase{"LeavesAfterThree", 10, 3, 0, 3},
                                         VisitCase{"NotesLaidDuringTheRun", 2, kNever, 3, 5}),
                         [](const testing::TestParamInfo<VisitCase>& param) { return param.param.name; });

TEST(CollectMoneyTriggerTest, APlayerWaitingOnAnEmptyPadTakesNotesLaidLaterWithoutSteppingOff) {
  SavedGame saved;
  CollectShop shop(saved, 2);
  const std::int32_t before = saved.Balance();
  shop.PlacePlayer(kZone);
  shop.StepFor(0.5f);
  ASSERT_EQ(shop.Collected(), 2);
  // The stack has been empty for a while; a customer lays three more notes.
  shop.StepFor(2.0f);
  EXPECT_TRUE(shop.Collecting());
  shop.Lay(3);
  // The empty stack is looked at every 0.05 s: the first note goes within one pause...
  shop.Frames(3);
  EXPECT_EQ(shop.Collected(), 3);
  // ...and the rest one pause apart.
  shop.StepFor(0.2f);
  EXPECT_EQ(shop.Collected(), 5);
  EXPECT_EQ(saved.Balance(), before + 2 * 5);

  // Off the pad nothing is taken any more.
  shop.PlacePlayer(test::kAside);
  EXPECT_FALSE(shop.Collecting());
  shop.Lay(2);
  shop.StepFor(0.5f);
  EXPECT_EQ(shop.Collected(), 5);
}

TEST(CollectMoneyTriggerTest, NotesGoOnePauseApartAndStartTheirFlightTilted) {
  SavedGame saved;
  CollectShop shop(saved, 3);
  SceneNode& top = shop.stack->Node().Child(2);
  shop.PlacePlayer(kZone);
  EXPECT_EQ(shop.Collected(), 1);
  EXPECT_EQ(top.Parent(), nullptr);
  EXPECT_TRUE(top.Object().GetComponent<CoinAnim>()->canGiveCash);
  EXPECT_TRUE(test::Near(top.LocalEulerAngles(), {330, 0, 315}, 1e-3f));
  shop.Frames(2);
  EXPECT_EQ(shop.Collected(), 1);
  shop.Frames(1);
  EXPECT_EQ(shop.Collected(), 2);
}

}  // namespace
}  // namespace larkspin
