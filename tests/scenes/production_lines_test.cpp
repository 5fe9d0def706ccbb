// The ring and crown lines as the shop lays them out: diamonds loaded at a machine's station come
// out as that machine's jewels at its pick-up, and go from there onto the matching table.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "player/player_activities.h"
#include "scenes/shop_fixture.h"

namespace larkspin {
namespace {

struct LineCase {
  std::string_view name;
  std::string_view group;  // the machine's unlock group; its table's is the next one
  std::string_view tableGroup;
  ItemType product;
};

class ProductionLine : public test::ShopFixture, public testing::WithParamInterface<LineCase> {
 protected:
  std::string Path(std::string_view group, std::string_view part) const {
    return std::string(group) + "/" + std::string(GetParam().name) + std::string(part);
  }
  ItemStackHolder& Stack(const std::string& path) const { return *Get<ItemStackHolder>(path); }
};

TEST_P(ProductionLine, TurnsDiamondsIntoItsJewelsAndFillsItsTable) {
  const LineCase& line = GetParam();
  ASSERT_TRUE(loaded);
  scene.Step(test::kFrame);
  Object(line.group).SetActive(true);
  Object(line.tableGroup).SetActive(true);
  const auto& back = *Get<PlayerActivities>("Player")->itemStackHold;

  // A back full of diamonds from the press.
  PlacePlayerAt("StonePickUp");
  ASSERT_TRUE(RunUntil(3.0f, [&] { return back.IsStackFull(); }));
  PlacePlayerAt("PressStation");
  ASSERT_TRUE(RunUntil(3.0f, [&] { return back.GetTotalCollectedItems() == 0; }));
  PlacePlayerAt("PressPickUp");
  ASSERT_TRUE(RunUntil(40.0f, [&] { return back.IsStackFull(); }));

  PlacePlayerAt(Path(line.group, "MachineStation"));
  ASSERT_TRUE(RunUntil(5.0f, [&] { return back.GetTotalCollectedItems() == 0; })) << "the machine takes every diamond";
  ItemStackHolder& output = Stack(Path(line.group, "MachineOutput"));
  ASSERT_TRUE(RunUntil(60.0f, [&] { return output.GetTotalCollectedItems() == back.maxStackSize; }));
  for (int i = 0; i < output.GetTotalCollectedItems(); ++i)
    EXPECT_EQ(output.Node().Child(i).Object().GetComponent<ItemCollectable>()->Item, line.product);

  PlacePlayerAt(Path(line.group, "MachinePickUp"));
  ASSERT_TRUE(RunUntil(5.0f, [&] { return back.IsStackFull(); }));
  // The table has been open all along, so its customers may already be taking from it.
  PlacePlayerAt(Path(line.tableGroup, "TableStation"));
  EXPECT_TRUE(RunUntil(5.0f, [&] { return back.GetTotalCollectedItems() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Shop, ProductionLine,
                         testing::Values(LineCase{"Ring", "Unlock_RingMachine", "Unlock_RingTable", ItemType::Ring},
                                         LineCase{"Crown", "Unlock_CrownMachine", "Unlock_CrownTable", ItemType::Crown}),
                         [](const testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace larkspin
