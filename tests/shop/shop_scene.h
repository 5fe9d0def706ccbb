/*
 * Builds a whole shop scene from a ShopPlan and lets a test run it by hand. The Shop constructor
 * makes the pool first, since jewels and customers are copies taken from it, then the tables,
 * machines, exit and paths. It stocks the tables and steps until the jewels land; the spawner
 * comes last, and only when the plan has demand entries. After that the test moves time through
 * Frames, Seconds and RunUntil. Customers come from the spawner or from StartCustomer, and readers
 * such as Carried and Notes look at the outcome. Tables, jewels and paths take their place from
 * Lane, so they line up.
 */
#pragma once
// A small shop built in code for the customer and table tests.
//
// Each kind of jewel has its own lane along x, with its table at x = 5; customers enter at the
// start point (0, 0, -3), walk up their lane through the table, and leave along z = -3 through
// the exit at x = 30. A path for two kinds walks the first lane out and comes back down the
// second, so it passes exactly its two tables. Customers, jewels, notes and the payment burst
// come from the named pool under the names the shop asks for.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/game_components.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/sequences/character_animator.h"
#include "platform/ui/image.h"
#include "platform/core/named_pool.h"
#include "platform/sequences/path_follower.h"
#include "platform/core/scene.h"
#include "platform/ui/text_label.h"
#include "platform/triggers/trigger_volume.h"
#include "platform/sequences/waypoint_path.h"
#include "player/player_animator.h"
#include "shop/customer_checker.h"
#include "shop/customer_controller.h"
#include "shop/demand_manager.h"
#include "shop/jewelry_container.h"
#include "shop/table.h"
#include "shop/table_handler.h"
#include "shop/waypoints.h"

namespace larkspin::test {

// One physics step per frame.
inline constexpr float kFrame = 0.02f;
// Units per second. From the start it is 3 units to the diamond lane and 5 along it to the table,
// about 2 s of walking.
inline constexpr float kWalkSpeed = 4.0f;
inline constexpr float kTableX = 5.0f;
// Far enough that a customer has paid before it leaves.
inline constexpr float kExitX = 30.0f;
// The nearest lane is z = 0 and a table reaches 0.5 to either side, so customers leaving along
// this line touch no table.
inline constexpr float kOuterZ = -3.0f;
inline const Vec3 kPanelHeight{0.0f, 2.0f, 0.0f};
inline const std::int32_t kMoveState = CharacterAnimator::ParameterHandle("moveState");
inline const std::int32_t kHolding = CharacterAnimator::ParameterHandle("GrabHold");
inline constexpr std::int32_t kIdle = 0;
inline constexpr std::int32_t kWalk = 1;

inline constexpr const char* kCustomerNames[] = {"CustomerMale1", "CustomerFemale1", "CustomerMale2",
                                                  "CustomerFemale2"};

// Lanes lie 3 apart and tables are 1 deep, which leaves 2 units between neighbouring tables, so a
// customer in one lane does not touch the next table. Stone falls out of the switch to a lane of
// its own at -6.
inline float Lane(ItemType kind) {
  switch (kind) {
    case ItemType::Diamond: return 0.0f;
    case ItemType::Crown: return 3.0f;
    case ItemType::Ring: return 6.0f;
    case ItemType::Stone: break;
  }
  return -6.0f;
}

// The views refer to string literals, so they stay valid for the whole run. The pool gets
// templates for Diamond, Crown and Ring; Stone's name has none there.
inline std::string_view JewelPoolName(ItemType kind) {
  switch (kind) {
    case ItemType::Diamond: return "1-DiamondS1";
    case ItemType::Crown: return "CrownRed";
    case ItemType::Ring: return "RingRed";
    case ItemType::Stone: break;
  }
  return "Stone1";
}

inline std::string_view JewelTag(ItemType kind) {
  switch (kind) {
    case ItemType::Diamond: return tags::Diamond;
    case ItemType::Crown: return tags::Crown;
    case ItemType::Ring: return tags::Ring;
    case ItemType::Stone: break;
  }
  return tags::Stone;
}

inline Demand Wants(ItemType kind, std::int32_t count) {
  Demand wanted;
  wanted.ItemName = kind;
  wanted.ItemQuantity = count;
  return wanted;
}

// Compares axis by axis, not by distance. A NaN on any axis fails, as a comparison with NaN is
// false.
inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  const Vec3 d = actual - expected;
  if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << '(' << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ')';
}

struct ShopPlan {
  std::vector<ItemType> tables;  // one open table per kind
  int jewelsPerTable = 6;
  int jewelCopies = 4;  // of each kind; the pool makes more when they run out
  CustomerType customerType = CustomerType::One;
  int customerCopies = 2;  // of each of the four customer names
  bool customersCanGrow = false;
  int machinesOpen = 0;
  int machinesClosed = 0;
  bool startPoint = true;
  std::vector<DemandManager::DemandData> demandData;  // a spawner only when there are entries
  std::uint64_t seed = 1;
};

// Entry(Ring, 0.3f, 100.0f, 1.0f) asks for a first delay of 0.3 s, 100 s between customers, and at
// most one on the floor.
inline DemandManager::DemandData Entry(ItemType kind, float first, float next, float cap) {
  DemandManager::DemandData entry;
  entry.ItemType = kind;
  entry.delayFirstCustomer = first;
  entry.delayNextCustomer = next;
  entry.MaxOnScreenForTable = cap;
  return entry;
}

class Shop {
 public:
  explicit Shop(const ShopPlan& plan) : scene(plan.seed) {
    RegisterGameComponents();
    {
      Scene::BuildScope build(scene);
      SceneObject& templates = scene.CreateObject("Templates");
      templates.SetActive(false);
      SceneObject& customer = CustomerTemplate(templates, plan.customerType);
      std::vector<PoolTemplate> pooled;
      for (const char* name : kCustomerNames)
        pooled.push_back({name, &customer, plan.customerCopies, plan.customersCanGrow});
      // Jewels may always grow, since the default plan asks for six on a table and starts with
      // four copies.
      for (ItemType kind : {ItemType::Diamond, ItemType::Crown, ItemType::Ring})
        pooled.push_back({std::string(JewelPoolName(kind)), &JewelTemplate(templates, kind), plan.jewelCopies, true});
      pooled.push_back({"Money", &NoteTemplate(templates), 8, true});
      pooled.push_back({"DollarbillBlast", &scene.CreateObject("Blast", &templates), 2, true});
      pool = &scene.CreateObject("Pool").AddComponent<NamedPool>();
      pool->templates = std::move(pooled);
    }
    {
      Scene::BuildScope build(scene);
      registry = &scene.CreateObject("Tables").AddComponent<TableHandler>();
      // A table's index in the registry is its index in plan.tables; tests rely on it to close a
      // particular one.
      for (ItemType kind : plan.tables) registry->tables.push_back(&MakeTable(kind));
      for (int i = 0; i < plan.machinesOpen + plan.machinesClosed; ++i) {
        SceneObject& machine = scene.CreateObject("Machine");
        // Open machines come first: 1 open and 2 closed makes index 0 active and 1 and 2 inactive,
        // though the registry lists the three.
        machine.SetActive(i < plan.machinesOpen);
        registry->machines.push_back(&machine);
      }
      SceneObject& exitObject = scene.CreateObject("Exit");
      exitObject.SetTag(tags::EndCube);
      exitObject.Node().SetPosition({kExitX, 0.0f, kOuterZ});
      // Spans x from 29.5 to 30.5. The paths end at 32, so a customer walks through it and does
      // not stop short.
      exitObject.AddComponent<TriggerVolume>().size = {1.0f, 2.0f, 2.0f};
      exit = &exitObject;
      start = &scene.CreateObject("Start");
      start->Node().SetPosition({0.0f, 0.0f, kOuterZ});
      MakePaths();
    }
    for (ItemType kind : plan.tables)
      for (int i = 0; i < plan.jewelsPerTable; ++i) AddJewel(kind);
    // Ten frames are 0.2 s, so scene time is already past zero when a test starts; measure from
    // scene.Time() and not from 0.
    Frames(10);  // the jewels land
    if (plan.demandData.empty()) return;
    Scene::BuildScope build(scene);
    spawner = &scene.CreateObject("Spawner").AddComponent<DemandManager>();
    spawner->demandData = plan.demandData;
    if (plan.startPoint) spawner->InitialPositions = {start};
    spawner->diamondSprite = "diamond-icon";
    spawner->crownSprite = "crown-icon";
    spawner->ringSprite = "ring-icon";
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  // Adding a half rounds to the nearest frame. A quotient such as 0.5 / 0.02 may land a hair below
  // 25 in float, and plain truncation would then drop a frame.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Steps until `done` holds and answers the scene time then, or -1 after `limit` seconds.
  template <class Done>
  float RunUntil(Done done, float limit = 60.0f) {
    // The condition is tested before each step, so one that already holds answers at once and no
    // time passes.
    for (float waited = 0.0f; waited <= limit; waited += kFrame) {
      if (done()) return scene.Time();
      scene.Step(kFrame);
    }
    return -1.0f;
  }

  JewelryContainer& TableOf(ItemType kind) {
    for (Table* table : registry->tables)
      if (table->tableType == kind) return *table->Object().GetComponent<JewelryContainer>();
    // Reports the failure and falls back to the first table, so the test can run on to its end.
    // The plan must have at least one table for that.
    ADD_FAILURE() << "no table of kind " << static_cast<int>(kind);
    return *registry->tables.front()->Object().GetComponent<JewelryContainer>();
  }
  ItemCollectable& AddJewel(ItemType kind) {
    SceneObject* jewel = pool->Get(JewelPoolName(kind));
    // Starts at height 3 above a stack that sits at height 1, so the jewel has a way to fly before
    // it lands.
    jewel->Node().SetPosition({kTableX, 3.0f, Lane(kind)});
    jewel->SetActive(true);
    TableOf(kind).itemStackHold->AddNewItem(&jewel->Node());
    return *jewel->GetComponent<ItemCollectable>();
  }

  // A customer set walking by hand, as the spawner would: demands and path, placed, started.
  CustomerController& StartCustomer(std::vector<Demand> demands, WaypointPath* path) {
    SceneObject* object = nullptr;
    for (const char* name : kCustomerNames)
      if (!object) object = pool->Get(name);
    EXPECT_NE(object, nullptr) << "no free customer";
    auto& customer = *object->GetComponent<CustomerController>();
    // Replaces the whole list, so two demands also work when the plan's customerType is One.
    // Demands and path go in before the customer is switched on, as a pooled copy may still hold
    // those of its last visit.
    customer.demand = std::move(demands);
    customer.CustomerPath = path;
    object->Node().SetPosition(start->Node().Position());
    object->SetActive(true);
    customer.MoveCustomer();
    return customer;
  }
  CustomerController& StartCustomer(ItemType kind, std::int32_t count) {
    return StartCustomer({Wants(kind, count)}, waypoints->AssignPath(kind));
  }
  CustomerController& StartCustomer(ItemType first, std::int32_t firstCount, ItemType second,
                                    std::int32_t secondCount) {
    return StartCustomer({Wants(first, firstCount), Wants(second, secondCount)},
                         waypoints->AssignPath(first, second));
  }

  static std::int32_t Pose(const CustomerController& customer) {
    return customer.CustomerAnimator->playerAnim->GetInteger(kMoveState);
  }
  static bool IsHolding(const CustomerController& customer) {
    return customer.CustomerAnimator->playerAnim->GetBool(kHolding);
  }
  static bool IsPaused(const CustomerController& customer) { return customer.controller->IsPaused(); }
  static int Carried(const CustomerController& customer) { return customer.itemStack->GetTotalCollectedItems(); }
  static int Notes(JewelryContainer& table) { return table.moneyCounter->GetTotalCollectedItems(); }
  static TriggerVolume& CheckerVolume(const CustomerController& customer) {
    return *customer.customerChecker->GetComponent<TriggerVolume>();
  }
  // Off the floor and sent back, its delayed send-back done.
  bool InPool(const CustomerController& customer) const {
    // Being switched off is not enough. The copy must hang under the pool again, and no pending
    // Deactivate may remain that could strike its next visit.
    return !customer.Object().ActiveSelf() && customer.Object().Parent() == &pool->Object() &&
           !customer.IsInvoking("Deactivate");
  }

  // Declared first, so it is built before the pointers below are filled. They point at objects the
  // scene owns and must not be used after the shop is gone.
  Scene scene;
  NamedPool* pool = nullptr;
  TableHandler* registry = nullptr;
  Waypoints* waypoints = nullptr;
  DemandManager* spawner = nullptr;
  SceneObject* exit = nullptr;
  SceneObject* start = nullptr;

 private:
  SceneObject& CustomerTemplate(SceneObject& templates, CustomerType type) {
    SceneObject& root = scene.CreateObject("Customer", &templates);
    root.SetTag(tags::Customer);
    root.AddComponent<TriggerVolume>().size = {0.6f, 2.0f, 0.6f};
    auto& follower = root.AddComponent<PathFollower>();
    follower.speed = kWalkSpeed;
    follower.turnSpeed = 1000.0f;  // faces its way at once, so the checker looks ahead
    auto& animator = root.AddComponent<CharacterAnimator>();
    animator.integerParameters = {"moveState"};
    animator.boolParameters = {"GrabHold"};
    auto& poses = root.AddComponent<PlayerAnimator>();
    poses.playerAnim = &animator;
    auto& customer = root.AddComponent<CustomerController>();
    customer.customerType = type;
    customer.demand.resize(type == CustomerType::One ? 1 : 2);
    customer.CustomerAnimator = &poses;

    SceneObject& stack = scene.CreateObject("Stack", &root);
    stack.Node().SetLocalPosition({0.0f, 1.0f, 0.3f});
    customer.itemStack = &stack.AddComponent<ItemStackHolder>();
    // Room for two demands of three jewels. A customer with a full stack takes no more from the
    // table, which would upset the counts.
    customer.itemStack->maxStackSize = 6;
    customer.itemStack->itemOffset = {0.0f, 0.2f, 0.0f};

    SceneObject& checker = scene.CreateObject("Checker", &root);
    // The body reaches 0.3 forward and the checker covers 0.6 to 1.0, so it looks past its own
    // customer.
    checker.Node().SetLocalPosition({0.0f, 0.0f, 0.8f});
    auto& look = checker.AddComponent<TriggerVolume>();
    look.size = {0.4f, 2.0f, 0.4f};
    look.SetEnabled(false);  // switched on 2 s after the first start
    checker.AddComponent<CustomerChecker>().controllerRef = &customer;
    customer.customerChecker = &checker;

    SceneObject& panel = scene.CreateObject("Panel", &root);
    panel.Node().SetLocalPosition(kPanelHeight);
    customer.transformation = &panel;
    customer.quantity = &scene.CreateObject("Quantity", &panel).AddComponent<TextLabel>();
    customer.Name = &scene.CreateObject("Name", &panel).AddComponent<TextLabel>();
    customer.demandImg = &scene.CreateObject("Icon", &panel).AddComponent<Image>();
    return root;
  }

  SceneObject& JewelTemplate(SceneObject& templates, ItemType kind) {
    SceneObject& jewel = scene.CreateObject(std::string(JewelPoolName(kind)), &templates);
    jewel.SetTag(JewelTag(kind));
    jewel.AddComponent<TriggerVolume>().size = Vec3(0.2f);
    jewel.AddComponent<ItemCollectable>().Item = kind;
    return jewel;
  }

  SceneObject& NoteTemplate(SceneObject& templates) {
    SceneObject& note = scene.CreateObject("Money", &templates);
    note.SetTag(tags::Cash);
    note.AddComponent<TriggerVolume>().size = Vec3(0.2f);
    note.AddComponent<ItemCollectable>();
    return note;
  }

  Table& MakeTable(ItemType kind) {
    SceneObject& object = scene.CreateObject(std::string(JewelTag(kind)) + "Table");
    object.Node().SetPosition({kTableX, 0.0f, Lane(kind)});
    // Covers x from 4.5 to 5.5. A customer is 0.6 wide, so the two touch once its centre reaches
    // about 4.2.
    object.AddComponent<TriggerVolume>().size = {1.0f, 2.0f, 1.0f};
    auto& table = object.AddComponent<Table>();
    table.tableType = kind;
    auto& counter = object.AddComponent<JewelryContainer>();
    counter.jewelType = kind;
    SceneObject& jewels = scene.CreateObject("Jewels", &object);
    jewels.Node().SetLocalPosition({0.0f, 1.0f, 0.0f});
    counter.itemStackHold = &jewels.AddComponent<ItemStackHolder>();
    counter.itemStackHold->maxStackSize = 20;
    counter.itemStackHold->itemOffset = {0.0f, 0.1f, 0.0f};
    SceneObject& cash = scene.CreateObject("Cash", &object);
    cash.Node().SetLocalPosition({0.0f, 1.0f, 1.0f});
    counter.moneyCounter = &cash.AddComponent<ItemStackHolder>();
    counter.moneyCounter->maxStackSize = 100;
    counter.moneyCounter->itemOffset = {0.0f, 0.01f, 0.0f};
    return table;
  }

  WaypointPath& MakePath(std::vector<Vec3> points) {
    auto& path = scene.CreateObject("Path").AddComponent<WaypointPath>();
    path.points = std::move(points);
    return path;
  }
  WaypointPath* Single(ItemType kind) {
    const float z = Lane(kind);
    // For Ring this is (0, 6), (8, 6), (8, -3), (32, -3) in x and z. Turning at x = 8 keeps the
    // walk down to the exit line clear of the tables, which end at 5.5.
    return &MakePath({{0, 0, z}, {8, 0, z}, {8, 0, kOuterZ}, {kExitX + 2, 0, kOuterZ}});
  }
  WaypointPath* Pair(ItemType first, ItemType second) {
    const float a = Lane(first);
    const float b = Lane(second);
    // Diamond then Ring goes along z = 0 to x = 8, over to z = 6, back through the ring table to x
    // = 2 and down to the exit line. Both crossings, at 8 and at 2, miss the tables between 4.5
    // and 5.5.
    return &MakePath({{0, 0, a}, {8, 0, a}, {8, 0, b}, {2, 0, b}, {2, 0, kOuterZ}, {kExitX + 2, 0, kOuterZ}});
  }
  void MakePaths() {
    using enum ItemType;
    waypoints = &scene.CreateObject("Waypoints").AddComponent<Waypoints>();
    waypoints->ToDiamond = Single(Diamond);
    waypoints->DiamondToRing = Pair(Diamond, Ring);
    waypoints->DiamondToCrown = Pair(Diamond, Crown);
    waypoints->ToRing = Single(Ring);
    waypoints->RingToDiamond = Pair(Ring, Diamond);
    waypoints->RingToCrown = Pair(Ring, Crown);
    waypoints->ToCrown = Single(Crown);
    waypoints->CrownToDiamond = Pair(Crown, Diamond);
    waypoints->CrownToRing = Pair(Crown, Ring);
  }
};

}  // namespace larkspin::test
