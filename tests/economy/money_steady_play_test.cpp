// Collecting and paying go on all game long: once the shop has run through them once, the frames
// in which notes are taken, fly, land and are paid touch no heap.
#include <gtest/gtest.h>

#include "economy/collect_money_trigger.h"
#include "heap_allocations.h"
#include "unlock_chain.h"

namespace larkspin {
namespace {

using test::MoneyShop;
using test::SavedGame;

constexpr int kNotes = 6;
const Vec3 kZone{0, 0, -4};

struct SteadyShop : MoneyShop {
  ItemStackHolder* stack = nullptr;
  test::UnlockChain chain;

  explicit SteadyShop(SavedGame& game) : MoneyShop(game), chain(*this, 400) {
    Scene::BuildScope build(scene);
    SceneObject& pile = scene.CreateObject("MoneyStack");
    pile.Node().SetPosition(kZone);
    stack = &pile.AddComponent<ItemStackHolder>();
    stack->maxStackSize = kNotes;
    SceneObject& area = scene.CreateObject("CollectZone");
    area.Node().SetPosition(kZone);
    area.AddComponent<TriggerVolume>().size = {2, 2, 2};
    auto& zone = area.AddComponent<CollectMoneyTrigger>();
    zone.ItemStackHolder = stack;
  }

  // Takes a stack of notes up to the counter, then spends it at the spot.
  void Round() {
    for (int i = 0; i < kNotes; ++i) LayNote(*stack);
    PlacePlayer(kZone);
    StepFor(3.0f);
    PlacePlayer(test::kFirstSpot);
    StepFor(3.0f);
    PlacePlayer(test::kAside);
    saved.recorded.audio.ClearPlayed();
  }
};

TEST(MoneySteadyPlayTest, CollectingFlyingAndPayingTouchNoHeapOnceWarm) {
  SavedGame saved;
  saved.SetBalance(0);
  SteadyShop shop(saved);
  shop.Frames(1);
  shop.Round();
  const std::string pricePaid = shop.chain.first.price->text;

  const std::size_t heap = heap::HeapAllocations();
  shop.Round();
  EXPECT_EQ(heap::HeapAllocations(), heap);

  // The rounds did happen: twelve notes collected and all of them spent.
  EXPECT_EQ(saved.Balance(), 0);
  EXPECT_EQ(pricePaid, "385");
  EXPECT_EQ(shop.chain.first.price->text, "370");
}

}  // namespace
}  // namespace larkspin
