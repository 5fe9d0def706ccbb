// What the autoplay sets out to do next, in a small workshop: a stone pile and the press, a
// diamond table, a ring machine with its table, a bin, a tutorial step ended by walking in, and
// the spawner with the customers on the floor.

#include "app/autoplay/errand_chooser.h"

#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/shop_parts.h"
#include "app/autoplay/shop_reading.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "platform/core/scene.h"
#include "player/container_trigger.h"
#include "production/converter.h"
#include "production/machine_activities.h"
#include "production/trash_bin.h"
#include "shop/customer_controller.h"
#include "shop/demand_manager.h"
#include "tutorial/game_tutorial_script.h"
#include "tutorial/tutorial_step.h"
#include "tutorial/tutorial_trigger.h"

namespace larkspin {
namespace {

// A workshop built in code, with the chooser under test. Its parts are scanned once, at the end of
// the constructor, so stations added later would go unnoticed; items and customers may be added at
// any time, because Choose takes a new reading of the stacks on each call.
struct Workshop {
  Scene scene;
  ItemStackHolder* back = nullptr;
  ItemStackHolder* pile = nullptr;
  ItemStackHolder* pressIntake = nullptr;
  ItemStackHolder* diamondTable = nullptr;
  ItemStackHolder* ringTable = nullptr;
  SceneObject* pickUp = nullptr;
  SceneObject* pressStation = nullptr;
  SceneObject* diamondStation = nullptr;
  SceneObject* ringStation = nullptr;
  SceneObject* bin = nullptr;
  GameTutorialScript* tutorial = nullptr;
  TutorialStep* step = nullptr;
  DemandManager* spawner = nullptr;
  ShopParts parts;
  ErrandChooser chooser;

  Workshop() {
    {
      // Objects are created and wired to each other inside one build scope, which closes before
      // the first step and before the scan.
      Scene::BuildScope build(scene);
      back = &Stack("Back", 8, {0, 0, 0});
      pile = &Stack("Pile", 12, {-9, 0, -5});
      ContainerTrigger& pileTrigger = scene.CreateObject("PileTrigger").AddComponent<ContainerTrigger>();
      pileTrigger.itemStackHold = pile;
      pickUp = &pileTrigger.Object();
      pressIntake = &Stack("PressIntake", 10, {-6, 0, -6});
      pressStation = &Station("PressStation", ActivityType::DiamondMachine, ItemType::Stone, *pressIntake,
                              Stack("PressOutput", 12, {-2, 0, -5}));
      diamondTable = &Stack("DiamondTable", 12, {-6, 0, 6});
      // A display table is one stack that serves as both input and output; the machines have a
      // separate stack for each.
      diamondStation = &Station("DiamondStation", ActivityType::DisplayTable, ItemType::Diamond, *diamondTable,
                                *diamondTable);
      ringStation = &Station("RingStation", ActivityType::RingMachine, ItemType::Diamond, Stack("RingIntake", 10, {0, 0, -6}),
                             Stack("RingOutput", 12, {3, 0, -5}));
      // Ties the ring station to the jewel it makes, which links the diamonds put in there with
      // the table that sells rings.
      Converter& ringMachine = scene.CreateObject("RingMachine").AddComponent<Converter>();
      ringMachine.machineActivity = ringStation->GetComponent<MachineActivities>();
      ringMachine.jewelType = ItemType::Ring;
      ringTable = &Stack("RingTable", 12, {0, 0, 6});
      Station("RingTableStation", ActivityType::DisplayTable, ItemType::Ring, *ringTable, *ringTable);
      bin = &scene.CreateObject("Bin");
      bin->Node().SetLocalPosition({10, 0, 0});
      bin->AddComponent<TrashBin>();

      tutorial = &scene.CreateObject("Tutorial").AddComponent<GameTutorialScript>();
      step = &scene.CreateObject("Step", &tutorial->Object()).AddComponent<TutorialStep>();
      // The tutorial has a single step, so an index of 1 means it is over.
      tutorial->steps = {step};
      scene.CreateObject("Trigger", &step->Object()).AddComponent<TutorialTrigger>().tutorialStep = step;
      spawner = &scene.CreateObject("Spawner").AddComponent<DemandManager>();
    }
    scene.Step(0.02f);
    parts.Scan(scene);
  }

  ItemStackHolder& Stack(const char* name, std::int32_t size, Vec3 at) {
    SceneObject& object = scene.CreateObject(name);
    object.Node().SetLocalPosition(at);
    ItemStackHolder& stack = object.AddComponent<ItemStackHolder>();
    stack.maxStackSize = size;
    return stack;
  }

  // Wires a station to its stacks and stands it 2 units in front of its input. The ring station
  // thus ends up at z = -4, 4 from the origin, and the diamond station at (-6, 8), 10 away, which
  // makes the ring machine the nearer one wherever a choice is otherwise even.
  SceneObject& Station(const char* name, ActivityType activity, ItemType takes, ItemStackHolder& input,
                       ItemStackHolder& output) {
    SceneObject& object = scene.CreateObject(name);
    object.Node().SetLocalPosition(input.Node().LocalPosition() + Vec3(0, 0, 2));
    MachineActivities& station = object.AddComponent<MachineActivities>();
    station.activity = activity;
    station.isStoreTable = activity == ActivityType::DisplayTable;
    station.requiredItem = takes;
    station.itemStackHold = &input;
    station.outPutStack = &output;
    return object;
  }

  // Items become children of the stack's object. The count is not checked against maxStackSize, so
  // callers have to stay within it.
  void Put(ItemStackHolder& stack, ItemType kind, int count) {
    for (int i = 0; i < count; ++i) {
      SceneObject& item = scene.CreateObject("Item", &stack.Object());
      item.AddComponent<ItemCollectable>().Item = kind;
    }
  }

  // A customer on the floor who wants `quantity` of `kind` and has been handed `handed` of them.
  void Customer(ItemType kind, std::int32_t quantity, std::int32_t handed) {
    // Declared outside the build scope because the customer is filled in after the scope has
    // closed.
    CustomerController* customer = nullptr;
    {
      Scene::BuildScope build(scene);
      customer = &scene.CreateObject("Customer").AddComponent<CustomerController>();
    }
    scene.Step(0.02f);
    // Set after the customer's first frame, so nothing done in that frame can overwrite the demand
    // or the count.
    Demand wanted;
    wanted.ItemName = kind;
    wanted.ItemQuantity = quantity;
    customer->demand = {wanted};
    customer->demandCount = handed;
    // Customers are entered in the spawner's list by hand, since none of them was spawned by it.
    spawner->activeCustomers.push_back(customer);
  }

  // The player always stands at the origin. The default time of 100 lies well after zero; tests
  // about resting places pass their own times.
  Errand Choose(float now = 100.0f) { return chooser.Choose(ShopReading(parts, *back), {0.0f, 0.0f}, now); }
};

// An errand may have no place; it then reads as "nowhere" instead of following a null pointer.
std::string Where(const Errand& errand) { return errand.place ? errand.place->Name() : "nowhere"; }

TEST(ErrandChooserTest, FetchesNoMoreStonesThanThePressCanStillTake) {
  Workshop shop;
  shop.Put(*shop.pile, ItemType::Stone, 12);
  shop.Put(*shop.pressIntake, ItemType::Stone, 6);
  const Errand errand = shop.Choose();
  EXPECT_EQ(errand.kind, ErrandKind::Take);
  EXPECT_EQ(Where(errand), "PileTrigger");
  // The press holds 10 and has 6, so 4 is the limit, although the pile offers 12 and the back
  // could carry 8.
  EXPECT_EQ(errand.amount, 4);

  // Stones already carried count against the room: three carried fill the press's last three
  // places, so even with the press resting the player does not go for more.
  shop.Put(*shop.pressIntake, ItemType::Stone, 1);
  shop.Put(*shop.back, ItemType::Stone, 3);
  EXPECT_EQ(Where(shop.Choose()), "PressStation");
  // Puts the press out of the running until 110 while the choice is made at 100, so a trip for
  // more stones would be the tempting answer if the carried ones were not counted.
  shop.chooser.Fruitless(*shop.pressStation, 100.0f, 10.0f);
  EXPECT_NE(Where(shop.Choose()), "PileTrigger");
}

// How full the two tables are, out of 12 places each, and the station that should get the
// diamonds.
struct LackCase {
  const char* name;
  int diamondsOnTable;
  int ringsOnTable;
  const char* station;
};

void PrintTo(const LackCase& c, std::ostream* out) { *out << c.name; }

class ErrandChooserLackTest : public testing::TestWithParam<LackCase> {};

// The same three diamonds fit either line: straight onto the diamond table, or into the ring
// machine to become rings. The empty places on the table at the end of each line decide.
TEST_P(ErrandChooserLackTest, CarriesDiamondsToTheLineWhoseTableLacksMore) {
  Workshop shop;
  shop.Put(*shop.back, ItemType::Diamond, 3);
  shop.Put(*shop.diamondTable, ItemType::Diamond, GetParam().diamondsOnTable);
  shop.Put(*shop.ringTable, ItemType::Ring, GetParam().ringsOnTable);
  const Errand errand = shop.Choose();
  EXPECT_EQ(errand.kind, ErrandKind::Unload);
  EXPECT_EQ(errand.item, ItemType::Diamond);
  EXPECT_EQ(Where(errand), GetParam().station);
}

// In the first case the ring table lacks 12 and the diamond table 2; the second case is the
// reverse.
INSTANTIATE_TEST_SUITE_P(
    Lacks, ErrandChooserLackTest,
    testing::Values(LackCase{"RingTableEmpty", 10, 0, "RingStation"},
                    LackCase{"DiamondTableEmpty", 0, 10, "DiamondStation"},
                    // With both tables full the ring machine still has room to make rings ahead.
                    LackCase{"BothTablesFull", 12, 12, "RingStation"}),
    [](const testing::TestParamInfo<LackCase>& lack) { return lack.param.name; });

struct QueueCase {
  const char* name;
  int waiting;  // customers who each want 3 diamonds
  int handed;   // diamonds each of them has had
  const char* station;
};

void PrintTo(const QueueCase& c, std::ostream* out) { *out << c.name; }

class ErrandChooserQueueTest : public testing::TestWithParam<QueueCase> {};

// Both tables hold 6 of their 12, so by free places alone the lines are even and the nearer ring
// machine gets the diamonds; the customers waiting at the diamond table tip it their way, as many
// jewels as they still want beyond the 6 on the table.
TEST_P(ErrandChooserQueueTest, CarriesDiamondsToTheLineWhoseCustomersAwaitMore) {
  Workshop shop;
  shop.Put(*shop.back, ItemType::Diamond, 3);
  shop.Put(*shop.diamondTable, ItemType::Diamond, 6);
  shop.Put(*shop.ringTable, ItemType::Ring, 6);
  // Every customer is alike, so what is still wanted is waiting * (3 - handed).
  for (int i = 0; i < GetParam().waiting; ++i) shop.Customer(ItemType::Diamond, 3, GetParam().handed);
  const Errand errand = shop.Choose();
  EXPECT_EQ(errand.kind, ErrandKind::Unload);
  EXPECT_EQ(Where(errand), GetParam().station);
}

// Three customers want 9, which is 3 beyond the 6 on the table, so the diamond line lacks 6 + 3 =
// 9 against 6 for rings. Two want just 6, and three who have had 2 each want 3 more; the table
// covers both, the lines stay even and the nearer ring machine wins.
INSTANTIATE_TEST_SUITE_P(
    Queues, ErrandChooserQueueTest,
    testing::Values(QueueCase{"NobodyWaiting", 0, 0, "RingStation"},
                    QueueCase{"ThreeWaitingForNine", 3, 0, "DiamondStation"},
                    QueueCase{"TheTableAlreadyHoldsWhatTheyWant", 2, 0, "RingStation"},
                    QueueCase{"ThreeHandedAllButOneEach", 3, 2, "RingStation"}),
    [](const testing::TestParamInfo<QueueCase>& queue) { return queue.param.name; });

// No station in this workshop takes crowns, so the bin is the only place left for them.
TEST(ErrandChooserTest, ThrowsAwayWhatNothingInPlayTakes) {
  Workshop shop;
  shop.Put(*shop.back, ItemType::Crown, 2);
  const Errand errand = shop.Choose();
  EXPECT_EQ(errand.kind, ErrandKind::Trash);
  EXPECT_EQ(Where(errand), "Bin");
}

TEST(ErrandChooserTest, EveryFourthTripForStonesFillsTheBackAndBinsWhatThePressCannotTake) {
  Workshop shop;
  shop.tutorial->curTutorialIndex = 1;  // the tutorial is over
  shop.Put(*shop.pile, ItemType::Stone, 12);
  shop.Put(*shop.pressIntake, ItemType::Stone, 6);
  // Each call to Choose that picks the pile counts as a trip, even though no stones move in this
  // test.
  for (int trip = 1; trip <= 3; ++trip) EXPECT_EQ(shop.Choose().amount, 4) << "trip " << trip;
  const Errand fourth = shop.Choose();
  EXPECT_EQ(Where(fourth), "PileTrigger");
  EXPECT_EQ(fourth.amount, 8) << "a full back of 8";
  // The count starts again after the full load, so the fifth trip is an ordinary one.
  EXPECT_EQ(shop.Choose().amount, 4);

  // Back from the press, which took four: the other four stones go into the bin.
  shop.Put(*shop.pressIntake, ItemType::Stone, 4);
  shop.Put(*shop.back, ItemType::Stone, 4);
  // The press now holds 6 + 4 = 10 and is full, so the stones on the back have nowhere else to go.
  const Errand surplus = shop.Choose();
  EXPECT_EQ(surplus.kind, ErrandKind::Trash);
  EXPECT_EQ(Where(surplus), "Bin");
}

TEST(ErrandChooserTest, WhileTheTutorialRunsStonesAreNeverFetchedBeyondThePressesRoom) {
  Workshop shop;
  shop.Put(*shop.pile, ItemType::Stone, 12);
  shop.Put(*shop.pressIntake, ItemType::Stone, 6);
  // Eight trips, so that both the fourth and the eighth would show a full load of 8 if the
  // tutorial did not prevent it.
  for (int trip = 1; trip <= 8; ++trip) EXPECT_EQ(shop.Choose().amount, 4) << "trip " << trip;
  shop.Put(*shop.pressIntake, ItemType::Stone, 4);
  shop.Put(*shop.back, ItemType::Stone, 2);
  // Reported one second before the choice at 100. The press is full and two stones are carried, so
  // this is the setting in which the bin might be chosen.
  shop.chooser.Fruitful(nullptr, 99.0f);  // not stuck: the last errand did something
  EXPECT_NE(shop.Choose().kind, ErrandKind::Trash);
}

TEST(ErrandChooserTest, TheTutorialsTriggerComesFirstAndOnlyOnce) {
  Workshop shop;
  shop.Put(*shop.back, ItemType::Diamond, 3);
  // Brings the step into play, which makes its trigger a place to visit.
  shop.tutorial->ShowCameraOnTarget();
  const Errand visit = shop.Choose();
  EXPECT_EQ(visit.kind, ErrandKind::Visit);
  EXPECT_EQ(Where(visit), "Trigger");

  shop.chooser.Visited(*visit.place->GetComponent<TutorialTrigger>());
  // The step has not moved on, but its trigger has been visited, so the three diamonds on the back
  // get their turn.
  EXPECT_EQ(shop.Choose().kind, ErrandKind::Unload);
}

// The times are passed in by hand and chosen just before and just after the end of each rest, so
// the test pins down its length.
TEST(ErrandChooserTest, AFruitlessPlaceRestsTwiceAsLongEachTimeUntilItGivesSomething) {
  Workshop shop;
  shop.Put(*shop.pile, ItemType::Stone, 12);
  ASSERT_EQ(Where(shop.Choose(0.0f)), "PileTrigger");

  shop.chooser.Fruitless(*shop.pickUp, 0.0f, 5.0f);
  EXPECT_NE(Where(shop.Choose(4.9f)), "PileTrigger");
  EXPECT_EQ(Where(shop.Choose(5.1f)), "PileTrigger");
  // The second rest in a row is 2 * 5 = 10 s, from 5.1 to 15.1, so the pile is still avoided at
  // 15.0 and chosen at 15.2.
  shop.chooser.Fruitless(*shop.pickUp, 5.1f, 5.0f);
  EXPECT_NE(Where(shop.Choose(15.0f)), "PileTrigger");
  EXPECT_EQ(Where(shop.Choose(15.2f)), "PileTrigger");

  shop.chooser.Fruitful(shop.pickUp, 15.2f);
  // Rests for 5 s again, until 25. Had the earlier failures still counted, the rest would be
  // longer and the choice at 25.1 would fall elsewhere.
  shop.chooser.Fruitless(*shop.pickUp, 20.0f, 5.0f);
  EXPECT_EQ(Where(shop.Choose(25.1f)), "PileTrigger") << "a fruitful visit starts the count afresh";
}

}  // namespace
}  // namespace larkspin
