#include "items/item_stack_holder.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "heap_allocations.h"
#include "item_scene.h"
#include "items/game_globals.h"
#include "platform/core/scene_node.h"
#include "ui/indicator_ui.h"

namespace larkspin {
namespace {

using test::Exactly;
using test::kFrame;
using test::MakeItem;
using test::MakeStack;
using test::Near;
using Row = ItemStackHolder::OffsetGrid;

// Takes the top item off as every caller does: remove, then re-parent at once.
SceneNode* TakeTop(ItemStackHolder& stack) {
  SceneNode* top = stack.GetRemoveItem();
  if (top) top->SetParent(nullptr);
  return top;
}

SceneNode* TakeKind(ItemStackHolder& stack, ItemType kind) {
  SceneNode* match = stack.GetRemoveItem(kind);
  if (match) match->SetParent(nullptr);
  return match;
}

// Row a: slots (k, 0, 0); row b: slots (0, 1, k).
Row RowA(std::int32_t limit) { return {false, {0, 0, 0}, limit, {1, 0, 0}}; }
Row RowB(std::int32_t limit) { return {false, {0, 1, 0}, limit, {0, 0, 1}}; }
Vec3 A(float k) { return {k, 0, 0}; }
Vec3 B(float k) { return {0, 1, k}; }

struct GridCase {
  const char* name;
  std::vector<Row> rows;
  Vec3 stackStep;
  std::int32_t capacity;
  std::string_view moves;  // '+' adds an item, '-' takes the top one off
  std::vector<Vec3> landings;  // where each '+' lands, in order
};

void PrintTo(const GridCase& grid, std::ostream* out) { *out << grid.name; }

class ItemStackGridTest : public testing::TestWithParam<GridCase> {};

TEST_P(ItemStackGridTest, ItemsLandOnTheListedSlotsAndLeaveTopFirst) {
  const GridCase& grid = GetParam();
  Scene scene;
  ItemStackHolder& stack = MakeStack(scene, [&](ItemStackHolder& s) {
    s.useGrid = true;
    s.offsetGrid = grid.rows;
    s.itemOffset = grid.stackStep;
    s.hasFirstPosition = true;  // grid mode never consults it
    s.startPosition = {-9, -9, -9};
  });
  EXPECT_EQ(stack.GetmaxStackSizes(), grid.capacity);

  std::vector<SceneNode*> held;
  std::size_t added = 0;
  for (const char move : grid.moves) {
    if (move == '+') {
      ASSERT_LT(added, grid.landings.size());
      ItemCollectable& item = MakeItem(scene, ItemType::Stone, {9, 9, 9});
      stack.AddItem(&item.Node());
      EXPECT_TRUE(Near(item.Node().LocalPosition(), grid.landings[added])) << "add " << added;
      ++added;
      held.push_back(&item.Node());
    } else {
      ASSERT_FALSE(held.empty());
      EXPECT_EQ(TakeTop(stack), held.back());
      held.pop_back();
    }
    EXPECT_EQ(stack.IsStackFull(), static_cast<std::int32_t>(held.size()) >= grid.capacity);
  }
  EXPECT_EQ(added, grid.landings.size());
}

INSTANTIATE_TEST_SUITE_P(
    ItemGridLayouts, ItemStackGridTest,
    testing::Values(
        GridCase{"ThreeThenTwoRefillsFromTheFirstSlot", {RowA(3), RowB(2)}, {0, 0.004f, 0}, 5,
                 "+++++-----+", {A(0), A(1), A(2), B(0), B(1), A(0)}},
        GridCase{"RemovalsFreeTheSlotsTheyEmptiedAcrossRows", {RowA(3), RowB(2)}, {0, 0.004f, 0}, 5,
                 "+++++-+---+", {A(0), A(1), A(2), B(0), B(1), B(1), A(2)}},
        // Stepping back into a row reloads that row's limit, so row a fills to its fourth slot.
        GridCase{"FourThenTwoSteppingBackReloadsTheRowLimit", {RowA(4), RowB(2)}, {0, 0.004f, 0}, 6,
                 "++++++---++", {A(0), A(1), A(2), A(3), B(0), B(1), A(3), B(0)}},
        // Past capacity the last row keeps stepping; a removal steps back from the row counter,
        // which stopped at the limit.
        GridCase{"PastCapacityTheLastRowKeepsStepping", {RowA(3), RowB(2)}, {0, 0.004f, 0}, 5,
                 "+++++++-+", {A(0), A(1), A(2), B(0), B(1), B(2), B(3), B(1)}},
        // A single row is not loaded at creation: the node's origin and the stack's own step
        // serve until the first removal loads the row.
        GridCase{"SingleRowStartsAtTheOriginUntilARemoval", {RowB(3)}, {0, 2, 0}, 3, "+++-++",
                 {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, B(0), B(1)}},
        // Without rows a removal has no row to return to: the next slot stays where it was.
        GridCase{"NoRowsKeepsTheStackStep", {}, {0, 2, 0}, 0, "++-+",
                 {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}}}),
    [](const testing::TestParamInfo<GridCase>& layout) { return layout.param.name; });

TEST(ItemStackOffsetTest, StartsAtTheFirstPositionAndStepsByTheOffset) {
  Scene scene;
  ItemStackHolder& stack = MakeStack(scene, [](ItemStackHolder& s) {
    s.hasFirstPosition = true;
    s.startPosition = {1, 2, 3};
    s.itemOffset = {0, 0.5f, 0};
  });
  const Vec3 expected[] = {{1, 2, 3}, {1, 2.5f, 3}, {1, 3, 3}};
  for (const Vec3& slot : expected) {
    ItemCollectable& item = MakeItem(scene, ItemType::Ring);
    stack.AddItem(&item.Node());
    EXPECT_TRUE(Near(item.Node().LocalPosition(), slot));
  }
}

// A refiller hangs its copies at the node's origin without stepping: taking them off the top,
// then adding, must put each new item where the last one left, never below the pile's base.
TEST(ItemStackOffsetTest, ItemsRefilledAtTheOriginAreFollowedWhereTheLastOneLeft) {
  Scene scene;
  SceneObject& room = scene.CreateObject("Workshop");
  room.Node().SetLocalPosition({-9, 0, -5});
  ItemStackHolder& pile = MakeStack(scene, [](ItemStackHolder& s) {
    s.maxStackSize = 12;
    s.itemOffset = {0, 0.3f, 0};
  });
  pile.Object().SetParent(&room);
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 12; ++i) {
      ItemCollectable& stone = MakeItem(scene, ItemType::Stone);
      stone.Node().SetParent(&pile.Node(), false);
      stone.Node().SetLocalPosition(Vec3(0.0f));
    }
    for (int i = 0; i < 7; ++i) TakeTop(pile);
    ASSERT_TRUE(Exactly(pile.currentChildPos, Vec3(0.0f))) << "round " << round;
    // Brought from elsewhere: they stack up from the base.
    for (int i = 0; i < 6; ++i) {
      ItemCollectable& brought = MakeItem(scene, ItemType::Stone, {0, 5, 0});
      pile.AddItem(&brought.Node());
      EXPECT_TRUE(Near(brought.Node().LocalPosition(), {0, 0.3f * static_cast<float>(i), 0})) << "round " << round;
      EXPECT_GE(brought.Node().Position().y, 0.0f);
    }
    while (pile.GetTotalCollectedItems() > 0) TakeTop(pile);
    EXPECT_TRUE(Near(pile.currentChildPos, Vec3(0.0f))) << "round " << round;
  }
}

// An item still flying into its slot leaves from that slot, not from where it happens to be.
TEST(ItemStackOffsetTest, AnItemTakenInFlightLeavesItsSlotForTheNext) {
  Scene scene;
  ItemStackHolder& stack = MakeStack(scene, [](ItemStackHolder& s) { s.itemOffset = {0, 0.5f, 0}; });
  stack.AddItem(&MakeItem(scene, ItemType::Ring).Node());
  ItemCollectable& flying = MakeItem(scene, ItemType::Ring, {4, 4, 4});
  stack.AddNewItem(&flying.Node());
  ASSERT_TRUE(flying.lerping);
  EXPECT_EQ(TakeTop(stack), &flying.Node());
  EXPECT_TRUE(Exactly(stack.currentChildPos, Vec3(0, 0.5f, 0)));
}

TEST(ItemStackOffsetTest, AFlightEndsInTheSlotWithTheStacksArcAndNoTurn) {
  Scene scene;
  ItemStackHolder& stack = MakeStack(scene, [](ItemStackHolder& s) {
    s.Node().SetLocalPosition({2, 0, 3});
    s.itemOffset = {0, 0.5f, 0};
    s.lerpOffset = {0, 2, 0};
    s.lerpCurve = ValueCurve::Constant(0, 1, 1);
  });
  ItemCollectable& first = MakeItem(scene, ItemType::Stone);
  stack.AddItem(&first.Node());
  ItemCollectable& item = MakeItem(scene, ItemType::Stone, {2, 0, 7});
  item.Node().SetLocalEulerAngles({0, 90, 0});
  item.waitTime = 3.0f;

  stack.AddNewItem(&item.Node());
  EXPECT_EQ(&item.Node().Object().Parent()->Node(), &stack.Node());
  EXPECT_TRUE(Exactly(item.lerpOffset, stack.lerpOffset));
  EXPECT_EQ(item.lerpCurve, stack.lerpCurve);
  EXPECT_EQ(item.GetWaitTimeToLerp(), GameGlobals::waitTimeLerp);
  EXPECT_TRUE(Near(item.Node().EulerAngles(), {0, 0, 0}, 1e-3f));
  // The first step starts where the item was seen, lifted by the stack's arc.
  EXPECT_TRUE(Near(item.Node().Position(), {2, 2, 7}));
  EXPECT_TRUE(Near(stack.currentChildPos, {0, 1, 0}));

  for (int i = 0; i < 2; ++i) scene.Step(kFrame);
  EXPECT_FALSE(item.lerping);
  EXPECT_TRUE(Near(item.Node().LocalPosition(), {0, 0.5f, 0}));
}

TEST(ItemStackOffsetTest, ARedirectedItemLandsInItsNewStack) {
  Scene scene;
  scene.Step(0.025f);
  ItemStackHolder& from = MakeStack(scene, [](ItemStackHolder&) {});
  ItemStackHolder& to = MakeStack(scene, [](ItemStackHolder& s) {
    s.Node().SetLocalPosition({0, 0, 5});
    s.hasFirstPosition = true;
    s.startPosition = {1, 0, 0};
  });
  ItemCollectable& item = MakeItem(scene, ItemType::Diamond, {-4, 0, 0});
  from.AddNewItem(&item.Node());
  scene.Step(0.025f);
  ASSERT_TRUE(item.lerping);
  to.AddNewItem(from.GetRemoveItem());
  for (int i = 0; i < 8; ++i) scene.Step(0.025f);
  EXPECT_EQ(from.GetTotalCollectedItems(), 0);
  EXPECT_EQ(to.GetTotalCollectedItems(), 1);
  EXPECT_TRUE(Near(item.Node().LocalPosition(), {1, 0, 0}));
}

// A pile of the given kinds, bottom first, on a stack away from the origin; stones keep their
// default height of 0.811, the other kinds each have their own.
struct KindPile {
  Scene scene;
  ItemStackHolder& stack = MakeStack(scene, [](ItemStackHolder& s) {
    s.Node().SetLocalPosition({2, 0, 3});
    s.ifCharacter = true;
    s.diamondOffset = {0, 1, 0};
    s.ringOffset = {0, 0.5f, 0};
    s.crownOffset = {0, 0.25f, 0};
  });
  std::vector<ItemCollectable*> items;

  explicit KindPile(std::initializer_list<ItemType> kinds) {
    for (const ItemType kind : kinds) {
      ItemCollectable& item = MakeItem(scene, kind);
      stack.AddItem(&item.Node());
      items.push_back(&item);
    }
  }
  Vec3 Local(std::size_t i) const { return items[i]->Node().LocalPosition(); }
};

TEST(ItemStackKindTest, EachKindStepsByItsOwnHeightAndThePileEmptiesBackToItsBase) {
  KindPile pile({ItemType::Stone, ItemType::Diamond, ItemType::Stone});
  EXPECT_TRUE(Near(pile.Local(1), {0, 0.811f, 0}));
  EXPECT_TRUE(Near(pile.Local(2), {0, 1.811f, 0}));
  EXPECT_TRUE(Near(pile.stack.currentChildPos, {0, 2.622f, 0}));
  while (TakeTop(pile.stack)) {
  }
  EXPECT_TRUE(Near(pile.stack.currentChildPos, {0, 0, 0}));
}

TEST(ItemStackKindTest, RemovingFromTheMiddleDropsTheItemAboveIntoTheGap) {
  KindPile pile({ItemType::Stone, ItemType::Diamond, ItemType::Stone});
  const Vec3 diamondWorld = pile.items[1]->Node().Position();
  EXPECT_EQ(TakeKind(pile.stack, ItemType::Diamond), &pile.items[1]->Node());
  EXPECT_TRUE(Near(pile.items[2]->Node().Position(), diamondWorld));
  EXPECT_TRUE(Near(pile.Local(0), {0, 0, 0}));
  EXPECT_TRUE(Near(pile.stack.currentChildPos, {0, 0.811f + 0.811f, 0}));
  EXPECT_EQ(pile.stack.GetTotalCollectedItems(), 2);

  ItemCollectable& next = MakeItem(pile.scene, ItemType::Ring);
  pile.stack.AddItem(&next.Node());
  EXPECT_EQ(&pile.stack.Node().Child(2), &next.Node());
  EXPECT_TRUE(Near(next.Node().LocalPosition(), {0, 1.622f, 0}));
}

TEST(ItemStackKindTest, EveryItemAboveTheGapMovesDownOneSlot) {
  KindPile pile({ItemType::Stone, ItemType::Diamond, ItemType::Ring, ItemType::Crown});
  EXPECT_TRUE(Near(pile.Local(3), {0, 2.311f, 0}));
  EXPECT_TRUE(Near(pile.stack.currentChildPos, {0, 2.561f, 0}));
  const Vec3 ringWorld = pile.items[2]->Node().Position();
  const Vec3 diamondWorld = pile.items[1]->Node().Position();
  EXPECT_EQ(TakeKind(pile.stack, ItemType::Diamond), &pile.items[1]->Node());
  EXPECT_TRUE(Near(pile.items[2]->Node().Position(), diamondWorld));
  EXPECT_TRUE(Near(pile.items[3]->Node().Position(), ringWorld));
}

TEST(ItemStackKindTest, TheTopmostMatchIsTakenAndNothingElseMoves) {
  KindPile pile({ItemType::Stone, ItemType::Diamond, ItemType::Stone});
  const Vec3 before[] = {pile.Local(0), pile.Local(1)};
  EXPECT_EQ(TakeKind(pile.stack, ItemType::Stone), &pile.items[2]->Node());
  EXPECT_TRUE(Exactly(pile.Local(0), before[0]));
  EXPECT_TRUE(Exactly(pile.Local(1), before[1]));
  EXPECT_TRUE(Near(pile.stack.currentChildPos, {0, 1.811f, 0}));
}

TEST(ItemStackKindTest, NoMatchAnswersNoneAndChangesNothing) {
  KindPile pile({ItemType::Stone, ItemType::Diamond, ItemType::Stone});
  const Vec3 next = pile.stack.currentChildPos;
  EXPECT_EQ(pile.stack.GetRemoveItem(ItemType::Ring), nullptr);
  EXPECT_TRUE(Exactly(pile.stack.currentChildPos, next));
  EXPECT_EQ(pile.stack.GetTotalCollectedItems(), 3);
  EXPECT_TRUE(Near(pile.Local(2), {0, 1.811f, 0}));
}

TEST(ItemStackKindTest, AnItemInFlightAboveTheGapDropsAndThenFliesOnToItsSlot) {
  KindPile pile({ItemType::Stone, ItemType::Diamond});
  pile.scene.Step(0.025f);
  ItemCollectable& flying = MakeItem(pile.scene, ItemType::Stone, {2, 0, 9});
  pile.stack.AddNewItem(&flying.Node());
  const Vec3 diamondWorld = pile.items[1]->Node().Position();
  TakeKind(pile.stack, ItemType::Diamond);
  EXPECT_TRUE(Near(flying.Node().Position(), diamondWorld));
  for (int i = 0; i < 8; ++i) pile.scene.Step(0.025f);
  EXPECT_FALSE(flying.lerping);
  EXPECT_TRUE(Near(flying.Node().LocalPosition(), {0, 1.811f, 0}));
}

TEST(ItemStackCountTest, CountsItsChildrenAgainstTheCapacity) {
  Scene scene;
  ItemStackHolder& stack = MakeStack(scene, [](ItemStackHolder& s) { s.maxStackSize = 5; });
  EXPECT_TRUE(stack.IsStackEmpty());
  EXPECT_EQ(stack.GetRemoveItem(), nullptr);
  EXPECT_EQ(stack.GetRemoveItem(ItemType::Stone), nullptr);
  stack.AddItem(&MakeItem(scene, ItemType::Stone).Node());
  EXPECT_FALSE(stack.IsStackEmpty());
  EXPECT_FALSE(stack.IsStackFull());
  for (int i = 1; i < 7; ++i) stack.AddItem(&MakeItem(scene, ItemType::Stone).Node());
  EXPECT_EQ(stack.GetTotalCollectedItems(), 7);
  EXPECT_TRUE(stack.IsStackFull());
  EXPECT_EQ(stack.EmptyStackSlots(), -2);
}

// Items are made first, then handed over from a holder with room for all of them, as in play,
// where every item comes from another stack or the pool: only the receiving stack could grow.
TEST(ItemStackCountTest, FillingAStackToItsCapacityAllocatesNothing) {
  struct Case {
    const char* name;
    bool useGrid;
    std::int32_t maxStackSize;  // ignored by a grid, which sums its rows
    std::int32_t capacity;
  };
  for (const Case& c : {Case{"offset", false, 40, 40}, Case{"grid", true, 0, 3 + 9}}) {
    SCOPED_TRACE(c.name);
    Scene scene;
    ItemStackHolder& stack = MakeStack(scene, [&](ItemStackHolder& s) {
      s.maxStackSize = c.maxStackSize;
      s.useGrid = c.useGrid;
      if (c.useGrid) s.offsetGrid = {RowA(3), RowB(9)};
    });
    SceneObject& holder = scene.CreateObject("Holder");
    holder.Node().ReserveChildren(c.capacity);
    std::vector<SceneNode*> items;
    for (int i = 0; i < c.capacity; ++i) {
      items.push_back(&MakeItem(scene, ItemType::Stone).Node());
      items.back()->SetParent(&holder.Node());
    }
    scene.Step(kFrame);

    const std::size_t before = heap::HeapAllocations();
    for (SceneNode* item : items) stack.AddItem(item);
    EXPECT_EQ(heap::HeapAllocations(), before);
    EXPECT_EQ(stack.GetTotalCollectedItems(), c.capacity);
    EXPECT_TRUE(stack.IsStackFull());
  }
}

// A stack of capacity 1 with its marker hung elsewhere, at (7, 7, 7).
struct MarkedStack {
  Scene scene;
  ItemStackHolder& stack;
  SceneObject& marker;

  explicit MarkedStack(bool withIndicator)
      : stack(MakeStack(scene, [](ItemStackHolder& s) {
          s.maxStackSize = 1;
          s.itemOffset = {0, 0.5f, 0};
        })),
        marker(scene.CreateObject("Marker")) {
    marker.Node().SetLocalPosition({7, 7, 7});
    if (withIndicator) marker.AddComponent<IndicatorUI>();
    stack.indicatorUI = &marker;
    scene.Step(kFrame);  // the stack finds the indicator before its first frame
  }
};

TEST(ItemStackIndicatorTest, WithoutAnIndicatorTheMarkerObjectIsSwitched) {
  MarkedStack marked(false);
  marked.marker.SetActive(false);
  marked.stack.ShowIndicator(true, false);
  EXPECT_TRUE(marked.marker.ActiveSelf());
  marked.stack.ShowIndicator(false, true);
  EXPECT_FALSE(marked.marker.ActiveSelf());
  EXPECT_TRUE(Exactly(marked.marker.Node().LocalPosition(), Vec3(7, 7, 7)));
}

// A station asks its output stack to hide the marker when the station is enabled, which may come
// before the stack's first frame: the marker must stay able to show.
TEST(ItemStackIndicatorTest, AskedBeforeItsFirstFrameTheStackStillOnlyHidesTheIndicator) {
  Scene scene;
  SceneObject& marker = scene.CreateObject("Marker");
  auto& indicator = marker.AddComponent<IndicatorUI>();
  ItemStackHolder& stack = MakeStack(scene, [&](ItemStackHolder& s) { s.indicatorUI = &marker; });
  stack.ShowIndicator(false, false);
  scene.Step(kFrame);
  EXPECT_TRUE(marker.ActiveInScene());
  stack.ShowIndicator(true, false);
  EXPECT_TRUE(indicator.IsVisible());
}

TEST(ItemStackIndicatorTest, WithAnIndicatorOnlyItsVisibilityAndPlaceChange) {
  MarkedStack marked(true);
  auto& indicator = *marked.marker.GetComponent<IndicatorUI>();
  marked.stack.ShowIndicator(true, false);
  EXPECT_TRUE(indicator.IsVisible());
  EXPECT_TRUE(Exactly(marked.marker.Node().LocalPosition(), Vec3(7, 7, 7)));
  marked.stack.ShowIndicator(false, false);
  EXPECT_FALSE(indicator.IsVisible());
  EXPECT_TRUE(marked.marker.ActiveSelf());

  marked.stack.AddItem(&MakeItem(marked.scene, ItemType::Stone).Node());
  marked.stack.ShowIndicator(true);  // full, and moved over the next slot
  EXPECT_TRUE(indicator.IsVisible());
  EXPECT_TRUE(Exactly(marked.marker.Node().LocalPosition(), Vec3(0, 0.5f, 0)));
}

}  // namespace
}  // namespace larkspin
