// The design event an unlock sends, by the name the designer gave the inventory entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics_world.h"
#include "economy/inventory_manager.h"

namespace larkspin {
namespace {

// The name is passed on as it is: the space in "Ring Table" stays, and an empty name leaves just
// "Gameplay:Unlocked".
TEST(UnlockEventTest, TheNameJoinsGameplayTheItemNameAndUnlockedWithoutSeparators) {
  struct Case {
    std::string itemName;
    std::string eventName;
  };
  const Case cases[] = {
      {"Press", "Gameplay:PressUnlocked"},
      {"Ring Table", "Gameplay:Ring TableUnlocked"},
      {"crown_machine2", "Gameplay:crown_machine2Unlocked"},
      {"", "Gameplay:Unlocked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemName);
    // A new world for each case, so the event list holds only what this unlock sent.
    test::AnalyticsWorld world;
    InventoryManager& inventory = world.Add<InventoryManager>("Inventory");
    // Two entries with only the second one named, so an unlock that read the wrong entry would
    // send the wrong name.
    inventory.inventory.resize(2);
    inventory.inventory[1].ItemName = c.itemName;
    world.Frames(1);
    inventory.UnlockItem(1);
    EXPECT_EQ(world.analytics.Events(), (std::vector<RecordingAnalytics::DesignEvent>{{c.eventName, 0.0f}}));
  }
}

}  // namespace
}  // namespace larkspin
