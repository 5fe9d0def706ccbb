/*
 * Checks how a chain of unlock spots and its items come back from stored preferences, and how a
 * single unlock plays out. Each test fills a SavedGame first, then opens a MoneyShop on it and
 * adds an UnlockChain with a press, a table and two spots. Stored values must be written before
 * the shop is built, and state is read after at least one stepped frame. The stored count picks
 * the one spot to show, while each item has a key of its own that says whether it is unlocked.
 */
#include "economy/inventory_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "unlock_chain.h"

namespace larkspin {
namespace {

using test::MoneyShop;
using test::SavedGame;
using test::UnlockChain;
namespace keys = preference_keys;

struct RestoreCase {
  const char* name;
  // An empty optional leaves the key unwritten, so a new game is told apart from a stored 0.
  std::optional<std::int32_t> recentUnlockCount;
  std::optional<std::string> pressStored;
  bool pressActive;
  // Entry 0 is the first spot and entry 1 the second. The test indexes both without a check, so
  // every case must list two.
  std::vector<bool> spotsActive;
};

class InventoryManagerRestoreTest : public testing::TestWithParam<RestoreCase> {};

TEST_P(InventoryManagerRestoreTest, ShowsWhatIsUnlockedAndOnlyTheCurrentSpot) {
  const RestoreCase& restore = GetParam();
  SavedGame saved;
  if (restore.recentUnlockCount) keys::Write(saved.Store(), keys::RecentUnlockCount, *restore.recentUnlockCount);
  if (restore.pressStored) keys::Write(saved.Store(), keys::ItemUnlocked(0), *restore.pressStored);
  MoneyShop shop(saved);
  UnlockChain chain(shop, 10);
  shop.Frames(1);

  EXPECT_EQ(InventoryManager::instance, chain.inventory);
  // The restore must leave a valid count as it was stored. With nothing stored, both the key and
  // the field read 0.
  EXPECT_EQ(keys::Read(saved.Store(), keys::RecentUnlockCount), restore.recentUnlockCount.value_or(0));
  EXPECT_EQ(chain.inventory->recentUnlockCount, restore.recentUnlockCount.value_or(0));
  EXPECT_EQ(chain.press->ActiveSelf(), restore.pressActive);
  EXPECT_FALSE(chain.table->ActiveSelf());
  EXPECT_EQ(chain.first.object->ActiveSelf(), restore.spotsActive[0]);
  EXPECT_EQ(chain.second.object->ActiveSelf(), restore.spotsActive[1]);
  // The full size is recorded even when the press stays hidden, so a later unlock knows what size
  // to grow to.
  EXPECT_EQ(chain.inventory->inventory[0].initialScale, test::kPressScale);
}

// The count is the index of the spot to show: 0 shows the first, 1 the second, and 2 lies past
// both, so neither shows. The item text must match "Unlocked" exactly, including its capital. Item
// and count are restored independently: in OtherTextsLeaveItLocked the press stays hidden although
// the count of 1 still shows the second spot.
INSTANTIATE_TEST_SUITE_P(
    SavedGames, InventoryManagerRestoreTest,
    testing::Values(RestoreCase{"NewGame", std::nullopt, std::nullopt, false, {true, false}},
                    RestoreCase{"PressUnlocked", 1, "Unlocked", true, {false, true}},
                    RestoreCase{"OtherTextsLeaveItLocked", 1, "unlocked", false, {false, true}},
                    RestoreCase{"EmptyTextLeavesItLocked", 0, "", false, {true, false}},
                    RestoreCase{"CountPastTheFirstTwo", 2, "Unlocked", true, {false, false}}),
    [](const testing::TestParamInfo<RestoreCase>& param) { return param.param.name; });

// A count the chain cannot have would show no spot for good; the unlocked items say how far the
// player got, and the store is told once, naming the key.
struct BadCountCase {
  const char* name;
  std::int32_t stored;
  // Entry i stands for ItemUnlocked(i). A false entry writes no key at all, and entry 0 is also
  // what the press is checked against.
  std::vector<bool> itemsUnlocked;
  std::int32_t recovered;
  std::vector<bool> spotsActive;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadCountCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadCountCase& value, std::ostream* out) { *out << value.name; }

class InventoryManagerBadCountTest : public testing::TestWithParam<BadCountCase> {};

TEST_P(InventoryManagerBadCountTest, RecoversTheCountFromTheUnlockedItemsAndSaysSoOnce) {
  const BadCountCase& bad = GetParam();
  SavedGame saved;
  keys::Write(saved.Store(), keys::RecentUnlockCount, bad.stored);
  // The balance has no part in the recovery. It is stored so that the test can show that mending
  // the count leaves other keys alone.
  keys::Write(saved.Store(), keys::TotalCash, 106);
  for (std::size_t i = 0; i < bad.itemsUnlocked.size(); ++i)
    if (bad.itemsUnlocked[i]) keys::Write(saved.Store(), keys::ItemUnlocked(static_cast<std::int32_t>(i)), keys::kUnlocked);
  std::vector<std::string> notices;
  // Set before the shop exists, so that a notice raised while the scene loads is caught as well.
  saved.Store().SetProblemListener([&](const std::string& notice) { notices.push_back(notice); });
  MoneyShop shop(saved);
  UnlockChain chain(shop, 10);
  // Three frames instead of one: a notice repeated on each frame would push the list past a single
  // entry.
  shop.Frames(3);

  EXPECT_EQ(chain.first.object->ActiveSelf(), bad.spotsActive[0]);
  EXPECT_EQ(chain.second.object->ActiveSelf(), bad.spotsActive[1]);
  EXPECT_EQ(chain.press->ActiveSelf(), bad.itemsUnlocked[0]);
  EXPECT_EQ(keys::Read(saved.Store(), keys::RecentUnlockCount), bad.recovered);
  EXPECT_EQ(saved.Balance(), 106);
  // Fatal on purpose, because the next check reads notices[0], which an empty list does not have.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], fmt::format("preference 'RecentUnlockCount' in memory: {} is outside 0 to 2, the spots of "
                                    "the chain; recovered {} from the ItemUnlocked keys",
                                    bad.stored, bad.recovered));
}

// With two spots the valid counts run from 0 to 2. A stored 999 with only the press unlocked
// recovers 1, so the second spot shows. A stored 3 with both items unlocked recovers 2, which
// shows no spot, as is right for a finished chain.
INSTANTIATE_TEST_SUITE_P(
    StoredCounts, InventoryManagerBadCountTest,
    testing::Values(BadCountCase{"FarPastTheChain", 999, {true, false}, 1, {false, true}},
                    BadCountCase{"Negative", -5, {false, false}, 0, {true, false}},
                    BadCountCase{"NegativeAfterTheFirstUnlock", -5, {true, false}, 1, {false, true}},
                    BadCountCase{"PastTheChainWithEverythingBought", 3, {true, true}, 2, {false, false}},
                    // The chain is bought in order: an item unlocked past a locked one does not count.
                    BadCountCase{"OnlyTheLeadingUnlocksCount", 999, {false, true}, 0, {true, false}}),
    [](const testing::TestParamInfo<BadCountCase>& param) { return param.param.name; });

// A count of 2 finishes a chain of two spots but is the index of the last in a chain of three, so
// the valid range has to follow the length of unlockColliders.
TEST(InventoryManagerTest, WithThreeSpotsACountOfTwoShowsOnlyTheThird) {
  SavedGame saved;
  keys::Write(saved.Store(), keys::RecentUnlockCount, 2);
  MoneyShop shop(saved);
  UnlockChain chain(shop, 10);
  SceneObject* third = nullptr;
  {
    Scene::BuildScope build(shop.scene);
    third = UnlockChain::MakeSpot(shop.scene, "CrownSpot", {-6, 0, 4}, 80, 1).object;
  }
  // Appended before the first stepped frame, so the list is complete by the time the shop runs.
  chain.inventory->unlockColliders.push_back(third);
  shop.Frames(1);
  EXPECT_FALSE(chain.first.object->ActiveSelf());
  EXPECT_FALSE(chain.second.object->ActiveSelf());
  EXPECT_TRUE(third->ActiveSelf());
}

// The press pops up past its size, settles on it, and only then puffs smoke; the unlock itself is
// stored and reported at once.
TEST(InventoryManagerTest, UnlockingGrowsTheItemWithAnOvershootThenPuffsSmoke) {
  SavedGame saved;
  MoneyShop shop(saved);
  UnlockChain chain(shop, 10);
  shop.Frames(1);
  chain.inventory->UnlockItem(0);

  EXPECT_TRUE(chain.press->ActiveSelf());
  // No frame has passed since UnlockItem, so the press is already active but still at the zero
  // scale its growth starts from.
  EXPECT_EQ(chain.press->Node().LocalScale(), Vec3(0.0f));
  EXPECT_TRUE(chain.inventory->inventory[0].isUnlocked);
  EXPECT_EQ(keys::Read(saved.Store(), keys::ItemUnlocked(0)), "Unlocked");
  EXPECT_EQ(saved.analytics.Events(),
            (std::vector<RecordingAnalytics::DesignEvent>{{"Gameplay:PressUnlocked", 0.0f}}));
  EXPECT_TRUE(chain.inventory->IsItemUnlocked(0));

  float tallest = 0.0f;
  // The growth takes 20 frames of 0.02 s, or 0.4 s. The loop covers the first 19, in which no
  // child may appear, and the single frame after it must land on the final scale exactly, hence
  // the plain equality below.
  for (int frame = 0; frame < 19; ++frame) {
    shop.Frames(1);
    tallest = std::max(tallest, chain.press->Node().LocalScale().y);
    EXPECT_EQ(chain.press->Node().ChildCount(), 0) << "frame " << frame;
  }
  EXPECT_GT(tallest, test::kPressScale.y);
  shop.Frames(1);
  EXPECT_EQ(chain.press->Node().LocalScale(), test::kPressScale);
  // The smoke is attached as a child of the press, and this check must hold before Child(0) is
  // read.
  ASSERT_EQ(chain.press->Node().ChildCount(), 1);
  const SceneObject& smoke = chain.press->Node().Child(0).Object();
  EXPECT_EQ(smoke.Name(), "SmokeExplosionWhite");
  EXPECT_TRUE(smoke.ActiveSelf());
  EXPECT_EQ(smoke.Node().LocalPosition(), Vec3(0.0f));
}

// An index the inventory does not have is a fault of the scene: it is logged and changes nothing.
TEST(InventoryManagerTest, UnlockingAnEntryThatIsNotThereChangesNothing) {
  SavedGame saved;
  MoneyShop shop(saved);
  UnlockChain chain(shop, 10);
  shop.Frames(1);
  // The calls below log on purpose. The old setting is kept and put back, not simply switched on,
  // because the flag outlives this test.
  const bool logging = IsLoggingEnabled();
  SetLoggingEnabled(false);
  // The inventory holds entries 0 and 1, so 2 is the first index past the end and -1 lies just
  // below the start.
  chain.inventory->UnlockItem(2);
  chain.inventory->UnlockItem(-1);
  SetLoggingEnabled(logging);
  // Longer than the 20 frames a growth takes, so an effect that came late would show up too.
  shop.Frames(30);
  EXPECT_FALSE(keys::Has(saved.Store(), keys::ItemUnlocked(2)));
  EXPECT_TRUE(saved.analytics.Events().empty());
  EXPECT_FALSE(chain.press->ActiveSelf());
  EXPECT_FALSE(chain.table->ActiveSelf());
}

// The total takes in entries that are unlocked, are machines and are active in the scene. With
// press and table both unlocked it is therefore 1.
TEST(InventoryManagerTest, CountsUnlockedMachinesThatAreActiveInTheScene) {
  SavedGame saved;
  MoneyShop shop(saved);
  UnlockChain chain(shop, 10);
  shop.Frames(1);
  chain.inventory->UnlockItem(0);
  chain.inventory->UnlockItem(1);
  EXPECT_EQ(chain.inventory->TotalUnlockedItems(), 1);  // the table is no machine

  // A machine inside a switched-off hall counts as locked.
  {
    Scene::BuildScope build(shop.scene);
    SceneObject& hall = shop.scene.CreateObject("Hall");
    chain.press->SetParent(&hall);
    hall.SetActive(false);
  }
  // Only the parent is switched off, so the press keeps its own active flag. IsItemUnlocked has to
  // look at the whole line of parents to answer false here.
  EXPECT_TRUE(chain.press->ActiveSelf());
  EXPECT_FALSE(chain.inventory->IsItemUnlocked(0));
  EXPECT_EQ(chain.inventory->TotalUnlockedItems(), 0);
  // An index past the end answers false, so callers may ask without checking the range first.
  EXPECT_FALSE(chain.inventory->IsItemUnlocked(7));
}

}  // namespace
}  // namespace larkspin
