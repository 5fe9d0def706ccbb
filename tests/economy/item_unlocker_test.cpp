/*
 * Follows one spot as the player pays for it and its item is unlocked. UnlockShop moves the player
 * on and off the pad, steps whole frames and records each price the label shows. Paying runs in
 * ticks that lower the price by 5, and the balance drops by the notes that could really be taken.
 * Once the price is zero or less, a wait follows, then the item appears and the chain moves to its
 * next spot. The price left is stored, so a shop opened later on the same save carries on from it.
 */
#include "economy/item_unlocker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/tags.h"
#include "unlock_chain.h"

namespace larkspin {
namespace {

using test::kFirstSpot;
using test::MoneyShop;
using test::SavedGame;
using test::UnlockChain;
namespace keys = preference_keys;

// The shop with its chain, and the player's visits to the first spot.
struct UnlockShop : MoneyShop {
  // Built on the loaded shop, which as the base class is constructed before this member and
  // destroyed after it.
  UnlockChain chain;
  std::vector<std::string> shown;  // every price the spot showed, in order

  UnlockShop(SavedGame& game, std::int32_t price, bool chained = true, test::PoolSize poolSize = {})
      : MoneyShop(game, poolSize), chain(*this, price, chained) {
    // The first frame lets the spot put its restored price on the label. The list then starts with
    // that price, and Watch relies on it not being empty.
    Frames(1);
    shown.push_back(chain.first.price->text);
  }

  // Only a change is added, so the list reads as a sequence of prices however many frames each one
  // stayed up.
  void Watch() {
    if (chain.first.price->text != shown.back()) shown.push_back(chain.first.price->text);
  }
  void Stand(float seconds) {
    // Adding 0.5 rounds to the nearest frame. 0.2 s over 0.02 s is 10 frames, but a float quotient
    // just below 10 would be cut to 9 without it.
    for (int i = 0; i < static_cast<int>(seconds / test::kFrame + 0.5f); ++i) {
      Frames(1);
      Watch();
    }
  }
  void StepOn() {
    PlacePlayer(kFirstSpot);
    // PlacePlayer steps a frame itself, so a price change in that frame would be missed if it were
    // not looked at here.
    Watch();
  }
  void StepOff() {
    PlacePlayer(test::kAside);
    Watch();
  }
  // The fallback of 9999 tells a key that was never written from a price stored as 0.
  std::int32_t StoredPrice() { return keys::Read(saved.Store(), keys::RequiredPrice(0), 9999); }
  bool Paying() const { return chain.first.unlocker->IsSequenceRunning("UnlockingItem"); }
};

TEST(ItemUnlockerTest, APriceOfTenTakesTwoTicksThenTheItemGrowsAndTheNextSpotShows) {
  SavedGame saved;
  saved.SetBalance(100);
  UnlockShop shop(saved, 10);
  EXPECT_EQ(shop.shown.back(), "10");
  shop.StepOn();
  shop.Stand(0.2f);
  EXPECT_EQ(shop.shown, (std::vector<std::string>{"10", "5", "0"}));
  EXPECT_EQ(saved.Balance(), 90);
  EXPECT_EQ(shop.cashText->text, "90");
  // The two ticks sent one falling note for each unit of the price, 10 in all. None has landed
  // yet, although the balance has already dropped from 100 to 90.
  EXPECT_EQ(shop.pool->InUseCount("Money fake"), 10);
  EXPECT_EQ(shop.StoredPrice(), 0);
  EXPECT_FALSE(shop.chain.first.canvas->ActiveSelf());
  EXPECT_FALSE(shop.chain.press->ActiveSelf());

  // This and the next Stand bracket the wait: after about 1.5 s on the pad the press is still
  // hidden, and 0.2 s later it is up.
  shop.Stand(1.3f);
  EXPECT_FALSE(shop.chain.press->ActiveSelf());
  shop.Stand(0.2f);
  EXPECT_TRUE(shop.chain.press->ActiveSelf());
  EXPECT_TRUE(shop.chain.second.object->ActiveSelf());
  EXPECT_FALSE(shop.chain.first.object->ActiveSelf());
  EXPECT_EQ(keys::Read(saved.Store(), keys::ItemUnlocked(0)), "Unlocked");
  EXPECT_EQ(keys::Read(saved.Store(), keys::RecentUnlockCount), 1);
  EXPECT_EQ(shop.chain.inventory->recentUnlockCount, 1);
  // The falling notes have all landed on the spot and gone back to the pool.
  EXPECT_EQ(shop.pool->InUseCount("Money fake"), 0);
  EXPECT_EQ(saved.Balance(), 90);
}

// The flag is looked at after each tick, so a tick already under way when the player steps off
// is paid in full.
TEST(ItemUnlockerTest, SteppingOffAfterTheFourthTickStillPaysTheFifthAndStoresWhatIsLeft) {
  SavedGame saved;
  saved.SetBalance(500);
  {
    // The inner block closes this shop before the next one opens on the same save, as both would
    // use the same static managers.
    UnlockShop shop(saved, 100);
    shop.StepOn();
    while (shop.shown.back() != "80") shop.Stand(test::kFrame);
    shop.StepOff();
    shop.Stand(1.0f);
    // Five ticks of 5 take the price from 100 to 75 and the balance from 500 to 475.
    EXPECT_EQ(shop.shown, (std::vector<std::string>{"100", "95", "90", "85", "80", "75"}));
    EXPECT_FALSE(shop.Paying());
    EXPECT_EQ(shop.StoredPrice(), 75);
    EXPECT_EQ(saved.Balance(), 475);
    EXPECT_TRUE(shop.chain.first.canvas->ActiveSelf());
  }
  // The price of 100 given here is overridden by the 75 in the store.
  UnlockShop again(saved, 100);
  EXPECT_EQ(again.chain.first.price->text, "75");
  EXPECT_EQ(again.chain.first.unlocker->requiredPrice, 75);
}

// The price drops by a full 5 even when the balance cannot cover the tick. With 7 in hand the
// first tick takes 5 and the second the last 2, so the price falls by 10 to 90 for 7 paid.
TEST(ItemUnlockerTest, ABalanceOfSevenPaysTwoTicksAndThenNothingUntilThePlayerComesBackWithMore) {
  SavedGame saved;
  saved.SetBalance(7);
  UnlockShop shop(saved, 100);
  shop.StepOn();
  shop.Stand(0.5f);
  EXPECT_EQ(shop.shown, (std::vector<std::string>{"100", "95", "90"}));
  EXPECT_EQ(saved.Balance(), 0);
  EXPECT_EQ(shop.StoredPrice(), 90);

  // Still standing, broke: nothing starts, and coming back broke pays nothing.
  shop.cash->AddCash(20);
  shop.Stand(0.5f);
  EXPECT_EQ(shop.shown.back(), "90");
  // Empties the balance again, so that the next entry is made with nothing to pay.
  shop.cash->ConsumeCash(20);
  shop.StepOff();
  shop.StepOn();
  shop.Stand(0.5f);
  EXPECT_EQ(shop.shown.back(), "90");

  // Payment starts on entering the spot, so the new cash counts only after stepping off and on. 20
  // pays four ticks, from 90 down to 70.
  shop.cash->AddCash(20);
  shop.StepOff();
  shop.StepOn();
  shop.Stand(0.5f);
  EXPECT_EQ(shop.shown, (std::vector<std::string>{"100", "95", "90", "85", "80", "75", "70"}));
  EXPECT_EQ(saved.Balance(), 0);
  EXPECT_EQ(shop.StoredPrice(), 70);
}

// The price is not clamped: 12 goes to 7, 2 and -3, three full ticks that cost 15. Any test for a
// paid spot must therefore accept values below zero, not just zero.
TEST(ItemUnlockerTest, APriceOfTwelveEndsBelowZeroAndStillUnlocks) {
  SavedGame saved;
  saved.SetBalance(1000);
  UnlockShop shop(saved, 12);
  shop.StepOn();
  shop.Stand(2.0f);
  EXPECT_EQ(shop.shown, (std::vector<std::string>{"12", "7", "2", "-3"}));
  EXPECT_EQ(shop.StoredPrice(), -3);
  EXPECT_EQ(saved.Balance(), 985);
  EXPECT_TRUE(shop.chain.press->ActiveSelf());
}

// Without a next spot the item is unlocked and the spot hides itself, but the count stays 0, so
// the chain's second spot stays hidden.
TEST(ItemUnlockerTest, ASpotWithNothingToShowUnlocksItsItemButAdvancesNoChain) {
  SavedGame saved;
  saved.SetBalance(100);
  UnlockShop shop(saved, 10, /*chained=*/false);
  shop.StepOn();
  shop.Stand(2.0f);
  EXPECT_TRUE(shop.chain.press->ActiveSelf());
  EXPECT_FALSE(shop.chain.first.object->ActiveSelf());
  EXPECT_FALSE(shop.chain.second.object->ActiveSelf());
  EXPECT_EQ(shop.chain.inventory->recentUnlockCount, 0);
  EXPECT_EQ(keys::Read(saved.Store(), keys::RecentUnlockCount), 0);
}

// Three falling notes to go round: the second tick finds them all still falling.
TEST(ItemUnlockerTest, AnEmptyPoolLowersThePriceButTakesNothingForTheMissingNotes) {
  SavedGame saved;
  saved.SetBalance(100);
  UnlockShop shop(saved, 10, true, {.fallingNotes = 3, .fallingNotesGrow = false});
  shop.StepOn();
  shop.Stand(0.2f);
  EXPECT_EQ(shop.shown, (std::vector<std::string>{"10", "5", "0"}));
  // Only notes that were handed out are charged: the first tick gets 3 of its 5 and the second
  // none, so 100 becomes 97 while the price still falls by 10.
  EXPECT_EQ(saved.Balance(), 97);
}

struct PaidCase {
  const char* name;
  std::int32_t storedPrice;
  std::int32_t balance;
};

class ItemUnlockerPaidTest : public testing::TestWithParam<PaidCase> {};

// The game closed in the wait between the last tick and the unlock: the price is paid, so the
// next entry unlocks whatever the balance, and takes nothing.
TEST_P(ItemUnlockerPaidTest, APaidSpotUnlocksOnTheNextEntryTakingNothing) {
  SavedGame saved;
  saved.SetBalance(GetParam().balance);
  keys::Write(saved.Store(), keys::RequiredPrice(0), GetParam().storedPrice);
  UnlockShop shop(saved, 100);
  EXPECT_EQ(shop.chain.first.price->text, std::to_string(GetParam().storedPrice));
  // The price label hides for an unlocked item, not for a paid price, so it is still up here.
  EXPECT_TRUE(shop.chain.first.canvas->ActiveSelf());
  EXPECT_FALSE(shop.chain.press->ActiveSelf());

  shop.StepOn();
  shop.Stand(1.6f);
  EXPECT_TRUE(shop.chain.press->ActiveSelf());
  EXPECT_TRUE(shop.chain.second.object->ActiveSelf());
  EXPECT_EQ(saved.Balance(), GetParam().balance);
  EXPECT_EQ(shop.pool->InUseCount("Money fake"), 0);
  // An unchanged stored price shows that no tick ran. Even one would have lowered it by 5.
  EXPECT_EQ(shop.StoredPrice(), GetParam().storedPrice);
  EXPECT_EQ(keys::Read(saved.Store(), keys::RecentUnlockCount), 1);
}

// The -3 is what a price of 12 leaves behind, so a price below zero must count as paid after a
// restart too.
INSTANTIATE_TEST_SUITE_P(Restarts, ItemUnlockerPaidTest,
                         testing::Values(PaidCase{"PaidToZeroBroke", 0, 0},
                                         PaidCase{"PaidToZeroWithCash", 0, 40},
                                         PaidCase{"PaidBelowZeroBroke", -3, 0}),
                         [](const testing::TestParamInfo<PaidCase>& param) { return param.param.name; });

TEST(ItemUnlockerTest, AfterARestartAnUnlockedItemsSpotHidesItsPrice) {
  SavedGame saved;
  keys::Write(saved.Store(), keys::ItemUnlocked(0), keys::kUnlocked);
  UnlockShop shop(saved, 10);
  EXPECT_FALSE(shop.chain.first.canvas->ActiveSelf());
  EXPECT_TRUE(shop.chain.press->ActiveSelf());
}

TEST(ItemUnlockerTest, FurtherEntriesWhileOnTheSpotStartNoSecondPayment) {
  SavedGame saved;
  saved.SetBalance(100);
  UnlockShop shop(saved, 100);
  shop.StepOn();
  // A second volume of the player's arrives while the first is still on the pad.
  {
    Scene::BuildScope build(shop.scene);
    // As a child of the player the hand is over the pad at once, and with the same tag and a
    // volume of its own it counts as another entry.
    SceneObject& hand = shop.scene.CreateObject("Hand", shop.player);
    hand.SetTag(tags::Player);
    hand.AddComponent<TriggerVolume>().size = {0.2f, 0.2f, 0.2f};
  }
  shop.Stand(0.3f);
  // One payment makes six ticks in this time, 30 in all. A second one running beside it would take
  // more.
  EXPECT_EQ(saved.Balance(), 100 - 5 * 6);
  EXPECT_EQ(shop.shown.back(), "70");
}

}  // namespace
}  // namespace larkspin
