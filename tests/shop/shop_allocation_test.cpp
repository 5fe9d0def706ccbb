// Customers coming, buying, paying and leaving, over and over, without touching the heap: in a
// small shop built here, and in the real shop played by the autoplay.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay/copyable_preferences.h"
#include "app/autoplay/shop_run.h"
#include "heap_allocations.h"
#include "progress/preference_keys.h"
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

// The shop's eight unlock spots all bought and the tutorial done: the whole shop is built when it
// loads, and every table, machine and pile is at work from the start.
constexpr int kUnlockSpots = 8;
// The loading scene opens the shop in the first frames; from then on the scene is built.
constexpr double kBuiltBy = 1.0;
constexpr double kPlaySeconds = 900.0;

void BuyEverything(Preferences& store) {
  namespace keys = preference_keys;
  keys::Write(store, keys::FirstTime, 1);
  keys::Write(store, keys::RecentUnlockCount, kUnlockSpots);
  keys::Write(store, keys::gameTutorial, kUnlockSpots);
  for (int i = 0; i < kUnlockSpots; ++i) {
    keys::Write(store, keys::RequiredPrice(i), 0);
    keys::Write(store, keys::ItemUnlocked(i), keys::kUnlocked);
  }
}

std::uint32_t PaymentsInShop() {
  std::uint32_t paid = 0;
  if (const NamedPool* pool = NamedPool::Instance())
    pool->ForEachCopy([&](const SceneObject& copy) {
      if (const auto* customer = copy.GetComponent<CustomerController>()) paid += customer->PaymentsCompleted();
    });
  return paid;
}

// Copies per template name.
std::map<std::string, int> PoolCopies() {
  std::map<std::string, int> copies;
  if (const NamedPool* pool = NamedPool::Instance())
    pool->ForEachCopy([&](const SceneObject& copy) { ++copies[copy.Name()]; });
  return copies;
}

class AutoplayedShopAllocationTest : public testing::TestWithParam<std::uint64_t> {};

// A quarter of an hour of a busy shop: piles refilled again and again, customers of every kind
// at every table, notes paid and collected, machines pressing, cutting and setting.
TEST_P(AutoplayedShopAllocationTest, FramesOnceTheShopIsBuiltTakeNothingFromTheHeap) {
  test::CopyablePreferences store;
  BuyEverything(store);
  // No listener for the game's events: a trace's listener is given texts that are made for it.
  test::ShopRun run(store, nullptr, GetParam());
  run.CountAutoplayAllocationsFrom(kBuiltBy);
  run.Play(kBuiltBy, true);
  ASSERT_TRUE(run.InShop());
  const std::uint32_t paidBefore = PaymentsInShop();
  const std::map<std::string, int> copiesBefore = PoolCopies();
  heap::RecordCallSites(true);
  run.Play(kPlaySeconds, true);
  heap::RecordCallSites(false);
  EXPECT_EQ(PoolCopies(), copiesBefore) << "seed " << GetParam();
  EXPECT_EQ(run.StepAllocations(), 0u) << "seed " << GetParam();
  if (run.StepAllocations() != 0) heap::PrintCallSites(2);
  EXPECT_GT(PaymentsInShop(), paidBefore + 100);  // the shop kept busy
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayedShopAllocationTest, testing::Values(1u, 2u, 3u));

class FreshShopPoolTest : public testing::TestWithParam<std::uint64_t> {};

// A new player's first quarter of an hour: every spot of the chain paid in notes falling from the
// counter, notes piling on tables while the player is busy elsewhere. The pool made at load holds
// every copy that play asks for.
TEST_P(FreshShopPoolTest, ThePoolMadeAtLoadCoversTheWholeChainOfUnlocks) {
  test::CopyablePreferences store;
  test::ShopRun run(store, nullptr, GetParam());
  run.Play(kBuiltBy, true);
  ASSERT_TRUE(run.InShop());
  const std::map<std::string, int> copiesBefore = PoolCopies();
  run.Play(kPlaySeconds, true);
  EXPECT_EQ(PoolCopies(), copiesBefore) << "seed " << GetParam();
  EXPECT_EQ(preference_keys::Read(store, preference_keys::RecentUnlockCount, 0), kUnlockSpots)
      << "seed " << GetParam() << ": the chain was not bought, so the run shows little";
}

// Seed 28 is the busiest of 32 seeds an hour long.
INSTANTIATE_TEST_SUITE_P(Seeds, FreshShopPoolTest, testing::Values(1u, 28u));

}  // namespace
}  // namespace larkspin
