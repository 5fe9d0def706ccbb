// The shop scene file: it loads, its managers, pools, tables and unlock chain are wired, it runs a
// minute of play cleanly, and a player standing at the stone pile fills its back.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "analytics/analytics_ads_manager.h"
#include "economy/cash_manager.h"
#include "economy/inventory_manager.h"
#include "economy/item_unlocker.h"
#include "economy/player_cash.h"
#include "feedback/sound_manager.h"
#include "feedback/vibration_manager.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "items/object_pool.h"
#include "platform/core/log.h"
#include "platform/core/named_pool.h"
#include "player/player_activities.h"
#include "player/player_movement.h"
#include "scenes/shop_fixture.h"
#include "shop/customer_controller.h"
#include "shop/demand_manager.h"
#include "shop/table.h"
#include "shop/table_handler.h"
#include "shop/waypoints.h"
#include "tutorial/game_tutorial_script.h"
#include "ui/indicator_renderer_script.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

using test::kFrame;

// Every name the shop's components fetch from the pool.
constexpr std::array<std::string_view, 19> kPoolNames{
    "Stone1",       "1-DiamondS1",   "1-DiamondS1-Fake", "DiamondOld",        "1-DiamondS1-Fake2",
    "RingRed",      "CrownFake",     "CrownRed",         "3D_Dead_02_Edited", "Sparks",
    "Laser",        "Money",         "Money fake",       "DollarbillBlast",   "SmokeExplosionWhite",
    "CustomerMale1", "CustomerFemale1", "CustomerMale2", "CustomerFemale2"};

// Adds nothing to ShopFixture, which supplies `loaded`, `scene`, `log`, `Get` and `Run`; the
// derived class gives these tests their own suite name. Each test asserts `loaded` before it
// touches the scene.
class ShopScene : public test::ShopFixture {};

TEST_F(ShopScene, ItsManagersPoolsTablesAndUnlockChainAreWired) {
  ASSERT_TRUE(loaded);
  // One frame is played before the instance pointers and the state of the spots are read, so the
  // checks see the shop running rather than just loaded.
  scene.Step(kFrame);

  EXPECT_NE(NamedPool::Instance(), nullptr);
  EXPECT_NE(ObjectPool::Instance, nullptr);
  EXPECT_NE(SoundManager::instance, nullptr);
  EXPECT_NE(VibrationManager::instance, nullptr);
  EXPECT_NE(CashManager::Instance, nullptr);
  EXPECT_NE(PlayerCash::instance, nullptr);
  EXPECT_NE(InventoryManager::instance, nullptr);
  EXPECT_NE(GameTutorialScript::Instance, nullptr);
  EXPECT_NE(Get<IndicatorRendererScript>("UI"), nullptr);
  EXPECT_NE(UIManager::instance, nullptr);
  EXPECT_NE(Waypoints::instance, nullptr);
  EXPECT_NE(DemandManager::instance, nullptr);
  EXPECT_NE(AnalyticsAdsManager::instance, nullptr);

  NamedPool& pool = *NamedPool::Instance();
  // Streaming the name tells which pool entry is missing when a check fails, and the loop still
  // goes on to the remaining names.
  for (std::string_view name : kPoolNames) EXPECT_NE(pool.Get(name), nullptr) << name;
  // A customer carries two demands of three.
  for (std::string_view name : {"CustomerMale1", "CustomerFemale2"}) {
    // One male and one female customer stand for the four kinds here; the pool check above already
    // covers all four names.
    const auto* customer = pool.Get(name)->GetComponent<CustomerController>();
    ASSERT_NE(customer, nullptr) << name;
    ASSERT_NE(customer->itemStack, nullptr) << name;
    EXPECT_GE(customer->itemStack->maxStackSize, 6) << name;
  }

  const TableHandler& tables = *TableHandler::instance;
  // An ASSERT, because the next lines index the first three entries. The order matters too:
  // diamond, ring, crown.
  ASSERT_EQ(tables.tables.size(), 3u);
  EXPECT_EQ(tables.tables[0]->tableType, ItemType::Diamond);
  EXPECT_EQ(tables.tables[1]->tableType, ItemType::Ring);
  EXPECT_EQ(tables.tables[2]->tableType, ItemType::Crown);
  EXPECT_EQ(tables.machines.size(), 3u);
  const Waypoints& paths = *Waypoints::instance;
  // Nine paths: one to each of the three tables, plus one for each ordered pair of different
  // tables, 3 + 3 * 2.
  for (const WaypointPath* path : {paths.ToDiamond, paths.DiamondToRing, paths.DiamondToCrown, paths.ToRing,
                                   paths.RingToDiamond, paths.RingToCrown, paths.ToCrown, paths.CrownToDiamond,
                                   paths.CrownToRing})
    EXPECT_NE(path, nullptr);

  // The chain: at least eight spots, the first affordable from the starting 75, each dearer than the last,
  // and only the current spot open.
  const InventoryManager& inventory = *InventoryManager::instance;
  // Stops the test on a short list, since the first entry is indexed again after the loop.
  ASSERT_GE(inventory.unlockColliders.size(), 8u);
  // Starting at zero makes the first price have to be positive, and the strict comparison in the
  // loop also rejects two neighbouring spots with equal prices.
  std::int32_t previous = 0;
  for (std::size_t i = 0; i < inventory.unlockColliders.size(); ++i) {
    const auto* spot = inventory.unlockColliders[i]->GetComponent<ItemUnlocker>();
    ASSERT_NE(spot, nullptr);
    // A spot's own index must match its place in the list, so reordering the list means
    // renumbering the spots.
    EXPECT_EQ(spot->ItemIndex, static_cast<std::int32_t>(i));
    EXPECT_GT(spot->requiredPrice, previous);
    previous = spot->requiredPrice;
    // Compares both ways: the first spot has to be open and every later one closed.
    EXPECT_EQ(inventory.unlockColliders[i]->ActiveInScene(), i == 0);
  }
  EXPECT_LE(inventory.unlockColliders[0]->GetComponent<ItemUnlocker>()->requiredPrice, 75);

  const auto* activities = Get<PlayerActivities>("Player");
  ASSERT_NE(activities, nullptr);
  ASSERT_NE(activities->itemStackHold, nullptr);
  EXPECT_TRUE(activities->itemStackHold->ifCharacter);
  const auto* movement = Get<PlayerMovement>("Player");
  ASSERT_NE(movement, nullptr);
  EXPECT_TRUE(movement->shouldMove);
  EXPECT_NE(movement->joystick, nullptr);
  EXPECT_TRUE(scene.Find("Player")->CompareTag("Player"));
}

TEST_F(ShopScene, RunsAMinuteOfPlayWithItsFirstTableOpenWithoutErrors) {
  ASSERT_TRUE(loaded);
  scene.Step(kFrame);
  // Turned on before the minute is played, because an empty log would pass the three searches at
  // the end.
  SetLoggingEnabled(true);
  // The player stays on the spot for the whole run, which pays for the diamond table and gives
  // customers somewhere to go.
  scene.Find("Player")->Node().SetPosition(scene.Find("Spots/Spot_DiamondTable")->Node().Position());
  Run(60.0f);
  EXPECT_TRUE(scene.Find("Unlock_DiamondTable")->ActiveInScene());
  // Customers came for the open table.
  int customers = 0;
  // Adds up the copies in use over all four kinds, so the check holds whichever kind turned up.
  for (std::string_view name : {"CustomerMale1", "CustomerFemale1", "CustomerMale2", "CustomerFemale2"})
    customers += NamedPool::Instance()->InUseCount(name);
  EXPECT_GT(customers, 0);
  // Taken once after the run and printed in full on a failure. The searches are case-sensitive and
  // match anywhere in the text, so even an object name containing "error" would fail the test.
  const std::string text = log.Text();
  // A scene fault (a missing pool name, an animator parameter, a stage without its item) shows as a warning.
  EXPECT_EQ(text.find("warning"), std::string::npos) << text;
  EXPECT_EQ(text.find("error"), std::string::npos) << text;
  EXPECT_EQ(text.find("critical"), std::string::npos) << text;
}

TEST_F(ShopScene, APlayerAtTheStonePileFillsItsBack) {
  ASSERT_TRUE(loaded);
  scene.Step(kFrame);
  auto& back = *Get<PlayerActivities>("Player")->itemStackHold;
  // Starting from an empty back means whatever is counted later was picked up at the pile.
  ASSERT_EQ(back.GetTotalCollectedItems(), 0);
  scene.Find("Player")->Node().SetPosition(scene.Find("StonePickUp")->Node().Position());
  Run(2.0f);
  // Without at least one item the loop below would check nothing and still pass.
  ASSERT_GT(back.GetTotalCollectedItems(), 0);
  // Reads the items as the first children of the stack's node, so child `i` has to be a collected
  // item for every `i` below the count.
  for (int i = 0; i < back.GetTotalCollectedItems(); ++i)
    EXPECT_EQ(back.Node().Child(i).Object().GetComponent<ItemCollectable>()->Item, ItemType::Stone);
}

TEST_F(ShopScene, StonesLoadedIntoThePressComeOutAsDiamondsAtItsPickUpStack) {
  ASSERT_TRUE(loaded);
  scene.Step(kFrame);
  SceneNode& player = scene.Find("Player")->Node();
  // The first three seconds load the back; the player is then moved straight to the station, where
  // the next twenty cover both the unloading and the pressing.
  player.SetPosition(scene.Find("StonePickUp")->Node().Position());
  Run(3.0f);
  player.SetPosition(scene.Find("PressStation")->Node().Position());
  Run(20.0f);
  const auto& output = *Get<ItemStackHolder>("PressOutput");
  // Guards the loop below against passing on an empty output.
  ASSERT_GT(output.GetTotalCollectedItems(), 0);
  for (int i = 0; i < output.GetTotalCollectedItems(); ++i)
    EXPECT_EQ(output.Node().Child(i).Object().GetComponent<ItemCollectable>()->Item, ItemType::Diamond);
}

TEST_F(ShopScene, TheFirstSpotOpensTheDiamondTableForPartOfTheStartingCash) {
  ASSERT_TRUE(loaded);
  scene.Step(kFrame);
  // The remainder checked at the end is worked out from this amount, so the test stops here if the
  // shop opens with different cash.
  ASSERT_EQ(CashManager::Instance->GetTotalCash(), 75);
  ASSERT_FALSE(scene.Find("Unlock_DiamondTable")->ActiveInScene());
  // Read before the player steps on the spot, so the expected remainder comes from the price as it
  // stood before any payment.
  const std::int32_t price = Get<ItemUnlocker>("Spots/Spot_DiamondTable")->requiredPrice;
  scene.Find("Player")->Node().SetPosition(scene.Find("Spots/Spot_DiamondTable")->Node().Position());
  Run(8.0f);
  EXPECT_TRUE(scene.Find("Unlock_DiamondTable")->ActiveInScene());
  // An exact match: a price of 50, for example, would have to leave 25, so paying must stop at the
  // price and nothing else may change the cash in these eight seconds.
  EXPECT_EQ(CashManager::Instance->GetTotalCash(), 75 - price);
  // Buying the first spot must also open the next one, which moves the unlock chain along.
  EXPECT_TRUE(scene.Find("Spots/Spot_RingMachine")->ActiveInScene());
}

}  // namespace
}  // namespace larkspin
