// The stone feeder unloading the player.
#include <gtest/gtest.h>

#include <utility>

#include "production/mover.h"
#include "production_shop.h"

namespace larkspin {
namespace {

using test::ProductionShop;

struct Feeder {
  Mover* mover = nullptr;
  SceneObject* zone = nullptr;
  SceneObject* start = nullptr;
};

// A feeder at (5, 0, 0) sending items off from (0, 0, -10), too far for them to arrive.
Feeder AddFeeder(Scene& scene) {
  Feeder built;
  Scene::BuildScope build(scene);
  built.start = &scene.CreateObject("Start");
  built.start->Node().SetLocalPosition({0, 0, -10});
  built.zone = &test::AddZone(scene, "Feeder", {5, 0, 0}, 2.0f);
  built.mover = &built.zone->AddComponent<Mover>();
  built.mover->target = built.start;
  built.mover->speed = 1.0f;
  return built;
}

TEST(MoverTest, ThePlayersItemsLeaveTopFirstFiveSecondsApartAndThePlayerMovesAgainAfterTheLast) {
  ProductionShop shop;
  const auto items = shop.Carry(ItemType::Stone, 3);
  const Feeder feeder = AddFeeder(shop.scene);
  shop.RunFor(0.1f);

  const float entry = shop.WalkInto(*feeder.zone);
  EXPECT_EQ(items[2]->Node().Parent(), nullptr);
  EXPECT_TRUE(test::Near(items[2]->Node().Position(), {0, 0, -10}, 0.05f));
  EXPECT_TRUE(items[2]->collider->Enabled());
  EXPECT_EQ(shop.back->GetTotalCollectedItems(), 2);
  EXPECT_FALSE(shop.controller->Enabled());

  const auto changes = shop.Changes(entry, entry + 16.0f, [&] {
    return std::make_pair(shop.back->GetTotalCollectedItems(), shop.controller->Enabled());
  });
  ASSERT_EQ(changes.size(), 3u);
  const std::pair<int, bool> expected[] = {{1, false}, {0, false}, {0, true}};
  // About 5 s each: a run ends on the frame its summed frame times reach 5 s, and the zero
  // pause after it lasts a frame.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].value, expected[i]) << "change " << i;
    EXPECT_NEAR(changes[i].time, 5.0f * static_cast<float>(i + 1), 0.15f) << "change " << i;
  }
  EXPECT_TRUE(test::Near(items[2]->Node().Position(), {0, 0, -5}, 0.05f));
  EXPECT_TRUE(feeder.mover->Stones.empty());
}

TEST(MoverTest, APlayerCarryingNothingIsLetGoAtOnce) {
  ProductionShop shop;
  const Feeder feeder = AddFeeder(shop.scene);
  shop.RunFor(0.1f);
  shop.WalkInto(*feeder.zone);
  EXPECT_TRUE(shop.controller->Enabled());
}

}  // namespace
}  // namespace larkspin
