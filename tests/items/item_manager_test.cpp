/*
 * Pins the cash value of item kinds, one parameterised case per kind number, and the shared tuning
 * constants, matched by position in two arrays.
 */
#include "items/item_manager.h"

#include <gtest/gtest.h>

#include <iterator>

#include "items/game_globals.h"

namespace larkspin {
namespace {

struct CashCase {
  // A plain integer, cast only at the call, so a case can also carry numbers that name no kind.
  std::int32_t kind;
  int value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CashCase.
void PrintTo(const CashCase& cash, std::ostream* out) { *out << "kind " << cash.kind; }

class ItemCashValueTest : public testing::TestWithParam<CashCase> {};

// The enumeration puts Crown before Ring, so the values read 1, 4, 5, 7 by kind number.
TEST_P(ItemCashValueTest, IsWorthItsKindsValue) {
  EXPECT_EQ(ItemManager::GetCashPackValue(static_cast<ItemType>(GetParam().kind)), GetParam().value);
}

// Kinds 4 and -1 lie just outside the range and must give 0.
INSTANTIATE_TEST_SUITE_P(ItemKinds, ItemCashValueTest,
                         testing::Values(CashCase{0, 1}, CashCase{1, 4}, CashCase{2, 5}, CashCase{3, 7},
                                         CashCase{4, 0}, CashCase{-1, 0}));

TEST(ItemGlobalsTest, HoldTheTuningValues) {
  // Same order as `expected`; a failure prints only the index, so "constant 6" means
  // cashMoveToTop, 0.5.
  const float values[] = {GameGlobals::waitInItem,          GameGlobals::waitInItemUnlocker,
                          GameGlobals::waitTimeLerp,        GameGlobals::trolleyWaitForNextTurn,
                          GameGlobals::trolleyUnloadTime,   GameGlobals::cashGrabDelay,
                          GameGlobals::cashMoveToTop,       GameGlobals::cashMoveToDown,
                          GameGlobals::scaleBackDelay,      GameGlobals::counterWaitTime,
                          GameGlobals::ringConversionDelay, GameGlobals::crownConversionDelay,
                          GameGlobals::stayDelayOnTrigger};
  const float expected[] = {0.1f, 0.05f, 0.1f, 0.1f, 0.05f, 0.05f, 0.5f, 0.8f, 0.05f, 0.3f, 2.0f, 2.5f, 0.3f};
  // Without equal lengths the loop could read past the end of `expected`.
  static_assert(std::size(values) == std::size(expected));
  for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(values[i], expected[i]) << "constant " << i;
}

}  // namespace
}  // namespace larkspin
