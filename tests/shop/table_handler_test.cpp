// The table registry: open means active in the scene, asked afresh every time.
#include "shop/table_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "shop/table.h"

namespace larkspin {
namespace {

// Checks how the table registry answers which tables and machines are open, and which table an
// amount of money unlocks. Each test describes its tables as a list of these plans, and the
// fixture turns the list into scene objects registered in the same order. That order matters,
// because unlocking goes by position in the registry. The tests then switch objects on or off, or
// call the unlock, and read the open state back.
struct PlannedTable {
  ItemType kind;
  std::int32_t amountToUnlock;
  bool open;
};

// Tables under one hall object, so that switching the hall off closes them all at once.
struct Registry {
  Scene scene;
  SceneObject& hall = scene.CreateObject("Hall");
  TableHandler* handler = nullptr;

  explicit Registry(const std::vector<PlannedTable>& plan, int machinesOpen = 0, int machinesClosed = 0) {
    // Stays in force until the constructor returns, so the handler, the tables and the machines
    // are all built within one scope.
    Scene::BuildScope build(scene);
    handler = &scene.CreateObject("Registry").AddComponent<TableHandler>();
    for (const PlannedTable& planned : plan) {
      SceneObject& object = scene.CreateObject("Table", &hall);
      object.SetActive(planned.open);
      auto& table = object.AddComponent<Table>();
      table.tableType = planned.kind;
      table.amountToUnlock = planned.amountToUnlock;
      handler->tables.push_back(&table);
    }
    for (int i = 0; i < machinesOpen + machinesClosed; ++i) {
      SceneObject& machine = scene.CreateObject("Machine", &hall);
      // The open machines come first: with 1 open and 2 closed, machine 0 is active and machines 1
      // and 2 are not.
      machine.SetActive(i < machinesOpen);
      handler->machines.push_back(&machine);
    }
  }
  bool IsOpen(int i) const { return handler->tables[static_cast<std::size_t>(i)]->IsOpen(); }
};

TEST(TableHandlerTest, PublishesItselfAndCountsWhatIsActiveNow) {
  Registry shop({{ItemType::Ring, 0, true}, {ItemType::Ring, 0, true}, {ItemType::Crown, 0, false}}, 1, 2);
  EXPECT_EQ(TableHandler::instance, shop.handler);
  EXPECT_TRUE(shop.handler->IsTableUnlocked(ItemType::Ring));
  EXPECT_FALSE(shop.handler->IsTableUnlocked(ItemType::Crown));
  // A kind with no table in the registry counts as locked.
  EXPECT_FALSE(shop.handler->IsTableUnlocked(ItemType::Diamond));
  // Two tables of one kind count twice.
  EXPECT_EQ(shop.handler->TotalUnlockedTables(), 2);
  EXPECT_EQ(shop.handler->TotalUnlockedMachines(), 1);

  // The handler is not told about the change; its next answers must already include it.
  shop.handler->tables[2]->Object().SetActive(true);
  EXPECT_TRUE(shop.handler->IsTableUnlocked(ItemType::Crown));
  EXPECT_EQ(shop.handler->TotalUnlockedTables(), 3);
}

TEST(TableHandlerTest, ATableUnderAClosedParentIsNotOpen) {
  Registry shop({{ItemType::Diamond, 0, true}}, 1);
  shop.hall.SetActive(false);
  // The table's own switch is still on. It is closed only through its parent, so a check of that
  // switch alone would give the wrong answer.
  EXPECT_TRUE(shop.handler->tables[0]->Object().ActiveSelf());
  EXPECT_FALSE(shop.handler->IsTableUnlocked(ItemType::Diamond));
  EXPECT_EQ(shop.handler->TotalUnlockedTables(), 0);
  EXPECT_EQ(shop.handler->TotalUnlockedMachines(), 0);
}

TEST(TableHandlerTest, AnEmptyRegistryHasNothingOpen) {
  Registry shop({});
  EXPECT_FALSE(shop.handler->IsTableUnlocked(ItemType::Diamond));
  EXPECT_EQ(shop.handler->TotalUnlockedTables(), 0);
  // An index outside the list yields null rather than a table.
  EXPECT_EQ(shop.handler->GetTable(0), nullptr);
}

struct UnlockCase {
  const char* name;
  std::vector<PlannedTable> tables;
  std::int32_t amount;
  std::vector<bool> openAfter;
};

class UnlockTableTest : public testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockTableTest, OpensAtMostTheFirstAffordableClosedTableFromTheSecondOn) {
  const UnlockCase& c = GetParam();
  Registry shop(c.tables);
  // One call opens one table at most, and what is left of the amount is not spent on another: with
  // 60, the ring table at 50 opens and the crown table at 10 stays closed.
  shop.handler->UnlockTable(c.amount);
  for (std::size_t i = 0; i < c.openAfter.size(); ++i)
    EXPECT_EQ(shop.IsOpen(static_cast<int>(i)), c.openAfter[i]) << "table " << i;
}

using enum ItemType;
// The cases pin the edges of the rule. A price of 80 is out of reach at 79 and within reach at
// exactly 80. A closed first table stays closed even at price 0, while the second opens. A table
// that is too dear is passed over, so a cheaper one behind it can still open.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockTableTest,
    testing::Values(
        UnlockCase{"OpensTheFirstAffordable", {{Diamond, 0, true}, {Ring, 50, false}, {Crown, 10, false}}, 60,
                   {true, true, false}},
        UnlockCase{"SkipsOneTooDear", {{Diamond, 0, true}, {Ring, 80, false}, {Crown, 10, false}}, 60,
                   {true, false, true}},
        UnlockCase{"NeverTheFirst", {{Diamond, 0, false}, {Ring, 80, false}}, 100, {false, true}},
        UnlockCase{"AllOpenAlready", {{Diamond, 0, true}, {Ring, 0, true}}, 100, {true, true}},
        UnlockCase{"AllTooDear", {{Diamond, 0, true}, {Ring, 80, false}, {Crown, 90, false}}, 79,
                   {true, false, false}},
        UnlockCase{"AtExactlyTheAmount", {{Diamond, 0, true}, {Ring, 80, false}}, 80, {true, true}}),
    [](const testing::TestParamInfo<UnlockCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace larkspin
