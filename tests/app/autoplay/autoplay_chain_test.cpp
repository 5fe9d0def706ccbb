// The autoplay plays the real game from an empty store through the tutorial and the whole
// unlock chain, selling all three kinds of jewel on the way; the saved game it leaves, and one
// saved half way, start again where they were.
//
// The chain is played once for the suite. Its game time is the same in every build: the run is
// seeded and stepped with a fixed frame time.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/autoplay/copyable_preferences.h"
#include "app/autoplay/shop_run.h"
#include "app/item_audit.h"
#include "app/run_tally.h"
#include "economy/inventory_manager.h"
#include "economy/item_unlocker.h"
#include "progress/preference_keys.h"
#include "platform/core/named_pool.h"
#include "platform/ui/text_label.h"
#include "tutorial/game_tutorial_script.h"
#include "tutorial/tutorial_step.h"

namespace larkspin {
namespace {

namespace keys = preference_keys;
using test::CopyablePreferences;
using test::ShopRun;

// Measured: the chain ends at 859 game seconds; half as much again leaves room for tuning.
constexpr double kChainBound = 1300.0;
// A restart is looked at once the loading scene has opened the shop and it has settled.
constexpr double kSettle = 3.0;
// By then the autoplay has planned walks to every part of the shop.
constexpr double kPlannedEverywhere = 300.0;

// What the suite's one long run leaves behind.
struct Chain {
  std::optional<double> finishedAt;
  std::map<std::string, int> served;
  CopyablePreferences finished;
  // Saved while the spot half way along the chain was paid in part.
  std::optional<CopyablePreferences> halfWay;
  std::int32_t halfWayUnlocks = 0;
  std::size_t autoplayAllocations = 0;
  // The balance at the end, and what the notes the run moved say it must be.
  std::int32_t balance = 0;
  std::int64_t balanceFromNotes = 0;
  std::size_t lostItems = 0;
};

bool TutorialOver(const Preferences& store) {
  const GameTutorialScript* tutorial = GameTutorialScript::Instance;
  return tutorial && keys::Read(store, keys::gameTutorial) >= static_cast<std::int32_t>(tutorial->steps.size());
}

bool ChainDone(const Preferences& store) {
  const InventoryManager* inventory = InventoryManager::instance;
  if (!inventory || keys::Read(store, keys::RecentUnlockCount) != static_cast<std::int32_t>(inventory->unlockColliders.size())) {
    return false;
  }
  for (std::size_t i = 0; i < inventory->inventory.size(); ++i) {
    if (keys::Read(store, keys::ItemUnlocked(static_cast<std::int32_t>(i))) != keys::kUnlocked) return false;
  }
  return true;
}

// The spot shown half way along the chain, once some but not all of its price is paid.
std::optional<std::int32_t> PaidInPartHalfWay(const Preferences& store) {
  const InventoryManager* inventory = InventoryManager::instance;
  if (!inventory) return std::nullopt;
  const auto half = static_cast<std::int32_t>(inventory->unlockColliders.size() / 2);
  if (keys::Read(store, keys::RecentUnlockCount) != half) return std::nullopt;
  const auto* spot = inventory->unlockColliders[static_cast<std::size_t>(half)]->GetComponent<ItemUnlocker>();
  const auto price = keys::RequiredPrice(spot->ItemIndex);
  if (!store.HasKey(price.Name()) || keys::Read(store, price) <= 0) return std::nullopt;
  return half;
}

class AutoplayChainTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    chain = new Chain();
    CopyablePreferences store;
    test::ServedCounter counter;
    RunTally tally(counter, 0);
    ShopRun run(store, &tally);
    run.CountAutoplayAllocationsFrom(kPlannedEverywhere);
    const double played = run.Play(kChainBound, true, [&](Scene&) {
      if (!chain->halfWay) {
        if (const std::optional<std::int32_t> half = PaidInPartHalfWay(store)) {
          chain->halfWay = store;
          chain->halfWayUnlocks = *half;
        }
      }
      return run.InShop() && TutorialOver(store) && ChainDone(store);
    });
    if (run.InShop() && TutorialOver(store) && ChainDone(store)) chain->finishedAt = played;
    chain->served = counter.served;
    chain->finished = store;
    chain->autoplayAllocations = run.AutoplayAllocations();
    chain->balance = keys::Read(store, keys::TotalCash);
    chain->balanceFromNotes =
        75 + 2 * tally.NotesCollected() + tally.CashLerpNotes() - tally.CashPaid();
    if (const NamedPool* pool = NamedPool::Instance()) chain->lostItems = AuditItems(*pool).lost.size();
  }
  static void TearDownTestSuite() {
    delete chain;
    chain = nullptr;
  }

  static Chain* chain;
};

Chain* AutoplayChainTest::chain = nullptr;

TEST_F(AutoplayChainTest, FinishesTheTutorialAndTheWholeChainWithinTheBound) {
  ASSERT_TRUE(chain->finishedAt.has_value()) << "not done after " << kChainBound << " game seconds";
  RecordProperty("chain_game_seconds", std::to_string(*chain->finishedAt));
  EXPECT_LE(*chain->finishedAt, kChainBound);
}

TEST_F(AutoplayChainTest, ServesCustomersOfAllThreeKinds) {
  for (const char* kind : {"Diamond", "Ring", "Crown"}) {
    EXPECT_GT(chain->served[kind], 0) << kind;
  }
}

TEST_F(AutoplayChainTest, EveryCoinOfTheBalanceCameFromANoteAndNoItemWentAstray) {
  EXPECT_EQ(chain->balance, chain->balanceFromNotes);
  EXPECT_EQ(chain->lostItems, 0u);
}

TEST_F(AutoplayChainTest, OnceItHasPlannedItsWalksTheAutoplayAllocatesNothing) {
  EXPECT_EQ(chain->autoplayAllocations, 0u);
}

TEST_F(AutoplayChainTest, ARestartOfTheFinishedShopShowsItAllUnlockedWithTheTutorialOver) {
  ASSERT_TRUE(chain->finishedAt.has_value());
  CopyablePreferences store = chain->finished;
  const std::int32_t balance = keys::Read(store, keys::TotalCash);
  ShopRun run(store);
  run.Play(kSettle, false);
  ASSERT_TRUE(run.InShop());

  const InventoryManager& inventory = *InventoryManager::instance;
  for (const Inventory& entry : inventory.inventory) EXPECT_TRUE(entry.item->ActiveInScene()) << entry.ItemName;
  for (const SceneObject* spot : inventory.unlockColliders) EXPECT_FALSE(spot->ActiveInScene()) << spot->Path();
  EXPECT_EQ(keys::Read(store, keys::TotalCash), balance);
  const GameTutorialScript& tutorial = *GameTutorialScript::Instance;
  EXPECT_GE(tutorial.curTutorialIndex, static_cast<std::int32_t>(tutorial.steps.size()));
  for (const TutorialStep* step : tutorial.steps) EXPECT_FALSE(step->Object().ActiveInScene()) << step->Object().Path();
}

TEST_F(AutoplayChainTest, ARestartHalfWayResumesItsUnlocksItsPartPaidPriceAndItsBalance) {
  ASSERT_TRUE(chain->halfWay.has_value()) << "the spot half way along the chain was never paid in part";
  CopyablePreferences store = *chain->halfWay;
  const std::int32_t balance = keys::Read(store, keys::TotalCash);
  ShopRun run(store);
  run.Play(kSettle, false);
  ASSERT_TRUE(run.InShop());

  const InventoryManager& inventory = *InventoryManager::instance;
  std::int32_t unlocked = 0;
  for (std::size_t i = 0; i < inventory.inventory.size(); ++i) {
    const bool saved = keys::Read(store, keys::ItemUnlocked(static_cast<std::int32_t>(i))) == keys::kUnlocked;
    EXPECT_EQ(inventory.inventory[i].item->ActiveInScene(), saved) << inventory.inventory[i].ItemName;
    unlocked += saved ? 1 : 0;
  }
  EXPECT_EQ(unlocked, chain->halfWayUnlocks);
  for (std::size_t i = 0; i < inventory.unlockColliders.size(); ++i) {
    EXPECT_EQ(inventory.unlockColliders[i]->ActiveInScene(), static_cast<std::int32_t>(i) == chain->halfWayUnlocks)
        << inventory.unlockColliders[i]->Path();
  }
  const auto& spot = *inventory.unlockColliders[static_cast<std::size_t>(chain->halfWayUnlocks)]->GetComponent<ItemUnlocker>();
  const std::int32_t remaining = keys::Read(store, keys::RequiredPrice(spot.ItemIndex));
  EXPECT_EQ(spot.requiredPrice, remaining);
  EXPECT_EQ(spot.priceText->text, std::to_string(remaining));
  EXPECT_EQ(keys::Read(store, keys::TotalCash), balance);
  EXPECT_TRUE(TutorialOver(store));
}

}  // namespace
}  // namespace larkspin
