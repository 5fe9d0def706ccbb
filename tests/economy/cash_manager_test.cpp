/*
 * Checks how the balance starts, changes and is announced, using a lone cash manager in a scene on
 * a saved game. The manager reads and writes the balance through the game's store and tells
 * listeners through onCashUpdate, which is static and so shared by all tests in the process.
 * Tables of cases cover the first start and the limits of adding and consuming; separate tests
 * cover listener order and the incomes that scene bindings can call.
 */
#include "economy/cash_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "money_shop.h"
#include "platform/scene_files/component_registry.h"

namespace larkspin {
namespace {

using test::SavedGame;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The manager alone, on a saved game, with what it announces written down.
struct Bank {
  SavedGame& saved;
  Scene scene;
  CashManager* cash = nullptr;
  std::vector<std::int32_t> heard;

  // Clears the static listener list first, so none left by an earlier test is called. The scene
  // keeps a pointer to the game's services, so the game must outlive the bank.
  explicit Bank(SavedGame& game) : saved(game), scene(1, &game.services) {
    CashManager::onCashUpdate.Clear();
    Scene::BuildScope build(scene);
    cash = &scene.CreateObject("Managers").AddComponent<CashManager>();
  }
  // The listener added by Listen captures this and would dangle if it stayed in the static list.
  ~Bank() { CashManager::onCashUpdate.Clear(); }
  // Called after construction, so heard holds only what is announced from then on.
  void Listen() {
    CashManager::onCashUpdate.Add([this](std::int32_t balance) { heard.push_back(balance); });
  }
};

struct FirstStartCase {
  const char* name;
  // Empty means that nothing was ever stored, which is not the same as a stored 0.
  std::optional<std::int32_t> stored;
  std::int32_t balance;
};

class CashManagerFirstStartTest : public testing::TestWithParam<FirstStartCase> {};

TEST_P(CashManagerFirstStartTest, GrantsSeventyFiveOnlyWhenNothingIsStored) {
  SavedGame saved;
  if (GetParam().stored) saved.SetBalance(*GetParam().stored);
  {
    // The inner scope destroys the manager, so that the checks below see what it leaves behind:
    // the balance in the store and a null Instance.
    Bank bank(saved);
    EXPECT_EQ(CashManager::Instance, bank.cash);
    EXPECT_EQ(bank.cash->GetTotalCash(), GetParam().balance);
    EXPECT_EQ(bank.cash->currentCash, GetParam().balance);
  }
  EXPECT_EQ(saved.Balance(), GetParam().balance);
  EXPECT_EQ(CashManager::Instance, nullptr);

  // The next start finds the balance stored and grants nothing.
  saved.SetBalance(12);
  Bank again(saved);
  EXPECT_EQ(again.cash->GetTotalCash(), 12);
}

// StoredZero is the case that matters most: a player who has spent everything must not be given 75
// again.
INSTANTIATE_TEST_SUITE_P(Starts, CashManagerFirstStartTest,
                         testing::Values(FirstStartCase{"NewGame", std::nullopt, 75},
                                         FirstStartCase{"StoredZero", 0, 0},
                                         FirstStartCase{"StoredBalance", 40, 40}),
                         [](const testing::TestParamInfo<FirstStartCase>& param) { return param.param.name; });

struct ChangeCase {
  const char* name;
  bool consume;  // ConsumeCash, else AddCash
  std::int32_t balance;
  std::int32_t amount;
  std::int32_t after;
  std::vector<std::int32_t> heard;
  // False where currentCash keeps its old value. Consuming 30 of 30 stores 0 but leaves
  // currentCash at 30.
  bool copied;  // currentCash follows the balance
};

class CashManagerChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(CashManagerChangeTest, ChangesTheStoredBalanceAndTellsListeners) {
  const ChangeCase& change = GetParam();
  SavedGame saved;
  saved.SetBalance(change.balance);
  Bank bank(saved);
  bank.Listen();

  if (change.consume)
    bank.cash->ConsumeCash(change.amount);
  else
    bank.cash->AddCash(change.amount);

  EXPECT_EQ(saved.Balance(), change.after);
  EXPECT_EQ(bank.heard, change.heard);
  EXPECT_EQ(bank.cash->currentCash, change.copied ? change.after : change.balance);
}

// Adding announces the balance even when it did not change, while a refused purchase (30 from 29)
// announces nothing. Results past the 32-bit limit stop at it: kMax - 1 plus 5 gives kMax, and so
// does a price of -10 taken from kMax - 3, which would come to kMax + 7.
INSTANTIATE_TEST_SUITE_P(
    Changes, CashManagerChangeTest,
    testing::Values(ChangeCase{"AddPositive", false, 100, 5, 105, {105}, true},
                    ChangeCase{"AddZeroStillTells", false, 100, 0, 100, {100}, false},
                    ChangeCase{"AddNegativeChangesNothing", false, 100, -7, 100, {100}, false},
                    ChangeCase{"AddPastTheLargestSaturates", false, kMax - 1, 5, kMax, {kMax}, true},
                    ChangeCase{"AddAtTheLargestStaysThere", false, kMax, kMax, kMax, {kMax}, true},
                    ChangeCase{"ConsumeTheWholeBalance", true, 30, 30, 0, {0}, false},
                    ChangeCase{"ConsumeOneMoreThanThereIs", true, 29, 30, 29, {}, false},
                    ChangeCase{"ConsumeANegativePriceSaturates", true, kMax - 3, -10, kMax, {kMax}, false}),
    [](const testing::TestParamInfo<ChangeCase>& param) { return param.param.name; });

TEST(CashManagerTest, ListenersAreCalledInTheOrderTheyWereChained) {
  SavedGame saved;
  Bank bank(saved);
  std::vector<int> order;
  CashManager::onCashUpdate.Add([&order](std::int32_t) { order.push_back(1); });
  CashManager::onCashUpdate.Add([&order](std::int32_t) { order.push_back(2); });
  bank.cash->AddCash(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(CashManagerTest, TheIncomesForBindingsAddTheirAmounts) {
  // Fills the registry, without which the lookup of "CashManager" below would find nothing.
  RegisterGameComponents();
  SavedGame saved;
  saved.SetBalance(0);
  Bank bank(saved);
  bank.cash->cashUpByClick = 7;
  bank.cash->cashUpBySecond = 30;
  bank.cash->AddCashOnClick();
  EXPECT_EQ(saved.Balance(), 7);

  // A button starts the income; it pays once a second, from a second after it started.
  const ComponentType* type = ComponentRegistry::Global().Find("CashManager");
  ASSERT_NE(type, nullptr);
  // Starts the income through the registered operation, as a button's binding does, instead of
  // calling the method directly.
  type->FindOperation("GiveCashOverSecond")->invoke(*bank.cash, {});
  // Stops just short of one second, to show that nothing is paid at the start.
  for (int i = 0; i < 49; ++i) bank.scene.Step(test::kFrame);
  EXPECT_EQ(saved.Balance(), 7);
  // With these, 160 frames have run, enough for three payments but not a fourth: 7 + 3 * 30 = 97.
  for (int i = 0; i < 111; ++i) bank.scene.Step(test::kFrame);
  EXPECT_EQ(saved.Balance(), 7 + 3 * 30);
}

}  // namespace
}  // namespace larkspin
