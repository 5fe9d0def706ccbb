// Customers coming, buying, paying and leaving, over and over, without touching the heap.
#include <gtest/gtest.h>

#include <vector>

#include "heap_allocations.h"
#include "shop_scene.h"

namespace larkspin {
namespace {

using test::Entry;
using test::Shop;
using test::ShopPlan;
using enum ItemType;

constexpr int kMostNotesAtOnce = 2 * 3 * 7;

// Node child lists grow to the most children they ever held and keep that room. Hanging every
// jewel at the top of the scene lets the measured play start from there instead of reaching it
// by chance. A pooled customer needs no such help: the pool has it make its working state (its
// stack's room, its marker) at load.
void Prime(Shop& shop) {
  std::vector<SceneObject*> jewels;
  for (SceneNode* copy : shop.pool->Object().Node().Children())
    if (copy->Object().GetComponent<ItemCollectable>()) jewels.push_back(&copy->Object());
  for (SceneObject* jewel : jewels) jewel->SetParent(nullptr);
  for (SceneObject* jewel : jewels) shop.pool->Return(*jewel);
  // A customer that reaches the exit before its notes are all down lays the rest at once, so a
  // money stack may hold two whole payments of three rings in one frame.
  std::vector<SceneObject*> notes;
  for (int i = 0; i < kMostNotesAtOnce; ++i) {
    notes.push_back(shop.pool->Get("Money"));
    notes.back()->SetActive(true);
  }
  for (Table* table : shop.registry->tables) {
    SceneObject& stack = table->Object().GetComponent<JewelryContainer>()->moneyCounter->Object();
    for (SceneObject* note : notes) note->SetParent(&stack);
  }
  for (SceneObject* note : notes) shop.pool->Return(*note);
}

// Keeps the tables stocked and takes the notes away, as the player would.
void Tend(Shop& shop) {
  for (ItemType kind : {Diamond, Ring}) {
    JewelryContainer& table = shop.TableOf(kind);
    while (table.itemStackHold->GetTotalCollectedItems() < 6) shop.AddJewel(kind);
    while (SceneNode* note = table.moneyCounter->GetRemoveItem()) shop.pool->Return(note->Object());
  }
}

std::uint32_t Payments(const Shop& shop) {
  std::uint32_t paid = 0;
  for (SceneNode* copy : shop.pool->Object().Node().Children())
    if (auto* customer = copy->Object().GetComponent<CustomerController>()) paid += customer->PaymentsCompleted();
  return paid;
}

TEST(ShopAllocationTest, SteadyShoppingDoesNotAllocate) {
  ShopPlan plan;
  plan.tables = {Diamond, Ring};
  plan.customerType = CustomerType::Two;
  plan.customerCopies = 3;
  plan.jewelCopies = 60;
  plan.demandData = {Entry(Diamond, 0.0f, 1.5f, 3.0f), Entry(Ring, 0.0f, 2.0f, 3.0f)};
  Shop shop(plan);
  Prime(shop);
  const auto play = [&](float seconds) {
    for (float t = 0.0f; t < seconds; t += test::kFrame) {
      Tend(shop);
      shop.Frames(1);
    }
  };
  play(300.0f);
  const std::size_t heap = heap::HeapAllocations();
  const std::uint32_t paidBefore = Payments(shop);
  play(120.0f);
  EXPECT_EQ(heap::HeapAllocations(), heap);
  EXPECT_GT(Payments(shop), paidBefore + 20);  // the shop kept busy
}

}  // namespace
}  // namespace larkspin
