/*
 * Runs the cash display in a money shop over a saved balance: the balance is stored before the
 * shop is built, one frame fills the text, and later changes reach it through UpdateCash.
 */
#include "economy/player_cash.h"

#include <gtest/gtest.h>

#include "money_shop.h"

namespace larkspin {
namespace {

using test::MoneyShop;
using test::SavedGame;

TEST(PlayerCashTest, ShowsTheStoredBalanceInPlainDigitsBeforeTheFirstFrame) {
  SavedGame saved;
  saved.SetBalance(12500);
  MoneyShop shop(saved);
  EXPECT_EQ(shop.cashText->text, "");
  shop.Frames(1);
  EXPECT_EQ(PlayerCash::instance->Object().Name(), "Managers");
  EXPECT_EQ(shop.cashText->text, "12500");
}

// The text follows the balance only when asked: whoever changes the balance refreshes it.
TEST(PlayerCashTest, RefreshesWhenAskedAndNotOnItsOwn) {
  SavedGame saved;
  saved.SetBalance(-40);
  MoneyShop shop(saved);
  shop.Frames(1);
  EXPECT_EQ(shop.cashText->text, "-40");
  // The sum -40 + 2147483647 = 2147483607 still fits in 32 bits.
  shop.cash->AddCash(2147483647);
  shop.Frames(3);
  EXPECT_EQ(shop.cashText->text, "-40");
  PlayerCash::instance->UpdateCash();
  EXPECT_EQ(shop.cashText->text, "2147483607");
}

}  // namespace
}  // namespace larkspin
