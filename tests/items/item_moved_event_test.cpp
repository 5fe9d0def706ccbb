// Every hand-over between stacks is told as "item_moved", naming where the item came from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_components.h"
#include "heap_allocations.h"
#include "item_scene.h"
#include "platform/core/named_pool.h"
#include "platform/services/recording_events.h"

namespace larkspin {
namespace {

using test::kFrame;

struct Move {
  std::string item;
  std::string kind;
  std::string from;
  std::string to;
  bool operator==(const Move&) const = default;
};

void PrintTo(const Move& move, std::ostream* out) {
  *out << move.item << ' ' << move.kind << ": " << move.from << " -> " << move.to;
}

// A pool of stones and rings, a pile, the player's back and a press's intake, and the hands of
// a customer, with somebody listening.
struct HandOvers {
  Scene scene;
  RecordingEvents events;
  NamedPool* pool = nullptr;
  ItemStackHolder* pile = nullptr;
  ItemStackHolder* back = nullptr;
  ItemStackHolder* intake = nullptr;
  SceneObject* customer = nullptr;
  ItemStackHolder* hands = nullptr;

  HandOvers() {
    RegisterGameComponents();
    scene.GetServices().events = &events;
    Scene::BuildScope build(scene);
    SceneObject& templates = scene.CreateObject("Templates");
    templates.SetActive(false);
    SceneObject& stone = scene.CreateObject("Stone1", &templates);
    test::EquipItem(stone, ItemType::Stone);
    SceneObject& ring = scene.CreateObject("RingRed", &templates);
    test::EquipItem(ring, ItemType::Ring);
    pool = &scene.CreateObject("Pool").AddComponent<NamedPool>();
    pool->templates = {{"Stone1", &stone, 2, false}, {"RingRed", &ring, 2, false}};
    pile = &StackAt(scene.CreateObject("Pile"));
    SceneObject& player = scene.CreateObject("Player");
    back = &StackAt(scene.CreateObject("Back", &player));
    SceneObject& press = scene.CreateObject("Press");
    intake = &StackAt(scene.CreateObject("Input", &press));
    customer = &scene.CreateObject("Customer");
    hands = &StackAt(scene.CreateObject("Hands", customer));
  }
  static ItemStackHolder& StackAt(SceneObject& object) {
    auto& stack = object.AddComponent<ItemStackHolder>();
    stack.maxStackSize = 10;
    return stack;
  }

  SceneNode& Fetch(std::string_view name) {
    SceneObject* copy = pool->Get(name);
    EXPECT_NE(copy, nullptr) << name;
    copy->SetActive(true);
    return copy->Node();
  }
  // As the player hands an item on: taken from the top, detached, given to the next stack.
  void HandOn(ItemStackHolder& from, ItemStackHolder& to) {
    SceneNode* item = from.GetRemoveItem();
    ASSERT_NE(item, nullptr);
    item->SetParent(nullptr, true);
    to.AddNewItem(item);
  }
  std::vector<Move> Moves() const {
    std::vector<Move> moves;
    for (const RecordedEvent& event : events.OfKind("item_moved"))
      moves.push_back({event.Text("item"), event.Text("kind"), event.Text("from"), event.Text("to")});
    return moves;
  }
};

TEST(ItemMovedEventTest, AStoneOnItsWayNamesEachStackItLeftAndTheOneItJoined) {
  HandOvers shop;
  shop.pile->AddItem(&shop.Fetch("Stone1"));
  shop.HandOn(*shop.pile, *shop.back);
  shop.scene.Step(kFrame);
  shop.HandOn(*shop.back, *shop.intake);
  EXPECT_EQ(shop.Moves(), (std::vector<Move>{{"Stone1", "Stone", "pool", "Pile"},
                                             {"Stone1", "Stone", "Pile", "Player/Back"},
                                             {"Stone1", "Stone", "Player/Back", "Press/Input"}}));
}

// A note's prefab leaves its kind at the default (Stone); it is told as money all the same.
TEST(ItemMovedEventTest, ANoteLaidForAPaymentIsToldAsMoney) {
  HandOvers shop;
  SceneObject* note = nullptr;
  {
    Scene::BuildScope build(shop.scene);
    note = &shop.scene.CreateObject("Money");
    test::EquipItem(*note, ItemType::Stone);
    note->SetTag("Cash");
  }
  shop.pile->AddItem(&note->Node());
  shop.scene.Step(kFrame);

  EXPECT_EQ(shop.Moves(), (std::vector<Move>{{"Money", "Money", "pool", "Pile"}}));
}

TEST(ItemMovedEventTest, AnItemBackFromThePoolComesFromThePoolAgain) {
  HandOvers shop;
  SceneNode& stone = shop.Fetch("Stone1");
  shop.back->AddNewItem(&stone);
  shop.pool->Return(stone.Object());
  shop.intake->AddNewItem(&shop.Fetch("Stone1"));
  ASSERT_EQ(shop.Moves().size(), 2u);
  EXPECT_EQ(shop.Moves()[1], (Move{"Stone1", "Stone", "pool", "Press/Input"}));
}

// A pile's refiller makes its stones right under the pile, and the trolley hands its load on
// without letting go of it first.
TEST(ItemMovedEventTest, AnItemStillUnderAStackComesFromThatStack) {
  HandOvers shop;
  {
    Scene::BuildScope build(shop.scene);
    test::EquipItem(shop.scene.CreateObject("Stone", &shop.pile->Object()), ItemType::Stone);
  }
  shop.back->AddNewItem(shop.pile->GetRemoveItem());
  shop.intake->AddNewItem(shop.back->GetRemoveItem());
  EXPECT_EQ(shop.Moves(), (std::vector<Move>{{"Stone", "Stone", "Pile", "Player/Back"},
                                             {"Stone", "Stone", "Player/Back", "Press/Input"}}));
}

// A leaving customer is switched off first and lets its jewels go afterwards: switched off and
// hung at the top, they are free, and the next one to take them gets them from the pool.
TEST(ItemMovedEventTest, JewelsALeavingCustomerLetGoComeFromThePoolNextTime) {
  HandOvers shop;
  shop.hands->AddNewItem(&shop.Fetch("RingRed"));
  shop.customer->SetActive(false);
  SceneNode* ring = shop.hands->GetRemoveItem();
  ring->Object().SetActive(false);
  ring->SetParent(nullptr, true);
  shop.pile->AddNewItem(&shop.Fetch("RingRed"));
  EXPECT_EQ(shop.Moves().back(), (Move{"RingRed", "Ring", "pool", "Pile"}));
}

TEST(ItemMovedEventTest, AStackHiddenWithItsItemsStillHandsThemOnAsItsOwn) {
  HandOvers shop;
  shop.hands->AddNewItem(&shop.Fetch("RingRed"));
  shop.customer->SetActive(false);
  shop.customer->SetActive(true);
  shop.HandOn(*shop.hands, *shop.pile);
  EXPECT_EQ(shop.Moves().back(), (Move{"RingRed", "Ring", "Customer/Hands", "Pile"}));
}

struct KindCase {
  ItemType kind;
  const char* name;  // none: reported by number
  std::int64_t number;
};

class ItemMovedKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(ItemMovedKindTest, TheKindIsReportedByNameOrElseByNumber) {
  HandOvers shop;
  SceneNode& item = shop.Fetch("Stone1");
  item.Object().GetComponent<ItemCollectable>()->Item = GetParam().kind;
  shop.pile->AddNewItem(&item);
  const RecordedEvent moved = shop.events.OfKind("item_moved").at(0);
  if (GetParam().name)
    EXPECT_EQ(moved.Text("kind"), GetParam().name);
  else
    EXPECT_EQ(moved.Number("kind"), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemMovedKindTest,
                         testing::Values(KindCase{ItemType::Stone, "Stone", 0}, KindCase{ItemType::Diamond, "Diamond", 0},
                                         KindCase{ItemType::Crown, "Crown", 0}, KindCase{ItemType::Ring, "Ring", 0},
                                         KindCase{static_cast<ItemType>(7), nullptr, 7},
                                         KindCase{static_cast<ItemType>(-1), nullptr, -1}));

// Stones go round and round, pile to back to intake and back to the pool; once the round has
// been played once, hand-overs nobody listens to touch no heap.
TEST(ItemMovedEventTest, HandOversNobodyListensToTouchNoHeap) {
  HandOvers shop;
  shop.scene.GetServices().events = nullptr;
  const auto round = [&shop] {
    shop.pile->AddNewItem(&shop.Fetch("Stone1"));
    shop.pile->AddItem(&shop.Fetch("Stone1"));
    for (int i = 0; i < 2; ++i) shop.HandOn(*shop.pile, *shop.back);
    for (int i = 0; i < 4; ++i) shop.scene.Step(kFrame);
    for (int i = 0; i < 2; ++i) shop.HandOn(*shop.back, *shop.intake);
    for (int i = 0; i < 4; ++i) shop.scene.Step(kFrame);
    while (SceneNode* stone = shop.intake->GetRemoveItem()) shop.pool->Return(stone->Object());
  };
  round();
  const std::size_t heap = heap::HeapAllocations();
  round();
  EXPECT_EQ(heap::HeapAllocations(), heap);
  EXPECT_TRUE(shop.events.Events().empty());

  shop.scene.GetServices().events = &shop.events;
  round();
  EXPECT_EQ(shop.Moves().size(), 6u) << "the same round, listened to";
}

}  // namespace
}  // namespace larkspin
